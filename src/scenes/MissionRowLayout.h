#pragma once

#include "scenes/UiBuilder.h"

// One mission's row, as the mission screens and the main menu's mission panel show it, in
// design units; everything but the plate is placed on the plate. Rows stand one under the
// other, `rowStep` apart, the Easy one first. Every member is required.
struct MissionRowLayout {
    // The row's plate, placed on what holds the rows: the first row's place.
    UiBuilder::PictureLayout plate;
    float rowStep = 0.0f;
    // The difficulty's tag and its name; the tag is tinted Easy, Medium or Hard.
    UiBuilder::PictureLayout tag;
    UiBuilder::TextStyle tagText;
    engine::Color easy;
    engine::Color medium;
    engine::Color hard;
    // What the mission asks, read from the left.
    UiBuilder::LabelLayout description;
    // The progress bar, the progress written on it, and the reward line with its coin.
    UiBuilder::BarLayout bar;
    UiBuilder::TextStyle progress;
    UiBuilder::LabelLayout reward;
    UiBuilder::PictureLayout rewardCoin;
    // The offer to replace the mission for a video, and (development builds) at once.
    UiBuilder::PictureLayout replace;
    UiBuilder::PanelLayout replaceDebug;
    UiBuilder::TextStyle replaceDebugText;
    // A finished mission's mark and words, where the bar and reward stand otherwise.
    UiBuilder::PictureLayout finishedMark;
    UiBuilder::LabelLayout finishedText;

    template <class V>
    void VisitFields(V& v) {
        v("plate", plate);
        v("rowStep", rowStep);
        v("tag", tag);
        v("tagText", tagText);
        v("easy", easy);
        v("medium", medium);
        v("hard", hard);
        v("description", description);
        v("bar", bar);
        v("progress", progress);
        v("reward", reward);
        v("rewardCoin", rewardCoin);
        v("replace", replace);
        v("replaceDebug", replaceDebug);
        v("replaceDebugText", replaceDebugText);
        v("finishedMark", finishedMark);
        v("finishedText", finishedText);
    }
};
