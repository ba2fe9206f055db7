// The floor of a window's start-up: a bare SDL2 and SDL_ttf program that
// opens a window of a phone's shape, draws one label into it the way the
// game draws on a machine without a graphics processor (in software,
// straight into the window's surface), shows it and exits; with "gl" as
// its second argument it draws through SDL's accelerated renderer instead.
// tools/window_startup.py starts it beside the game.
// Usage: bench_floor_window FONT.ttf [gl]

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2 || SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
  const bool gl = argc > 2 && std::strcmp(argv[2], "gl") == 0;
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 1170, 0);
  if (!window) return 1;
  SDL_Renderer* renderer = nullptr;
  if (gl) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  } else {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  }
  TTF_Font* face = TTF_OpenFont(argv[1], 32);
  SDL_Surface* text =
      face ? TTF_RenderUTF8_Blended(face, "Tavrenquil", SDL_Color{255, 255, 255, 255}) : nullptr;
  SDL_Texture* texture = text && renderer ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
  if (!texture) return 1;
  SDL_SetRenderDrawColor(renderer, 18, 20, 24, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect at{50, 50, text->w, text->h};
  SDL_RenderCopy(renderer, texture, nullptr, &at);
  if (gl) {
    SDL_RenderPresent(renderer);
  } else {
    SDL_RenderFlush(renderer);
    SDL_UpdateWindowSurface(window);
  }
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(text);
  TTF_CloseFont(face);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
