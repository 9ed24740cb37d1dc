#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/Routine.h"
#include "platform/tween/Ease.h"

namespace engine {
class Object;
}

namespace tween {

namespace detail {
class TweenBase;
}

enum class LoopType : uint8_t {
  Restart,  // each loop plays from the start again
  Yoyo,     // every other loop plays backwards
};

enum class TimeBase : uint8_t {
  Scaled,  // the engine's scaled frame time: holds while the time scale is 0
  Real,    // unscaled frame time
};

using Callback = std::function<void()>;

// The identity a tween is filed under for Kill and IsTweening: an object's
// address, the whole object's for polymorphic types, so a pointer to any of
// its bases finds the same tweens.
template <class T>
const void* TargetId(const T* target) {
  if constexpr (std::is_polymorphic_v<T>)
    return target ? dynamic_cast<const void*>(target) : nullptr;
  else
    return target;
}

// A handle to a tween or sequence. Handles do not own: once the tween is
// finished or killed every call on it does nothing, and an empty handle
// behaves the same.
class TweenRef {
 public:
  TweenRef() = default;

  // Neither finished nor killed.
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  // One loop, without the delay.
  float Duration() const;
  // Seconds along its timeline, delay included.
  float Elapsed() const;

  void Pause();
  void Play();
  // Jumps to the end, runs the completion, and kills it. With endless loops
  // it ends after the loop now playing.
  void Complete();
  // With `complete`, completes first; the kill callback runs either way.
  void Kill(bool complete = false);
  // For routines: `co_await tween.WaitForCompletion();` resumes once it has
  // finished or was killed.
  engine::WaitUntil WaitForCompletion() const;

  explicit operator bool() const { return IsActive(); }

 protected:
  explicit TweenRef(std::weak_ptr<detail::TweenBase> tween) : tween_(std::move(tween)) {}

  void SetEaseImpl(Ease ease, const EaseParams& params);
  void SetDelayImpl(float seconds);
  void SetLoopsImpl(int loops, LoopType type);
  void SetTimeBaseImpl(TimeBase base);
  void SetTargetImpl(const void* target);
  void SetLinkImpl(engine::Object* object);
  void SetCallbackImpl(int which, Callback callback);

  std::weak_ptr<detail::TweenBase> tween_;

  friend class TweenManager;
  friend class Sequence;
};

// The settings every tween takes, each returning the handle for chaining.
// Timing settings (delay, loops) are for before the tween starts.
template <class Self>
class TweenSettings : public TweenRef {
 public:
  Self& SetEase(Ease ease) {
    return Chain([&] { SetEaseImpl(ease, EaseParams{}); });
  }
  // The overshoot of back eases or the amplitude of elastic ones, and the
  // elastic period (0: the family's own).
  Self& SetEase(Ease ease, float overshootOrAmplitude, float period = 0) {
    return Chain([&] { SetEaseImpl(ease, EaseParams{overshootOrAmplitude, overshootOrAmplitude, period}); });
  }
  Self& SetDelay(float seconds) {
    return Chain([&] { SetDelayImpl(seconds); });
  }
  // -1 loops forever (once inside a sequence).
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    return Chain([&] { SetLoopsImpl(loops, type); });
  }
  Self& SetTimeBase(TimeBase base) {
    return Chain([&] { SetTimeBaseImpl(base); });
  }
  template <class T>
  Self& SetTarget(const T* target) {
    return Chain([&] { SetTargetImpl(TargetId(target)); });
  }
  // Stops the tween, without any callback, once that object is destroyed.
  Self& SetLink(engine::Object* object) {
    return Chain([&] { SetLinkImpl(object); });
  }
  Self& OnStart(Callback callback) {
    return Chain([&] { SetCallbackImpl(0, std::move(callback)); });
  }
  Self& OnUpdate(Callback callback) {
    return Chain([&] { SetCallbackImpl(1, std::move(callback)); });
  }
  Self& OnComplete(Callback callback) {
    return Chain([&] { SetCallbackImpl(2, std::move(callback)); });
  }
  Self& OnKill(Callback callback) {
    return Chain([&] { SetCallbackImpl(3, std::move(callback)); });
  }

 protected:
  using TweenRef::TweenRef;

 private:
  template <class F>
  Self& Chain(F&& f) {
    f();
    return static_cast<Self&>(*this);
  }
};

// A single value moving from where it is (or a given start) to an end.
class Tween final : public TweenSettings<Tween> {
 public:
  Tween() = default;

 private:
  explicit Tween(std::weak_ptr<detail::TweenBase> tween) : TweenSettings<Tween>(std::move(tween)) {}
  friend class TweenManager;
  friend class CharacterTweener;
};

// Tweens, intervals and callbacks laid out on one timeline, which runs
// linearly (a sequence's own ease is not used). A tween placed in a sequence
// is driven by it: its own pause and time base no longer count.
// A sequence can be built until it starts, and not once it sits inside
// another sequence.
class Sequence final : public TweenSettings<Sequence> {
 public:
  Sequence() = default;

  // After everything placed so far.
  Sequence& Append(const TweenRef& tween);
  // At the same time as the tween appended, inserted or joined last.
  Sequence& Join(const TweenRef& tween);
  Sequence& Insert(float atTime, const TweenRef& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(Callback callback);
  Sequence& InsertCallback(float atTime, Callback callback);

 private:
  explicit Sequence(std::weak_ptr<detail::TweenBase> tween) : TweenSettings<Sequence>(std::move(tween)) {}
  friend class TweenManager;
};

}  // namespace tween
