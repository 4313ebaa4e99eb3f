/*
 * Runs the dialog as three sibling objects, of which ShowStep leaves one active. No variable
 * records the current step: ContinueButton reads it back from the objects' active flags, so steps
 * must change through ShowStep. Awake wires the buttons to handlers that switch step, close the
 * panel, or try an address first and close once it could be used.
 */
#include "frontend/RateUsPanel_Ctl.h"

#include <optional>

#include "analytics/ErrorManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

RateUsPanel_Ctl& RateUsPanel_Ctl::GetInstance(engine::Engine& engine) {
    return Open<RateUsPanel_Ctl>(engine, resourcePath, nullptr);
}

void RateUsPanel_Ctl::Awake() {
    BindClick(introPositiveAnswer, [this] { GoToPositivePanel(); });
    BindClick(introNegativeAnswer, [this] { GoToNegativePanel(); });
    BindClick(rateUsPositivePositiveAnswer, [this] { ShowFinalRatingPopup(); });
    BindClick(rateUsPositiveNegativeAnswer, [this] { CloseRateUs(); });
    BindClick(rateUsNegativePositiveAnswer, [this] { ShowSupportPopup(); });
    BindClick(rateUsNegativeNegativeAnswer, [this] { CloseRateUs(); });
    ShowStep(rateUsIntro);
}

void RateUsPanel_Ctl::ShowStep(const engine::GameObject* step) {
    for (engine::GameObject* part : {rateUsIntro, rateUsPositive, rateUsNegative}) {
        if (part != nullptr) {
            part->SetActive(part == step);
        }
    }
    // Blanks the notice too, so a step opens without an earlier message.
    Notice("");
}

void RateUsPanel_Ctl::Notice(std::string_view text) {
    if (noticeText != nullptr) {
        noticeText->SetText(std::string(text));
    }
}

void RateUsPanel_Ctl::GoToPositivePanel() {
    ShowStep(rateUsPositive);
}

void RateUsPanel_Ctl::GoToNegativePanel() {
    ShowStep(rateUsNegative);
}

void RateUsPanel_Ctl::ShowFinalRatingPopup() {
    // Returning before CloseRateUs keeps the panel up with the notice readable.
    if (ANDROID_RATE_URL.empty()) {
        Notice(noStorePageText);
        return;
    }
    engine().application().OpenURL(ANDROID_RATE_URL + engine().application().identifier());
    CloseRateUs();
}

void RateUsPanel_Ctl::ShowSupportPopup() {
    ErrorManager* errors = ErrorManager::Instance();
    // An empty optional means the mail was handed on; a value is the reason to show. A missing
    // manager is treated as a missing address.
    std::optional<std::string> refused =
        errors != nullptr ? errors->SendSupportEmail(subject)
                          : std::optional<std::string>(ErrorManager::noSupportAddressText);
    if (refused) {
        Notice(*refused);
        return;
    }
    CloseRateUs();
}

void RateUsPanel_Ctl::CloseRateUs() {
    PlayOut();
}

// The question is the fallback, so repeated use declines it, lands on the negative follow-up and
// then closes.
engine::Button* RateUsPanel_Ctl::ContinueButton() const {
    if (rateUsPositive != nullptr && rateUsPositive->activeSelf()) {
        return rateUsPositiveNegativeAnswer;
    }
    if (rateUsNegative != nullptr && rateUsNegative->activeSelf()) {
        return rateUsNegativeNegativeAnswer;
    }
    return introNegativeAnswer;
}

bool RateUsPanel_Ctl::Back() {
    CloseRateUs();
    return true;
}
