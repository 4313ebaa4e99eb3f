#pragma once

#include "engine/math/Color.h"
#include "scenes/UiBuilder.h"

// layouts/DevTools.json: the developer tools of a development build, in design units: the
// developer panel ("Popups/Popup.DevPanel"), the simulated video's card
// ("Popups/SimulatedVideo") and the frame statistics ("DevTools/FrameStats"). Every member
// is required.
struct DevToolsLayout {
    struct Panel {
        // The dimmed backdrop, and the pop-in and "Out" of the card.
        UiBuilder::PopupLayout popup;
        UiBuilder::CardLayout card;
        // The first of the panel's buttons, on the card; each next one stands `buttonStep`
        // lower.
        UiBuilder::PillLayout button;
        float buttonStep = 0.0f;
        // A switch's tick while it is on, on its button.
        UiBuilder::PictureLayout check;
        // Under the buttons: where the analytics file goes, or what the last action did.
        UiBuilder::LabelLayout note;
        // In the card's corner.
        UiBuilder::PictureLayout closeButton;

        template <class V>
        void VisitFields(V& v) {
            v("popup", popup);
            v("card", card);
            v("button", button);
            v("buttonStep", buttonStep);
            v("check", check);
            v("note", note);
            v("closeButton", closeButton);
        }
    };

    struct Video {
        // Covers everything, as a real video does.
        engine::Color screen;
        UiBuilder::PanelLayout card;
        // On the card: what this is, the reward it is for, the seconds left.
        UiBuilder::LabelLayout title;
        UiBuilder::LabelLayout reward;
        UiBuilder::LabelLayout countdown;
        // Ends the video early, without the reward.
        UiBuilder::PanelLayout skipButton;
        UiBuilder::TextStyle skipCaption;

        template <class V>
        void VisitFields(V& v) {
            v("screen", screen);
            v("card", card);
            v("title", title);
            v("reward", reward);
            v("countdown", countdown);
            v("skipButton", skipButton);
            v("skipCaption", skipCaption);
        }
    };

    struct FrameStats {
        // Near the safe area's top-left corner, under the screens' top bars, over every
        // screen; takes no presses.
        UiBuilder::PanelLayout box;
        // On the box.
        UiBuilder::LabelLayout text;

        template <class V>
        void VisitFields(V& v) {
            v("box", box);
            v("text", text);
        }
    };

    Panel panel;
    Video video;
    FrameStats frameStats;

    template <class V>
    void VisitFields(V& v) {
        v("panel", panel);
        v("video", video);
        v("frameStats", frameStats);
    }
};
