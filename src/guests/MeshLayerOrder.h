#pragma once

#include "engine/core/Component.h"

namespace engine {
class TextMesh;
}

// Keeps a text mesh at a drawing order of its own, so a number can sit on top of the
// picture it belongs to (the guest's destination bubble).
class MeshLayerOrder : public engine::Component {
public:
    // Authored marker; nothing reads it.
    engine::TextMesh* MeshRenderer = nullptr;
    // The text mesh on this object, looked up when the object is first created.
    engine::TextMesh* meshRenderer = nullptr;
    // Authored drawing order, applied when the object is first created.
    int layer = 0;

    void Awake() override;

    void SetSortingOrder(int order);
    // Puts the authored order back. No engine callback invokes it, so the order set last
    // survives a deactivation and reactivation.
    void OnEnble();
};
