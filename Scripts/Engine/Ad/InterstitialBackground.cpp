/*
 * Fades a full-screen image in and out around an advert. Show and Hide each stop the other's
 * sequence before starting their own, so the latest call wins, and displayed turns true only when
 * a fade-in has run its course.
 */
#include "Scripts/Engine/Ad/InterstitialBackground.h"

#include <stdexcept>

#include "Platform/Core/Object.h"
#include "Platform/Widgets/Image.h"
#include "Scripts/Extensions/TweenExtensions.h"

namespace Engine::Ad {

void InterstitialBackground::Awake() {
  if (!image) throw std::logic_error("InterstitialBackground: image is not set");
}

void InterstitialBackground::Show() {
  GetObject().SetActive(true);
  StopSequence(_running);
  _running = StartSequence(ShowSequence());
}

void InterstitialBackground::Hide() {
  StopSequence(_running);
  _running = StartSequence(HideSequence());
}

void InterstitialBackground::Fade(Platform::Color to) {
  // The old fade is ended first, or two would drive the same colour.
  if (_fade.IsActive()) _fade.Kill(false);
  _fade = Platform::Tweens::ColorTo(*image, to, duration);
}

Platform::Sequence InterstitialBackground::ShowSequence() {
  image->SetColor(colorInvisible);
  Fade(colorVisible);
  const auto fading = [this] { return Extensions::TweenExtensions::IsActiveAndPlaying(_fade); };
  co_await Platform::Wait::While(fading);
  displayed = true;
}

Platform::Sequence InterstitialBackground::HideSequence() {
  displayed = false;
  // Starts from the present colour, so hiding halfway through a fade-in does not jump.
  Fade(colorInvisible);
  const auto fading = [this] { return Extensions::TweenExtensions::IsActiveAndPlaying(_fade); };
  co_await Platform::Wait::While(fading);
  GetObject().SetActive(false);
}

}  // namespace Engine::Ad
