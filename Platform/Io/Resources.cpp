/*
 * Turns backslash-separated resource names into files under one assets folder and reads them
 * whole. A lookup first breaks the name into checked segments, then joins them to a root that all
 * calls share. That root is worked out on first use and kept, unless SetRoot has filled it before;
 * setting it later redirects the lookups that follow.
 */
#include "Platform/Io/Resources.h"

#include <SDL.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace Platform::Io {
namespace {

std::optional<std::filesystem::path>& RootSlot() {
  // Where the installed assets lie on this machine, the same for every runtime.
  static std::optional<std::filesystem::path> root;
  return root;
}

std::filesystem::path DefaultRoot() {
  std::filesystem::path programFolder;
  // SDL hands over the string, so it is freed here. On null the folder stays empty, and FindRoot
  // goes straight to the build's default.
  if (char* base = SDL_GetBasePath()) {
    programFolder = base;
    SDL_free(base);
  }
  return Resources::FindRoot(programFolder);
}

// A name may only walk down from the root: no empty, "." or ".." segments.
std::optional<std::filesystem::path> RelativePath(std::string_view name) {
  std::filesystem::path rel;
  size_t start = 0;
  // The bound is <= so that an empty last segment is seen too: "" and "Levels\" are refused, while
  // "Levels\Normal1" gives Levels/Normal1.
  while (start <= name.size()) {
    size_t end = name.find('\\', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == ".." || part.find('/') != std::string_view::npos) {
      return std::nullopt;
    }
    rel /= std::string(part);
    start = end + 1;
  }
  return rel;
}

}  // namespace

std::filesystem::path Resources::InstalledRoot() {
#ifdef PLATFORM_INSTALLED_ASSETS
  return std::filesystem::path(PLATFORM_INSTALLED_ASSETS);
#else
  return {};
#endif
}

std::filesystem::path Resources::FindRoot(const std::filesystem::path& programFolder) {
  if (!programFolder.empty()) {
    std::error_code ec;
    if (const auto installed = InstalledRoot(); !installed.empty()) {
      const auto folder = (programFolder / installed).lexically_normal();
      // With the error code given, a folder that cannot be examined counts as absent instead of
      // throwing.
      if (std::filesystem::is_directory(folder, ec)) return folder;
    }
    const auto beside = programFolder / "assets";
    if (std::filesystem::is_directory(beside, ec)) return beside;
  }
  return std::filesystem::path(PLATFORM_DEFAULT_ASSETS);
}

void Resources::SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }

const std::filesystem::path& Resources::Root() {
  auto& slot = RootSlot();
  if (!slot) slot = DefaultRoot();
  return *slot;
}

std::filesystem::path Resources::Locate(std::string_view name) {
  const auto rel = RelativePath(name);
  if (!rel) return {};
  std::error_code ec;
  // The exact name wins over the ".txt" form. The ending is appended, not swapped in: "Map.v2" is
  // tried as "Map.v2.txt".
  for (const auto& candidate : {Root() / *rel, Root() / (rel->string() + ".txt")}) {
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

std::filesystem::path Resources::Expected(std::string_view name) {
  const auto rel = RelativePath(name);
  if (!rel) return Root() / std::string(name);
  return Root() / (rel->string() + ".txt");
}

std::string Resources::LoadText(std::string_view name) {
  const auto path = Locate(name);
  if (path.empty()) throw std::runtime_error("Missing resource " + std::string(name));
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot read resource " + std::string(name));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace Platform::Io
