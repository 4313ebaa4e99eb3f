/*
 * Copies introductions under the match's screen layer and shows them in turn from a single
 * coroutine. AddToShow fills the queue and starts HandleAnims when it is not running; HandleAnims
 * empties it.
 */
#include "guests/special/CharacterAnim_Ctl.h"

#include "common/Match.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

engine::Ref<SpecialCharacterAnim_Ctl> SpecialCharacterAnim_Ctl::instance_;

SpecialCharacterAnim_Ctl* SpecialCharacterAnim_Ctl::Instance() {
    return instance_.Get();
}

void SpecialCharacterAnim_Ctl::Awake() {
    SpecialCharacterAnim_Ctl* current = instance_.Get();
    if (current != nullptr && current != this) {
        // It shares its object with the match controller: only the component goes.
        SetEnabled(false);
        return;
    }
    // The life token ties the reference to this object's lifetime.
    instance_ = engine::Ref<SpecialCharacterAnim_Ctl>(this, gameObject().lifeToken());
    // 1.35 gives a wait of 1.215 seconds. Later changes to animTime have no effect on it.
    waitTime = animTime * 0.9f;
}

void SpecialCharacterAnim_Ctl::OnDestroy() {
    if (instance_.Get() == this) {
        instance_ = {};
    }
}

void SpecialCharacterAnim_Ctl::AddToShow(const engine::Template& introduction) {
    Match* match = Match::Instance();
    if (match == nullptr || match->ScreenLayer() == nullptr) {
        return;
    }
    engine::GameObject& copy = engine().Instantiate(introduction, match->ScreenLayer());
    copy.transform().SetLocalPosition(engine::Vec3::Zero());
    animsToShow.push_back(&copy);
    // One run serves the whole queue; a second would show introductions on top of each other.
    if (!handleAnimsIE.valid() || handleAnimsIE.Done()) {
        handleAnimsIE = StartCoroutine(HandleAnims());
    }
}

engine::Task SpecialCharacterAnim_Ctl::HandleAnims() {
    while (true) {
        Match* match = Match::Instance();
        if (animsToShow.empty() || match == nullptr || match->IsOver()) {
            // Clearing the handle lets the next AddToShow start a new run.
            handleAnimsIE = {};
            co_return;
        }
        engine::GameObject* next = animsToShow.front();
        animsToShow.pop_front();
        next->SetActive(true);
        co_await engine::WaitForSeconds{waitTime};
    }
}
