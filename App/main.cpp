#include <iostream>

#include "App/Version.h"
#include "Platform/Core/AppIdentity.h"
#include "Platform/Core/AppOptions.h"
#include "Platform/Core/LinePrefix.h"
#include "Platform/Host/Application.h"
#include "Platform/Io/Resources.h"
#include "Scenes/GameScenes.h"

namespace {

// Everything the engine layer shows of the game, in one place.
Platform::AppIdentity GameIdentity() {
  Platform::AppIdentity identity;
  identity.program = "tavrenquil";
  identity.version = App::kVersionText;
  identity.organisation = "Tavrenquil";
  identity.application = "Tavrenquil";
  identity.windowTitle = "Tavrenquil";
  identity.windowIcon = "Icons\\128x128.png";  // the menu's icon too, drawn by tools/make_icons.py
  identity.background = Scenes::ScreenBackground();
  return identity;
}

}  // namespace

int main(int argc, char** argv) {
  Platform::AppOptions options(GameIdentity());
  // Every message the run prints says that it is the game's.
  const Platform::LinePrefix prefixed(std::cerr, options.Identity().program + ": ");
  Scenes::RegisterGameOptions(options);
  if (const auto stop = options.ParseCommandLine(argc, argv)) return *stop;
  if (const auto fault = Scenes::CheckGameOptions(options)) {
    std::cerr << *fault << '\n';
    return Platform::AppOptions::kUsageError;
  }
  if (options.Engine().assets) Platform::Io::Resources::SetRoot(*options.Engine().assets);
  if (const auto fault = Scenes::CheckContent()) {
    std::cerr << *fault << '\n';
    return 1;
  }
  Platform::Host::Application application(std::move(options));
  return application.Run(Scenes::RegisterGameScenes, Scenes::kStartupScene);
}
