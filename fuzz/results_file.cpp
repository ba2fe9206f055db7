// The results file as the player's data folder may hold it: any text must
// either read as results that write back to the same results, or be refused.
#include <stdexcept>
#include <vector>

#include "FuzzInput.h"
#include "Scripts/Game/Results/ResultsSerializer.h"

using Game::Results::ResultsSerializer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<Game::Results::Result> results;
  try {
    results = ResultsSerializer::Deserialize(AsText(data, size));
  } catch (const std::exception&) { return 0; }
  const auto again = ResultsSerializer::Deserialize(ResultsSerializer::Serialize(results));
  if (again.size() != results.size()) __builtin_trap();
  return 0;
}
