/*
 * Moves, catches and shows plinko balls on the board. Physics callbacks are the way in: a bouncer
 * hit redirects the ball and adds to the session's current score, while a sink tags the ball
 * entity with its index and parks the view off the board, leaving the scoring to the systems. In
 * the other direction, multiplier and spawner changes on entities reach the views through
 * listeners. Each view that adds itself as a listener must remove itself again, and sets its first
 * look at once instead of waiting for a change.
 */
#include "game/events/plinko/PlinkoViews.h"

#include <cmath>
#include <numbers>

#include "core/vfx/VFXService.h"
#include "core/views/PressFeedback.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/events/plinko/PlinkoExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Concat.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EntityLink.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"

namespace {

// Where a caught ball's view waits, off the board, until it goes.
constexpr engine::Vec3 kOffBoard{-100, -100, 0};
constexpr engine::Vec3 kVfxOffset{0, 0.3f, 0};
// Degrees, to either side of the ball's direction.
constexpr float kMaxDeflection = 10;

// An empty path means no effect, and without the service nothing plays.
void PlayVfx(const std::string& path, engine::Vec3 at) {
  if (path.empty()) return;
  if (VFXService* vfx = LevelRecord::TryService(&GameServices::VFX)) vfx->Play(path, at);
}

}  // namespace

const engine::FieldTable<PlinkoSpawnPoint>& PlinkoSpawnPoint::Fields() {
  static const engine::FieldTable<PlinkoSpawnPoint> table;
  return table;
}

const engine::FieldTable<PlinkoSinkPoint>& PlinkoSinkPoint::Fields() {
  static const engine::FieldTable<PlinkoSinkPoint> table =
      engine::FieldTable<PlinkoSinkPoint>().Field("index", &PlinkoSinkPoint::index);
  return table;
}

const engine::FieldTable<PlinkoBouncerView>& PlinkoBouncerView::Fields() {
  using T = PlinkoBouncerView;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("sprite", &T::sprite)
                                                 .Field("force", &T::force)
                                                 .Field("points", &T::points)
                                                 .Field("hitVfx", &T::hitVfx);
  return table;
}

// Rotates the unit direction counterclockwise for positive degrees, then scales it, so the
// incoming speed has no influence. A velocity of (3, 4) has length 5 and direction (0.6, 0.8);
// turned by 90 degrees at force 5 it leaves as (-4, 3).
engine::Vec2 PlinkoBouncerView::Deflect(engine::Vec2 velocity, float degrees, float force) {
  const float length = velocity.Length();
  // A body almost at rest has no usable direction, and dividing by its length would blow up.
  if (length <= 1e-5f) return {};
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  const float c = std::cos(radians), s = std::sin(radians);
  const engine::Vec2 unit = velocity * (1 / length);
  return engine::Vec2{unit.x * c - unit.y * s, unit.x * s + unit.y * c} * force;
}

void PlinkoBouncerView::OnCollisionEnter2D(const physics::Collision2D& collision) {
  if (collision.rigidbody != nullptr) {
    // The random turn keeps a ball from repeating one path between the same bouncers.
    const float degrees = engine::Current().random().Range(-kMaxDeflection, kMaxDeflection);
    collision.rigidbody->SetVelocity(Deflect(collision.rigidbody->velocity(), degrees, force));
  }
  Pulse();
  GameContext& game = Contexts::sharedInstance().game();
  // Points go to the current score alone and the total is passed through unchanged. Without a
  // session the bouncer still pulses and plays its effect.
  if (GameEntity* session = game.plinkoMiniGameEntity(); session != nullptr && session->hasPlinkoScore())
    session->ReplacePlinkoScore(session->plinkoScore().total, session->plinkoScore().current + points);
  PlayVfx(hitVfx, gameObject()->position());
}

// Taken before any pulse can run, so an enlarged scale is never mistaken for the picture's own.
void PlinkoBouncerView::Awake() {
  if (sprite) baseScale_ = sprite->localScale();
}

void PlinkoBouncerView::Pulse() {
  engine::GameObject* picture = sprite.get();
  if (picture == nullptr) return;
  // A hit during a running pulse would otherwise start from a half-grown picture, so the old tween
  // is dropped and the scale reset first.
  tween::Kill(picture);
  picture->SetLocalScale(baseScale_);
  const engine::Vec3 base = baseScale_;
  // Two yoyo loops of 0.1 seconds: up to 1.4 times the base, then back, with z left alone.
  tween::Scale(picture, engine::Vec3{base.x * 1.4f, base.y * 1.4f, base.z}, 0.1f)
      .SetEase(tween::Ease::OutQuad)
      .SetLoops(2, tween::LoopType::Yoyo)
      .OnComplete([ref = sprite, base] {
        // Holds the reference and a copy of the scale, not the view, and checks that the picture
        // still exists.
        if (engine::GameObject* p = ref.get()) p->SetLocalScale(base);
      });
}

const engine::FieldTable<PlinkoSinkView>& PlinkoSinkView::Fields() {
  using T = PlinkoSinkView;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(GameElementViewController::Fields())
                                                 .Field("enemy", &T::enemy)
                                                 .Field("blockedMark", &T::blockedMark)
                                                 .Field("enemyAnim", &T::enemyAnim)
                                                 .Field("enemyIdleClip", &T::enemyIdleClip)
                                                 .Field("enemyBlockedClip", &T::enemyBlockedClip);
  return table;
}

void PlinkoSinkView::RegisterListeners(GameEntity* entity) {
  GameElementViewController::RegisterListeners(entity);
  entity->AddPlinkoSinkMultiplierListener(this);
  // The listener hears of later changes only, so the present value is applied here. A sink with no
  // multiplier yet counts as 0 and shows its enemy.
  Refresh(entity->hasPlinkoSinkMultiplier() ? entity->plinkoSinkMultiplier().multiplier : 0);
}

void PlinkoSinkView::DeregisterListeners(GameEntity* entity) {
  GameElementViewController::DeregisterListeners(entity);
  if (entity->hasPlinkoSinkMultiplierListener()) entity->RemovePlinkoSinkMultiplierListener(this);
}

void PlinkoSinkView::OnPlinkoSinkMultiplier(GameEntity*, int32_t multiplier) { Refresh(multiplier); }

// Runs for each new multiplier, so the mark left by a blocked ball lasts until the sink is next
// dealt a value, even if that is 0 again.
void PlinkoSinkView::Refresh(int32_t multiplier) {
  if (enemy) enemy->SetActive(multiplier == 0);
  if (blockedMark) blockedMark->SetActive(false);
  if (engine::Animation* anim = enemyAnim.get(); anim != nullptr && multiplier == 0) anim->Play(enemyIdleClip);
}

void PlinkoSinkView::PlayBlocked() {
  engine::Animation* anim = enemyAnim.get();
  if (anim == nullptr) return;
  anim->Play(enemyBlockedClip);
  // Queued behind the blocked clip, so the idle does not cut it off.
  anim->PlayQueued(enemyIdleClip);
}

// Ignores whatever is not a linked ball entity. A ball that already has an entered sink is skipped
// too, so a second trigger cannot count it twice or move it to another sink.
void PlinkoSinkView::OnTriggerEnter2D(physics::Collider2D& other) {
  GameEntity* sink = gameEntity();
  const physics::EntityLink* link = physics::EntityLink::Find(*other.gameObject());
  auto* ball = link != nullptr ? dynamic_cast<GameEntity*>(link->entity()) : nullptr;
  if (sink == nullptr || !sink->hasPlinkoSink() || ball == nullptr || !ball->isPlinkoBall() || ball->hasEnteredSink())
    return;
  ball->AddEnteredSink(sink->plinkoSink().index);
  if (ball->hasView() && ball->view().controller) {
    engine::GameObject* view = ball->view().controller->gameObject();
    // Stopped before it is moved, or it would go on travelling from the waiting place.
    if (auto* body = view->GetComponent<physics::Rigidbody2D>()) body->SetVelocity({});
    view->SetPosition(kOffBoard);
  }
  // A missing multiplier blocks just as 0 does, matching what Refresh shows.
  const bool blocked = !sink->hasPlinkoSinkMultiplier() || sink->plinkoSinkMultiplier().multiplier == 0;
  if (blocked && blockedMark) blockedMark->SetActive(true);
  if (blocked) PlayBlocked();
  PlayVfx(blocked ? PlinkoExtensions::kBlockVfx : PlinkoExtensions::kGoalVfx, gameObject()->position() + kVfxOffset);
}

const engine::FieldTable<PlinkoSinkContextUIObject>& PlinkoSinkContextUIObject::Fields() {
  using T = PlinkoSinkContextUIObject;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ContextUIObject::Fields()).Field("multiplierText", &T::multiplierText);
  return table;
}

void PlinkoSinkContextUIObject::OnShow() {
  // Showing twice without a hide between would register twice, or leave the listener on the
  // earlier sink.
  OnHide();
  GameEntity* sink = gameEntity();
  if (sink == nullptr) return;
  // Remembers the entity registered on, so that OnHide removes the listener from that one whatever
  // gameEntity() returns by then.
  listening_ = entities::EntityHandle<GameEntity>(sink);
  sink->AddPlinkoSinkMultiplierListener(this);
  OnPlinkoSinkMultiplier(sink, sink->hasPlinkoSinkMultiplier() ? sink->plinkoSinkMultiplier().multiplier : 0);
}

void PlinkoSinkContextUIObject::OnHide() {
  // The handle may have no entity left to give, and then there is nothing to remove.
  if (GameEntity* sink = listening_.Get(); sink != nullptr && sink->hasPlinkoSinkMultiplierListener())
    sink->RemovePlinkoSinkMultiplierListener(this);
  listening_.Reset();
}

void PlinkoSinkContextUIObject::OnPlinkoSinkMultiplier(GameEntity*, int32_t multiplier) {
  if (!multiplierText) return;
  // A multiplier of 3 reads "x3"; 0 hides the text's whole object.
  multiplierText->gameObject()->SetActive(multiplier != 0);
  multiplierText->SetText(engine::Concat("x", std::to_string(multiplier)));
}

const engine::FieldTable<PlinkoSpawnerView>& PlinkoSpawnerView::Fields() {
  using T = PlinkoSpawnerView;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(GameElementViewController::Fields()).Field("activeSprite", &T::activeSprite);
  return table;
}

void PlinkoSpawnerView::RegisterListeners(GameEntity* entity) {
  GameElementViewController::RegisterListeners(entity);
  entity->AddPlinkoSpawnerUsedListener(this);
  if (activeSprite) activeSprite->SetActive(false);
}

void PlinkoSpawnerView::DeregisterListeners(GameEntity* entity) {
  GameElementViewController::DeregisterListeners(entity);
  if (entity->hasPlinkoSpawnerUsedListener()) entity->RemovePlinkoSpawnerUsedListener(this);
}

void PlinkoSpawnerView::Press() { PressFeedback::Press(gameObject()); }

void PlinkoSpawnerView::Release() { PressFeedback::Release(gameObject()); }

void PlinkoSpawnerView::OnPlinkoSpawnerUsed(GameEntity*) {
  if (!activeSprite) return;
  activeSprite->SetActive(true);
  // The empty setter makes this tween a plain 0.4 second timer, after which the light goes out if
  // its object still exists.
  tween::Value(0, 1, 0.4f, [](float) {}).OnComplete([ref = activeSprite] {
    if (engine::GameObject* active = ref.get()) active->SetActive(false);
  });
}
