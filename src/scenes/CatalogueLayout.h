#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "scenes/PageDotsLayout.h"
#include "scenes/UiBuilder.h"

namespace engine {
class Sprite;
}  // namespace engine

// layouts/Catalogue.json: the room catalogue ("Popups/Screen.Catalogue2") over the whole
// screen, in design units. Places are on the screen unless a comment says on what. Every
// member is required.
struct CatalogueLayout {
    // A picture with a text on it: a plate or a tab, or a button and its caption.
    struct Plate {
        UiBuilder::PictureLayout plate;
        UiBuilder::LabelLayout text;

        template <class V>
        void VisitFields(V& v) {
            v("plate", plate);
            v("text", text);
        }
    };

    // One room: its card (whose size is the entry's; the page places it), and on it the
    // picture, the name, the information button, the locked look (a place, and on it the
    // padlock, the caption offering the unlock, the gem and the price, and the buy button
    // with its caption) and the owned mark (a tick and its word).
    struct Entry {
        UiBuilder::PictureLayout card;
        UiBuilder::Place picture;
        UiBuilder::LabelLayout name;
        UiBuilder::PictureLayout infoButton;
        UiBuilder::Place locked;
        UiBuilder::PictureLayout padlock;
        UiBuilder::LabelLayout unlockFor;
        UiBuilder::PictureLayout gem;
        UiBuilder::LabelLayout price;
        UiBuilder::PillLayout buyButton;
        UiBuilder::PictureLayout ownedTick;
        UiBuilder::LabelLayout owned;

        template <class V>
        void VisitFields(V& v) {
            v("card", card);
            v("picture", picture);
            v("name", name);
            v("infoButton", infoButton);
            v("locked", locked);
            v("padlock", padlock);
            v("unlockFor", unlockFor);
            v("gem", gem);
            v("price", price);
            v("buyButton", buyButton);
            v("ownedTick", ownedTick);
            v("owned", owned);
        }
    };

    // A room's information over a dimmed catalogue: its card titled with the room's name, the
    // picture, the description, the guests (three places, left to right) and the close button.
    struct Info {
        engine::Color backdrop;
        UiBuilder::CardLayout card;
        UiBuilder::Place picture;
        UiBuilder::LabelLayout description;
        UiBuilder::LabelLayout guestsTitle;
        std::vector<UiBuilder::Place> guests;
        UiBuilder::PictureLayout closeButton;

        template <class V>
        void VisitFields(V& v) {
            v("backdrop", backdrop);
            v("card", card);
            v("picture", picture);
            v("description", description);
            v("guestsTitle", guestsTitle);
            v("guests", guests);
            v("closeButton", closeButton);
        }
    };

    // What lies behind everything, and the card the list stands on.
    engine::Color background;
    UiBuilder::PictureLayout card;
    UiBuilder::PictureLayout backButton;
    UiBuilder::BalanceLayout coins;
    UiBuilder::BalanceLayout hardCurrency;
    // On the hard-currency plate: the way to the shop.
    UiBuilder::PictureLayout addHardCurrency;
    // On the card: the tabs (the rooms tab's active look, its button, the boosters' button),
    // the owned count and "/" with the total.
    Plate roomsTab;
    Plate roomsButton;
    Plate boostersButton;
    UiBuilder::LabelLayout unlockedRooms;
    UiBuilder::LabelLayout totalRooms;
    // On the card: the rooms tab's content, and on it the entries of a page (their places,
    // in reading order), the page arrows and dots.
    UiBuilder::Place content;
    std::vector<engine::Vec2> entryPlaces;
    Entry entry;
    UiBuilder::PictureLayout leftArrow;
    UiBuilder::PictureLayout rightArrow;
    PageDotsLayout dots;
    // On the card: the way to the gacha.
    UiBuilder::PillLayout gachaButton;
    Info info;

    template <class V>
    void VisitFields(V& v) {
        v("background", background);
        v("card", card);
        v("backButton", backButton);
        v("coins", coins);
        v("hardCurrency", hardCurrency);
        v("addHardCurrency", addHardCurrency);
        v("roomsTab", roomsTab);
        v("roomsButton", roomsButton);
        v("boostersButton", boostersButton);
        v("unlockedRooms", unlockedRooms);
        v("totalRooms", totalRooms);
        v("content", content);
        v("entryPlaces", entryPlaces);
        v("entry", entry);
        v("leftArrow", leftArrow);
        v("rightArrow", rightArrow);
        v("dots", dots);
        v("gachaButton", gachaButton);
        v("info", info);
    }
};
