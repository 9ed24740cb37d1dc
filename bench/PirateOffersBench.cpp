// The pirate offers' systems over one main-world frame with a live offer and
// its berthed ship; every per-frame offer system over the game's own shop
// data beside the same frame without them; and GetSegment over a purchase
// record of 1,000 store products beside an empty record.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchEngine.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "game/shop/chain_offers/ChainOfferStatusSystem.h"
#include "game/shop/chain_offers/CreateChainOffersSystem.h"
#include "game/shop/offer_rotation/OfferRotationSystem.h"
#include "game/shop/pirate_offers/PirateOfferSystems.h"
#include "game/shop/segmentation/SegmentationExtensions.h"
#include "game/shop/segmentation/SegmentationScriptFunctions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/shop/chain_offers/chain_offers.ecs.h"
#include "generated/game/shop/pirate_offers/pirate_offers.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Concat.h"
#include "platform/entities/Group.h"
#include "screens/SceneTypes.h"

namespace {

// Times offer and segmentation code over worlds built by hand in the shared Contexts, with set-up
// and teardown outside the timing loops. Each body makes the engine first and then resets the
// Contexts, so entities left by an earlier benchmark are not counted in this one. Config is loaded
// before the entities that refer to it, and where systems run, the world and the board exist
// before they are built. Two of the bodies take an argument that picks the measured run or its
// baseline, so both go through the same set-up.
constexpr int kProducts = 1000;

void PirateOfferSystemsFrame(benchmark::State& state) {
  BenchEngine e;
  Contexts& contexts = Contexts::sharedInstance();
  contexts.Reset();
  ConfigManager::LoadJsonData(R"({"pirate_offers": {"PirateOfferConfig": {"timeToGenerate": 300,
    "timeToGenerateD0": 120, "unlockLevel": 4, "expireTime": 86400, "offers": ["p"]}},
    "p": {"ShopProductConfig": {"purchaseAmount": -1}}})");
  MetaContext& meta = contexts.meta();
  meta.SetPurchasedProducts({}, {});
  meta.SetStats(StatsData{});
  // Level 5 is above the unlockLevel of 4 in the config.
  meta.SetPlayerLevel(5);
  contexts.game().SetWorld("dv_world_main");
  GameEntity* board = contexts.game().CreateEntity();
  board->AddPosition({0, -1.5f, 0});
  board->AddBoard({4, 3}, 2);
  board->isMainBoard(true);
  PirateOfferSystems systems(contexts);
  systems.Initialize();
  // Set again to the same name, so the component is replaced once the systems are initialised; the
  // SetWorld above ran before they existed.
  contexts.game().ReplaceWorld("dv_world_main");
  // 1e6 seconds is about 11.6 days, so the offer does not expire while the loop runs.
  meta.CreateEntity()->AddPirateOffer("p", ShopExtensions::UtcNow().AddSeconds(1e6));
  // One untimed pass, so that work done only on the systems' first Execute stays out of the
  // figures.
  e->Frame();
  systems.Execute();
  for (auto _ : state) {
    e->Frame();
    systems.Execute();
  }
  // Tells from the results whether a ship was present when the loop ended. It must be read before
  // the Reset below empties the context.
  state.counters["ship"] = contexts.game().hasPirateOfferShip() ? 1 : 0;
  systems.TearDown();
  contexts.Reset();
}
BENCHMARK(PirateOfferSystemsFrame);

// A level-12 player on the main island with the shop's products for sale:
// the pirate, rotation and chain systems each frame, or the bare frame.
void OfferSystemsFrame(benchmark::State& state, bool withSystems) {
  BenchEngine e;
  Contexts& contexts = Contexts::sharedInstance();
  contexts.Reset();
  InstallSceneFiles(*e);
  ScriptFunctionTable::RegisterAll();
  if (!ConfigManager::LoadJsonFile("Data/Shop")) {
    state.SkipWithError("no shop data");
    return;
  }
  MetaContext& meta = contexts.meta();
  meta.SetPurchasedProducts({}, {});
  meta.SetStats(StatsData{});
  meta.SetPlayerLevel(12);
  std::vector<ConfigEntity*> products;
  // Makes one meta entity per configured product, tied to its config by the same unique id and
  // flagged as a shop product.
  for (const ConfigEntity* product :
       contexts.config().GetGroup(ConfigMatcher::ShopProductConfig()).GetEntities(products)) {
    MetaEntity* live = meta.CreateEntity();
    live->AddUniqueId(product->uniqueId().id);
    live->isShopProduct(true);
  }
  contexts.game().SetWorld("dv_world_main");
  GameEntity* board = contexts.game().CreateEntity();
  board->AddPosition({0, -1.5f, 0});
  board->AddBoard({4, 3}, 2);
  board->isMainBoard(true);
  PirateOfferSystems pirate(contexts);
  OfferRotationSystem rotation(contexts);
  CreateChainOffersSystem chains(contexts);
  ChainOfferStatusSystem chainStatus(contexts);
  // The baseline stops after the engine frame. The systems are constructed in both runs, so the
  // timed difference is the four Execute calls and what they leave for the engine to do.
  auto frame = [&] {
    e->Frame();
    if (!withSystems) return;
    pirate.Execute();
    rotation.Execute();
    chains.Execute();
    chainStatus.Execute();
  };
  if (withSystems) {
    pirate.Initialize();
    chains.Initialize();
  }
  for (int i = 0; i < 3; ++i) frame();  // the day's offers are made before timing
  for (auto _ : state) frame();
  state.counters["chains"] = static_cast<double>(meta.GetGroup(MetaMatcher::ChainOffers()).count());
  // Teardown runs in the reverse order of Initialize and before the Reset, while the entities
  // still exist. The same flag guards both, so the baseline never tears down what it did not
  // initialise.
  if (withSystems) {
    chains.TearDown();
    pirate.TearDown();
  }
  contexts.Reset();
}
void OfferSystemsMainWorldFrame(benchmark::State& state) { OfferSystemsFrame(state, true); }
void OfferSystemsMainWorldFrame_Baseline(benchmark::State& state) { OfferSystemsFrame(state, false); }
BENCHMARK(OfferSystemsMainWorldFrame);
BENCHMARK(OfferSystemsMainWorldFrame_Baseline);

void GetSegment(benchmark::State& state, int products) {
  BenchEngine e;
  Contexts& contexts = Contexts::sharedInstance();
  contexts.Reset();
  // The monetaryScript below calls Compare, so the function is registered before the config is
  // loaded.
  VelkScript::AddFunction<CompareVSF>("Compare");
  // The outer brace stays open here: the loop appends the products and LoadJsonData gets the
  // closing one. With 1000 records the totalCounts add up to 1999, about 3978 at 1.99 each, far
  // below the 1000000000 that seg_whale compares with; seg_payer has no such script.
  std::string config = R"json({"seg_whale": {"OfferSegmentationConfig": {"isPayer": true,
    "monetaryScript": "#Compare(\"compare\":\"GreaterOrEqual\",\"number\":1000000000.0)", "offers": [["p0"]]}},
    "seg_payer": {"OfferSegmentationConfig": {"isPayer": true, "offers": [["p0"]]}})json";
  // Runs to kProducts and not to `products`, so the baseline loads the same config and differs
  // only in its purchase records.
  for (int i = 0; i < kProducts; ++i)
    config += engine::Concat(",\"p", std::to_string(i),
                             "\": {\"ShopProductConfig\": {\"purchaseAmount\": -1}, \"IAPConfig\": {\"price\": 1.99}}");
  ConfigManager::LoadJsonData(config + "}");
  MetaContext& meta = contexts.meta();
  meta.SetPurchasedProducts({}, {});
  // Taken once and passed to every call, so the ages of the purchases stay the same however long
  // the loop runs.
  const DateTime now = ShopExtensions::UtcNow();
  for (int i = 0; i < products; ++i) {
    auto& record = meta.purchasedProducts().products[engine::Concat("p", std::to_string(i))];
    record.totalCount = 1 + i % 3;
    // Ten dates an hour apart, newest first, starting i hours back: p0 covers 0 to 9 hours ago,
    // p999 covers 999 to 1008.
    for (int k = 0; k < 10; ++k) record.lastPurchases.push_back(now.AddSeconds(-3600.0 * (i + k)));
  }
  size_t found = 0;
  for (auto _ : state) {
    const auto segment = SegmentationExtensions::GetSegment(SegmentationExtensions::GetPlayerValues(now, 3));
    // Adds 1 when a segment came back, so the "found" counter below is the share of iterations
    // with a match: 1 if all had one, 0 if none did.
    found += segment.has_value();
    benchmark::DoNotOptimize(segment);
  }
  state.counters["purchases"] = products;
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  contexts.Reset();
}
void GetSegmentOverPurchases(benchmark::State& state) { GetSegment(state, kProducts); }
void GetSegmentOverPurchases_Baseline(benchmark::State& state) { GetSegment(state, 0); }
BENCHMARK(GetSegmentOverPurchases);
BENCHMARK(GetSegmentOverPurchases_Baseline);

}  // namespace
