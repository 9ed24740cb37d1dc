/*
 * Runs one effect on a pooled object. Show works out duration and looping, then either appears at
 * once or starts Run, which waits, appears and, unless looping, waits out the duration and raises
 * Completed. Cancel stops that routine and raises the same event, so the owner cleans up in one
 * place.
 */
#include "core/vfx/VFXView.h"

#include "framework/services/IMonoService.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"

const engine::FieldTable<VFXView>& VFXView::Fields() {
  static const engine::FieldTable<VFXView> table =
      engine::FieldTable<VFXView>().Field("delay", &VFXView::delay).Field("loop", &VFXView::loop);
  return table;
}

void VFXView::Show(int32_t effectId, IMonoService& mono) {
  id = effectId;
  mono_ = &mono;
  if (!ps || !anim) {
    if (!ps) ps = engine::Ref<engine::ParticleSystem>(gameObject()->GetComponent<engine::ParticleSystem>());
    if (!anim) anim = engine::Ref<engine::Animation>(gameObject()->GetComponent<engine::Animation>());
  }
  loop = false;
  float duration = 0;
  // An Animation takes precedence: the particle system's length counts only without one. With no
  // default clip the duration stays 0.
  if (engine::Animation* animation = anim.get()) {
    if (const engine::AnimationClip* clip = animation->GetClip(animation->defaultClip())) {
      if (clip->wrapMode() == engine::ClipWrapMode::Loop)
        loop = true;
      else
        duration = clip->length();
    }
  } else if (engine::ParticleSystem* particles = ps.get()) {
    if (particles->main.loop)
      loop = true;
    else if (particles->main.duration > 0)
      duration = particles->main.duration;
  }
  if (delay <= 0 && loop) {
    Appear();
    return;
  }
  // The first step runs inside the call, so without a delay the effect
  // appears at once.
  running_ = true;
  const engine::RoutineHandle handle = mono.AttachRoutine(Run(delay, duration));
  // Run may have finished inside AttachRoutine; Forget has then cleared running_, and storing the
  // handle would make isWaiting report a finished routine.
  wait_ = running_ ? handle : engine::RoutineHandle{};
}

engine::Routine VFXView::Run(float startDelay, float duration) {
  if (startDelay > 0) co_await engine::WaitForSeconds{startDelay};
  Appear();
  if (loop) {
    Forget();
    co_return;
  }
  // With a delay of 0.5 and a clip of 2 seconds, Completed comes about 2.5 seconds after Show.
  co_await engine::WaitForSeconds{duration};
  gameObject()->SetActive(false);
  Forget();
  Completed.Raise(this);
}

void VFXView::Appear() {
  gameObject()->SetActive(true);
  // A pooled effect starts over each time it is shown.
  if (engine::ParticleSystem* particles = ps.get()) particles->Play();
  if (engine::Animation* animation = anim.get()) animation->Play();
}

void VFXView::Forget() {
  running_ = false;
  wait_ = {};
}

void VFXView::Cancel() {
  // Otherwise Run would go on to activate an object already handed back.
  if (wait_ && mono_ != nullptr) mono_->KillRoutine(wait_);
  Forget();
  gameObject()->SetActive(false);
  Completed.Raise(this);
}
