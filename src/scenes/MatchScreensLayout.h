#pragma once

#include <array>
#include <string>
#include <vector>

#include "scenes/UiBuilder.h"

namespace engine {
class Sprite;
}

// layouts/MatchScreens.json: the screens a match opens over its HUD (the pause screen, the
// result screen, the tips), the loading spinner and the scene changes' black cover, in
// design units. Places are on the card unless a comment says otherwise. Every member is
// required.
struct MatchScreensLayout {
    struct Pause {
        UiBuilder::PopupLayout popup;
        // On the screen.
        UiBuilder::CardLayout card;
        // The switches show their "on" pictures; the "off" ones replace them when muted.
        UiBuilder::PictureLayout soundSwitch;
        UiBuilder::PictureLayout musicSwitch;
        const engine::Sprite* soundMuted = nullptr;
        const engine::Sprite* musicMuted = nullptr;
        UiBuilder::LabelLayout soundLabel;
        UiBuilder::LabelLayout musicLabel;
        UiBuilder::PillLayout resume;
        UiBuilder::PillLayout quit;
        UiBuilder::PillLayout support;
        // Support's answer, under its button.
        UiBuilder::LabelLayout supportText;
        // The round button in the card's corner that leaves the match (the back button).
        UiBuilder::PictureLayout home;

        template <class V>
        void VisitFields(V& v) {
            v("popup", popup);
            v("card", card);
            v("soundSwitch", soundSwitch);
            v("musicSwitch", musicSwitch);
            v("soundMuted", soundMuted);
            v("musicMuted", musicMuted);
            v("soundLabel", soundLabel);
            v("musicLabel", musicLabel);
            v("resume", resume);
            v("quit", quit);
            v("support", support);
            v("supportText", supportText);
            v("home", home);
        }
    };

    struct Result {
        UiBuilder::PopupLayout popup;
        // On the screen.
        UiBuilder::CardLayout card;
        // A line of the sum: its name on the left, the coin and the amount on the right.
        struct Line {
            UiBuilder::LabelLayout name;
            UiBuilder::PictureLayout coin;
            UiBuilder::LabelLayout amount;

            template <class V>
            void VisitFields(V& v) {
                v("name", name);
                v("coin", coin);
                v("amount", amount);
            }
        };
        Line catering;
        Line missions;
        UiBuilder::PanelLayout divider;
        // The sum, large.
        Line total;
        // Over the card's top, with a new best score; its words on it.
        UiBuilder::PictureLayout ribbon;
        UiBuilder::TextStyle ribbonText;
        // Beside the sum while the doubler doubles; its words on it.
        UiBuilder::PictureLayout doubler;
        UiBuilder::TextStyle doublerText;
        // The double-coins video offer: its container, and on it the button (with the video
        // mark on the button's left) and the coins it would give.
        UiBuilder::Place videoOffer;
        UiBuilder::PillLayout videoButton;
        UiBuilder::PictureLayout videoMark;
        UiBuilder::LabelLayout videoCoins;
        UiBuilder::PictureLayout videoCoin;
        UiBuilder::PillLayout collect;
        // Development builds: the match's statistics, one line under the other.
        UiBuilder::PanelLayout debugPanel;
        UiBuilder::LabelLayout debugLine;
        float debugLineStep = 0.0f;

        template <class V>
        void VisitFields(V& v) {
            v("popup", popup);
            v("card", card);
            v("catering", catering);
            v("missions", missions);
            v("divider", divider);
            v("total", total);
            v("ribbon", ribbon);
            v("ribbonText", ribbonText);
            v("doubler", doubler);
            v("doublerText", doublerText);
            v("videoOffer", videoOffer);
            v("videoButton", videoButton);
            v("videoMark", videoMark);
            v("videoCoins", videoCoins);
            v("videoCoin", videoCoin);
            v("collect", collect);
            v("debugPanel", debugPanel);
            v("debugLine", debugLine);
            v("debugLineStep", debugLineStep);
        }
    };

    struct Tip {
        // Over the whole screen, faded away as the tip comes in.
        engine::Color darkFader;
        // On the screen.
        UiBuilder::CardLayout card;
        UiBuilder::LabelLayout text;
        UiBuilder::PillLayout button;
        // The tip's picture on the card, by the tip's name.
        struct Picture {
            std::string name;
            UiBuilder::PictureLayout picture;

            template <class V>
            void VisitFields(V& v) {
                v("name", name);
                v("picture", picture);
            }
        };
        // One per tip (TipsPopup::Tips()).
        std::vector<Picture> pictures;

        template <class V>
        void VisitFields(V& v) {
            v("darkFader", darkFader);
            v("card", card);
            v("text", text);
            v("button", button);
            v("pictures", pictures);
        }
    };

    Pause pause;
    Result result;
    Tip tip;
    // On the black cover, in its middle.
    UiBuilder::PictureLayout spinner;
    engine::Color cover;

    template <class V>
    void VisitFields(V& v) {
        v("pause", pause);
        v("result", result);
        v("tip", tip);
        v("spinner", spinner);
        v("cover", cover);
    }
};
