/*
 * Turns a text of timed steps into SDL events. Load reads the file and hands its text to Parse,
 * which checks it line by line and either returns a script with all its steps or fails at the
 * first bad line. Feed then walks the steps with next_, which only moves forward, so calls should
 * come with frame numbers that do not fall. Feed relies on Parse for the words in a step: it tests
 * for "down", "move" or "lost" and takes anything else as the remaining case.
 */
#include "platform/sdl/InputScript.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/resources/TextFile.h"

namespace {

// The size that pointer and touch coordinates are written in; Feed divides by it to get a fraction
// of the play area.
constexpr float designWidth = 1080.0f;
constexpr float designHeight = 1920.0f;

// SDL_SCANCODE_UNKNOWN doubles as the answer for a name not in the list. Parse refuses the step on
// it, so Feed can look the same name up again without a check. A new key needs a branch here and a
// place in Parse's message.
SDL_Scancode ScancodeOf(const std::string& name) {
    if (name == "up") {
        return SDL_SCANCODE_UP;
    }
    if (name == "down") {
        return SDL_SCANCODE_DOWN;
    }
    if (name == "w") {
        return SDL_SCANCODE_W;
    }
    if (name == "s") {
        return SDL_SCANCODE_S;
    }
    if (name == "escape") {
        return SDL_SCANCODE_ESCAPE;
    }
    if (name == "back") {
        return SDL_SCANCODE_AC_BACK;
    }
    if (name == "f11") {
        return SDL_SCANCODE_F11;
    }
    if (name == "f3") {
        return SDL_SCANCODE_F3;
    }
    return SDL_SCANCODE_UNKNOWN;
}

bool OneOf(const std::string& word, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return word == w; });
}

}  // namespace

engine::Result<InputScript> InputScript::Load(const std::filesystem::path& file) {
    engine::Result<std::string> text = engine::TextFile::Read(file, "the input script");
    if (!text) {
        return engine::Result<InputScript>::Failure(text.Error());
    }
    return Parse(text.Value(), file.string(), file.parent_path());
}

engine::Result<InputScript> InputScript::Parse(std::string_view text, const std::string& name,
                                               const std::filesystem::path& folder) {
    InputScript script;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    int64_t lastFrame = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number in a message matches the line in the
        // file.
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        Step step;
        std::string action;
        if (!(words >> step.frame)) {
            std::string rest;
            // No frame number could be read. A line that still holds a word is an error; one
            // without was blank or only a comment and is skipped.
            if (std::istringstream(line) >> rest) {
                return engine::Result<InputScript>::Failure(
                    name + ":" + std::to_string(number) + ": a step starts with its frame number");
            }
            continue;
        }
        auto fail = [&](const std::string& why) {
            return engine::Result<InputScript>::Failure(name + ":" + std::to_string(number) + ": " +
                                                        why);
        };
        // Equal frames are allowed and keep the order of their lines. Feed stops at the first step
        // later than its frame, so a step for 10 written after one for 20 would be held back until
        // 20.
        if (step.frame < 0 || step.frame < lastFrame) {
            return fail("frames must not go back (" + std::to_string(step.frame) + ")");
        }
        lastFrame = step.frame;
        words >> action;
        if (action == "key") {
            step.action = Action::Key;
            words >> step.what >> step.how;
            // A missing word leaves its string empty, which fails these checks, so the stream
            // itself need not be tested as it is for numbers.
            if (ScancodeOf(step.what) == SDL_SCANCODE_UNKNOWN || !OneOf(step.how, {"down", "up"})) {
                return fail("expected: key <up|down|w|s|escape|back|f11|f3> <down|up>");
            }
        } else if (action == "pointer" || action == "touch") {
            step.action = action == "pointer" ? Action::Pointer : Action::Touch;
            words >> step.how >> step.at.x >> step.at.y;
            if (!words || !OneOf(step.how, {"down", "move", "up"})) {
                return fail("expected: " + action + " <down|move|up> <x> <y>");
            }
        } else if (action == "focus") {
            step.action = Action::Focus;
            words >> step.how;
            if (!OneOf(step.how, {"lost", "gained"})) {
                return fail("expected: focus <lost|gained>");
            }
        } else if (action == "resize") {
            step.action = Action::Resize;
            int width = 0;
            int height = 0;
            words >> width >> height;
            // For "540.5 960" the width takes 540, the height then fails on ".5", and the step is
            // refused.
            if (!words || width <= 0 || height <= 0) {
                return fail("expected: resize <width> <height>, whole numbers above 0");
            }
            step.at = {static_cast<float>(width), static_cast<float>(height)};
        } else if (action == "screenshot") {
            step.action = Action::Screenshot;
            words >> step.what;
            if (step.what.empty()) {
                return fail("expected: screenshot <file.png>");
            }
            // Joining keeps an absolute file as it is; with an empty folder a relative one stays
            // as written.
            step.what = (folder / step.what).string();
        } else if (action == "quit") {
            step.action = Action::Quit;
        } else {
            return fail("unknown step '" + action + "'");
        }
        script.steps_.push_back(std::move(step));
    }
    return script;
}

// Also catches up on skipped frames: fed 5 and then 8, the second call runs the steps of 6, 7 and
// 8. Pointer and touch steps that follow a resize in the same call are still placed with the box
// passed in.
std::vector<std::filesystem::path> InputScript::Feed(int64_t frame, const Letterbox& box,
                                                     engine::Vec2 pointScale, uint32_t windowId) {
    std::vector<std::filesystem::path> screenshots;
    for (; next_ < steps_.size() && steps_[next_].frame <= frame; ++next_) {
        // For a 1000 x 1000 output the play area is 563 wide from x 218, so the design point (540,
        // 960) lands on output (499.5, 500).
        const Step& step = steps_[next_];
        // The design point in drawable pixels of the window.
        engine::Vec2 output{
            static_cast<float>(box.x()) + step.at.x / designWidth * static_cast<float>(box.width()),
            static_cast<float>(box.y()) +
                step.at.y / designHeight * static_cast<float>(box.height())};
        SDL_Event event{};
        switch (step.action) {
            case Action::Key:
                event.type = step.how == "down" ? SDL_KEYDOWN : SDL_KEYUP;
                event.key.windowID = windowId;
                event.key.state = step.how == "down" ? SDL_PRESSED : SDL_RELEASED;
                event.key.keysym.scancode = ScancodeOf(step.what);
                // The key code is derived from the scancode through SDL's key map, so the two
                // fields agree.
                event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
                break;
            case Action::Pointer: {
                // SDL gives mouse positions in window points, not drawable pixels. At a scale of
                // 2, output x 499.5 becomes 249.75 and rounds to 250.
                int x = static_cast<int>(std::lround(output.x / pointScale.x));
                int y = static_cast<int>(std::lround(output.y / pointScale.y));
                if (step.how == "move") {
                    event.type = SDL_MOUSEMOTION;
                    event.motion.windowID = windowId;
                    event.motion.x = x;
                    event.motion.y = y;
                } else {
                    event.type = step.how == "down" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                    event.button.windowID = windowId;
                    event.button.button = SDL_BUTTON_LEFT;
                    event.button.state = step.how == "down" ? SDL_PRESSED : SDL_RELEASED;
                    event.button.clicks = 1;
                    event.button.x = x;
                    event.button.y = y;
                }
                break;
            }
            case Action::Touch:
                event.type = step.how == "down"   ? SDL_FINGERDOWN
                             : step.how == "move" ? SDL_FINGERMOTION
                                                  : SDL_FINGERUP;
                // The same ids on each touch event make down, move and up belong to one finger.
                event.tfinger.touchId = 1;
                event.tfinger.fingerId = 1;
                event.tfinger.windowID = windowId;
                // SDL gives finger positions as fractions of the window, bars included, so
                // pointScale plays no part: 499.5 of 1000 is 0.4995.
                event.tfinger.x = output.x / static_cast<float>(box.outputWidth());
                event.tfinger.y = output.y / static_cast<float>(box.outputHeight());
                event.tfinger.pressure = 1.0f;
                break;
            case Action::Focus:
                event.type = SDL_WINDOWEVENT;
                event.window.windowID = windowId;
                event.window.event =
                    step.how == "lost" ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
                break;
            case Action::Resize:
                // The window system answers with the size-change events, as for a drag.
                if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
                    SDL_SetWindowSize(window, static_cast<int>(step.at.x),
                                      static_cast<int>(step.at.y));
                }
                // Skips the push below, as no event was filled in, while the loop still moves
                // next_ on. If no window has this id, the step does nothing.
                continue;
            case Action::Screenshot:
                screenshots.emplace_back(step.what);
                continue;
            case Action::Quit:
                event.type = SDL_QUIT;
                break;
        }
        // SDL copies the event into its queue, so the local one may go out of scope.
        SDL_PushEvent(&event);
    }
    return screenshots;
}
