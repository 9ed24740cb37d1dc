/*
 * Drives the dungeon button: its locked or unlocked look, its unlock level and its ticket badge.
 * It listens directly on three entities that belong to the game, the player's level, the ticket
 * currency and the dungeon progression, and holds a handle to each so that the listeners can be
 * taken off again. A level change leads to UpdateStatus, a ticket change to UpdateNotification,
 * and the two work independently. Visibility is decided at activation only.
 */
#include "screens/side/DungeonToggleablePanelElement.h"

#include <string>

#include "core/currencies/CurrencyExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/registry/UIViews.h"

namespace {

// The unique id of the ticket's currency entity, used both to watch it and to ask for the balance.
constexpr const char* kTicket = "dungeon_ticket";

void ShowDungeonPart(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Without the combat configuration the dungeon never unlocks.
bool IsUnlocked() {
  Contexts& contexts = Contexts::sharedInstance();
  MetaContext& meta = contexts.meta();
  ConfigContext& config = contexts.config();
  // Reaching the level is enough: with a dungeon unlock level of 12, level 11 is locked and level
  // 12 is not.
  return config.hasCombatConfig() && meta.hasPlayerLevel() &&
         meta.playerLevel().currentLevel >= config.combatConfig().dungeonUnlockLevel;
}

}  // namespace

const engine::FieldTable<DungeonToggleablePanelElement>& DungeonToggleablePanelElement::Fields() {
  using T = DungeonToggleablePanelElement;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ToggleablePanelElement::Fields())
                                                 .Field("lockedState", &T::lockedState)
                                                 .Field("unlockedState", &T::unlockedState)
                                                 .Field("unlockLevel", &T::unlockLevel)
                                                 .Field("notification", &T::notification)
                                                 .Method("OpenPopup", &T::OpenPopup);
  return table;
}

void DungeonToggleablePanelElement::Activated() {
  // Clears listeners of an earlier activation first, so none is added twice and the handles follow
  // the entities that exist now.
  Deactivated();
  Contexts& contexts = Contexts::sharedInstance();
  MetaContext& meta = contexts.meta();
  // Here and below, an entity that does not exist yet is not watched until the next activation.
  if (MetaEntity* level = meta.playerLevelEntity()) {
    level->AddPlayerLevelListener(static_cast<IPlayerLevelListener*>(this));
    playerLevel_ = entities::EntityHandle<MetaEntity>(level);
  }
  if (MetaEntity* ticket = ContextsExtensions::GetEntityWithUniqueId(meta, kTicket)) {
    ticket->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
    ticketCurrency_ = entities::EntityHandle<MetaEntity>(ticket);
  }
  if (MetaEntity* progression = meta.dungeonProgressionEntity()) {
    progression->AddDungeonTicketListener(static_cast<IDungeonTicketListener*>(this));
    dungeonProgression_ = entities::EntityHandle<MetaEntity>(progression);
  }
  // Must come before UpdateStatus, which announces IsVisible but does not compute it.
  isVisible_ = IsStrictHome();
  UpdateStatus();
  ConfigContext& config = contexts.config();
  // Written once per activation, as a level change does not alter it: "LVL 12" for a level of 12,
  // "LVL 0" without the combat configuration.
  if (unlockLevel)
    unlockLevel->SetText("LVL " +
                         std::to_string(config.hasCombatConfig() ? config.combatConfig().dungeonUnlockLevel : 0));
  UpdateNotification();
}

// Takes off only this object's listeners and leaves the entities alive, since they are the game's
// own. Each entity may be gone or hold no such listener by now, so both are checked before the
// removal.
void DungeonToggleablePanelElement::Deactivated() {
  if (MetaEntity* ticket = ticketCurrency_.Get(); ticket != nullptr && ticket->hasCurrencyListener())
    ticket->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
  ticketCurrency_.Reset();
  if (MetaEntity* progression = dungeonProgression_.Get();
      progression != nullptr && progression->hasDungeonTicketListener())
    progression->RemoveDungeonTicketListener(static_cast<IDungeonTicketListener*>(this));
  dungeonProgression_.Reset();
  if (MetaEntity* level = playerLevel_.Get(); level != nullptr && level->hasPlayerLevelListener())
    level->RemovePlayerLevelListener(static_cast<IPlayerLevelListener*>(this));
  playerLevel_.Reset();
}

void DungeonToggleablePanelElement::UpdateStatus() {
  const bool unlocked = IsUnlocked();
  ShowDungeonPart(lockedState, !unlocked);
  ShowDungeonPart(unlockedState, unlocked);
  // Raised on every call, even when the visibility is the same.
  OnPropertyChanged("IsVisible");
}

void DungeonToggleablePanelElement::UpdateNotification() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Asked only of a currency that exists, so a game without tickets logs nothing.
  const bool bought = ContextsExtensions::GetEntityWithUniqueId(meta, kTicket) != nullptr &&
                      CurrencyExtensions::CanAfford(meta, kTicket, 1);
  const MetaEntity* progression = meta.dungeonProgressionEntity();
  const bool free = progression != nullptr && progression->hasDungeonTicket() && progression->dungeonTicket().hasFree;
  // One ticket of either kind is enough; the lock and isVisible_ play no part.
  hasNotification_ = bought || free;
  ShowDungeonPart(notification, hasNotification_);
  OnPropertyChanged("HasNotification");
}

void DungeonToggleablePanelElement::OpenPopup() {
  // The level is checked again on the tap, so the answer does not depend on which state object is
  // showing.
  if (IsUnlocked()) {
    UIViews::Popup::DungeonStart.Show();
    return;
  }
  // Locked, the tap says when the dungeon opens; no popup.
  const ConfigContext& config = Contexts::sharedInstance().config();
  // Without the configuration there is no level to name, so the tap does nothing.
  if (config.hasCombatConfig())
    FlyingObjectHelper::OpensAtLevelFlyingText(MetaFeatures::DUNGEON.Name(), config.combatConfig().dungeonUnlockLevel,
                                               {});
}
