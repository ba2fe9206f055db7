#include "Platform/Sdl/DisplayConnection.h"

#include <SDL.h>

#if defined(TAVRENQUIL_WATCH_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#define WATCHES_X11 1
#endif

namespace Platform::Sdl {

void DisplayConnection::Watch(SDL_Window* window) {
  Forget();
#ifdef WATCHES_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
      !info.info.x11.display)
    return;
  display_ = info.info.x11.display;
  socket_ = ConnectionNumber(info.info.x11.display);
#else
  (void)window;
#endif
}

void DisplayConnection::Forget() {
  display_ = nullptr;
  socket_ = -1;
}

bool DisplayConnection::HasEvents() const {
#ifdef WATCHES_X11
  if (socket_ < 0) return true;
  // Events Xlib already holds are counted without a system call.
  if (XEventsQueued(static_cast<Display*>(display_), QueuedAlready) > 0) return true;
  pollfd connection{socket_, POLLIN, 0};
  // A failed poll says nothing: the events are read as usual.
  return poll(&connection, 1, 0) != 0;
#else
  return true;
#endif
}

}  // namespace Platform::Sdl
