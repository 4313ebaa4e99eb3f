/*
 * Registers itself as the scene's instance through SceneInstance while it lives; AddToShow accepts
 * an introduction and does nothing with it.
 */
#include "guests/SpecialCharacterAnim_Ctl.h"

#include "common/SceneInstance.h"

SpecialCharacterAnim_Ctl* SpecialCharacterAnim_Ctl::Instance() {
    return SceneInstance<SpecialCharacterAnim_Ctl>::Get();
}

void SpecialCharacterAnim_Ctl::AddToShow(const engine::Template& /*introduction*/) {}

void SpecialCharacterAnim_Ctl::Awake() {
    SceneInstance<SpecialCharacterAnim_Ctl>::Claim(*this);
}

void SpecialCharacterAnim_Ctl::OnDestroy() {
    SceneInstance<SpecialCharacterAnim_Ctl>::Release(*this);
}
