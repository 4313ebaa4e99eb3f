/*
 * Checks when the engine calls component callbacks, and how activation, destruction, reparenting
 * and scene changes affect them. Recorder components append to one shared log; a test changes
 * something or runs a frame with engine.Step(), then compares the whole log, so a call that is
 * extra, missing or out of order fails. The log is cleared between phases to keep each expectation
 * to the calls of that phase.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;

// Records every lifecycle call as "name:Callback".
class Recorder : public Component {
public:
    // The log is held by reference and must outlive the recorder, which may still write to it in
    // OnDisable and OnDestroy while the engine is torn down.
    Recorder(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void Awake() override { log_.push_back(tag_ + ":Awake"); }
    void OnEnable() override { log_.push_back(tag_ + ":OnEnable"); }
    void Start() override { log_.push_back(tag_ + ":Start"); }
    void Update() override { log_.push_back(tag_ + ":Update"); }
    void LateUpdate() override { log_.push_back(tag_ + ":LateUpdate"); }
    void OnDisable() override { log_.push_back(tag_ + ":OnDisable"); }
    void OnDestroy() override { log_.push_back(tag_ + ":OnDestroy"); }

private:
    std::vector<std::string>& log_;
    std::string tag_;
};

// Plain pointers that own nothing. Once a destroyed object is really gone, after the Step that
// follows Destroy, its pointer here must no longer be used.
struct Tree {
    GameObject* root;
    GameObject* child;
    GameObject* grandchild;
};

class LifecycleTest : public ::testing::Test {
protected:
    // root > child > grandchild, built while inactive so nothing runs yet.
    Tree Build() {
        GameObject& root = engine.CreateGameObject("root");
        root.SetActive(false);
        GameObject& child = engine.CreateGameObject("child", &root);
        GameObject& grandchild = engine.CreateGameObject("grandchild", &child);
        root.AddComponent<Recorder>(calls, "root");
        child.AddComponent<Recorder>(calls, "child");
        grandchild.AddComponent<Recorder>(calls, "grand");
        return {&root, &child, &grandchild};
    }

    // Declared first: the engine's teardown still records into it.
    std::vector<std::string> calls;
    Engine engine;
};

TEST_F(LifecycleTest, ActivationRunsAwakeAndEnableParentsFirstAndStartBeforeFirstUpdate) {
    Tree t = Build();
    EXPECT_TRUE(calls.empty());
    t.root->SetActive(true);
    // Activation runs inside SetActive, with no Step. Awake and OnEnable come as a pair for one
    // object before its child gets either, not as one pass of Awake followed by one of OnEnable.
    EXPECT_EQ(calls, (std::vector<std::string>{"root:Awake", "root:OnEnable", "child:Awake",
                                               "child:OnEnable", "grand:Awake", "grand:OnEnable"}));
    calls.clear();
    engine.Step();
    // Within a frame it is the other way round: one callback goes through the whole tree before
    // the next begins, so the grandchild has started before the root first updates.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"root:Start", "child:Start", "grand:Start", "root:Update",
                                        "child:Update", "grand:Update", "root:LateUpdate",
                                        "child:LateUpdate", "grand:LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationDisablesSubtreeAndReactivationDoesNotAwakeOrStartAgain) {
    Tree t = Build();
    t.root->SetActive(true);
    engine.Step();
    calls.clear();
    t.child->SetActive(false);
    // Only the child was switched off, but the grandchild hears of it too, because an object is
    // active only while its ancestors are. The parent comes first here.
    EXPECT_EQ(calls, (std::vector<std::string>{"child:OnDisable", "grand:OnDisable"}));
    calls.clear();
    engine.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"root:Update", "root:LateUpdate"}));
    calls.clear();
    t.child->SetActive(true);
    engine.Step();
    // OnEnable comes back with the activation, while Awake and Start are absent: they run once in
    // a component's life.
    EXPECT_EQ(calls, (std::vector<std::string>{"child:OnEnable", "grand:OnEnable", "root:Update",
                                               "child:Update", "grand:Update", "root:LateUpdate",
                                               "child:LateUpdate", "grand:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndRunsDisableThenDestroyChildrenFirst) {
    Tree t = Build();
    t.root->SetActive(true);
    engine.Step();
    calls.clear();
    // A Ref turns false when its object is gone, so it can be tested after the Step, where t.child
    // would dangle.
    engine::Ref<GameObject> childRef = t.child->ref();
    engine.Destroy(*t.child);
    // Destroy only marks the object: no callback has run, and the object can still be reached.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(childRef);
    engine.Step();
    EXPECT_FALSE(childRef);
    // The marked objects still get a full frame of Update and LateUpdate. After that OnDisable
    // runs from parent to child and OnDestroy from child to parent, so a parent's OnDestroy comes
    // after its children's.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "root:Update", "child:Update", "grand:Update", "root:LateUpdate",
                         "child:LateUpdate", "grand:LateUpdate", "child:OnDisable",
                         "grand:OnDisable", "grand:OnDestroy", "child:OnDestroy"}));
    EXPECT_EQ(t.root->ChildCount(), 0u);
}

TEST_F(LifecycleTest, TheEngineCountsItsLiveObjectsUntilTheirDeferredDestroy) {
    EXPECT_EQ(engine.liveObjectCount(), 0u);
    Tree t = Build();
    EXPECT_EQ(engine.liveObjectCount(), 3u);
    engine.Destroy(*t.child);
    EXPECT_EQ(engine.liveObjectCount(), 3u) << "destroying waits for the end of the frame";
    engine.Step();
    // Three objects less the child and the grandchild leaves the root.
    EXPECT_EQ(engine.liveObjectCount(), 1u) << "the child went with its own child";
}

TEST_F(LifecycleTest, DestroyingAnInactiveObjectRunsOnDestroyOnlyForAwokenComponents) {
    Tree t = Build();
    engine.Destroy(*t.root);
    engine.Step();
    // The tree was never active, so Awake never ran and neither OnDisable nor OnDestroy is owed.
    // The root count below shows that the tree was destroyed all the same.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(engine.RootCount(), 0u);
}

TEST_F(LifecycleTest, ComponentActivatedDuringUpdateStartsNextFrame) {
    GameObject& spawned = engine.CreateGameObject("spawned");
    spawned.SetActive(false);
    spawned.AddComponent<Recorder>(calls, "spawned");
    struct Spawner : Component {
        GameObject* target = nullptr;
        // Runs in both frames; the second call finds the target already active and adds nothing to
        // the log.
        void Update() override { target->SetActive(true); }
    };
    // The target is set before the first Step, hence before Update can use it.
    engine.CreateGameObject("spawner").AddComponent<Spawner>().target = &spawned;
    engine.Step();
    // Awake and OnEnable ran inside SetActive, but the frame's Start calls were already over. A
    // component gets no Update before its Start, so the rest waits for the next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"spawned:Awake", "spawned:OnEnable"}));
    calls.clear();
    engine.Step();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"spawned:Start", "spawned:Update", "spawned:LateUpdate"}));
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPositionOnlyWhenAsked) {
    GameObject& a = engine.CreateGameObject("a");
    a.transform().SetLocalPosition({2, 3, 0});
    a.transform().SetLocalScale({2, 2, 1});
    GameObject& b = engine.CreateGameObject("b");
    b.transform().SetLocalPosition({5, 5, 0});
    // Keeping the world position means solving for the local one: x is (5 - 2) / 2 = 1.5, with the
    // parent's position taken off and its scale divided out.
    b.SetParent(&a, true);
    EXPECT_FLOAT_EQ(b.transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(b.transform().position().y, 5.0f);
    EXPECT_FLOAT_EQ(b.transform().localPosition().x, 1.5f);
    // Only a is left at the top level, as b has moved below it.
    EXPECT_EQ(engine.RootCount(), 1u);

    GameObject& c = engine.CreateGameObject("c");
    c.transform().SetLocalPosition({1, 1, 0});
    // Without keeping the world position the local (1, 1) stays and is read in the parent's space:
    // x is 2 + 1 * 2 = 4 and y is 3 + 1 * 2 = 5.
    c.SetParent(&a, false);
    EXPECT_FLOAT_EQ(c.transform().position().x, 4.0f);
    EXPECT_FLOAT_EQ(c.transform().position().y, 5.0f);
    c.SetParent(nullptr, true);
    EXPECT_FLOAT_EQ(c.transform().localPosition().x, 4.0f);
    // Back at the top level, c is added behind a, at index 1.
    EXPECT_EQ(&engine.GetRoot(1), &c);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    Tree t = Build();
    t.root->SetActive(true);
    GameObject& holder = engine.CreateGameObject("holder");
    holder.SetActive(false);
    calls.clear();
    // The move changes whether the object is active in the tree, so OnDisable runs at once,
    // without a Step. The root and the child hear nothing.
    t.grandchild->SetParent(&holder);
    EXPECT_EQ(calls, (std::vector<std::string>{"grand:OnDisable"}));
    EXPECT_EQ(t.child->ChildCount(), 0u);
    EXPECT_EQ(&holder.GetChild(0), t.grandchild);
}

TEST_F(LifecycleTest, SceneChangeKeepsObjectsMarkedToSurvive) {
    int built = 0;
    engine.scenes().Register("A", 0, [&built](Engine& e) {
        ++built;
        e.CreateGameObject("sceneObject");
    });
    ASSERT_TRUE(engine.scenes().LoadScene("A"));
    // An unknown name is refused, and the load of A requested just before stays pending, as the
    // two builds counted below show.
    EXPECT_FALSE(engine.scenes().LoadScene("Missing"));
    engine.Step();
    GameObject& keeper = engine.CreateGameObject("keeper");
    engine.DontDestroyOnLoad(keeper);
    std::string loaded;
    auto sub =
        engine.scenes().OnSceneLoaded().Subscribe([&loaded](const std::string& n) { loaded = n; });
    // The same scene again, this time by the index it was registered with.
    engine.scenes().LoadScene(0);
    engine.Step();
    EXPECT_EQ(built, 2);
    EXPECT_EQ(loaded, "A");
    ASSERT_EQ(engine.RootCount(), 2u);
    // The survivor was there before the scene was built anew, so it comes first among the roots.
    EXPECT_EQ(engine.GetRoot(0).name(), "keeper");
    EXPECT_EQ(engine.GetRoot(1).name(), "sceneObject");
}

// A recording of play takes a match's start there: the old scene's objects (which may save
// as they go) are gone, the new scene's are not made yet.
TEST_F(LifecycleTest, SceneBuildingComesBetweenTheOldScenesEndAndTheNewScenesBuild) {
    engine.scenes().Register("A", 0, [this](Engine& e) {
        calls.push_back("build");
        e.CreateGameObject("sceneObject").AddComponent<Recorder>(calls, "scene");
    });
    engine.scenes().LoadScene("A");
    engine.Step();
    // Subscribed after the first load has finished, so the event is logged for the second load
    // alone. The root count is taken inside the handler to show what exists at that moment.
    auto building = engine.scenes().OnSceneBuilding().Subscribe([this](const std::string& name) {
        calls.push_back("building " + name + " over " + std::to_string(engine.RootCount()) +
                        " roots");
    });
    calls.clear();
    engine.scenes().LoadScene("A");
    engine.Step();
    // LoadScene only requests the change: the old scene first plays its frame, including the Start
    // left over from being built at the end of the previous Step. Then it is torn down, the event
    // finds no roots, and the new object is built and woken. Its own Start is again left for the
    // next frame.
    std::vector<std::string> expected = {
        "scene:Start",     "scene:Update",    "scene:LateUpdate",
        "scene:OnDisable", "scene:OnDestroy", "building A over 0 roots",
        "build",           "scene:Awake",     "scene:OnEnable"};
    EXPECT_EQ(calls, expected);
}

}  // namespace
