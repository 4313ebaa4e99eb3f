#pragma once

#include <string>
#include <vector>

#include "common/GameServices.h"
#include "engine/core/Component.h"
#include "engine/core/Events.h"
#include "engine/core/Subscription.h"
#include "engine/coroutines/Task.h"

class CharacterPopupAudio;

namespace engine {
class Button;
class Engine;
class GameObject;
class Text;
}  // namespace engine

// The step logic the two tutorial dialogs share. The dialog speaks one line at a time with
// a caption on its next button; each click advances `tutorialStep`:
//
// - steps 0 and 1 show their own line;
// - reaching step 2 closes the dialog (OnPopupClosed: the match that opened it starts
//   play while the tutorial is not done);
// - steps 3 to 6 show the line of the step before, with the illustration of the step, if
//   any;
// - reaching step 7 stores "TutorialDone", hides the dialog, raises OnTutorialDone (the
//   match zooms the camera out) and goes back to the main menu 1.2 s later.
//
// The first part opens on line 0 when the tutorial match starts; the second opens when
// the match's goal is reached and jumps to step 2, so it speaks lines 2 to 5 before the
// end. The dialog knows nothing of the match: the match controller, which opens both,
// stops its own play and elevator and hides its screen layer around the second, and
// listens to the two notifications.
//
// A dialog is built from its template by the subclass's GetInstance; the template's
// builder fills the scene-assigned fields.
class TutorialPopup : public engine::Component {
public:
    engine::Button* nextButton = nullptr;
    engine::Text* tutoTextField = nullptr;
    engine::Text* buttonTextField = nullptr;
    int tutorialStep = 0;

    // 2 when the tutorial match's goal is reached; any other number at its start.
    void Init(int part);
    // Advances one step.
    void NextButtonClicked();
    // Raises OnPopupClosed and removes the dialog.
    void ClosePopup();
    // Changes to the scene "MainMenu" and removes the dialog.
    void GoToMainMenu();

    // The dialog closes at step 2 (once).
    engine::Events<>& OnPopupClosed() { return onPopupClosed_; }
    // Step 7 is reached: the tutorial is done.
    engine::Events<>& OnTutorialDone() { return onTutorialDone_; }

    // Seconds between the last step and the return to the main menu.
    static constexpr float mainMenuDelay = 1.2f;

    // The dialog showing in `engine` (the first opened, should there be more), or null:
    // whatever answers dialogs, the autoplay player among them, asks here rather than
    // searching the scene.
    static TutorialPopup* Showing(const engine::Engine& engine);

    void OnEnable() override;
    void OnDisable() override;

protected:
    TutorialPopup(const GameServices& services, std::vector<std::string> tutoText,
                  std::vector<std::string> buttonText, int firstStep);

    // Instantiates the template at `resourcePath` under `parent`, or as a root in the game
    // manager's engine, activates it and returns its dialog. The templates are registered
    // by the game's code (TutorialScreens), so a missing one, or no engine to open in, is a
    // programming error: std::logic_error.
    static TutorialPopup& Create(const char* resourcePath, engine::GameObject* parent);

    // The lines and captions by index.
    const std::vector<std::string>& tutoText() const { return tutoText_; }
    const std::vector<std::string>& buttonText() const { return buttonText_; }

    // Whether opening a part other than 2 shows line 0.
    virtual bool ShowsLineOnOpening() const = 0;
    // Shows the illustration of `step` and hides the others.
    virtual void ShowIllustrationsOf(int step) = 0;

private:
    // Each line is spoken with the pop-ups' voice, and the dialog sounds as it goes (through
    // the CharacterPopupAudio its builder puts beside it; silent without).
    void ShowLine(int index);
    void PlaySound(void (CharacterPopupAudio::*sound)());
    engine::Task ReturnToMainMenuLater();
    void HideDialog();

    GameServices services_;
    std::vector<std::string> tutoText_;
    std::vector<std::string> buttonText_;
    engine::Subscription nextClick_;
    engine::Events<> onPopupClosed_;
    engine::Events<> onTutorialDone_;
    bool removed_ = false;
};
