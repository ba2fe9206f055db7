#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Transform.h"

namespace Platform::Render {

class DrawContext;

// Something drawn in the world through the camera. Drawables are drawn by
// ascending sortingOrder, and in the order they were created where it ties.
class Drawable : public Component {
 public:
  Drawable();
  Drawable(const Drawable& other);
  ~Drawable() override;

  int sortingOrder = 0;

  uint64_t CreationIndex() const { return creation_; }
  // Whether this is a DrawGroup, which the frame drawer draws with its members.
  virtual bool IsGroup() const { return false; }

  // Draws with `worldToScreen` mapping world units to screen pixels.
  virtual void Draw(DrawContext& context, const Affine& worldToScreen) = 0;

  // The active and enabled drawables of a runtime, in no particular order
  // (the same from call to call while none comes, goes or is switched).
  static void Gather(const Runtime& runtime, std::vector<Drawable*>& out);
  // Puts drawables in drawing order.
  static void SortForDrawing(std::vector<Drawable*>& drawables);

 private:
  void Register();
  uint64_t creation_;
  size_t slot_ = 0;
};

}  // namespace Platform::Render
