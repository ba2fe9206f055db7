#include "Platform/Core/Component.h"

#include <algorithm>
#include <stdexcept>

#include "Platform/Core/Runtime.h"

namespace Platform {

Component::~Component() = default;

Runtime& Component::GetRuntime() const { return object_->GetRuntime(); }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!object_ || !object_->ActiveInHierarchy()) return;
  if (enabled) {
    GetRuntime().Activate(*this);
  } else if (enableCalled_) {
    enableCalled_ = false;
    StopAllSequences();
    OnDisable();
  }
}

std::unique_ptr<Component> Component::Clone() const {
  throw std::logic_error("This component cannot be copied from a template");
}

SequenceId Component::StartSequence(Sequence sequence) {
  if (!sequence) return 0;
  if (!IsActiveAndEnabled()) throw std::logic_error("A sequence cannot start on an inactive component");
  auto run = std::make_unique<SequenceRun>();
  run->id = nextSequenceId_++;
  SequenceRun& r = *run;
  sequences_.push_back(std::move(run));
  auto handle = sequence.Release(r);
  const SequenceId id = r.id;
  handle.resume();
  if (r.done && r.error) {
    auto error = r.error;
    r.error = nullptr;
    GetRuntime().ReportFailure(error, "sequence");
  }
  return id;
}

void Component::ResumeSequences(uint64_t frame) {
  const size_t count = sequences_.size();
  for (size_t i = 0; i < count && i < sequences_.size(); ++i) {
    SequenceRun* run = sequences_[i].get();
    if (run->done || frame <= run->waitFrame) continue;
    bool ready = true;
    try {
      ready = !run->ready || run->ready();
    } catch (...) {
      run->done = true;
      GetRuntime().ReportFailure(std::current_exception(), "sequence wait");
      continue;
    }
    if (!ready) continue;
    run->leaf.resume();
    if (run->done && run->error) {
      auto error = run->error;
      run->error = nullptr;
      GetRuntime().ReportFailure(error, "sequence");
    }
  }
  std::erase_if(sequences_, [](const auto& r) { return r->done; });
}

void Component::StopSequence(SequenceId id) {
  for (auto& run : sequences_) {
    if (run->id == id) run->done = true;
  }
}

void Component::StopAllSequences() {
  for (auto& run : sequences_) run->done = true;
}

bool Component::IsSequenceRunning(SequenceId id) const {
  return std::any_of(sequences_.begin(), sequences_.end(),
                     [id](const auto& r) { return r->id == id && !r->done; });
}

}  // namespace Platform
