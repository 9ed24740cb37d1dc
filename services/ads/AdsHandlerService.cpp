#include "services/ads/AdsHandlerService.h"

#include <utility>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/services/ads/ads.ecs.h"
#include "platform/engine/Engine.h"
#include "services/ads/ads_service/IAdsService.h"
#include "services/engagement/time/ITimeService.h"

namespace {

constexpr const char* kMainWorld = "dv_world_main";
// Up to this map step the main island offers no advert-paid plant upgrade.
constexpr int32_t kLastMapStepWithoutPlantAds = 4;

// The time service's day; the engine's clock where the game's services are
// not running, as in tests of the policy alone.
DateTime Today() {
  if (GameServices::IsInitialized())
    if (ITimeService* time = GameServices::Time()) return time->UtcNow().DatePart();
  return DateTime::FromUnixSeconds(engine::Engine::Current().wallClock().Now()).DatePart();
}

}  // namespace

AdsHandlerService::AdsHandlerService(IAdsService* ads, TutorialService* tutorial)
    : adsService(ads), tutorialService(tutorial) {}

void AdsHandlerService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void AdsHandlerService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void AdsHandlerService::SetAdsStatus() {
  interstitialEnabled = true;
  bannerEnabled = false;
  const MetaContext& meta = Contexts::sharedInstance().meta();
  if (meta.hasPurchasedProducts())
    for (const auto& [id, product] : meta.purchasedProducts().products) {
      ConfigEntity* config = nullptr;
      if (product.totalCount > 0 && ConfigManager::TryGetConfig(id, config) && config->hasIAPConfig()) {
        interstitialEnabled = false;
        break;
      }
    }
  UpdateBannerStatus();
}

bool AdsHandlerService::CanShowInterstitial() const {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  return interstitialEnabled && meta.hasPlayerLevel();
}

void AdsHandlerService::UpdateBannerStatus(bool show) {
  (void)show;
  if (adsService != nullptr) adsService->HideBanner();
}

bool AdsHandlerService::IsRewardedVideoAvailable() {
  return adsService != nullptr && adsService->IsRewardedVideoAvailable();
}

void AdsHandlerService::ShowRewarded(std::function<void(bool)> onCompleted, const std::string& type) {
  if (adsService == nullptr) {
    if (onCompleted) onCompleted(false);
    return;
  }
  adsService->ShowRewardedVideo(std::move(onCompleted), type);
}

bool AdsHandlerService::CanShowUpgradePlantAds() {
  Contexts& contexts = Contexts::sharedInstance();
  GameContext& game = contexts.game();
  MetaContext& meta = contexts.meta();
  if (game.hasWorld() && game.world().id == kMainWorld &&
      (meta.hasMapProgression() ? meta.mapProgression().currentIndex : 0) <= kLastMapStepWithoutPlantAds)
    return false;
  if (!meta.hasStats()) return false;
  StatsData& stats = meta.stats().data;
  const DateTime today = Today();
  if (stats.lastPlantUpgradeAdDay != today) stats.watchedPlantUpgradeAds = 0;
  const double allowed = contexts.config().hasAdConfig() ? contexts.config().adConfig().upgradePlantAdAmount : 0;
  return allowed > stats.watchedPlantUpgradeAds;
}

void AdsHandlerService::WatchedUpgradePlantAds() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (!meta.hasStats()) return;
  StatsData& stats = meta.stats().data;
  stats.lastPlantUpgradeAdDay = Today();
  stats.watchedPlantUpgradeAds += 1;
}
