#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "scenes/UiBuilder.h"

namespace engine {
class AnimatorController;
class Sprite;
}  // namespace engine

// layouts/MainMenu.json: the "MainMenu" scene. The world (world units): the night sky, the
// hotel's front, the two clouds and the camera. The screen (design units): the title logo on
// a canvas of its own, and the menu's screen layer with the balances, the round buttons with
// their captions and marks, the play button, the mission panel and the developer's panel.
// Places are on the screen unless a comment says on what. Every member is required.
struct MainMenuLayout {
    const engine::Sprite* skySprite = nullptr;
    engine::Vec3 skyPosition;
    const engine::Sprite* buildingSprite = nullptr;
    engine::Vec3 buildingPosition;
    // Its "set" flag is raised as the logo drops in.
    const engine::AnimatorController* buildingAnimator = nullptr;
    // The clouds start off the sides and drift in (MainLogo); the right one is mirrored.
    const engine::Sprite* cloudSprite = nullptr;
    engine::Vec3 cloudLeft;
    engine::Vec3 cloudRight;
    engine::Vec3 cameraPosition;
    float cameraSize = 0.0f;
    engine::Color background;

    // The logo's sign with the game's name written on it; its animator drops it in on "set".
    UiBuilder::PictureLayout logo;
    UiBuilder::TextStyle logoTitle;
    const engine::AnimatorController* logoAnimator = nullptr;
    // The intro's timeline (FunctionsToCallFromIntroAC's hooks).
    const engine::AnimatorController* introAnimator = nullptr;

    UiBuilder::BalanceLayout coins;
    UiBuilder::BalanceLayout gems;
    // On the coins' plate: the shop of more.
    UiBuilder::PictureLayout coinsPlus;

    // A round button: its base, and on it the icon and (under it) the caption.
    struct RoundButton {
        UiBuilder::PictureLayout button;
        UiBuilder::PictureLayout icon;
        UiBuilder::LabelLayout caption;

        template <class V>
        void VisitFields(V& v) {
            v("button", button);
            v("icon", icon);
            v("caption", caption);
        }
    };
    RoundButton missions;
    RoundButton catalogue;
    RoundButton customize;
    RoundButton gacha;
    RoundButton settings;
    // The red dot on a round button that has something to do.
    UiBuilder::PictureLayout mark;
    UiBuilder::PillLayout play;

    // The mission panel slides up over the lower half: its shade (over the menu), its card
    // (placed where it shows), the close button, the count of missions done and the
    // countdown, each with its words, and the rows.
    struct MissionPanel {
        const engine::AnimatorController* animator = nullptr;
        engine::Color shade;
        UiBuilder::CardLayout card;
        UiBuilder::PictureLayout closeButton;
        UiBuilder::LabelLayout counterCaption;
        UiBuilder::LabelLayout counter;
        UiBuilder::LabelLayout timeCaption;
        UiBuilder::LabelLayout time;
        UiBuilder::Place rows;

        template <class V>
        void VisitFields(V& v) {
            v("animator", animator);
            v("shade", shade);
            v("card", card);
            v("closeButton", closeButton);
            v("counterCaption", counterCaption);
            v("counter", counter);
            v("timeCaption", timeCaption);
            v("time", time);
            v("rows", rows);
        }
    };
    // Its rows are the mission screens' (layouts/MissionScreens.json).
    MissionPanel missionPanel;

    // Development builds: the faint button that opens the developer panel.
    UiBuilder::PanelLayout devButton;

    template <class V>
    void VisitFields(V& v) {
        v("skySprite", skySprite);
        v("skyPosition", skyPosition);
        v("buildingSprite", buildingSprite);
        v("buildingPosition", buildingPosition);
        v("buildingAnimator", buildingAnimator);
        v("cloudSprite", cloudSprite);
        v("cloudLeft", cloudLeft);
        v("cloudRight", cloudRight);
        v("cameraPosition", cameraPosition);
        v("cameraSize", cameraSize);
        v("background", background);
        v("logo", logo);
        v("logoTitle", logoTitle);
        v("logoAnimator", logoAnimator);
        v("introAnimator", introAnimator);
        v("coins", coins);
        v("gems", gems);
        v("coinsPlus", coinsPlus);
        v("missions", missions);
        v("catalogue", catalogue);
        v("customize", customize);
        v("gacha", gacha);
        v("settings", settings);
        v("mark", mark);
        v("play", play);
        v("missionPanel", missionPanel);
        v("devButton", devButton);
    }
};
