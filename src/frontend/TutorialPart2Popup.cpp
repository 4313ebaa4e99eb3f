/*
 * Supplies the gift dialog's lines and captions to the shared step logic, and logs each dialog it
 * opens.
 */
#include "frontend/TutorialPart2Popup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

TutorialPart2Popup::TutorialPart2Popup(const GameServices& services)
    : TutorialPopup(
          services,
          {"Not bad! C\u2019mon, I have a gift for you.", "This one is on me.",
           "Oh! Lady Luck likes you!", "New Room, new look! Let\u2019s spruce up the Hotel.",
           "Tap any Floor to change its Room.",
           "Here, tap the [insert name here] Room to equip it.", "Wow! It looks amazing!",
           "I think that\u2019s good for now.",
           "Bravo, you\u2019ve passed your training! And me, well, I\u2019m off to my "
           "vacations. Bye!"},
          {"( Next )", "-", "-", "-", "-", "( Next )", "-", "Have fun!"}, -1) {}

TutorialPart2Popup& TutorialPart2Popup::GetInstance(engine::GameObject* parent) {
    // The cast throws std::bad_cast, before anything is logged, if the template makes another kind
    // of dialog.
    auto& popup = dynamic_cast<TutorialPart2Popup&>(Create(resourcePath, parent));
    popup.engine().log().Info("instantiate");
    return popup;
}
