/*
 * Checks how the elevator's art reacts to its own movement: the lean, given to the animator as the
 * Blend parameter, and the turning cogs. There is no match or shaft here. Each test moves the art
 * object by hand, steps a bare engine and reads back the parameter or the cogs' angles. The
 * fixture takes one step before each test, so that later height changes are measured from the
 * starting height.
 */
#include "elevator/Elevator_Visual.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

using engine::Vec3;

// The default of 0.5 is the upright middle of the lean. The single looping state is there because
// a controller needs at least one.
const char* const carController = R"({
  "parameters": [{"name": "Blend", "type": "float", "default": 0.5}],
  "layers": [{"name": "Base Layer", "defaultState": "Ride",
              "states": [{"name": "Ride", "length": 1, "loop": true}]}]
})";

// The car's art with its animator and two cogs, moved by the test as the shaft would.
class ElevatorVisualTest : public ::testing::Test {
protected:
    ElevatorVisualTest()
        : controller(std::move(engine::AnimatorController::FromJson("Elevator/Car", carController,
                                                                    "Elevator/Car.json"))
                         .Value()),
          art(engine.CreateGameObject("ElevatorArt")),
          leftCog(engine.CreateGameObject("LeftCog", &art)),
          rightCog(engine.CreateGameObject("RightCog", &art)),
          animator(art.AddComponent<engine::Animator>(controller)),
          visual(art.AddComponent<Elevator_Visual>()) {
        art.transform().SetPosition({0.0f, 2.0f, 0.0f});
        visual.AnimationController = &animator;
        visual.LeftCog = &leftCog;
        visual.RightCog = &rightCog;
        visual.CogSpeed = 90.0f;
        // This first frame takes up the jump to height 2, so it does not count as movement and
        // Blend still reads 0.5 when a test begins.
        engine.Step();
    }

    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step();
        }
    }

    // Members are initialised in this order, and the later ones need the earlier: the objects need
    // the engine, and the animator needs both the art and the controller.
    engine::Engine engine;
    engine::AnimatorController controller;
    engine::GameObject& art;
    engine::GameObject& leftCog;
    engine::GameObject& rightCog;
    engine::Animator& animator;
    Elevator_Visual& visual;
};

TEST_F(ElevatorVisualTest, BlendFollowsTheHeightChangeOfEachFrame) {
    EXPECT_FLOAT_EQ(animator.GetFloat("Blend"), 0.5f) << "a car that has not moved stands at 0.5";
    const float dt = engine.fixedDeltaTime();
    struct Case {
        float rise;
        const char* what;
    };
    // The standing case comes last on purpose of order: after two moves, a rise of 0 must bring
    // Blend back to 0.5, which fails if the old height is not updated every frame.
    const Case cases[] = {{0.075f, "rising"}, {-0.075f, "falling"}, {0.0f, "standing"}};
    for (const Case& c : cases) {
        Vec3 here = art.transform().position();
        art.transform().SetPosition({here.x, here.y + c.rise, here.z});
        engine.Step();
        // The rise is multiplied by the frame time, not divided by it, then scaled by w and
        // centred on 0.5.
        EXPECT_NEAR(animator.GetFloat("Blend"), c.rise * dt * visual.w + 0.5f, 1e-5f) << c.what;
        EXPECT_FLOAT_EQ(visual.oldPosY, art.transform().position().y) << c.what;
    }
}

TEST_F(ElevatorVisualTest, CogsTurnOppositeWaysAtCogSpeed) {
    float leftBefore = leftCog.transform().localEulerAngles().z;
    float rightBefore = rightCog.transform().localEulerAngles().z;
    StepFrames(30);
    // Speed is in degrees per second, so thirty frames add up to thirty frame times: at 60 frames
    // a second that would be 90 × 0.5 = 45 degrees.
    float turned = visual.CogSpeed * engine.fixedDeltaTime() * 30.0f;
    EXPECT_NEAR(leftCog.transform().localEulerAngles().z - leftBefore, -turned, 1e-3f);
    EXPECT_NEAR(rightCog.transform().localEulerAngles().z - rightBefore, turned, 1e-3f);
}

TEST_F(ElevatorVisualTest, NothingTurnsOrLeansAtTimeScaleZero) {
    engine.time().SetTimeScale(0.0f);
    Vec3 here = art.transform().position();
    // The art does move, so there is a height change to react to. With a frame time of 0 the lean
    // is 0.5 × 0 × w + 0.5, which stays at 0.5.
    art.transform().SetPosition({here.x, here.y + 0.5f, here.z});
    float leftBefore = leftCog.transform().localEulerAngles().z;
    StepFrames(10);
    EXPECT_FLOAT_EQ(animator.GetFloat("Blend"), 0.5f);
    EXPECT_FLOAT_EQ(leftCog.transform().localEulerAngles().z, leftBefore);
}

}  // namespace
