#pragma once

struct SDL_Window;

namespace Platform::Sdl {

// The connection to the display server, where the window has one that can
// be watched (X11): whether anything came from it since the events were
// last read. Asking SDL for the events costs a handful of system calls a
// frame even when nothing came; a frame that knows nothing came can skip
// them. Unwatched (other platforms, or a build without X11), it says that
// something may always have come.
class DisplayConnection {
 public:
  void Watch(SDL_Window* window);
  void Forget();
  bool Watched() const { return socket_ >= 0; }
  // Whether the display sent something not read yet, or Xlib holds events
  // it read while answering another call.
  bool HasEvents() const;

 private:
  void* display_ = nullptr;  // the Xlib Display
  int socket_ = -1;
};

}  // namespace Platform::Sdl
