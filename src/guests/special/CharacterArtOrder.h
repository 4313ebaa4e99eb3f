#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

class Character_Ctl;

// On a special guest, whose art is made of many pictures: raises all of them together by
// five drawing orders while the guest walks and lowers them again when it stands.
class SpecialCharacterArtOrder : public engine::Component {
public:
    Character_Ctl* character_Ctl = nullptr;
    // Authored drawing order of each collected picture, index for index.
    std::vector<int> startingOrder;
    std::vector<engine::SpriteRenderer*> artSprites;

    void Start() override;

    void MoveArtFront();
    void MoveArtBack();

private:
    void Collect();
    void Apply(int raise);

    bool collected_ = false;
};
