/*
 * Checks the order in which PoolManager hands out copies of a template and the state they are in
 * while idle, in use and taken back. The fixture builds a started pool with coin bursts and a
 * siren, and leaves the guest template unfilled so that tests can fill it themselves. Queue
 * exposes the pool's internal order, which the tests compare with the copies they were given. The
 * rule behind most of them is that the pool looks at the front entry: an idle one is handed out
 * and moves to the back, while one in use makes the pool add a new copy.
 */
#include "common/PoolManager.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "engine/core/Engine.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Template;
using engine::Vec3;

// Counts the start-up calls of a pooled copy.
class StartCounter : public engine::Component {
public:
    // Counted apart from Start, so that a test can tell a copy that was never woken from one that
    // was woken but not started.
    void Awake() override { ++awakes; }
    void Start() override { ++starts; }
    int awakes = 0;
    int starts = 0;
};

class PoolManagerTest : public ::testing::Test {
protected:
    // The pool's fields are filled in before the first Step, because the start-up work done in
    // that step reads them.
    PoolManagerTest()
        : coin(engine.templates().Register("Effects/CoinBurst", AddCounter)),
          siren(engine.templates().Register("Effects/Siren", AddCounter)),
          guest(engine.templates().Register("Guests/Gambler", AddCounter)) {
        GameObject& poolObject = engine.CreateGameObject("Pool");
        container = &engine.CreateGameObject("Container", &poolObject);
        pool = &poolObject.AddComponent<PoolManager>();
        pool->poolContainer = container;
        pool->coinParticles = &coin;
        pool->siren = &siren;
        pool->numberOfCoinParticles = 3;
        engine.Step();
    }

    static void AddCounter(GameObject& root) { root.AddComponent<StartCounter>(); }

    std::vector<GameObject*> Queue(const Template& t) {
        std::vector<GameObject*> copies;
        // Indexing a map with an unknown id inserts an empty queue, so calling this can itself
        // change what a later count gives.
        for (const engine::Ref<GameObject>& copy : pool->pool[t.id]) {
            copies.push_back(copy.Get());
        }
        return copies;
    }

    // Declared before the template references, since members are initialised in this order and the
    // references come from the engine's catalogue.
    Engine engine;
    const Template& coin;
    const Template& siren;
    const Template& guest;
    GameObject* container = nullptr;
    PoolManager* pool = nullptr;
};

TEST_F(PoolManagerTest, StartingPoolMakesTheCoinBurstsThenOneSirenIdle) {
    EXPECT_EQ(PoolManager::Instance(), pool);
    ASSERT_EQ(container->ChildCount(), 4u);
    // Indexes 0 to 2 are the three coin bursts and index 3 is the siren.
    for (size_t i = 0; i < 4; ++i) {
        const GameObject& copy = container->GetChild(i);
        EXPECT_EQ(copy.name(), i < 3 ? "CoinBurst" : "Siren");
        EXPECT_FALSE(copy.activeSelf());
    }
    EXPECT_EQ(Queue(coin).size(), 3u);
    EXPECT_EQ(Queue(siren).size(), 1u);
}

TEST_F(PoolManagerTest, ThirdRequestFromTwoIdleCopiesAddsANewThirdEntry) {
    pool->AddInstancesToPool(guest, 2);
    std::vector<GameObject*> idle = Queue(guest);

    GameObject& first = pool->InstantiatePooled(guest, Vec3::Zero(), Vec3::Zero());
    GameObject& second = pool->InstantiatePooled(guest, Vec3::Zero(), Vec3::Zero());
    GameObject& third = pool->InstantiatePooled(guest, Vec3::Zero(), Vec3::Zero());

    EXPECT_EQ(&first, idle[0]);
    EXPECT_EQ(&second, idle[1]);
    EXPECT_NE(&third, idle[0]);
    EXPECT_NE(&third, idle[1]);
    // From [0, 1], the first request turns the queue to [1, 0] and the second back to [0, 1]. The
    // front is then in use, so the third copy is added at the end.
    EXPECT_EQ(Queue(guest), (std::vector<GameObject*>{idle[0], idle[1], &third}));
    EXPECT_TRUE(first.activeSelf() && second.activeSelf() && third.activeSelf());
}

TEST_F(PoolManagerTest, CopyInUseInFrontMakesANewCopyEvenWhenALaterOneIsIdle) {
    pool->AddInstancesToPool(guest, 2);
    GameObject& a = pool->InstantiatePooled(guest, Vec3::Zero(), Vec3::Zero());
    GameObject& b = pool->InstantiatePooled(guest, Vec3::Zero(), Vec3::Zero());
    // After two requests the queue is [a, b] again. Returning b leaves it in second place, behind
    // a copy still in use.
    pool->ObjectBackToPool(b);
    ASSERT_EQ(Queue(guest).front(), &a);

    GameObject& next = pool->InstantiatePooled(guest, Vec3::Zero(), Vec3::Zero());
    EXPECT_NE(&next, &a);
    EXPECT_NE(&next, &b);
    EXPECT_FALSE(b.activeSelf());
    // The queue was not turned: the busy front stays where it was and the new copy joins the back.
    EXPECT_EQ(Queue(guest), (std::vector<GameObject*>{&a, &b, &next}));
}

TEST_F(PoolManagerTest, CopyTakenBackIsIdleAtTheOriginAndHandedOutInItsTurn) {
    pool->AddInstancesToPool(guest, 2);
    GameObject& holder = engine.CreateGameObject("Holder");
    // Set away from the origin so that the position check can tell world from local: a position
    // taken relative to the holder would read x = 13, not 3.
    holder.transform().SetPosition({10, 0, 0});
    GameObject& a = pool->InstantiatePooled(guest, {3, 4, 0}, {0, 0, 90}, &holder);
    EXPECT_EQ(a.parent(), &holder);
    EXPECT_EQ(a.transform().position(), (Vec3{3, 4, 0}));
    EXPECT_FLOAT_EQ(a.transform().eulerAngles().z, 90.0f);

    pool->ObjectBackToPool(a);
    EXPECT_EQ(a.parent(), container);
    EXPECT_EQ(a.transform().position(), Vec3::Zero());
    EXPECT_FALSE(a.activeSelf());

    // Handing out a moved it to the back and its return did not change that, so the other copy
    // comes first and a second.
    GameObject& b = pool->InstantiatePooled(guest, Vec3::Zero(), Vec3::Zero());
    EXPECT_NE(&b, &a);
    EXPECT_EQ(&pool->InstantiatePooled(guest, {1, 2, 0}, Vec3::Zero()), &a);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_EQ(a.transform().position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(Queue(guest).size(), 2u);
}

TEST_F(PoolManagerTest, TemplateNeverPreFilledGetsItsQueueOnTheSpot) {
    // Uses count rather than Queue, which could create the missing entry by looking for it.
    ASSERT_EQ(pool->pool.count(guest.id), 0u);
    GameObject& copy = pool->InstantiatePooled(guest, {5, 0, 0}, Vec3::Zero());
    EXPECT_EQ(Queue(guest), (std::vector<GameObject*>{&copy}));
    EXPECT_EQ(copy.name(), "Gambler");
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_EQ(copy.transform().position(), (Vec3{5, 0, 0}));
}

TEST_F(PoolManagerTest, CopiesDoNotStartUntilHandedOut) {
    pool->AddInstancesToPool(guest, 2);
    // The copies exist during this frame but are inactive, so it must not wake them.
    engine.Step();
    std::vector<GameObject*> copies = Queue(guest);
    for (GameObject* copy : copies) {
        EXPECT_EQ(copy->GetComponent<StartCounter>()->awakes, 0);
    }
    pool->InstantiatePooled(guest, Vec3::Zero(), Vec3::Zero());
    engine.Step();
    // The copy that was handed out starts once, while the one still idle is not even woken.
    EXPECT_EQ(copies[0]->GetComponent<StartCounter>()->starts, 1);
    EXPECT_EQ(copies[1]->GetComponent<StartCounter>()->awakes, 0);
    EXPECT_EQ(copies[1]->GetComponent<StartCounter>()->starts, 0);
}

TEST_F(PoolManagerTest, SecondPoolRemovesItselfAndMakesNothing) {
    GameObject& other = engine.CreateGameObject("OtherPool");
    PoolManager& second = other.AddComponent<PoolManager>();
    second.coinParticles = &coin;
    second.numberOfCoinParticles = 5;
    // A Ref turns false once its object is gone, whereas the plain references to the second pool
    // must not be used after the step.
    engine::Ref<GameObject> otherRef = other.ref();
    engine.Step();
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(PoolManager::Instance(), pool);
    EXPECT_EQ(Queue(coin).size(), 3u);
}

TEST_F(PoolManagerTest, CopyDestroyedElsewhereIsSkipped) {
    pool->AddInstancesToPool(guest, 2);
    std::vector<GameObject*> idle = Queue(guest);
    engine.Destroy(*idle[0]);
    // Lets the destruction finish before the pool is asked again.
    engine.Step();
    EXPECT_EQ(&pool->InstantiatePooled(guest, Vec3::Zero(), Vec3::Zero()), idle[1]);
    // The dead entry is dropped from the queue, not just passed over, and no new copy is made in
    // its place.
    EXPECT_EQ(Queue(guest), (std::vector<GameObject*>{idle[1]}));
}

}  // namespace
