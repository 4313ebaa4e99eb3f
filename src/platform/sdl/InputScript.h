#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/math/Vec2.h"
#include "platform/sdl/Letterbox.h"

// Scripted input for tests of the real window: at given frames it pushes device events into
// SDL's own queue (SDL_PushEvent), so they reach the game through the same path as a
// person's keys, clicks and touches. One step a line, '#' starts a comment:
//
//   <frame> key <up|down|w|s|escape|back|f11|f3> <down|up>
//   <frame> pointer <down|move|up> <x> <y>   mouse, design pixels from the top-left
//   <frame> touch <down|move|up> <x> <y>     first finger, same coordinates
//   <frame> focus <lost|gained>
//   <frame> resize <width> <height>          the window's new size in points, as if the
//                                            person dragged its edge
//   <frame> screenshot <file.png>            the frame as drawn, once it is drawn (a
//                                            relative file goes beside the script)
//   <frame> quit                             as if the window were closed
//
// Design pixels are those of the 1080 x 1920 play area, whatever the window's size.
class InputScript {
public:
    enum class Action { Key, Pointer, Touch, Focus, Resize, Screenshot, Quit };
    struct Step {
        int64_t frame = 0;
        Action action = Action::Quit;
        // Key: the key's name; Pointer/Touch/Key: "down", "move" or "up"; Focus: "lost" or
        // "gained"; Screenshot: the file.
        std::string what;
        std::string how;
        // Pointer/Touch: the design point; Resize: the width and height.
        engine::Vec2 at;
    };

    static engine::Result<InputScript> Load(const std::filesystem::path& file);
    // `name` names the text in messages; relative screenshot files are taken from `folder`.
    static engine::Result<InputScript> Parse(std::string_view text, const std::string& name,
                                             const std::filesystem::path& folder = {});

    // Pushes the events of `frame` (into the window `windowId`, laid out as `box` with
    // `pointScale` drawable pixels per window point) and gives the screenshots to take
    // once that frame is drawn.
    std::vector<std::filesystem::path> Feed(int64_t frame, const Letterbox& box,
                                            engine::Vec2 pointScale, uint32_t windowId);

    const std::vector<Step>& steps() const { return steps_; }

private:
    std::vector<Step> steps_;
    size_t next_ = 0;
};
