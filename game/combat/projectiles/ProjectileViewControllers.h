#pragma once

#include <vector>

#include "core/views/GameElementViewController.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

// A flying projectile: its sprite turned along its flight, its shadow along
// the ground track. A pooled view starts with clean particles and trails.
class ProjectileViewController : public GameElementViewController, public engine::IUnseen {
  ENGINE_REFLECT(ProjectileViewController)
  engine::Ref<engine::GameObject> arrow;
  engine::Ref<engine::GameObject> shadow;
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
  std::vector<engine::Ref<engine::TrailRenderer>> trailRenderers;

  void Show() override;
  void OnPosition(GameEntity* entity, engine::Vec3 value) override;

 protected:
  static const engine::FieldTable<ProjectileViewController>& ProjectileFields();
  void ClearEffects();
  // Moves the view and turns arrow and shadow along what each moved.
  void Follow(GameEntity* entity, engine::Vec3 value);
};

// A lobbed projectile: as the plain one, its shadow on the ground point
// under the arc.
class ArcProjectileViewController : public ProjectileViewController {
  ENGINE_REFLECT(ArcProjectileViewController)
  void OnPosition(GameEntity* entity, engine::Vec3 value) override;
};

// Shows its special sprites while the projectile freezes what it strikes.
class IceBlastViewController : public ProjectileViewController {
  ENGINE_REFLECT(IceBlastViewController)
  engine::Ref<engine::GameObject> normalSprite;
  engine::Ref<engine::GameObject> normalShadowSprite;
  engine::Ref<engine::GameObject> specialSprite;
  engine::Ref<engine::GameObject> specialShadowSprite;

  void Show() override;
};

// Shows its special sprites while the projectile bounces; spins a turn a second.
class ShurikenViewController : public ProjectileViewController {
  ENGINE_REFLECT(ShurikenViewController)
  engine::Ref<engine::GameObject> normalSprite;
  engine::Ref<engine::GameObject> normalShadowSprite;
  engine::Ref<engine::GameObject> specialSprite;
  engine::Ref<engine::GameObject> specialShadowSprite;
  float t = 0;

  void Show() override;
  void Update() override;
};

// A scythe circling its unit: turned with its angle, as long as its reach.
class ScytheViewController : public GameElementViewController, public engine::IUnseen {
  ENGINE_REFLECT(ScytheViewController)
  engine::Ref<engine::GameObject> arrow;
  engine::Ref<engine::GameObject> shadow;
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
  std::vector<engine::Ref<engine::TrailRenderer>> trailRenderers;

  void Show() override;
  void OnPosition(GameEntity* entity, engine::Vec3 value) override;
};

// A blade circling its unit, its edge turned away from the centre.
class SpinningBladeViewController : public GameElementViewController, public engine::IUnseen {
  ENGINE_REFLECT(SpinningBladeViewController)
  engine::Ref<engine::GameObject> blade;
  engine::Ref<engine::GameObject> shadow;

  void OnPosition(GameEntity* entity, engine::Vec3 value) override;
};
