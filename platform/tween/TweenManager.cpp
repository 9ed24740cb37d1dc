/*
 * Creates tweens, owns the top-level ones and advances them once per update. The factory methods
 * fill in a tweener and pass it to Add, which stamps its birth frame and returns a weak handle.
 * The default manager hooks itself to the current engine from Add, and the engine's end of frame
 * then calls Tick and Update; Update can also be called directly with its own time steps. While an
 * update runs, new tweens wait in pending_, and Compact merges them afterwards and removes those
 * that were killed or placed in a sequence.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/IAlphaTarget.h"
#include "platform/tween/TweenCore.h"

namespace tween {

namespace {

using engine::GameObject;
using engine::Vec3;

class FloatTweener final : public detail::Tweener {
 public:
  std::function<float()> getter;
  std::function<void(float)> setter;
  float from = 0, to = 0;

 protected:
  void Begin() override {
    // Without a getter, as in Value, from keeps the start it was given.
    if (getter) from = getter();
  }
  void Apply(float e) override {
    if (setter) setter(from + (to - from) * e);
  }
};

enum class Channel : uint8_t { Position, LocalPosition, LocalScale, Rotation, LocalRotation };

class TransformTweener final : public detail::Tweener {
 public:
  // Checked on every use, since a callback may destroy the object between two steps.
  engine::Ref<GameObject> object;
  Channel channel = Channel::Position;
  Vec3 from, to;

 protected:
  void Begin() override {
    GameObject* o = object.get();
    if (!o) return;
    switch (channel) {
      case Channel::Position: from = o->position(); break;
      case Channel::LocalPosition: from = o->localPosition(); break;
      case Channel::LocalScale: from = o->localScale(); break;
      // Rotations are single angles, carried in x so that one Vec3 interpolation serves every
      // channel.
      case Channel::Rotation: from = {o->rotation(), 0, 0}; break;
      case Channel::LocalRotation: from = {o->localRotation(), 0, 0}; break;
    }
  }
  void Apply(float e) override {
    GameObject* o = object.get();
    if (!o) return;
    // Computed from the captured start each time, not added to the current value, so changes made
    // elsewhere are overwritten and no error builds up.
    const Vec3 v = from + (to - from) * e;
    switch (channel) {
      case Channel::Position: o->SetPosition(v); break;
      case Channel::LocalPosition: o->SetLocalPosition(v); break;
      case Channel::LocalScale: o->SetLocalScale(v); break;
      case Channel::Rotation: o->SetRotation(v.x); break;
      case Channel::LocalRotation: o->SetLocalRotation(v.x); break;
    }
  }
};

class AlphaTweener final : public detail::Tweener {
 public:
  // A plain pointer, guarded only by the link. A target that is no engine object has no link, so
  // it must outlive its fade or have the fade killed first.
  IAlphaTarget* alphaTarget = nullptr;
  float from = 0, to = 0;

 protected:
  void Begin() override {
    if (!LinkLost()) from = alphaTarget->GetAlpha();
  }
  void Apply(float e) override {
    if (!LinkLost()) alphaTarget->SetAlpha(from + (to - from) * e);
  }
};

template <class T>
std::shared_ptr<T> Make(float duration) {
  auto t = std::make_shared<T>();
  // A negative duration counts as 0, which finishes on the first step past the delay.
  t->duration = std::max(0.0f, duration);
  return t;
}

Tween Transform(TweenManager& manager, GameObject* object, Channel channel, Vec3 to, float duration) {
  if (!object || !object->IsAlive()) {
    engine::Log::Error("A transform tween needs a live object");
    // The empty handle accepts further chained settings and ignores them.
    return {};
  }
  auto t = Make<TransformTweener>(duration);
  t->object = object;
  t->channel = channel;
  t->to = to;
  // Filed under the object so it can be killed by target, and linked so it stops without callbacks
  // when the object is destroyed.
  t->target = TargetId(object);
  t->link = object;
  t->linked = true;
  return manager.Add(std::move(t));
}

}  // namespace

TweenManager& TweenManager::Default() {
  // Never destroyed: an engine's frame listener may outlive static teardown.
  static TweenManager* manager = [] {
    auto* m = new TweenManager();
    m->followsEngine_ = true;
    return m;
  }();
  return *manager;
}

TweenManager::~TweenManager() {
  // engine_ may point at an engine that no longer exists, so it is only compared with the current
  // one before it is used. The token's address is the identity the listener was added under.
  if (auto token = engineToken_.lock(); token && engine::Engine::HasCurrent() && &engine::Engine::Current() == engine_)
    engine_->RemoveEndOfFrameListener(engine::Action::From([] {}, token.get()));
  DropAll();
}

void TweenManager::FollowEngine() {
  // A manager that does not follow an engine moves only when its Update is called.
  if (!followsEngine_) return;
  if (engine_ && engineToken_.expired()) {
    // That engine is gone, and with it everything these tweens moved.
    DropAll();
    engine_ = nullptr;
  }
  if (!engine::Engine::HasCurrent()) return;
  engine::Engine& current = engine::Engine::Current();
  if (engine_ == &current) return;
  auto token = std::make_shared<int>(0);
  // The manager holds the token weakly while the listener's lambda owns a copy, so the token
  // expires when the engine's listener goes. That is how the end of an engine is noticed without
  // touching engine_.
  engineToken_ = token;
  engine_ = &current;
  current.AddEndOfFrameListener(engine::Action::From([this, token] { Tick(); }, token.get()));
}

void TweenManager::Tick() {
  const engine::Time& time = engine_->time();
  frame_ = time.frameCount;
  Update(time.deltaTime, time.unscaledDeltaTime);
  // Differs from the -1 stamped on tweens added without an engine, so a direct Update does not
  // take them for newborn.
  frame_ = -2;
}

void TweenManager::Update(float scaledDelta, float realDelta) {
  if (followsEngine_ && engine_ && engineToken_.expired()) {
    DropAll();
    engine_ = nullptr;
  }
  // From here Add fills pending_, so tweens_ does not grow under the loop and the reference t
  // stays valid.
  updating_ = true;
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    detail::TweenBase& t = *tweens_[i];
    // A tween born this frame waits for the next one, so time that passed before it existed is not
    // counted. Nested ones are moved by their sequence.
    if (t.killed || t.nested || t.paused || t.bornFrame == frame_) continue;
    if (t.LinkLost()) {
      t.Drop();
      continue;
    }
    const float dt = t.timeBase == TimeBase::Real ? realDelta : scaledDelta;
    // An unstarted tween goes on even with a zero step: with no delay it captures and shows its
    // start value while the time scale is 0.
    if (t.started && !(dt > 0)) continue;
    try {
      t.GoTo(t.position + std::max(0.0f, dt));
      // Completing leaves the tween alive; this kill runs its kill callback and marks it for
      // Compact.
      if (t.completed) t.Kill(false);
    } catch (const std::exception& e) {
      // A getter or setter that throws ends only its own tween, and the others still advance.
      engine::Log::Error(std::string("A tween failed and was stopped: ") + e.what());
      t.Drop();
    }
  }
  updating_ = false;
  Compact();
}

void TweenManager::Compact() {
  // A nested tween is owned by its sequence's item from now on, so letting go of it here does not
  // end it.
  auto gone = [](const std::shared_ptr<detail::TweenBase>& t) { return t->killed || t->nested; };
  std::erase_if(tweens_, gone);
  for (auto& t : pending_)
    if (!gone(t)) tweens_.push_back(std::move(t));
  pending_.clear();
}

void TweenManager::DropAll() {
  // Drop runs no callbacks, so nothing can add to the lists while they are walked.
  for (auto& t : tweens_) t->Drop();
  for (auto& t : pending_) t->Drop();
  tweens_.clear();
  pending_.clear();
}

Tween TweenManager::Add(std::shared_ptr<detail::TweenBase> tween) {
  // Comes first so that the birth frame is read from the engine now current, and so that tweens of
  // a dead engine are dropped before this one joins.
  FollowEngine();
  tween->bornFrame = followsEngine_ && engine_ ? engine_->time().frameCount : -1;
  std::weak_ptr<detail::TweenBase> handle = tween;
  (updating_ ? pending_ : tweens_).push_back(std::move(tween));
  return Tween(std::move(handle));
}

Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  auto t = Make<FloatTweener>(duration);
  t->getter = std::move(getter);
  t->setter = std::move(setter);
  t->to = end;
  return Add(std::move(t));
}

Tween TweenManager::Value(float from, float to, float duration, std::function<void(float)> setter) {
  auto t = Make<FloatTweener>(duration);
  // The start is given and no getter is set, so nothing is read when the tween begins.
  t->from = from;
  t->to = to;
  t->setter = std::move(setter);
  return Add(std::move(t));
}

Tween TweenManager::Move(GameObject* object, Vec3 to, float duration) {
  return Transform(*this, object, Channel::Position, to, duration);
}

Tween TweenManager::LocalMove(GameObject* object, Vec3 to, float duration) {
  return Transform(*this, object, Channel::LocalPosition, to, duration);
}

Tween TweenManager::Scale(GameObject* object, Vec3 to, float duration) {
  return Transform(*this, object, Channel::LocalScale, to, duration);
}

Tween TweenManager::Rotate(GameObject* object, float degrees, float duration) {
  return Transform(*this, object, Channel::Rotation, {degrees, 0, 0}, duration);
}

Tween TweenManager::LocalRotate(GameObject* object, float degrees, float duration) {
  return Transform(*this, object, Channel::LocalRotation, {degrees, 0, 0}, duration);
}

Tween TweenManager::Fade(IAlphaTarget& target, float to, float duration) {
  auto t = Make<AlphaTweener>(duration);
  t->alphaTarget = &target;
  t->to = to;
  t->target = TargetId(&target);
  // A cast across to the other base: it finds the engine object behind the interface, if there is
  // one, so the fade can stop with it.
  if (auto* object = dynamic_cast<engine::Object*>(&target)) {
    t->link = object;
    t->linked = true;
  }
  return Add(std::move(t));
}

Sequence TweenManager::NewSequence() {
  auto s = std::make_shared<detail::SequenceTween>();
  s->ease = Ease::Linear;
  // Add returns a Tween handle, so its weak pointer is wrapped again as a Sequence. An empty
  // sequence has length 0 and completes on its first update, so it should be filled before then.
  return Sequence(Add(std::move(s)).tween_);
}

int TweenManager::KillId(const void* id, bool complete) {
  // Null is the target of every tween filed under nothing, so letting it through would kill all of
  // those.
  if (!id) return 0;
  int count = 0;
  auto visit = [&](std::vector<std::shared_ptr<detail::TweenBase>>& list) {
    // Kill callbacks may add tweens: index, and hold each one while it runs.
    for (size_t i = 0; i < list.size(); ++i) {
      const std::shared_ptr<detail::TweenBase> t = list[i];
      if (t->killed || t->nested) continue;
      if (t->target == id) {
        t->Kill(complete);
        ++count;
      } else {
        count += t->KillNested(id, complete);
      }
    }
  };
  visit(tweens_);
  visit(pending_);
  // During an update the loop in Update still walks tweens_ by index, so removal is left to the
  // Compact at its end.
  if (!updating_) Compact();
  return count;
}

int TweenManager::KillAll(bool complete) {
  int count = 0;
  auto visit = [&](std::vector<std::shared_ptr<detail::TweenBase>>& list) {
    // The size is read anew on each pass, so tweens that a kill callback adds are killed as well.
    for (size_t i = 0; i < list.size(); ++i) {
      const std::shared_ptr<detail::TweenBase> t = list[i];
      // A nested tween is skipped because killing its sequence kills it too; a sequence therefore
      // counts as one.
      if (t->killed || t->nested) continue;
      t->Kill(complete);
      ++count;
    }
  };
  visit(tweens_);
  visit(pending_);
  if (!updating_) Compact();
  return count;
}

bool TweenManager::IsTweeningId(const void* id) const {
  if (!id) return false;
  for (const auto* list : {&tweens_, &pending_})
    for (const auto& t : *list)
      if (!t->killed && !t->nested && ((t->target == id && !t->completed) || t->HoldsTarget(id))) return true;
  return false;
}

size_t TweenManager::activeCount() const {
  size_t n = 0;
  for (const auto* list : {&tweens_, &pending_})
    for (const auto& t : *list)
      if (!t->killed && !t->nested) ++n;
  return n;
}

// These free functions all act on the default manager, so their tweens share its lists and follow
// the current engine.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  return TweenManager::Default().To(std::move(getter), std::move(setter), end, duration);
}

Tween Value(float from, float to, float duration, std::function<void(float)> setter) {
  return TweenManager::Default().Value(from, to, duration, std::move(setter));
}

Tween Move(GameObject* object, Vec3 to, float duration) { return TweenManager::Default().Move(object, to, duration); }

Tween LocalMove(GameObject* object, Vec3 to, float duration) {
  return TweenManager::Default().LocalMove(object, to, duration);
}

Tween Scale(GameObject* object, Vec3 to, float duration) { return TweenManager::Default().Scale(object, to, duration); }

Tween Rotate(GameObject* object, float degrees, float duration) {
  return TweenManager::Default().Rotate(object, degrees, duration);
}

Tween LocalRotate(GameObject* object, float degrees, float duration) {
  return TweenManager::Default().LocalRotate(object, degrees, duration);
}

Tween Fade(IAlphaTarget& target, float to, float duration) {
  return TweenManager::Default().Fade(target, to, duration);
}

Sequence NewSequence() { return TweenManager::Default().NewSequence(); }

int KillAll(bool complete) { return TweenManager::Default().KillAll(complete); }

}  // namespace tween
