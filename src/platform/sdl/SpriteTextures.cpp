/*
 * Picks a texture for every sprite drawn and has the missing ones rasterised. Get looks for the
 * exact size, then, while the size is changing, for a rounded one; failing both, it asks a worker
 * and lends the nearest texture meanwhile. EndFrame steps the frame counter that due dates and
 * ages are measured by, then installs finished pictures. Textures enter the map through Install,
 * which also frees the sprite's outdated ones. No lock guards the shared maps, so calls belong on
 * one thread.
 */
#include "platform/sdl/SpriteTextures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/Sprite.h"
#include "engine/resources/TextFile.h"

SpriteTextures::SpriteTextures(SDL_Renderer& renderer, RasterCache* cache)
    : renderer_(renderer), rasteriser_(cache) {
    SDL_RendererInfo info{};
    copiesTints_ =
        SDL_GetRendererInfo(&renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SpriteTextures::FreeSurface::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

// A sprite counts by its address, so it must stay there while the maps hold it.
size_t SpriteTextures::KeyHash::operator()(const Key& key) const {
    size_t h = std::hash<const void*>{}(key.sprite);
    h ^= static_cast<size_t>(key.width) * 0x9E3779B1u + (h << 6) + (h >> 2);
    h ^= static_cast<size_t>(key.height) * 0x85EBCA77u + (h << 6) + (h >> 2);
    return h;
}

int SpriteTextures::RoundSize(float pixels) {
    // Written as a negation so that NaN, which fails the comparison, also ends here and never
    // reaches the cast.
    if (!(pixels > 0.0f)) {
        return 1;
    }
    int wanted = static_cast<int>(std::ceil(std::min(pixels, static_cast<float>(maxPixels))));
    if (wanted <= 32) {
        return std::max(4, (wanted + 3) / 4 * 4);
    }
    // Eight steps an octave: 33..64 in steps of 4, 65..128 in steps of 8, ...
    int octave = 1;
    // Ends at the largest power of two not above wanted: for 70 that is 64, so the step is 8 and
    // the result 72.
    while ((octave << 1) <= wanted) {
        octave <<= 1;
    }
    int step = octave / 8;
    return std::min(maxPixels, (wanted + step - 1) / step * step);
}

const std::string* SpriteTextures::SvgOf(const engine::Sprite& sprite, std::string& error) {
    auto found = svgTexts_.find(&sprite);
    if (found != svgTexts_.end()) {
        return &found->second;
    }
    engine::Result<std::string> text = engine::TextFile::Read(sprite.File(), "the picture");
    if (!text) {
        error = text.Error();
        return nullptr;
    }
    if (text.Value().empty()) {
        error = "cannot read the picture " + sprite.File() + ": the file is empty";
        return nullptr;
    }
    // The address holds while other texts are added, as unordered_map does not move its elements;
    // jobs on the workers read through it.
    return &svgTexts_.emplace(&sprite, std::move(text).Value()).first->second;
}

bool SpriteTextures::KeyLess::operator()(const Key& a, const Key& b) const {
    if (a.sprite != b.sprite) {
        // std::less orders unrelated pointers consistently, which a bare < does not promise.
        // EndFrame sorts by this order and Get searches by it, so both must use the same one.
        return std::less<const engine::Sprite*>{}(a.sprite, b.sprite);
    }
    return a.width != b.width ? a.width < b.width : a.height < b.height;
}

SpriteTextures::Slot* SpriteTextures::Find(const Key& key) {
    auto found = textures_.find(key);
    if (found == textures_.end()) {
        return nullptr;
    }
    found->second.lastUsed = frame_;
    return &*found;
}

// Leaves lastUsed alone, so a caller drawing from the result must stamp it. For 50 x 50, a 56 x 56
// texture (12 away) beats a 40 x 40 one (20 away).
SpriteTextures::Slot* SpriteTextures::Nearest(const Key& key) {
    Slot* nearest = nullptr;
    long best = 0;
    for (auto& slot : textures_) {
        if (slot.first.sprite != key.sprite) {
            continue;
        }
        long distance = std::labs(static_cast<long>(slot.first.width) - key.width) +
                        std::labs(static_cast<long>(slot.first.height) - key.height);
        // Ties go to the larger texture, then the wider: the same one whatever the map's
        // order.
        bool better = nearest == nullptr || distance < best ||
                      (distance == best && (slot.first.height > nearest->first.height ||
                                            (slot.first.height == nearest->first.height &&
                                             slot.first.width > nearest->first.width)));
        if (better) {
            nearest = &slot;
            best = distance;
        }
    }
    return nearest;
}

// Prepare and Get both build their keys here, so Get finds what was prepared. A side of 63.5 gives
// 64; 0.2 rounds to 0 and is raised to 1.
SpriteTextures::Key SpriteTextures::ExactKey(const engine::Sprite& sprite, float width,
                                             float height) {
    auto exactly = [](float pixels) {
        return std::clamp(static_cast<int>(std::lround(pixels)), 1, maxPixels);
    };
    return {&sprite, exactly(width), exactly(height)};
}

void SpriteTextures::Prepare(const engine::Sprite& sprite, float width, float height) {
    if (!drawn_.insert(&sprite).second) {
        return;
    }
    Key key = ExactKey(sprite, width, height);
    std::string error;
    const std::string* svg = SvgOf(sprite, error);
    if (svg == nullptr) {
        // Get tries again and says why it could not.
        return;
    }
    uint64_t job = rasteriser_.Start(
        {svg, sprite.File(), ContentHashOf(sprite, *svg), key.width, key.height, true}, true);
    preparing_.push_back({key, job});
}

// A picture that failed gets no texture and its error is dropped here; Get then finds nothing for
// the sprite, rasterises it at once and reports.
void SpriteTextures::FinishPreparing() {
    for (const Prepared& prepared : preparing_) {
        SvgRasteriser::Result result = rasteriser_.Wait(prepared.job);
        ++rasterised_;
        fromDiskCache_ += result.fromCache ? 1 : 0;
        std::string error;
        if (result.pixels) {
            Install(prepared.key, false, false, std::move(result.pixels), result.covers, error);
        }
    }
    preparing_.clear();
}

SpriteTextures::Picture SpriteTextures::Get(const engine::Sprite& sprite, float width, float height,
                                            TintedCopies::Tint tint, std::string& error) {
    Key exact = ExactKey(sprite, width, height);
    askedNow_.push_back(exact);
    Slot* slot = Find(exact);
    if (slot == nullptr) {
        // Steady means the same key was asked for last frame: 100 then 100 wants 100, while 100
        // then 101 wants RoundSize(101), which is 104.
        bool steady =
            std::binary_search(askedBefore_.begin(), askedBefore_.end(), exact, KeyLess{});
        Key wanted = steady ? exact : Key{&sprite, RoundSize(width), RoundSize(height)};
        slot = Find(wanted);
        if (slot == nullptr) {
            Slot* shown = Nearest(exact);
            bool failedBefore = std::find(failed_.begin(), failed_.end(), wanted) != failed_.end();
            if (shown == nullptr || failedBefore) {
                // Nothing of it to show meanwhile (or the worker failed at it): now, at the
                // size it is drawn.
                std::erase(failed_, wanted);
                drawn_.insert(&sprite);
                slot = Rasterise(exact, false, false, error);
            } else {
                // Ask leaves textures_ alone, so shown stays valid. The stamp keeps that texture
                // from being freed while it stands in.
                Ask(wanted, !steady, false);
                shown->second.lastUsed = frame_;
                slot = shown;
            }
        }
    }
    if (slot == nullptr) {
        return {};
    }
    // An exact-size entry made in frame 10 is steady from frame 40 on; a rounded one is not,
    // whatever its age.
    bool steady = !slot->second.rounded && frame_ - slot->second.made >= steadyFrames;
    if (!copiesTints_ || tint.White() || !steady) {
        return {&slot->second.texture, false};
    }
    return Tinted(*slot, tint);
}

SpriteTextures::Picture SpriteTextures::Tinted(Slot& slot, TintedCopies::Tint tint) {
    // Rasterised once more to keep its pixels (the same entry, now with them); until then,
    // or should that fail, the renderer tints the texture it has.
    Entry& entry = slot.second;
    // The job repeats the entry's own key, so Install later puts the pixels into this entry
    // instead of adding another.
    if (!entry.pixels) {
        Ask(slot.first, false, true);
        return {&entry.texture, false};
    }
    if (const SdlTexture* copy =
            copies_.Get(renderer_, slot.first.sprite, *entry.pixels, tint, frame_)) {
        return {copy, true};
    }
    return {&entry.texture, false};
}

uint64_t SpriteTextures::ContentHashOf(const engine::Sprite& sprite, const std::string& svg) {
    auto [at, added] = contentHashes_.try_emplace(&sprite, 0);
    if (added) {
        at->second = RasterCache::Hash(svg.data(), svg.size());
    }
    return at->second;
}

SpriteTextures::Slot* SpriteTextures::Rasterise(const Key& key, bool rounded, bool keepPixels,
                                                std::string& error) {
    const engine::Sprite& sprite = *key.sprite;
    ++rasterised_;
    const std::string* svg = SvgOf(sprite, error);
    if (svg == nullptr) {
        return nullptr;
    }
    // The last flag lets exact sizes alone through the disk cache.
    SvgRasteriser::Result result = rasteriser_.Now(
        {svg, sprite.File(), ContentHashOf(sprite, *svg), key.width, key.height, !rounded});
    fromDiskCache_ += result.fromCache ? 1 : 0;
    if (!result.pixels) {
        error = "cannot draw the picture " + sprite.File() + ": " + result.error;
        return nullptr;
    }
    return Install(key, rounded, keepPixels, std::move(result.pixels), result.covers, error);
}

// A request made while the sprite has a promise is dropped, not queued; Get repeats it on a later
// frame if it is still needed.
void SpriteTextures::Ask(const Key& key, bool rounded, bool keepPixels) {
    for (const Promise& promise : promises_) {
        if (promise.key.sprite == key.sprite) {
            return;
        }
    }
    std::string error;
    const std::string* svg = SvgOf(*key.sprite, error);
    if (svg == nullptr) {
        failed_.push_back(key);
        return;
    }
    uint64_t job = rasteriser_.Start({svg, key.sprite->File(), ContentHashOf(*key.sprite, *svg),
                                      key.width, key.height, !rounded});
    // Asked for in frame 10, it is due in 16: EndFrame steps the counter to 16 and installs it
    // before that frame is drawn.
    promises_.push_back({key, rounded, keepPixels, job, frame_ + promiseFrames});
}

void SpriteTextures::KeepPromises() {
    // Uploading a texture costs time by its pixels: a frame takes up to its share, the
    // promises left over are kept on the next ones (in the order they were made, so the
    // same frames still draw the same pixels).
    uint64_t uploaded = 0;
    for (size_t i = 0; i < promises_.size();) {
        uint64_t pixels = static_cast<uint64_t>(promises_[i].key.width) *
                          static_cast<uint64_t>(promises_[i].key.height);
        if (promises_[i].due > frame_) {
            ++i;
            continue;
        }
        // The first due promise passes whatever its size, so a 2048 x 2048 picture, four times the
        // share, still gets in. Later ones that exceed the share end the loop, so smaller ones
        // cannot overtake them.
        if (uploaded > 0 && uploaded + pixels > uploadPixelsPerFrame) {
            break;
        }
        uploaded += pixels;
        // Copied out because erase destroys the element; i then stands at the next promise and is
        // not stepped.
        Promise promise = promises_[i];
        promises_.erase(promises_.begin() + static_cast<std::ptrdiff_t>(i));
        SvgRasteriser::Result result = rasteriser_.Wait(promise.job);
        ++rasterised_;
        fromDiskCache_ += result.fromCache ? 1 : 0;
        std::string error;
        if (!result.pixels || Install(promise.key, promise.rounded, promise.keepPixels,
                                      std::move(result.pixels), result.covers, error) == nullptr) {
            failed_.push_back(promise.key);
        }
    }
}

SpriteTextures::Slot* SpriteTextures::Install(const Key& key, bool rounded, bool keepPixels,
                                              RasterCache::Pixels pixels, bool covers,
                                              std::string& error) {
    // Uploaded before anything is freed, so a failure leaves the sprite's present textures in
    // place.
    SdlTexture texture = SdlTexture::FromSurface(renderer_, *pixels, covers);
    if (!texture) {
        error = "cannot draw the picture " + key.sprite->File() + ": " + SDL_GetError();
        return nullptr;
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        const Entry& other = it->second;
        // In frame 20, a texture last drawn in 18 goes and one drawn in 19 stays, unless it and
        // the new one are both rounded. One stamped in 20 stays, so this cannot free a texture Get
        // has handed out in the same frame.
        bool undrawn =
            other.lastUsed + 1 < frame_ || (rounded && other.rounded && other.lastUsed != frame_);
        bool stale = it->first.sprite == key.sprite && !(it->first == key) && undrawn;
        it = stale ? textures_.erase(it) : std::next(it);
    }
    auto [found, added] = textures_.try_emplace(key);
    Entry& entry = found->second;
    // Rasterising a picture again for its pixels keeps made, so its count towards steady does not
    // start over.
    if (added) {
        entry.made = frame_;
    }
    entry.texture = std::move(texture);
    entry.lastUsed = frame_;
    entry.rounded = rounded;
    entry.pixels.reset(keepPixels ? pixels.release() : nullptr);
    return &*found;
}

void SpriteTextures::EndFrame() {
    // Stepped first, so that promises due in the coming frame are in place before it is drawn.
    ++frame_;
    KeepPromises();
    askedBefore_.swap(askedNow_);
    askedNow_.clear();
    std::sort(askedBefore_.begin(), askedBefore_.end(), KeyLess{});
    if (frame_ % 60 != 0) {
        return;
    }
    // Checked on every 60th frame, so a texture goes after 301 to 360 frames undrawn.
    std::erase_if(textures_, [this](const auto& entry) {
        return frame_ - entry.second.lastUsed > keepFrames;
    });
    copies_.Age(frame_);
}

void SpriteTextures::Clear() {
    // Waits for the jobs in hand, so no result is left behind for the promises forgotten below.
    // SVG texts and hashes stay, sparing a second read.
    rasteriser_.Drop();
    drawn_.clear();
    preparing_.clear();
    promises_.clear();
    failed_.clear();
    textures_.clear();
    copies_.Clear();
    askedNow_.clear();
    askedBefore_.clear();
}
