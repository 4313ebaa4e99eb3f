#pragma once

#include <string>

#include "engine/math/Vec3.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

// The world half of the scene kit (UiBuilder is the screens'): the pieces the scene and
// template builders make world objects of. Nodes, pictures at their drawing order
// (common/DrawOrder.h), standing figures and particle emitters, each a child made under a
// given parent at a local position.
class WorldBuilder {
public:
    // How a figure stands, in its art's own units (the art is scaled by the figure's look):
    // the legs hang from the hips, `legSpread` either side of the middle (`pairLegSpread`
    // for a figure of two, such as the newlyweds), and the body stands on them.
    struct FigureShape {
        engine::Vec3 bodyPosition;
        float hipHeight = 0.0f;
        float legSpread = 0.0f;
        float pairLegSpread = 0.0f;

        template <class V>
        void VisitFields(V& v) {
            v("bodyPosition", bodyPosition);
            v("hipHeight", hipHeight);
            v("legSpread", legSpread);
            v("pairLegSpread", pairLegSpread);
        }
    };

    enum class Stance { Single, Pair };

    // The pictures of a figure; controllers swap their sprites and swing the legs.
    struct Figure {
        engine::SpriteRenderer* legLeft = nullptr;
        engine::SpriteRenderer* legRight = nullptr;
        engine::SpriteRenderer* body = nullptr;
    };

    static engine::GameObject& Node(engine::GameObject& parent, std::string name,
                                    engine::Vec3 localPosition = engine::Vec3::Zero());
    // A node showing `sprite` (none: a holder whose sprite the game sets later) at `order`,
    // white at `alpha`.
    static engine::SpriteRenderer& Picture(engine::GameObject& parent, std::string name,
                                           const engine::Sprite* sprite, engine::Vec3 localPosition,
                                           int order, float alpha = 1.0f);
    // The legs ("LegLeft", "LegRight") and the body ("Body") of a figure under its `art`.
    static Figure AddFigure(engine::GameObject& art, const FigureShape& shape, Stance stance,
                            const engine::Sprite* body, const engine::Sprite* leg, int legOrder,
                            int bodyOrder);
    // A node with particles of `settings`, drawn at `order`.
    static engine::ParticleSystem& Particles(engine::GameObject& parent, std::string name,
                                             engine::Vec3 localPosition,
                                             engine::ParticleSystem::Settings settings, int order);
};
