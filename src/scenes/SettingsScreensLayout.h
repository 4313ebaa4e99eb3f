#pragma once

#include "scenes/UiBuilder.h"

namespace engine {
class Sprite;
}  // namespace engine

// layouts/SettingsScreens.json: the main menu's settings screen ("Popups/Popup.Settings")
// and the credits ("Popups/Popup.Credits"), in design units, in the menus' frame (the kit's
// pop-up, card and pills). Places are on the screen's card unless a comment says otherwise.
// Every member is required.
struct SettingsScreensLayout {
    // A round switch: the area pressed (clear), its on and off pictures over the whole of it,
    // and its name under it.
    struct SwitchLayout {
        UiBuilder::PanelLayout area;
        const engine::Sprite* on = nullptr;
        const engine::Sprite* off = nullptr;
        UiBuilder::LabelLayout label;

        template <class V>
        void VisitFields(V& v) {
            v("area", area);
            v("on", on);
            v("off", off);
            v("label", label);
        }
    };

    struct Settings {
        UiBuilder::PopupLayout popup;
        UiBuilder::CardLayout card;
        // The round close button in the card's top-right corner.
        UiBuilder::PictureLayout close;
        SwitchLayout sound;
        SwitchLayout music;
        UiBuilder::PillLayout credits;
        UiBuilder::PillLayout support;
        UiBuilder::PillLayout restart;
        // Where support's answer shows when no mail could be written.
        UiBuilder::LabelLayout supportText;
        // The accessibility options, one pill each: the first placed here, every next one
        // `optionStep` lower.
        UiBuilder::PillLayout options;
        float optionStep = 0.0f;
        UiBuilder::LabelLayout version;

        template <class V>
        void VisitFields(V& v) {
            v("popup", popup);
            v("card", card);
            v("close", close);
            v("sound", sound);
            v("music", music);
            v("credits", credits);
            v("support", support);
            v("restart", restart);
            v("supportText", supportText);
            v("options", options);
            v("optionStep", optionStep);
            v("version", version);
        }
    };

    // The secret room's reveal, over the credits' card: its own small card, which pops in
    // with the heading, the room's picture, its name and a line, stays and fades.
    struct Reveal {
        UiBuilder::PictureLayout card;
        UiBuilder::LabelLayout heading;
        UiBuilder::PictureLayout picture;
        UiBuilder::LabelLayout name;
        UiBuilder::LabelLayout words;
        // Seconds: growing in, standing, fading away.
        float popTime = 0.0f;
        float holdTime = 0.0f;
        float fadeTime = 0.0f;

        template <class V>
        void VisitFields(V& v) {
            v("card", card);
            v("heading", heading);
            v("picture", picture);
            v("name", name);
            v("words", words);
            v("popTime", popTime);
            v("holdTime", holdTime);
            v("fadeTime", fadeTime);
        }
    };

    struct Credits {
        UiBuilder::PopupLayout popup;
        UiBuilder::CardLayout card;
        UiBuilder::PictureLayout close;
        // The title logo (the hold to unlock the secret room) and the name written on it.
        UiBuilder::PictureLayout logo;
        UiBuilder::LabelLayout logoName;
        // Seconds the logo must be held, and how much it has grown by then (0.1 is 10%).
        float timeForSecretRoomUnlock = 0.0f;
        float logoGrowth = 0.0f;
        // The note that the secret room is owned, under the logo.
        UiBuilder::LabelLayout secretNote;
        // The credits: the first section's heading is placed here; each row below it is
        // `rowHeight` high, what on the left and who on the right of the heading's width, and
        // the next section starts `sectionGap` below the last row.
        UiBuilder::Place firstHeading;
        UiBuilder::TextStyle heading;
        UiBuilder::TextStyle what;
        UiBuilder::TextStyle who;
        float rowHeight = 0.0f;
        float sectionGap = 0.0f;
        UiBuilder::PillLayout ok;
        Reveal reveal;

        template <class V>
        void VisitFields(V& v) {
            v("popup", popup);
            v("card", card);
            v("close", close);
            v("logo", logo);
            v("logoName", logoName);
            v("timeForSecretRoomUnlock", timeForSecretRoomUnlock);
            v("logoGrowth", logoGrowth);
            v("secretNote", secretNote);
            v("firstHeading", firstHeading);
            v("heading", heading);
            v("what", what);
            v("who", who);
            v("rowHeight", rowHeight);
            v("sectionGap", sectionGap);
            v("ok", ok);
            v("reveal", reveal);
        }
    };

    Settings settings;
    Credits credits;

    template <class V>
    void VisitFields(V& v) {
        v("settings", settings);
        v("credits", credits);
    }
};
