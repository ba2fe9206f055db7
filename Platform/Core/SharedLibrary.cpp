#include "Platform/Core/SharedLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace Platform {
namespace {

std::string LastError(const std::string& fallback) {
  const char* error = ::dlerror();
  return error != nullptr ? std::string(error) : fallback;
}

}  // namespace

SharedLibrary::SharedLibrary(std::string name) : name_(std::move(name)) {
#ifdef __EMSCRIPTEN__
  // A page is linked whole; asking its dlopen for a library stops the page.
  error_ = "cannot load " + name_ + ": a web page loads no libraries";
  return;
#endif
  // RTLD_LOCAL keeps the library's names out of the way of everything
  // loaded after it; the functions are only reached through Symbol.
  handle_ = ::dlopen(name_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) error_ = "cannot load " + name_ + ": " + LastError("not found");
}

SharedLibrary::~SharedLibrary() {
  if (handle_ != nullptr) ::dlclose(handle_);
}

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : name_(std::move(other.name_)),
      error_(std::move(other.error_)),
      handle_(std::exchange(other.handle_, nullptr)) {}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
  if (this != &other) {
    if (handle_ != nullptr) ::dlclose(handle_);
    name_ = std::move(other.name_);
    error_ = std::move(other.error_);
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

void* SharedLibrary::Symbol(const char* symbol) {
  if (handle_ == nullptr) return nullptr;  // Error() already says why
  ::dlerror();                             // forget an earlier failure
  void* address = ::dlsym(handle_, symbol);
  if (address == nullptr) error_ = name_ + " has no symbol " + symbol;
  return address;
}

}  // namespace Platform
