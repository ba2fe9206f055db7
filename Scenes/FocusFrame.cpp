/*
 * Draws the focus frame as four bars on a canvas of its own and gives the frame's rectangle to the
 * keyboard focus. The bars are anchored to the frame's edges, so they follow when it is resized
 * from its first 10 by 10.
 */
#include "Scenes/FocusFrame.h"

#include "Platform/Widgets/Canvas.h"
#include "Scenes/MainMenuPieces.h"
#include "Scripts/Engine/Ui/KeyboardFocus.h"

namespace Scenes {

using namespace Scenes::MenuBuild;

void BuildFocusFrame(Platform::Scene& scene, Engine::Ui::KeyboardFocus& focus, int sortOrder,
                     const std::string& namePrefix) {
  // Layout units are screen pixels here, as the focus measures the buttons.
  Object& canvasObject = scene.CreateObject(namePrefix + "FocusCanvas");
  canvasObject.AddComponent<Widgets::UiRect>();
  auto& canvas = canvasObject.AddComponent<Widgets::Canvas>();
  canvas.scaleWithScreenSize = false;
  canvas.sortOrder = sortOrder;
  Object& frame = canvasObject.CreateChild(namePrefix + "FocusFrame");
  focus.frame = &Placed(frame, {{0, 0}, {0, 0}, {10, 10}, {0, 0}, {0, 0}});
  constexpr float kLine = 6;
  // Bottom, top, left and right. Each pivot lies on the bar's own edge, so the thickness of 6
  // grows inwards and the frame's outer size stays that of its rectangle.
  const Place bars[] = {{{0, 0}, {1, 0}, {0, kLine}, {0, 0}, {0.5f, 0}},
                        {{0, 1}, {1, 1}, {0, kLine}, {0, 0}, {0.5f, 1}},
                        {{0, 0}, {0, 1}, {kLine, 0}, {0, 0}, {0, 0.5f}},
                        {{1, 0}, {1, 1}, {kLine, 0}, {0, 0}, {1, 0.5f}}};
  for (const Place& p : bars) {
    Object& bar = frame.CreateChild("Bar");
    Placed(bar, p);
    // The frame lies over the control it marks and must not catch the taps meant for it.
    bar.AddComponent<Widgets::Image>().raycastTarget = false;
    bar.AddComponent<SchemeTint>(Role::Accent);
  }
  frame.SetActive(false);
}

}  // namespace Scenes
