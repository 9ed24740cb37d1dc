/*
 * Runs a timer that Update lowers frame by frame; when it reaches zero and nothing blocks,
 * ShowInterstitial puts up a countdown, OnTimerEnd hands over to the ads service, and
 * OnInterstitialCompleted counts the advert and pays. The countdown object in tooltipData marks an
 * announcement as pending and is also its identity: clearing it makes a late timer end harmless.
 * Rewarded and audio adverts take back that countdown and push the timer out. Callbacks given away
 * hold the shared alive flag and test it before they touch the service. SetAdsStatus has to run
 * before a forced advert can appear, since interstitialEnabled starts false.
 */
#include "services/ads/AdsHandlerService.h"

#include <cmath>
#include <utility>

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "core/tutorial/ITutorialService.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "framework/services/IMonoService.h"
#include "framework/services/IUserService.h"
#include "framework/utils/CompositeFormat.h"
#include "framework/utils/Dbg.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/events/plinko/plinko.ecs.h"
#include "generated/game/events/road_board/road_board.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/services/ads/ads.ecs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "services/ads/InterstitialTooltipData.h"
#include "services/ads/ads_service/IAdsService.h"
#include "services/engagement/time/ITimeService.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/system/UICameraModule.h"
#include "ui/system/UIManager.h"
#include "ui/targets/UITargetModule.h"
#include "ui/tooltips/UITooltipModule.h"

namespace {

constexpr const char* kMainWorld = "dv_world_main";
// Up to this map step the main island offers no advert-paid plant upgrade.
constexpr int32_t kLastMapStepWithoutPlantAds = 4;
// Where the countdown stands when the screen has no target for it.
constexpr engine::Vec3 kFallbackViewport{0.5f, 0.75f, 0};

// Null where the game's services are not running; Today and LocalNow then fall back to the
// engine's wall clock.
ITimeService* Time() { return GameServices::IsInitialized() ? GameServices::Time() : nullptr; }

// The time service's day; the engine's clock where the game's services are
// not running, as in tests of the policy alone.
DateTime Today() {
  if (ITimeService* time = Time()) return time->UtcNow().DatePart();
  return DateTime::FromUnixSeconds(engine::Engine::Current().wallClock().Now()).DatePart();
}

// Reads Now where Today reads UtcNow: this one measures the age of the install, while Today marks
// the day of the plant-upgrade count.
DateTime LocalNow() {
  if (ITimeService* time = Time()) return time->Now();
  return DateTime::FromUnixSeconds(engine::Engine::Current().wallClock().Now());
}

// Callers pass a default state for a missing component, because arguments are evaluated before the
// call and the component must not be read when it is absent.
bool BoosterActive(bool has, BoosterState state) { return has && state == BoosterState::ACTIVE; }

// The loaded world forbids forced adverts.
bool WorldDisablesInterstitials() {
  GameContext& game = Contexts::sharedInstance().game();
  // No world, no config for it, or a config without world settings all count as not forbidding.
  if (!game.hasWorld()) return false;
  ConfigEntity* config = nullptr;
  return ConfigManager::TryGetConfig(game.world().id, config) && config->hasWorldConfig() &&
         config->worldConfig().disableInterstitials;
}

engine::Camera* UICamera() {
  if (!UIManager::IsInitialized()) return nullptr;
  auto* cameras = UIManager::GetModule<UICameraModule>();
  return cameras != nullptr ? cameras->camera.get() : nullptr;
}

}  // namespace

AdsHandlerService::AdsHandlerService(IAdsService* ads, ITutorialService* tutorial, IUserService* user,
                                     IMonoService* mono)
    : adsService(ads), tutorialService(tutorial), userService(user), monoService(mono) {}

// Covers a service destroyed without OnDestroy: the flag is shared with the callbacks, so they can
// still read it after the object is gone.
AdsHandlerService::~AdsHandlerService() { *alive = false; }

void AdsHandlerService::OnInit() {
  Status = ServiceStatus::INITIALIZED;
  // Without a mono service nothing here drives the timer, and Update has to be called from
  // outside.
  if (monoService != nullptr) monoService->AddUpdateListener(IMonoService::Action(this, &AdsHandlerService::Update));
}

void AdsHandlerService::OnDestroy() {
  // Names the same object and method as the action added in OnInit.
  if (monoService != nullptr) monoService->RemoveUpdateListener(IMonoService::Action(this, &AdsHandlerService::Update));
  *alive = false;
  Status = ServiceStatus::DESTROYED;
}

void AdsHandlerService::SetAdsStatus() {
  // Starts from enabled and lets a purchase switch it off, so a repeated call also undoes
  // DisableForcedAdsCheat's flag for a player who owns nothing.
  interstitialEnabled = true;
  bannerEnabled = false;
  const MetaContext& meta = Contexts::sharedInstance().meta();
  if (meta.hasPurchasedProducts())
    for (const auto& [id, product] : meta.purchasedProducts().products) {
      ConfigEntity* config = nullptr;
      // A product counts only with a total above zero and a config that has IAP data; entries with
      // a zero count or another kind of config leave adverts on. One match settles it.
      if (product.totalCount > 0 && ConfigManager::TryGetConfig(id, config) && config->hasIAPConfig()) {
        interstitialEnabled = false;
        break;
      }
    }
  if (!interstitialEnabled) {
    Dbg::Log("Purchased an iap before, disabling ads.");
    if (adsService != nullptr) adsService->RemoveAds(true);
  }
  UpdateBannerStatus();
}

bool AdsHandlerService::CanShowInterstitial() const {
  if (!interstitialEnabled) return false;
  if (tutorialService != nullptr && tutorialService->IsTutorialActive()) return false;
  Contexts& contexts = Contexts::sharedInstance();
  if (!contexts.meta().hasPlayerLevel()) return false;
  // Without an advert config the start day is 0, so the install age holds nothing back.
  const int32_t startDay = contexts.config().hasAdConfig() ? contexts.config().adConfig().startDay : 0;
  // With no install time to measure from, only a start day of 0 or less lets adverts run.
  if (userService == nullptr) return startDay <= 0;
  // Whole days only: a day less a minute is no day.
  const int64_t days = (LocalNow().ticks - userService->GetInstallTime().ticks) / DateTime::kTicksPerDay;
  // Integer division drops the part day: 47 hours after install gives 1, so a start day of 2 still
  // refuses, and 48 hours gives 2 and passes.
  return days >= startDay;
}

void AdsHandlerService::CancelInterstitial() {
  // With no countdown running the timer keeps its value; it is zeroed only when an announcement is
  // really taken back.
  if (!tooltipData) return;
  // A countdown the module cannot take away in its first frame ends on its
  // own, and then shows nothing.
  tooltipData->onTimerEnd = nullptr;
  if (UIManager::IsInitialized())
    if (auto* module = UIManager::GetModule<UITooltipModule>()) module->RemoveTooltip(tooltipData);
  tooltipData.reset();
  timeForNextInterstitial = 0;
}

void AdsHandlerService::UpdateBannerStatus(bool show) {
  (void)show;
  if (adsService != nullptr) adsService->HideBanner();
}

bool AdsHandlerService::IsRewardedVideoAvailable() {
  return adsService != nullptr && adsService->IsRewardedVideoAvailable();
}

void AdsHandlerService::ShowRewarded(std::function<void(bool)> onCompleted, const std::string& type) {
  // The caller's callback runs first and may tear this service down, so alive is tested after it
  // and not before.
  auto done = [this, alive = alive, onCompleted = std::move(onCompleted)](bool earned) {
    if (onCompleted) onCompleted(earned);
    if (*alive) ApplyRewardedCooldown("Watched");
  };
  if (adsService == nullptr) {
    // Runs the same completion as a played advert, so the caller gets its answer and the cooldown
    // applies here too.
    done(false);
    return;
  }
  adsService->ShowRewardedVideo(std::move(done), type);
}

void AdsHandlerService::ApplyRewardedCooldown(const char* what) {
  if (!interstitialEnabled) return;
  // Has to come before the new time is written, because taking back a countdown sets the timer to
  // 0 and would wipe the cooldown.
  CancelInterstitial();
  ConfigContext& config = Contexts::sharedInstance().config();
  timeForNextInterstitial = config.hasAdConfig() ? config.adConfig().adsCooldownAfterRewarded : 0;
  Dbg::Log(std::string(what) +
           " a rewarded. Next interstitial time: " + CompositeFormat::FormatDouble(timeForNextInterstitial, ""));
}

bool AdsHandlerService::CanShowUpgradePlantAds() {
  Contexts& contexts = Contexts::sharedInstance();
  GameContext& game = contexts.game();
  MetaContext& meta = contexts.meta();
  // Missing map progression counts as step 0, so the main island refuses then as well; index 4 is
  // refused and index 5 goes on to the daily count.
  if (game.hasWorld() && game.world().id == kMainWorld &&
      (meta.hasMapProgression() ? meta.mapProgression().currentIndex : 0) <= kLastMapStepWithoutPlantAds)
    return false;
  if (!meta.hasStats()) return false;
  StatsData& stats = meta.stats().data;
  const DateTime today = Today();
  // Only the count is reset; the day is stamped by WatchedUpgradePlantAds. Until then each check
  // on the new day sets the count to 0 again, which changes nothing.
  if (stats.lastPlantUpgradeAdDay != today) stats.watchedPlantUpgradeAds = 0;
  const double allowed = contexts.config().hasAdConfig() ? contexts.config().adConfig().upgradePlantAdAmount : 0;
  // With 3 allowed, 2 watched still offers an advert and 3 watched does not; without an advert
  // config 0 are allowed and the answer is no.
  return allowed > stats.watchedPlantUpgradeAds;
}

void AdsHandlerService::WatchedUpgradePlantAds() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (!meta.hasStats()) return;
  StatsData& stats = meta.stats().data;
  // Stamps the day without clearing an older count. CanShowUpgradePlantAds does the clearing, and
  // only while the stamp is still old, so it must be asked first on a new day.
  stats.lastPlantUpgradeAdDay = Today();
  stats.watchedPlantUpgradeAds += 1;
}

void AdsHandlerService::TriggerInterstitial() {
  if (!GameServices::IsInitialized()) return;
  // Only makes the advert due: Update still applies its own checks, and if the advert config has
  // not been loaded yet, it overwrites this 0 with the configured threshold.
  if (AdsHandlerService* handler = GameServices::AdsHandler()) handler->timeForNextInterstitial = 0;
}

void AdsHandlerService::DisableForcedAdsCheat() {
  if (!GameServices::IsInitialized()) return;
  AdsHandlerService* handler = GameServices::AdsHandler();
  if (handler == nullptr) return;
  // Stops further announcements through CanShowInterstitial; a countdown already running is not
  // taken back here.
  handler->interstitialEnabled = false;
  if (handler->adsService != nullptr) handler->adsService->RemoveAds(true);
}

void AdsHandlerService::OnAdPlaybackStarted() {
  UpdateBannerStatus();
  // The audio advert stands in for the next interstitial.
  CancelInterstitial();
  // Written after CancelInterstitial, which may have zeroed the timer. Unlike
  // ApplyRewardedCooldown, this sets the time even while interstitials are disabled.
  ConfigContext& config = Contexts::sharedInstance().config();
  timeForNextInterstitial = config.hasAdConfig() ? config.adConfig().adsCooldownAfterRewarded : 0;
  Dbg::Log("Listened a rewarded. Next interstitial time: " +
           CompositeFormat::FormatDouble(timeForNextInterstitial, ""));
}

void AdsHandlerService::AdPlaybackCompleted() { UpdateBannerStatus(); }

void AdsHandlerService::Update() {
  ConfigContext& config = Contexts::sharedInstance().config();
  // Waits for the advert config to arrive and then loads the timer once; the frame that loads it
  // does not count down.
  if (!isInitialized) {
    if (config.hasAdConfig()) {
      timeForNextInterstitial = config.adConfig().adsThreshold;
      isInitialized = true;
    }
    return;
  }
  // Time stands still while forced adverts are not allowed, so a tutorial does not use up the
  // wait.
  if (!CanShowInterstitial()) return;
  timeForNextInterstitial -= static_cast<float>(engine::GetTime().deltaTime);
  if (timeForNextInterstitial > 0) return;
  // The timer goes on below zero while something blocks, so the advert is announced in the first
  // free frame. A countdown already on screen keeps a second one from starting.
  if (tooltipData || IsInterstitialBlocked()) return;
  ShowInterstitial();
}

bool AdsHandlerService::IsInterstitialBlocked() {
  Contexts& contexts = Contexts::sharedInstance();
  const MetaContext& meta = contexts.meta();
  if (BoosterActive(meta.hasSeedRain(), meta.hasSeedRain() ? meta.seedRain().state : BoosterState{})) return true;
  if (BoosterActive(meta.hasGiantBooster(), meta.hasGiantBooster() ? meta.giantBooster().state : BoosterState{}))
    return true;
  if (BoosterActive(meta.hasDoubleSeed(), meta.hasDoubleSeed() ? meta.doubleSeed().state : BoosterState{})) return true;
  // The popup's state can be asked only once the UI manager exists; without it this check is
  // skipped.
  if (UIManager::IsInitialized() && UIPopupShortcutBase::IsActive(UIViews::Popup::TreasureMine.ID())) return true;
  const GameContext& game = contexts.game();
  if (game.hasPlinkoMiniGame() || game.hasRoadBoard()) return true;
  return WorldDisablesInterstitials();
}

engine::Vec3 AdsHandlerService::TargetWorldPosition() {
  // Tries the registered target, then a fixed viewport point through the UI camera, and gives the
  // zero vector when there is no camera either.
  if (UIManager::IsInitialized())
    if (auto* targets = UIManager::GetModule<UITargetModule>())
      if (engine::GameObject* target = targets->GetTransform(InterstitialTooltipData::kTargetId))
        return target->position();
  engine::Camera* camera = UICamera();
  return camera != nullptr ? camera->ViewportToWorldPoint(kFallbackViewport) : engine::Vec3{};
}

void AdsHandlerService::ShowInterstitial() {
  // Leaves before the timer is reset, so with no advert loaded Update tries again on the next
  // frame.
  if (adsService == nullptr || !adsService->IsInterstitialAvailable()) return;
  Dbg::Log("Showing ads.");
  ConfigContext& config = Contexts::sharedInstance().config();
  // The next interval starts at the announcement, not when the advert closes: with a threshold of
  // 180, about 175 remain after a five-second countdown.
  timeForNextInterstitial = config.hasAdConfig() ? config.adConfig().adsThreshold : 0;
  auto* module = UIManager::IsInitialized() ? UIManager::GetModule<UITooltipModule>() : nullptr;
  auto data = std::make_shared<InterstitialTooltipData>();
  engine::Camera* camera = UICamera();
  data->viewportPosition = camera != nullptr ? camera->WorldToViewportPoint(TargetWorldPosition()) : kFallbackViewport;
  data->removeBehaviour = TooltipData::RemoveBehaviour::Never;
  data->timer = kCountdownSeconds;
  // A plain pointer, used only for comparison. The callback is stored inside the data itself, so
  // capturing the shared pointer would make the object own itself and never be freed.
  const InterstitialTooltipData* key = data.get();
  data->onTimerEnd = [this, alive = alive, key] {
    if (*alive) OnTimerEnd(key);
  };
  // Must be set before the countdown can end, since OnTimerEnd ignores a key that is not the
  // current tooltipData; the path without a screen calls it right below.
  tooltipData = data;
  if (module == nullptr) {
    // No screen to count down on: the advert follows at once.
    OnTimerEnd(key);
    return;
  }
  module->CreateTooltip(data);
}

void AdsHandlerService::OnTimerEnd(const InterstitialTooltipData* data) {
  if (tooltipData.get() != data) return;  // taken back meanwhile
  // Cleared before the advert is shown, so Update is free to announce the next one.
  tooltipData.reset();
  if (adsService == nullptr) return;
  // Removed adverts or none loaded any more: the ads service calls back at
  // once without showing, and nothing is paid.
  const bool shown = !adsService->IsAdsRemoved() && adsService->IsInterstitialAvailable();
  adsService->ShowInterstitial(
      [this, alive = alive, shown] {
        if (*alive) OnInterstitialCompleted(shown);
      },
      "");
}

void AdsHandlerService::OnInterstitialCompleted(bool shown) {
  // Nothing shown means no count, no popup and no reward.
  if (!shown) return;
  Contexts& contexts = Contexts::sharedInstance();
  MetaContext& meta = contexts.meta();
  if (!meta.hasStats()) return;
  StatsData& stats = meta.stats().data;
  stats.numberOfWatchedIntersitialAds += 1;
  // The popup appears once per player. In a world that forbids adverts the flag stays unset, so
  // the popup waits for a later advert.
  if (!stats.showedPopupAfterAd && !WorldDisablesInterstitials()) {
    if (UIManager::IsInitialized()) UIViews::Popup::AfterAds.Show();
    stats.showedPopupAfterAd = true;
  }
  ConfigContext& config = contexts.config();
  if (!config.hasAdConfig() || !config.adConfig().interstitialRewardFunc) return;
  FunctionData record;
  record.source = kRewardSource;
  // The reward script runs before the UI check below, so without a screen it has still been
  // executed and only the flying objects are left out.
  config.adConfig().interstitialRewardFunc->Execute(&record);
  const RewardHelper::RewardData rewards = RewardHelper::GetRewardData(&record);
  if (!UIManager::IsInitialized()) return;
  FlyingObjectHelper::CreateFlyingObjects(rewards);
  const engine::Vec3 origin = TargetWorldPosition();
  // The flights start where the countdown stood; empty entries are skipped.
  for (const auto& [id, entry] : rewards.allRewards)
    if (entry) RewardViewModel::ReleaseFlights(*entry, origin);
}
