#pragma once

#include "Platform/Core/Component.h"

namespace Platform::Widgets {
class UiRect;
}

namespace Game::Statistics {

// One of the statistics panel's buttons; the panel places the ones it
// shows side by side through their rectangles.
class StatisticsPanelButton : public Platform::Component {
 public:
  Platform::Widgets::UiRect* GetUiRect() const { return _uiRect; }
  bool IsShown() const { return GetObject().ActiveSelf(); }
  void SetShown(bool shown) { GetObject().SetActive(shown); }

 protected:
  void Awake() override;

 private:
  Platform::Widgets::UiRect* _uiRect = nullptr;
};

}  // namespace Game::Statistics
