/*
 * Drives the HUD's row of currency counters, its shop, settings and invite buttons, and their
 * notification dots. The properties choose which counters are visible; the dots and unlocks are
 * computed from the player's level, saved stats, config and the invite service. Between appearing
 * and disappearing the panel listens for level and unlock changes through an entity of its own,
 * and for invite and popup events through delegates. Each change recomputes a cached flag and
 * announces it, except the invite reward, which is announced from the next Update.
 */
#include "screens/panels/CurrencyPanel.h"

#include "core/player_level/PlayerLevelExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/services/engagement/invites/invites.ecs.h"
#include "platform/entities/Group.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "services/engagement/invites/IInviteService.h"
#include "services/engagement/invites/InviteHelper.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"

template class UIFrame<CurrencyPanelProperties>;
template class UIPanel<CurrencyPanelProperties>;

namespace {

// Falls back to 0 when the player has no level yet.
int32_t PlayerLevel() { return PlayerLevelExtensions::CurrentLevel(Contexts::sharedInstance().meta()).value_or(0); }

// Returns a copy, or default stats when none are stored, so callers can read fields without
// checking first.
StatsData Stats() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  return meta.hasStats() ? meta.stats().data : StatsData{};
}

IInviteService* Invites() {
  // Services can't be asked for before they are initialized; callers have to expect null.
  if (!GameServices::IsInitialized()) return nullptr;
  return LevelRecord::TryService(&GameServices::Invite);
}

}  // namespace

const engine::FieldTable<CurrencyPanel>& CurrencyPanel::Fields() {
  using T = CurrencyPanel;
  // The property names must match the strings given to OnPropertyChanged in this class.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPanel<CurrencyPanelProperties>::Fields())
                                                 .Field("energy", &T::energy)
                                                 .Field("gold", &T::gold)
                                                 .Field("diamond", &T::diamond)
                                                 .Field("level", &T::level)
                                                 .Field("eventName", &T::eventName)
                                                 .Field("dollar", &T::dollar)
                                                 .Field("magicalKey", &T::magicalKey)
                                                 .Field("fireball", &T::fireball)
                                                 .Field("star", &T::star)
                                                 .Field("settingsNotificationIcon", &T::settingsNotificationIcon)
                                                 .Property<bool>("IsShopButtonAvailable", &T::IsShopButtonAvailable)
                                                 .Property<bool>("HasDiscordReward", &T::HasDiscordReward)
                                                 .Property<bool>("HasInviteReward", &T::HasInviteReward)
                                                 .Property<bool>("IsInviteUnlocked", &T::IsInviteUnlocked)
                                                 .Property<bool>("LoginPopupNotification", &T::LoginPopupNotification)
                                                 .Property<bool>("HasNewMessages", &T::HasNewMessages)
                                                 .Method("OpenShop", &T::OpenShop)
                                                 .Method("OpenSettingsPopup", &T::OpenSettingsPopup)
                                                 .Method("OpenSettingOverlayPopup", &T::OpenSettingOverlayPopup)
                                                 .Method("OpenEnergyPopup", &T::OpenEnergyPopup)
                                                 .Method("OpenDiscord", &T::OpenDiscord)
                                                 .Method("OpenInvitePopup", &T::OpenInvitePopup);
  return table;
}

// The popup event is static and can outlive the panel, so a panel destroyed while still shown must
// take its handlers off here.
CurrencyPanel::~CurrencyPanel() { Unsubscribe(); }

bool CurrencyPanel::IsEnabled(Currency flags, Currency active) {
  const auto bits = static_cast<int32_t>(active);
  // Every bit of the asked value must be set, not just one. With flags 5, asking for 4 gives 4 ==
  // 4 and is true, while asking for 6 gives 4 == 6 and is false.
  return (static_cast<int32_t>(flags) & bits) == bits;
}

void CurrencyPanel::OnPropertiesSet() {
  const Currency shown = properties->currencies;
  const std::pair<engine::Ref<engine::GameObject>*, Currency> counters[] = {
      {&energy, Currency::Energy},     {&gold, Currency::Gold},           {&diamond, Currency::Diamond},
      {&level, Currency::Level},       {&eventName, Currency::EventName}, {&magicalKey, Currency::MagicalKey},
      {&fireball, Currency::Fireball}, {&star, Currency::Star},
  };
  // A counter with no object assigned is skipped, so a layout may leave some out.
  for (const auto& [counter, flag] : counters)
    if (engine::GameObject* object = counter->get()) object->SetActive(IsEnabled(shown, flag));
  // Dollars pay the workers: nothing to show before the first one is hired.
  if (engine::GameObject* object = dollar.get()) {
    const bool hasWorker = Contexts::sharedInstance().game().GetGroup(GameMatcher::Worker()).count() > 0;
    // Both conditions are needed: the flag alone doesn't show dollars to a player without workers.
    object->SetActive(IsEnabled(shown, Currency::Dollar) && hasWorker);
  }
  UpdateInviteUnlock();
  UpdateLoginNotification();
  // The dot stays lit until the stats say the reward was claimed; with no stats stored it is lit.
  hasDiscordReward_ = !Stats().claimedDiscordReward;
  OnPropertyChanged("HasDiscordReward");
}

void CurrencyPanel::OnBeforeAppear() {
  MetaEntity* entity = Contexts::sharedInstance().meta().CreateEntity();
  entity->AddAnyPlayerLevelListener(this);
  entity->AddAnyMetaFeatureUnlockListener(this);
  // Kept so that OnBeforeDisappear can destroy the entity and its two listener components with it.
  listener_ = entities::EntityHandle<MetaEntity>(entity);
  UpdateShopButton();
  OnPropertyChanged("HasNewMessages");
  // The icon is switched by hand here, besides the announcement above.
  if (engine::GameObject* icon = settingsNotificationIcon.get()) icon->SetActive(HasNewMessages());
  UpdateInviteClaim();
  // Keeps a repeated appearance from adding the handlers twice, which would run each of them twice
  // per event.
  if (!subscribed_) {
    if (IInviteService* invites = Invites()) {
      invites->OnClaimRewardUpdated += {this, &CurrencyPanel::UpdateInviteClaim};
      invites->OnInviteInstallReceived += {this, &CurrencyPanel::UpdateInviteClaim};
    }
    UIPopupLayer::OnPopupOpened += {this, &CurrencyPanel::OnPopupOpened};
    subscribed_ = true;
  }
  UpdateInviteUnlock();
  UpdateLoginNotification();
}

void CurrencyPanel::OnBeforeDisappear() {
  if (MetaEntity* entity = listener_.Get()) entity->Destroy();
  listener_.Reset();
  Unsubscribe();
}

void CurrencyPanel::Unsubscribe() {
  if (!subscribed_) return;
  if (IInviteService* invites = Invites()) {
    invites->OnClaimRewardUpdated -= {this, &CurrencyPanel::UpdateInviteClaim};
    invites->OnInviteInstallReceived -= {this, &CurrencyPanel::UpdateInviteClaim};
  }
  // The same object and method pair as in OnBeforeAppear, so that the right handler is removed.
  UIPopupLayer::OnPopupOpened -= {this, &CurrencyPanel::OnPopupOpened};
  subscribed_ = false;
}

void CurrencyPanel::Update() {
  // Collects several claim updates into one announcement: however many arrive between two Updates,
  // the views are told once.
  if (!updateReward_) return;
  updateReward_ = false;
  OnPropertyChanged("HasInviteReward");
}

void CurrencyPanel::UpdateShopButton() {
  // Needs all three: the shop feature unlocked, properties set, and buttons that may be pressed.
  // Without properties the button is unavailable.
  isShopButtonAvailable_ = MetaFeatures::SHOP.IsUnlocked() && properties && properties->isButtonsInteractable;
  OnPropertyChanged("IsShopButtonAvailable");
}

void CurrencyPanel::UpdateInviteUnlock() {
  ConfigContext& config = Contexts::sharedInstance().config();
  // With no invite config the feature stays locked. The level itself is enough: an unlock level of
  // 5 opens it at level 5, not 6.
  isInviteUnlocked_ = config.hasInviteRewardConfig() && PlayerLevel() >= config.inviteRewardConfig().unlockLevel;
  OnPropertyChanged("IsInviteUnlocked");
}

void CurrencyPanel::UpdateLoginNotification() {
  loginPopupNotification_ = PlayerLevelExtensions::LoginPopupNotification(Contexts::sharedInstance().meta());
  OnPropertyChanged("LoginPopupNotification");
}

void CurrencyPanel::UpdateInviteClaim() {
  IInviteService* invites = Invites();
  bool reminder = false;
  // No stored date means no reminder, so only an unclaimed reward can light the dot then.
  if (const std::optional<DateTime> last = Stats().lastInvitePopupDate) {
    // 86400 seconds are one day. If the popup was last dated 90000 seconds ago and 3 of at most 10
    // rewarded invites are made, the reminder is on; at 86399 seconds, or with 10 invites, it is
    // off.
    const bool dayPassed = LevelRecord::UtcNow().SecondsSince(*last) >= 86400;
    const int64_t total = invites ? invites->TotalInviteCount() : 0;
    reminder = dayPassed && total < InviteHelper::LargestRewardedCount();
  }
  // Either reason lights the same dot: a reward to claim or a reminder to invite more.
  hasInviteReward_ = InviteHelper::HasUnclaimedInviteReward(invites) || reminder;
  // Only marks the change. The flag is already new, but views hear of it when Update runs.
  updateReward_ = true;
}

void CurrencyPanel::OnAnyPlayerLevel(MetaEntity*, int32_t) {
  // Both values are refreshed on a level change; the invite unlock compares the level directly.
  UpdateInviteUnlock();
  UpdateLoginNotification();
}

void CurrencyPanel::OnAnyMetaFeatureUnlock(MetaEntity*, const std::vector<std::string>&) { UpdateShopButton(); }

void CurrencyPanel::OnPopupOpened(UIPopupLayer*, const PopupEventArgs& args) {
  // The dots tied to these popups are recomputed when their popup opens, as no other event handled
  // here reports that.
  if (args.popupId == UIViews::Popup::Invite.ID()) UpdateInviteClaim();
  if (args.popupId == UIViews::Popup::Login.ID()) UpdateLoginNotification();
  // Joining the community pays once and opens the reward: the dot goes out then.
  if (args.popupId == UIViews::Popup::Reward.ID() && hasDiscordReward_ && Stats().claimedDiscordReward) {
    // Cleared before the announcement, so views read the new value, and later reward popups fail
    // the check above and announce nothing.
    hasDiscordReward_ = false;
    OnPropertyChanged("HasDiscordReward");
  }
}

void CurrencyPanel::OpenShop() {
  // Checked again on the call itself, so a press that arrives while the shop is unavailable opens
  // nothing.
  if (!isShopButtonAvailable_) return;
  UIViews::Popup::Shop.Show([](ShopPopupProperties& shop) { shop.source = "currency_icon"; });
}

void CurrencyPanel::OpenSettingsPopup() { UIViews::Popup::Settings.Show(); }
void CurrencyPanel::OpenSettingOverlayPopup() { UIViews::Popup::SettingsBurgerOverlay.Show(); }
void CurrencyPanel::OpenEnergyPopup() { UIViews::Popup::Energy.Show(); }
void CurrencyPanel::OpenInvitePopup() { UIViews::Popup::Invite.Show(); }

void CurrencyPanel::OpenDiscord() {
  // Reporting the click is optional; the popup below opens even without services or analytics.
  if (GameServices::IsInitialized())
    if (AnalyticsHandlerService* analytics = LevelRecord::TryService(&GameServices::AnalyticsHandler))
      analytics->SendUIClickEvent("discord");
  UIViews::Popup::Discord.Show();
}
