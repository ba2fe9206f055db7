#pragma once

#include <memory>

#include "Scripts/Engine/Ad/RewardedAdStatus.h"

namespace Engine::Ad {
class RewardedListener;
}

namespace Engine::Ad::Sdk {

// Rewarded adverts have no unit in this game: a load only marks itself
// loading, and a showing stays SHOWING. Nothing in the game calls it.
class SdkRewardedAdProvider {
 public:
  bool IsLoaded = false;
  bool IsLoading = false;

  void Load() { IsLoading = true; }
  std::shared_ptr<RewardedAdStatus> Show(RewardedListener*) {
    auto status = std::make_shared<RewardedAdStatus>();
    status->Status = RewardedAdStatusEnum::SHOWING;
    return status;
  }
};

}  // namespace Engine::Ad::Sdk
