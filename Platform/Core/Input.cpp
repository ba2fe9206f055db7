/*
 * Collects a frame's pointer, wheel and key events into state that is then polled, and turns key
 * names into Key values and back. BeginFrame clears what lasts a single frame, and the Feed calls
 * after it fill that in again. Held keys and the held pointer outlive BeginFrame and end only with
 * an up event or ReleaseAll.
 */
#include "Platform/Core/Input.h"

#include <algorithm>
#include <array>

namespace Platform {
namespace {
// Indexed by Key, so the order must follow the enum; a Key added without a name here leaves an
// empty entry at the end.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "a",         "b",      "c",      "d",     "e",   "f",    "g",     "h",  "i",    "j",  "k",   "l",    "m",
    "n",         "o",      "p",      "q",     "r",   "s",    "t",     "u",  "v",    "w",  "x",   "y",    "z",
    "backspace", "return", "escape", "space", "tab", "left", "right", "up", "down", "f1", "f12", "shift"};
}

std::optional<Key> KeyFromName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "enter") lower = "return";
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == lower) return static_cast<Key>(i);
  }
  return std::nullopt;
}

std::string_view KeyName(Key key) { return kNames.at(static_cast<size_t>(key)); }

bool Input::KeyDown(Key key) const {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

bool Input::Active() const {
  return fed_ || pointerHeld_ || std::find(std::begin(held_), std::end(held_), true) != std::end(held_);
}

void Input::BeginFrame() {
  fed_ = false;
  pointerDown_ = false;
  pointerUp_ = false;
  wheel_ = 0;
  keysDown_.clear();
}

void Input::FeedPointerDown(Vec2 at) {
  pointer_ = at;
  pressPosition_ = at;
  fed_ = true;
  pointerDown_ = true;
  pointerHeld_ = true;
}

void Input::FeedPointerUp(Vec2 at) {
  pointer_ = at;
  pointerUp_ = true;
  fed_ = true;
  pointerHeld_ = false;
}

void Input::FeedKeyDown(Key key) {
  held_[static_cast<int>(key)] = true;
  fed_ = true;
  keysDown_.push_back(key);
}

// Leaves pointerUp_ alone, so a press cut short here shows only as PointerHeld turning false.
void Input::ReleaseAll() {
  fed_ = true;
  pointerHeld_ = false;
  std::fill(std::begin(held_), std::end(held_), false);
}

}  // namespace Platform
