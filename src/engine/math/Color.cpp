/*
 * Turns a hex literal into colour components, giving up on the whole literal at the first bad
 * digit.
 */
#include "engine/math/Color.h"

#include <cstring>

#include "engine/math/HexDigit.h"

namespace engine {

Color Color::FromHex(const char* hex) {
    if (hex == nullptr || hex[0] != '#') {
        return White();
    }
    size_t len = std::strlen(hex + 1);
    if (len != 6 && len != 8) {
        return White();
    }
    float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < len / 2; ++i) {
        int hi = HexDigit(hex[1 + i * 2]);
        int lo = HexDigit(hex[2 + i * 2]);
        if (hi < 0 || lo < 0) {
            return White();
        }
        // Two digits make one byte: "80" is 8 * 16 + 0 = 128, about 0.502. With six digits alpha
        // keeps its 1.
        parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace engine
