/*
 * Checks that at most one component holds a scene's instance slot, and that the slot empties or
 * passes on when its holder goes. The test component claims the slot as it wakes and releases it
 * as it is destroyed, so the tests only create objects, load scenes and step the engine.
 * Destruction and scene loads are checked after a Step.
 */
#include "common/SceneInstance.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

using engine::Engine;
using engine::GameObject;

class Controller : public engine::Component {
public:
    // Awake has already run when AddComponent returns, so the tests can read claimed straight
    // away.
    void Awake() override { claimed = SceneInstance<Controller>::Claim(*this); }
    void OnDestroy() override { SceneInstance<Controller>::Release(*this); }
    bool claimed = false;
};

class SceneInstanceTest : public ::testing::Test {
protected:
    SceneInstanceTest() {
        for (int index = 0; index < 2; ++index) {
            // Both scenes build the same root and overwrite built, which therefore points at the
            // controller of the scene loaded last.
            engine.scenes().Register("Scene" + std::to_string(index), index, [this](Engine& e) {
                built = &e.CreateGameObject("Root").AddComponent<Controller>();
            });
        }
    }

    Controller* built = nullptr;
    Engine engine;
};

TEST_F(SceneInstanceTest, FirstOneWinsAndALaterOneRemovesItsObject) {
    Controller& first = engine.CreateGameObject("A").AddComponent<Controller>();
    GameObject& laterObject = engine.CreateGameObject("B");
    Controller& later = laterObject.AddComponent<Controller>();
    EXPECT_TRUE(first.claimed);
    EXPECT_FALSE(later.claimed);
    EXPECT_EQ(SceneInstance<Controller>::Get(), &first);

    // The losing object still exists here, so a reference can be taken; it turns false once the
    // step has removed the object.
    engine::Ref<GameObject> laterRef = laterObject.ref();
    engine.Step();
    EXPECT_FALSE(laterRef);
    EXPECT_EQ(SceneInstance<Controller>::Get(), &first);
}

TEST_F(SceneInstanceTest, SceneChangeHandsTheInstanceToTheNextScene) {
    engine.scenes().LoadScene("Scene0");
    engine.Step();
    Controller* inFirstScene = built;
    EXPECT_EQ(SceneInstance<Controller>::Get(), inFirstScene);
    // The next scene's controller may be built at the freed address: a reference tells
    // the two apart.
    engine::Ref<engine::Component> firstRef = inFirstScene->ref();
    // Cleared so that a non-null value later proves the second scene's builder ran, rather than
    // being left over from the first.
    built = nullptr;

    engine.scenes().LoadScene("Scene1");
    engine.Step();
    EXPECT_FALSE(firstRef);
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->claimed);
    EXPECT_EQ(SceneInstance<Controller>::Get(), built);
}

TEST_F(SceneInstanceTest, DestroyedInstanceLeavesNone) {
    Controller& only = engine.CreateGameObject("A").AddComponent<Controller>();
    engine.Destroy(only.gameObject());
    engine.Step();
    EXPECT_EQ(SceneInstance<Controller>::Get(), nullptr);
}

}  // namespace
