/*
 * Carries calls on weak handles over to the tweens they point at. A call that changes a tween
 * locks the handle first, which keeps the tween alive while its callbacks run, and does nothing if
 * the tween is gone or killed. Pause, play and completion are refused inside a sequence; delay and
 * loop count are also refused once the tween has started. The sequence builders pass the locked
 * tween to SequenceTween, which checks it and lays out the timeline.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/tween/TweenCore.h"

namespace tween {

namespace {

std::shared_ptr<detail::TweenBase> Live(const std::weak_ptr<detail::TweenBase>& handle) {
  auto t = handle.lock();
  return t && !t->killed ? t : nullptr;
}

std::shared_ptr<detail::SequenceTween> LiveSequence(const std::weak_ptr<detail::TweenBase>& handle) {
  auto t = Live(handle);
  // The static cast holds because SequenceTween is the kind that answers true to IsSequence.
  return t && t->IsSequence() ? std::static_pointer_cast<detail::SequenceTween>(t) : nullptr;
}

// A tween inside a sequence follows the sequence's clock only.
bool Controllable(const detail::TweenBase& t, const char* what) {
  if (!t.nested) return true;
  engine::Log::Warning(std::string("Cannot ") + what + " a tween inside a sequence; the sequence drives it");
  return false;
}

bool Unstarted(const detail::TweenBase& t, const char* what) {
  // A sequence computes its length from the child's delay and loops when placing it, so a later
  // change would leave that length wrong.
  if (!t.started && !t.nested) return true;
  engine::Log::Warning(std::string("A tween's ") + what +
                       " is set before it starts and before it is placed in a sequence; ignored");
  return false;
}

}  // namespace

bool TweenRef::IsActive() const {
  auto t = Live(tween_);
  return t && !t->completed;
}

bool TweenRef::IsPlaying() const {
  auto t = Live(tween_);
  return t && !t->completed && !t->paused;
}

float TweenRef::Duration() const {
  // Locks without the killed check, so a killed tween still reads its values while something holds
  // it, and 0 after that.
  auto t = tween_.lock();
  return t ? t->duration : 0.0f;
}

float TweenRef::Elapsed() const {
  auto t = tween_.lock();
  return t ? t->position : 0.0f;
}

void TweenRef::Pause() {
  if (auto t = Live(tween_); t && Controllable(*t, "pause")) t->paused = true;
}

void TweenRef::Play() {
  if (auto t = Live(tween_); t && Controllable(*t, "play")) t->paused = false;
}

void TweenRef::Complete() {
  if (auto t = Live(tween_); t && Controllable(*t, "complete")) t->Kill(true);
}

void TweenRef::Kill(bool complete) {
  // Unlike Complete, this also works on a tween inside a sequence, which then skips it.
  if (auto t = Live(tween_)) t->Kill(complete);
}

engine::WaitUntil TweenRef::WaitForCompletion() const {
  // The lambda holds the weak handle, so waiting does not keep the tween alive.
  return engine::WaitUntil{[handle = tween_] {
    auto t = handle.lock();
    return !t || t->killed || t->completed;
  }};
}

void TweenRef::SetEaseImpl(Ease ease, const EaseParams& params) {
  if (auto t = Live(tween_)) {
    t->ease = ease;
    t->easeParams = params;
  }
}

void TweenRef::SetDelayImpl(float seconds) {
  if (auto t = Live(tween_); t && Unstarted(*t, "delay")) t->delay = std::max(0.0f, seconds);
}

void TweenRef::SetLoopsImpl(int loops, LoopType type) {
  if (auto t = Live(tween_); t && Unstarted(*t, "loop count")) {
    // Any negative count becomes -1 and 0 becomes 1.
    t->loops = loops < 0 ? -1 : std::max(1, loops);
    t->loopType = type;
  }
}

void TweenRef::SetTimeBaseImpl(TimeBase base) {
  if (auto t = Live(tween_)) t->timeBase = base;
}

void TweenRef::SetTargetImpl(const void* target) {
  if (auto t = Live(tween_)) t->target = target;
}

void TweenRef::SetLinkImpl(engine::Object* object) {
  if (auto t = Live(tween_)) {
    t->link = object;
    // Remembers that a link was set, so an emptied link can be told from one never given.
    t->linked = object != nullptr;
  }
}

void TweenRef::SetCallbackImpl(int which, Callback callback) {
  auto t = Live(tween_);
  if (!t) return;
  // The order must match the indices 0 to 3 that TweenSettings passes.
  Callback* slots[] = {&t->onStart, &t->onUpdate, &t->onComplete, &t->onKill};
  *slots[which] = std::move(callback);
}

Sequence& Sequence::Append(const TweenRef& tween) {
  if (auto s = LiveSequence(tween_)) s->Place(s->duration, Live(tween.tween_));
  return *this;
}

Sequence& Sequence::Join(const TweenRef& tween) {
  // After appending tweens of 2 s and 1 s, lastStart is 2, so the joined tween starts at 2, not at
  // 3.
  if (auto s = LiveSequence(tween_)) s->Place(s->lastStart, Live(tween.tween_));
  return *this;
}

Sequence& Sequence::Insert(float atTime, const TweenRef& tween) {
  if (auto s = LiveSequence(tween_)) s->Place(atTime, Live(tween.tween_));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto s = LiveSequence(tween_)) s->Extend(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
  if (auto s = LiveSequence(tween_)) s->PlaceCallback(s->duration, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, Callback callback) {
  if (auto s = LiveSequence(tween_)) s->PlaceCallback(atTime, std::move(callback));
  return *this;
}

}  // namespace tween
