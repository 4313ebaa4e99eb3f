/*
 * Makes ready-tinted textures and caches them by owner, size and quantised tint. Get looks the key
 * up and, on a miss, multiplies the tint into a new surface, turns that into a texture, lets
 * MakeRoom evict old entries and stores the result. Eviction and Age both measure by the frame
 * number the caller passes in, so it must not run backwards. pixels_ mirrors the summed area of
 * the stored textures, so insertions and erasures have to adjust it.
 */
#include "platform/sdl/TintedCopies.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <functional>

namespace {

uint8_t Step(uint8_t value) {
    // Without the first case 254 would give 256, which wraps to 0 in a uint8_t. Below that, 198 to
    // 201 all give 200, and 253 gives 252.
    return value >= 254 ? 255 : static_cast<uint8_t>((value + 2) / 4 * 4);
}

// value * factor / 255 for every value, rounded.
std::array<uint8_t, 256> Multiplied(uint8_t factor) {
    std::array<uint8_t, 256> table{};
    for (int value = 0; value < 256; ++value) {
        table[static_cast<size_t>(value)] = static_cast<uint8_t>((value * factor + 127) / 255);
    }
    return table;
}

size_t PixelsOf(const SdlTexture& texture) {
    return static_cast<size_t>(texture.width()) * static_cast<size_t>(texture.height());
}

// The picture with `tint` multiplied into every pixel; null when out of memory.
SDL_Surface* TintedPixels(SDL_Surface& pixels, TintedCopies::Tint tint) {
    SDL_Surface* tinted =
        SDL_CreateRGBSurfaceWithFormat(0, pixels.w, pixels.h, 32, SDL_PIXELFORMAT_ARGB8888);
    // A null `tinted` skips the lock, so this exit never owes an unlock; SDL_FreeSurface accepts
    // null.
    if (tinted == nullptr || SDL_LockSurface(&pixels) != 0) {
        SDL_FreeSurface(tinted);
        return nullptr;
    }
    const std::array<uint8_t, 256> r = Multiplied(tint.r);
    const std::array<uint8_t, 256> g = Multiplied(tint.g);
    const std::array<uint8_t, 256> b = Multiplied(tint.b);
    const std::array<uint8_t, 256> a = Multiplied(tint.a);
    for (int y = 0; y < pixels.h; ++y) {
        // Rows are stepped by pitch, in bytes, since a surface may pad them.
        const auto* from = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(pixels.pixels) + static_cast<ptrdiff_t>(y) * pixels.pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(tinted->pixels) +
                                             static_cast<ptrdiff_t>(y) * tinted->pitch);
        for (int x = 0; x < pixels.w; ++x) {
            Uint32 p = from[x];
            to[x] = (static_cast<Uint32>(a[p >> 24]) << 24) |
                    (static_cast<Uint32>(r[(p >> 16) & 0xFF]) << 16) |
                    (static_cast<Uint32>(g[(p >> 8) & 0xFF]) << 8) | b[p & 0xFF];
        }
    }
    SDL_UnlockSurface(&pixels);
    return tinted;
}

}  // namespace

size_t TintedCopies::KeyHash::operator()(const Key& key) const {
    size_t h = std::hash<const void*>{}(key.owner);
    // `r` is widened before its shift because 255 << 24 would overflow an int.
    uint64_t packed = (static_cast<uint64_t>(key.width) << 48) ^
                      (static_cast<uint64_t>(key.height) << 32) ^
                      (static_cast<uint64_t>(key.tint.r) << 24) ^ (key.tint.g << 16) ^
                      (key.tint.b << 8) ^ key.tint.a;
    return h ^ (std::hash<uint64_t>{}(packed) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
}

TintedCopies::Tint TintedCopies::Quantise(Tint tint) {
    return {Step(tint.r), Step(tint.g), Step(tint.b), Step(tint.a)};
}

const SdlTexture* TintedCopies::Get(SDL_Renderer& renderer, const void* owner, SDL_Surface& pixels,
                                    Tint tint, uint64_t frame) {
    Key key{owner, pixels.w, pixels.h, Quantise(tint)};
    auto found = copies_.find(key);
    if (found != copies_.end()) {
        found->second.lastUsed = frame;
        return &found->second.texture;
    }
    ++made_;
    SDL_Surface* tinted = TintedPixels(pixels, key.tint);
    if (tinted == nullptr) {
        return nullptr;
    }
    SdlTexture texture = SdlTexture::FromSurface(renderer, *tinted);
    SDL_FreeSurface(tinted);
    if (!texture) {
        return nullptr;
    }
    // Room is made before the insertion, so the new copy cannot be the one evicted.
    MakeRoom(PixelsOf(texture));
    pixels_ += PixelsOf(texture);
    Copy& copy = copies_[key];
    copy.texture = std::move(texture);
    copy.lastUsed = frame;
    // Growth of the map leaves this pointer valid, but it dangles once a later Get, Age or Clear
    // erases the entry.
    return &copy.texture;
}

void TintedCopies::MakeRoom(size_t incoming) {
    // The loop also ends on an empty map, so a copy larger than the whole budget is still stored,
    // alone.
    while (!copies_.empty() && pixels_ + incoming > pixelBudget) {
        auto oldest = std::min_element(copies_.begin(), copies_.end(), [](auto& x, auto& y) {
            return x.second.lastUsed < y.second.lastUsed;
        });
        pixels_ -= PixelsOf(oldest->second.texture);
        copies_.erase(oldest);
    }
}

void TintedCopies::Age(uint64_t frame) {
    std::erase_if(copies_, [&](const auto& entry) {
        // With lastUsed 100, a copy survives frame 400 and goes at 401. The subtraction is
        // unsigned: a `frame` below lastUsed would wrap and erase the entry.
        bool old = frame - entry.second.lastUsed > keepFrames;
        if (old) {
            pixels_ -= PixelsOf(entry.second.texture);
        }
        return old;
    });
}

void TintedCopies::Clear() {
    copies_.clear();
    pixels_ = 0;
}
