#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "autoplay/AutoPlayer.h"
#include "boot/GameAssembly.h"
#include "engine/core/Subscription.h"
#include "engine/math/Rect.h"
#include "platform/desktop/LoggedAdvertising.h"
#include "platform/desktop/NoVideoAdsMediator.h"
#include "platform/web/DrawListExport.h"
#include "platform/web/WebAudioOutput.h"
#include "platform/web/WebOptions.h"

// The game in the browser, as the C ABI (BellhopAbi.cpp) hands it to the page: put together
// as on every platform (GameAssembly) from the module's packaged assets folder, on the
// browser's storage (BrowserSettingsBackend), with no adverts and no rewarded videos
// (LoggedAdvertising and NoVideoAdsMediator, as on the desktop) and the browser's sound
// (WebAudioOutput). The page owns the loop: it feeds input,
// sets the screen, calls Frame with the time since the last frame, then draws drawList() and
// plays sound(). The engine's log goes to the browser's console.
//
// An exception that reaches a frame ends the game: it is logged, Frame says false from then
// on, and the page shows the player that the game stopped.
class WebGame {
    struct Started {};

public:
    // Where the module's file system holds the assets folder (the build packages it there).
    static constexpr const char* assetsRoot = "/assets";

    // Null with one line in `error` saying what failed (an unreadable asset, an unknown scene).
    static std::unique_ptr<WebGame> Start(const WebOptions& options, std::string& error);
    WebGame(Started, const WebOptions& options, uint32_t seed);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    engine::Engine& engine() { return assembly_->engine(); }

    // One frame of `seconds` real time (the engine scales it); then the draw list is taken
    // when drawing is on. False once a frame has thrown: no frame runs after that.
    bool Frame(double seconds);
    // The play area the page draws into, in its pixels, and the part of it free of the
    // phone's cut-outs ((0, 0) lower-left).
    void SetScreen(int width, int height, engine::Rect safeArea);
    // The tab is hidden (true) or shown again: every finger and key is let go first.
    void Pause(bool paused);
    // The page goes away: the quit notification, once.
    void Quit();

    const DrawListExport& drawList() const { return drawList_; }
    WebAudioOutput& sound() { return *sound_; }
    // The report of the run so far, as `bellhop --report` writes it.
    std::string ReportText();

private:
    std::optional<std::string> Load(const WebOptions& options);

    std::chrono::steady_clock::time_point wallStart_;
    std::unique_ptr<LoggedAdvertising> advertising_;
    std::unique_ptr<NoVideoAdsMediator> adsMediator_;
    std::unique_ptr<GameAssembly> assembly_;
    engine::Subscription console_;
    std::unique_ptr<WebAudioOutput> sound_;
    std::optional<AutoPlayer> player_;
    DrawListExport drawList_;
    int64_t frames_ = 0;
    double seconds_ = 0.0;
    bool threw_ = false;
    bool quit_ = false;
};
