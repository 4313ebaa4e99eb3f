/*
 * Compares the screen rectangles of the interface's buttons with the safe area. Both public
 * methods use the same walk over the engine's root objects, so ButtonsSeen counts exactly the
 * buttons that ButtonsOutside judges. Nothing is kept between calls.
 */
#include "frontend/SafeAreaCheck.h"

#include <optional>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

// A rounding error of the layout is not a button in the notch.
constexpr float tolerance = 0.01f;

std::string PathOf(const engine::GameObject& object) {
    return object.parent() == nullptr ? object.name()
                                      : PathOf(*object.parent()) + "/" + object.name();
}

template <class Visit>
void EachButton(const engine::Engine& engine, const Visit& visit) {
    std::vector<engine::Button*> buttons;
    for (size_t i = 0; i < engine.RootCount(); ++i) {
        engine.GetRoot(i).GetComponentsInChildren(buttons);
        for (engine::Button* button : buttons) {
            const engine::GameObject& object = button->gameObject();
            const auto* rect = object.GetComponent<engine::RectTransform>();
            if (rect == nullptr || object.GetComponentInParent<engine::Canvas>() == nullptr) {
                continue;
            }
            // A button without a rectangle on the screen is neither judged nor counted.
            std::optional<engine::Rect> onScreen = rect->ScreenRect();
            if (onScreen) {
                visit(object, *onScreen);
            }
        }
        // Each root starts with an empty list, so the buttons of the one before aren't visited
        // again.
        buttons.clear();
    }
}

}  // namespace

std::vector<std::string> SafeAreaCheck::ButtonsOutside(const engine::Engine& engine) {
    engine::Rect safe = engine.screen().safeArea();
    std::vector<std::string> outside;
    EachButton(engine, [&](const engine::GameObject& object, const engine::Rect& box) {
        // One edge over the line is enough. With a safe area that ends at 1788, a top edge at
        // 1788.005 still passes and one at 1788.02 is reported.
        if (box.xMin() < safe.xMin() - tolerance || box.yMin() < safe.yMin() - tolerance ||
            box.xMax() > safe.xMax() + tolerance || box.yMax() > safe.yMax() + tolerance) {
            std::ostringstream line;
            line << PathOf(object) << " [" << box.xMin() << ", " << box.yMin() << " - "
                 << box.xMax() << ", " << box.yMax() << "]";
            outside.push_back(line.str());
        }
    });
    return outside;
}

int SafeAreaCheck::ButtonsSeen(const engine::Engine& engine) {
    int seen = 0;
    EachButton(engine, [&](const engine::GameObject&, const engine::Rect&) { ++seen; });
    return seen;
}
