#include "platform/sdl/PhoneCutouts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Screen.h"

namespace {

// The notch covers this much of its edge and most of the inset's depth, as on a phone
// whose status bar stands beside it.
constexpr float notchLength = 0.4f;
constexpr float notchDepth = 0.8f;

// How far a quarter circle of radius `r` stands in from its straight edges on the row
// `row` pixels from the corner's edge.
int CornerInset(float r, int row) {
    float dy = r - (static_cast<float>(row) + 0.5f);
    if (dy <= 0.0f) {
        return 0;
    }
    return static_cast<int>(std::lround(r - std::sqrt(std::max(0.0f, r * r - dy * dy))));
}

// A notch `depth` deep and `length` long, in the middle of one edge of `box`, rounded where
// it meets the picture. `edge` 0 top, 1 left, 2 right.
void AddNotch(std::vector<SDL_Rect>& rects, const Letterbox& box, int edge, float depth,
              float length) {
    int rows = static_cast<int>(std::lround(depth));
    float radius = depth * 0.5f;
    int along = edge == 0 ? box.width() : box.height();
    int start = (along - static_cast<int>(std::lround(length))) / 2;
    int span = static_cast<int>(std::lround(length));
    for (int row = 0; row < rows; ++row) {
        // Rows counted from the notch's rounded end (the one inside the picture).
        int inset = CornerInset(radius, row);
        int from = start + inset;
        int count = span - 2 * inset;
        if (count <= 0) {
            continue;
        }
        int depthAt = rows - 1 - row;
        if (edge == 0) {
            rects.push_back({box.x() + from, box.y() + depthAt, count, 1});
        } else if (edge == 1) {
            rects.push_back({box.x() + depthAt, box.y() + from, 1, count});
        } else {
            rects.push_back({box.x() + box.width() - 1 - depthAt, box.y() + from, 1, count});
        }
    }
}

// The four corners, rounded with the radii of the top and bottom edges.
void AddCorners(std::vector<SDL_Rect>& rects, const Letterbox& box, float topRadius,
                float bottomRadius) {
    for (int row = 0; row < static_cast<int>(std::ceil(topRadius)); ++row) {
        int inset = CornerInset(topRadius, row);
        if (inset > 0) {
            rects.push_back({box.x(), box.y() + row, inset, 1});
            rects.push_back({box.x() + box.width() - inset, box.y() + row, inset, 1});
        }
    }
    for (int row = 0; row < static_cast<int>(std::ceil(bottomRadius)); ++row) {
        int inset = CornerInset(bottomRadius, row);
        if (inset > 0) {
            int y = box.y() + box.height() - 1 - row;
            rects.push_back({box.x(), y, inset, 1});
            rects.push_back({box.x() + box.width() - inset, y, inset, 1});
        }
    }
}

}  // namespace

engine::Rect PhoneCutouts::SafeArea(int width, int height) const {
    float sx = static_cast<float>(width) / static_cast<float>(engine::Screen::designWidth);
    float sy = static_cast<float>(height) / static_cast<float>(engine::Screen::designHeight);
    engine::Vec2 min{static_cast<float>(left_) * sx, static_cast<float>(bottom_) * sy};
    engine::Vec2 max{static_cast<float>(width) - static_cast<float>(right_) * sx,
                     static_cast<float>(height) - static_cast<float>(top_) * sy};
    return engine::Rect::MinMax(min, max);
}

void PhoneCutouts::Draw(SDL_Renderer& renderer, const Letterbox& box) const {
    float sx = static_cast<float>(box.width()) / static_cast<float>(engine::Screen::designWidth);
    float sy = static_cast<float>(box.height()) / static_cast<float>(engine::Screen::designHeight);
    std::vector<SDL_Rect> rects;
    if (top_ > 0) {
        AddNotch(rects, box, 0, static_cast<float>(top_) * sy * notchDepth,
                 static_cast<float>(box.width()) * notchLength);
    }
    if (left_ > 0) {
        AddNotch(rects, box, 1, static_cast<float>(left_) * sx * notchDepth,
                 static_cast<float>(box.height()) * notchLength * 0.5f);
    }
    if (right_ > 0) {
        AddNotch(rects, box, 2, static_cast<float>(right_) * sx * notchDepth,
                 static_cast<float>(box.height()) * notchLength * 0.5f);
    }
    AddCorners(rects, box, static_cast<float>(top_) * sy, static_cast<float>(bottom_) * sy);
    if (rects.empty()) {
        return;
    }
    SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&renderer, 0, 0, 0, 255);
    SDL_RenderFillRects(&renderer, rects.data(), static_cast<int>(rects.size()));
}
