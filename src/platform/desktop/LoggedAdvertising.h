#pragma once

#include "common/IAdvertising.h"
#include "engine/core/Log.h"

// The desktop's advertising: no adverts, a log line for each request ("Ads: show banner
// (top, smart)", "Ads: hide banner", "Ads: show interstitial"); an interstitial closes at
// once.
class LoggedAdvertising final : public IAdvertising {
public:
    explicit LoggedAdvertising(engine::Log& log) : log_(log) {}

    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial(std::function<void()> onClosed) override;

private:
    engine::Log& log_;
};
