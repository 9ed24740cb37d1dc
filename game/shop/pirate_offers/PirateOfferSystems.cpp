/*
 * Runs the life of a pirate offer from the play-time countdown to its expiry. A generator entity
 * holds the timer; when it is full, the generator is destroyed and an offer entity takes its
 * place, chosen from the player's segment row or else from the configured pool. The offer entity
 * is the shared state: the ship system shows it, the interaction system opens it or brings its
 * expiry forward, and the expiry system removes it. Once it is gone, a new generator can start,
 * but its timer stands still while the stored offer date is today.
 */
#include "game/shop/pirate_offers/PirateOfferSystems.h"

#include <algorithm>
#include <cmath>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/RandomUtils.h"
#include "game/shop/pirate_offers/PirateOfferShipSystem.h"
#include "game/shop/segmentation/SegmentationExtensions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/world/level/LevelConstants.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/pirate_offers/pirate_offers.ecs.h"
#include "generated/game/shop/segmentation/segmentation.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Collector.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/ConsoleLog.h"

namespace {

// True for a product without a purchase condition. `item` is the call's
// configuration, none for the pool's plain call.
bool Purchasable(const ConfigEntity* product, const std::string* item) {
  // A missing product, a missing shop configuration and a missing condition all count as having no
  // condition to fail.
  if (product == nullptr || !product->hasShopProductConfig() || !product->shopProductConfig().purchasableFunc)
    return true;
  if (item == nullptr) return product->shopProductConfig().purchasableFunc->Execute(nullptr).As<bool>();
  FunctionData data;
  data.item = *item;
  return product->shopProductConfig().purchasableFunc->Execute(&data).As<bool>();
}

// The segment's picked row; null for a segment whose row is gone.
const std::vector<std::string>* SegmentRow(const MetaContext& meta) {
  if (!meta.hasSegmentedUser()) return nullptr;
  const SegmentedUserComponent& user = meta.segmentedUser();
  const ConfigEntity* segment = ConfigManager::GetConfig(user.segmentId);
  if (segment == nullptr || !segment->hasOfferSegmentationConfig()) return nullptr;
  const auto& rows = segment->offerSegmentationConfig().offers;
  // The negative check comes first because a negative index cast to size_t would become a huge
  // number. With 3 rows, indices 0 to 2 are accepted.
  if (user.pickedOfferIndex < 0 || static_cast<size_t>(user.pickedOfferIndex) >= rows.size()) return nullptr;
  // The pointer leads into the segment's configuration, not the player's component, so destroying
  // the segmented user does not itself invalidate the row.
  return &rows[user.pickedOfferIndex];
}

}  // namespace

PirateOfferSystems::PirateOfferSystems(Contexts& contexts) {
  // Generation comes before the ship and interaction systems that use the offer, and expiry comes
  // last.
  Add(std::make_unique<GeneratePirateOfferSystem>(contexts));
  Add(std::make_unique<PirateOfferShipSystem>(contexts));
  Add(std::make_unique<InteractPirateShipSystem>(contexts));
  Add(std::make_unique<ExpirePirateOfferSystem>(contexts));
}

void PirateOfferSystems::CreateOffer() {
  Contexts& contexts = Contexts::sharedInstance();
  MetaContext& meta = contexts.meta();
  // Also refuses while a ship is still sailing out after the previous offer ended.
  if (meta.hasPirateOffer() || contexts.game().hasPirateOfferShip()) return;
  // The timer starts at the full threshold, so the generator's "less than" test no longer holds it
  // back. The offer itself is still made by the generator, in the main world.
  const float timer = GeneratePirateOfferSystem::GetTimeToGenerate();
  if (meta.hasPirateOfferGenerator())
    meta.ReplacePirateOfferGenerator(timer);
  else
    meta.SetPirateOfferGenerator(timer);
  if (meta.hasStats()) meta.stats().data.lastPirateOfferDate = ShopExtensions::UtcNow().DatePart().AddDays(-1);
}

void PirateOfferSystems::ExpireOffer() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Only the date changes, so the ending goes through ExpirePirateOfferSystem, which also moves
  // the segment row on. Its test is strict, so the clock must first pass this moment.
  if (meta.hasPirateOffer()) meta.pirateOffer().expireDate = ShopExtensions::UtcNow();
}

float GeneratePirateOfferSystem::GetTimeToGenerate() {
  Contexts& contexts = Contexts::sharedInstance();
  if (contexts.meta().hasSegmentedUser()) return 120;
  if (!contexts.config().hasPirateOfferConfig()) return 0;
  const PirateOfferConfigComponent& config = contexts.config().pirateOfferConfig();
  // The age is cut to whole days: 0.9 days becomes 0 and takes timeToGenerateD0, while 1.2 becomes
  // 1 and takes timeToGenerate.
  return std::trunc(SegmentationExtensions::GetInstallAgeDays()) == 0 ? config.timeToGenerateD0 : config.timeToGenerate;
}

void GeneratePirateOfferSystem::Execute() {
  MetaContext& meta = contexts_.meta();
  if (!contexts_.config().hasPirateOfferConfig()) return;
  // The first pass only creates the generator at 0 once the player's level is high enough;
  // counting starts on a later pass.
  if (!meta.hasPirateOfferGenerator()) {
    if (!meta.hasPirateOffer() && meta.hasPlayerLevel() &&
        meta.playerLevel().currentLevel >= contexts_.config().pirateOfferConfig().unlockLevel)
      meta.SetPirateOfferGenerator(0);
    return;
  }
  GameContext& game = contexts_.game();
  if (!game.hasWorld() || game.world().id != LevelConstants::kMainWorld) return;
  // This reference points into the generator's component and must not be used after the entity is
  // destroyed below.
  float& timer = meta.pirateOfferGenerator().timer;
  // On a day that already had an offer the timer keeps its value but does not grow. Without stats
  // there is no date to compare, so it always grows.
  if (!meta.hasStats() || meta.stats().data.lastPirateOfferDate != ShopExtensions::UtcNow().DatePart())
    timer += static_cast<float>(ShopExtensions::DeltaTime());
  if (timer < GetTimeToGenerate()) return;
  // The generator goes even if no offer can be found. In that case a later pass starts a new one
  // at 0, and the next try comes after another full threshold.
  meta.pirateOfferGeneratorEntity()->Destroy();
  CreatePirateOffer();
}

void GeneratePirateOfferSystem::CreatePirateOffer() {
  const std::optional<std::string> id = GetRandomOffer();
  if (!id) return;
  MetaContext& meta = contexts_.meta();
  MetaEntity* offer = meta.CreateEntity();
  const DateTime now = ShopExtensions::UtcNow();
  if (meta.hasStats()) {
    std::vector<std::string>& last = meta.stats().data.lastPirateOffers;
    last.push_back(*id);
    // Keeps the three newest ids, oldest first: A, B, C followed by D becomes B, C, D. Offers from
    // a segment row are recorded too, so they also block the pool.
    if (last.size() > 3) last.erase(last.begin());
  }
  offer->AddPirateOffer(*id, now.AddSeconds(contexts_.config().pirateOfferConfig().expireTime));
  if (meta.hasStats()) meta.stats().data.lastPirateOfferDate = now.DatePart();
}

std::optional<std::string> GeneratePirateOfferSystem::GetRandomOffer() {
  MetaContext& meta = contexts_.meta();
  if (const std::vector<std::string>* row = SegmentRow(meta)) {
    // A reference, so products skipped in the loop stay skipped. With row A, B, C at index 0 and A
    // not purchasable, the index becomes 1 and B is returned. It stays on B while the offer runs;
    // ExpirePirateOfferSystem moves it on.
    int32_t& next = meta.segmentedUser().lastOfferIndex;
    for (; next >= 0 && static_cast<size_t>(next) < row->size(); ++next) {
      const std::string& id = (*row)[next];
      if (Purchasable(ConfigManager::GetConfig(id), &id)) return id;
    }
    // The row is used up: the player is segmented again later.
    meta.segmentedUserEntity()->Destroy();
  }
  candidates_.clear();
  PossibleOffers(candidates_);
  if (candidates_.empty()) return std::nullopt;
  return RandomUtils::RandomElement(candidates_);
}

void GeneratePirateOfferSystem::PossibleOffers(std::vector<std::string>& into) {
  Contexts& contexts = Contexts::sharedInstance();
  if (!contexts.config().hasPirateOfferConfig()) return;
  const MetaContext& meta = contexts.meta();
  static const std::vector<std::string> kNone;
  // The static empty list gives the reference something lasting to bind to when there are no
  // stats.
  const std::vector<std::string>& last = meta.hasStats() ? meta.stats().data.lastPirateOffers : kNone;
  for (const std::string& id : contexts.config().pirateOfferConfig().offers) {
    // With a pool of A, B, C, D and last offers B, C, D, only A can remain. A pool of three or
    // fewer can come out empty.
    if (std::find(last.begin(), last.end(), id) != last.end()) continue;
    if (!Purchasable(ConfigManager::GetConfig(id), nullptr)) continue;
    into.push_back(id);
  }
}

// Lists the pool alone, so for a player with a segment row the next offer may be one that is not
// printed.
void GeneratePirateOfferSystem::PrintPossibleOffers() {
  std::vector<std::string> ids;
  PossibleOffers(ids);
  std::string joined;
  std::string lines;
  for (const std::string& id : ids) {
    joined += (joined.empty() ? "" : ",") + id;
    lines += (lines.empty() ? "" : "\n") + id;
  }
  Dbg::Log("Pirate Offer Buffer: " + joined, "008080");
  ConsoleLog::Write(lines);
}

InteractPirateShipSystem::InteractPirateShipSystem(Contexts& contexts) : contexts_(contexts) {
  // Made here for the systems group to watch; it collects from Initialize on.
  nearby_ =
      contexts_.game().CreateCollector(GameMatcher::AllOf(GameMatcher::PirateOfferShip(), GameMatcher::HeroNearby()));
  nearby_->Deactivate();
  SetIdleWhenEmpty(nearby_.get());
}

InteractPirateShipSystem::~InteractPirateShipSystem() = default;

void InteractPirateShipSystem::Initialize() { nearby_->Activate(); }

void InteractPirateShipSystem::Execute() {
  if (nearby_ == nullptr || nearby_->count() == 0) return;
  bool stopped = false;
  // A collected ship may have lost its HeroNearby component since, so it is checked again before
  // it is read.
  for (GameEntity* ship : nearby_->GetCollectedEntities<GameEntity>())
    if (ship->hasHeroNearby() && ship->heroNearby().isHeroStopped) stopped = true;
  // Emptied before the early return below, so that one approach is not handled again on the next
  // frame.
  nearby_->ClearCollectedEntities();
  MetaContext& meta = contexts_.meta();
  if (!stopped || !contexts_.game().hasPirateOfferShip() || !meta.hasPirateOffer()) return;
  const std::string id = meta.pirateOffer().offer;
  if (!Purchasable(ConfigManager::GetConfig(id), &id)) {
    // The offer is not destroyed here, so that the expiry system ends it and can advance the
    // segment row.
    meta.pirateOffer().expireDate = ShopExtensions::UtcNow();
    return;
  }
  UIViews::Popup::PirateOffer.Show();
}

void InteractPirateShipSystem::TearDown() {
  if (nearby_ != nullptr) nearby_->Deactivate();
}

ExpirePirateOfferSystem::ExpirePirateOfferSystem(Contexts& contexts) : contexts_(contexts) {
  SetIdleWhenGroupEmpty(contexts.meta().GetGroup(MetaMatcher::PirateOffer()));
}

void ExpirePirateOfferSystem::Execute() {
  MetaContext& meta = contexts_.meta();
  if (!meta.hasPirateOffer() || !(ShopExtensions::UtcNow() > meta.pirateOffer().expireDate)) return;
  if (const std::vector<std::string>* row = SegmentRow(meta)) {
    SegmentedUserComponent& user = meta.segmentedUser();
    // The running offer may have come from the pool, so the index moves only if the row's current
    // entry is this very offer.
    if (user.lastOfferIndex >= 0 && static_cast<size_t>(user.lastOfferIndex) < row->size() &&
        (*row)[user.lastOfferIndex] == meta.pirateOffer().offer) {
      ++user.lastOfferIndex;
      // With row A, B and B expiring at index 1, the index becomes 2, the row is used up and the
      // segmented user is removed. The user reference is not valid after that.
      if (static_cast<size_t>(user.lastOfferIndex) >= row->size()) meta.segmentedUserEntity()->Destroy();
    }
  }
  // Comes last because the comparison with the row reads the product id from this entity.
  meta.pirateOfferEntity()->Destroy();
}
