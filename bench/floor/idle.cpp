// The floor of an idle window: a bare SDL2 program that opens a window of a
// phone's shape, draws it once in software, then only reads its events at
// 60 frames a second, sleeping between, as the game's loop does when
// nothing changes. tools/idle_cpu.sh measures it beside the game.
// With "watch" (on X11), a frame asks SDL for events only when the
// display's connection has something, and four times a second anyway, as
// the game's window does (SDL turns a SIGTERM into a quit event as it reads).
// Usage: bench_floor_idle [SECONDS [watch]]   (default: until the window closes)

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#ifdef FLOOR_WATCH_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#endif

int main(int argc, char** argv) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  const double seconds = argc > 1 ? std::atof(argv[1]) : 0;
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 1170, 0);
  if (!window) return 1;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return 1;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 18, 20, 24));
  SDL_UpdateWindowSurface(window);
  // Whether anything came from the display: always, unless watched.
#ifdef FLOOR_WATCH_X11
  Display* display = nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (argc > 2 && std::strcmp(argv[2], "watch") == 0 && SDL_GetWindowWMInfo(window, &info) &&
      info.subsystem == SDL_SYSWM_X11)
    display = info.info.x11.display;
  auto watched = [display] {
    if (!display || XEventsQueued(display, QueuedAlready) > 0) return true;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    return poll(&connection, 1, 0) != 0;
  };
#else
  auto watched = [] { return true; };
#endif
  const Uint64 start = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 read = 0;
  for (bool open = true; open;) {
    const Uint64 frame = SDL_GetPerformanceCounter();
    if (static_cast<double>(frame - read) / frequency >= 0.25 || watched()) {
      SDL_PumpEvents();
      read = frame;
    }
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
      open = open && event.type != SDL_QUIT;
    if (seconds > 0 && static_cast<double>(frame - start) / frequency >= seconds) break;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frame) / frequency;
    if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
