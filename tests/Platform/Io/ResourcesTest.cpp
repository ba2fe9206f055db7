#include "Platform/Io/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Platform::Io {
namespace {

namespace fs = std::filesystem;

// A program's folder with, around it, whichever asset folders a case asks
// for: an install tree (bin/ and the assets where the build put them) or a
// copy with "assets" beside the program.
struct ResourcesRootTest : ::testing::Test {
  fs::path tree = fs::temp_directory_path() / ("tavrenquil-resources-" + std::to_string(::getpid()));
  fs::path program = tree / "bin";

  void SetUp() override {
    fs::remove_all(tree);
    fs::create_directories(program);
  }
  void TearDown() override { fs::remove_all(tree); }
  fs::path Installed() const { return (program / Resources::InstalledRoot()).lexically_normal(); }
};

TEST_F(ResourcesRootTest, TheBuildSaysWhereAnInstalledProgramFindsItsAssets) {
  const fs::path installed = Resources::InstalledRoot();
  ASSERT_FALSE(installed.empty());
  // Relative, so that the install tree may move as a whole.
  EXPECT_TRUE(installed.is_relative()) << installed;
}

TEST_F(ResourcesRootTest, TheFirstFolderThatExistsIsTheRoot) {
  // Nothing around the program: the source tree's folder, as for a build.
  const fs::path source = Resources::FindRoot(program);
  EXPECT_NE(source, Installed());
  EXPECT_TRUE(fs::is_directory(source)) << source;
  EXPECT_EQ(Resources::FindRoot({}), source);

  fs::create_directories(program / "assets");
  EXPECT_EQ(Resources::FindRoot(program), program / "assets");

  fs::create_directories(Installed());
  EXPECT_EQ(Resources::FindRoot(program), Installed());
}

TEST_F(ResourcesRootTest, AnInstalledRootThatIsAFileIsPassedOver) {
  fs::create_directories(Installed().parent_path());
  { std::ofstream(Installed()) << "not a folder"; }
  fs::create_directories(program / "assets");
  EXPECT_EQ(Resources::FindRoot(program), program / "assets");
}

}  // namespace
}  // namespace Platform::Io
