/*
 * Runs an event match with spawning stopped and drives the animations that play while special
 * guests ride. Board takes the kind's shared animation, or a pooled copy, and raises its rider
 * count; Leave lowers the count and ends the animation at zero. The results are read off the
 * scene: which object holds the effect container, how the direction buttons are turned, which
 * animator state is playing. An ended animation can come back from a later Board as the same
 * object, and several cases turn on that reuse. The last fixture leaves boarding aside and feeds
 * the introduction queue directly, whose copies wait inactive under the canvas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/Direction.h"
#include "common/DoorState.h"
#include "common/PoolManager.h"
#include "elevator/Elevator_Ctl.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "events/EventMatchFixture.h"
#include "guests/special/CharacterAnim_Ctl.h"
#include "guests/special/RepairmanGeneralAnimation.h"
#include "guests/special/ScientistGeneralAnimation.h"
#include "match/Gameplay_Ctl.h"
#include "match/UI_Ctl.h"

namespace {

// Board dereferences what Find returns for these names, so each must be a template the engine has
// loaded.
constexpr const char* electricity = "SpecialAnims/ScientistElectricity";
constexpr const char* booster = "SpecialAnims/RepairManBooster";

class RidingAnimationsTest : public EventMatchFixture {
protected:
    void SetUp() override {
        LoadEventMatch();
        StopSpawning();
    }

    // A special guest boards: the kind's animation, shared while it runs, or a copy from
    // the pool, counts one more rider.
    SpecialCharacterGeneralAnimation& Board(const char* animation) {
        const engine::Template& source = *engine.templates().Find(animation);
        // Null before the first boarding, inactive once an ended animation was put away: either
        // way a copy is taken from the pool. An animation that is still active is shared, even
        // while it plays its end.
        SpecialCharacterGeneralAnimation* shared =
            SpecialCharacterGeneralAnimation::SharedInstanceOf(source);
        if (shared == nullptr || !shared->gameObject().ActiveInHierarchy()) {
            engine::GameObject& copy = PoolManager::Instance()->InstantiatePooled(
                source, engine::Vec3::Zero(), engine::Vec3::Zero());
            shared = copy.GetComponent<SpecialCharacterGeneralAnimation>();
        }
        // Both the count and the returned reference go through GetInstance, so the caller holds
        // the very object whose count was raised, whichever branch supplied it.
        shared->GetInstance()->ModifyActiveSpecialCharNumber(1);
        return *shared->GetInstance();
    }
    // A rider of the kind leaves; the last one ends the animation.
    static void Leave(SpecialCharacterGeneralAnimation& animation) {
        animation.ModifyActiveSpecialCharNumber(-1);
        // Tested after the decrement: from 2 riders to 1 the animation runs on, from 1 to 0 it is
        // disabled.
        if (animation.GetActiveSpecialCharNumber() == 0) {
            animation.Disable();
        }
    }

    UI_Ctl& ui() const { return *match().uI_Ctl; }
    // The direction buttons' turn, 0 upside down and 180 as normal.
    float ButtonAngle(const engine::GameObject* overlay) const {
        // fmod keeps the sign of its first argument, so -180 stays -180 and needs 360 added to
        // give 180, while 540 gives 180 at once. The overlay's parent is read because that is the
        // object that turns.
        float angle = std::fmod(overlay->parent()->transform().localEulerAngles().z, 360.0f);
        return angle < 0.0f ? angle + 360.0f : angle;
    }
};

TEST_F(RidingAnimationsTest, ScientistsFlipTheButtonsWhileAnOddNumberRides) {
    auto& scientist = dynamic_cast<ScientistGeneralAnimation&>(Board(electricity));
    engine::GameObject& sparks = *scientist.elevatorElectricityContainer;
    EXPECT_EQ(sparks.parent(), &elevator().gameObject()) << "on the cabin";
    // The position is relative to the new parent, so zero puts the container at the cabin's origin
    // wherever the car stands.
    EXPECT_EQ(sparks.transform().localPosition(), engine::Vec3::Zero());
    EXPECT_TRUE(sparks.ActiveInHierarchy());
    EXPECT_TRUE(sparks.GetComponent<engine::Animator>()->IsActiveAndEnabled()) << "it crackles";
    EXPECT_TRUE(ui().upButtonElectricityImage->activeSelf());
    EXPECT_TRUE(ui().downButtonElectricityImage->activeSelf());

    struct Step {
        int change;
        int riders;
        float angle;
    };
    // The first step changes nothing and checks the one rider boarded above; the second boards
    // another (2, even, 180 degrees), the third lets one leave (1, odd, 0 degrees). The angles are
    // read half a second later, so the turn need not be immediate.
    for (const Step& step : {Step{0, 1, 0.0f}, Step{1, 2, 180.0f}, Step{-1, 1, 0.0f}}) {
        SCOPED_TRACE(std::to_string(step.riders) + " riding");
        if (step.change > 0) {
            EXPECT_EQ(&Board(electricity), &scientist) << "one shared animation";
        } else if (step.change < 0) {
            Leave(scientist);
        }
        EXPECT_EQ(scientist.GetActiveSpecialCharNumber(), step.riders);
        StepSeconds(0.5f);
        EXPECT_NEAR(ButtonAngle(ui().upButtonElectricityImage), step.angle, 0.01f);
        EXPECT_NEAR(ButtonAngle(ui().downButtonElectricityImage), step.angle, 0.01f);
    }

    // From 1 rider to 0, so Leave calls Disable. Zero is even, which turns the buttons back to
    // 180, and the container has to return under its own object so that the pooled copy is whole
    // for the Board at the end.
    Leave(scientist);
    StepSeconds(0.5f);
    EXPECT_NEAR(ButtonAngle(ui().upButtonElectricityImage), 180.0f, 0.01f);
    EXPECT_FALSE(ui().upButtonElectricityImage->activeSelf());
    EXPECT_FALSE(ui().downButtonElectricityImage->activeSelf());
    EXPECT_EQ(sparks.parent(), &scientist.gameObject()) << "the electricity comes back";
    EXPECT_FALSE(scientist.gameObject().activeSelf()) << "back in the pool";
    EXPECT_EQ(&Board(electricity), &scientist) << "the pool hands it out again";
    EXPECT_EQ(sparks.parent(), &elevator().gameObject());
}

// Only the first object of the kind listens for the match's end: a reused one rides on.
struct MatchEndCase {
    const char* name;
    // True to have the first rider leave and another board before the match ends.
    bool reused;
    // Whether GameOver is expected to put away the animation and the button's overlay.
    bool ended;
};

class ScientistMatchEndTest : public RidingAnimationsTest,
                              public ::testing::WithParamInterface<MatchEndCase> {};

TEST_P(ScientistMatchEndTest, TheMatchsEndEndsOnlyAFirstElectricity) {
    SpecialCharacterGeneralAnimation* scientist = &Board(electricity);
    if (GetParam().reused) {
        Leave(*scientist);
        scientist = &Board(electricity);
    }
    // The checks follow with no frame in between, so the ending has to happen inside this call.
    match().GameOver(nullptr);
    EXPECT_EQ(!scientist->gameObject().activeSelf(), GetParam().ended);
    EXPECT_EQ(!ui().upButtonElectricityImage->activeSelf(), GetParam().ended);
}

INSTANTIATE_TEST_SUITE_P(SpecialGuests, ScientistMatchEndTest,
                         ::testing::Values(MatchEndCase{"FirstObject", false, true},
                                           MatchEndCase{"ReusedObject", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The booster shows the way the car really goes under the player's hand.
struct BoostCase {
    const char* name;
    engine::Key held;
    // Sign applied to the held key: UpArrow with -1 has to show Down, DownArrow with -1 has to
    // show Up.
    float modifier;
    const char* state;
    Direction shown;
};

class RepairManBoostTest : public RidingAnimationsTest,
                           public ::testing::WithParamInterface<BoostCase> {};

TEST_P(RepairManBoostTest, TheBoosterShowsTheTravelOnceAndIdlesWhenLetGo) {
    const BoostCase& c = GetParam();
    // From floor 3 the car can move either way, which the up and down cases both need.
    RideTo(3);
    auto& repairman = dynamic_cast<RepairmanGeneralAnimation&>(Board(booster));
    EXPECT_EQ(repairman.elevatorBoostContainer->parent(), &elevator().gameObject());
    engine.input().QueueKey(c.held, true);
    // The riders' factor is fixed when the doors shut; this one stands for a reversing rider.
    ASSERT_TRUE(StepUntil([&] { return elevator().currentDoorState == DoorState::Closed; }, 5.0f));
    // Written only once the doors are shut, because the closing sets the factor itself and would
    // replace an earlier value.
    elevator().elevatorDirModifier = c.modifier;
    Step(10);
    EXPECT_TRUE(repairman.elevatorBoostAC->IsInState(c.state));
    EXPECT_EQ(repairman.lastDirection, c.shown);

    engine.input().QueueKey(c.held, false);
    Step(3);
    EXPECT_EQ(repairman.lastDirection, Direction::NoDirection);
    EXPECT_TRUE(repairman.elevatorBoostAC->IsInState("Idle"));
    // A trigger stays set until a transition uses it, so a surplus one would take the animator out
    // of Idle within these twenty frames.
    Step(20);
    EXPECT_TRUE(repairman.elevatorBoostAC->IsInState("Idle")) << "no trigger was left over";

    // Unlike the electricity, the booster stays active to play its End state and goes away only
    // after endTime. The extra 0.05 s allows three frames of 1/60 s.
    Leave(repairman);
    Step();
    EXPECT_TRUE(repairman.elevatorBoostAC->IsInState("End"));
    EXPECT_TRUE(StepUntil([&] { return !repairman.gameObject().activeSelf(); },
                          RepairmanGeneralAnimation::endTime + 0.05f));
    EXPECT_EQ(repairman.elevatorBoostContainer->parent(), &repairman.gameObject());
}

INSTANTIATE_TEST_SUITE_P(
    SpecialGuests, RepairManBoostTest,
    ::testing::Values(
        BoostCase{"UpGoesUp", engine::Key::UpArrow, 1.0f, "BoostUp", Direction::Up},
        BoostCase{"ReversedUpGoesDown", engine::Key::UpArrow, -1.0f, "BoostDown", Direction::Down},
        BoostCase{"DownGoesDown", engine::Key::DownArrow, 1.0f, "BoostDown", Direction::Down},
        BoostCase{"ReversedDownGoesUp", engine::Key::DownArrow, -1.0f, "BoostUp", Direction::Up}),
    [](const auto& info) { return std::string(info.param.name); });

// Leave brings the count to 0 and starts the end, but three frames later the object is still
// active, so Board shares it instead of taking a copy. The second of waiting then shows that the
// end already begun no longer puts the object away, and the key press that it still reacts to
// travel.
TEST_F(RidingAnimationsTest, ARepairManBoardingDuringTheBoostersEndKeepsIt) {
    auto& repairman = dynamic_cast<RepairmanGeneralAnimation&>(Board(booster));
    Leave(repairman);
    Step(3);
    EXPECT_EQ(&Board(booster), &repairman) << "still out, so shared";
    StepSeconds(1.0f);
    EXPECT_TRUE(repairman.gameObject().activeSelf());
    EXPECT_EQ(repairman.elevatorBoostContainer->parent(), &elevator().gameObject());
    engine.input().QueueKey(engine::Key::UpArrow, true);
    Step(3);
    EXPECT_TRUE(repairman.elevatorBoostAC->IsInState("BoostUp"));
}

class IntroductionQueueTest : public RidingAnimationsTest {
protected:
    const engine::Template& Intro(const char* kind) {
        return *engine.templates().Find(std::string("SpecialIntros/") + kind);
    }
    // The copy of the introduction under the heads-up canvas, or null.
    engine::GameObject* Shown(const engine::Template& intro) const {
        engine::GameObject& canvas = *match().uiCanvas;
        for (size_t i = 0; i < canvas.ChildCount(); ++i) {
            // Copies are recognised by the template they came from. One whose destruction is
            // requested may still be listed as a child and counts as gone; an inactive one is
            // returned, which is how the tests find an introduction still waiting.
            if (canvas.GetChild(i).sourceTemplate() == &intro &&
                !canvas.GetChild(i).destroyRequested()) {
                return &canvas.GetChild(i);
            }
        }
        return nullptr;
    }
};

TEST_F(IntroductionQueueTest, TwoBoardingsInOneFrameShowTheirIntroductionsOneAfterTheOther) {
    SpecialCharacterAnim_Ctl& queue = *SpecialCharacterAnim_Ctl::Instance();
    queue.AddToShow(Intro("Scientist"));
    queue.AddToShow(Intro("Hauler"));
    engine::GameObject* first = Shown(Intro("Scientist"));
    engine::GameObject* second = Shown(Intro("Hauler"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    // Unlike the plain pointer, the reference can still be tested after the object has been
    // destroyed.
    engine::Ref<engine::GameObject> firstRef = first->ref();

    // 1.215 s: 72.9 frames of 1/60 s.
    Step(72);
    // 72 frames make 1.200 s, just short of the 1.215 s; the next one makes 1.217 s and brings up
    // the second introduction.
    EXPECT_FALSE(second->activeSelf());
    Step();
    EXPECT_TRUE(second->activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(firstRef) << "an introduction removes itself once it has played";
    EXPECT_TRUE(StepUntil([&] { return !queue.handleAnimsIE.valid(); }, 1.5f));
}

TEST_F(IntroductionQueueTest, TheMatchsEndLeavesWaitingIntroductionsUnshown) {
    SpecialCharacterAnim_Ctl& queue = *SpecialCharacterAnim_Ctl::Instance();
    queue.AddToShow(Intro("Newlyweds"));
    queue.AddToShow(Intro("RepairMan"));
    match().GameOver(nullptr);
    // Longer than the 1.215 s after which a second introduction comes up in the test above, so a
    // queue still running would have activated this one. The copy stays under the canvas,
    // inactive.
    StepSeconds(2.0f);
    ASSERT_NE(Shown(Intro("RepairMan")), nullptr);
    EXPECT_FALSE(Shown(Intro("RepairMan"))->activeSelf());
    EXPECT_FALSE(queue.handleAnimsIE.valid());
}

}  // namespace
