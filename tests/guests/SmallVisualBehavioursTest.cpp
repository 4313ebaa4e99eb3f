/*
 * Checks small visual components to the frame: a timed return to the pool, a particle burst,
 * sprite fades and a random clip choice. Most tests use a bare engine holding nothing but a pool,
 * where time passes only through Step. Objects from Make start inactive, so components can be
 * added and set up before activation triggers them. The last test needs floors and guests and
 * therefore loads an event match.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/PoolManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "events/EventMatchFixture.h"
#include "guests/Character_Ctl.h"
#include "guests/ChoseRandomValueForFloorAnim.h"
#include "guests/EmitWhenEnabled.h"
#include "guests/FadeSprite.h"
#include "guests/Floor_Ctl.h"
#include "guests/SetInactiveInTime.h"
#include "match/Boosters_Ctl.h"
#include "match/Gameplay_Ctl.h"

namespace {

using engine::GameObject;

// The components on their own: an engine with a pool, frames of 1/60 s.
class SmallVisualBehavioursTest : public ::testing::Test {
protected:
    SmallVisualBehavioursTest() : engine(engine::EngineConfig{7, 1.0f / 60.0f}) {
        GameObject& pool = engine.CreateGameObject("Pool");
        // The pool object is its own container, so effects handed back become its children; the
        // countdown test looks for that parent.
        pool.AddComponent<PoolManager>().poolContainer = &pool;
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step();
        }
    }
    // An inactive object with these components, for the test to activate.
    GameObject& Make(const std::string& name) {
        GameObject& object = engine.CreateGameObject(name);
        // Switched off before any component is added, so what a component does on activation waits
        // for the test's SetActive(true), when fields such as setOnEnabled already hold their
        // values.
        object.SetActive(false);
        return object;
    }
    engine::AnimatorController Controller(const std::string& text) {
        auto loaded = engine::AnimatorController::FromJson("Test", text, "Test.json");
        EXPECT_TRUE(loaded) << loaded.Error();
        return std::move(loaded).Value();
    }

    // Shares its name with the namespace. Before "::" only namespaces and types are looked up, so
    // engine::Color still means the namespace, while engine.Step() means this member.
    engine::Engine engine;
};

struct CountdownCase {
    const char* name;
    // True when activation alone starts the countdown, false when StartCountdown has to be called.
    bool setOnEnabled;
};

class CountdownTest : public SmallVisualBehavioursTest,
                      public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(CountdownTest, AnEffectGoesBackToThePoolTwoSecondsAfterItsCountdownStarts) {
    GameObject& effect = Make("Effect");
    SetInactiveInTime& countdown = effect.AddComponent<SetInactiveInTime>();
    countdown.setOnEnabled = GetParam().setOnEnabled;
    // The second round reuses the same object, so the countdown must begin again at its full
    // length and not go on from the first use.
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE("use " + std::to_string(use + 1));
        effect.SetActive(true);
        if (!countdown.setOnEnabled) {
            // 300 frames are five seconds, well past the two of the countdown, so a countdown that
            // had started by itself would show.
            Step(300);
            EXPECT_TRUE(effect.activeSelf()) << "it waits for its countdown to be started";
            countdown.StartCountdown();
        }
        // 119 frames make 1.983 s, one frame short of the end; the 120th completes the two
        // seconds.
        Step(119);
        EXPECT_TRUE(effect.activeSelf());
        Step(1);
        EXPECT_FALSE(effect.activeSelf());
        EXPECT_EQ(effect.parent(), PoolManager::Instance()->poolContainer);
    }
}

INSTANTIATE_TEST_SUITE_P(SmallVisuals, CountdownTest,
                         ::testing::Values(CountdownCase{"OnActivation", true},
                                           CountdownCase{"WhenStarted", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallVisualBehavioursTest, AnEffectBurstsEachTimeItIsActivated) {
    GameObject& effect = Make("Burst");
    EmitWhenEnabled& burst = effect.AddComponent<EmitWhenEnabled>();
    engine::ParticleSystem::Settings settings;
    settings.maxParticles = 40;
    // Equal bounds leave no chance in the lifetime, and ten seconds keep any particle from dying
    // of age here.
    settings.lifetimeMin = settings.lifetimeMax = 10.0f;
    burst.particleSystem = &effect.AddComponent<engine::ParticleSystem>(settings);
    for (int use = 0; use < 2; ++use) {
        effect.SetActive(true);
        // No frame is stepped, so the burst has to come from the activation itself. Two bursts
        // would fit under the limit of 40, so 15 and not 30 on the second use shows that the first
        // burst's particles are gone.
        EXPECT_EQ(burst.particleSystem->particleCount(), 15u);
        effect.SetActive(false);
    }
}

struct FadeCase {
    const char* name;
    // A member pointer, so that one test body can start any of the fades.
    void (FadeSprite::*fade)();
    float from;
    float to;
    // Time for the whole way between the two alphas: 0.75 in 3.75 s is 0.2 per second.
    float seconds;
    // Sorting order expected right after the call, before any frame; only the time-based fade
    // changes it from 0.
    int order;
};

class FadeSpriteTest : public SmallVisualBehavioursTest,
                       public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeSpriteTest, FadesLinearlyAtItsSpeed) {
    const FadeCase& c = GetParam();
    GameObject& object = engine.CreateGameObject("Sprite");
    engine::SpriteRenderer& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.SetColor(engine::Color::White().WithAlpha(c.from));
    FadeSprite& fade = object.AddComponent<FadeSprite>();
    fade.renderer = &sprite;
    (fade.*c.fade)();
    EXPECT_EQ(sprite.sortingOrder(), c.order);
    // The half added before the cast rounds to the nearest frame, so a product just under a whole
    // number does not lose one: 3.75 s gives 225 frames.
    int frames = static_cast<int>(c.seconds * 60.0f + 0.5f);
    Step(frames / 2);
    EXPECT_NEAR(sprite.color().a, (c.from + c.to) * 0.5f, 0.01f) << "linear";
    // Stops one frame before the end, where the target must not be reached yet. With 225 frames
    // the three steps are 112, 112 and 1.
    Step(frames - frames / 2 - 1);
    EXPECT_NE(sprite.color().a, c.to);
    Step(1);
    EXPECT_FLOAT_EQ(sprite.color().a, c.to);
}

INSTANTIATE_TEST_SUITE_P(SmallVisuals, FadeSpriteTest,
                         ::testing::Values(FadeCase{"OutSpeedBased", &FadeSprite::FadeOutSpeedBased,
                                                    1.0f, 0.0f, 1.0f, 0},
                                           FadeCase{"InSpeedBased", &FadeSprite::FadeInSpeedBased,
                                                    0.0f, 1.0f, 1.0f, 0},
                                           FadeCase{"InTimeBased", &FadeSprite::FadeInTimeBased,
                                                    0.0f, 0.75f, 3.75f, FadeSprite::fadedInOrder}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallVisualBehavioursTest, AnAnimationEventStartsAFade) {
    // The event's name is that of the FadeSprite method to call, so renaming the method means
    // changing this text too. At time 0 it fires as the state is entered.
    engine::AnimatorController controller = Controller(R"({
        "parameters": [],
        "layers": [{"name": "Base Layer", "states": [
            {"name": "Dark", "length": 1, "events": [{"time": 0, "name": "FadeInTimeBased"}]}]}]
    })");
    GameObject& object = Make("Overlay");
    engine::SpriteRenderer& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.SetColor(engine::Color::White().WithAlpha(0.0f));
    object.AddComponent<FadeSprite>().renderer = &sprite;
    object.AddComponent<engine::Animator>(controller);
    object.SetActive(true);
    Step(1);
    EXPECT_EQ(sprite.sortingOrder(), FadeSprite::fadedInOrder);
    // One second at 0.2 per second gives 0.2. A frame more or less moves the alpha by only 0.0033,
    // well within the tolerance.
    Step(60);
    EXPECT_NEAR(sprite.color().a, 0.2f, 0.01f);
}

struct ClipCase {
    int clips;
    // Every value the parameter may take, and must take at least once, during the run.
    std::set<int> values;
};

class RandomClipTest : public SmallVisualBehavioursTest,
                       public ::testing::WithParamInterface<ClipCase> {};

TEST_P(RandomClipTest, EachEntryOfTheStateDrawsAClip) {
    // The default of 7 lies outside all the expected sets, so it would show up in the result if
    // the first frame did not already draw a value.
    engine::AnimatorController controller = Controller(R"({
        "parameters": [{"name": "RandomClip", "type": "int", "default": 7}],
        "layers": [{"name": "Base Layer", "states": [
            {"name": "Idle", "length": 0.1, "loop": true,
             "events": [{"time": 0, "name": "OnStateEnter"}]}]}]
    })");
    GameObject& room = Make("Room");
    engine::Animator& animator = room.AddComponent<engine::Animator>(controller);
    room.AddComponent<ChoseRandomValueForFloorAnim>().clips = GetParam().clips;
    room.SetActive(true);
    std::set<int> values;
    // Ten seconds of a 0.1 s loop make about a hundred entries, plenty for each of three clips to
    // come up.
    for (int frame = 0; frame < 600; ++frame) {
        Step(1);
        values.insert(animator.GetInteger("RandomClip"));
    }
    EXPECT_EQ(values, GetParam().values);
}

INSTANTIATE_TEST_SUITE_P(SmallVisuals, RandomClipTest,
                         ::testing::Values(ClipCase{0, {0}}, ClipCase{1, {0}},
                                           ClipCase{3, {0, 1, 2}}),
                         [](const auto& info) {
                             return std::to_string(info.param.clips) + "Clips";
                         });

// The clean-floor sweep, in a match.
class CleanFloorSweepTest : public EventMatchFixture {};

TEST_F(CleanFloorSweepTest, TheSweepRemovesExactlyTheGuestsOfTheClearedFloor) {
    GiveBoosters(0, 1);
    LoadEventMatch();
    StopSpawning();
    std::vector<Character_Ctl*> cleared;
    // Three guests on floor 2 against one on floor 4 make floor 2 the one the booster picks.
    for (int i = 0; i < 3; ++i) {
        cleared.push_back(&SpawnGuest("Gambler", 2, 4));
    }
    Character_Ctl& elsewhere = SpawnGuest("Gambler", 4, 2);
    StepSeconds(3.0f);

    boosters().UseCleanFloor();
    // Clearing has two stages: the floor's count drops at once, while the guests' objects stay
    // active until the sweep reaches them.
    EXPECT_EQ(floor(2).GetNumberOfCharactersOnFloor(), 0) << "the most crowded floor";
    for (Character_Ctl* guest : cleared) {
        EXPECT_TRUE(guest->gameObject().activeSelf()) << "it stays until the sweep comes";
    }
    // Comes in after the clearing, its trigger box off: the sweep passes over it.
    Character_Ctl& newcomer = SpawnGuest("Gambler", 2, 4);
    StepSeconds(2.0f);
    for (Character_Ctl* guest : cleared) {
        EXPECT_FALSE(guest->gameObject().activeSelf());
        EXPECT_EQ(guest->gameObject().parent(), PoolManager::Instance()->poolContainer);
    }
    EXPECT_TRUE(newcomer.gameObject().activeSelf());
    // Index 0, because the clearing emptied the floor's line before the newcomer joined it.
    EXPECT_EQ(floor(2).GetCharacterIndex(newcomer), 0);
    EXPECT_TRUE(elsewhere.gameObject().activeSelf());
    EXPECT_EQ(floor(4).GetCharacterIndex(elsewhere), 0);
}

}  // namespace
