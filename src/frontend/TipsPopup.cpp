/*
 * Opens one random tip and takes it through its short life. GetInstance picks among the registered
 * templates, Start brings the tip in and listens to its button, and Close takes it out. The
 * button, the back key and an application pause all end in Close, which lets BeginLeaving decide
 * whether the exit may start.
 */
#include "frontend/TipsPopup.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "audio/CharacterPopupAudio.h"
#include "engine/core/Engine.h"
#include "engine/tweens/TweenTargets.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

const std::vector<TipsPopup::Tip>& TipsPopup::Tips() {
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    // GetInstance draws from the registered templates, not from this list.
    static const std::vector<Tip> tips = {
        {"Gliding",
         "Let go of the button just before a floor: the car glides the rest of the way on its "
         "own."},
        {"PerfectStops",
         "Let go right at the floor for a perfect stop. Guests who get out there pay the most "
         "coins."},
        {"FullFloor",
         "Watch for the siren! A guest who finds a floor full ends the match, so keep every "
         "queue moving."},
        {"Boosters",
         "Stop Spawn keeps new guests away for a while; Clean Floor empties the longest queue. "
         "Each new mission set brings three of each."},
        {"Events",
         "A thief, a coin sucker or a blackout? Tap the flashing event button, or drive the car "
         "through it, before its time runs out."},
    };
    return tips;
}

TipsPopup& TipsPopup::GetInstance(engine::GameObject& parent) {
    std::vector<const engine::Template*> tips = parent.engine().templates().FindAll(resourceFolder);
    // Checked before the draw, since an empty list has no element that an index could pick.
    if (tips.empty()) {
        throw std::logic_error(std::string("no tip templates registered under ") + resourceFolder);
    }
    int chosen = parent.engine().random().Range(0, static_cast<int>(tips.size()));
    return Open<TipsPopup>(tips[static_cast<size_t>(chosen)]->path.c_str(), &parent);
}

void TipsPopup::Start() {
    if (CharacterPopupAudio* audio = GetComponent<CharacterPopupAudio>()) {
        audio->PlayVoiceAudio();
    }
    if (darkFader != nullptr) {
        engine::ColorTo(*darkFader, engine::Color::Black().WithAlpha(0.0f), fadeTime);
    }
    if (button != nullptr) {
        click_ = button->onClick().Subscribe([this] { Close(); });
    }
}

void TipsPopup::Close() {
    // When BeginLeaving refuses, neither the sound nor the fade starts, so pressing the button and
    // then the back key does not restart the exit.
    if (!BeginLeaving()) {
        return;
    }
    if (CharacterPopupAudio* audio = GetComponent<CharacterPopupAudio>()) {
        audio->PlayOutAudio();
    }
    // With no canvas group there is nothing to fade, and so no completion to wait for: the tip is
    // removed at once.
    if (canvasGroup == nullptr) {
        ClosePopup();
        return;
    }
    fade_ = engine::FadeTo(*canvasGroup, 0.0f, fadeTime).OnComplete([this] { ClosePopup(); });
}

engine::Button* TipsPopup::ContinueButton() const {
    return leaving() ? nullptr : button;
}

bool TipsPopup::Back() {
    Close();
    return true;
}

void TipsPopup::OnApplicationPause(bool paused) {
    // Only going into pause closes the tip; the call for resuming is ignored.
    if (paused) {
        Close();
    }
}
