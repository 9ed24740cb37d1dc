#pragma once

#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "screens/side/ToggleablePanelElement.h"

class MetaEntity;
namespace ui {
class Text;
}

// The dungeon's button in the side column, on the main island only: locked
// with the unlock level below the dungeon's level, and badged while a
// ticket, bought or free, is at hand, locked or not. Unlocked, a tap opens
// the dungeon start popup.
class DungeonToggleablePanelElement final : public ToggleablePanelElement,
                                            public IPlayerLevelListener,
                                            public ICurrencyListener,
                                            public IDungeonTicketListener {
  ENGINE_REFLECT(DungeonToggleablePanelElement)
  engine::Ref<engine::GameObject> lockedState;
  engine::Ref<engine::GameObject> unlockedState;
  engine::Ref<ui::Text> unlockLevel;
  engine::Ref<engine::GameObject> notification;

  void Activated() override;
  void Deactivated() override;

  // Shows the locked or the unlocked state.
  void UpdateStatus();
  void UpdateNotification();
  // The button's tap.
  void OpenPopup();

  void OnPlayerLevel(MetaEntity*, int32_t) override { UpdateStatus(); }
  void OnCurrency(MetaEntity*, double) override { UpdateNotification(); }
  void OnDungeonTicket(MetaEntity*, DateTime, bool) override { UpdateNotification(); }

 protected:
  void OnDestroy() override { Deactivated(); }

 private:
  entities::EntityHandle<MetaEntity> playerLevel_;
  entities::EntityHandle<MetaEntity> ticketCurrency_;
  entities::EntityHandle<MetaEntity> dungeonProgression_;
};
