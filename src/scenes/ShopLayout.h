#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "scenes/UiBuilder.h"

namespace engine {
class Sprite;
}  // namespace engine

// layouts/Shop.json: the shop ("Popups/Popup.Shop"), in design units: a card over a dimmed
// screen (how it comes and goes) with its title, the close button, a row for each of the five packs
// (the rows' places on the card, and what each row holds, placed on the row) and the line that says
// whether packs can be bought in this build. The packs' words and numbers are screen data too.
// Every member is required.
struct ShopLayout {
    // A pack of hard currency as the shop offers it.
    struct Pack {
        std::string title;
        std::string description;
        // As the store would show it, currency sign included.
        std::string price;
        int amount = 0;
        const engine::Sprite* icon = nullptr;

        template <class V>
        void VisitFields(V& v) {
            v("title", title);
            v("description", description);
            v("price", price);
            v("amount", amount);
            v("icon", icon);
        }
    };

    // What a pack's row shows, on the row.
    struct Row {
        const engine::Sprite* card = nullptr;
        UiBuilder::Place icon;
        UiBuilder::LabelLayout amount;
        UiBuilder::LabelLayout title;
        UiBuilder::LabelLayout description;
        UiBuilder::LabelLayout price;
        // The buy button, and its caption (which says the pack is not on sale here).
        UiBuilder::PictureLayout button;
        UiBuilder::LabelLayout caption;

        template <class V>
        void VisitFields(V& v) {
            v("card", card);
            v("icon", icon);
            v("amount", amount);
            v("title", title);
            v("description", description);
            v("price", price);
            v("button", button);
            v("caption", caption);
        }
    };

    UiBuilder::PopupLayout popup;
    UiBuilder::CardLayout card;
    UiBuilder::PictureLayout closeButton;
    std::vector<UiBuilder::Place> rows;
    Row row;
    std::vector<Pack> packs;
    UiBuilder::LabelLayout notice;

    template <class V>
    void VisitFields(V& v) {
        v("popup", popup);
        v("card", card);
        v("closeButton", closeButton);
        v("rows", rows);
        v("row", row);
        v("packs", packs);
        v("notice", notice);
    }
};
