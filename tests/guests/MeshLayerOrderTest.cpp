/*
 * Checks that MeshLayerOrder finds the text on its own object, applies its layer on first
 * activation and afterwards leaves a changed order alone until asked.
 */
#include "guests/MeshLayerOrder.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/TextMesh.h"

namespace {

TEST(MeshLayerOrderTest, KeepsTheOrderSetLastUntilTheAuthoredOneIsAskedBack) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateGameObject("FloorText");
    // Kept inactive during assembly, so that layer is already 12 when the first activation applies
    // it.
    object.SetActive(false);
    auto& text = object.AddComponent<engine::TextMesh>();
    auto& order = object.AddComponent<MeshLayerOrder>();
    order.layer = 12;

    object.SetActive(true);
    EXPECT_EQ(order.meshRenderer, &text);
    EXPECT_EQ(text.sortingOrder(), 12);

    order.SetSortingOrder(17);
    EXPECT_EQ(text.sortingOrder(), 17);
    // No engine callback restores the authored order on reactivation.
    object.SetActive(false);
    object.SetActive(true);
    engine.Step();
    EXPECT_EQ(text.sortingOrder(), 17);

    order.OnEnble();
    EXPECT_EQ(text.sortingOrder(), 12);
}

}  // namespace
