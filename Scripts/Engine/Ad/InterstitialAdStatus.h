#pragma once

#include <cstdint>

namespace Engine::Ad {

enum class InterstitialAdStatusEnum : int32_t { NONE = 0, SHOWING = 1, CLOSED = 2 };

// The state of one showing of an interstitial, handed out by the provider
// and polled by whoever waits for the advert to go.
struct InterstitialAdStatus {
  InterstitialAdStatusEnum Status = InterstitialAdStatusEnum::NONE;
};

}  // namespace Engine::Ad
