/*
 * Drives a tutorial dialog from its creation to its removal, one click at a time. Create builds it
 * from a template, Init chooses where it starts, and NextButtonClicked then moves tutorialStep on
 * and decides what the new step does. There are two ways out: ClosePopup removes the dialog at
 * once, while the last step hides it, waits in a coroutine and leaves through GoToMainMenu. Both
 * set removed_, so the object is destroyed once. Active dialogs are also kept in a shared list,
 * which Showing searches.
 */
#include "frontend/TutorialPopup.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "audio/CharacterPopupAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "run/GameManager.h"

namespace {

// Values of tutorialStep after a click has advanced it, not line indexes.
constexpr int closingStep = 2;
constexpr int firstRepeatedLineStep = 3;
constexpr int lastLineStep = 6;
constexpr int doneStep = 7;

// The dialogs that are active, in the order they were shown.
std::vector<TutorialPopup*>& ShownDialogs() {
    static std::vector<TutorialPopup*> shown;
    return shown;
}

}  // namespace

TutorialPopup::TutorialPopup(const GameServices& services, std::vector<std::string> tutoText,
                             std::vector<std::string> buttonText, int firstStep)
    : tutorialStep(firstStep),
      services_(services),
      tutoText_(std::move(tutoText)),
      buttonText_(std::move(buttonText)) {}

TutorialPopup& TutorialPopup::Create(const char* resourcePath, engine::GameObject* parent) {
    engine::Engine* host = nullptr;
    // The parent's engine comes first; the running game's is used only when no parent is given.
    if (parent != nullptr) {
        host = &parent->engine();
    } else if (GameManager* gameManager = GameManager::Instance()) {
        host = &gameManager->engine();
    }
    if (host == nullptr) {
        throw std::logic_error(std::string("a screen opens under a parent or in a running game: ") +
                               resourcePath);
    }
    const engine::Template* source = host->templates().Find(resourcePath);
    if (source == nullptr) {
        throw std::logic_error(std::string("no screen template registered at ") + resourcePath);
    }
    engine::GameObject& object = host->Instantiate(*source, parent);
    object.SetActive(true);
    auto* popup = object.GetComponent<TutorialPopup>();
    if (popup == nullptr) {
        throw std::logic_error(std::string("the screen template at ") + resourcePath +
                               " makes no tutorial dialog");
    }
    return *popup;
}

TutorialPopup* TutorialPopup::Showing(const engine::Engine& engine) {
    for (TutorialPopup* dialog : ShownDialogs()) {
        // The list is shared by all engines, so each dialog's own engine is compared by address.
        if (&dialog->engine() == &engine) {
            return dialog;
        }
    }
    return nullptr;
}

void TutorialPopup::OnEnable() {
    ShownDialogs().push_back(this);
}

void TutorialPopup::OnDisable() {
    // Only disabling the dialog's own object takes it off the list. HideDialog switches off just
    // the children, so a finished dialog still counts as showing during the wait.
    std::erase(ShownDialogs(), this);
}

void TutorialPopup::Init(int part) {
    if (nextButton != nullptr) {
        nextClick_ = nextButton->onClick().Subscribe([this] { NextButtonClicked(); });
    }
    if (part != 2) {
        if (ShowsLineOnOpening()) {
            ShowLine(0);
        }
        return;
    }
    tutorialStep = closingStep;
    NextButtonClicked();
}

void TutorialPopup::NextButtonClicked() {
    int step = tutorialStep;
    int next = step + 1;
    // Stored before the step is acted on, so subscribers to either event already read the new
    // value.
    tutorialStep = next;
    if (next == closingStep) {
        ClosePopup();
        return;
    }
    if (next <= lastLineStep) {
        if (next < firstRepeatedLineStep) {
            ShowLine(next);
        } else {
            ShowLine(step);
            ShowIllustrationsOf(next);
        }
        return;
    }
    // Clicks past step 7 still count up but do nothing, so the tutorial is completed only once.
    if (next == doneStep) {
        // Stored before the event is raised, so subscribers already find the tutorial marked as
        // done.
        services_.settings.SetInt("TutorialDone", 1);
        HideDialog();
        onTutorialDone_.Raise();
        StartCoroutine(ReturnToMainMenuLater());
    }
}

void TutorialPopup::ClosePopup() {
    if (removed_) {
        return;
    }
    PlaySound(&CharacterPopupAudio::PlayOutAudio);
    // Raised before Destroy is asked for, while the dialog can still be used by its subscribers.
    onPopupClosed_.Raise();
    removed_ = true;
    engine().Destroy(gameObject());
}

void TutorialPopup::GoToMainMenu() {
    // Without a game manager no scene change is asked for, but the dialog is still removed.
    if (GameManager* gameManager = GameManager::Instance()) {
        gameManager->ChangeScene("MainMenu");
    }
    if (!removed_) {
        removed_ = true;
        engine().Destroy(gameObject());
    }
}

void TutorialPopup::ShowLine(int index) {
    auto at = static_cast<size_t>(index);
    // Text and caption are checked separately: an index beyond one list leaves that field as it
    // was, while the other is still written and the voice still plays.
    if (tutoTextField != nullptr && index >= 0 && at < tutoText_.size()) {
        tutoTextField->SetText(tutoText_[at]);
    }
    if (buttonTextField != nullptr && index >= 0 && at < buttonText_.size()) {
        buttonTextField->SetText(buttonText_[at]);
    }
    PlaySound(&CharacterPopupAudio::PlayVoiceAudio);
}

void TutorialPopup::PlaySound(void (CharacterPopupAudio::*sound)()) {
    if (CharacterPopupAudio* audio = GetComponent<CharacterPopupAudio>()) {
        (audio->*sound)();
    }
}

engine::Task TutorialPopup::ReturnToMainMenuLater() {
    co_await engine::WaitForSeconds{mainMenuDelay};
    GoToMainMenu();
}

void TutorialPopup::HideDialog() {
    PlaySound(&CharacterPopupAudio::PlayOutAudio);
    // The dialog's own object stays active: it runs the wait before the main menu.
    for (size_t i = 0; i < gameObject().ChildCount(); ++i) {
        gameObject().GetChild(i).SetActive(false);
    }
}
