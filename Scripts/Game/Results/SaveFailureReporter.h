#pragma once

#include <cstdint>

#include "Platform/Core/Component.h"

namespace Engine::Ui {
class Notice;
}

namespace Game::Results {

// Tells the player, once, when progress could not be written to the data
// folder: the results, the saved game or the settings. What failed is kept
// in memory and written with the next save; the notice is not shown again
// until every file was saved and a write fails anew.
class SaveFailureReporter : public Platform::Component {
 public:
  static constexpr float NoticeSeconds = 5;

  Engine::Ui::Notice* notice = nullptr;

 protected:
  void Update() override;

 private:
  // Shared by every game screen of the run, so that opening the next level
  // does not tell the same problem again.
  static std::uint64_t s_toldEpisode;
};

}  // namespace Game::Results
