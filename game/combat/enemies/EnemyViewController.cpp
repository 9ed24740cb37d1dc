/*
 * Shows an enemy's state on its game object by listening to its entity. Damage sets off a flash,
 * which Update fades over the following frames, and a squash tween on a separate target. Starting
 * and stopping movement switches the clip, and position changes set the facing. Listeners added in
 * RegisterListeners are taken off again in DeregisterListeners, which Hide calls before the base
 * class hides the view.
 */
#include "game/combat/enemies/EnemyViewController.h"

#include <algorithm>

#include "platform/engine/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace {
constexpr float kSquashScale = 0.85f;
constexpr float kSquashSeconds = 0.05f;
}  // namespace

const engine::FieldTable<EnemyViewController>& EnemyViewController::Fields() {
  using V = EnemyViewController;
  static const engine::FieldTable<V> table = engine::FieldTable<V>()
                                                 .Inherit(GameElementViewController::Fields())
                                                 .Field("scaleTarget", &V::scaleTarget)
                                                 .Field("flashSpeed", &V::flashSpeed)
                                                 .Field("flashRenderers", &V::flashRenderers)
                                                 .Field("anim", &V::anim)
                                                 .Field("movingClip", &V::movingClip)
                                                 .Field("idleClip", &V::idleClip);
  return table;
}

void EnemyViewController::Show() {
  GameElementViewController::Show();
  // A view shown again may still carry a tween, a squashed scale or a half-faded flash from
  // before, so these are cleared before the clip is chosen.
  tween::Kill(gameObject());
  if (engine::GameObject* target = scaleTarget.get()) {
    tween::Kill(target);
    target->SetLocalScale({1, 1, 1});
  }
  hit_ = false;
  SetFlash(0);
  const GameEntity* entity = gameEntity();
  // The first clip follows the entity's present flag, because the listeners only switch it later;
  // without an entity it is the idle one.
  PlayClip(entity != nullptr && entity->isUnitMoving());
}

void EnemyViewController::Hide() {
  if (GameEntity* entity = gameEntity()) DeregisterListeners(entity);
  GameElementViewController::Hide();
}

void EnemyViewController::RegisterListeners(GameEntity* entity) {
  GameElementViewController::RegisterListeners(entity);
  entity->AddDamagedListener(static_cast<IDamagedListener*>(this));
  entity->AddUnitMovingListener(static_cast<IUnitMovingListener*>(this));
  entity->AddUnitMovingRemovedListener(static_cast<IUnitMovingRemovedListener*>(this));
}

void EnemyViewController::DeregisterListeners(GameEntity* entity) {
  // The checks let this run on an entity whose listener components are already gone.
  if (entity->hasDamagedListener()) entity->RemoveDamagedListener(static_cast<IDamagedListener*>(this));
  if (entity->hasUnitMovingListener()) entity->RemoveUnitMovingListener(static_cast<IUnitMovingListener*>(this));
  if (entity->hasUnitMovingRemovedListener())
    entity->RemoveUnitMovingRemovedListener(static_cast<IUnitMovingRemovedListener*>(this));
  GameElementViewController::DeregisterListeners(entity);
}

void EnemyViewController::Update() {
  if (!hit_) return;
  // At the default speed of 2 a full flash lasts half a second: a 0.1 s frame takes alpha from 1
  // to 0.8.
  const float alpha = currentFlashAlpha_ - engine::GetTime().deltaTime * flashSpeed;
  if (alpha <= 0) {
    hit_ = false;
    SetFlash(0);
  } else {
    SetFlash(alpha);
  }
}

void EnemyViewController::OnPosition(GameEntity* entity, engine::Vec3 value) {
  engine::GameObject* view = gameObject();
  engine::Vec3 scale = view->localScale();
  // Facing compares the new x with the view's present one, so it must be worked out before the
  // base class handles the position. An equal x, as in a purely vertical move, keeps the present
  // side.
  const float x = view->position().x;
  if (value.x > x)
    scale.x = 1;
  else if (value.x < x)
    scale.x = -1;
  else
    scale.x = scale.x < 0 ? -1.0f : 1.0f;
  view->SetLocalScale({scale.x, 1, 1});
  GameElementViewController::OnPosition(entity, value);
}

void EnemyViewController::OnDamaged(GameEntity*, const std::string&, int32_t) {
  hit_ = true;
  SetFlash(1);
  engine::GameObject* target = scaleTarget.get();
  if (target == nullptr) return;
  // Stopping the running squash and restoring the scale lets quick hits start from full size
  // instead of from a half-squashed one.
  tween::Kill(target);
  target->SetLocalScale({1, 1, 1});
  // The callback holds a Ref and tests it, since the object may be gone when the tween ends.
  engine::Ref<engine::GameObject> squashed(target);
  // Two yoyo loops of 0.05 s squash the height to 0.85 and bring it back, 0.1 s in all.
  tween::Scale(target, {1, kSquashScale, 1}, kSquashSeconds)
      .SetEase(tween::Ease::OutQuad)
      .SetLoops(2, tween::LoopType::Yoyo)
      .OnComplete([squashed] {
        if (engine::GameObject* t = squashed.get()) t->SetLocalScale({1, 1, 1});
      });
}

void EnemyViewController::OnUnitMoving(GameEntity*) { PlayClip(true); }

void EnemyViewController::OnUnitMovingRemoved(GameEntity*) { PlayClip(false); }

void EnemyViewController::SetFlash(float alpha) {
  currentFlashAlpha_ = std::clamp(alpha, 0.0f, 1.0f);
  for (const auto& ref : flashRenderers) {
    if (engine::SpriteRenderer* renderer = ref.get()) {
      engine::Color color = renderer->color;
      // The conversion cuts off the fraction, so an alpha of 0.5 becomes 127.
      color.a = static_cast<uint8_t>(currentFlashAlpha_ * 255.0f);
      renderer->color = color;
    }
  }
}

void EnemyViewController::PlayClip(bool moving) {
  engine::Animation* animation = anim.get();
  const std::string& clip = moving ? movingClip : idleClip;
  if (animation != nullptr && !clip.empty()) animation->Play(clip);
}
