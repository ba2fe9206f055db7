#pragma once

#include <functional>
#include <string>

#include "Platform/CoreTestSupport.h"
#include "Platform/Widgets/Canvas.h"
#include "Platform/Widgets/EventSystem.h"
#include "Platform/Widgets/UiRect.h"

namespace TestSupport {

// A runtime with an event system and one canvas whose layout units are
// screen pixels (its reference resolution is the screen's size).
struct UiFixture : RuntimeFixture {
  Platform::Object* canvasObject = nullptr;
  Platform::Widgets::Canvas* canvas = nullptr;
  Platform::Widgets::EventSystem* events = nullptr;

  explicit UiFixture(int width = 1000, int height = 2000) {
    runtime.GetScreen() = {width, height, 160, {0, 0, static_cast<float>(width), static_cast<float>(height)}};
    events = &scene->CreateObject("EventSystem").AddComponent<Platform::Widgets::EventSystem>();
    canvas = &AddCanvas("Canvas", 0);
    canvasObject = &canvas->GetObject();
  }

  Platform::Widgets::Canvas& AddCanvas(std::string name, int sortOrder) {
    auto& c = scene->CreateObject(std::move(name)).AddComponent<Platform::Widgets::Canvas>();
    const auto& s = runtime.GetScreen();
    c.referenceResolution = {static_cast<float>(s.width), static_cast<float>(s.height)};
    c.sortOrder = sortOrder;
    return c;
  }

  // A child rectangle at a place given in the parent's terms.
  static Platform::Widgets::UiRect& AddRect(Platform::Object& parent, std::string name,
                                            Platform::Vec2 anchorMin, Platform::Vec2 anchorMax,
                                            Platform::Vec2 sizeDelta, Platform::Vec2 anchoredPosition = {},
                                            Platform::Vec2 pivot = {0.5f, 0.5f}) {
    auto& r = parent.CreateChild(std::move(name)).AddComponent<Platform::Widgets::UiRect>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.sizeDelta = sizeDelta;
    r.anchoredPosition = anchoredPosition;
    r.pivot = pivot;
    return r;
  }
  // A rectangle covering its parent.
  static Platform::Widgets::UiRect& AddFull(Platform::Object& parent, std::string name) {
    return AddRect(parent, std::move(name), {0, 0}, {1, 1}, {0, 0});
  }

  // One frame whose input is what `feed` gives.
  void Frame(const std::function<void(Platform::Input&)>& feed) {
    runtime.GetInput().BeginFrame();
    feed(runtime.GetInput());
    runtime.Step(kFrame, runtime.GetTime().RealTimeSinceStartup() + kFrame);
  }
  void Down(Platform::Vec2 at) {
    Frame([at](Platform::Input& in) { in.FeedPointerDown(at); });
  }
  void MoveTo(Platform::Vec2 at) {
    Frame([at](Platform::Input& in) { in.FeedPointerMove(at); });
  }
  void Up(Platform::Vec2 at) {
    Frame([at](Platform::Input& in) { in.FeedPointerUp(at); });
  }
  // Pressed and released in one frame, as a quick tap arrives.
  void Tap(Platform::Vec2 at) {
    Frame([at](Platform::Input& in) {
      in.FeedPointerDown(at);
      in.FeedPointerUp(at);
    });
  }
};

}  // namespace TestSupport
