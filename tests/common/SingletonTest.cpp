/*
 * Checks the life of a per-engine manager: made on first read or placed by hand, kept across scene
 * changes, and not made again once destroyed. The tests read it through Instance and step the
 * engine to let scene loads and destruction take effect. A static count of Init calls shows
 * whether a second manager was ever set up; it is shared by all the tests, so those that check it
 * start it from zero.
 */
#include "common/Singleton.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"

namespace {

using engine::Engine;
using engine::GameObject;

class TestManager : public Singleton<TestManager> {
public:
    static inline int initCalls = 0;

protected:
    void Init() override { ++initCalls; }
};

// Reads the manager when its object is destroyed, as a late reader at application end.
class LateReader : public engine::Component {
public:
    // The referenced optional must outlive the engine, since it is written while the engine's
    // objects are being destroyed.
    explicit LateReader(std::optional<TestManager*>& seen) : seen_(seen) {}
    // The optional separates two outcomes: empty means this never ran, while a held null means it
    // ran and found no manager.
    void OnDestroy() override { seen_ = TestManager::Instance(engine()); }

private:
    std::optional<TestManager*>& seen_;
};

// Looks at root objects only, so a manager placed under a parent would not be counted.
size_t CountObjectsNamed(const Engine& engine, const std::string& name) {
    size_t count = 0;
    for (size_t i = 0; i < engine.RootCount(); ++i) {
        count += engine.GetRoot(i).name() == name ? 1 : 0;
    }
    return count;
}

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() {
        TestManager::initCalls = 0;
        engine.scenes().Register("First", 0, [](Engine& e) { e.CreateGameObject("FirstRoot"); });
        engine.scenes().Register("Second", 1, [](Engine& e) { e.CreateGameObject("SecondRoot"); });
    }

    void ChangeScene(const char* name) {
        engine.scenes().LoadScene(name);
        engine.Step();
    }

    Engine engine;
};

TEST_F(SingletonTest, ReadingInstanceMakesOneManagerThatSurvivesSceneChanges) {
    TestManager* made = TestManager::Instance(engine);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "TestManager");
    EXPECT_EQ(TestManager::initCalls, 1);
    EXPECT_TRUE(TestManager::Initialized(engine));
    EXPECT_EQ(TestManager::Instance(engine), made);

    ChangeScene("First");
    ChangeScene("Second");
    // The same pointer, one object and one Init call together rule out a manager that was quietly
    // destroyed and made again during the changes.
    EXPECT_EQ(TestManager::Instance(engine), made);
    EXPECT_EQ(CountObjectsNamed(engine, "TestManager"), 1u);
    EXPECT_EQ(TestManager::initCalls, 1);
}

TEST_F(SingletonTest, PlacedManagerBecomesInstanceAndALaterOneRemovesItself) {
    GameObject& first = engine.CreateGameObject("PlacedFirst");
    TestManager& placed = first.AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(engine), &placed);
    EXPECT_FALSE(placed.isDuplicate());
    EXPECT_EQ(TestManager::initCalls, 1);

    GameObject& second = engine.CreateGameObject("PlacedSecond");
    TestManager& duplicate = second.AddComponent<TestManager>();
    // The duplicate is known as soon as it is added, but its object goes only with the step. Its
    // Init never runs, so the count stays at 1.
    EXPECT_TRUE(duplicate.isDuplicate());
    EXPECT_EQ(TestManager::Instance(engine), &placed);
    engine::Ref<GameObject> secondRef = second.ref();
    engine.Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(TestManager::initCalls, 1);

    // The placed manager survives the change to a scene that does not have it.
    ChangeScene("Second");
    EXPECT_EQ(TestManager::Instance(engine), &placed);
}

TEST_F(SingletonTest, DestroyedInstanceIsNotRemadeForLateReaders) {
    TestManager* made = TestManager::Instance(engine);
    engine.Destroy(made->gameObject());
    engine.Step();
    // This read comes after the destruction and must give null; the object and Init counts show
    // that it built nothing as a side effect.
    EXPECT_EQ(TestManager::Instance(engine), nullptr);
    EXPECT_EQ(CountObjectsNamed(engine, "TestManager"), 0u);
    EXPECT_EQ(TestManager::initCalls, 1);
}

TEST(SingletonTeardownTest, ReadersDestroyedAfterTheManagerAtEngineEndGetNothing) {
    // Declared outside the block so that it is still there to be read after the engine's
    // destructor has filled it.
    std::optional<TestManager*> seen;
    {
        Engine engine;
        // Roots go last-made first, so this reader goes after the manager.
        engine.CreateGameObject("Reader").AddComponent<LateReader>(seen);
        // This read creates the manager, and must come after the reader is made for the manager to
        // be destroyed first.
        ASSERT_NE(TestManager::Instance(engine), nullptr);
    }
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, nullptr);
}

TEST(SingletonTeardownTest, EachEngineStartsAfresh) {
    TestManager::initCalls = 0;
    // Emplacing twice puts the second engine where the first one was.
    std::optional<Engine> engine;
    for (int run = 1; run <= 2; ++run) {
        engine.emplace();
        TestManager* made = TestManager::Instance(*engine);
        ASSERT_NE(made, nullptr) << "run " << run;
        // The count is not reset between runs, so it equals the run number: 1, then 2.
        EXPECT_EQ(TestManager::initCalls, run);
        // Leaves the first engine in the state where Instance gives null. If that state were
        // remembered by the engine's address, the second run would get null from its first read.
        engine->Destroy(made->gameObject());
        engine->Step();
        EXPECT_EQ(TestManager::Instance(*engine), nullptr) << "run " << run;
        engine.reset();
    }
}

}  // namespace
