#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

// Small helpers for laying out screen-space interface in code, in design units (the
// canvas's 1080 x 1920): elements placed by anchors, pivot, position and size, solid
// panels, pictures, texts and buttons.
class UiBuilder {
public:
    struct Place {
        engine::Vec2 anchorMin{0.5f, 0.5f};
        engine::Vec2 anchorMax{0.5f, 0.5f};
        engine::Vec2 pivot{0.5f, 0.5f};
        engine::Vec2 position;
        engine::Vec2 size{100.0f, 100.0f};
    };

    // A place that stretches over the whole parent.
    static Place Fill();
    // A place of fixed size whose anchor and pivot are both `anchor`.
    static Place At(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);

    // An element with a RectTransform under `parent`.
    static engine::GameObject& Element(engine::GameObject& parent, std::string name,
                                       const Place& place);
    // An element showing a solid rectangle of `color`.
    static engine::Image& Panel(engine::GameObject& parent, std::string name, const Place& place,
                                engine::Color color);
    // An element showing `sprite` stretched over its rectangle, in its own colours.
    static engine::Image& Picture(engine::GameObject& parent, std::string name, const Place& place,
                                  const engine::Sprite* sprite);
    static engine::Text& Label(engine::GameObject& parent, std::string name, const Place& place,
                               std::string text, float fontSize, engine::Color color);
    // A solid panel that is a button.
    static engine::Button& ButtonPanel(engine::GameObject& parent, std::string name,
                                       const Place& place, engine::Color color);
    // A picture that is a button.
    static engine::Button& ButtonPicture(engine::GameObject& parent, std::string name,
                                         const Place& place, const engine::Sprite* sprite);
};
