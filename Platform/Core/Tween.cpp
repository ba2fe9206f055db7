#include "Platform/Core/Tween.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Changes.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Runtime.h"

namespace Platform {

// ---- TweenCore ----

double TweenCore::FullDuration() const { return delay + Duration() * (loops < 0 ? 1 : loops); }

void TweenCore::EnsureStartedUp() {
  if (!startedUp_) {
    startedUp_ = true;
    Startup();
  }
}

void TweenCore::Goto(double position) {
  EnsureStartedUp();
  const double duration = Duration();
  const bool finite = loops >= 0;
  const double total = duration * (finite ? loops : 1);
  long loop = 0;
  double local = 0;
  if (duration <= 0) {
    loop = finite ? std::max(loops, 1) - 1 : 0;
    local = 0;
  } else if (finite && position >= total) {
    loop = std::max(loops, 1) - 1;
    local = duration;
  } else {
    loop = static_cast<long>(std::floor(std::max(position, 0.0) / duration));
    local = std::max(position, 0.0) - loop * duration;
  }
  if (lastLoop_ >= 0 && loop > lastLoop_) {
    // Finish the loop we leave, so callbacks and end values are not skipped.
    ApplyLoop(lastLoop_, duration);
    OnLoopWrap(loopType == LoopType::Yoyo && (loop % 2) == 1);
  }
  lastLoop_ = loop;
  ApplyLoop(loop, local);
}

void TweenCore::ApplyLoop(long loop, double local) {
  const double duration = Duration();
  backward_ = loopType == LoopType::Yoyo && (loop % 2) == 1;
  ApplyLocal(duration <= 0 ? 0 : (backward_ ? duration - local : local));
}

bool TweenCore::Advance(double dt) {
  if (killed || paused) return false;
  elapsed_ += dt;
  if (elapsed_ < delay) return false;
  double position = elapsed_ - delay;
  // Sums of frame durations land a hair short of round times; a tween of
  // 0.25 s ends on the fifteenth frame at 60 frames a second.
  const double total = Duration() * loops;
  const bool finished = loops >= 0 && position >= total - 1e-6;
  if (finished) position = total;
  Goto(position);
  return finished;
}

void TweenCore::GotoNested(double time) {
  if (killed) return;
  if (time < delay && !startedUp_) return;
  Goto(time - delay);
}

void TweenCore::Kill(bool complete) {
  if (killed) return;
  if (complete) {
    if (loops < 0) {
      // An endless loop has no last loop: it ends with the current one,
      // without starting another.
      EnsureStartedUp();
      ApplyLoop(std::max(lastLoop_, 0L), Duration());
    } else {
      Goto(Duration() * loops);
    }
    MarkKilled();
    if (onComplete) {
      auto callback = std::move(onComplete);
      callback();
    }
  }
  MarkKilled();
}

bool TweenCore::Targets(const std::unordered_set<const Object*>& objects) const {
  return target && objects.count(target) > 0;
}

// ---- SequenceTween ----

void SequenceTween::Place(double at, Entry entry) {
  entry.start = at;
  if (entry.tween) {
    entry.tween->nested = true;
    if (killed) entry.tween->MarkKilled();  // a dead sequence would never drive it
    duration_ = std::max(duration_, at + entry.tween->FullDuration());
  } else {
    duration_ = std::max(duration_, at);
  }
  // Keep entries ordered by start; equal starts keep their insertion order.
  auto it = std::upper_bound(entries_.begin(), entries_.end(), at,
                             [](double t, const Entry& e) { return t < e.start; });
  entries_.insert(it, std::move(entry));
}

void SequenceTween::Append(std::shared_ptr<TweenCore> tween) {
  lastAppendStart_ = duration_;
  Place(duration_, Entry{0, std::move(tween), nullptr});
}

void SequenceTween::Join(std::shared_ptr<TweenCore> tween) {
  Place(lastAppendStart_, Entry{0, std::move(tween), nullptr});
}

void SequenceTween::Insert(double at, std::shared_ptr<TweenCore> tween) {
  Place(at, Entry{0, std::move(tween), nullptr});
}

void SequenceTween::InsertCallback(double at, std::function<void()> callback) {
  Place(at, Entry{0, nullptr, std::move(callback)});
}

void SequenceTween::ApplyLocal(double local) {
  const double t = duration_ > 0 ? duration_ * EaseValue(ease, static_cast<float>(local / duration_)) : 0;
  const bool backward = PlayingBackward();
  // Setters and callbacks may add to this sequence, so both walks go by
  // index; what they add takes part from the next step.
  const size_t count = entries_.size();
  // Nested tweens not yet reached go back to their start, latest first, so
  // that tweens reached earlier on the same value have the last word.
  for (size_t i = count; i-- > 0;) {
    TweenCore* tween = entries_[i].tween.get();
    if (tween && tween->StartedUp() && t < entries_[i].start) tween->GotoNested(0);
  }
  for (size_t i = 0; i < count; ++i) {
    if (killed) return;  // by a callback or a setter
    TweenCore* tween = entries_[i].tween.get();
    if (tween) {
      if (tween->killed) continue;
      const double start = entries_[i].start;
      if (start <= t || duration_ <= 0) {
        const double full = tween->FullDuration();
        // A sum of times may miss the end it should equal by a last bit;
        // the end of the sequence is the end of every tween in it.
        tween->GotoNested(t >= duration_ || t >= start + full ? full : t - start);
      }
    }
    if (entries_[i].fired || !Reached(entries_[i], t, backward)) continue;
    entries_[i].fired = true;
    // Called through copies: a callback may replace itself or grow the
    // sequence under it.
    if (!tween) {
      const auto callback = entries_[i].callback;
      callback();
    } else if (!tween->killed && tween->onComplete) {
      const auto callback = tween->onComplete;
      callback();
    }
  }
}

bool SequenceTween::Reached(const Entry& entry, double t, bool backward) const {
  if (backward) return t <= 0 || entry.start >= t;
  const double at = entry.tween ? entry.start + entry.tween->FullDuration() : entry.start;
  return t >= duration_ || at <= t;
}

void SequenceTween::OnLoopWrap(bool nextBackward) {
  // A yoyo turns where the play head is: what it has reached there does not
  // fire again on the way back. Any other wrap starts the pass afresh.
  const bool turning = nextBackward != PlayingBackward();
  const double turn = nextBackward ? duration_ : 0;
  for (auto& entry : entries_) entry.fired = turning && Reached(entry, turn, nextBackward);
}

void SequenceTween::MarkKilled() {
  TweenCore::MarkKilled();
  for (auto& entry : entries_) {
    if (entry.tween && !entry.tween->killed) entry.tween->MarkKilled();
  }
}

bool SequenceTween::Targets(const std::unordered_set<const Object*>& objects) const {
  if (TweenCore::Targets(objects)) return true;
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.tween && e.tween->Targets(objects); });
}

void SequenceTween::KillNestedTargeting(const std::unordered_set<const Object*>& objects) {
  for (auto& entry : entries_) {
    if (!entry.tween) continue;
    if (entry.tween->target && objects.count(entry.tween->target)) {
      entry.tween->Kill(false);
    } else {
      entry.tween->KillNestedTargeting(objects);
    }
  }
}

void SequenceTween::CompleteNestedTargeting(const Object* object) {
  // By index: completion callbacks may add to this sequence.
  for (size_t i = 0; i < entries_.size(); ++i) {
    TweenCore* tween = entries_[i].tween.get();
    if (!tween || tween->killed) continue;
    if (tween->target == object) {
      tween->Kill(true);
    } else {
      tween->CompleteNestedTargeting(object);
    }
  }
}

// ---- Tween handle ----

Tween& Tween::SetEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}
Tween& Tween::SetDelay(double seconds) {
  if (core_) core_->delay = seconds;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    core_->loops = loops;
    core_->loopType = type;
  }
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  if (core_) core_->relative = relative;
  return *this;
}
Tween& Tween::SetTarget(Object* target) {
  if (core_) core_->target = target;
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (core_) core_->onComplete = std::move(callback);
  return *this;
}
void Tween::Kill(bool complete) {
  if (core_) core_->Kill(complete);
}
void Tween::Pause() {
  if (core_) core_->paused = true;
}
void Tween::Play() {
  if (core_) core_->paused = false;
}
double Tween::Duration(bool includeLoops) const {
  if (!core_) return 0;
  return includeLoops ? core_->FullDuration() - core_->delay : core_->Duration();
}

TweenSequence TweenSequence::Create(Object* target) {
  auto core = std::make_shared<SequenceTween>();
  core->target = target;
  TweenSequence sequence;
  sequence.core_ = Tweens::Register(core).Core();
  return sequence;
}

TweenSequence& TweenSequence::Append(const Tween& tween) {
  if (tween.Core()) Seq().Append(tween.Core());
  return *this;
}
TweenSequence& TweenSequence::Join(const Tween& tween) {
  if (tween.Core()) Seq().Join(tween.Core());
  return *this;
}
TweenSequence& TweenSequence::Insert(double at, const Tween& tween) {
  if (tween.Core()) Seq().Insert(at, tween.Core());
  return *this;
}
TweenSequence& TweenSequence::AppendInterval(double seconds) {
  Seq().AppendInterval(seconds);
  return *this;
}
TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
  Seq().AppendCallback(std::move(callback));
  return *this;
}
TweenSequence& TweenSequence::InsertCallback(double at, std::function<void()> callback) {
  Seq().InsertCallback(at, std::move(callback));
  return *this;
}

// ---- TweenManager ----

void TweenManager::Add(const std::shared_ptr<TweenCore>& tween, uint64_t frame) {
  tween->createdFrame = frame;
  tweens_.push_back(tween);
}

void TweenManager::Update(double dt, uint64_t frame, const std::function<void(std::exception_ptr)>& report) {
  const size_t count = tweens_.size();  // tweens made during this pass wait a frame
  for (size_t i = 0; i < count; ++i) {
    auto tween = tweens_[i];
    if (tween->killed || tween->nested || tween->createdFrame >= frame) continue;
    Changes::Bump();
    try {
      if (tween->Advance(dt)) {
        tween->MarkKilled();
        if (tween->onComplete) {
          auto callback = std::move(tween->onComplete);
          callback();
        }
      }
    } catch (...) {
      tween->MarkKilled();
      report(std::current_exception());
    }
  }
  std::erase_if(tweens_, [](const auto& t) { return t->killed || t->nested; });
}

void TweenManager::KillTargeting(const std::unordered_set<const Object*>& objects) {
  for (auto& tween : tweens_) {
    if (tween->killed || !tween->Targets(objects)) continue;
    if (tween->target && objects.count(tween->target)) {
      tween->Kill(false);
    } else {
      tween->KillNestedTargeting(objects);
    }
  }
}

void TweenManager::KillTouching(const std::unordered_set<const Object*>& objects) {
  for (auto& tween : tweens_) {
    if (!tween->killed && tween->Targets(objects)) tween->MarkKilled();
  }
}

void TweenManager::CompleteTargeting(const Object* object) {
  Changes::Bump();
  const std::unordered_set<const Object*> objects{object};
  // Tweens made by completion callbacks wait for the next frame.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    auto tween = tweens_[i];
    if (tween->killed || !tween->Targets(objects)) continue;
    if (tween->target == object) {
      tween->Kill(true);
    } else {
      tween->CompleteNestedTargeting(object);
    }
  }
}

void TweenManager::KillAll() {
  for (auto& tween : tweens_) tween->MarkKilled();
  tweens_.clear();
}

// ---- Tweens ----

namespace Tweens {

Tween Register(std::shared_ptr<TweenCore> core) {
  // An object on its way out would be gone before the tween's first step.
  if (core->target && core->target->IsDestroyed()) {
    core->MarkKilled();
    return Tween(std::move(core));
  }
  Runtime& runtime = Runtime::Current();
  runtime.GetTweens().Add(core, runtime.GetTime().FrameCount());
  return Tween(std::move(core));
}

Tween Move(Object& o, Vec3 to, double d) {
  return To<Vec3>(
      &o, [&o] { return o.GetWorldPosition(); }, [&o](const Vec3& v) { o.SetWorldPosition(v); }, to, d);
}
Tween MoveX(Object& o, float to, double d) {
  return To<float>(
      &o, [&o] { return o.GetWorldPosition().x; },
      [&o](const float& x) {
        Vec3 p = o.GetWorldPosition();
        p.x = x;
        o.SetWorldPosition(p);
      },
      to, d);
}
Tween MoveY(Object& o, float to, double d) {
  return To<float>(
      &o, [&o] { return o.GetWorldPosition().y; },
      [&o](const float& y) {
        Vec3 p = o.GetWorldPosition();
        p.y = y;
        o.SetWorldPosition(p);
      },
      to, d);
}
Tween LocalMove(Object& o, Vec3 to, double d) {
  return To<Vec3>(
      &o, [&o] { return o.transform.localPosition; }, [&o](const Vec3& v) { o.transform.localPosition = v; },
      to, d);
}
Tween LocalMoveX(Object& o, float to, double d) {
  return To<float>(
      &o, [&o] { return o.transform.localPosition.x; },
      [&o](const float& x) { o.transform.localPosition.x = x; }, to, d);
}
Tween LocalMoveY(Object& o, float to, double d) {
  return To<float>(
      &o, [&o] { return o.transform.localPosition.y; },
      [&o](const float& y) { o.transform.localPosition.y = y; }, to, d);
}
Tween Scale(Object& o, Vec3 to, double d) {
  return To<Vec3>(
      &o, [&o] { return o.transform.localScale; }, [&o](const Vec3& v) { o.transform.localScale = v; }, to,
      d);
}
Tween Scale(Object& o, float to, double d) { return Scale(o, Vec3{to, to, to}, d); }
Tween Rotate(Object& o, float z, double d) {
  return To<float>(
      &o, [&o] { return o.transform.localRotationZ; },
      [&o](const float& r) { o.transform.localRotationZ = r; }, z, d);
}

void Kill(Object& object, bool complete) {
  if (!complete) {
    Runtime::Current().GetTweens().KillTargeting({&object});
    return;
  }
  Runtime::Current().GetTweens().CompleteTargeting(&object);
}

}  // namespace Tweens
}  // namespace Platform
