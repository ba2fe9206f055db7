/*
 * Fills one chart row from a distribution item. Awake finds the row's parts by child name, and
 * SetData skips those that are missing. The percentage, turned into a fraction from 0 to 1, sets
 * both the end of the filled bar and the place of the games count.
 */
#include "Scripts/Game/Statistics/GuessDistributionRow.h"

#include "Platform/Widgets/Image.h"
#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/UiRect.h"
#include "Scripts/Engine/Colors/Colors.h"

namespace Game::Statistics {

namespace {
template <class T>
T* Part(const Platform::Object& row, std::string_view name) {
  Platform::Object* o = row.FindChild(name);
  return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

void GuessDistributionRow::Awake() {
  const Platform::Object& row = GetObject();
  labelLabel = Part<Platform::Widgets::Label>(row, "Label");
  percentLabel = Part<Platform::Widgets::Label>(row, "Percent");
  gamesLabel = Part<Platform::Widgets::Label>(row, "Games");
  filledBar = Part<Platform::Widgets::Image>(row, "Filled");
  labelRect = Part<Platform::Widgets::UiRect>(row, "Label");
  barRect = Part<Platform::Widgets::UiRect>(row, "Bar");
  percentRect = Part<Platform::Widgets::UiRect>(row, "Percent");
  _colors = Engine::Colors::Colors::Get(GetObject());
}

void GuessDistributionRow::SetData(const StatisticsDistributionItem& item) {
  if (labelLabel) labelLabel->text = item.Label;
  if (percentLabel) percentLabel->text = std::to_string(item.Percent) + " %";
  // Only the fraction is clamped: at 120 the bar is full while the percent label still reads "120
  // %".
  const float fraction = static_cast<float>(std::clamp(item.Percent, 0, 100)) / 100.0f;
  if (filledBar) {
    if (_colors) {
      const auto& colors = _colors->Current.statistics;
      filledBar->SetColor(item.Last ? colors.barLast : colors.bar);
    }
    if (auto* rect = filledBar->GetComponent<Platform::Widgets::UiRect>()) {
      rect->anchorMin = {0, 0};
      rect->anchorMax = {fraction, 1};
    }
  }
  if (gamesLabel) {
    // A count of zero is left blank instead of being written as 0.
    gamesLabel->text = item.Games == 0 ? "" : std::to_string(item.Games);
    const bool inside = item.Percent >= InsideFromPercent;
    gamesLabel->horizontalAlignment =
        inside ? Platform::Render::HorizontalAlignment::Right : Platform::Render::HorizontalAlignment::Left;
    if (auto* rect = gamesLabel->GetComponent<Platform::Widgets::UiRect>()) {
      rect->anchorMin = {fraction, 0};
      rect->anchorMax = {fraction, 1};
      // Both anchors lie at the fraction, 0.4 for 40 percent. Pivot 1 puts the label's right edge
      // there, so it extends back over the fill; pivot 0 makes it start there and extend to the
      // right.
      rect->pivot = {inside ? 1.0f : 0.0f, 0.5f};
    }
  }
  if (item.Label.size() > 1 && labelRect && barRect) {
    // Two digits need a wider label; the bar starts after it.
    labelRect->sizeDelta = {90, 50};
    // Only the left edge moves; the lower offset is written back as it was read.
    barRect->SetOffsetMin({100, barRect->OffsetMin().y});
  }
}

}  // namespace Game::Statistics
