/*
 * Checks loading a shared library at run time, looking up its functions, and the cache that builds
 * one table of functions per library. Failures are reported through return values and an error
 * text and do not end the process. The cache test counts calls of ResolveTable in a global, so it
 * can tell a cached table from one that was built again.
 */
#include "Platform/Core/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace Platform {
namespace {

// The C library is mapped in every process, so it always opens.
constexpr const char* kPresent = "libc.so.6";
constexpr const char* kAbsent = "libtavrenquil-absent.so.0";

TEST(SharedLibraryTest, AMissingLibraryOrSymbolIsNamedNotFatal) {
  SharedLibrary absent(kAbsent);
  EXPECT_FALSE(absent.IsLoaded());
  EXPECT_NE(absent.Error().find(std::string("cannot load ") + kAbsent), std::string::npos) << absent.Error();
  // Starts out non-null so that the null check below proves a failed Resolve clears the pointer,
  // leaving no stale function to call.
  decltype(&std::strlen) length = &std::strlen;
  EXPECT_FALSE(absent.Resolve(length, "strlen"));
  EXPECT_EQ(length, nullptr);
  EXPECT_NE(absent.Error().find(kAbsent), std::string::npos) << "still says the library is what is missing";

  SharedLibrary present(kPresent);
  ASSERT_TRUE(present.IsLoaded()) << present.Error();
  EXPECT_EQ(present.Error(), "");
  decltype(&std::strlen) missing = &std::strlen;
  EXPECT_FALSE(present.Resolve(missing, "tavrenquil_no_such_function"));
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(present.Error(), std::string(kPresent) + " has no symbol tavrenquil_no_such_function");
}

TEST(SharedLibraryTest, AResolvedFunctionIsTheLibrarysOwn) {
  SharedLibrary library(kPresent);
  decltype(&std::strlen) length = nullptr;
  ASSERT_TRUE(library.Resolve(length, "strlen")) << library.Error();
  // The string has seven characters; a right answer shows that the resolved address can really be
  // called with this signature.
  EXPECT_EQ(length("seven!!"), 7u);

  // Moving hands the open library on; the one moved from owns nothing.
  SharedLibrary moved(std::move(library));
  EXPECT_TRUE(moved.IsLoaded());
  EXPECT_FALSE(library.IsLoaded());  // NOLINT(bugprone-use-after-move): checked on purpose
  EXPECT_NE(moved.Symbol("strlen"), nullptr);
}

// Holds what one library offers. The error stays empty when the lookup succeeds, and the pointer
// is null when it fails.
struct Table {
  std::string error;
  decltype(&std::strlen) length = nullptr;
};

// A plain int is enough only because the builder runs once for each library and the threads are
// joined before the count is read.
int resolveCalls = 0;

Table ResolveTable(SharedLibrary& library) {
  ++resolveCalls;
  Table table;
  if (!library.Resolve(table.length, "strlen")) table.error = library.Error();
  return table;
}

TEST(SharedLibraryTest, ATableIsBuiltOncePerLibraryFromAnyThread) {
  resolveCalls = 0;
  // Sized before the threads start, so the slots don't move while the threads hold references to
  // them, and each thread writes only its own.
  std::vector<const Table*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (auto& slot : seen) {
    threads.emplace_back([&slot] { slot = &LoadLibraryTable<Table>(kPresent, &ResolveTable); });
  }
  // Joining makes the threads' writes to the slots and to the counter visible here.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(resolveCalls, 1);
  // Equal addresses, and not just equal contents, show that the threads share one table.
  for (const Table* table : seen) EXPECT_EQ(table, seen.front());
  ASSERT_NE(seen.front()->length, nullptr);
  EXPECT_EQ(seen.front()->length("four"), 4u);

  // A missing library is a table too, with the reason, and is not tried again.
  const Table& absent = LoadLibraryTable<Table>(kAbsent, &ResolveTable);
  EXPECT_EQ(absent.length, nullptr);
  EXPECT_NE(absent.error.find(kAbsent), std::string::npos) << absent.error;
  EXPECT_EQ(&LoadLibraryTable<Table>(kAbsent, &ResolveTable), &absent);
  // One build for the present library and one for the absent one; the second request for the
  // absent library added none.
  EXPECT_EQ(resolveCalls, 2);
}

}  // namespace
}  // namespace Platform
