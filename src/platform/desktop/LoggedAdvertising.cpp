/*
 * Logs each request; onClosed, when set, runs before ShowInterstitial returns, so callers must be
 * ready for it by then.
 */
#include "platform/desktop/LoggedAdvertising.h"

void LoggedAdvertising::ShowBanner() {
    log_.Info("Ads: show banner (top, smart)");
}

void LoggedAdvertising::HideBanner() {
    log_.Info("Ads: hide banner");
}

void LoggedAdvertising::ShowInterstitial(std::function<void()> onClosed) {
    log_.Info("Ads: show interstitial");
    if (onClosed) {
        onClosed();
    }
}
