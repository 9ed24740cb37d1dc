/*
 * Plays a card's appear or disappear clip beside a routine that rebuilds the strip's layout each
 * frame for the length of that clip. Show and Hide both go through Play, which first cancels
 * whatever was running, so a card has one routine at a time. The callback runs when the routine
 * reaches its end.
 */
#include "screens/world/UIOrderAnimation.h"

#include <utility>

#include "framework/services/AppServices.h"
#include "framework/services/IMonoService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"

namespace {

// The engine-loop bridge when the services run; a card shown without them
// (a preview, a test) runs the routine on itself.
IMonoService* Mono() { return AppServices::GetLocator() ? AppServices::Mono() : nullptr; }

}  // namespace

const engine::FieldTable<UIOrderAnimation>& UIOrderAnimation::Fields() {
  using T = UIOrderAnimation;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("layoutGroup", &T::layoutGroup)
                                                 .Field("anim", &T::anim)
                                                 .Field("appearClipName", &T::appearClipName)
                                                 .Field("disappearClipName", &T::disappearClipName);
  return table;
}

void UIOrderAnimation::Show(std::function<void()> onComplete) { Play(appearClipName, std::move(onComplete)); }

void UIOrderAnimation::Hide(std::function<void()> onComplete) { Play(disappearClipName, std::move(onComplete)); }

void UIOrderAnimation::Play(const std::string& clipName, std::function<void()> onComplete) {
  Clear();
  float seconds = 0;
  if (anim) {
    // A missing clip or animation leaves the length at 0, so the routine ends in its first step
    // and the callback runs at once.
    if (const engine::AnimationClip* clip = anim->GetClip(clipName)) seconds = clip->length();
    anim->Play(clipName);
  }
  IMonoService* mono = Mono();
  onMonoService_ = mono != nullptr;
  // The first step runs inside the start: a clip without length is done
  // before the handle comes back.
  running_ = true;
  const engine::RoutineHandle handle = mono ? mono->AttachRoutine(FollowLayout(seconds, std::move(onComplete)))
                                            : StartRoutine(FollowLayout(seconds, std::move(onComplete)));
  // A routine that has already ended set running_ to false; storing its handle now would make
  // IsAnimating report true for good.
  if (running_) routine_ = handle;
}

// Counts the clip's length down by frame time: 0.25 s at 0.125 s a frame gives two rebuilds, then
// the end. The component can be destroyed between frames, so self is tested again after each wait.
engine::Routine UIOrderAnimation::FollowLayout(float seconds, std::function<void()> onComplete) {
  engine::Ref<UIOrderAnimation> self(this);
  float left = seconds;
  while (left > 0) {
    if (!self) co_return;
    if (ui::HorizontalLayoutGroup* group = self->layoutGroup.get())
      if (auto* rect = group->gameObject()->GetComponent<ui::RectTransform>())
        ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    left -= self->gameObject()->engine().time().deltaTime;
    co_await engine::NextFrame{};
  }
  if (self) {
    // The state is reset before the callback, which therefore sees a card that is no longer
    // animating.
    self->routine_ = {};
    self->running_ = false;
  }
  if (onComplete) onComplete();
}

void UIOrderAnimation::Clear() {
  if (anim) anim->Stop();
  if (!routine_) return;
  // A routine must be stopped by whoever started it, so the choice made in Play is remembered and
  // not worked out again here.
  if (onMonoService_) {
    if (IMonoService* mono = Mono()) mono->KillRoutine(routine_);
  } else {
    StopRoutine(routine_);
  }
  routine_ = {};
  running_ = false;
}
