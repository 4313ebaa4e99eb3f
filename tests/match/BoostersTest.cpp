/*
 * Checks the stop-spawn and clean-floor boosters of a match through the saved stock, the session's
 * counters, the buttons and the effects on the floors. Each test sets the stock with GiveBoosters,
 * loads the match and then uses a booster, either by calling Boosters_Ctl or by tapping its
 * button. The direct calls reach the booster without the button, and the taps show what a disabled
 * button holds back. Durations come from the booster records, so most waits follow the data.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/GameplaySession.h"
#include "engine/core/GameObject.h"
#include "engine/math/Curve.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/EventMatchFixture.h"
#include "guests/Floor_Ctl.h"
#include "match/Boosters_Ctl.h"
#include "match/Gameplay_Ctl.h"
#include "match/Pointer.h"
#include "match/UI_Ctl.h"
#include "progress/PlayerDataManager.h"
#include "records/BoosterSO.h"

namespace {

class BoostersTest : public EventMatchFixture {
protected:
    GameplaySession& session() const { return match().currentGameplaySession; }
    UI_Ctl& ui() const { return *match().uI_Ctl; }
    // The saved data only numbers the boosters: 1 is stop-spawn, 2 is clean-floor.
    static int StopSpawnStock() { return PlayerDataManager::GetPlayerData().booster1Amount; }
    static int CleanFloorStock() { return PlayerDataManager::GetPlayerData().booster2Amount; }
    // The floor under which a clean-floor effect is out, or null.
    Floor_Ctl* FloorWithCleanFloorEffect() const {
        const engine::Template* effect = boosters().cleanFloorBooster->animationTemplate;
        for (Floor_Ctl* floor : match().floors) {
            const engine::GameObject& object = floor->gameObject();
            for (size_t i = 0; i < object.ChildCount(); ++i) {
                // Only an active copy counts, so the result turns null as soon as the effect has
                // been put away.
                if (object.GetChild(i).sourceTemplate() == effect &&
                    object.GetChild(i).activeSelf()) {
                    return floor;
                }
            }
        }
        return nullptr;
    }
};

TEST_F(BoostersTest, StopSpawnHoldsSpawningAndResumesOneCurveIntervalAfterItsEffect) {
    GiveBoosters(2, 0);
    LoadEventMatch();
    StepSeconds(3.0f);
    const BoosterSO& record = *boosters().stopSpawnBooster;
    boosters().UseStopSpawnBuilding();
    EXPECT_EQ(StopSpawnStock(), 1);
    EXPECT_NE(settings().GetString("PlayerData").find("\"booster1Amount\": 1"), std::string::npos)
        << "saved at once";
    EXPECT_EQ(session().totalPowerupStopSpawn, 1);
    EXPECT_EQ(session().powerupsUsed, 1);
    EXPECT_FALSE(ui().stopSpawnButton->interactable()) << "cooling down";

    int spawned = session().charactersSpawn;
    // Taken before the effect runs, because waitTime is a running total and only its growth
    // belongs to this use.
    float heldBefore = match().spawning.waitTime;
    ASSERT_TRUE(
        StepUntil([&] { return !boosters().stopSpawnRunning(); }, record.effectTime + 0.1f));
    EXPECT_EQ(session().charactersSpawn, spawned) << "no guest during the effect";
    EXPECT_NEAR(match().spawning.waitTime - heldBefore, record.effectTime, 0.05f)
        << "the held time is kept off the spawn curve's clock";

    const Gameplay_Ctl& m = match();
    float now = engine.time().time();
    // The curve is read at the time played, less pauses and holds. With 3 s played, then a hold of
    // 10 s and no pause, it is read at 13 - 10 = 3, as if the hold had not happened.
    float interval = m.spawning.spawnCurve.Evaluate(now - m.spawning.gameStartTime -
                                                    m.spawning.pauseTime - m.spawning.waitTime);
    ASSERT_TRUE(StepUntil([&] { return session().charactersSpawn > spawned; }, interval + 1.0f));
    // The wait above allows a whole extra second; this is the strict check, within two fixed steps
    // of the interval.
    EXPECT_NEAR(engine.time().time() - now, interval, 2.0f * engine.fixedDeltaTime());
}

struct LastBoosterCase {
    const char* name;
    bool stopSpawn;
};

class LastBoosterTest : public BoostersTest,
                        public ::testing::WithParamInterface<LastBoosterCase> {};

TEST_P(LastBoosterTest, TheLastOneSavesZeroAndDisablesItsButtonForTheMatch) {
    GiveBoosters(1, 1);
    LoadEventMatch();
    StopSpawning();
    bool stopSpawn = GetParam().stopSpawn;
    engine::Button& button = stopSpawn ? *ui().stopSpawnButton : *ui().cleanFloorButton;
    engine::Text& amount = stopSpawn ? *ui().stopSpawnAmountText : *ui().cleanFloorAmountText;
    // A reference, so the checks after the second tap read the session's current count and not a
    // copy from before.
    int& uses = stopSpawn ? session().totalPowerupStopSpawn : session().totalPowerupCleanFloor;
    // Tapped rather than called, so that the second tap further down has to get past the disabled
    // button.
    Pointer::Tap(engine, button.gameObject());
    Step(2);
    EXPECT_EQ(uses, 1);
    EXPECT_EQ(stopSpawn ? StopSpawnStock() : CleanFloorStock(), 0);
    EXPECT_FALSE(button.interactable());
    EXPECT_FALSE(amount.gameObject().parent()->activeSelf()) << "the stock is hidden";

    StepSeconds(45.0f);
    EXPECT_FALSE(button.interactable()) << "no cooldown brings it back";
    Pointer::Tap(engine, button.gameObject());
    Step(2);
    EXPECT_EQ(uses, 1);
    EXPECT_EQ(session().powerupsUsed, 1);
}

INSTANTIATE_TEST_SUITE_P(Boosters, LastBoosterTest,
                         ::testing::Values(LastBoosterCase{"StopSpawn", true},
                                           LastBoosterCase{"CleanFloor", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoostersTest, CleanFloorOnAnEmptyHotelClearsAnyFloorAndStillPlaysItsEffect) {
    GiveBoosters(0, 40);
    LoadEventMatch();
    StopSpawning();
    std::set<Floor_Ctl*> cleared;
    // With no guests no floor is the most crowded, and the choice has to vary: thirty uses must
    // reach each floor at least once. The stock of 40 leaves 10.
    for (int use = 0; use < 30; ++use) {
        boosters().UseCleanFloor();
        Floor_Ctl* floor = FloorWithCleanFloorEffect();
        ASSERT_NE(floor, nullptr) << "use " << use;
        cleared.insert(floor);
        // The effect must be gone before the next use, or the search could find the old one and
        // credit the wrong floor.
        ASSERT_TRUE(StepUntil([&] { return FloorWithCleanFloorEffect() == nullptr; }, 3.0f))
            << "the effect goes back to the pool";
    }
    EXPECT_EQ(cleared.size(), match().floors.size());
    EXPECT_EQ(CleanFloorStock(), 10);
    EXPECT_EQ(session().totalPowerupCleanFloor, 30);
    EXPECT_EQ(session().powerupsUsed, 30);
    EXPECT_TRUE(errors().empty());
}

TEST_F(BoostersTest, APauseFreezesTheCooldownAndTheSpawnHold) {
    GiveBoosters(2, 0);
    LoadEventMatch();
    boosters().UseStopSpawnBuilding();
    StepSeconds(1.0f);
    float fill = ui().stopSpawnCooldownImage->fillAmount();
    float held = match().spawning.waitTime;

    engine.time().SetTimeScale(0.0f);
    // Sixty seconds' worth of frames at time scale 0: the engine steps on while game time stands
    // still, so anything counting unscaled time would show here.
    StepSeconds(60.0f);
    EXPECT_FALSE(ui().stopSpawnButton->interactable());
    EXPECT_FLOAT_EQ(ui().stopSpawnCooldownImage->fillAmount(), fill);
    EXPECT_TRUE(boosters().stopSpawnRunning());
    EXPECT_FLOAT_EQ(match().spawning.waitTime, held);

    engine.time().SetTimeScale(1.0f);
    float cooldown = boosters().stopSpawnBooster->cooldownTime;
    // One second of the cooldown passed before the pause, so this brings the total to 0.1 s short
    // of its end. The button must come back within the next 0.2 s, which leaves the pause no share
    // in the cooldown.
    StepSeconds(cooldown - 1.0f - 0.1f);
    EXPECT_FALSE(ui().stopSpawnButton->interactable());
    EXPECT_TRUE(StepUntil([&] { return ui().stopSpawnButton->interactable(); }, 0.2f));
}

TEST_F(BoostersTest, WithoutStockABoosterDoesNothing) {
    GiveBoosters(0, 0);
    LoadEventMatch();
    // Called directly, past the buttons, so it is the boosters themselves that must refuse at a
    // stock of 0 and not take it below.
    boosters().UseStopSpawnBuilding();
    boosters().UseCleanFloor();
    EXPECT_EQ(StopSpawnStock(), 0);
    EXPECT_EQ(CleanFloorStock(), 0);
    EXPECT_EQ(session().powerupsUsed, 0);
    EXPECT_FALSE(boosters().stopSpawnRunning());
}

}  // namespace
