/*
 * Checks when two boxes count as meeting and which objects are told. Boxes are placed by hand, a
 * Step runs the physics, and ContactLog components write the contacts they hear of into a shared
 * log whose order is compared as well. A contact is reported when an overlap begins, not while it
 * lasts, so the tests run several Steps and also look at the engine's contact count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using engine::BoxCollider2D;
using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;
using engine::Vec3;

// Writes "self<-other" for every contact its object hears of.
struct ContactLog : Component {
    // The optional callback runs after the entry is written, so a test can change the boxes from
    // inside a contact and still see that it was reported.
    ContactLog(std::vector<std::string>& log, std::function<void(BoxCollider2D&)> then = {})
        : log_(log), then_(std::move(then)) {}
    void OnTriggerEnter2D(BoxCollider2D& other) override {
        log_.push_back(gameObject().name() + "<-" + other.gameObject().name());
        // Calling an empty std::function throws, and most logs are made without a callback.
        if (then_) {
            then_(other);
        }
    }
    std::vector<std::string>& log_;
    std::function<void(BoxCollider2D&)> then_;
};

class Physics2DTest : public ::testing::Test {
protected:
    // A box at `x`; with a body when `body` is set.
    BoxCollider2D& Box(const char* name, float x, bool trigger, bool body,
                       GameObject* parent = nullptr) {
        GameObject& o = engine.CreateGameObject(name, parent);
        // The position is local, so for a box with a parent x is the distance from that parent.
        o.transform().SetLocalPosition({x, 0.0f, 0.0f});
        if (body) {
            o.AddComponent<Rigidbody2D>();
        }
        BoxCollider2D& box = o.AddComponent<BoxCollider2D>();
        box.SetIsTrigger(trigger);
        o.AddComponent<ContactLog>(log);
        return box;
    }
    // Returns the entries of this one frame: the log is cleared first, so whatever was written
    // earlier does not count.
    std::vector<std::string> Step() {
        log.clear();
        engine.Step();
        return log;
    }
    using Log = std::vector<std::string>;

    // Declared before the engine so that it is destroyed after it; the ContactLog components hold
    // a reference to it.
    Log log;
    Engine engine;
};

TEST_F(Physics2DTest, EntersOnceEachTimeAnOverlapBegins) {
    BoxCollider2D& sweep = Box("sweep", 0.0f, true, false);
    BoxCollider2D& guest = Box("guest", 5.0f, true, true);
    EXPECT_EQ(Step(), Log{});

    guest.transform().SetPosition({0.5f, 0.0f, 0.0f});
    // A box is one unit wide, so at 0.5 the guest covers 0 to 1 and the sweep -0.5 to 0.5. Both
    // sides hear of the contact.
    EXPECT_EQ(Step(), (Log{"sweep<-guest", "guest<-sweep"}));
    EXPECT_EQ(Step(), Log{});
    // Moved, but still overlapping by 0.1 in x, so the contact goes on and is not reported again.
    guest.transform().SetPosition({0.9f, 0.3f, 0.0f});
    EXPECT_EQ(Step(), Log{});
    // The pair counts once, although two objects were told.
    EXPECT_EQ(engine.physics().contactCount(), 1u);

    guest.transform().SetPosition({3.0f, 0.0f, 0.0f});
    EXPECT_EQ(Step(), Log{});
    EXPECT_EQ(engine.physics().contactCount(), 0u);
    // This time the box without a body moves. The guest's body is enough for the pair, and the
    // ended contact begins anew.
    sweep.transform().SetPosition({2.5f, 0.0f, 0.0f});
    EXPECT_EQ(Step(), (Log{"sweep<-guest", "guest<-sweep"}));
}

TEST_F(Physics2DTest, NoContactUnlessBothBoxesTakePartAndOneHasASimulatedBody) {
    struct Case {
        const char* name;
        std::function<void(BoxCollider2D& sweep, BoxCollider2D& guest)> change;
    };
    // Each change spoils one condition of a pair that would otherwise meet. The lambdas take auto
    // parameters, so the type of g is dependent and GetComponent needs the word template in front
    // of it.
    const Case cases[] = {
        {"guest box disabled", [](auto&, auto& g) { g.SetEnabled(false); }},
        {"guest inactive", [](auto&, auto& g) { g.gameObject().SetActive(false); }},
        {"body not simulated",
         [](auto&, auto& g) { g.template GetComponent<Rigidbody2D>()->SetSimulated(false); }},
        {"body disabled",
         [](auto&, auto& g) { g.template GetComponent<Rigidbody2D>()->SetEnabled(false); }},
        {"neither is a trigger",
         [](auto& s, auto& g) {
             s.SetIsTrigger(false);
             g.SetIsTrigger(false);
         }},
        {"boxes only touch",
         [](auto&, auto& g) {
             // The half widths add up to 0.5 + 0.5 = 1, exactly the distance: a shared edge is no
             // overlap.
             g.transform().SetPosition({1.0f, 0, 0});
         }},
        {"box shrunk away",
         [](auto&, auto& g) {
             // The guest at 0.5 with offset 0.6 has its box centred on 1.1, from 0.85 to 1.35,
             // beyond the sweep's edge at 0.5.
             g.SetSize({0.5f, 0.5f});
             g.SetOffset({0.6f, 0.0f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so one change cannot carry over into the next.
        Engine fresh;
        Log heard;
        auto box = [&](const char* name, bool body) -> BoxCollider2D& {
            GameObject& o = fresh.CreateGameObject(name);
            if (body) {
                o.AddComponent<Rigidbody2D>();
            }
            BoxCollider2D& b = o.AddComponent<BoxCollider2D>();
            b.SetIsTrigger(true);
            o.AddComponent<ContactLog>(heard);
            return b;
        };
        BoxCollider2D& sweep = box("sweep", false);
        BoxCollider2D& guest = box("guest", true);
        guest.transform().SetPosition({0.5f, 0.0f, 0.0f});
        c.change(sweep, guest);
        fresh.Step();
        // A second frame, so that a contact reported late would be caught too.
        fresh.Step();
        EXPECT_EQ(heard, Log{});
    }
    // Two boxes without a body never meet, nor do two boxes of one body.
    Box("static a", 0.0f, true, false);
    Box("static b", 0.5f, true, false);
    // Far from the two static boxes, because the car's body would make a contact with them
    // possible. Its part sits at 10.2 and overlaps it, but both belong to the same body.
    BoxCollider2D& left = Box("car", 10.0f, true, true);
    Box("car part", 0.2f, true, false, &left.gameObject());
    EXPECT_EQ(Step(), Log{});
}

TEST_F(Physics2DTest, ABoxSwitchedOffAndOnWhileOverlappingEntersAgain) {
    Box("sweep", 0.0f, true, false);
    BoxCollider2D& guest = Box("guest", 0.5f, true, true);
    EXPECT_EQ(Step().size(), 2u);

    guest.SetEnabled(false);
    // No Step runs between off and on, and still the old contact is forgotten: switching a box off
    // ends its contacts, so the next frame sees a new overlap.
    guest.SetEnabled(true);
    EXPECT_EQ(Step(), (Log{"sweep<-guest", "guest<-sweep"}));

    guest.gameObject().SetActive(false);
    EXPECT_EQ(Step(), Log{});
    guest.gameObject().SetActive(true);
    EXPECT_EQ(Step(), (Log{"sweep<-guest", "guest<-sweep"}));

    Rigidbody2D& body = *guest.GetComponent<Rigidbody2D>();
    // The same holds for the body: without simulation the contact ends, and it enters again
    // afterwards although nothing has moved.
    body.SetSimulated(false);
    EXPECT_EQ(Step(), Log{});
    body.SetSimulated(true);
    EXPECT_EQ(Step(), (Log{"sweep<-guest", "guest<-sweep"}));
}

TEST_F(Physics2DTest, ABodyOnAParentCountsAndItsObjectHearsTheContactToo) {
    Box("sweep", 0.0f, true, false);
    GameObject& guest = engine.CreateGameObject("guest");
    guest.transform().SetPosition({4.0f, 0.0f, 0.0f});
    guest.AddComponent<Rigidbody2D>();
    guest.AddComponent<ContactLog>(log);
    BoxCollider2D& art = Box("art", 0.0f, true, false, &guest);
    art.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    EXPECT_EQ(Step(), Log{});
    // The art's box is 2 units wide now, so it reaches the sweep from 1.2 away.
    guest.transform().SetPosition({1.2f, 0.0f, 0.0f});
    // At 1.2 the art covers 0.2 to 2.2 and the sweep ends at 0.5. The sweep is told of the box it
    // met, the art, and not of the body's object; on the other side both the art and the guest
    // that holds the body hear of it.
    EXPECT_EQ(Step(), (Log{"sweep<-art", "art<-sweep", "guest<-sweep"}));
}

TEST_F(Physics2DTest, HandlersMaySwitchBoxesOffDuringTheStep) {
    // The sweep hands the first guest it touches back to the pool, as the clean-floor
    // effect does, and switches the trigger of the next one off.
    GameObject& sweep = engine.CreateGameObject("sweep");
    sweep.AddComponent<BoxCollider2D>().SetIsTrigger(true);
    sweep.AddComponent<ContactLog>(log, [](BoxCollider2D& other) {
        if (other.gameObject().name() == "first") {
            other.gameObject().SetActive(false);
        } else {
            other.SetEnabled(false);
        }
    });
    BoxCollider2D& first = Box("first", 5.0f, true, true);
    BoxCollider2D& second = Box("second", 5.0f, true, true);
    // Both guests stand at 5, out of the sweep's reach. What this frame logs is not looked at, and
    // the next Step clears it.
    Step();
    first.transform().SetPosition({0.2f, 0.0f, 0.0f});
    second.transform().SetPosition({-0.2f, 0.0f, 0.0f});
    // The guests also overlap each other, but both are out before that pair's turn, and
    // neither hears of the sweep once it has switched them off.
    EXPECT_EQ(Step(), (Log{"sweep<-first", "sweep<-second"}));
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_FALSE(second.enabled());
    // Boxes that are disabled or on an inactive object leave the physics, so only the sweep is
    // still counted.
    EXPECT_EQ(engine.physics().colliderCount(), 1u);
    EXPECT_EQ(engine.physics().contactCount(), 0u);
}

}  // namespace
