#include "scenes/MainMenuStandIn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"

namespace {

// Something on the screen: one interface command a frame.
class Picture final : public engine::Component {
public:
    void Draw(engine::DrawList& list) const override {
        engine::DrawCommand rect;
        rect.kind = engine::DrawKind::Rect;
        rect.size = {10.0f, 10.0f};
        list.Add(engine::DrawLayer::Ui, rect);
    }
};

struct Case {
    const char* name;
    // The run starts on the menu (built before the first frame), else it comes back to the
    // menu from a match at the end of the first frame.
    bool bootsOnTheMenu;
    // Frames are drawn (a window), else not (headless).
    bool drawn;
    // The menu shows something.
    bool menuShowsSomething;
    // The frame at whose end the match is loaded; 0: the run stays on the menu.
    int matchAfterFrame;
};

// The smallest world: a menu with the stand-in and a match scene, no game manager.
TEST(MainMenuStandInTest, AMenuThatDrewNothingStartsAMatchTheFrameAfter) {
    const std::vector<Case> cases = {
        // The first frame has no frame before it: play is pressed in the second.
        {"boot, headless", true, false, false, 2},
        {"boot, window", true, true, false, 2},
        // Back from a match at the end of frame 1: headless, nothing was drawn, so play is
        // pressed at once; the window showed the match in frame 1 and the menu in frame 2.
        {"back from a match, headless", false, false, false, 2},
        {"back from a match, window", false, true, false, 3},
        {"a menu with a screen, window", true, true, true, 0},
        {"back to a menu with a screen, window", false, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        engine.SetDrawEnabled(c.drawn);
        engine.scenes().Register("MainMenu", 0, [&c](engine::Engine& e) {
            engine::GameObject& root = e.CreateGameObject("MainMenu");
            root.AddComponent<MainMenuStandIn>();
            if (c.menuShowsSomething) {
                root.AddComponent<Picture>();
            }
        });
        engine.scenes().Register("Gameplay", 1, [](engine::Engine& e) {
            e.CreateGameObject("Gameplay").AddComponent<Picture>();
        });
        if (c.bootsOnTheMenu) {
            engine.scenes().LoadScene("MainMenu");
            engine.scenes().CarryOutPendingLoad(engine);
        } else {
            engine.scenes().LoadScene("Gameplay");
            engine.scenes().CarryOutPendingLoad(engine);
            engine.scenes().LoadScene("MainMenu");
        }
        int matchAfterFrame = 0;
        for (int frame = 1; frame <= 6 && matchAfterFrame == 0; ++frame) {
            engine.Step();
            if (frame == 1) {
                ASSERT_EQ(engine.scenes().activeSceneName(), "MainMenu");
            }
            if (engine.scenes().activeSceneName() == "Gameplay") {
                matchAfterFrame = frame;
            }
        }
        EXPECT_EQ(matchAfterFrame, c.matchAfterFrame);
    }
}

}  // namespace
