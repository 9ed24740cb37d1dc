/*
 * Three side buttons work out from the meta context whether they show and whether they carry a
 * badge. Activated computes that state at once, then creates an entity in the meta context that
 * holds the button as listener, so later changes to funds, passes or the player's level run
 * UpdateStatus again. Deactivated destroys that entity, and OnDestroy goes through it too, so no
 * listener outlives its button. The season pass button also rewrites its countdown from Update
 * when the clock reaches another second.
 */
#include "screens/side/PassToggleablePanelElements.h"

#include <cmath>
#include <vector>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/shop/funds/FundExtensions.h"
#include "game/shop/island_pass/IslandPassExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "platform/entities/Group.h"
#include "platform/ui/Text.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/TimeHelper.h"

namespace {

// HasUnclaimedReward takes a stage and a level besides the fund; neither is read afterwards, as
// the badge needs only the yes or no.
bool Unclaimed(const MetaEntity& fund) {
  int32_t stage = 0;
  int32_t level = 0;
  return FundExtensions::HasUnclaimedReward(fund, stage, level);
}

// Whole seconds, rounded down before the cast: 12.9 gives 12, and -0.5 gives -1 where the cast
// alone would give 0. Two times within one second therefore compare equal.
int64_t Second(const DateTime& time) { return static_cast<int64_t>(std::floor(time.ToUnixSeconds())); }

}  // namespace

// ---- island fund ----------------------------------------------------------

const engine::FieldTable<IslandFundToggleablePanelElement>& IslandFundToggleablePanelElement::Fields() {
  using T = IslandFundToggleablePanelElement;
  // Built once, on the first call, and it lives until the program ends, so the returned reference
  // stays valid.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ToggleablePanelElement::Fields()).Method("OpenPopup", &T::OpenPopup);
  return table;
}

void IslandFundToggleablePanelElement::Activated() {
  UpdateStatus();
  // A repeated Activated still refreshes the status above but stops here, since a second listener
  // entity would overwrite the handle to the first and leave that one registered.
  if (metaListener_) return;
  MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
  listener->AddAnyFundListener(static_cast<IAnyFundListener*>(this));
  metaListener_ = entities::EntityHandle<MetaEntity>(listener);
}

void IslandFundToggleablePanelElement::Deactivated() {
  // The entity may already be gone, so the handle is asked first. Resetting it lets the next
  // Activated register again and makes a second call, such as the one from OnDestroy, do nothing.
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}

void IslandFundToggleablePanelElement::UpdateStatus() {
  bool any = false;
  bool unclaimed = false;
  // Only entities with both components count, so a fund without PlayerLevelFund does not bring
  // this button up.
  for (MetaEntity* fund : Contexts::sharedInstance()
                              .meta()
                              .GetGroup(MetaMatcher::AllOf(MetaMatcher::Fund(), MetaMatcher::PlayerLevelFund()))
                              .GetEntities<MetaEntity>()) {
    any = true;
    // Once one fund has a reward waiting, the later ones are no longer asked.
    unclaimed = unclaimed || Unclaimed(*fund);
  }
  isVisible_ = any && IsHome();
  // Visibility is settled first because the badge depends on it: away from home, a waiting reward
  // gives neither button nor badge.
  hasNotification_ = isVisible_ && unclaimed;
  Publish();
}

void IslandFundToggleablePanelElement::OpenPopup() { UIViews::Popup::IslandFund.Show(); }

// ---- island pass ----------------------------------------------------------

const engine::FieldTable<IslandPassToggleablePanelElement>& IslandPassToggleablePanelElement::Fields() {
  using T = IslandPassToggleablePanelElement;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ToggleablePanelElement::Fields())
                                                 .Method("OpenIslandPassPopup", &T::OpenIslandPassPopup);
  return table;
}

void IslandPassToggleablePanelElement::Activated() {
  UpdateStatus();
  if (metaListener_) return;
  MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
  listener->AddAnyIslandPassListener(static_cast<IAnyIslandPassListener*>(this));
  listener->AddAnyIslandPassRemovedListener(static_cast<IAnyIslandPassRemovedListener*>(this));
  // The level matters because the button appears on reaching the unlock level, which can happen
  // with no change to any pass.
  listener->AddAnyPlayerLevelListener(static_cast<IAnyPlayerLevelListener*>(this));
  metaListener_ = entities::EntityHandle<MetaEntity>(listener);
}

void IslandPassToggleablePanelElement::Deactivated() {
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}

void IslandPassToggleablePanelElement::UpdateStatus() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Only the first pass configuration sets when the button appears.
  const std::vector<ConfigEntity*> configs = ConfigManager::GetConfig(ConfigMatcher::IslandPassConfig());
  // The order guards the reads: front() needs a non-empty list and playerLevel() an existing
  // component. With an unlockLevel of 5, level 4 keeps the button hidden and level 5 shows it on
  // the home island.
  const bool visible = !configs.empty() && meta.hasPlayerLevel() &&
                       meta.playerLevel().currentLevel >= configs.front()->islandPassConfig().unlockLevel && IsHome();
  hasNotification_ = false;
  if (visible) {
    // Missing stats count as a pass not yet seen, so the badge is on. With no pass entity the loop
    // below adds nothing and this value stands.
    hasNotification_ = !meta.hasStats() || !meta.stats().data.sawIslandPass;
    for (MetaEntity* pass : meta.GetGroup(MetaMatcher::IslandPass()).GetEntities<MetaEntity>())
      hasNotification_ = hasNotification_ || IslandPassExtensions::HasClaimableReward(*pass);
  }
  PublishOnChange(visible);
}

void IslandPassToggleablePanelElement::OpenIslandPassPopup() {
  UIViews::Popup::IslandPass.Show();
  // The popup marks the pass as seen; the badge follows at once.
  UpdateStatus();
}

// ---- season pass ----------------------------------------------------------

const engine::FieldTable<SeasonPassToggleablePanelElement>& SeasonPassToggleablePanelElement::Fields() {
  using T = SeasonPassToggleablePanelElement;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ToggleablePanelElement::Fields())
                                                 .Field("timerText", &T::timerText)
                                                 .Method("OpenPopup", &T::OpenPopup);
  return table;
}

void SeasonPassToggleablePanelElement::Activated() {
  UpdateStatus();
  if (metaListener_) return;
  MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
  listener->AddAnySeasonPassListener(static_cast<IAnySeasonPassListener*>(this));
  listener->AddAnySeasonPassRemovedListener(static_cast<IAnySeasonPassRemovedListener*>(this));
  // The badge depends on the season's fund, so fund changes are followed as well as the season
  // itself.
  listener->AddAnyFundListener(static_cast<IAnyFundListener*>(this));
  metaListener_ = entities::EntityHandle<MetaEntity>(listener);
}

void SeasonPassToggleablePanelElement::Deactivated() {
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}

void SeasonPassToggleablePanelElement::UpdateStatus() {
  const MetaEntity* season = Contexts::sharedInstance().meta().seasonPassEntity();
  const bool visible = season != nullptr && IsHome();
  // The season is dereferenced only when visible is true, which already rules out null.
  hasNotification_ = visible && Unclaimed(*season);
  PublishOnChange(visible);
  UpdateRemainingTime();
}

void SeasonPassToggleablePanelElement::UpdateRemainingTime() {
  const MetaEntity* season = Contexts::sharedInstance().meta().seasonPassEntity();
  // Without the game's services there is no language to write the time in.
  if (!timerText || season == nullptr || !GameServices::IsInitialized()) return;
  const DateTime now = LevelRecord::UtcNow();
  // The same reading of the clock sets both the remembered second and the text, so the two cannot
  // fall on different sides of a second's edge.
  lastSecond_ = Second(now);
  timerText->SetText(TimeHelper::FormatTimeChars(season->seasonPass().endDate.SecondsSince(now), true, 2));
}

void SeasonPassToggleablePanelElement::Update() {
  if (Contexts::sharedInstance().meta().seasonPassEntity() == nullptr || !GameServices::IsInitialized()) return;
  // Testing for a difference, not for a later time, also rewrites the text when the clock is set
  // back. With 100 remembered, 100.9 writes nothing and 101.0 does.
  if (Second(LevelRecord::UtcNow()) != lastSecond_) UpdateRemainingTime();
}

void SeasonPassToggleablePanelElement::OpenPopup() { UIViews::Popup::SeasonPass.Show(); }
