/*
 * Handle takes one SDL event at a time, translates it and queues the result on the engine's input,
 * returning true when the event counted as input. It keeps enough state between events (held mouse
 * button, driving finger, stick, d-pad) to drop duplicates and to let a single source own the
 * pointer. Stick and d-pad meet in QueueStick, which queues a value only when it changes.
 * SetFocused clears that state together with the engine's, so nothing pressed before a focus loss
 * lingers after it. SetMapping has to follow each change of the window's size, because pointer
 * positions go through the stored copy.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace {

// Scancodes name physical positions, so W and S stay where they are on a keyboard with another
// layout.
std::optional<engine::Key> KeyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_UP:
            return engine::Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return engine::Key::DownArrow;
        case SDL_SCANCODE_W:
            return engine::Key::W;
        case SDL_SCANCODE_S:
            return engine::Key::S;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return engine::Key::Escape;
        case SDL_SCANCODE_F3:
            return engine::Key::F3;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Closes the controllers still plugged in, which needs SDL to be running: this has to be destroyed
// before SDL shuts down.
SdlInput::~SdlInput() {
    for (auto& [id, controller] : controllers_) {
        SDL_GameControllerClose(controller);
    }
}

void SdlInput::SetMapping(const Letterbox& box, engine::Vec2 pointScale) {
    box_ = box;
    pointScale_ = pointScale;
}

// Points become pixels first, then screen coordinates: with a scale of 2, the point (100, 50)
// reaches the letterbox as (200, 100).
engine::Vec2 SdlInput::FromPoints(float x, float y) const {
    return box_.ToScreen({x * pointScale_.x, y * pointScale_.y});
}

bool SdlInput::Handle(const SDL_Event& event) {
    engine::Input& input = engine_.input();
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            std::optional<engine::Key> key = KeyOf(event.key.keysym.scancode);
            if (!key) {
                return false;
            }
            // A held key sends further key-down events marked as repeats. They are taken but not
            // queued, so the engine sees one press.
            if (event.key.repeat == 0) {
                input.QueueKey(*key, event.type == SDL_KEYDOWN);
            }
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Fingers come as their own events; SDL's mouse copies of them are dropped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            engine::Vec2 at =
                FromPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // A repeat of the known state is swallowed. This also covers a button held while focus
            // was lost: SetFocused has cleared mouseHeld_, so the late release queues nothing.
            if (down == mouseHeld_) {
                return true;
            }
            mouseHeld_ = down;
            down ? input.QueuePointerDown(at) : input.QueuePointerUp(at);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            input.QueuePointerMove(
                FromPoints(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int64_t finger = event.tfinger.fingerId;
            // Finger positions are fractions of the window, so they are multiplied by the output
            // size and skip pointScale_: 0.5 on an output 1080 wide is pixel 540.
            engine::Vec2 at =
                box_.ToScreen({event.tfinger.x * static_cast<float>(box_.outputWidth()),
                               event.tfinger.y * static_cast<float>(box_.outputHeight())});
            if (event.type == SDL_FINGERDOWN) {
                // While one finger drives the pointer, others are taken without effect; their
                // moves and releases fail the id comparison below.
                if (finger_) {
                    return true;
                }
                finger_ = finger;
                input.QueuePointerDown(at);
            } else if (finger_ && *finger_ == finger) {
                if (event.type == SDL_FINGERMOTION) {
                    input.QueuePointerMove(at);
                } else {
                    finger_.reset();
                    input.QueuePointerUp(at);
                }
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // Here `which` is a device index, while the removal event carries an instance id. The
            // map is therefore keyed by the instance id read from the opened controller.
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (controller != nullptr) {
                SDL_JoystickID id =
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                auto [it, added] = controllers_.emplace(id, controller);
                // Opening a controller that is already open adds a reference to it, so a second
                // announcement has to give that one back.
                if (!added) {
                    SDL_GameControllerClose(controller);
                }
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto found = controllers_.find(event.cdevice.which);
            if (found != controllers_.end()) {
                SDL_GameControllerClose(found->second);
                controllers_.erase(found);
            }
            // The stick and d-pad state is shared by all controllers, so it is centred here;
            // otherwise a direction held while unplugging could stay on.
            stickAxis_ = 0.0f;
            dpad_ = 0;
            QueueStick();
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) {
                return false;
            }
            // SDL's stick points down for positive values; the game's axis points up.
            stickAxis_ = -static_cast<float>(event.caxis.value) / 32767.0f;
            QueueStick();
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            int direction = 0;
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_UP) {
                direction = 1;
            } else if (event.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_DOWN) {
                direction = -1;
            } else if (event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) {
                input.QueueKey(engine::Key::Escape, event.type == SDL_CONTROLLERBUTTONDOWN);
                return true;
            } else {
                return false;
            }
            // A release counts only for the direction in force: press up, press down, release up
            // leaves dpad_ at -1.
            if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                dpad_ = direction;
            } else if (dpad_ == direction) {
                dpad_ = 0;
            }
            QueueStick();
            return true;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                SetFocused(false);
                return true;
            }
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                SetFocused(true);
                return true;
            }
            return false;
        case SDL_APP_WILLENTERBACKGROUND:
            SetFocused(false);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            SetFocused(true);
            return true;
        default:
            return false;
    }
}

void SdlInput::QueueStick() {
    // The d-pad wins over the stick, and releasing it falls back to the stick's last position. The
    // clamp is for the stick's far end, where -32768 / 32767 gives slightly more than 1.
    float value = dpad_ != 0 ? static_cast<float>(dpad_) : std::clamp(stickAxis_, -1.0f, 1.0f);
    if (value != queuedStick_) {
        queuedStick_ = value;
        engine_.input().QueueStick(value);
    }
}

// Losing focus and going to the background can both be reported for one switch; the early return
// keeps the pause notification to one per change.
void SdlInput::SetFocused(bool focused) {
    if (focused == focused_) {
        return;
    }
    focused_ = focused;
    // The release is queued before the pause is sent. Zeroing queuedStick_ lets a stick still held
    // afterwards count as a change at its next event.
    if (!focused) {
        engine_.input().QueueReleaseAll();
        finger_.reset();
        mouseHeld_ = false;
        stickAxis_ = 0.0f;
        dpad_ = 0;
        queuedStick_ = 0.0f;
    }
    engine_.SendApplicationPause(!focused);
}
