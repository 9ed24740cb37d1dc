#pragma once

// The tween machinery behind the handles; only the library's own tween kinds
// include this.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace tween::detail {

class TweenBase {
 public:
  virtual ~TweenBase() = default;

  // Settings.
  float duration = 0;  // one loop
  float delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  EaseParams easeParams;
  TimeBase timeBase = TimeBase::Scaled;
  const void* target = nullptr;
  engine::Ref<engine::Object> link;
  bool linked = false;
  Callback onStart, onUpdate, onComplete, onKill;

  // State.
  float position = 0;  // along the whole timeline, delay included
  int64_t cycle = 0;   // the loop last rendered
  int64_t bornFrame = -1;
  bool started = false;
  bool completed = false;
  bool killed = false;
  bool paused = false;
  bool nested = false;  // placed in a sequence, which drives it

  // Infinite for endless loops.
  float FullDuration() const;
  bool LinkLost() const { return linked && !link; }

  // Moves to `to` on its own timeline: starts it (capturing start values),
  // renders, and runs the start, update and completion callbacks.
  void GoTo(float to);
  void Complete();
  void Kill(bool complete);
  // Gone with its linked object: no callback may run.
  void Drop();

  virtual bool IsSequence() const { return false; }
  // Kills the tweens filed under `id` that it holds; returns how many.
  virtual int KillNested(const void* id, bool complete) {
    (void)id;
    (void)complete;
    return 0;
  }
  virtual bool HoldsTarget(const void* id) const {
    (void)id;
    return false;
  }

 protected:
  // Called once, when the tween first starts (after its delay).
  virtual void Begin() {}
  // `t` is the time within the loop, read forwards (a yoyo's backward loop
  // already mirrored).
  virtual void Render(float t) = 0;
  virtual void OnKilled(bool dropped) { (void)dropped; }

  void Fire(const Callback& callback, const char* what);
};

// A tween of values: Render eases the loop time and hands the progress on.
class Tweener : public TweenBase {
 protected:
  void Render(float t) final;
  // `e` is eased progress: 0 at the start, 1 at the end, beyond for overshoots.
  virtual void Apply(float e) = 0;
};

class SequenceTween final : public TweenBase {
 public:
  struct Item {
    float start = 0;
    std::shared_ptr<TweenBase> tween;  // null for a callback
    Callback callback;
  };

  bool IsSequence() const override { return true; }
  int KillNested(const void* id, bool complete) override;
  bool HoldsTarget(const void* id) const override;

  // False (and logged) when the sequence can no longer be built, or the
  // tween cannot be placed.
  bool Place(float start, const std::shared_ptr<TweenBase>& tween);
  bool PlaceCallback(float at, Callback callback);
  bool Extend(float seconds);
  bool CanBuild(const char* what) const;

  float lastStart = 0;

 protected:
  void Render(float t) override;
  void OnKilled(bool dropped) override;

 private:
  void PlayTo(float t);
  void Rewind();

  std::vector<Item> items_;  // by start time, in placing order among equals
  float lastT_ = -1;         // sequence time last rendered; -1 before the first
  int64_t lastCycle_ = 0;
};

}  // namespace tween::detail
