// The command line, split at newlines into arguments: any arguments parse or
// give a fault to print; "--now" with any date among them.
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "Platform/Core/AppOptions.h"
#include "Scenes/GameScenes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  std::string_view text = AsText(data, size);
  while (!text.empty()) {
    const size_t end = text.find('\n');
    args.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  Platform::AppOptions options;
  Scenes::RegisterGameOptions(options);
  if (!options.Parse(args)) {
    Scenes::CheckGameOptions(options);
    options.HelpText();
  }
  return 0;
}
