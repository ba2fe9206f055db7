#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Math.h"

namespace Platform {

enum class Key {
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Backspace,
  Return,
  Escape,
  Space,
  Tab,
  Left,
  Right,
  Up,
  Down,
  F1,
  F12,
  // Either shift key: held with Tab, the focus goes back.
  Shift,
  Count
};

// The names a script uses: "a" to "z", "backspace", "return", "escape" ...
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);
inline std::optional<Key> LetterKey(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<Key>(c - 'a');
  if (c >= 'A' && c <= 'Z') return static_cast<Key>(c - 'A');
  return std::nullopt;
}

// What the player did this frame, as the backend reported it. Screen points
// are pixels with the origin at the lower-left corner of the screen.
class Input {
 public:
  bool PointerDown() const { return pointerDown_; }
  bool PointerHeld() const { return pointerHeld_; }
  bool PointerUp() const { return pointerUp_; }
  Vec2 PointerPosition() const { return pointer_; }
  // Where the current (or last) press began.
  Vec2 PressPosition() const { return pressPosition_; }
  float WheelDelta() const { return wheel_; }

  bool KeyDown(Key key) const;
  bool KeyHeld(Key key) const { return held_[static_cast<int>(key)]; }
  // Keys that went down this frame, in the order they arrived; a key that
  // went down, up and down again within the frame is there twice.
  const std::vector<Key>& KeysDown() const { return keysDown_; }
  // Whether anything came in this frame or is held down: what a frame
  // without either shows cannot depend on the player.
  bool Active() const;

  // Backends: BeginFrame, then the frame's events.
  void BeginFrame();
  void FeedPointerDown(Vec2 at);
  void FeedPointerMove(Vec2 at) {
    pointer_ = at;
    fed_ = true;
  }
  void FeedPointerUp(Vec2 at);
  void FeedWheel(float delta) {
    wheel_ += delta;
    fed_ = true;
  }
  void FeedKeyDown(Key key);
  void FeedKeyUp(Key key) {
    held_[static_cast<int>(key)] = false;
    fed_ = true;
  }
  void ReleaseAll();

 private:
  bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
  Vec2 pointer_, pressPosition_;
  float wheel_ = 0;
  bool fed_ = false;  // an event came in this frame
  bool held_[static_cast<int>(Key::Count)] = {};
  std::vector<Key> keysDown_;
};

}  // namespace Platform
