/*
 * Carries the state of one rewarded advert's showing, NONE until it is set.
 */
#pragma once

#include <cstdint>

namespace Engine::Ad {

enum class RewardedAdStatusEnum : int32_t { NONE = 0, SHOWING = 1, CLOSED = 2 };

struct RewardedAdStatus {
  RewardedAdStatusEnum Status = RewardedAdStatusEnum::NONE;
};

}  // namespace Engine::Ad
