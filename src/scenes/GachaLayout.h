#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/ParticleSystem.h"
#include "scenes/UiBuilder.h"

namespace engine {
class AnimatorController;
class Sprite;
}  // namespace engine

// layouts/Gacha.json: the "GachaScene" scene. The machine, the prize capsule and the padlock
// stand in the world, in world units (100 design px to the unit, the screen's centre at the
// origin); the texts and buttons are on the screen, in design units. Pictures and animators
// are resource paths, colours the palette's. Every member is required.
//
// The animators' tracks name the parts by the names the builder gives them: on the machine
// "Crank", "Globe/Capsules", "Base" and "Prize" (with "Prize/Top" and "Prize/Bottom"); on
// the padlock "Burst", "Capsule", "Capsule/Top", "Capsule/Bottom", "Shaker/Padlock",
// "Shaker/Padlock/Body" and "Shaker/Padlock/Shackle". The animations place what they move
// (the prize capsule, the padlock's parts), so the layout places only what stands still.
struct GachaLayout {
    // A world picture by its centre (or its own pivot), from the object it is part of.
    struct Piece {
        const engine::Sprite* sprite = nullptr;
        engine::Vec3 position;

        template <class V>
        void VisitFields(V& v) {
            v("sprite", sprite);
            v("position", position);
        }
    };

    // Sparkles shown by an animation: where, how they fly, and how many burst out.
    struct Sparkles {
        engine::Vec3 position;
        engine::ParticleSystem::Settings particles;
        int count = 0;

        template <class V>
        void VisitFields(V& v) {
            v("position", position);
            v("particles", particles);
            v("count", count);
        }
    };

    // The prize machine: its globe (a node with the inside, the capsules it holds and the
    // glass), its base with the chute, the crank, and the price tag on the base (its plate,
    // a coin, and the price written beside it: where, how high and in which colour). "Clicked"
    // plays its pull, which also moves the prize capsule ("Prize").
    struct Machine {
        engine::Vec3 position;
        const engine::AnimatorController* animator = nullptr;
        engine::Vec3 globePosition;
        Piece inside;
        Piece capsules;
        Piece glass;
        Piece base;
        Piece crank;
        Piece priceTag;
        Piece priceCoin;
        engine::Vec3 pricePosition;
        float priceSize = 0.0f;
        engine::Color priceColor;
        Sparkles sparkles;

        template <class V>
        void VisitFields(V& v) {
            v("position", position);
            v("animator", animator);
            v("globePosition", globePosition);
            v("inside", inside);
            v("capsules", capsules);
            v("glass", glass);
            v("base", base);
            v("crank", crank);
            v("priceTag", priceTag);
            v("priceCoin", priceCoin);
            v("pricePosition", pricePosition);
            v("priceSize", priceSize);
            v("priceColor", priceColor);
            v("sparkles", sparkles);
        }
    };

    // The prize capsule held shut by a padlock, and the light that bursts out of it. "Start"
    // opens it.
    struct Lock {
        engine::Vec3 position;
        const engine::AnimatorController* animator = nullptr;
        Piece burst;
        // The capsule's size; its animation moves it.
        float capsuleScale = 0.0f;
        // The padlock hangs from the capsule's seam; the shackle stands on its body.
        engine::Vec3 padlockPosition;
        Piece body;
        Piece shackle;
        Sparkles sparkles;

        template <class V>
        void VisitFields(V& v) {
            v("position", position);
            v("animator", animator);
            v("burst", burst);
            v("capsuleScale", capsuleScale);
            v("padlockPosition", padlockPosition);
            v("body", body);
            v("shackle", shackle);
            v("sparkles", sparkles);
        }
    };

    // The room won: a card (with its title plate) showing the room's picture, name and
    // description, and its guests.
    struct Reveal {
        UiBuilder::CardLayout card;
        const engine::AnimatorController* animator = nullptr;
        UiBuilder::Place picture;
        UiBuilder::LabelLayout name;
        UiBuilder::LabelLayout description;
        UiBuilder::LabelLayout guestsTitle;
        // The three guests, left to right.
        std::vector<UiBuilder::Place> guests;

        template <class V>
        void VisitFields(V& v) {
            v("card", card);
            v("animator", animator);
            v("picture", picture);
            v("name", name);
            v("description", description);
            v("guestsTitle", guestsTitle);
            v("guests", guests);
        }
    };

    // A picture with a text on it: a plate, or a button and its caption.
    struct Plate {
        UiBuilder::PictureLayout plate;
        UiBuilder::LabelLayout text;

        template <class V>
        void VisitFields(V& v) {
            v("plate", plate);
            v("text", text);
        }
    };

    float cameraSize = 0.0f;
    engine::Color background;
    Piece room;
    Machine machine;
    Lock lock;
    // The halves a prize capsule is drawn from.
    std::vector<const engine::Sprite*> capsuleTops;
    std::vector<const engine::Sprite*> capsuleBottoms;

    // On the screen: the title, the coin balance, the back button, the pull button, the lines shown
    // instead of it, the line saying what a pull gives, the tap area's hint and the reveal.
    Plate title;
    UiBuilder::BalanceLayout coins;
    UiBuilder::PictureLayout backButton;
    UiBuilder::PillLayout pullButton;
    Plate noMoney;
    Plate allRoomsWon;
    // What a pull gives, until the first pull.
    UiBuilder::LabelLayout hint;
    UiBuilder::LabelLayout tapHint;
    Reveal reveal;

    template <class V>
    void VisitFields(V& v) {
        v("cameraSize", cameraSize);
        v("background", background);
        v("room", room);
        v("machine", machine);
        v("lock", lock);
        v("capsuleTops", capsuleTops);
        v("capsuleBottoms", capsuleBottoms);
        v("title", title);
        v("coins", coins);
        v("backButton", backButton);
        v("pullButton", pullButton);
        v("noMoney", noMoney);
        v("allRoomsWon", allRoomsWon);
        v("hint", hint);
        v("tapHint", tapHint);
        v("reveal", reveal);
    }
};
