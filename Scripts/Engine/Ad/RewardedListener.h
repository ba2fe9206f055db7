#pragma once

namespace Engine::Ad {

// Told when the player has earned the reward of a rewarded advert.
class RewardedListener {
 public:
  virtual ~RewardedListener() = default;
  virtual void OnRewarded() = 0;
};

}  // namespace Engine::Ad
