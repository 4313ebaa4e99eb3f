/*
 * Builds a centred row of page dots and marks the current one; SetDotStatus works on the dots that
 * CreateDots last made.
 */
#include "frontend/PageDots.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void PageDots::CreateDots(int pages) {
    for (engine::Image* old : dotsRenderers) {
        engine().Destroy(old->gameObject());
    }
    dotsRenderers.clear();
    // The old dots are already gone here, so a missing template leaves none.
    if (dot == nullptr) {
        return;
    }
    for (int page = 0; page < pages; ++page) {
        engine::GameObject& made = engine().Instantiate(*dot, &gameObject());
        made.SetActive(true);
        if (auto* rect = made.GetComponent<engine::RectTransform>()) {
            // Centres the row on this object: four pages at a spacing of 20 give -30, -10, 10 and
            // 30.
            float x =
                (static_cast<float>(page) - static_cast<float>(pages - 1) * 0.5f) * dotSpacing;
            rect->SetAnchoredPosition({x, 0.0f});
        }
        if (auto* image = made.GetComponent<engine::Image>()) {
            dotsRenderers.push_back(image);
        }
    }
}

void PageDots::SetDotStatus(int currentPage) {
    for (size_t page = 0; page < dotsRenderers.size(); ++page) {
        engine::Image& image = *dotsRenderers[page];
        // Pages count from 0; a number out of range leaves no dot marked.
        bool current = static_cast<int>(page) == currentPage;
        image.SetColor(current ? currentDotColor : otherDotColor);
        float scale = current ? currentDotScale : otherDotScale;
        image.transform().SetLocalScale({scale, scale, 1.0f});
    }
}
