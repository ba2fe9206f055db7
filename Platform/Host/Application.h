#pragma once

#include <functional>
#include <memory>

#include "Platform/Core/AppOptions.h"
#include "Platform/Core/Runtime.h"

namespace Platform {
class Backend;
}

namespace Platform::Host {

// One run of the game: the options applied, the window or the headless
// runner opened, the game's scenes registered and its start-up scene
// built, frames until the end, then a clean shutdown (every component's
// OnDisable and OnDestroy, the settings saved, SDL closed).
class Application {
 public:
  using SceneRegistrar = std::function<void(Runtime&)>;

  explicit Application(AppOptions options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Builds the scene named startupScene before the first frame. Returns the
  // exit code: 0 for a normal end, 1 when the run could not start or
  // failed, 2 for a bad script, 128+N after signal N, or what the game
  // passed to Runtime::RequestQuit.
  int Run(const SceneRegistrar& registerScenes, const std::string& startupScene);

  const AppOptions& GetOptions() const { return options_; }
  // The runtime while Run is running; nullptr before and after.
  Runtime* GetRuntime() const { return runtime_.get(); }

 private:
  std::unique_ptr<Backend> MakeBackend();
  void ApplyOptions(Runtime& runtime) const;

  AppOptions options_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace Platform::Host
