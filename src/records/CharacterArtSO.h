#pragma once

namespace engine {
class Sprite;
}

// One look of a normal guest: its body (head and torso) and the two legs that swing when
// it walks. A guest kind's file writes its looks inline, in its `charsArtList`.
struct CharacterArtSO {
    const engine::Sprite* body = nullptr;
    const engine::Sprite* legLeft = nullptr;
    const engine::Sprite* legRigth = nullptr;

    template <class V>
    void VisitFields(V& v) {
        v("body", body);
        v("legLeft", legLeft);
        v("legRigth", legRigth);
    }
};
