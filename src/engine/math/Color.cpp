#include "engine/math/Color.h"

#include <cstring>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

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
        parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace engine
