/*
 * Compares the screen's aspect ratio with the reference's and writes the result, 0 for width or 1
 * for height, to the canvas on the same object.
 */
#include "Scripts/Engine/Ui/CanvasAspectMatch.h"

#include "Platform/Core/Runtime.h"
#include "Platform/Widgets/Canvas.h"

namespace Engine::Ui {

float CanvasAspectMatch::MatchFor(float screenWidth, float screenHeight, float referenceWidth,
                                  float referenceHeight) {
  if (screenHeight <= 0 || referenceHeight <= 0) return 0;
  // For a 1080 by 1920 reference (0.5625), a 1080 by 2400 screen (0.45) gives 0; an equal shape
  // gives 1.
  return screenWidth / screenHeight < referenceWidth / referenceHeight ? 0.0f : 1.0f;
}

void CanvasAspectMatch::Apply() {
  auto* canvas = GetComponent<Platform::Widgets::Canvas>();
  if (!canvas) return;
  const Platform::Screen& s = GetRuntime().GetScreen();
  canvas->matchWidthOrHeight = MatchFor(static_cast<float>(s.width), static_cast<float>(s.height),
                                        canvas->referenceResolution.x, canvas->referenceResolution.y);
}

}  // namespace Engine::Ui
