#pragma once

#include <functional>

// The advertising package as the game uses it: a banner at the top of the screen, shown
// at match start and hidden in the main menu, and full-screen interstitials with a close
// callback.
class IAdvertising {
public:
    virtual ~IAdvertising() = default;

    // The banner, at the top of the screen in smart size (as wide as the screen, as tall as
    // the package picks for it).
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // Shows an interstitial; `onClosed` runs once when it has gone, on the main thread
    // (possibly before this returns). Nothing in the game waits for it.
    virtual void ShowInterstitial(std::function<void()> onClosed) = 0;
};
