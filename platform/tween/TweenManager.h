#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace tween {

class IAlphaTarget;

namespace detail {
class TweenBase;
}

// Owns running tweens and advances them. Default() follows the running
// engine: it advances once per frame, at the frame's end, on the frame's
// scaled or unscaled delta; a tween made during a frame first moves in the
// next one. Other managers are advanced by hand with Update.
//
// Tweens on engine objects (move, scale, rotate, and fades and character
// tweens whose target is an engine object) are filed under that object and
// stop, with no callback, once it is destroyed; others can be bound the same
// way with SetLink.
class TweenManager {
 public:
  TweenManager() = default;
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  static TweenManager& Default();

  void Update(float scaledDelta, float realDelta);

  // From the getter's value when the tween starts to `end`.
  Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  // From `from` to `to`, handed to `setter`.
  Tween Value(float from, float to, float duration, std::function<void(float)> setter);
  Tween Move(engine::GameObject* object, engine::Vec3 to, float duration);
  Tween LocalMove(engine::GameObject* object, engine::Vec3 to, float duration);
  Tween Scale(engine::GameObject* object, engine::Vec3 to, float duration);
  // Degrees about z, world or local; no wrapping to the shorter way round.
  Tween Rotate(engine::GameObject* object, float degrees, float duration);
  Tween LocalRotate(engine::GameObject* object, float degrees, float duration);
  Tween Fade(IAlphaTarget& target, float to, float duration);
  Sequence NewSequence();

  // Kills every tween filed under the target, those inside sequences too
  // (the sequence plays on without them); returns how many.
  template <class T>
  int Kill(const T* target, bool complete = false) {
    return KillId(TargetId(target), complete);
  }
  int KillId(const void* id, bool complete = false);
  int KillAll(bool complete = false);
  template <class T>
  bool IsTweening(const T* target) const {
    return IsTweeningId(TargetId(target));
  }
  bool IsTweeningId(const void* id) const;
  // Running top-level tweens and sequences.
  size_t activeCount() const;

  // For the library's own tween kinds.
  Tween Add(std::shared_ptr<detail::TweenBase> tween);

 private:
  void FollowEngine();
  void Tick();
  void DropAll();
  void Compact();

  std::vector<std::shared_ptr<detail::TweenBase>> tweens_;
  std::vector<std::shared_ptr<detail::TweenBase>> pending_;  // made while updating
  bool updating_ = false;
  bool followsEngine_ = false;
  int64_t frame_ = -2;  // the engine frame being advanced
  engine::Engine* engine_ = nullptr;
  std::weak_ptr<int> engineToken_;  // expires with the engine's listener list
};

// The same on the default manager.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween Value(float from, float to, float duration, std::function<void(float)> setter);
Tween Move(engine::GameObject* object, engine::Vec3 to, float duration);
Tween LocalMove(engine::GameObject* object, engine::Vec3 to, float duration);
Tween Scale(engine::GameObject* object, engine::Vec3 to, float duration);
Tween Rotate(engine::GameObject* object, float degrees, float duration);
Tween LocalRotate(engine::GameObject* object, float degrees, float duration);
Tween Fade(IAlphaTarget& target, float to, float duration);
Sequence NewSequence();
template <class T>
int Kill(const T* target, bool complete = false) {
  return TweenManager::Default().Kill(target, complete);
}
int KillAll(bool complete = false);
template <class T>
bool IsTweening(const T* target) {
  return TweenManager::Default().IsTweening(target);
}

}  // namespace tween
