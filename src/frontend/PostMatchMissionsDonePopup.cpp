/*
 * Shows a running countdown for showTime seconds and then hands over to the result screen. Init
 * takes the time of the next missions, draws the countdown once and starts the coroutine; Update
 * keeps the text current while that coroutine waits.
 */
#include "frontend/PostMatchMissionsDonePopup.h"

#include "common/GameplaySession.h"
#include "common/Match.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "frontend/ResultScreenPopup.h"
#include "missions/Mission_Ctl.h"
#include "run/GameManager.h"

PostMatchMissionsDonePopup& PostMatchMissionsDonePopup::GetInstance(engine::GameObject& parent) {
    return Open<PostMatchMissionsDonePopup>(resourcePath, &parent);
}

void PostMatchMissionsDonePopup::Init() {
    GameManager* gameManager = GameManager::Instance();
    if (gameManager != nullptr && gameManager->mission_Ctl != nullptr) {
        nextMissionsTime = gameManager->mission_Ctl->NextMissionsTime();
    }
    ShowCountdown();
    StartCoroutine(OpenResultLater());
}

void PostMatchMissionsDonePopup::Update() {
    ShowCountdown();
}

void PostMatchMissionsDonePopup::ShowCountdown() {
    if (timer == nullptr) {
        return;
    }
    std::string text =
        Mission_Ctl::CountdownText(nextMissionsTime - engine().clock().Now(), doublePointString);
    // Update comes here again and again, so the text is set only when it has changed.
    if (timer->text() != text) {
        timer->SetText(std::move(text));
    }
}

engine::Task PostMatchMissionsDonePopup::OpenResultLater() {
    co_await engine::WaitForSeconds{showTime};
    // The closing starts first, and the result screen then opens under the same parent without
    // waiting for "Out" to end. Without a match or a parent no result screen follows.
    PlayOut();
    Match* match = Match::Instance();
    engine::GameObject* parent = gameObject().parent();
    if (match != nullptr && parent != nullptr) {
        const GameplaySession& session = match->Session();
        ResultScreenPopup::GetInstance(*parent).Init(session.totalCoins,
                                                     session.totalCoinsFromMissions);
    }
}
