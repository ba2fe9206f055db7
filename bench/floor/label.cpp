// The floor of start-up: a bare SDL2 and SDL_ttf program that draws one
// label offscreen, at a phone's size, and exits. bench_startup starts it
// beside the game. Usage: bench_floor_label FONT.ttf

#include <SDL.h>
#include <SDL_ttf.h>

int main(int argc, char** argv) {
  if (argc != 2 || SDL_Init(0) != 0 || TTF_Init() != 0) return 1;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 2340, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  TTF_Font* face = TTF_OpenFont(argv[1], 64);
  SDL_Surface* text =
      face ? TTF_RenderUTF8_Blended(face, "Tavrenquil", SDL_Color{255, 255, 255, 255}) : nullptr;
  SDL_Texture* texture = text && renderer ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
  if (!texture) return 1;
  SDL_SetRenderDrawColor(renderer, 18, 20, 24, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect at{100, 100, text->w, text->h};
  SDL_RenderCopy(renderer, texture, nullptr, &at);
  SDL_RenderFlush(renderer);
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(text);
  TTF_CloseFont(face);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
