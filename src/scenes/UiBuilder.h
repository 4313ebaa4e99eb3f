#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

class GameSounds;

namespace engine {
class Animator;
class AnimatorController;
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

// The screen half of the scene kit (WorldBuilder is the world's): lays out screen-space
// interface in design units (the canvas's 1080 x 1920) as a screen's layout file describes
// it. Elements are placed by anchors, pivot, position and size; the layouts of a panel, a
// picture and a label are records a layout file holds (docs/scenes.md shows how a screen is
// put together from them).
class UiBuilder {
public:
    // In a layout file, either {"anchor", "position", "size"} (see At) or the whole
    // {"anchorMin", "anchorMax", "pivot", "position", "size"}.
    struct Place {
        engine::Vec2 anchorMin{0.5f, 0.5f};
        engine::Vec2 anchorMax{0.5f, 0.5f};
        engine::Vec2 pivot{0.5f, 0.5f};
        engine::Vec2 position;
        engine::Vec2 size{100.0f, 100.0f};
    };

    // A solid rectangle.
    struct PanelLayout {
        Place place;
        engine::Color color;

        template <class V>
        void VisitFields(V& v) {
            v("place", place);
            v("color", color);
        }
    };

    // A picture stretched over its rectangle, in its own colours.
    struct PictureLayout {
        Place place;
        const engine::Sprite* sprite = nullptr;

        template <class V>
        void VisitFields(V& v) {
            v("place", place);
            v("sprite", sprite);
        }
    };

    // How a text is written; a label that fills what it sits on needs no place of its own.
    struct TextStyle {
        float fontSize = 0.0f;
        engine::Color color;

        template <class V>
        void VisitFields(V& v) {
            v("fontSize", fontSize);
            v("color", color);
        }
    };

    struct LabelLayout {
        Place place;
        TextStyle style;

        template <class V>
        void VisitFields(V& v) {
            v("place", place);
            v("style", style);
        }
    };

    // The menus' frame: a card (its picture, with the title plate on its top edge and the
    // title written on the plate). The plate and title are placed on the card.
    struct CardLayout {
        PictureLayout card;
        PictureLayout titlePlate;
        TextStyle title;

        template <class V>
        void VisitFields(V& v) {
            v("card", card);
            v("titlePlate", titlePlate);
            v("title", title);
        }
    };

    // A button drawn as a picture (a brass or carpet-red pill) with its caption over it.
    struct PillLayout {
        Place place;
        const engine::Sprite* sprite = nullptr;
        TextStyle caption;

        template <class V>
        void VisitFields(V& v) {
            v("place", place);
            v("sprite", sprite);
            v("caption", caption);
        }
    };

    // A balance: the plate, the currency's icon and the amount, both placed on the plate.
    struct BalanceLayout {
        PictureLayout plate;
        PictureLayout icon;
        LabelLayout amount;

        template <class V>
        void VisitFields(V& v) {
            v("plate", plate);
            v("icon", icon);
            v("amount", amount);
        }
    };

    // A progress bar: the trough, and over it the fill, cut from the left to the share shown.
    struct BarLayout {
        Place place;
        const engine::Sprite* back = nullptr;
        const engine::Sprite* fill = nullptr;

        template <class V>
        void VisitFields(V& v) {
            v("place", place);
            v("back", back);
            v("fill", fill);
        }
    };

    // How a pop-up dims what lies behind it and how it comes and goes (an animator with the
    // "Out" state, docs/scenes.md).
    struct PopupLayout {
        engine::Color backdrop;
        const engine::AnimatorController* animator = nullptr;

        template <class V>
        void VisitFields(V& v) {
            v("backdrop", backdrop);
            v("animator", animator);
        }
    };

    // A card and its title, as Card builds them.
    struct CardParts {
        engine::GameObject* card = nullptr;
        engine::Text* title = nullptr;
    };

    // A place that stretches over the whole parent.
    static Place Fill();
    // A place of fixed size whose anchor and pivot are both `anchor`.
    static Place At(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);

    // Makes `object` (a template's root, say) an element placed by `place` in its parent.
    static void Fit(engine::GameObject& object, const Place& place);
    // An element with a RectTransform under `parent`.
    static engine::GameObject& Element(engine::GameObject& parent, std::string name,
                                       const Place& place);
    // An element showing a solid rectangle of `color`.
    static engine::Image& Panel(engine::GameObject& parent, std::string name, const Place& place,
                                engine::Color color);
    static engine::Image& Panel(engine::GameObject& parent, std::string name,
                                const PanelLayout& layout);
    // An element showing `sprite` stretched over its rectangle, in its own colours.
    static engine::Image& Picture(engine::GameObject& parent, std::string name, const Place& place,
                                  const engine::Sprite* sprite);
    static engine::Image& Picture(engine::GameObject& parent, std::string name,
                                  const PictureLayout& layout);
    static engine::Text& Label(engine::GameObject& parent, std::string name, const Place& place,
                               std::string text, const TextStyle& style);
    static engine::Text& Label(engine::GameObject& parent, std::string name, std::string text,
                               const LabelLayout& layout);
    // Every button the kit makes clicks when it is clicked (the game's click, through a
    // ButtonAudio beside it), from `sounds`; `silent` for the few buttons that must not click
    // (the hold-to-move buttons, a logo that is held). A button that is not interactable takes
    // no click, so it is silent too. A run without sounds passes its null sounds.
    static constexpr const GameSounds* silent = nullptr;
    // A solid panel that is a button.
    static engine::Button& ButtonPanel(engine::GameObject& parent, std::string name,
                                       const PanelLayout& layout, const GameSounds* sounds);
    // A picture that is a button.
    static engine::Button& ButtonPicture(engine::GameObject& parent, std::string name,
                                         const PictureLayout& layout, const GameSounds* sounds);
    // An element over the whole of `parent` (a canvas, or a layer stretched over one) that
    // keeps what it holds inside the display's safe area (UISafeArea): a screen's top and
    // bottom bars, its balances and corner buttons go in one, so that a notch, rounded
    // corners or a home bar never cover them. A dimming backdrop goes outside it.
    static engine::GameObject& SafeArea(engine::GameObject& parent, std::string name);
    // A solid panel over the whole parent that takes every press meant for what lies
    // behind it: the shade behind a dialog.
    static engine::Image& Backdrop(engine::GameObject& parent, std::string name,
                                   engine::Color color);

    // The frame's pieces (docs/art.md): a card with its title; a pill button with its
    // caption (a child "Caption"); a balance plate, whose amount text it returns; a bar,
    // whose fill (empty at first) it returns. Captions, titles and amounts never take presses.
    // Makes a template's root a pop-up over the whole of its parent: a canvas group (which
    // the animator fades), the backdrop as its first child (taking every press meant for what
    // lies behind), the animator, which it returns, and the pop-up's voice and "out" sounds
    // (CharacterPopupAudio, from `sounds`), which the animator's "In" and "Out" states play
    // through their events "PlayVoiceAudio" and "PlayOutAudio".
    static engine::Animator& PopupRoot(engine::GameObject& root, const PopupLayout& layout,
                                       const GameSounds* sounds);
    static CardParts Card(engine::GameObject& parent, std::string name, const CardLayout& layout,
                          std::string title);
    static engine::Button& PillButton(engine::GameObject& parent, std::string name,
                                      const PillLayout& layout, std::string caption,
                                      const GameSounds* sounds);
    static engine::Text& BalancePlate(engine::GameObject& parent, std::string name,
                                      const BalanceLayout& layout);
    static engine::Image& Bar(engine::GameObject& parent, std::string name,
                              const BarLayout& layout);

private:
    // Gives `button` the click of `sounds`, if any.
    static engine::Button& Clicking(engine::Button& button, const GameSounds* sounds);
};
