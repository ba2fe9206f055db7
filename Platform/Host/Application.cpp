#include "Platform/Host/Application.h"

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "Platform/Core/Backend.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/QuitSignal.h"
#ifndef __EMSCRIPTEN__
#include "Platform/Headless/HeadlessBackend.h"
#endif
#include "Platform/Headless/Script.h"
#include "Platform/Io/DataFolder.h"
#include "Platform/Io/FileWriter.h"
#include "Platform/Io/Resources.h"
#include "Platform/Io/Settings.h"
#include "Platform/Sdl/Audio.h"
#include "Platform/Sdl/WindowBackend.h"
#ifdef __EMSCRIPTEN__
#include "Platform/Web/WebBackend.h"
#endif

namespace Platform::Host {
namespace {

constexpr int kFailure = 1;
[[maybe_unused]] constexpr int kDefaultFps = 60;  // headless runs only

// A player who started the game from a menu sees no terminal.
void ShowStartupFault(const std::string& title, const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace

Application::Application(AppOptions options) : options_(std::move(options)) {}

Application::~Application() = default;

void Application::ApplyOptions(Runtime& runtime) const {
  const EngineOptions& engine = options_.Engine();
  if (engine.fps) runtime.GetTime().SetTargetFrameRate(*engine.fps);
}

std::unique_ptr<Backend> Application::MakeBackend() {
  const EngineOptions& engine = options_.Engine();
  if (!engine.headless) {
    Sdl::WindowBackend::Config config;
    config.size = engine.window;
    config.fullscreen = engine.fullscreen;
    config.dpi = engine.dpi;
    config.fps = engine.fps;
    config.frameLimit = engine.frames;
    config.advanceClock = engine.now.has_value();
    config.title = options_.Identity().windowTitle;
    config.icon = Io::Resources::Locate(options_.Identity().windowIcon);
    config.background = options_.Identity().background;
    if (engine.renderer) {
      config.renderer = *engine.renderer;
      config.rendererFrom = "--renderer";
    } else if (const char* chosen = std::getenv(options_.RendererVariable().c_str())) {
      if (AppOptions::IsRendererName(chosen)) {
        config.renderer = chosen;
        config.rendererFrom = options_.RendererVariable();
      } else {
        std::cerr << options_.RendererVariable() << ": expected gl, software or auto, got \"" << chosen
                  << "\"; choosing by itself\n";
      }
    }
#ifdef __EMSCRIPTEN__
    return std::make_unique<Web::WebBackend>(*runtime_, config);
  }
  // A page has no headless runs; its tests drive the page itself.
  std::cerr << "--headless: not in a web page\n";
  return nullptr;
#else
    return std::make_unique<Sdl::WindowBackend>(*runtime_, config);
  }

  Headless::HeadlessBackend::Config config;
  config.frameDuration = 1.0 / engine.fps.value_or(kDefaultFps);
  config.advanceClock = engine.now.has_value();
  config.frameLimit = engine.frames;
  config.background = options_.Identity().background;
  config.screen.width = engine.screen.width;
  config.screen.height = engine.screen.height;
  config.screen.safeArea = engine.safeArea.value_or(
      Rect{0, 0, static_cast<float>(engine.screen.width), static_cast<float>(engine.screen.height)});
  if (engine.dpi) config.screen.dpi = *engine.dpi;
  std::optional<Headless::Script> script;
  // Read whole before anything starts, so that a bad line costs nothing.
  if (engine.script) script = Headless::Script::Load(*engine.script, engine.screen);
  // Sounds play on a silent device that notes them, as the player would
  // have heard them.
  Sdl::Audio::OpenSilent();
  return std::make_unique<Headless::HeadlessBackend>(*runtime_, config, std::move(script));
#endif
}

int Application::Run(const SceneRegistrar& registerScenes, const std::string& startupScene) {
  const EngineOptions& engine = options_.Engine();
  Io::DataFolder::SetOwner(options_.Identity().organisation, options_.Identity().application);
  // First of all, so that a signal from here on ends the run in order.
  QuitSignal::Install();
  if (engine.dataDir) Io::DataFolder::SetPath(*engine.dataDir);
  // Before anything is played: a folder that cannot keep the player's
  // progress, or that another copy is using, stops the run here.
  if (const auto fault = Io::DataFolder::Claim()) {
    std::cerr << *fault << '\n';
    if (!engine.headless) ShowStartupFault(options_.Identity().windowTitle, *fault);
    QuitSignal::Uninstall();
    return kFailure;
  }
  // From here on saves are written on a thread of their own.
  Io::FileWriter::Start();
  if (engine.assets) Io::Resources::SetRoot(*engine.assets);
  if (engine.now) Clock::UseManual(*engine.now);
  AppOptions::SetCurrent(&options_);

  runtime_ = std::make_unique<Runtime>();
  int exitCode = 0;
  std::unique_ptr<Backend> backend;
  try {
    backend = MakeBackend();
  } catch (const Headless::Script::Error& e) {
    std::cerr << e.what() << '\n';
    exitCode = AppOptions::kUsageError;
  }

  if (backend && !backend->Open()) exitCode = kFailure;
  if (backend && exitCode == 0) {
    ApplyOptions(*runtime_);
    try {
      registerScenes(*runtime_);
      runtime_->LoadSceneNow(startupScene);
      exitCode = backend->Run();
    } catch (const std::exception& e) {
      std::cerr << "error: " << e.what() << '\n';
      exitCode = kFailure;
    }
  }

  // Components write their files as they go; then the settings, then the
  // devices they may still have used.
  runtime_->Shutdown();
  // Every save handed over is on the disk, or its failure noted, before
  // the run says how it went.
  Io::FileWriter::Stop();
  Io::Settings::Save();
  // Whatever failed was kept in memory and tried again, and the player was
  // told on screen; the run still did not keep everything as it went.
  if (const auto reason = Io::DataFolder::FirstFailedWrite()) {
    std::cerr << "progress could not be saved in " << Io::DataFolder::Path().string() << ": " << *reason
              << '\n';
    if (exitCode == 0) exitCode = kFailure;
  }
  if (backend) backend->Close();
  Sdl::Audio::Close();
  runtime_.reset();
  SDL_Quit();

  // A signal that came during the shutdown (or before the frames began)
  // still ends the run as a signal does.
  if (const int signal = QuitSignal::Received()) exitCode = 128 + signal;
  QuitSignal::Uninstall();
  Io::DataFolder::Release();
  AppOptions::SetCurrent(nullptr);
  if (engine.now) Clock::UseSystem();
  return exitCode;
}

}  // namespace Platform::Host
