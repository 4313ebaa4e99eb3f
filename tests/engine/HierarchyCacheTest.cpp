/*
 * Changes an object tree in many ways and checks that everything derived from it follows: active
 * flags, the order of component callbacks, component lookup, the main camera and UI placement. The
 * fixture tests share one log, which Recorder components write to and Step clears before running a
 * frame, so each comparison covers a single frame. The placement test works differently: it asks
 * for a placement, changes the layout, asks again, and compares the answer with that of a new
 * engine given the same change before its first query.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPlacement.h"

// The engine keeps what it works out from the tree (each object's active-in-hierarchy flag,
// the frame's list of components, the main camera, a component's class) until the tree
// changes. These tests change the tree in the ways that could leave such a copy stale.
namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;

// Logs each callback as tag:Name. It holds the log by reference, so the vector must outlive the
// component.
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
            // The callable is moved to a local and the member cleared before the call, so the
            // action counts as spent while it runs and does not depend on this component's
            // storage. The explicit nullptr is needed because a moved-from std::function is in an
            // unspecified state.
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
    // Clearing first drops whatever was logged between frames, such as an OnDisable from a direct
    // SetEnabled call. Tests that care about those calls read the log themselves.
    std::vector<std::string> Step() {
        calls.clear();
        engine.Step();
        return calls;
    }

    // Declared before the engine and so destroyed after it, which keeps the recorders' reference
    // valid while the engine is torn down.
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
    // Uses up the recorder's Start, so later frames show just Update and LateUpdate.
    engine.Step();

    mover.SetParent(&shelf);
    EXPECT_FALSE(mover.ActiveInHierarchy());
    EXPECT_FALSE(below.ActiveInHierarchy());
    // Its own switch is untouched; only the flag that combines it with the parents has changed.
    EXPECT_TRUE(below.activeSelf());
    EXPECT_EQ(Step(), Calls{});

    // Activating the shelf reaches the moved subtree; the old parent no longer does.
    home.SetActive(false);
    // Toggling the old parent would wake the subtree if it were still reached through its former
    // place in the tree.
    home.SetActive(true);
    EXPECT_FALSE(below.ActiveInHierarchy());
    calls.clear();
    shelf.SetActive(true);
    EXPECT_TRUE(below.ActiveInHierarchy());
    // Just OnEnable: Awake and Start are not repeated when an object becomes active again.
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

    // The switcher was created before the target, so its Update runs first and the child loses
    // both its Update and its LateUpdate in this very frame.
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
    // Awake and OnEnable run inside AddComponent, but there is no LateUpdate this frame. That
    // differs from the re-enabled child in the test above, which had already started.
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
    // OnEnable was logged before Step cleared the log, and Start does not run a second time.
    EXPECT_EQ(Step(), (Calls{"r:Update", "r:LateUpdate"}));
}

class Shape : public Component {};
class Circle : public Shape {};
// Final, unlike Circle, so lookup is tried with a class that can have no subclasses as well as
// with one that can.
class Square final : public Shape {};
// Not a Component, so finding it means casting across to another base. The virtual destructor
// makes it polymorphic, which dynamic_cast requires of the type it casts from.
struct Named {
    virtual ~Named() = default;
};
class Label : public Component, public Named {};

TEST_F(HierarchyCacheTest, ComponentsAreFoundByTheirClassAndEveryBaseOfIt) {
    GameObject& a = engine.CreateGameObject("a");
    // Added before the circle, so a search for Shape has to pass over a component of another class
    // first.
    a.AddComponent<Label>();
    Circle& circle = a.AddComponent<Circle>();
    GameObject& b = engine.CreateGameObject("b");
    Square& square = b.AddComponent<Square>();

    EXPECT_EQ(a.GetComponent<Shape>(), &circle);
    EXPECT_EQ(a.GetComponent<Circle>(), &circle);
    EXPECT_EQ(a.GetComponent<Square>(), nullptr);
    EXPECT_EQ(b.GetComponent<Shape>(), &square);
    EXPECT_EQ(b.GetComponent<Circle>(), nullptr);
    // Named is the second base of Label and may sit at a different address from the Component
    // part, so the expected pointer is taken through a proper conversion.
    EXPECT_EQ(a.GetComponent<Named>(), dynamic_cast<Named*>(a.GetComponent<Label>()));
    EXPECT_EQ(b.GetComponent<Named>(), nullptr);
    std::vector<Shape*> shapes;
    engine.GetRoot(0).GetComponentsInChildren(shapes);
    // Root 0 is the first object created, a. The square belongs to b, a separate root, and must
    // not appear.
    EXPECT_EQ(shapes, std::vector<Shape*>{&circle});
}

TEST_F(HierarchyCacheTest, MainCameraFollowsCamerasSwitchedOnAndOffAndAddedEarlierInOrder) {
    GameObject& first = engine.CreateGameObject("first");
    GameObject& second = engine.CreateGameObject("second");
    auto& back = second.AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::Main(engine), &back);

    GameObject& lens = engine.CreateGameObject("lens", &first);
    auto& front = lens.AddComponent<engine::Camera>();
    // The lens was created last, but it sits under the first root and therefore comes before the
    // second in tree order. Tree order decides, not creation order.
    EXPECT_EQ(engine::Camera::Main(engine), &front);
    front.SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(engine), &back);
    front.SetEnabled(true);
    // The front camera is enabled again but now has an inactive parent, which must rule it out
    // just as disabling it did.
    first.SetActive(false);
    EXPECT_EQ(engine::Camera::Main(engine), &back);
    lens.SetParent(&second);
    // Leaving the inactive parent makes the lens active again, yet the camera on the second object
    // comes before the one on its child.
    EXPECT_EQ(engine::Camera::Main(engine), &back);
    // The lens is now a child of the second object, so both cameras go with it and no main camera
    // is left.
    engine.Destroy(second);
    engine.Step();
    EXPECT_EQ(engine::Camera::Main(engine), nullptr);
}

// canvas > panel > (group) > leaf: a leaf whose placement is asked for, then something
// above it changes.
struct Layout {
    // These pointers refer to objects owned by the engine passed to BuildLayout, so a Layout must
    // not be used after that engine is gone.
    GameObject* canvas;
    engine::RectTransform* panel;
    GameObject* group;
    engine::RectTransform* leaf;
    GameObject* shelf;
};

// Called for both engines in each case. It must build the same tree every time, since the results
// are compared for exact equality.
Layout BuildLayout(Engine& e) {
    GameObject& canvas = e.CreateGameObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    GameObject& panelObject = e.CreateGameObject("panel", &canvas);
    auto& panel = panelObject.AddComponent<engine::RectTransform>();
    panel.SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
    panel.SetSizeDelta({-100.0f, -50.0f});
    // Has no RectTransform, so placement must also follow a plain transform between two rects. The
    // cases that fade or lock it add a CanvasGroup later.
    GameObject& group = e.CreateGameObject("group", &panelObject);
    GameObject& leafObject = e.CreateGameObject("leaf", &group);
    auto& leaf = leafObject.AddComponent<engine::RectTransform>();
    // Anchored to a single corner point of the panel, so resizing or re-anchoring the panel shifts
    // the leaf.
    leaf.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    leaf.SetAnchoredPosition({-40.0f, -30.0f});
    leaf.SetSizeDelta({80.0f, 60.0f});
    GameObject& shelfObject = e.CreateGameObject("shelf", &canvas);
    auto& shelf = shelfObject.AddComponent<engine::RectTransform>();
    // Anchored differently from the panel, so a leaf moved here gets another placement although
    // its own values stay the same.
    shelf.SetAnchors({0.0f, 0.6f}, {0.5f, 1.0f});
    shelf.SetSizeDelta({0.0f, 0.0f});
    return {&canvas, &panel, &group, &leaf, &shelfObject};
}

void ExpectSamePlacement(const std::optional<engine::UiPlacement>& a,
                         const std::optional<engine::UiPlacement>& b) {
    // Two absent placements count as equal. ASSERT_EQ leaves just this helper on failure, which is
    // enough to avoid reading an empty optional below.
    ASSERT_EQ(a.has_value(), b.has_value());
    if (!a) {
        return;
    }
    EXPECT_EQ(a->ScreenBounds(), b->ScreenBounds());
    EXPECT_EQ(a->rotation, b->rotation);
    EXPECT_EQ(a->alpha, b->alpha);
    EXPECT_EQ(a->interactable, b->interactable);
    EXPECT_EQ(a->blocksRaycasts, b->blocksRaycasts);
    EXPECT_EQ(a->sortingOrder, b->sortingOrder);
}

// Returns a bool instead of reporting failures, because the caller expects a difference.
bool SamePlacement(const std::optional<engine::UiPlacement>& a,
                   const std::optional<engine::UiPlacement>& b) {
    return a.has_value() == b.has_value() &&
           (!a || (a->ScreenBounds() == b->ScreenBounds() && a->rotation == b->rotation &&
                   a->alpha == b->alpha && a->interactable == b->interactable &&
                   a->sortingOrder == b->sortingOrder));
}

TEST(PlacementCacheTest, ALayoutChangeAboveAKeptPlacementMovesIt) {
    struct Case {
        const char* change;
        std::function<void(Engine&, Layout&)> apply;
    };
    const Case cases[] = {
        {"panel resized",
         [](Engine&, Layout& l) {
             l.panel->SetSizeDelta({-300.0f, 0.0f});
         }},
        {"panel anchors",
         [](Engine&, Layout& l) {
             l.panel->SetAnchors({0.2f, 0.1f}, {0.9f, 0.9f});
         }},
        {"panel pivot",
         [](Engine&, Layout& l) {
             l.panel->SetPivot({0.0f, 1.0f});
         }},
        {"panel offset",
         [](Engine&, Layout& l) {
             l.panel->SetOffsetMax({-20.0f, -70.0f});
         }},
        {"group moved",
         [](Engine&, Layout& l) {
             l.group->transform().SetLocalPosition({25.0f, -5.0f, 0.0f});
         }},
        {"group scaled",
         [](Engine&, Layout& l) {
             l.group->transform().SetLocalScale({0.5f, 2.0f, 1.0f});
         }},
        {"group turned",
         [](Engine&, Layout& l) {
             l.group->transform().SetLocalEulerAngles({0, 0, 30.0f});
         }},
        {"group faded",
         [](Engine&, Layout& l) { l.group->AddComponent<engine::CanvasGroup>().SetAlpha(0.25f); }},
        {"group locked",
         [](Engine&, Layout& l) {
             l.group->AddComponent<engine::CanvasGroup>().SetInteractable(false);
         }},
        {"leaf moved to the shelf",
         [](Engine&, Layout& l) { l.leaf->gameObject().SetParent(l.shelf, false); }},
        {"canvas sorted",
         [](Engine&, Layout& l) { l.canvas->GetComponent<engine::Canvas>()->SetSortingOrder(7); }},
        {"canvas design size",
         [](Engine&, Layout& l) {
             l.canvas->GetComponent<engine::Canvas>()->SetReferenceResolution({720.0f, 1280.0f});
         }},
        {"canvas switched off",
         [](Engine&, Layout& l) { l.canvas->GetComponent<engine::Canvas>()->SetEnabled(false); }},
        {"screen resized", [](Engine& e, Layout&) { e.screen().SetSize(540, 1170); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Engine kept;
        Layout before = BuildLayout(kept);
        // This query comes before the change on purpose: without it there would be no earlier
        // result that could go stale.
        std::optional<engine::UiPlacement> first =
            engine::UiPlacement::Of(before.leaf->gameObject());
        ASSERT_TRUE(first);
        c.apply(kept, before);
        std::optional<engine::UiPlacement> now = engine::UiPlacement::Of(before.leaf->gameObject());
        // Guards the case itself: a change with no effect on the leaf would let the comparison
        // below pass without proving anything.
        EXPECT_FALSE(SamePlacement(first, now)) << "the change does not move the leaf";
        Engine fresh;
        Layout after = BuildLayout(fresh);
        // Here the change is applied before any placement is asked for, so the answer cannot rest
        // on an earlier one.
        c.apply(fresh, after);
        ExpectSamePlacement(now, engine::UiPlacement::Of(after.leaf->gameObject()));
        EXPECT_EQ(before.leaf->ScreenRect(), after.leaf->ScreenRect());
    }
}

}  // namespace
