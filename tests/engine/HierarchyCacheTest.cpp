#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

// The engine keeps what it works out from the tree (each object's active-in-hierarchy flag,
// the frame's list of components, the main camera, a component's class) until the tree
// changes. These tests change the tree in the ways that could leave such a copy stale.
namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;

class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    void Awake() override { log_.push_back(tag_ + ":Awake"); }
    void OnEnable() override { log_.push_back(tag_ + ":OnEnable"); }
    void Start() override { log_.push_back(tag_ + ":Start"); }
    void Update() override { log_.push_back(tag_ + ":Update"); }
    void LateUpdate() override { log_.push_back(tag_ + ":LateUpdate"); }
    void OnDisable() override { log_.push_back(tag_ + ":OnDisable"); }

private:
    std::vector<std::string>& log_;
    std::string tag_;
};

// Runs a given action in its Update, once.
class Once : public Component {
public:
    explicit Once(std::function<void()> action) : action_(std::move(action)) {}
    void Update() override {
        if (action_) {
            std::function<void()> action = std::move(action_);
            action_ = nullptr;
            action();
        }
    }

private:
    std::function<void()> action_;
};

class HierarchyCacheTest : public ::testing::Test {
protected:
    std::vector<std::string> Step() {
        calls.clear();
        engine.Step();
        return calls;
    }

    std::vector<std::string> calls;
    Engine engine;
};

using Calls = std::vector<std::string>;

TEST_F(HierarchyCacheTest, ReparentingUnderAnInactiveParentAndBackStopsAndResumesTheSubtree) {
    GameObject& home = engine.CreateGameObject("home");
    GameObject& mover = engine.CreateGameObject("mover", &home);
    GameObject& below = engine.CreateGameObject("below", &mover);
    below.AddComponent<Recorder>(calls, "below");
    GameObject& shelf = engine.CreateGameObject("shelf");
    shelf.SetActive(false);
    engine.Step();

    mover.SetParent(&shelf);
    EXPECT_FALSE(mover.ActiveInHierarchy());
    EXPECT_FALSE(below.ActiveInHierarchy());
    EXPECT_TRUE(below.activeSelf());
    EXPECT_EQ(Step(), Calls{});

    // Activating the shelf reaches the moved subtree; the old parent no longer does.
    home.SetActive(false);
    home.SetActive(true);
    EXPECT_FALSE(below.ActiveInHierarchy());
    calls.clear();
    shelf.SetActive(true);
    EXPECT_TRUE(below.ActiveInHierarchy());
    EXPECT_EQ(calls, Calls{"below:OnEnable"});
    EXPECT_EQ(Step(), (Calls{"below:Update", "below:LateUpdate"}));

    // An inactive object moved under an active parent stays inactive, and so do its children.
    mover.SetActive(false);
    mover.SetParent(&home);
    EXPECT_FALSE(below.ActiveInHierarchy());
    EXPECT_EQ(Step(), Calls{});
}

TEST_F(HierarchyCacheTest, SetActiveInsideUpdateTakesEffectForTheRestOfTheFrame) {
    GameObject& switcher = engine.CreateGameObject("switcher");
    GameObject& target = engine.CreateGameObject("target");
    GameObject& child = engine.CreateGameObject("child", &target);
    child.AddComponent<Recorder>(calls, "child");
    engine.Step();

    switcher.AddComponent<Once>([&target] { target.SetActive(false); });
    EXPECT_EQ(Step(), Calls{"child:OnDisable"});
    EXPECT_FALSE(child.ActiveInHierarchy());

    // Switched back on during Update: enabled at once, updated from the next frame, but its
    // LateUpdate this frame already runs (the list is taken again after the tweens).
    switcher.AddComponent<Once>([&target] { target.SetActive(true); });
    EXPECT_EQ(Step(), (Calls{"child:OnEnable", "child:LateUpdate"}));
    EXPECT_EQ(Step(), (Calls{"child:Update", "child:LateUpdate"}));
}

TEST_F(HierarchyCacheTest, ComponentAddedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    GameObject& host = engine.CreateGameObject("host");
    host.AddComponent<Once>([&] { host.AddComponent<Recorder>(calls, "added"); });
    EXPECT_EQ(Step(), (Calls{"added:Awake", "added:OnEnable"}));
    EXPECT_EQ(Step(), (Calls{"added:Start", "added:Update", "added:LateUpdate"}));
    EXPECT_EQ(Step(), (Calls{"added:Update", "added:LateUpdate"}));
}

TEST_F(HierarchyCacheTest, DisabledComponentLeavesTheFrameAndComesBack) {
    GameObject& host = engine.CreateGameObject("host");
    auto& recorder = host.AddComponent<Recorder>(calls, "r");
    engine.Step();
    recorder.SetEnabled(false);
    EXPECT_EQ(Step(), Calls{});
    recorder.SetEnabled(true);
    EXPECT_EQ(Step(), (Calls{"r:Update", "r:LateUpdate"}));
}

class Shape : public Component {};
class Circle : public Shape {};
class Square final : public Shape {};
struct Named {
    virtual ~Named() = default;
};
class Label : public Component, public Named {};

TEST_F(HierarchyCacheTest, ComponentsAreFoundByTheirClassAndEveryBaseOfIt) {
    GameObject& a = engine.CreateGameObject("a");
    a.AddComponent<Label>();
    Circle& circle = a.AddComponent<Circle>();
    GameObject& b = engine.CreateGameObject("b");
    Square& square = b.AddComponent<Square>();

    EXPECT_EQ(a.GetComponent<Shape>(), &circle);
    EXPECT_EQ(a.GetComponent<Circle>(), &circle);
    EXPECT_EQ(a.GetComponent<Square>(), nullptr);
    EXPECT_EQ(b.GetComponent<Shape>(), &square);
    EXPECT_EQ(b.GetComponent<Circle>(), nullptr);
    EXPECT_EQ(a.GetComponent<Named>(), dynamic_cast<Named*>(a.GetComponent<Label>()));
    EXPECT_EQ(b.GetComponent<Named>(), nullptr);
    std::vector<Shape*> shapes;
    engine.GetRoot(0).GetComponentsInChildren(shapes);
    EXPECT_EQ(shapes, std::vector<Shape*>{&circle});
}

TEST_F(HierarchyCacheTest, MainCameraFollowsCamerasSwitchedOnAndOffAndAddedEarlierInOrder) {
    GameObject& first = engine.CreateGameObject("first");
    GameObject& second = engine.CreateGameObject("second");
    auto& back = second.AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(engine), &back);

    GameObject& lens = engine.CreateGameObject("lens", &first);
    auto& front = lens.AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(engine), &front);
    front.SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(engine), &back);
    front.SetEnabled(true);
    first.SetActive(false);
    EXPECT_EQ(engine::Camera::Main(engine), &back);
    lens.SetParent(&second);
    EXPECT_EQ(engine::Camera::Main(engine), &back);
    engine.Destroy(second);
    engine.Step();
    EXPECT_EQ(engine::Camera::Main(engine), nullptr);
}

}  // namespace
