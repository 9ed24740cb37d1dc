/*
 * Runs the worker-granting script functions AddWorkerByRarity and WorkerChest from their text form
 * and checks what they hand out. A test parses a call once, executes it with a FunctionData, and
 * reads the outcome in up to three places: the returned counts by worker id, the reward list left
 * in the FunctionData, and the item entities in the meta context. The fixture must register the
 * functions and load the worker config before a call is parsed. Contexts and config are
 * process-wide, so the contexts are emptied before and after each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptError.h"
#include "framework/script/VelkScript.h"
#include "game/world/workers/AddWorkerByRarityVSF.h"
#include "game/world/workers/WorkerChestVSF.h"
#include "game/world/workers/WorkerRewardVSF.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/combat/items/items.ecs.h"
#include "support/EngineFixture.h"

namespace {

// Basic workers "hand" and "mate" (Common) and "boss" (Rare), and a special
// Rare worker "star".
class WorkerRewards : public testing_support::EngineTest {
 protected:
  // The base fixture is set up first and torn down last, so the contexts are reset while it is
  // still in place.
  void SetUp() override {
    EngineTest::SetUp();
    // The singleton outlives a test; entities left from an earlier one would show up in Owned()
    // and count as workers the player has.
    contexts.Reset();
    VelkScript::AddFunction<AddWorkerByRarityVSF>("AddWorkerByRarity");
    VelkScript::AddFunction<WorkerChestVSF>("WorkerChest");
    // No worker here has Uncommon, Epic or Legendary as its minimum rarity, so a test can ask for
    // a rarity that has nothing to give.
    ConfigManager::LoadJsonData(R"({
      "general_items": {"GeneralItemData": {"itemType": {"Worker": {"rarityData": "chain"}}}},
      "chain": {"RarityData": {"rarities": {"Common": {"nextRarity": "Uncommon"}, "Uncommon": {"nextRarity": "Rare"}, "Rare": {"nextRarity": "Epic"}, "Epic": {"nextRarity": "Legendary"}, "Legendary": {}}}},
      "hand": {"ItemConfig": {"type": "Worker", "minRarity": "Common"}, "Tag": {"tags": "basic_worker"}},
      "mate": {"ItemConfig": {"type": "Worker", "minRarity": "Common"}, "Tag": {"tags": "basic_worker"}},
      "boss": {"ItemConfig": {"type": "Worker", "minRarity": "Rare"}, "Tag": {"tags": "basic_worker"}},
      "star": {"ItemConfig": {"type": "Worker", "minRarity": "Rare"}, "Tag": {"tags": "special_worker"}}
    })");
  }
  void TearDown() override {
    contexts.Reset();
    EngineTest::TearDown();
  }
  // The pieces the player holds of each worker kind.
  std::map<std::string, int32_t> Owned() {
    // A kind gets a key only when an entity with an item is found, so an empty map means that
    // nothing is owned. An entity that has just the config id is passed over.
    std::map<std::string, int32_t> owned;
    for (const char* id : {"hand", "mate", "boss", "star"})
      for (MetaEntity* item : ContextsExtensions::GetEntitiesWithConfigId(contexts.meta(), id))
        if (item->hasItem()) owned[id] += item->item().piece;
    return owned;
  }
  static int32_t Total(const WorkerRewardVSF::Counts& counts) {
    int32_t total = 0;
    for (const auto& [id, count] : counts) total += count;
    return total;
  }

  Contexts& contexts = Contexts::sharedInstance();
};

// An amount of 2.5 is rounded up to 3 in both runs. Rare has weight 0, so just the two Common
// workers can come.
TEST_F(WorkerRewards, AddWorkerByRarityGrantsTheRoundedUpAmountAndAPreviewOnlyReports) {
  auto call = VelkScript::ParseFunction(
      R"(#AddWorkerByRarity("weights":"Common: 1, Rare: 0","amount":2.5,"duplicateChanceMul":1))");
  FunctionData preview;
  // The sandbox flag makes this run a preview: the counts and the reward list are filled in, but
  // no item is created.
  preview.isSandbox = true;
  const auto previewed = call->Execute(&preview).As<std::shared_ptr<WorkerRewardVSF::Counts>>();
  EXPECT_EQ(Total(*previewed), 3);
  EXPECT_TRUE(Owned().empty());
  std::vector<RewardItem> listed;
  preview.GetReturnData(RewardKeys::kItems, listed);
  // The list has one entry for each piece, not for each kind, so 3 pieces make 3 entries even when
  // two of them are the same worker.
  ASSERT_EQ(listed.size(), 3u);
  for (const RewardItem& item : listed) {
    EXPECT_TRUE(item.id == "hand" || item.id == "mate") << item.id;
    EXPECT_EQ(item.rarity, ItemRarity::Common);
    // Nothing was created in the preview, so an entry has no entity to refer to.
    EXPECT_EQ(item.entity.Get(), nullptr);
  }

  FunctionData real;
  // The parsed call can be executed again. It gets a fresh FunctionData, without the sandbox flag,
  // so this time the pieces reach the meta context. The split between hand and mate is left open
  // and just the sum is compared.
  const auto granted = call->Execute(&real).As<std::shared_ptr<WorkerRewardVSF::Counts>>();
  EXPECT_EQ(Total(*granted), 3);
  int32_t pieces = 0;
  for (const auto& [id, count] : Owned()) pieces += count;
  EXPECT_EQ(pieces, 3);
}

// Both boss and star are Rare, but star is tagged as special, so while the player has no star all
// 20 pieces must be boss.
TEST_F(WorkerRewards, SpecialWorkersComeOnlyAsDuplicatesOfOwnedOnes) {
  auto call =
      VelkScript::ParseFunction(R"(#AddWorkerByRarity("weights":"Rare: 1","amount":20,"duplicateChanceMul":1))");
  FunctionData first;
  call->Execute(&first);
  EXPECT_EQ(Owned(), (std::map<std::string, int32_t>{{"boss", 20}}));
  // The config id alone is enough to make star count as owned. With no item on this entity Owned()
  // would not list it, which is why the loop below looks at the returned counts.
  contexts.meta().CreateEntity()->AddConfigId("star");  // the player owns one now
  bool starCame = false;
  // Whether a duplicate of star comes is left to chance, so up to five calls of 20 pieces each are
  // made, and the loop ends at the first star.
  for (int i = 0; i < 5 && !starCame; ++i) {
    FunctionData data;
    const auto counts = call->Execute(&data).As<std::shared_ptr<WorkerRewardVSF::Counts>>();
    starCame = counts->contains("star");
  }
  EXPECT_TRUE(starCame);
  // No amount, nothing granted.
  FunctionData none;
  auto zero =
      VelkScript::ParseFunction(R"(#AddWorkerByRarity("weights":"Common: 1","amount":0,"duplicateChanceMul":1))");
  EXPECT_EQ(Total(*zero->Execute(&none).As<std::shared_ptr<WorkerRewardVSF::Counts>>()), 0);
}

// The number of unique draws is shared out between the rarities asked for. With 2 draws, Common
// and Rare get one each, so the 5 Common pieces are of one kind. With 3, Common gets two draws and
// its 5 pieces may be split between hand and mate.
TEST_F(WorkerRewards, AWorkerChestSpreadsEachRaritysItemsOverItsDraws) {
  struct Case {
    int32_t unique;
    size_t commonKinds;  // at most
  };
  for (const Case& c : {Case{2, 1}, Case{3, 2}}) {
    // Pieces granted in the first case would otherwise count as owned in the second.
    contexts.Reset();
    // Unlike the fixture's config, this one sets allowDuplicate on the three basic workers. The
    // special star goes without it and, being unowned, must not appear.
    ConfigManager::LoadJsonData(R"({
      "general_items": {"GeneralItemData": {"itemType": {"Worker": {"rarityData": "chain"}}}},
      "chain": {"RarityData": {"rarities": {"Common": {"nextRarity": "Uncommon"}, "Uncommon": {"nextRarity": "Rare"}, "Rare": {"nextRarity": "Epic"}, "Epic": {"nextRarity": "Legendary"}, "Legendary": {}}}},
      "hand": {"ItemConfig": {"type": "Worker", "minRarity": "Common", "allowDuplicate": true}, "Tag": {"tags": "basic_worker"}},
      "mate": {"ItemConfig": {"type": "Worker", "minRarity": "Common", "allowDuplicate": true}, "Tag": {"tags": "basic_worker"}},
      "boss": {"ItemConfig": {"type": "Worker", "minRarity": "Rare", "allowDuplicate": true}, "Tag": {"tags": "basic_worker"}},
      "star": {"ItemConfig": {"type": "Worker", "minRarity": "Rare"}, "Tag": {"tags": "special_worker"}}
    })");
    const std::string u = std::to_string(c.unique);
    // The minimum and the maximum are the same number, which fixes the count of draws for the
    // case.
    auto call = VelkScript::ParseFunction(R"(#WorkerChest("amounts":"Common: 5, Rare: 1","minUniqueAmount":)" + u +
                                          R"(,"maxUniqueAmount":)" + u + R"(,"duplicateChanceMul":1))");
    FunctionData data;
    const auto counts = *call->Execute(&data).As<std::shared_ptr<WorkerRewardVSF::Counts>>();
    int32_t common = 0;
    size_t commonKinds = 0;
    for (const auto& [id, count] : counts)
      if (id != "boss") {
        common += count;
        ++commonKinds;
      }
    EXPECT_EQ(common, 5) << c.unique;
    EXPECT_LE(commonKinds, c.commonKinds) << c.unique;
    // A missing boss is reported as 0 against 1; calling at() without the check would throw
    // instead.
    EXPECT_EQ(counts.contains("boss") ? counts.at("boss") : 0, 1) << c.unique;
    EXPECT_FALSE(counts.contains("star"));
    std::vector<RewardItem> listed;
    data.GetReturnData(RewardKeys::kItems, listed);
    // 5 Common and 1 Rare pieces make 6 entries, however they are spread over the kinds.
    EXPECT_EQ(listed.size(), 6u);
  }
}

// The amounts are read while the call is parsed, so the error comes before anything is executed.
// The three texts lack the colon, name an unknown rarity, and give a word for the number.
TEST_F(WorkerRewards, AMalformedRarityListIsRefusedWithTheText) {
  for (const char* text : {"Common 5", "Shiny: 1", "Rare: lots"}) {
    try {
      VelkScript::ParseFunction(std::string(R"(#WorkerChest("amounts":")") + text +
                                R"(","minUniqueAmount":1,"maxUniqueAmount":1,"duplicateChanceMul":1))");
      // Reached when parsing returned normally, which is the failure here.
      ADD_FAILURE() << text;
    } catch (const ScriptError& e) {
      // The message must quote the offending text, so that whoever wrote the script can find it.
      EXPECT_NE(std::string(e.what()).find(text), std::string::npos) << e.what();
    }
  }
  // A rarity without basic workers gives nothing of it.
  auto call = VelkScript::ParseFunction(
      R"(#WorkerChest("amounts":"Epic: 2, Common: 1","minUniqueAmount":2,"maxUniqueAmount":2,"duplicateChanceMul":1))");
  FunctionData data;
  const auto counts = *call->Execute(&data).As<std::shared_ptr<WorkerRewardVSF::Counts>>();
  // Of the 3 pieces asked for, the 2 Epic ones are dropped and not moved to another rarity, which
  // leaves the 1 Common.
  EXPECT_EQ(Total(counts), 1);
}

}  // namespace
