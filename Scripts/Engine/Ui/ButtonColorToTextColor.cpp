/*
 * Compares the image's drawn colour with the last one seen in each update and copies it to the
 * label on this object when it differs. Awake only records the starting colour, so the label keeps
 * its own until then.
 */
#include "Scripts/Engine/Ui/ButtonColorToTextColor.h"

#include "Platform/Core/Object.h"
#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/Label.h"

namespace Engine::Ui {
namespace {
// Colours this close count as equal, as the engine's own colour comparison.
constexpr float kSameColor = 9.9999994e-11f;

float SquaredDifference(Platform::Color a, Platform::Color b) {
  const Platform::Color d = a - b;
  return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
}
}  // namespace

void ButtonColorToTextColor::Awake() {
  _text = GetComponent<Platform::Widgets::Label>();
  // The search starts at this object and climbs; a buttonImage that is already set skips it.
  for (Platform::Object* o = &GetObject(); o && !buttonImage; o = o->GetParent()) {
    buttonImage = o->GetComponent<Platform::Widgets::Image>();
  }
  if (buttonImage) _color = buttonImage->DrawColor();
}

void ButtonColorToTextColor::Update() {
  if (!buttonImage) return;
  const Platform::Color now = buttonImage->DrawColor();
  // The limit applies to a squared distance, so about 0.00001 in one channel. Smaller steps leave
  // _color alone and add up until they count.
  if (SquaredDifference(now, _color) < kSameColor) return;
  _color = now;
  if (_text) _text->SetColor(now);
}

}  // namespace Engine::Ui
