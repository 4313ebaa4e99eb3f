#pragma once

#include <chrono>
#include <string>

#include "engine/coroutines/Task.h"
#include "frontend/Popup.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// After a match in which all three missions were already done: the countdown to the next
// set for two seconds, then "Out" and the result screen with the match's coins.
class PostMatchMissionsDonePopup : public Popup {
public:
    static constexpr const char* resourcePath = "Popups/Popup.PostMatchMissionsDone";

    // A new all-done screen under `parent` (the HUD's screen root).
    static PostMatchMissionsDonePopup& GetInstance(engine::GameObject& parent);

    engine::Text* timer = nullptr;
    std::chrono::local_seconds nextMissionsTime{};
    std::string doublePointString = ":";

    void Init();
    void Update() override;

    // Seconds the countdown shows before the result screen.
    static constexpr float showTime = 2.0f;

private:
    engine::Task OpenResultLater();
    void ShowCountdown();
};
