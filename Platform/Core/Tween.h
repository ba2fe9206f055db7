#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Platform/Core/Ease.h"
#include "Platform/Core/Math.h"

namespace Platform {

class Object;

enum class LoopType { Restart, Yoyo };

// The state every tween shares: timing, loops and lifetime. Value tweens
// and sequences derive from it; game code holds them through Tween handles.
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  Object* target = nullptr;  // the tween dies with it
  double delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1 loops forever
  LoopType loopType = LoopType::Restart;
  bool relative = false;
  std::function<void()> onComplete;

  bool killed = false;
  bool paused = false;
  bool nested = false;  // part of a sequence, which drives it
  uint64_t createdFrame = 0;

  virtual double Duration() const = 0;  // one loop, without the delay
  double FullDuration() const;          // delay and every loop; infinite loops count once
  bool StartedUp() const { return startedUp_; }

  // Top-level driving: advance by dt; returns true once it has completed.
  bool Advance(double dt);
  // Jumps to a time measured from the start of the delay (nested use).
  void GotoNested(double time);
  // Kills it, first jumping to its end state and calling back when asked;
  // an endless loop ends where its current loop ends.
  void Kill(bool complete);
  // Kills it and every tween nested in it, without calling back.
  virtual void MarkKilled() { killed = true; }
  // Whether it or a tween nested in it animates one of these objects.
  virtual bool Targets(const std::unordered_set<const Object*>& objects) const;
  // Kills the nested tweens that animate these objects (sequences only).
  virtual void KillNestedTargeting(const std::unordered_set<const Object*>&) {}
  // Completes the nested tweens that animate the object (sequences only).
  virtual void CompleteNestedTargeting(const Object*) {}

 protected:
  virtual void Startup() = 0;                 // takes the start values
  virtual void ApplyLocal(double local) = 0;  // time within one loop
  // Between two loops, once the end of the one left has been applied.
  virtual void OnLoopWrap(bool /*nextBackward*/) {}
  // The loop being applied runs from its end to its start (a yoyo's way back).
  bool PlayingBackward() const { return backward_; }

  void EnsureStartedUp();
  // Time since the end of the delay, clamped to the full length.
  void Goto(double position);

 private:
  void ApplyLoop(long loop, double local);

  bool startedUp_ = false;
  bool backward_ = false;
  double elapsed_ = 0;
  long lastLoop_ = -1;
};

template <class T>
class ValueTween final : public TweenCore {
 public:
  ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, T end, double duration)
      : getter_(std::move(getter)), setter_(std::move(setter)), endArg_(end), duration_(duration) {}
  double Duration() const override { return duration_; }

 protected:
  void Startup() override {
    start_ = getter_();
    end_ = relative ? start_ + endArg_ : endArg_;
  }
  void ApplyLocal(double local) override {
    const float t = duration_ > 0 ? static_cast<float>(local / duration_) : 1.0f;
    const float e = EaseValue(ease, t);
    // The ends are exact; curves that overshoot pass them on the way.
    setter_(e == 1.0f ? end_ : (e == 0.0f ? start_ : Lerp(start_, end_, e)));
  }

 private:
  std::function<T()> getter_;
  std::function<void(const T&)> setter_;
  T endArg_, start_{}, end_{};
  double duration_;
};

// Tweens and callbacks on one timeline. A callback fires, and a nested
// tween calls its OnComplete, once per loop when the play head reaches it:
// a nested tween at its end, or, on the way back of a yoyo, at its start.
// When the sequence completes or is killed, so are the tweens in it.
class SequenceTween final : public TweenCore {
 public:
  SequenceTween() { ease = Ease::Linear; }
  double Duration() const override { return duration_; }

  void Append(std::shared_ptr<TweenCore> tween);
  void Join(std::shared_ptr<TweenCore> tween);
  void Insert(double at, std::shared_ptr<TweenCore> tween);
  void AppendInterval(double seconds) { duration_ += seconds; }
  void AppendCallback(std::function<void()> callback) { InsertCallback(duration_, std::move(callback)); }
  void InsertCallback(double at, std::function<void()> callback);

  void MarkKilled() override;
  bool Targets(const std::unordered_set<const Object*>& objects) const override;
  void KillNestedTargeting(const std::unordered_set<const Object*>& objects) override;
  void CompleteNestedTargeting(const Object* object) override;

 protected:
  void Startup() override {}
  void ApplyLocal(double local) override;
  void OnLoopWrap(bool nextBackward) override;

 private:
  struct Entry {
    double start;
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
    bool fired = false;  // in this pass over the timeline
  };
  void Place(double at, Entry entry);
  bool Reached(const Entry& entry, double t, bool backward) const;

  std::vector<Entry> entries_;
  double duration_ = 0;
  double lastAppendStart_ = 0;
};

// A handle to a tween. Copies refer to the same tween; an empty handle is
// neither active nor playing.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

  Tween& SetEase(Ease ease);
  Tween& SetDelay(double seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetRelative(bool relative = true);
  Tween& SetTarget(Object* target);
  Tween& OnComplete(std::function<void()> callback);

  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  // Alive: neither killed nor completed.
  bool IsActive() const { return core_ && !core_->killed; }
  bool IsPlaying() const { return IsActive() && !core_->paused; }
  double Duration(bool includeLoops = true) const;

  const std::shared_ptr<TweenCore>& Core() const { return core_; }
  explicit operator bool() const { return static_cast<bool>(core_); }

 protected:
  std::shared_ptr<TweenCore> core_;
};

class TweenSequence : public Tween {
 public:
  // A new, empty sequence that starts playing with the next frame.
  static TweenSequence Create(Object* target = nullptr);

  TweenSequence& Append(const Tween& tween);
  TweenSequence& Join(const Tween& tween);
  TweenSequence& Insert(double at, const Tween& tween);
  TweenSequence& AppendInterval(double seconds);
  TweenSequence& AppendCallback(std::function<void()> callback);
  TweenSequence& InsertCallback(double at, std::function<void()> callback);

 private:
  SequenceTween& Seq() const { return static_cast<SequenceTween&>(*core_); }
};

// Drives every playing tween once a frame.
class TweenManager {
 public:
  void Add(const std::shared_ptr<TweenCore>& tween, uint64_t frame);
  // Advances tweens made before this frame; `report` receives failures of
  // completion callbacks, which end that tween only.
  void Update(double dt, uint64_t frame, const std::function<void(std::exception_ptr)>& report);
  // Kills, without completing, what animates these objects: tweens whose
  // target they are, and such tweens nested in sequences.
  void KillTargeting(const std::unordered_set<const Object*>& objects);
  // Kills, without calling back, every tween that animates one of these
  // objects, with the whole sequence around it: the objects are about to be
  // freed, and the sequence's callbacks may use them.
  void KillTouching(const std::unordered_set<const Object*>& objects);
  // Kills, jumping to their end states, the tweens whose target this is,
  // nested ones included.
  void CompleteTargeting(const Object* object);
  void KillAll();
  size_t Count() const { return tweens_.size(); }

 private:
  std::vector<std::shared_ptr<TweenCore>> tweens_;
};

// Ways to make tweens, named after what they animate. Each starts playing
// with the next frame; one made for an object already marked for
// destruction is dead from the start.
namespace Tweens {

Tween Register(std::shared_ptr<TweenCore> core);

template <class T>
Tween To(Object* target, std::function<T()> getter, std::function<void(const T&)> setter, T end,
         double duration) {
  auto core = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
  core->target = target;
  return Register(std::move(core));
}

Tween Move(Object& object, Vec3 to, double duration);  // world position
Tween MoveX(Object& object, float to, double duration);
Tween MoveY(Object& object, float to, double duration);
Tween LocalMove(Object& object, Vec3 to, double duration);
Tween LocalMoveX(Object& object, float to, double duration);
Tween LocalMoveY(Object& object, float to, double duration);
Tween Scale(Object& object, Vec3 to, double duration);
Tween Scale(Object& object, float to, double duration);
Tween Rotate(Object& object, float degreesZ, double duration);

// Colour and alpha of anything with GetColor, SetColor and GetObject
// (sprites, images, labels).
template <class C>
Tween ColorTo(C& target, Color to, double duration) {
  return To<Color>(
      &target.GetObject(), [&target] { return target.GetColor(); },
      [&target](const Color& c) { target.SetColor(c); }, to, duration);
}
template <class C>
Tween Fade(C& target, float alpha, double duration) {
  return To<float>(
      &target.GetObject(), [&target] { return target.GetColor().a; },
      [&target](const float& a) {
        Color c = target.GetColor();
        c.a = a;
        target.SetColor(c);
      },
      alpha, duration);
}

// Kills every tween that animates the object, nested ones included; a
// sequence that reaches the object only through nested tweens plays on
// without them.
void Kill(Object& object, bool complete = false);

}  // namespace Tweens
}  // namespace Platform
