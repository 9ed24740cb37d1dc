/*
 * Connects one hero entity to the scene objects that represent it. The public references are
 * filled from the template, while the private ones point to the character and mount taken from the
 * pool at run time. The public callbacks are called by the entity listeners after
 * RegisterListeners, and DeregisterListeners ends that. Two small pieces of state, the target
 * scale and the scaling flag, pass size changes from the giant callbacks to Update.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/views/GameElementViewController.h"
#include "generated/MetaEntity.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/combat/power_ups/power_ups.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/hero_bot/hero_bot.ecs.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/Object.h"

class HeroView;
class MountView;
namespace engine {
class GameObject;
}

// The hero's view: faces where it walks, shows its direction marker while it
// walks, plays the character's walk, harvest and swim animations, seats it on
// its equipped mount on land, marks bot mode, grows while giant and switches
// the booster, shield and power-up effects.
class HeroViewController final : public GameElementViewController,
                                 public IHeroListener,
                                 public IHeroHarvestedListener,
                                 public IGiantHeroListener,
                                 public IGiantHeroRemovedListener,
                                 public IInSeaListener,
                                 public IInSeaRemovedListener,
                                 public IHeroBotListener,
                                 public IHeroBotRemovedListener,
                                 public IShieldListener,
                                 public IShieldRemovedListener,
                                 public IAnySpeedBoosterListener,
                                 public IAnySpeedBoosterRemovedListener,
                                 public IAnySpeedCombatPowerUpListener,
                                 public IAnySpeedCombatPowerUpRemovedListener,
                                 public IAnyEquippedItemListener,
                                 public IAnyEquippedItemRemovedListener,
                                 public IAnyPremiumSeaListener,
                                 public engine::IUnseen {
  ENGINE_REFLECT(HeroViewController)
  static constexpr float kGiantScale = 1.5f;
  // In units of scale, so the change between 1 and 1.5 takes 0.1 seconds.
  static constexpr float kScaleSpeed = 5;  // per second

  // Turned about z to point along the movement and active only while OnHero reports collect.
  engine::Ref<engine::GameObject> directionGo;
  // Its x scale is 1 or -1 and doubles as the record of which way the hero last faced.
  engine::Ref<engine::GameObject> container;
  // The character's parent while on foot; without it the hero's own object is used.
  engine::Ref<engine::GameObject> characterContainer;
  // The mount's parent, with the same fallback to the hero's own object.
  engine::Ref<engine::GameObject> mountContainer;
  engine::Ref<engine::GameObject> boostTrail;
  engine::Ref<engine::GameObject> shield;
  engine::Ref<engine::GameObject> speedPowerup;
  engine::Ref<engine::GameObject> footprint;

  void RegisterListeners(GameEntity* entity) override;
  // Ends the subscriptions only; the character and mount stay until they are rebuilt.
  void DeregisterListeners(GameEntity* entity) override;
  void Show() override;

  // Null until a character has been built, and also when its prefab has no HeroView.
  HeroView* characterView() const { return characterView_.get(); }
  // Null on foot, and also when the mount's prefab has no MountView, so it does not prove that
  // there is no mount.
  MountView* mountView() const { return mountView_.get(); }
  // Rebuilds the mount: on its equipped item, on land only.
  void UpdateMountView();

  void OnHero(GameEntity* entity, bool collect, engine::Vec2 direction) override;
  void OnHeroHarvested(GameEntity* entity) override;
  void OnGiantHero(GameEntity* entity) override;
  void OnGiantHeroRemoved(GameEntity* entity) override;
  void OnInSea(GameEntity* entity) override;
  void OnInSeaRemoved(GameEntity* entity) override;
  // The target and times are not used; the call only refreshes the bot mark.
  void OnHeroBot(GameEntity* entity, engine::Vec3 targetPosition, float cooldown, float maxReachDuration) override;
  void OnHeroBotRemoved(GameEntity* entity) override;
  // Any hit count shows the same shield, as only the component's presence matters.
  void OnShield(GameEntity* entity, int32_t hitCount) override;
  void OnShieldRemoved(GameEntity* entity) override;
  void OnAnySpeedBooster(GameEntity* entity, double remainingTime) override;
  void OnAnySpeedBoosterRemoved(GameEntity* entity) override;
  void OnAnySpeedCombatPowerUp(GameEntity* entity, double value) override;
  void OnAnySpeedCombatPowerUpRemoved(GameEntity* entity) override;
  void OnAnyEquippedItem(MetaEntity* entity, const std::string& slotId, int32_t slotIndex) override;
  void OnAnyEquippedItemRemoved(MetaEntity* entity) override;
  // The crate values are ignored; the event only prompts a fresh look at whether the premium sea
  // exists.
  void OnAnyPremiumSea(MetaEntity* entity, double crateTimer, int32_t crateCount, DateTime lastCrateDate) override;

 protected:
  // Does nothing unless a giant callback has started a size change.
  void Update() override;

 private:
  void BuildCharacterView();
  void ReleaseCharacterView();
  // Puts the character back on foot before giving up the mount, and can be called without one.
  void RemoveMount();
  void SetWalking(bool walking);
  void UpdateBotStatus();
  void UpdateSwimmingType();
  void UpdateInSea();
  void UpdateShield();
  void UpdateSpeedPowerup();
  void UpdateBoostTrail();
  void RemoveOwnListeners(GameEntity& entity);

  // A component of characterObject_, set and cleared together with it.
  engine::Ref<HeroView> characterView_;
  engine::Ref<MountView> mountView_;
  // Borrowed from the pool, and given back by RemoveMount rather than destroyed.
  engine::Ref<engine::GameObject> mountObject_;
  engine::Ref<engine::GameObject> characterObject_;
  // The listener entity this controller creates in the meta context and has to destroy itself.
  entities::EntityHandle<MetaEntity> metaListener_;
  entities::EntityHandle<GameEntity> listened_;
  // The goal for x and y: 1 normally, kGiantScale while giant.
  float targetScale_ = 1;
  // Set by the giant callbacks, and cleared by Update on arrival or by Show.
  bool scaling_ = false;
};
