#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Platform::Io {

// Text resources shipped with the game under assets/. A resource name uses a
// backslash as folder separator ("Levels\Normal1"); the file on disk may carry
// a ".txt" ending that the name leaves out.
class Resources {
 public:
  // The folder resources are read from. Until set, the first of: "assets"
  // beside the executable, then the source tree's assets folder.
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  // The whole text of a resource. Throws std::runtime_error naming the
  // resource when there is no such file.
  static std::string LoadText(std::string_view name);

  // The file a resource name refers to, or an empty path when none exists.
  static std::filesystem::path Locate(std::string_view name);
  // Where a resource's file is looked for (its ".txt" form), to tell the
  // player which file is missing.
  static std::filesystem::path Expected(std::string_view name);
};

}  // namespace Platform::Io
