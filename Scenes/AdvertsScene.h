#pragma once

#include <optional>
#include <string>

#include "Platform/Core/AppOptions.h"
#include "Platform/Core/Scene.h"

namespace Scenes {

void RegisterAdvertOptions(Platform::AppOptions& options);
std::optional<std::string> CheckAdvertOptions(const Platform::AppOptions& options);

// The advertising and consent services, the consent form, the advert
// provider and the interstitial policy with its backdrop: objects of the
// start-up scene that live for the whole run.
void BuildAdverts(Platform::Scene& scene);

// The house advert's pitch for today's six-letter Pro puzzle, its letters
// and tries taken from the pack itself.
std::string HouseAdvertPitch();

}  // namespace Scenes
