#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Platform {

// A shared library opened at run time rather than by the loader at start,
// for what a run may never use: mapping a library that pulls in dozens of
// others costs every start-up, even one that plays no sound and sends
// nothing. Closed again with the object that opened it.
class SharedLibrary {
 public:
  // Opens the library by its file name or soname ("libz.so.1"); when it
  // cannot be opened the object is empty and Error() says why, naming it.
  explicit SharedLibrary(std::string name);
  ~SharedLibrary();
  SharedLibrary(SharedLibrary&& other) noexcept;
  SharedLibrary& operator=(SharedLibrary&& other) noexcept;
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool IsLoaded() const { return handle_ != nullptr; }
  const std::string& Name() const { return name_; }
  // Why the library could not be opened, or which symbol was last looked
  // for in vain; empty while nothing went wrong.
  const std::string& Error() const { return error_; }

  // The address of the named function or variable, or null (Error() then
  // names the library and the symbol).
  void* Symbol(const char* symbol);

  // Points `pointer` at the named function, typed as declared by the
  // library's header: Resolve(table.open, "open") with a member declared as
  // decltype(&open). False, leaving it null, when the symbol is missing.
  template <typename Function>
  bool Resolve(Function*& pointer, const char* symbol) {
    pointer = reinterpret_cast<Function*>(Symbol(symbol));
    return pointer != nullptr;
  }

 private:
  std::string name_;
  std::string error_;
  void* handle_ = nullptr;
};

// The table of functions that `resolve` finds in the named library, built
// on the first call for that name, from any thread, and kept with the open
// library until the process ends, so references to it stay valid. `resolve`
// runs under a lock, once per name, whether or not the library opened.
template <typename Table>
const Table& LoadLibraryTable(const std::string& name, Table (*resolve)(SharedLibrary& library)) {
  struct Entry {
    std::unique_ptr<SharedLibrary> library;
    Table table;
  };
  // Process-wide: a library is mapped into the process once, for every runtime.
  static std::mutex mutex;
  // Never destroyed: at exit, a thread still running may be using it.
  static auto& entries = *new std::map<std::string, Entry, std::less<>>;
  const std::lock_guard lock(mutex);
  auto it = entries.find(name);
  if (it == entries.end()) {
    auto library = std::make_unique<SharedLibrary>(name);
    Table table = resolve(*library);
    it = entries.emplace(name, Entry{std::move(library), std::move(table)}).first;
  }
  return it->second.table;
}

}  // namespace Platform
