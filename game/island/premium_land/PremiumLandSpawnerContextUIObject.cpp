/*
 * Drives the tooltip of one premium land spawner. OnShow hooks listeners to the owning game entity
 * and to a meta entity made for this purpose, and fills the description; OnHide undoes the hooks.
 * Hero events and Update both lead to UpdateTooltip, which compares the wanted state with
 * isTooltipActive_ and pops the tooltip in or out only on a difference. RefreshContent then writes
 * the numbers from the saved record, reached through land_.
 */
#include "game/island/premium_land/PremiumLandSpawnerContextUIObject.h"

#include <vector>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "core/world_ui/ContextTooltip.h"
#include "ecs/Contexts.h"
#include "framework/utils/CompositeFormat.h"
#include "game/island/production/ProductionExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ui/utils/NumberExtensions.h"
#include "ui/utils/TimeHelper.h"

namespace {

// The blueprint spawner's objects are backpacks of random blueprints.
constexpr const char* kBlueprint = "blueprint";
constexpr const char* kBlueprintConfig = "blueprint_backpack";
constexpr const char* kBlueprintName = "Blueprint";
constexpr const char* kBlueprintSprite = "blueprint_random";

}  // namespace

const engine::FieldTable<PremiumLandSpawnerContextUIObject>& PremiumLandSpawnerContextUIObject::Fields() {
  using T = PremiumLandSpawnerContextUIObject;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ContextUIObject::Fields())
                                                 .Field("tooltip", &T::tooltip)
                                                 .Field("description", &T::description)
                                                 .Field("count", &T::count)
                                                 .Field("timerText", &T::timerText)
                                                 .Field("timer", &T::timer);
  return table;
}

std::string PremiumLandSpawnerContextUIObject::Describe(const std::string& format, const std::string& spawnerId,
                                                        const PremiumLandConfigComponent_SpawnData& config) {
  const bool blueprint = spawnerId == kBlueprint;
  const std::string configId = blueprint ? kBlueprintConfig : spawnerId;
  // Fallbacks come first: the bare id as name and no sprite, replaced below where the config has
  // better. The blueprint keeps its fixed name and sprite even when its config is found.
  std::string name = blueprint ? kBlueprintName : spawnerId;
  std::string sprite = blueprint ? kBlueprintSprite : std::string();
  ConfigEntity* currency = nullptr;
  if (ConfigManager::TryGetConfig(configId, currency) && currency != nullptr) {
    if (!blueprint && currency->hasInfo()) name = InfoExtensions::GetInfoName(*currency);
    if (!blueprint && currency->hasCurrencyConfig()) sprite = currency->currencyConfig().textSprite;
  }
  // The order is a contract with the translated text, which refers to the arguments by index. A
  // quota of 3 and an amount of 2.5 turn "{0} x {2}" into "3 x 2.5".
  const std::vector<FormatArgument> arguments{config.maxObjectPerDay, name,
                                              NumberExtensions::FormatNumber(config.currencyAmountPerObject, "0.##"),
                                              "<sprite name=\"" + sprite + "\">"};
  std::string out;
  std::string error;
  if (!CompositeFormat::TryFormat(format, arguments, out, error)) return format;
  return out;
}

// Null when the owner, its spawner id, the config or the entry for that id is missing, so callers
// test the result. It points into the config's own map and is looked up anew on every use, not
// kept.
const PremiumLandConfigComponent_SpawnData* PremiumLandSpawnerContextUIObject::Config() const {
  const GameEntity* owner = gameEntity();
  const ConfigContext& config = Contexts::sharedInstance().config();
  if (owner == nullptr || !owner->hasPremiumLandSpawner() || !config.hasPremiumLandConfig()) return nullptr;
  const auto& spawnData = config.premiumLandConfig().spawnData;
  const auto found = spawnData.find(owner->premiumLandSpawner().id);
  return found != spawnData.end() ? &found->second : nullptr;
}

void PremiumLandSpawnerContextUIObject::OnShow() {
  // Clears what an earlier show left, so that a second OnShow without an OnHide between them does
  // not register the listeners twice.
  StopListening();
  ContextTooltip::Close(tooltip.get());
  // Reset together with the closed tooltip, so the UpdateTooltip call at the end pops it in again
  // if the hero is already standing there.
  isTooltipActive_ = false;
  GameEntity* owner = gameEntity();
  if (owner == nullptr) return;
  owner->AddHeroNearbyListener(static_cast<IHeroNearbyListener*>(this));
  owner->AddHeroNearbyRemovedListener(static_cast<IHeroNearbyRemovedListener*>(this));
  // Remembers which entity was listened to, as gameEntity() may give another one or none by the
  // time StopListening runs.
  listened_ = entities::EntityHandle<GameEntity>(owner);
  MetaContext& meta = Contexts::sharedInstance().meta();
  // The listener sits on an entity of its own, so destroying that entity is all it takes to
  // unsubscribe.
  MetaEntity* listener = meta.CreateEntity();
  listener->AddAnyPremiumLandListener(static_cast<IAnyPremiumLandListener*>(this));
  landListener_ = entities::EntityHandle<MetaEntity>(listener);
  // The listener tells only of later changes, so the present record is fetched here. While there
  // is none, RefreshContent leaves the texts as they are.
  land_ = entities::EntityHandle<MetaEntity>(meta.premiumLandEntity());
  if (const PremiumLandConfigComponent_SpawnData* config = Config(); config != nullptr && description.get() != nullptr)
    description->SetText(
        Describe(ProductionExtensions::Translated(kDescriptionTerm), owner->premiumLandSpawner().id, *config));
  UpdateTooltip();
}

void PremiumLandSpawnerContextUIObject::OnHide() { StopListening(); }

void PremiumLandSpawnerContextUIObject::StopListening() {
  // Both handles are tested before use, so an entity that has already gone is skipped, and the
  // resets let a second call find nothing to do.
  if (GameEntity* owner = listened_.Get()) {
    if (owner->hasHeroNearbyListener()) owner->RemoveHeroNearbyListener(static_cast<IHeroNearbyListener*>(this));
    if (owner->hasHeroNearbyRemovedListener())
      owner->RemoveHeroNearbyRemovedListener(static_cast<IHeroNearbyRemovedListener*>(this));
  }
  listened_.Reset();
  if (MetaEntity* listener = landListener_.Get()) listener->Destroy();
  landListener_.Reset();
}

void PremiumLandSpawnerContextUIObject::OnAnyPremiumLand(
    MetaEntity* entity, DateTime, const OrderedMap<std::string, PremiumLandComponent_SpawnData>&) {
  // The record may come to sit on another entity, so the handle follows the one named by the
  // event.
  land_ = entities::EntityHandle<MetaEntity>(entity);
}

void PremiumLandSpawnerContextUIObject::Update() {
  // The hero may stop or the spawner settle without an event.
  UpdateTooltip();
  // About once a second at 60 frames per second. The count is the engine's own, not one since
  // opening, so the first refresh can come after a few frames; ShowTooltip fills the texts itself
  // meanwhile.
  if (isTooltipActive_ && engine::GetTime().frameCount % kRefreshFrames == 0) RefreshContent();
}

void PremiumLandSpawnerContextUIObject::UpdateTooltip() {
  const GameEntity* owner = gameEntity();
  // A spawner that is still moving keeps its tooltip hidden even with the hero at rest beside it.
  // HeroNearby is tested before it is read.
  const bool show =
      owner != nullptr && owner->hasHeroNearby() && owner->heroNearby().isHeroStopped && !owner->hasMove();
  if (show && !isTooltipActive_)
    ShowTooltip();
  else if (!show && isTooltipActive_)
    HideTooltip();
}

void PremiumLandSpawnerContextUIObject::ShowTooltip() {
  // Has to be set before RefreshContent, which returns at once while the flag is false.
  isTooltipActive_ = true;
  ContextTooltip::PopIn(tooltip.get(), *gameObject());
  RefreshContent();
}

void PremiumLandSpawnerContextUIObject::HideTooltip() {
  isTooltipActive_ = false;
  ContextTooltip::PopOut(tooltip.get());
}

void PremiumLandSpawnerContextUIObject::RefreshContent() {
  const MetaEntity* land = land_.Get();
  const GameEntity* owner = gameEntity();
  const PremiumLandConfigComponent_SpawnData* config = Config();
  if (!isTooltipActive_ || land == nullptr || !land->hasPremiumLand() || owner == nullptr || config == nullptr) return;
  // A spawner without a saved entry is shown with this default state instead of being skipped.
  PremiumLandComponent_SpawnData saved;
  const auto& spawnData = land->premiumLand().spawnData;
  if (const auto found = spawnData.find(owner->premiumLandSpawner().id); found != spawnData.end())
    saved = found->second;
  // A timer of 15 in an interval of 60 fills a quarter, and the text below gets the remaining 45.
  // An interval of 0 or less shows as full, which avoids the division.
  if (ui::Image* fill = timer.get())
    fill->SetFillAmount(config->spawnInterval > 0 ? static_cast<float>(saved.timer / config->spawnInterval) : 1.0f);
  if (ui::Text* text = count.get())
    text->SetText(std::to_string(saved.spawnedObjectsPerDay) + "/" +
                  NumberExtensions::FormatNumber(config->maxObjectPerDay, "0.##"));
  if (ui::Text* text = timerText.get())
    text->SetText(TimeHelper::FormatTimeChars(config->spawnInterval - saved.timer, false, 4));
}
