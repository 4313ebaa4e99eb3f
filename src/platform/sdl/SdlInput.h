#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "engine/math/Vec2.h"
#include "platform/sdl/Letterbox.h"

namespace engine {
class Engine;
}

typedef union SDL_Event SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

// Turns SDL's device events into the engine's input: up and down arrows and W/S, Escape and
// the phone's back key; the mouse and the first finger as the pointer, mapped through the
// letterbox into screen coordinates; a gamepad's left stick and d-pad as the vertical
// stick. Losing the window's focus (or the app going to the background) lets go of
// everything and sends the application pause notification; getting it back ends the pause.
class SdlInput {
public:
    explicit SdlInput(engine::Engine& engine) : engine_(engine) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Where the play area is, and the drawable pixels per window point (mouse positions
    // come in points, fingers as fractions of the window).
    void SetMapping(const Letterbox& box, engine::Vec2 pointScale);
    // Handles one event; false for events that are no input of the game.
    bool Handle(const SDL_Event& event);

    bool focused() const { return focused_; }

private:
    void SetFocused(bool focused);
    void QueueStick();
    engine::Vec2 FromPoints(float x, float y) const;

    engine::Engine& engine_;
    Letterbox box_ = Letterbox::Fit(1, 1);
    engine::Vec2 pointScale_{1.0f, 1.0f};
    bool focused_ = true;
    // The finger that drives the pointer while it is down.
    std::optional<int64_t> finger_;
    bool mouseHeld_ = false;
    float stickAxis_ = 0.0f;
    int dpad_ = 0;
    float queuedStick_ = 0.0f;
    std::map<int32_t, SDL_GameController*> controllers_;
};
