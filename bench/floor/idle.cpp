// The floor of an idle window: a bare SDL2 program that opens a window of a
// phone's shape, draws it once in software, then only polls its events at
// 60 frames a second, sleeping between, as the game's loop does when
// nothing changes. tools/idle_cpu.sh measures it beside the game.
// Usage: bench_floor_idle [SECONDS]   (default: until the window closes)

#include <SDL.h>

#include <cstdlib>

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
  const Uint64 start = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  for (bool open = true; open;) {
    const Uint64 frame = SDL_GetPerformanceCounter();
    SDL_Event event;
    while (SDL_PollEvent(&event)) open = open && event.type != SDL_QUIT;
    if (seconds > 0 && static_cast<double>(frame - start) / frequency >= seconds) break;
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frame) / frequency;
    if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
