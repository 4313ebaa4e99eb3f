#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
struct Template;
}  // namespace engine

// The dots under a paged list of rooms (the customization's chooser, the catalogue): one dot a
// page, made from `dot` on this object, `dotSpacing` design units apart and centred; the
// current page's dot in its colour and scale, the others in theirs.
class PageDots : public engine::Component {
public:
    const engine::Template* dot = nullptr;
    std::vector<engine::Image*> dotsRenderers;
    float dotSpacing = 0.0f;
    engine::Color currentDotColor;
    float currentDotScale = 1.0f;
    engine::Color otherDotColor;
    float otherDotScale = 1.0f;

    // Replaces the dots by one for each page.
    void CreateDots(int pages);
    void SetDotStatus(int currentPage);
};
