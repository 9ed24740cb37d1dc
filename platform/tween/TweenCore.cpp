/*
 * Moves tweens along their timelines and lets a sequence drive its children the same way. GoTo is
 * the centre: it takes a position, starts the tween once the delay has passed, works out the loop
 * and the time within it, calls Render and then fires the callbacks. A Tweener turns that time
 * into eased progress, while a sequence converts it to each child's local time and calls the
 * child's GoTo. Callbacks may kill the tween they belong to, so killed is checked again after they
 * run.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "platform/engine/Log.h"

namespace tween::detail {

float TweenBase::FullDuration() const {
  if (loops < 0) return std::numeric_limits<float>::infinity();
  return delay + duration * static_cast<float>(std::max(1, loops));
}

void TweenBase::Fire(const Callback& callback, const char* what) {
  if (!callback) return;
  // A copy, so a callback may replace itself through its handle.
  const Callback call = callback;
  try {
    call();
  } catch (const std::exception& e) {
    // A failing callback is logged and the tween carries on.
    engine::Log::Error(std::string("Tween ") + what + " callback failed: " + e.what());
  }
}

void TweenBase::GoTo(float to) {
  if (killed) return;
  const float full = FullDuration();
  to = std::clamp(to, 0.0f, full);
  position = to;
  if (!started) {
    // Still in the delay: only the position has moved, and the start values are not captured yet.
    if (to < delay) return;
    // Set before Begin and the start callback and not reset here, so a rewind or a backward pass
    // keeps the start values first captured.
    started = true;
    Begin();
    Fire(onStart, "start");
    if (killed) return;
  }
  float active = std::max(0.0f, to - delay);
  float t = 0;
  int64_t c = 0;
  if (duration > 0) {
    // With delay 1, duration 2 and three yoyo loops, going to 4.5 gives active 3.5, loop 1 and
    // time 1.5, which the yoyo mirrors to 0.5.
    c = static_cast<int64_t>(std::floor(active / duration));
    if (loops < 0) {
      // Endless loops fold back by whole pairs of loops, so the clock keeps
      // its precision and a yoyo its direction.
      if (c >= 2) {
        // With duration 2 and no delay, position 7 is in loop 3; dropping 2 loops leaves position
        // 3 in loop 1, still an odd loop.
        const int64_t drop = c - c % 2;
        active -= static_cast<float>(drop) * duration;
        c -= drop;
        position = delay + active;
      }
      t = active - static_cast<float>(c) * duration;
    } else if (c >= std::max(1, loops)) {
      // At or past the end the last loop is shown at its full time, not a new loop at 0. Two yoyo
      // loops thus end in loop 1, mirrored back to the start.
      c = std::max(1, loops) - 1;
      t = duration;
    } else {
      t = active - static_cast<float>(c) * duration;
    }
    t = std::clamp(t, 0.0f, duration);
    if (loopType == LoopType::Yoyo && c % 2 != 0) t = duration - t;
  }
  cycle = c;
  Render(t);
  if (killed) return;
  Fire(onUpdate, "update");
  if (killed) return;
  if (to >= full) {
    if (!completed) {
      completed = true;
      Fire(onComplete, "complete");
    }
  } else {
    // A sequence may move a finished child back; clearing this lets its completion fire again on
    // the next pass.
    completed = false;
  }
}

void TweenBase::Complete() {
  if (killed || completed) return;
  // Makes the endless count finite so FullDuration has an end: in loop 1 it becomes 2 loops.
  if (loops < 0) loops = static_cast<int>(std::min<int64_t>(cycle + 1, INT_MAX));
  GoTo(FullDuration());
}

void TweenBase::Kill(bool complete) {
  if (killed) return;
  if (complete) {
    Complete();
    // The completion callbacks may have killed it already, in which case the kill callback has
    // run.
    if (killed) return;
  }
  // Set before any kill callback, so a Kill made from inside one returns at once.
  killed = true;
  OnKilled(false);
  Fire(onKill, "kill");
}

void TweenBase::Drop() {
  if (killed) return;
  killed = true;
  OnKilled(true);
}

// A zero duration counts as progress 1, so the tween lands on its end value at once.
void Tweener::Render(float t) { Apply(Evaluate(ease, duration > 0 ? t / duration : 1.0f, easeParams)); }

bool SequenceTween::CanBuild(const char* what) const {
  if (killed || started) {
    engine::Log::Error(std::string("A sequence cannot ") + what + " once it has started or was killed");
    return false;
  }
  if (nested) {
    engine::Log::Error(std::string("A sequence cannot ") + what + " once it sits inside another sequence");
    return false;
  }
  return true;
}

bool SequenceTween::Place(float start, const std::shared_ptr<TweenBase>& tween) {
  if (!CanBuild("take a tween")) return false;
  if (!tween) {
    engine::Log::Error("A sequence was given an empty, finished or killed tween");
    return false;
  }
  if (tween.get() == this) {
    engine::Log::Error("A sequence cannot hold itself");
    return false;
  }
  if (tween->killed || tween->started || tween->nested) {
    engine::Log::Error("A sequence takes only a tween that has not started and sits in no other sequence");
    return false;
  }
  if (tween->loops < 0) {
    engine::Log::Warning("An endlessly looping tween plays once inside a sequence");
    // Must come before FullDuration is read below, which would otherwise be infinite and stretch
    // the sequence without end.
    tween->loops = 1;
  }
  // From here the manager skips this tween and drops it from its list; the item keeps it alive.
  tween->nested = true;
  start = std::max(0.0f, start);
  // upper_bound inserts after items with the same start, which keeps them in placing order.
  auto at = std::upper_bound(items_.begin(), items_.end(), start, [](float s, const Item& i) { return s < i.start; });
  items_.insert(at, Item{start, tween, {}});
  lastStart = start;
  duration = std::max(duration, start + tween->FullDuration());
  return true;
}

bool SequenceTween::PlaceCallback(float at, Callback callback) {
  if (!CanBuild("take a callback")) return false;
  at = std::max(0.0f, at);
  auto pos = std::upper_bound(items_.begin(), items_.end(), at, [](float s, const Item& i) { return s < i.start; });
  items_.insert(pos, Item{at, nullptr, std::move(callback)});
  duration = std::max(duration, at);
  return true;
}

bool SequenceTween::Extend(float seconds) {
  if (!CanBuild("take an interval")) return false;
  // lastStart stays put, so a Join after an interval still lines up with the last tween placed.
  duration += std::max(0.0f, seconds);
  return true;
}

void SequenceTween::Render(float t) {
  if (cycle != lastCycle_) {
    // Finish the loop just left in the direction it ran.
    const bool wasBackward = loopType == LoopType::Yoyo && lastCycle_ % 2 != 0;
    PlayTo(wasBackward ? 0.0f : duration);
    if (killed) return;
    // Restart puts the children back at their starts before the new loop; a yoyo simply turns
    // round where it stands.
    if (loopType == LoopType::Restart) Rewind();
    lastCycle_ = cycle;
  }
  PlayTo(t);
}

void SequenceTween::PlayTo(float to) {
  const float from = lastT_;
  if (to == from) return;
  lastT_ = to;
  auto drive = [to](Item& item) {
    TweenBase& child = *item.tween;
    if (child.killed) return;
    if (child.LinkLost()) {
      child.Drop();
      return;
    }
    const float local = std::clamp(to - item.start, 0.0f, child.FullDuration());
    // Already there, for instance finished earlier: rendering again would repeat its update
    // callback.
    if (child.started && local == child.position) return;
    child.GoTo(local);
  };
  // Forward, a callback fires when its start lies after from and up to to. Since lastT_ is -1
  // before the first pass, one placed at 0 fires too.
  if (to > from) {
    for (size_t i = 0; i < items_.size() && items_[i].start <= to; ++i) {
      Item& item = items_[i];
      if (item.tween)
        drive(item);
      else if (item.start > from)
        Fire(item.callback, "sequence");
      if (killed) return;
    }
  } else {
    // Backward runs the items in reverse, so where two tweens move the same value the earlier one
    // writes last.
    for (size_t i = items_.size(); i-- > 0;) {
      Item& item = items_[i];
      if (item.tween) {
        if (item.tween->started) drive(item);
      } else if (item.start >= to && item.start < from) {
        Fire(item.callback, "sequence");
      }
      if (killed) return;
    }
  }
}

void SequenceTween::Rewind() {
  for (size_t i = items_.size(); i-- > 0;) {
    TweenBase* child = items_[i].tween.get();
    if (child && child->started && !child->killed) child->GoTo(0);
  }
  // Below any start time, so callbacks at 0 fire again in the next loop.
  lastT_ = -1;
}

void SequenceTween::OnKilled(bool dropped) {
  for (Item& item : items_) {
    if (!item.tween) continue;
    if (dropped)
      item.tween->Drop();
    else
      item.tween->Kill(false);
  }
}

int SequenceTween::KillNested(const void* id, bool complete) {
  int count = 0;
  for (Item& item : items_) {
    if (!item.tween || item.tween->killed) continue;
    // A matching child is ended whole and counts once; otherwise the search goes on inside it, and
    // the sequence itself keeps running.
    if (item.tween->target == id) {
      item.tween->Kill(complete);
      ++count;
    } else {
      count += item.tween->KillNested(id, complete);
    }
  }
  return count;
}

bool SequenceTween::HoldsTarget(const void* id) const {
  for (const Item& item : items_)
    if (item.tween && !item.tween->killed && (item.tween->target == id || item.tween->HoldsTarget(id))) return true;
  return false;
}

}  // namespace tween::detail
