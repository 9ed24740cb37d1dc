/*
 * Opens the community page and pays its reward once. The lasting record of the claim is a flag in
 * the player's stats; the popup's own fields are copies of it for display, refreshed by
 * UpdateStatus. Join opens the page, pays and marks the claim if it is still open, shows the
 * reward, reports the click, then refreshes and closes.
 */
#include "screens/popups/DiscordPopup.h"

#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/settings/DeploymentSettings.h"
#include "framework/utils/Dbg.h"
#include "game/world/level/LevelRecord.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/utils/UIHelper.h"

const engine::FieldTable<DiscordPopup>& DiscordPopup::Fields() {
  using T = DiscordPopup;
  // The property names here must match the strings UpdateStatus passes to OnPropertyChanged.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Property<bool>("IsClaimed", &T::IsClaimed)
                                                 .Property("Reward", &T::Reward)
                                                 .Method("Join", &T::Join)
                                                 .Method("OnClose", &T::OnClose);
  return table;
}

namespace {

bool Claimed() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Missing stats read as "not claimed", which is why Join also tests hasStats before it pays.
  return meta.hasStats() && meta.stats().data.claimedDiscordReward;
}

// The address is the deployment's: only a web page goes to the browser.
void OpenCommunityPage(engine::Engine& engine) {
  const std::unique_ptr<DeploymentSettings> settings = DeploymentSettings::Load();
  // Settings that fail to load give an empty link, which fails the prefix test below and ends in
  // the logged error.
  const std::string link = settings ? settings->discordLink : std::string();
  if (!link.starts_with("https://") && !link.starts_with("http://")) {
    Dbg::LogError("The community address (\"discordLink\" of the deployment settings) is missing or not a web page");
    return;
  }
  engine.OpenURL(link);
}

}  // namespace

void DiscordPopup::UpdateStatus() {
  isClaimed_ = Claimed();
  reward_ = UIHelper::FormatCurrency(kRewardCurrency, kRewardAmount);
  // Both fields are assigned before the first notification, so a listener that reads either one
  // sees the new state.
  OnPropertyChanged("IsClaimed");
  OnPropertyChanged("Reward");
}

void DiscordPopup::Join() {
  OpenCommunityPage(gameObject()->engine());
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (!Claimed() && meta.hasStats()) {
    CurrencyExtensions::AddCurrency(meta, kRewardCurrency, kRewardAmount, CurrencyEventData{kRewardSource, ""});
    // Marked before the reward shows, so nothing opened meanwhile can pay it twice.
    StatsData stats = meta.stats().data;
    // The flag is set on a full copy that is then written back, so the other stats keep their
    // values.
    stats.claimedDiscordReward = true;
    meta.ReplaceStats(stats);
    OrderedMap<std::string, RewardEntry> currencies;
    currencies[kRewardCurrency] = RewardViewModel::FromAmount(kRewardAmount);
    FlyingObjectHelper::CreateFlyingObjects(currencies);
    // The callback captures a local by reference, so it may only run while this block is still
    // active.
    UIViews::Popup::Reward.Show([&currencies](RewardPopupProperties& popup) {
      popup.currencies = currencies;
      popup.items.clear();
      popup.autoOpen = true;
      popup.title.clear();
      popup.description.clear();
    });
  }
  // Analytics are optional: without initialized services or a handler, the click goes unreported
  // and the popup still closes.
  if (GameServices::IsInitialized())
    if (AnalyticsHandlerService* analytics = LevelRecord::TryService(&GameServices::AnalyticsHandler))
      analytics->SendUIClickEvent(kRewardSource);
  UpdateStatus();
  Close();
}
