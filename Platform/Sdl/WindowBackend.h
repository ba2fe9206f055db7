#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Core/AppOptions.h"
#include "Platform/Core/Backend.h"
#include "Platform/Core/Input.h"
#include "Platform/Core/Math.h"
#include "Platform/Sdl/DisplayConnection.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;
struct SDL_TouchFingerEvent;

namespace Platform {
class Runtime;
}
namespace Platform::Render {
class Renderer;
}

namespace Platform::Sdl {

// A resizable window with the sound device: the player's view of the game.
// Screen sizes are pixels of the drawing surface, so a high-density display
// gets a sharp picture; the density comes from the display.
class WindowBackend : public Backend {
 public:
  struct Config {
    std::optional<PixelSize> size;  // phone proportions fitted to the display when absent
    bool fullscreen = false;
    std::optional<float> dpi;  // the display's when absent
    // Frames a second to hold to when the display does not pace the
    // frames or paces them faster; the runtime's target frame rate when
    // absent.
    std::optional<int> fps;
    std::optional<int> frameLimit;
    // Moves the replaced local clock on by each frame's duration (--now).
    bool advanceClock = false;
    std::string title;
    std::filesystem::path icon;    // a picture file; the desktop's default icon when empty or unreadable
    Color background{0, 0, 0, 1};  // where no camera draws
    // "gl", "software" or "auto": see ChooseRenderer. rendererFrom names
    // who asked, for the message that says what was chosen.
    std::string renderer = "auto";
    std::string rendererFrom;
  };

  static constexpr const char* kNoDisplay = "no display: run with --headless, or start a display server";

  WindowBackend(Runtime& runtime, Config config);
  ~WindowBackend() override;

  bool Open() override;
  int Run() override;
  void Close() override;
  // One frame: the events, a step, and the drawing when the picture
  // changed; no pacing. False, without a step, once the run is over; a loop
  // of someone else's (a browser's) calls this instead of Run, and may
  // feed input of its own after the events.
  bool Frame(const std::function<void()>& afterEvents = {});
  int ExitCode() const;
  // Whether the last Frame drew and presented a new picture.
  bool LastFrameDrawn() const { return drawn_; }
  // Whether the last Frame read the display's events (see ShouldPump).
  bool LastFrameReadDisplay() const { return readDisplay_; }
  SDL_Window* Window() const { return window_; }
  SDL_Renderer* Renderer() const;
  // Whether the window is drawn in software straight into its surface.
  bool DrawsIntoSurface() const { return surfaceRenderer_; }

 private:
  // Whether this frame reads the display: always where its connection is
  // not watched, and otherwise when it sent something or might have.
  bool ShouldPump(uint64_t now);
  // Handles the frame's events, read from the display first when pump
  // holds. False when the window was closed.
  bool PollEvents(bool pump);
  void HandlePointer(const SDL_Event& event);
  bool IsPointerFinger(const SDL_TouchFingerEvent& finger) const;
  void UpdateScreen();
  Vec2 FromWindowPoint(int x, int y) const;
  void PaceFrame(uint64_t frameStart, bool presented) const;
  // GL where it runs on a graphics processor; software, drawn straight
  // into the window's surface, where GL would itself be a software
  // rasteriser: SDL would put every frame whole through it, which costs
  // more than drawing what changed and showing only that.
  bool ChooseRenderer();
  bool MakeSurfaceRenderer();
  // A resized window has a new surface, and the renderer on the old one
  // must go with it; not every resize comes with an event.
  bool FollowSurface();
  void Present();

  Runtime& runtime_;
  Config config_;
  SDL_Window* window_ = nullptr;
  // With what is cached on it; destroyed before the window.
  std::unique_ptr<Render::Renderer> renderer_;
  bool vsync_ = false;
  // SDL's own software renderer draws on the window's surface, which large
  // translucent fills may then be blended into directly.
  bool softwareRenderer_ = false;
  // A software renderer on the window's surface, shown by rectangles.
  bool surfaceRenderer_ = false;
  PixelSize surfaceSize_;  // of the surface it draws on
  int refreshRate_ = 0;    // 0 when the display does not say
  // What the screen was last measured for.
  int windowWidth_ = 0;
  int display_ = -1;
  bool sdlStarted_ = false;
  bool mouseHeld_ = false;
  std::optional<int64_t> finger_;                       // the touch that acts as the pointer
  int64_t fingerDevice_ = 0;                            // and the screen it is on
  uint64_t start_ = 0, previous_ = 0, frameStart_ = 0;  // performance counter readings
  bool drawFailed_ = false;                             // the window could no longer be drawn in
  bool drawn_ = false;                                  // whether the last frame was drawn and presented
  // Reading the display: its connection, when last read, and the change
  // count the last frame began with.
  DisplayConnection connection_;
  bool readDisplay_ = false;
  uint64_t pumpedAt_ = 0;
  uint64_t changesSeen_ = 0;
  static constexpr double kPumpAtLeastEvery = 0.25;  // seconds
};

}  // namespace Platform::Sdl
