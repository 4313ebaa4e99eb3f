#include <gtest/gtest.h>

#include "elevator/Elevator_Ctl.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "match/DirectionButton.h"
#include "match/Gameplay_Ctl.h"
#include "match/Input_Ctl.h"
#include "match/MatchFixture.h"
#include "match/Pointer.h"
#include "match/UI_Ctl.h"

namespace {

class Input_CtlTest : public MatchFixture {
protected:
    Input_Ctl& input() const { return *match().GetComponent<Input_Ctl>(); }
    DirectionButton& up() const { return *input().upDirectionButton; }
    DirectionButton& down() const { return *input().downDirectionButton; }
    Direction direction() const { return elevator().currentDirection; }
};

enum class Axis { Rest, Up, Down };

struct HoldCase {
    Axis axis;
    bool upHeld;
    bool downHeld;
    Direction expected;
};

class InputCombinationTest : public Input_CtlTest,
                             public ::testing::WithParamInterface<HoldCase> {};

// One pointer can hold one button only, so the buttons' held flags are set here as the
// pointer would set them; the pointer itself is tested below.
TEST_P(InputCombinationTest, AxisAndHoldButtonsGiveTheDirection) {
    LoadMatch();
    StopSpawning();
    const HoldCase& c = GetParam();
    engine.input().QueueKey(engine::Key::UpArrow, c.axis == Axis::Up);
    engine.input().QueueKey(engine::Key::DownArrow, c.axis == Axis::Down);
    up().buttonPressed = c.upHeld;
    down().buttonPressed = c.downHeld;
    Step();
    EXPECT_EQ(direction(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Combinations, InputCombinationTest,
                         ::testing::Values(HoldCase{Axis::Rest, false, false,
                                                    Direction::NoDirection},
                                           HoldCase{Axis::Rest, true, false, Direction::Up},
                                           HoldCase{Axis::Rest, false, true, Direction::Down},
                                           HoldCase{Axis::Rest, true, true, Direction::Up},
                                           HoldCase{Axis::Up, false, false, Direction::Up},
                                           HoldCase{Axis::Down, false, false, Direction::Down},
                                           HoldCase{Axis::Up, false, true, Direction::Up},
                                           HoldCase{Axis::Down, true, false, Direction::Up}));

TEST_F(Input_CtlTest, PressingHoldsAndLettingGoReleasesInTheSameFrame) {
    LoadMatch();
    StopSpawning();
    Pointer::Press(engine, up().gameObject());
    Step();
    EXPECT_TRUE(up().buttonPressed);
    EXPECT_EQ(direction(), Direction::Up);
    Step(10);
    EXPECT_EQ(direction(), Direction::Up);

    Pointer::Release(engine, up().gameObject());
    Step();
    EXPECT_FALSE(up().buttonPressed);
    EXPECT_EQ(direction(), Direction::NoDirection);

    Pointer::Press(engine, down().gameObject());
    Step();
    EXPECT_EQ(direction(), Direction::Down);
}

// The finger that pressed a hold button holds it until it comes up, wherever it has slid
// to; it takes no other button on the way.
TEST_F(Input_CtlTest, SlidingOffTheButtonHoldsItUntilTheFingerComesUp) {
    LoadMatch();
    StopSpawning();
    Pointer::Press(engine, down().gameObject());
    Step();
    ASSERT_TRUE(down().buttonPressed);
    // Up into the middle of the screen, over the building.
    engine.input().QueuePointerMove({540.0f, 960.0f});
    Step(10);
    EXPECT_TRUE(down().buttonPressed);
    EXPECT_EQ(direction(), Direction::Down);
    engine::Vec2 overUp = Pointer::CentreOf(up().gameObject());
    engine.input().QueuePointerMove(overUp);
    Step();
    EXPECT_FALSE(up().buttonPressed);
    EXPECT_EQ(direction(), Direction::Down);

    // Seen coming up in that frame's Update, so the direction follows a frame later.
    engine.input().QueuePointerUp(overUp);
    Step();
    EXPECT_FALSE(down().buttonPressed);
    Step();
    EXPECT_EQ(direction(), Direction::NoDirection);

    // Let go and pressed again elsewhere within one frame: the old hold ends all the same.
    Pointer::Press(engine, down().gameObject());
    Step();
    engine.input().QueuePointerMove({540.0f, 960.0f});
    Step();
    ASSERT_TRUE(down().buttonPressed);
    engine.input().QueuePointerUp({540.0f, 960.0f});
    Pointer::Press(engine, up().gameObject());
    Step();
    EXPECT_FALSE(down().buttonPressed);
    EXPECT_TRUE(up().buttonPressed);
    EXPECT_EQ(direction(), Direction::Up);
}

TEST_F(Input_CtlTest, AThumbOnAHoldButtonKeepsDrivingWhileAnotherFingerTaps) {
    LoadMatch();
    StopSpawning();
    constexpr int thumb = 1;
    constexpr int finger = 2;
    engine::Vec2 onUp = Pointer::CentreOf(up().gameObject());
    engine.input().QueuePointerDown(onUp, thumb);
    Step();
    ASSERT_EQ(direction(), Direction::Up);

    // Another finger taps over the building and slides across: the car drives on.
    engine.input().QueuePointerDown({540.0f, 960.0f}, finger);
    Step();
    engine.input().QueuePointerMove({300.0f, 900.0f}, finger);
    engine.input().QueuePointerUp({300.0f, 900.0f}, finger);
    Step(2);
    EXPECT_TRUE(up().buttonPressed);
    EXPECT_EQ(direction(), Direction::Up);

    // The thumb drifts off its button while the other finger is down, then comes up: the
    // hold follows the thumb, not the finger that stays.
    engine.input().QueuePointerDown({540.0f, 960.0f}, finger);
    engine.input().QueuePointerMove({540.0f, 700.0f}, thumb);
    Step();
    EXPECT_TRUE(up().buttonPressed);
    engine.input().QueuePointerUp({540.0f, 700.0f}, thumb);
    Step(2);
    EXPECT_FALSE(up().buttonPressed);
    EXPECT_EQ(direction(), Direction::NoDirection);
}

TEST_F(Input_CtlTest, TheEndOfTheMatchLetsGoAndIgnoresInput) {
    LoadMatch();
    StopSpawning();
    Pointer::Press(engine, up().gameObject());
    Step();
    ASSERT_EQ(direction(), Direction::Up);
    match().GameOver(nullptr);
    EXPECT_EQ(direction(), Direction::NoDirection);
    // The hidden bottom bar took the finger off its button.
    EXPECT_FALSE(up().buttonPressed);
    engine.input().QueueKey(engine::Key::UpArrow, true);
    Step(30);
    EXPECT_EQ(direction(), Direction::NoDirection);
}

// The frame a finger comes down the button looks pushed in, and a tap too short to move
// the car (the doors close first) keeps that look for a moment.
TEST_F(Input_CtlTest, AHoldButtonLooksPressedFromTheFrameTheFingerIsDown) {
    LoadMatch();
    StopSpawning();
    engine::Transform& button = up().transform();
    const engine::Graphic* picture = up().GetComponent<engine::Button>()->targetGraphic();
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(button.localScale().x, 1.0f);
    Pointer::Tap(engine, up().gameObject());
    Step();
    EXPECT_FALSE(up().buttonPressed) << "a tap within one frame";
    EXPECT_FLOAT_EQ(button.localScale().x, DirectionButton::pressedScale);
    EXPECT_FLOAT_EQ(picture->tint().r, DirectionButton::pressedShade);
    StepSeconds(DirectionButton::minimumPressedLook + 0.05f);
    EXPECT_FLOAT_EQ(button.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(picture->tint().r, 1.0f);

    Pointer::Press(engine, up().gameObject());
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(button.localScale().x, DirectionButton::pressedScale) << "held all along";
    Pointer::Release(engine, up().gameObject());
    StepSeconds(DirectionButton::minimumPressedLook + 0.05f);
    EXPECT_FLOAT_EQ(button.localScale().x, 1.0f);
}

TEST_F(Input_CtlTest, InputIsReadBeforePlayStarts) {
    LoadMatch(MatchKind::Tutorial);
    ASSERT_FALSE(match().playing);
    engine.input().QueueKey(engine::Key::DownArrow, true);
    Step();
    EXPECT_EQ(direction(), Direction::Down);
}

}  // namespace
