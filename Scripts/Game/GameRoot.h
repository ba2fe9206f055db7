#pragma once

#include "Platform/Core/Component.h"

namespace Game {

// A container of the game screen that waits off screen to the right and
// slides in and out sideways.
class GameRoot : public Platform::Component {
 public:
  void Show();
  void Hide();
  float SlideX() const { return _slideX; }

 protected:
  void Awake() override;

 private:
  float _slideX = 0;
};

}  // namespace Game
