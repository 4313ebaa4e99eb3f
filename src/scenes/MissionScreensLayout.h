#pragma once

#include "scenes/MissionRowLayout.h"
#include "scenes/UiBuilder.h"

// layouts/MissionScreens.json: the four mission screens of a match ("Popups/Popup.Prematch",
// "Popups/Popup.PostMatchMissions", "Popups/Popup.PostMatchMissionsDone",
// "Popups/Popup.AdForMission") and the mission row they share with the main menu, in design
// units. Each screen's card is placed on the screen, everything else on its card. Every
// member is required.
struct MissionScreensLayout {
    struct Countdown {
        // The words over the time, and the time.
        UiBuilder::LabelLayout caption;
        UiBuilder::LabelLayout time;

        template <class V>
        void VisitFields(V& v) {
            v("caption", caption);
            v("time", time);
        }
    };

    struct Prematch {
        UiBuilder::PopupLayout popup;
        UiBuilder::CardLayout card;
        UiBuilder::PictureLayout closeButton;
        // The running view: the countdown and the three rows (the first row's plate placed
        // in `missions`).
        Countdown countdown;
        UiBuilder::Place missions;
        // Shown instead of the rows when all three are done: the mark, the words, and the
        // countdown to the next set.
        UiBuilder::Place missionsDone;
        UiBuilder::PictureLayout doneMark;
        UiBuilder::LabelLayout doneText;
        Countdown doneCountdown;
        // The booster stocks: the words, each booster's picture and its stock badge (placed
        // on the picture) with the number.
        UiBuilder::LabelLayout boostersCaption;
        UiBuilder::PictureLayout booster1;
        UiBuilder::PictureLayout booster2;
        UiBuilder::PictureLayout stockBadge;
        UiBuilder::TextStyle stock;
        UiBuilder::PillLayout play;

        template <class V>
        void VisitFields(V& v) {
            v("popup", popup);
            v("card", card);
            v("closeButton", closeButton);
            v("countdown", countdown);
            v("missions", missions);
            v("missionsDone", missionsDone);
            v("doneMark", doneMark);
            v("doneText", doneText);
            v("doneCountdown", doneCountdown);
            v("boostersCaption", boostersCaption);
            v("booster1", booster1);
            v("booster2", booster2);
            v("stockBadge", stockBadge);
            v("stock", stock);
            v("play", play);
        }
    };

    struct PostMatch {
        UiBuilder::PopupLayout popup;
        UiBuilder::CardLayout card;
        UiBuilder::Place missions;
        // The set bar: its words, the three segments and circles (the first of each placed,
        // the others `setStep` to the right), and the reward at its end with the gem.
        UiBuilder::LabelLayout setCaption;
        UiBuilder::BarLayout segment;
        UiBuilder::PictureLayout circle;
        float setStep = 0.0f;
        engine::Color circleOff;
        engine::Color circleColor;
        UiBuilder::LabelLayout reward;
        UiBuilder::PictureLayout rewardGem;

        template <class V>
        void VisitFields(V& v) {
            v("popup", popup);
            v("card", card);
            v("missions", missions);
            v("setCaption", setCaption);
            v("segment", segment);
            v("circle", circle);
            v("setStep", setStep);
            v("circleOff", circleOff);
            v("circleColor", circleColor);
            v("reward", reward);
            v("rewardGem", rewardGem);
        }
    };

    struct AllDone {
        UiBuilder::PopupLayout popup;
        UiBuilder::CardLayout card;
        UiBuilder::PictureLayout mark;
        Countdown countdown;

        template <class V>
        void VisitFields(V& v) {
            v("popup", popup);
            v("card", card);
            v("mark", mark);
            v("countdown", countdown);
        }
    };

    struct AdOffer {
        UiBuilder::PopupLayout popup;
        UiBuilder::CardLayout card;
        UiBuilder::PictureLayout closeButton;
        UiBuilder::LabelLayout text;
        UiBuilder::PillLayout yes;
        UiBuilder::PictureLayout videoMark;

        template <class V>
        void VisitFields(V& v) {
            v("popup", popup);
            v("card", card);
            v("closeButton", closeButton);
            v("text", text);
            v("yes", yes);
            v("videoMark", videoMark);
        }
    };

    MissionRowLayout row;
    Prematch prematch;
    PostMatch postMatch;
    AllDone allDone;
    AdOffer adOffer;

    template <class V>
    void VisitFields(V& v) {
        v("row", row);
        v("prematch", prematch);
        v("postMatch", postMatch);
        v("allDone", allDone);
        v("adOffer", adOffer);
    }
};
