/*
 * Drives three side-column buttons by working out from game state whether each shows and whether
 * it carries a badge. The warehouse and bazaar buttons compute their state on activation, then
 * create a meta entity that carries them as listener, so later changes run the same refresh again.
 * Deactivation destroys that entity, and destruction of the element goes through deactivation too,
 * so no listener entity outlives its button. The exit button has no listener and works out its
 * visibility on activation.
 */
#include "screens/side/FeatureToggleablePanelElements.h"

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "game/world/level/LevelConstants.h"
#include "game/world/level/LevelRecord.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/token_pieces/token_pieces.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "screens/panels/CenterPanel.h"
#include "ui/registry/UIViews.h"

namespace {

// A missing entity and one without a currency both count as 0, so a caller can compare the amount
// without checking first.
double Held(MetaContext& meta, const std::string& id) {
  const MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(meta, id);
  return entity != nullptr && entity->hasCurrency() ? entity->currency().amount : 0;
}

}  // namespace

const engine::FieldTable<BackpackToggleablePanelElement>& BackpackToggleablePanelElement::Fields() {
  using T = BackpackToggleablePanelElement;
  // Built on the first call and shared by every instance. The string is the name the method is
  // reflected under, so renaming the C++ method does not change it.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ToggleablePanelElement::Fields())
                                                 .Method("OpenWarehousePopup", &T::OpenWarehousePopup);
  return table;
}

void BackpackToggleablePanelElement::Activated() {
  // Both halves are computed up front because the listener reports only later currency changes; a
  // piece completed while the button was inactive would otherwise stay unbadged until the next
  // one.
  UpdateStatus();
  UpdateTokenPiece();
  // A held handle means the listener is already registered, so a second activation adds no
  // duplicate.
  if (!metaListener_) {
    MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
    listener->AddAnyCurrencyListener(static_cast<IAnyCurrencyListener*>(this));
    metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  }
}

void BackpackToggleablePanelElement::Deactivated() {
  // The entity may already be gone, or a deactivation may have run before OnDestroy calls this
  // again; both cases pass through harmlessly. Clearing the handle lets the next activation
  // register anew.
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}

void BackpackToggleablePanelElement::UpdateStatus() {
  isVisible_ = Contexts::sharedInstance().meta().hasWarehouse();
  OnPropertyChanged("IsVisible");
}

void BackpackToggleablePanelElement::UpdateTokenPiece() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  hasNotification_ = false;
  // One complete piece is enough, so the search stops there. With 10 required, holding 10 lights
  // the badge and holding 9 does not.
  for (ConfigEntity* piece : ConfigManager::GetConfig(ConfigMatcher::TokenPieceConfig()))
    if (piece->hasUniqueId() && Held(meta, piece->uniqueId().id) >= piece->tokenPieceConfig().requiredPieces) {
      hasNotification_ = true;
      break;
    }
  ShowBadge();
  OnPropertyChanged("HasNotification");
}

void BackpackToggleablePanelElement::OpenWarehousePopup() { UIViews::Popup::Warehouse.Show(); }

const engine::FieldTable<BazaarToggleablePanelElement>& BazaarToggleablePanelElement::Fields() {
  using T = BazaarToggleablePanelElement;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ToggleablePanelElement::Fields()).Method("OpenBazaar", &T::OpenBazaar);
  return table;
}

void BazaarToggleablePanelElement::Activated() {
  UpdateStatus();
  if (!metaListener_) {
    MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
    listener->AddAnyBazaarMapBuildingListener(static_cast<IAnyBazaarMapBuildingListener*>(this));
    metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  }
}

void BazaarToggleablePanelElement::Deactivated() {
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}

void BazaarToggleablePanelElement::UpdateStatus() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  const bool visible = meta.hasBazaarMapBuilding() && IsHome();
  // The stats are read only once they are known to exist. The badge lights from the very moment of
  // the stored date, or at any time while the mystery reward is unlocked, but never on a hidden
  // button.
  hasNotification_ =
      visible && meta.hasStats() &&
      (LevelRecord::UtcNow() >= meta.stats().data.lastBazaarResetDate || meta.stats().data.isMysteryRewardUnlocked);
  // The new visibility is handed over as an argument and not written to isVisible_ here, while the
  // badge flag is already stored by this point.
  PublishOnChange(visible);
}

void BazaarToggleablePanelElement::OpenBazaar() { UIViews::Popup::Bazaar.Show(); }

const engine::FieldTable<ExitEventToggleablePanelElement>& ExitEventToggleablePanelElement::Fields() {
  using T = ExitEventToggleablePanelElement;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ToggleablePanelElement::Fields()).Method("ExitEventWorld", &T::ExitEventWorld);
  return table;
}

void ExitEventToggleablePanelElement::UpdateStatus() {
  const GameContext& game = Contexts::sharedInstance().game();
  // With no world loaded the button stays hidden.
  isVisible_ = game.hasWorld() && game.world().id != LevelConstants::kMainWorld;
  OnPropertyChanged("IsVisible");
  OnPropertyChanged("HasNotification");
}

void ExitEventToggleablePanelElement::ExitEventWorld() {
  const ConfigEntity* world = WorldExtensions::GetCurrentWorldConfig(Contexts::sharedInstance().config());
  // A world without a configuration still leads home, just with an empty transition id.
  HudNavigation::LoadMainWorld(world != nullptr && world->hasWorldConfig() ? world->worldConfig().transitionId : "");
}
