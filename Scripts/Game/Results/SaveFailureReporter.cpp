/*
 * Polls the data folder for a write problem and shows a notice when its episode number is new.
 */
#include "Scripts/Game/Results/SaveFailureReporter.h"

#include "Platform/Io/DataFolder.h"
#include "Scripts/Engine/Ui/Notice.h"

namespace Game::Results {

std::uint64_t SaveFailureReporter::s_toldEpisode = 0;

void SaveFailureReporter::Update() {
  const auto problem = Platform::Io::DataFolder::CurrentWriteProblem();
  // With no notice attached the episode is not marked as told, so another screen can still show
  // it.
  if (!problem || problem->episode == s_toldEpisode || notice == nullptr) return;
  s_toldEpisode = problem->episode;
  notice->Show("Progress could not be saved: " + problem->reason, NoticeSeconds);
}

}  // namespace Game::Results
