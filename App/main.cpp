#include <iostream>

#include "Platform/Core/AppOptions.h"
#include "Platform/Host/Application.h"
#include "Platform/Io/Resources.h"
#include "Scenes/GameScenes.h"

int main(int argc, char** argv) {
  Platform::AppOptions options;
  Scenes::RegisterGameOptions(options);
  if (const auto stop = options.ParseCommandLine(argc, argv)) return *stop;
  if (const auto fault = Scenes::CheckGameOptions(options)) {
    std::cerr << Platform::AppOptions::kProgram << ": " << *fault << '\n';
    return Platform::AppOptions::kUsageError;
  }
  if (options.Engine().assets) Platform::Io::Resources::SetRoot(*options.Engine().assets);
  if (const auto fault = Scenes::CheckContent()) {
    std::cerr << Platform::AppOptions::kProgram << ": " << *fault << '\n';
    return 1;
  }
  Platform::Host::Application application(std::move(options));
  return application.Run(Scenes::RegisterGameScenes, Scenes::kStartupScene);
}
