// The window's input script: any text is either refused with one line naming the script and
// the line, or read into steps whose frames never go back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/sdl/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Result<InputScript> script = InputScript::Parse(text, "play.txt", "/tmp/shots");
    if (!script) {
        FuzzCheck(script.Error().rfind("play.txt:", 0) == 0, "a refusal names the script");
        FuzzCheck(script.Error().find('\n') == std::string::npos, "a refusal is one line");
        return 0;
    }
    int64_t last = 0;
    for (const InputScript::Step& step : script.Value().steps()) {
        FuzzCheck(step.frame >= last, "frames never go back");
        last = step.frame;
    }
    return 0;
}
