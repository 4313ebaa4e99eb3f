/*
 * Turns an interface element into pointer events at the centre of its rectangle on the screen and
 * queues them in the engine's input.
 */
#include "match/Pointer.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

engine::Vec2 Pointer::CentreOf(const engine::GameObject& element) {
    const auto* rect = element.GetComponent<engine::RectTransform>();
    std::optional<engine::Rect> onScreen = rect != nullptr ? rect->ScreenRect() : std::nullopt;
    if (!onScreen) {
        // The failure does not stop the test: callers still queue their event, at (0, 0).
        ADD_FAILURE() << element.name() << " is not on the screen";
        return {};
    }
    return onScreen->center();
}

void Pointer::Tap(engine::Engine& engine, const engine::GameObject& element) {
    // Measured once, so down and up land on the same point.
    engine::Vec2 at = CentreOf(element);
    engine.input().QueuePointerDown(at);
    engine.input().QueuePointerUp(at);
}

void Pointer::Press(engine::Engine& engine, const engine::GameObject& element) {
    engine.input().QueuePointerDown(CentreOf(element));
}

void Pointer::Release(engine::Engine& engine, const engine::GameObject& element) {
    // Measured anew, so the release follows an element that has moved since Press.
    engine.input().QueuePointerUp(CentreOf(element));
}
