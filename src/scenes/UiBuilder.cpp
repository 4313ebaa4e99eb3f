/*
 * Builds screen elements from layout records, with small helpers stacked into larger pieces.
 * Element creates a child object and Fit gives it its rectangle; Panel, Picture and Label add
 * something visible to it; the buttons, card, balance plate, bar and pop-up root are put together
 * from those. The overloads that take a layout record unpack it and forward to the plain ones.
 * Images take presses unless told otherwise, so decorative parts switch that off while buttons and
 * backdrops leave it on.
 */
#include "scenes/UiBuilder.h"

#include "audio/ButtonAudio.h"
#include "audio/CharacterPopupAudio.h"
#include "audio/GameSounds.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/UISafeArea.h"

// With the anchors on opposite corners of the parent, `size` is what is added to the parent's
// size, so it has to be zero. Place's default of 100 x 100 would make a 1080 x 1920 parent's child
// 1180 x 2020. The pivot and position keep their defaults.
UiBuilder::Place UiBuilder::Fill() {
    Place place;
    place.anchorMin = {0.0f, 0.0f};
    place.anchorMax = {1.0f, 1.0f};
    place.size = {0.0f, 0.0f};
    return place;
}

// Using one point for anchor and pivot lines up the same point of the element and of its parent.
// For example, anchor x 1, position x -20 and width 100 in a parent 1080 wide put the right edge
// at 1060 and the left at 960.
UiBuilder::Place UiBuilder::At(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    Place place;
    place.anchorMin = anchor;
    place.anchorMax = anchor;
    place.pivot = anchor;
    place.position = position;
    place.size = size;
    return place;
}

// Adds the RectTransform itself, so call it once for an object, and not on one that Element made,
// which has been through here already.
void UiBuilder::Fit(engine::GameObject& object, const Place& place) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(place.anchorMin, place.anchorMax);
    rect.SetPivot(place.pivot);
    rect.SetSizeDelta(place.size);
    rect.SetAnchoredPosition(place.position);
}

engine::GameObject& UiBuilder::Element(engine::GameObject& parent, std::string name,
                                       const Place& place) {
    // The new object belongs to the parent's engine and is attached to the parent from the start,
    // so its anchors have a rectangle to refer to.
    engine::GameObject& object = parent.engine().CreateGameObject(std::move(name), &parent);
    Fit(object, place);
    return object;
}

engine::Image& UiBuilder::Panel(engine::GameObject& parent, std::string name, const Place& place,
                                engine::Color color) {
    auto& image = Element(parent, std::move(name), place).AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::Image& UiBuilder::Panel(engine::GameObject& parent, std::string name,
                                const PanelLayout& layout) {
    return Panel(parent, std::move(name), layout.place, layout.color);
}

engine::Image& UiBuilder::Picture(engine::GameObject& parent, std::string name, const Place& place,
                                  const engine::Sprite* sprite) {
    // White is the neutral tint: it leaves the sprite's own colours unchanged.
    engine::Image& image = Panel(parent, std::move(name), place, engine::Color::White());
    image.SetSprite(sprite);
    return image;
}

engine::Image& UiBuilder::Picture(engine::GameObject& parent, std::string name,
                                  const PictureLayout& layout) {
    return Picture(parent, std::move(name), layout.place, layout.sprite);
}

engine::Text& UiBuilder::Label(engine::GameObject& parent, std::string name, const Place& place,
                               std::string text, const TextStyle& style) {
    auto& label =
        Element(parent, std::move(name), place).AddComponent<engine::Text>(std::move(text));
    label.SetFontSize(style.fontSize);
    label.SetColor(style.color);
    // Labels never take presses from the buttons they sit on.
    label.SetRaycastTarget(false);
    return label;
}

engine::Text& UiBuilder::Label(engine::GameObject& parent, std::string name, std::string text,
                               const LabelLayout& layout) {
    return Label(parent, std::move(name), layout.place, std::move(text), layout.style);
}

// Hands back the button it was given, so the builders can add the sound and return in one
// expression. Null `sounds`, which is also what `silent` is, adds no ButtonAudio.
engine::Button& UiBuilder::Clicking(engine::Button& button, const GameSounds* sounds) {
    if (sounds != nullptr) {
        button.gameObject().AddComponent<ButtonAudio>(sounds->Get(GameSounds::Effect::ButtonClick));
    }
    return button;
}

engine::Button& UiBuilder::ButtonPanel(engine::GameObject& parent, std::string name,
                                       const PanelLayout& layout, const GameSounds* sounds) {
    engine::Image& image = Panel(parent, std::move(name), layout);
    // The button sits on the same object as its image, and the image stays a raycast target, so
    // the whole rectangle can be pressed.
    return Clicking(image.gameObject().AddComponent<engine::Button>(), sounds);
}

engine::Button& UiBuilder::ButtonPicture(engine::GameObject& parent, std::string name,
                                         const PictureLayout& layout, const GameSounds* sounds) {
    engine::Image& image = Picture(parent, std::move(name), layout);
    return Clicking(image.gameObject().AddComponent<engine::Button>(), sounds);
}

engine::GameObject& UiBuilder::SafeArea(engine::GameObject& parent, std::string name) {
    engine::GameObject& area = Element(parent, std::move(name), Fill());
    area.AddComponent<UISafeArea>();
    return area;
}

engine::Image& UiBuilder::Backdrop(engine::GameObject& parent, std::string name,
                                   engine::Color color) {
    // The raycast target is deliberately left on: that is what stops presses from reaching what
    // lies behind.
    return Panel(parent, std::move(name), Fill(), color);
}

UiBuilder::CardParts UiBuilder::Card(engine::GameObject& parent, std::string name,
                                     const CardLayout& layout, std::string title) {
    CardParts parts;
    engine::GameObject& card = Picture(parent, std::move(name), layout.card).gameObject();
    parts.card = &card;
    engine::Image& plate = Picture(card, "TitlePlate", layout.titlePlate);
    // The plate is decoration and lets presses through, while the card's own picture still takes
    // them.
    plate.SetRaycastTarget(false);
    // Filling the plate makes the title follow it when the layout moves or resizes the plate.
    parts.title = &Label(plate.gameObject(), "Title", Fill(), std::move(title), layout.title);
    return parts;
}

// The caption text is not returned; a caller that wants to change it later has to look up the
// child "Caption".
engine::Button& UiBuilder::PillButton(engine::GameObject& parent, std::string name,
                                      const PillLayout& layout, std::string caption,
                                      const GameSounds* sounds) {
    engine::Image& image = Picture(parent, std::move(name), layout.place, layout.sprite);
    Label(image.gameObject(), "Caption", Fill(), std::move(caption), layout.caption);
    return Clicking(image.gameObject().AddComponent<engine::Button>(), sounds);
}

engine::Text& UiBuilder::BalancePlate(engine::GameObject& parent, std::string name,
                                      const BalanceLayout& layout) {
    // Plate, icon and amount all ignore presses, so a balance never blocks a control beneath it.
    // The amount reads "0" until the caller writes to the returned text.
    engine::Image& plate = Picture(parent, std::move(name), layout.plate);
    plate.SetRaycastTarget(false);
    Picture(plate.gameObject(), "Icon", layout.icon).SetRaycastTarget(false);
    return Label(plate.gameObject(), "Amount", "0", layout.amount);
}

engine::Image& UiBuilder::Bar(engine::GameObject& parent, std::string name,
                              const BarLayout& layout) {
    // The fill is a child stretched over the trough, so both share one rectangle and progress
    // changes only how much of the fill is drawn. On a bar 400 wide, a fill amount of 0.25 shows
    // 100 of it.
    engine::Image& back = Picture(parent, std::move(name), layout.place, layout.back);
    back.SetRaycastTarget(false);
    engine::Image& fill = Picture(back.gameObject(), "Fill", Fill(), layout.fill);
    fill.SetRaycastTarget(false);
    // The fill method and amount apply to the Filled type, so a caller moves the bar with
    // SetFillAmount on the returned image and leaves its size alone.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    return fill;
}

engine::Animator& UiBuilder::PopupRoot(engine::GameObject& root, const PopupLayout& layout,
                                       const GameSounds* sounds) {
    // Gives the root its RectTransform, so the root must come without one. Content added after
    // this call follows the backdrop among the children and lies over it.
    Fit(root, Fill());
    root.AddComponent<engine::CanvasGroup>();
    Backdrop(root, "Backdrop", layout.backdrop);
    // The controller is dereferenced without a check, so the layout must have its animator set
    // before a pop-up is built.
    engine::Animator& animator = root.AddComponent<engine::Animator>(*layout.animator);
    // Without sounds the pop-up still animates in and out; only the component that plays its voice
    // and "out" sounds is left off.
    if (sounds != nullptr) {
        root.AddComponent<CharacterPopupAudio>(sounds->Get(GameSounds::Effect::PopupVoice),
                                               sounds->Get(GameSounds::Effect::PopupOut));
    }
    return animator;
}
