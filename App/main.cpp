#include "Platform/Core/AppOptions.h"
#include "Platform/Core/Application.h"
#include "Scenes/GameScenes.h"

int main(int argc, char** argv) {
  Platform::AppOptions options;
  Scenes::RegisterGameOptions(options);
  if (const auto stop = options.ParseCommandLine(argc, argv)) return *stop;
  Platform::Application application(std::move(options));
  return application.Run(Scenes::RegisterGameScenes, Scenes::kStartupScene);
}
