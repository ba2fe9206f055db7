/*
 * Rebuilds the chart by destroying the rows it holds and stacking one copy of the template per
 * distribution item.
 */
#include "Scripts/Game/Statistics/GuessDistribution.h"

#include "Platform/Widgets/Label.h"
#include "Platform/Widgets/UiRect.h"
#include "Scripts/Game/Statistics/GuessDistributionRow.h"

namespace Game::Statistics {

void GuessDistribution::ShowDistibution(const std::string& title,
                                        const std::vector<StatisticsDistributionItem>& distribution) {
  if (label) label->text = title;
  for (GuessDistributionRow* row : _rows) Platform::Object::Destroy(row->GetObject());
  _rows.clear();
  // The old rows are already gone here, so without a template or parent the chart is left without
  // rows.
  if (!rowTemplate || !rowsParent) return;
  float y = 0;
  for (const StatisticsDistributionItem& item : distribution) {
    Platform::Object& copy = Platform::Object::Instantiate(*rowTemplate, rowsParent);
    copy.SetName("Row" + item.Label);  // by its number of guesses
    copy.SetActive(true);
    auto* row = copy.GetComponent<GuessDistributionRow>();
    if (auto* rect = copy.GetComponent<Platform::Widgets::UiRect>()) rect->anchoredPosition.y = y;
    if (row) {
      row->SetData(item);
      _rows.push_back(row);
    }
    // With the default step of 50 the rows sit at 0, -50, -100 and so on.
    y -= static_cast<float>(rowStep);
  }
}

}  // namespace Game::Statistics
