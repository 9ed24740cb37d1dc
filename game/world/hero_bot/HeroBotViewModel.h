/*
 * Declares the view model that binds the hero bot to its button and popup. The getters return
 * cached fields and compute nothing, so a binding sees a change once an Update method has stored
 * it and announced the property by name. The listener interfaces supply the events that trigger
 * those updates.
 */
#pragma once

#include <string>

#include "generated/GameEntity.h"
#include "generated/MetaEntity.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "generated/game/world/hero_bot/hero_bot.ecs.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Sprites.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

// The bot's HUD button and popup: whether it runs or pauses, its time, its
// look, and the two actions: open the popup, start the bot.
class HeroBotViewModel final : public ViewModelBase,
                               public IAnyHeroBotActivatedListener,
                               public IAnyHeroBotActivatedRemovedListener,
                               public IAnyHeroBotListener,
                               public IAnyHeroBotBoostPurchasedListener,
                               public IMapProgressionListener {
  ENGINE_REFLECT(HeroBotViewModel)
  using ViewModelBase::Initialize;
  // May run again on the same object: it keeps registered listeners and reloads the configuration
  // and look.
  void Initialize(const BindingValue& arg) override;
  // Releases the listeners; needed before the object goes away, since the entities hold plain
  // pointers to it.
  void Destroy() override;

  // Opens the bot's popup unless the bot runs.
  void OpenPopup();
  // Starts the bot for its active time, unless it runs or the world has none.
  void Activate();

  bool IsActive() const { return isActive_; }
  // True until the stats record a first bot run.
  bool IsFree() const { return isFree_; }
  const std::string& RemainingTime() const { return remainingTime_; }
  bool IsPaused() const { return isPaused_; }
  const std::string& CooldownTime() const { return cooldownTime_; }
  const std::string& ActiveTime() const { return activeTime_; }
  bool IsUnlocked() const { return isUnlocked_; }
  const std::string& Name() const { return name_; }
  const engine::SpritePtr& ButtonSprite() const { return buttonSprite_; }
  const engine::SpritePtr& BannerSprite() const { return bannerSprite_; }
  engine::Color Background1() const { return background1_; }
  engine::Color Background2() const { return background2_; }
  engine::Color TitleColor() const { return titleColor_; }
  engine::ParticleColorGradient BounceParticleColor() const { return bounceParticleColor_; }
  engine::ParticleColorGradient SwirlParticleColor() const { return swirlParticleColor_; }
  bool HasIAPBooster() const { return hasIAPBooster_; }

  void OnAnyHeroBotActivated(GameEntity* entity, double remainingTime) override;
  void OnAnyHeroBotActivatedRemoved(GameEntity* entity) override;
  // Raised when the component is replaced, as HeroBotSystem does on each frame of a pause.
  void OnAnyHeroBot(GameEntity* entity, engine::Vec3 targetPosition, float cooldown, float maxReachDuration) override;
  void OnAnyHeroBotBoostPurchased(MetaEntity* entity) override;
  void OnMapProgression(MetaEntity* entity, int32_t currentIndex, double progression) override;

 private:
  void UpdateStatus();
  void UpdateUnlocked();
  void UpdateCooldown();
  void UpdateActiveTime();
  void UpdateBooster();

  // Our own listener entity in the game context, destroyed with the view.
  entities::EntityHandle<GameEntity> gameListener_;
  entities::EntityHandle<MetaEntity> metaListener_;
  // The game's progression entity, which we listen on but do not own.
  entities::EntityHandle<MetaEntity> mapProgression_;
  // Not owned; null without a bot in the world and after Destroy.
  HeroBotConfigComponent* config_ = nullptr;
  bool isActive_ = false;
  bool isFree_ = false;
  // Time left in the current run, formatted; it keeps its last value when the run ends.
  std::string remainingTime_;
  bool isPaused_ = false;
  // Whole seconds of the pause, rounded up; empty when the bot is not paused.
  std::string cooldownTime_;
  // Length of a full run, not the time left, with the boost taken into account.
  std::string activeTime_;
  bool isUnlocked_ = false;
  std::string name_;
  engine::SpritePtr buttonSprite_;
  engine::SpritePtr bannerSprite_;
  engine::Color background1_;
  engine::Color background2_;
  engine::Color titleColor_;
  // Holds one colour or a pair, as the visual data gives it.
  engine::ParticleColorGradient bounceParticleColor_;
  engine::ParticleColorGradient swirlParticleColor_;
  bool hasIAPBooster_ = false;
};
