/*
 * Finds the text mesh on its own object and passes drawing orders to it, doing nothing when there
 * is none.
 */
#include "guests/MeshLayerOrder.h"

#include "engine/render/TextMesh.h"

void MeshLayerOrder::Awake() {
    meshRenderer = GetComponent<engine::TextMesh>();
    if (meshRenderer != nullptr) {
        meshRenderer->SetSortingOrder(layer);
    }
}

void MeshLayerOrder::SetSortingOrder(int order) {
    if (meshRenderer != nullptr) {
        meshRenderer->SetSortingOrder(order);
    }
}

void MeshLayerOrder::OnEnble() {
    SetSortingOrder(layer);
}
