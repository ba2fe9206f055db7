/*
 * Keeps a per-runtime list of living drawables, which constructors join and the destructor leaves,
 * so that a frame can gather the active ones and then sort them. Each drawable remembers its slot
 * in the list, which makes removal quick but lets the list's order change.
 */
#include "Platform/Render/Drawable.h"

#include <algorithm>

#include "Platform/Core/Runtime.h"

namespace Platform::Render {
namespace {
// The current runtime's drawables, and the count of those it has made.
struct Drawables {
  std::vector<Drawable*> all;
  uint64_t nextCreation = 1;
};
std::vector<Drawable*>& Registry() { return Runtime::Current().ModuleState<Drawables>().all; }
uint64_t NextCreation() { return Runtime::Current().ModuleState<Drawables>().nextCreation++; }
}  // namespace

Drawable::Drawable() : creation_(NextCreation()) { Register(); }

// A copy is drawn after everything that exists when it is made.
Drawable::Drawable(const Drawable& other)
    : Component(other), sortingOrder(other.sortingOrder), creation_(NextCreation()) {
  Register();
}

void Drawable::Register() {
  slot_ = Registry().size();
  Registry().push_back(this);
}

Drawable::~Drawable() {
  auto& all = Registry();
  // The last drawable fills the freed slot: when A goes from A, B, C, the list becomes C, B. If
  // this one is last, it is simply popped.
  Drawable* last = all.back();
  all[slot_] = last;
  last->slot_ = slot_;
  all.pop_back();
}

void Drawable::Gather(const Runtime& runtime, std::vector<Drawable*>& out) {
  out.clear();
  for (Drawable* d : Registry()) {
    if (d->IsActiveAndEnabled() && &d->GetRuntime() == &runtime) out.push_back(d);
  }
}

void Drawable::SortForDrawing(std::vector<Drawable*>& drawables) {
  std::sort(drawables.begin(), drawables.end(), [](const Drawable* a, const Drawable* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // std::sort is not stable and removals shuffle the list, so ties need this number.
    return a->creation_ < b->creation_;
  });
}

}  // namespace Platform::Render
