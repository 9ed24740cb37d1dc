/*
 * Places and turns the sprites and shadows of projectiles. OnPosition first lets the base
 * controller move the view, then adjusts the objects that belong to it. The plain, arc, ice and
 * shuriken views share Follow, which takes the flight direction from how far the objects really
 * moved, while the two orbiting views work from the rotating component. Show in the projectile
 * views clears old effects before the base shows the view, and some then choose sprites by the
 * components the entity carries. Object references may be empty and are tested before use.
 */
#include "game/combat/projectiles/ProjectileViewControllers.h"

#include <cmath>
#include <numbers>

#include "game/combat/projectiles/ProjectileMovementSystems.h"
#include "generated/GameEntity.h"
#include "generated/game/combat/projectiles/projectiles.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/TrailRenderer.h"

namespace {

// Degrees about z that turn the x axis onto the movement; none for no movement.
void TurnAlong(engine::GameObject* object, engine::Vec3 movement) {
  // Without movement the object keeps its last angle, so a projectile that stands still goes on
  // facing the way it flew.
  if (object == nullptr || engine::Normalized(movement) == engine::Vec3{}) return;
  object->SetLocalRotation(ProjectileMovement::RotationTowards(movement).z);
}

void Activate(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

// The special sprite and shadow, or the normal ones.
void ShowLook(bool special, const engine::Ref<engine::GameObject>& normal,
              const engine::Ref<engine::GameObject>& normalShadow, const engine::Ref<engine::GameObject>& specialLook,
              const engine::Ref<engine::GameObject>& specialShadow) {
  // All four objects are set each time, so a reused view that last showed the special look gets
  // its normal sprites back.
  Activate(normal, !special);
  Activate(normalShadow, !special);
  Activate(specialLook, special);
  Activate(specialShadow, special);
}

void ClearAll(const std::vector<engine::Ref<engine::ParticleSystem>>& particles,
              const std::vector<engine::Ref<engine::TrailRenderer>>& trails) {
  for (const auto& each : particles)
    if (engine::ParticleSystem* p = each.get()) p->Clear();
  for (const auto& each : trails)
    if (engine::TrailRenderer* t = each.get()) t->Clear();
}

}  // namespace

// Kept apart from Fields so that derived views can inherit these entries into tables of their own
// type. The table is built once, on the first call.
const engine::FieldTable<ProjectileViewController>& ProjectileViewController::ProjectileFields() {
  using V = ProjectileViewController;
  static const engine::FieldTable<V> table = engine::FieldTable<V>()
                                                 .Field("arrow", &V::arrow)
                                                 .Field("shadow", &V::shadow)
                                                 .Field("particleSystems", &V::particleSystems)
                                                 .Field("trailRenderers", &V::trailRenderers);
  return table;
}

const engine::FieldTable<ProjectileViewController>& ProjectileViewController::Fields() { return ProjectileFields(); }

void ProjectileViewController::ClearEffects() { ClearAll(particleSystems, trailRenderers); }

void ProjectileViewController::Show() {
  // Clearing comes before the base shows the view, or the trail of its previous flight could
  // appear for a moment.
  ClearEffects();
  GameElementViewController::Show();
}

void ProjectileViewController::Follow(GameEntity* entity, engine::Vec3 value) {
  if (entity != nullptr && entity->hasMissedProjectile()) {
    // A missed projectile only moves: the arrow returns to the view's origin, and the early return
    // skips the turning, so arrow and shadow keep their last angles.
    if (engine::GameObject* a = arrow.get()) a->SetLocalPosition({});
    GameElementViewController::OnPosition(entity, value);
    return;
  }
  // Both positions must be read before the base call moves the view, since the turning below uses
  // the differences. Arrow and view are measured separately because they can move differently: if
  // the view moves by (1, 0) and the arrow by (1, 1), the shadow turns to 0 degrees and the arrow
  // to 45.
  const engine::Vec3 p0 = gameObject()->position();
  engine::GameObject* a = arrow.get();
  const engine::Vec3 a0 = a != nullptr ? a->position() : p0;
  GameElementViewController::OnPosition(entity, value);
  if (a != nullptr) TurnAlong(a, a->position() - a0);
  TurnAlong(shadow.get(), gameObject()->position() - p0);
}

void ProjectileViewController::OnPosition(GameEntity* entity, engine::Vec3 value) { Follow(entity, value); }

const engine::FieldTable<ArcProjectileViewController>& ArcProjectileViewController::Fields() {
  static const engine::FieldTable<ArcProjectileViewController> table =
      engine::FieldTable<ArcProjectileViewController>().Inherit(ProjectileFields());
  return table;
}

void ArcProjectileViewController::OnPosition(GameEntity* entity, engine::Vec3 value) {
  // Runs before the shadow is placed, so that the ground point set below has the last word on
  // where the shadow is.
  Follow(entity, value);
  engine::GameObject* s = shadow.get();
  if (s == nullptr || entity == nullptr || !entity->hasArcProjectile()) return;
  const ArcProjectileComponent& arc = entity->arcProjectile();
  // The share of the flight that has passed: a timer of 0.5 in a duration of 2 gives 0.25, which
  // from (0, 0) to (8, 4) puts the shadow at (2, 1). A duration of zero or less counts as arrived,
  // which also avoids dividing by zero.
  const float t = arc.duration > 0 ? arc.timer / arc.duration : 1;
  const engine::Vec2 ground = arc.startPosition + (arc.targetPosition - arc.startPosition) * t;
  s->SetPosition({ground.x, ground.y, s->position().z});
}

const engine::FieldTable<IceBlastViewController>& IceBlastViewController::Fields() {
  using V = IceBlastViewController;
  static const engine::FieldTable<V> table = engine::FieldTable<V>()
                                                 .Inherit(ProjectileFields())
                                                 .Field("normalSprite", &V::normalSprite)
                                                 .Field("normalShadowSprite", &V::normalShadowSprite)
                                                 .Field("specialSprite", &V::specialSprite)
                                                 .Field("specialShadowSprite", &V::specialShadowSprite);
  return table;
}

void IceBlastViewController::Show() {
  ProjectileViewController::Show();
  const GameEntity* entity = gameEntity();
  // Decided only when the view is shown, so the component must be on the entity by then; adding it
  // later leaves the sprites as they are until the next Show.
  const bool special = entity != nullptr && entity->hasIceBlastProjectile();
  ShowLook(special, normalSprite, normalShadowSprite, specialSprite, specialShadowSprite);
}

const engine::FieldTable<ShurikenViewController>& ShurikenViewController::Fields() {
  using V = ShurikenViewController;
  static const engine::FieldTable<V> table = engine::FieldTable<V>()
                                                 .Inherit(ProjectileFields())
                                                 .Field("normalSprite", &V::normalSprite)
                                                 .Field("normalShadowSprite", &V::normalShadowSprite)
                                                 .Field("specialSprite", &V::specialSprite)
                                                 .Field("specialShadowSprite", &V::specialShadowSprite)
                                                 .Field("t", &V::t);
  return table;
}

void ShurikenViewController::Show() {
  ProjectileViewController::Show();
  const GameEntity* entity = gameEntity();
  const bool special = entity != nullptr && entity->hasBouncingProjectile();
  ShowLook(special, normalSprite, normalShadowSprite, specialSprite, specialShadowSprite);
}

void ShurikenViewController::Update() {
  t += engine::GetTime().deltaTime;
  // One second is one turn, wrapped to stay below 360: at t = 1.25 the product is 450 and the
  // angle 90. This replaces the angle that Follow gave arrow and shadow. Show does not reset t, so
  // a reused view spins on from where it was.
  const float degrees = std::fmod(t * 360, 360.0f);
  if (engine::GameObject* a = arrow.get()) a->SetLocalRotation(degrees);
  if (engine::GameObject* s = shadow.get()) s->SetLocalRotation(degrees);
}

const engine::FieldTable<ScytheViewController>& ScytheViewController::Fields() {
  using V = ScytheViewController;
  static const engine::FieldTable<V> table = engine::FieldTable<V>()
                                                 .Field("arrow", &V::arrow)
                                                 .Field("shadow", &V::shadow)
                                                 .Field("particleSystems", &V::particleSystems)
                                                 .Field("trailRenderers", &V::trailRenderers);
  return table;
}

void ScytheViewController::Show() {
  // This view does not derive from ProjectileViewController, so it has to clear its own effects
  // before it is shown.
  ClearAll(particleSystems, trailRenderers);
  GameElementViewController::Show();
}

void ScytheViewController::OnPosition(GameEntity* entity, engine::Vec3 value) {
  GameElementViewController::OnPosition(entity, value);
  if (entity == nullptr || !entity->hasRotatingProjectile()) return;
  const RotatingProjectileComponent& rotating = entity->rotatingProjectile();
  const float reach = rotating.distanceFromOrbit;
  for (engine::GameObject* each : {arrow.get(), shadow.get()}) {
    if (each == nullptr) continue;
    // Turns an angle counted clockwise from straight up into one counted anticlockwise from the x
    // axis: 0 becomes 90, 30 becomes 60 and 90 becomes 0.
    each->SetLocalRotation(90 - rotating.currentAngle);
    // The orbit distance is used directly as the scale, so a distance of 2 doubles the sprite,
    // which must be drawn one unit long to match its reach.
    each->SetLocalScale({reach, reach, reach});
  }
}

const engine::FieldTable<SpinningBladeViewController>& SpinningBladeViewController::Fields() {
  using V = SpinningBladeViewController;
  static const engine::FieldTable<V> table =
      engine::FieldTable<V>().Field("blade", &V::blade).Field("shadow", &V::shadow);
  return table;
}

void SpinningBladeViewController::OnPosition(GameEntity* entity, engine::Vec3 value) {
  GameElementViewController::OnPosition(entity, value);
  if (entity == nullptr || !entity->hasRotatingProjectile()) return;
  const engine::Vec3 centre = ProjectileMovement::OrbitCentre(*entity);
  // The angle of the line from the orbit's centre to the new position: with the centre at (1, 1)
  // and the blade at (1, 3) it is 90 degrees. It is set as a world rotation below, so a turned
  // parent does not add to it.
  const float degrees = std::atan2(value.y - centre.y, value.x - centre.x) * 180.0f / std::numbers::pi_v<float>;
  for (engine::GameObject* each : {blade.get(), shadow.get()})
    if (each != nullptr) each->SetRotation(degrees);
}
