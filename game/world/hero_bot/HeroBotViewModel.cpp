/*
 * Keeps a cached copy of the bot's state for the bindings and refreshes it from entity events.
 * Initialize registers the listeners, loads the world's bot configuration and fills each value
 * once; after that the On... callbacks pass each change to the matching Update method, which
 * stores it and announces the property. Activate does not touch the hero: it creates the
 * activation entity, and ActivateHeroBotSystem takes it from there. Destroy undoes the
 * registrations.
 */
#include "game/world/hero_bot/HeroBotViewModel.h"

#include <cmath>

#include "core/config/InfoExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/CheckedCast.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "game/world/hero_bot/HeroBotExtensions.h"
#include "game/world/hero_bot/HeroBotVisualData.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "ui/overlays/SpriteLoader.h"
#include "ui/registry/UIViews.h"

namespace {

std::string FormatBotTime(double seconds) { return BoosterOverlay::FormatTimeChars(seconds, false, 4); }

}  // namespace

const engine::FieldTable<HeroBotViewModel>& HeroBotViewModel::Fields() {
  using T = HeroBotViewModel;
  // Built once, on the first call. The names are the keys used by OnPropertyChanged, so a renamed
  // property has to change in both places.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("IsActive", &T::IsActive)
                                                 .Property("IsFree", &T::IsFree)
                                                 .Property<const std::string&>("RemainingTime", &T::RemainingTime)
                                                 .Property("IsPaused", &T::IsPaused)
                                                 .Property<const std::string&>("CooldownTime", &T::CooldownTime)
                                                 .Property<const std::string&>("ActiveTime", &T::ActiveTime)
                                                 .Property("IsUnlocked", &T::IsUnlocked)
                                                 .Property<const std::string&>("Name", &T::Name)
                                                 .Property<const engine::SpritePtr&>("ButtonSprite", &T::ButtonSprite)
                                                 .Property<const engine::SpritePtr&>("BannerSprite", &T::BannerSprite)
                                                 .Property("Background1", &T::Background1)
                                                 .Property("Background2", &T::Background2)
                                                 .Property("TitleColor", &T::TitleColor)
                                                 .Property("BounceParticleColor", &T::BounceParticleColor)
                                                 .Property("SwirlParticleColor", &T::SwirlParticleColor)
                                                 .Property("HasIAPBooster", &T::HasIAPBooster)
                                                 .Method("OpenPopup", &T::OpenPopup)
                                                 .Method("Activate", &T::Activate);
  return table;
}

void HeroBotViewModel::Initialize(const BindingValue&) {
  Contexts& contexts = Contexts::sharedInstance();
  // The handles guard against registering twice when Initialize runs again. The listener
  // components sit on entities made just for this view model, so Destroy can drop them whole.
  if (!gameListener_) {
    GameEntity* listener = contexts.game().CreateEntity();
    listener->AddAnyHeroBotActivatedListener(static_cast<IAnyHeroBotActivatedListener*>(this));
    listener->AddAnyHeroBotActivatedRemovedListener(static_cast<IAnyHeroBotActivatedRemovedListener*>(this));
    listener->AddAnyHeroBotListener(static_cast<IAnyHeroBotListener*>(this));
    gameListener_ = entities::EntityHandle<GameEntity>(listener);
  }
  if (!metaListener_) {
    MetaEntity* listener = contexts.meta().CreateEntity();
    listener->AddAnyHeroBotBoostPurchasedListener(static_cast<IAnyHeroBotBoostPurchasedListener*>(this));
    metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  }
  ConfigEntity* bot = HeroBotExtensions::GetWorldBotConfig(contexts.game(), contexts.config());
  // Borrowed from the configuration entity, and null when the world names no bot; the methods that
  // use it check for that.
  config_ = bot != nullptr ? &bot->heroBotConfig() : nullptr;
  if (config_ != nullptr) {
    activeTime_ = FormatBotTime(HeroBotExtensions::GetActiveTime(contexts.meta(), *config_));
    name_ = InfoExtensions::GetInfoName(*bot);
    // When no visual data can be loaded, the sprites and colours keep the values they had.
    if (const HeroBotVisualData* look = HeroBotExtensions::VisualData(*config_)) {
      buttonSprite_ = SpriteLoader::GetSprite(look->buttonSprite);
      bannerSprite_ = SpriteLoader::GetSprite(look->bannerSprite);
      background1_ = look->background1;
      background2_ = look->background2;
      titleColor_ = look->titleColor;
      bounceParticleColor_ = look->bounceParticleColor;
      swirlParticleColor_ = look->swirlParticleColor;
    }
  } else {
    activeTime_.clear();
    name_.clear();
  }
  // Announced together whether or not they changed, since a binding may still show the values of
  // an earlier world.
  for (const char* p : {"ActiveTime", "Name", "ButtonSprite", "BannerSprite", "Background1", "Background2",
                        "TitleColor", "BounceParticleColor", "SwirlParticleColor"})
    OnPropertyChanged(p);
  isActive_ = !contexts.game().hasHeroBotActivated();  // flipped, so the status announces it
  UpdateStatus();
  // An activation may already be running when the view opens; its time is shown at once instead of
  // at the next announced second.
  if (GameEntity* activation = contexts.game().heroBotActivatedEntity()) {
    remainingTime_ = FormatBotTime(activation->heroBotActivated().remainingTime);
    OnPropertyChanged("RemainingTime");
  }
  // This listener goes on the progression entity itself, not on one of our own, and is skipped
  // when that entity does not exist yet.
  if (!mapProgression_)
    if (MetaEntity* progression = contexts.meta().mapProgressionEntity()) {
      progression->AddMapProgressionListener(static_cast<IMapProgressionListener*>(this));
      mapProgression_ = entities::EntityHandle<MetaEntity>(progression);
    }
  // Needs `config_` to be set, because the unlock script comes from it.
  UpdateUnlocked();
  UpdateCooldown();
  UpdateBooster();
}

void HeroBotViewModel::Destroy() {
  if (GameEntity* listener = gameListener_.Get()) listener->Destroy();
  gameListener_.Reset();
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
  // The progression entity belongs to the game, so just our listener is taken off it. The
  // component is checked first, as it may already be gone.
  if (MetaEntity* progression = mapProgression_.Get())
    if (progression->hasMapProgressionListener())
      progression->RemoveMapProgressionListener(static_cast<IMapProgressionListener*>(this), true);
  mapProgression_.Reset();
  // From here on Activate and UpdateActiveTime return without effect.
  config_ = nullptr;
}

void HeroBotViewModel::OpenPopup() {
  if (!isActive_) UIViews::Popup::HeroBot.Show();
}

void HeroBotViewModel::Activate() {
  Contexts& contexts = Contexts::sharedInstance();
  // Asks the context rather than `isActive_`, so a second call right after the first finds the new
  // activation and creates no other.
  if (config_ == nullptr || contexts.game().hasHeroBotActivated()) return;
  // The time is fixed at the start: a boost bought later does not lengthen a run already under
  // way.
  contexts.game().CreateEntity()->AddHeroBotActivated(HeroBotExtensions::GetActiveTime(contexts.meta(), *config_));
}

void HeroBotViewModel::UpdateStatus() {
  Contexts& contexts = Contexts::sharedInstance();
  const bool active = contexts.game().hasHeroBotActivated();
  // Announces just a real change, which is why Initialize flips the flag beforehand.
  if (active != isActive_) {
    isActive_ = active;
    OnPropertyChanged("IsActive");
  }
  // Announced on each call, because the count can change while the active state stays the same.
  // Missing stats count as no earlier run.
  isFree_ = !contexts.meta().hasStats() || contexts.meta().stats().data.heroBotCount == 0;
  OnPropertyChanged("IsFree");
}

void HeroBotViewModel::UpdateUnlocked() {
  isUnlocked_ = config_ != nullptr && HeroBotExtensions::IsUnlocked(*config_);
  OnPropertyChanged("IsUnlocked");
}

void HeroBotViewModel::UpdateCooldown() {
  const GameEntity* hero = Contexts::sharedInstance().game().heroEntity();
  if (hero != nullptr && hero->hasHeroBot() && hero->heroBot().cooldown > 0) {
    // Rounded up, so 4.2 seconds shows 5 and 0.3 shows 1; the text does not reach 0 while the
    // pause lasts.
    cooldownTime_ = std::to_string(CheckedCast<int64_t>(std::ceil(hero->heroBot().cooldown)));
    isPaused_ = true;
  } else {
    cooldownTime_.clear();
    isPaused_ = false;
  }
  OnPropertyChanged("CooldownTime");
  OnPropertyChanged("IsPaused");
}

void HeroBotViewModel::UpdateActiveTime() {
  if (config_ == nullptr) return;
  activeTime_ = FormatBotTime(HeroBotExtensions::GetActiveTime(Contexts::sharedInstance().meta(), *config_));
  OnPropertyChanged("ActiveTime");
}

void HeroBotViewModel::UpdateBooster() {
  hasIAPBooster_ = Contexts::sharedInstance().meta().isHeroBotBoostPurchased();
  OnPropertyChanged("HasIAPBooster");
}

void HeroBotViewModel::OnAnyHeroBotActivated(GameEntity*, double remainingTime) {
  // The time is set before the status, so it is ready when IsActive is announced.
  remainingTime_ = FormatBotTime(remainingTime);
  OnPropertyChanged("RemainingTime");
  UpdateStatus();
}

void HeroBotViewModel::OnAnyHeroBotActivatedRemoved(GameEntity*) { UpdateStatus(); }

// The event's values are not used; UpdateCooldown reads the hero afresh, which also covers a hero
// that has lost the bot.
void HeroBotViewModel::OnAnyHeroBot(GameEntity*, engine::Vec3, float, float) { UpdateCooldown(); }

void HeroBotViewModel::OnAnyHeroBotBoostPurchased(MetaEntity*) {
  // The purchase changes both the boost flag and the length of a run, so both are refreshed.
  UpdateBooster();
  UpdateActiveTime();
}

// Unlock scripts can test map progression, so the script is run again when it moves.
void HeroBotViewModel::OnMapProgression(MetaEntity*, int32_t, double) { UpdateUnlocked(); }
