/*
 * Builds world objects as children of a given parent, and every piece starts as one plain node
 * from Node. Picture puts a sprite renderer on such a node, AddFigure lays three pictures out as
 * two legs and a body, and Particles puts an emitter on one. Nothing is kept here between calls:
 * the caller gets references or pointers to the new components.
 */
#include "scenes/WorldBuilder.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

engine::GameObject& WorldBuilder::Node(engine::GameObject& parent, std::string name,
                                       engine::Vec3 localPosition) {
    engine::GameObject& node = parent.engine().CreateGameObject(std::move(name), &parent);
    node.transform().SetLocalPosition(localPosition);
    return node;
}

engine::SpriteRenderer& WorldBuilder::Picture(engine::GameObject& parent, std::string name,
                                              const engine::Sprite* sprite,
                                              engine::Vec3 localPosition, int order, float alpha) {
    engine::GameObject& node = Node(parent, std::move(name), localPosition);
    engine::SpriteRenderer& renderer = node.AddComponent<engine::SpriteRenderer>(sprite);
    renderer.SetSortingOrder(order);
    renderer.SetColor(engine::Color::White().WithAlpha(alpha));
    return renderer;
}

WorldBuilder::Figure WorldBuilder::AddFigure(engine::GameObject& art, const FigureShape& shape,
                                             Stance stance, const engine::Sprite* body,
                                             const engine::Sprite* leg, int legOrder,
                                             int bodyOrder) {
    // With legSpread 0.2 and pairLegSpread 0.5, a Single figure's legs land at x -0.2 and 0.2, a
    // Pair's at -0.5 and 0.5.
    float spread = stance == Stance::Pair ? shape.pairLegSpread : shape.legSpread;
    Figure figure;
    figure.legLeft = &Picture(art, "LegLeft", leg, {-spread, shape.hipHeight, 0.0f}, legOrder);
    figure.legRight = &Picture(art, "LegRight", leg, {spread, shape.hipHeight, 0.0f}, legOrder);
    figure.body = &Picture(art, "Body", body, shape.bodyPosition, bodyOrder);
    return figure;
}

engine::ParticleSystem& WorldBuilder::Particles(engine::GameObject& parent, std::string name,
                                                engine::Vec3 localPosition,
                                                engine::ParticleSystem::Settings settings,
                                                int order) {
    // `settings` is this call's own copy, so the caller's stays as it was; a sortingOrder already
    // set in it gives way to `order`.
    settings.sortingOrder = order;
    return Node(parent, std::move(name), localPosition)
        .AddComponent<engine::ParticleSystem>(settings);
}
