/*
 * Supplies the first dialog's lines, captions and illustrations to the shared step logic, starting
 * at step 0.
 */
#include "frontend/TutorialPart1Popup.h"

#include "engine/core/GameObject.h"

namespace {

constexpr int boostersStep = 4;
constexpr int charactersStep = 5;

}  // namespace

TutorialPart1Popup::TutorialPart1Popup(const GameServices& services)
    : TutorialPopup(
          services,
          {"Welcome! Ready for your first day?",
           "Great! Use the Up & Down buttons to take the Tenants to their floors.", "See? Simple!",
           "Here - have these Power-ups. They may come in handy.",
           "Lastly, lookout for the VIP. They are always problematic...", "So, ready to start?"},
          {"Yes", "Ok", "Next", "Thanks", "Sure", "Ready!"}, 0) {}

TutorialPart1Popup& TutorialPart1Popup::GetInstance(engine::GameObject* parent) {
    // Throws std::bad_cast if the template makes a different tutorial dialog.
    return dynamic_cast<TutorialPart1Popup&>(Create(resourcePath, parent));
}

void TutorialPart1Popup::ShowIllustrationsOf(int step) {
    if (boosters != nullptr) {
        boosters->SetActive(step == boostersStep);
    }
    if (characters != nullptr) {
        characters->SetActive(step == charactersStep);
    }
}
