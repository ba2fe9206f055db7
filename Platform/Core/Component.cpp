#include "Platform/Core/Component.h"

#include <algorithm>
#include <stdexcept>

#include "Platform/Core/Changes.h"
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
  Changes::Bump();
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

namespace {
// Counts a step of a component's sequence while it runs, however it ends.
class StepScope {
 public:
  explicit StepScope(int& steps) : steps_(steps) { ++steps_; }
  StepScope(const StepScope&) = delete;
  StepScope& operator=(const StepScope&) = delete;
  ~StepScope() { --steps_; }

 private:
  int& steps_;
};
}  // namespace

SequenceId Component::StartSequence(Sequence sequence) {
  if (!sequence) return 0;
  if (!IsActiveAndEnabled()) throw std::logic_error("A sequence cannot start on an inactive component");
  auto run = std::make_unique<SequenceRun>();
  run->id = nextSequenceId_++;
  SequenceRun& r = *run;
  if (sequences_.empty()) GetRuntime().SequencesStarted();
  sequences_.push_back(std::move(run));
  auto handle = sequence.Release(r);
  const SequenceId id = r.id;
  Changes::Bump();
  {
    StepScope step(runningSteps_);
    handle.resume();
  }
  if (r.done && r.error) {
    auto error = r.error;
    r.error = nullptr;
    GetRuntime().ReportFailure(error, "sequence");
  }
  FreeFinishedSequences();
  return id;
}

void Component::ResumeSequences(uint64_t frame) {
  {
    StepScope step(runningSteps_);
    // Runs started by a step join the list but wait for the next frame.
    const size_t count = sequences_.size();
    for (size_t i = 0; i < count; ++i) {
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
      Changes::Bump();
      run->leaf.resume();
      if (run->done && run->error) {
        auto error = run->error;
        run->error = nullptr;
        GetRuntime().ReportFailure(error, "sequence");
      }
    }
  }
  FreeFinishedSequences();
}

void Component::FreeFinishedSequences() {
  // A coroutine cannot be destroyed while it runs: a step that stops its own
  // sequence leaves it to the end of the step.
  if (runningSteps_ > 0) return;
  std::vector<std::unique_ptr<SequenceRun>> finished;
  for (auto& run : sequences_) {
    if (run->done) finished.push_back(std::move(run));
  }
  std::erase(sequences_, nullptr);
  // The coroutines die here, out of the list: the destructors of their
  // locals may start or stop sequences of this component.
}

void Component::StopSequence(SequenceId id) {
  for (auto& run : sequences_) {
    if (run->id == id) run->done = true;
  }
  FreeFinishedSequences();
}

void Component::StopAllSequences() {
  for (auto& run : sequences_) run->done = true;
  FreeFinishedSequences();
}

bool Component::IsSequenceRunning(SequenceId id) const {
  return std::any_of(sequences_.begin(), sequences_.end(),
                     [id](const auto& r) { return r->id == id && !r->done; });
}

}  // namespace Platform
