#pragma once

#include "common/IAdsMediator.h"
#include "engine/core/LifeToken.h"

namespace engine {
class Component;
class Engine;
}  // namespace engine

// The developer panel's simulated videos: a mediator that always has a video, shown as a
// full-screen card that counts three seconds down and then reports the reward earned
// (SimulatedVideoPopup; skipping it earns nothing). One video plays at a time: while one
// plays none is ready, and a second one asked for ends at once, not earned.
//
// It draws through `engine`, which must outlive every video it starts; it starts nothing on
// its own, so holding it longer is safe.
class SimulatedVideoAdsMediator final : public IAdsMediator {
public:
    explicit SimulatedVideoAdsMediator(engine::Engine& engine) : engine_(engine) {}

    bool IsAvailable() override;
    void Init() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void CacheRewardVideo(std::string_view campaingName) override;
    void PlayRewardVideo(std::string_view campaingName,
                         RewardVideoCompleteDelegate completeDelegate) override;
    void PlayInterstitial() override;
    bool HasRewardVideo(const RewardData& rewardData) override;
    bool IsRewardVideoReady(const RewardData& rewardData) override;

private:
    bool Playing() const;

    engine::Engine& engine_;
    engine::Ref<engine::Component> playing_;
};
