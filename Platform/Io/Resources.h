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
  // The folder resources are read from. Until set, FindRoot() for the
  // running program's folder.
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  // The first folder that exists of: the installed assets, at the path the
  // build gave from the program's folder to them (an installed program runs
  // from any working folder, and a moved install tree still finds them);
  // "assets" beside the program; the source tree's assets folder, for a
  // program run from its build folder.
  static std::filesystem::path FindRoot(const std::filesystem::path& programFolder);
  // That path from the program's folder, empty when the build gave none.
  static std::filesystem::path InstalledRoot();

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
