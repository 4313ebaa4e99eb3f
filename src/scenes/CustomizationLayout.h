#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "scenes/PageDotsLayout.h"
#include "scenes/UiBuilder.h"

namespace engine {
class Sprite;
}  // namespace engine

// layouts/Customization.json: the "CustomizationMenu" scene and its room chooser
// ("Popups/Popup.Customize2"). The hotel stands where the match's layout puts it
// (layouts/Gameplay.json: the building, its floors, the front and the camera); this file adds
// what the customization scene has besides, in world units for the world and design units on
// the screen. Every member is required.
struct CustomizationLayout {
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

    // One room slot of the chooser, its parts placed on the slot: the card, the room's
    // picture, the frame and tick of the floor's own room, the shade and label of a room on
    // another floor, the room's name and the blinking "new" mark.
    struct Slot {
        const engine::Sprite* card = nullptr;
        UiBuilder::Place picture;
        UiBuilder::PictureLayout frame;
        UiBuilder::PictureLayout tick;
        UiBuilder::PanelLayout shade;
        UiBuilder::LabelLayout inUse;
        UiBuilder::LabelLayout name;
        UiBuilder::PictureLayout newMark;

        template <class V>
        void VisitFields(V& v) {
            v("card", card);
            v("picture", picture);
            v("frame", frame);
            v("tick", tick);
            v("shade", shade);
            v("inUse", inUse);
            v("name", name);
            v("newMark", newMark);
        }
    };

    // The chooser: over a dimmed scene (its pop-in), a card titled with the floor (and the
    // buttons to the floors below and above beside the title), the close button, four slots (their
    // places in reading order), the page arrows and the page dots.
    struct Chooser {
        UiBuilder::PopupLayout popup;
        UiBuilder::CardLayout card;
        UiBuilder::PictureLayout floorDown;
        UiBuilder::PictureLayout floorUp;
        UiBuilder::PictureLayout closeButton;
        std::vector<UiBuilder::Place> slots;
        Slot slot;
        UiBuilder::PictureLayout leftArrow;
        UiBuilder::PictureLayout rightArrow;
        PageDotsLayout dots;

        template <class V>
        void VisitFields(V& v) {
            v("popup", popup);
            v("card", card);
            v("floorDown", floorDown);
            v("floorUp", floorUp);
            v("closeButton", closeButton);
            v("slots", slots);
            v("slot", slot);
            v("leftArrow", leftArrow);
            v("rightArrow", rightArrow);
            v("dots", dots);
        }
    };

    // Where a floor takes presses, from the floor's origin: its interior.
    engine::Vec2 floorButtonSize;
    engine::Vec2 floorButtonOffset;
    // The darkening between the sky and the hotel, which the camera's zoom fades in.
    const engine::Sprite* shadeSprite = nullptr;
    engine::Vec3 shadePosition;

    // On the screen: the title and the line under it, the back button and the way to the
    // gacha.
    Plate title;
    UiBuilder::LabelLayout hint;
    UiBuilder::PictureLayout backButton;
    UiBuilder::PillLayout gachaButton;
    Chooser chooser;

    template <class V>
    void VisitFields(V& v) {
        v("floorButtonSize", floorButtonSize);
        v("floorButtonOffset", floorButtonOffset);
        v("shadeSprite", shadeSprite);
        v("shadePosition", shadePosition);
        v("title", title);
        v("hint", hint);
        v("backButton", backButton);
        v("gachaButton", gachaButton);
        v("chooser", chooser);
    }
};
