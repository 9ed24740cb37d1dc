#include "screens/side/PassToggleablePanelElements.h"

#include <vector>

#include "ecs/Contexts.h"
#include "game/core/config/ConfigManager.h"
#include "game/shop/funds/FundExtensions.h"
#include "game/shop/island_pass/IslandPassExtensions.h"
#include "game/world/level/LevelConstants.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/game/core/player_level/player_level.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "ui/registry/UIViews.h"

namespace {

bool AtHome() {
  const GameContext& game = Contexts::sharedInstance().game();
  return game.hasWorld() && game.world().id == LevelConstants::kMainWorld;
}

bool Unclaimed(const MetaEntity& fund) {
  int32_t stage = 0;
  int32_t level = 0;
  return FundExtensions::HasUnclaimedReward(fund, stage, level);
}

}  // namespace

const engine::FieldTable<PassPanelElement>& PassPanelElement::BaseFields() {
  using T = PassPanelElement;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ToggleablePanelElement::Fields()).Field("notificationIcon", &T::notificationIcon);
  return table;
}

void PassPanelElement::Activated() {
  UpdateStatus();
  if (metaListener_) return;
  MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
  listener->AddAnyFundListener(static_cast<IAnyFundListener*>(this));
  listener->AddAnyIslandPassListener(static_cast<IAnyIslandPassListener*>(this));
  listener->AddAnyIslandPassRemovedListener(static_cast<IAnyIslandPassRemovedListener*>(this));
  listener->AddAnySeasonPassListener(static_cast<IAnySeasonPassListener*>(this));
  listener->AddAnySeasonPassRemovedListener(static_cast<IAnySeasonPassRemovedListener*>(this));
  metaListener_ = entities::EntityHandle<MetaEntity>(listener);
}

void PassPanelElement::Deactivated() {
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}

void PassPanelElement::UpdateStatus() {
  bool visible = false;
  bool notification = false;
  if (AtHome()) Evaluate(visible, notification);
  isVisible_ = visible;
  hasNotification_ = visible && notification;
  if (notificationIcon) notificationIcon->SetActive(hasNotification_);
  OnPropertyChanged("IsVisible");
  OnPropertyChanged("HasNotification");
}

const engine::FieldTable<FundToggleablePanelElement>& FundToggleablePanelElement::Fields() {
  using T = FundToggleablePanelElement;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(PassPanelElement::BaseFields()).Method("OpenPopup", &T::OpenPopup);
  return table;
}

void FundToggleablePanelElement::Evaluate(bool& visible, bool& notification) const {
  for (MetaEntity* fund : Contexts::sharedInstance()
                              .meta()
                              .GetGroup(MetaMatcher::AllOf(MetaMatcher::Fund(), MetaMatcher::PlayerLevelFund()))
                              .GetEntities<MetaEntity>()) {
    visible = true;
    notification = notification || Unclaimed(*fund);
  }
}

void FundToggleablePanelElement::OpenPopup() { UIViews::Popup::IslandFund.Show(); }

const engine::FieldTable<SeasonPassToggleablePanelElement>& SeasonPassToggleablePanelElement::Fields() {
  using T = SeasonPassToggleablePanelElement;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(PassPanelElement::BaseFields()).Method("OpenPopup", &T::OpenPopup);
  return table;
}

void SeasonPassToggleablePanelElement::Evaluate(bool& visible, bool& notification) const {
  const MetaEntity* season = Contexts::sharedInstance().meta().seasonPassEntity();
  if (season == nullptr) return;
  visible = true;
  const SeasonPassComponent& pass = season->seasonPass();
  notification = Unclaimed(*season) || pass.claimedBonusCount < pass.bonusCount;
}

void SeasonPassToggleablePanelElement::OpenPopup() { UIViews::Popup::SeasonPass.Show(); }

const engine::FieldTable<IslandPassToggleablePanelElement>& IslandPassToggleablePanelElement::Fields() {
  using T = IslandPassToggleablePanelElement;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(PassPanelElement::BaseFields())
                                                 .Field("passId", &T::passId)
                                                 .Method("OpenPopup", &T::OpenPopup);
  return table;
}

void IslandPassToggleablePanelElement::Evaluate(bool& visible, bool& notification) const {
  MetaContext& meta = Contexts::sharedInstance().meta();
  ConfigEntity* config = nullptr;
  if (!ConfigManager::TryGetConfig(passId, config) || !config->hasIslandPassConfig()) return;
  const MetaEntity* pass = ContextsExtensions::GetEntityWithUniqueId(meta, passId);
  visible = pass != nullptr ||
            (meta.hasPlayerLevel() && meta.playerLevel().currentLevel >= config->islandPassConfig().unlockLevel);
  notification = pass != nullptr && IslandPassExtensions::HasClaimableReward(*pass);
}

void IslandPassToggleablePanelElement::OpenPopup() { UIViews::Popup::IslandPass.Show(); }
