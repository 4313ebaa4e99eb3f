#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Mission.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "progress/PlayerData.h"
#include "records/GameVars.h"

class Mission_Ctl;

// The mission controller on its own: the shipped mission table (or one of the test's), the
// player data on an in-memory store, the default rules, and an engine whose clock the test
// sets. Start makes the controller, as the run's first scene does, after the test has put
// what it likes in the store.
class MissionsFixture : public ::testing::Test {
protected:
    MissionsFixture();
    ~MissionsFixture() override;

    // A saved record for Start to find.
    void Store(const PlayerData& record);
    // Reads the table, opens the player data and makes the controller.
    void Start(std::optional<std::string> table = std::nullopt);

    Mission_Ctl& missions() const { return *missions_; }
    std::vector<Mission>& current() const;
    // The record as the store holds it now.
    PlayerData Saved() const;

    // A mission of the shipped table's kinds, made by hand.
    static Mission Made(std::string name, std::string difficulty, int goal, int progress,
                        std::string type = "Total");
    // A local date and time.
    static engine::Clock::LocalTime At(int day, int hour, int minute = 0, int second = 0);

    GameVars gameVars;
    engine::Log storeLog;
    engine::SettingsStore store;
    engine::Engine engine;
    std::vector<std::string> lines;

private:
    engine::Subscription logging_;
    Mission_Ctl* missions_ = nullptr;
};
