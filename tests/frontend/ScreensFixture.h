#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "common/Mission.h"
#include "match/MatchFixture.h"
#include "progress/PlayerData.h"

namespace engine {
class Button;
}

class Popup;

// The front end's screens through frames: a match (or the menu) booted as the game boots,
// the player's saved record and missions written before, and taps on buttons as a finger
// gives them. The clock is set, so that countdowns read the same every run.
class ScreensFixture : public MatchFixture {
protected:
    ScreensFixture();

    // A mission as the table would make it; Easy pays 75, Medium 150, Hard 300.
    static Mission Made(std::string name, std::string difficulty, int goal, int progress,
                        std::string type = "Total");
    // Stores a player record (a new one with these missions, last changed at `setTime`)
    // before the game reads it.
    void SaveRecord(std::vector<Mission> missions, std::chrono::local_seconds setTime,
                    int coins = 0, int highestScore = 0, bool hasDoubler = false);
    // The record as saved now.
    PlayerData Saved();

    // Boots into the main menu ("TutorialDone" stored unless `firstStart`).
    void LoadMenu(bool firstStart = false);

    // Taps the button and steps a frame.
    void Tap(const engine::Button& button);
    // The screen on top, as its type, or null.
    template <class T>
    T* Top() {
        return dynamic_cast<T*>(TopScreen());
    }
    // Steps until a screen of that type is on top; null after `maxSeconds`.
    template <class T>
    T* WaitFor(float maxSeconds) {
        StepUntil([this] { return Top<T>() != nullptr; }, maxSeconds);
        return Top<T>();
    }

    // "Now" for the missions' clock (13:29:58 unless a test sets another), and a time of
    // the tests' day, 24 December 2026.
    void SetNow(std::chrono::local_seconds now);
    static std::chrono::local_seconds At(int hour, int minute, int second);

private:
    Popup* TopScreen();
};
