#include "Platform/Headless/PngWriter.h"

#include <SDL.h>
#include <libdeflate.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Headless/OutputFile.h"

namespace Platform::Headless {
namespace {

void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], const uint8_t* data, size_t size) {
  PutBigEndian(out, static_cast<uint32_t>(size));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  PutBigEndian(out, static_cast<uint32_t>(libdeflate_crc32(0, out.data() + start, out.size() - start)));
}

bool Opaque(const SDL_Surface& s) {
  for (int y = 0; y < s.h; ++y) {
    const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) + y * s.pitch);
    uint32_t all = 0xFF000000u;
    for (int x = 0; x < s.w; ++x) all &= in[x];
    if (all != 0xFF000000u) return false;
  }
  return true;
}

// Rows as PNG stores them: a filter byte (1, "sub"), then R, G, B (and A)
// of each pixel minus those of the pixel on its left. The buffer is kept
// from shot to shot: a fresh one costs more in page faults than the filter.
const std::vector<uint8_t>& SubFilteredRows(const SDL_Surface& s, int channels) {
  // Only a buffer: nothing in it is read again after the shot it was filled for.
  static std::vector<uint8_t> rows;
  const size_t stride = 1 + static_cast<size_t>(s.w) * static_cast<size_t>(channels);
  rows.resize(stride * static_cast<size_t>(s.h));
  for (int y = 0; y < s.h; ++y) {
    const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) + y * s.pitch);
    uint8_t* out = rows.data() + stride * static_cast<size_t>(y);
    *out++ = 1;
    uint32_t left = 0;
    for (int x = 0; x < s.w; ++x) {
      const uint32_t p = in[x];  // ARGB in a 32-bit word
      // Bytewise differences: each byte minus its neighbour, borrows cut off.
      const uint32_t bytes = ((p | 0x80808080u) - (left & 0x7F7F7F7Fu)) ^ ((p ^ ~left) & 0x80808080u);
      *out++ = static_cast<uint8_t>(bytes >> 16);
      *out++ = static_cast<uint8_t>(bytes >> 8);
      *out++ = static_cast<uint8_t>(bytes);
      if (channels == 4) *out++ = static_cast<uint8_t>(bytes >> 24);
      left = p;
    }
  }
  return rows;
}

}  // namespace

std::optional<std::string> WritePng(SDL_Surface& surface, const std::filesystem::path& file) {
  const std::string failed = "cannot save " + file.string() + ": ";
  SDL_Surface* argb = &surface;
  if (surface.format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return failed + SDL_GetError();
  }
  if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
  // A screen is opaque; its alpha would only cost space and time.
  const int channels = Opaque(*argb) ? 3 : 4;
  const std::vector<uint8_t>& rows = SubFilteredRows(*argb, channels);
  const int width = argb->w, height = argb->h;
  if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
  if (argb != &surface) SDL_FreeSurface(argb);

  const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
      libdeflate_alloc_compressor(1), &libdeflate_free_compressor);
  if (!compressor) return failed + "out of memory";
  // Untouched, the room kept for the worst case costs nothing.
  const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), rows.size());
  const std::unique_ptr<uint8_t[]> packed(new uint8_t[bound]);
  const size_t packedSize =
      libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), packed.get(), bound);
  if (packedSize == 0) return failed + "cannot compress";

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  png.reserve(packedSize + 64);
  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header, static_cast<uint32_t>(height));
  // 8 bits, RGB or RGBA, deflate, per-row filters, no interlace.
  header.insert(header.end(), {8, static_cast<uint8_t>(channels == 4 ? 6 : 2), 0, 0, 0});
  PutChunk(png, "IHDR", header.data(), header.size());
  PutChunk(png, "IDAT", packed.get(), packedSize);
  PutChunk(png, "IEND", nullptr, 0);

  if (auto fault =
          WriteOutputFile(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size())))
    return failed + *fault;
  return std::nullopt;
}

}  // namespace Platform::Headless
