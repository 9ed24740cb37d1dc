/*
 * Feeds reward entries into a cell's view model and checks the name, amount, picture, type and
 * upgrade progress it derives from them. An entry is paired with a config id, and for owned items
 * the pieces and level come from the meta entity with that config id. Amounts count up over
 * frames, so tests call RunFrames before they read a final text. The same cell is often
 * initialized several times, which shows what one entry leaves behind for the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/overlays/SpriteLoader.h"
#include "ui/rewards/RewardViewModel.h"

namespace {

// The hammer's type "Worker" selects the entry in general_items, whose upgradeData names the table
// with the levels. The spaces around that id must be ignored, or the table would not be found and
// the piece limits would stay unset.
constexpr const char* kRewardViewModelConfig = R"({
  "general_items": {"GeneralItemData": {"itemType": {"Worker": {"upgradeData": " worker_upgrades "}}}},
  "worker_upgrades": {"ItemUpgradeConfig": {"levels": [{"requiredPieces": 2}, {"requiredPieces": 3},
                                                       {"requiredPieces": 5}]}},
  "gold": {"Info": {"name": "Gold"}, "CurrencyConfig": {}},
  "hammer": {"Info": {"name": "Hammer"}, "ItemConfig": {"type": "Worker"}}
})";

class RewardViewModelTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kRewardViewModelConfig));
    cell = engine::GameObject::Create("Cell")->AddComponent<RewardViewModel>();
    cell->initializationMode = ViewModelInitializationMode::None;
  }
  void TearDown() override {
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
  // Pieces are those collected within the current level; what earlier levels used up is not
  // included.
  MetaEntity* Own(const std::string& id, int piece, int level) {
    MetaEntity* item = Contexts::sharedInstance().meta().CreateEntity();
    item->AddConfigId(id);
    item->AddItem(piece, level, ItemRarity::Common);
    return item;
  }
  RewardViewModel* cell = nullptr;
};

TEST_F(RewardViewModelTest, ACustomRewardCountsToWholeUnitsAnyOtherToItsAmount) {
  struct Case {
    bool custom;
    double amount;
    double counted;
    const char* shown;
    bool hasAmount;
  };
  // A custom amount is cut to whole units before counting, so 3.9 counts to 3. Any other keeps 3.9
  // as its number and is cut only in the text. HasAmount is false for custom rewards and for
  // amounts of 1 or less.
  for (const Case& c : {Case{true, 3.9, 3, "3", false}, Case{false, 3.9, 3.9, "3", true}, Case{false, 1, 1, "1", false},
                        Case{false, 0.5, 0.5, "0", false}}) {
    RewardEntry entry =
        c.custom ? RewardViewModel::FromCustom(nullptr, c.amount) : RewardViewModel::FromAmount(c.amount);
    cell->Initialize({c.custom ? "custom_key" : "gold", entry});
    // The text starts again from 0 on each Initialize, even though the cell still showed the
    // previous case's amount.
    EXPECT_EQ(cell->Amount(), "0");
    RunFrames(30);
    EXPECT_NEAR(cell->AmountNumber(), c.counted, 1e-5) << c.amount;
    EXPECT_EQ(cell->Amount(), c.shown) << c.amount;
    EXPECT_EQ(cell->HasAmount(), c.hasAmount) << c.amount;
    EXPECT_EQ(cell->Data(), entry);
  }
}

TEST_F(RewardViewModelTest, ACustomEntryLooksLikeAFreshCell) {
  MetaEntity* hammer = Own("hammer", 3, 1);
  RewardEntry item = RewardViewModel::FromItem(*hammer);
  // The entry is reached through a pointer, so its amount can still be set before the cell
  // receives it.
  item->amount = 2;
  cell->Initialize({"hammer", item});
  EXPECT_EQ(cell->Name(), "Hammer");
  EXPECT_TRUE(cell->HasAmount());
  EXPECT_TRUE(std::holds_alternative<MetaEntity*>(cell->ItemData()));
  EXPECT_EQ(cell->RewardType(), RewardViewModel::Type::Worker);

  RewardEntry custom = RewardViewModel::FromCustom(nullptr, 2);
  // Reuses the cell that has just shown a worker: name, item and type must fall back to their
  // defaults and not keep the hammer's.
  cell->Initialize({"custom_key", custom});
  EXPECT_EQ(cell->Name(), "");
  EXPECT_FALSE(cell->HasAmount());
  EXPECT_TRUE(std::holds_alternative<std::monostate>(cell->ItemData()));
  EXPECT_EQ(cell->RewardType(), RewardViewModel::Type::Currency);
  EXPECT_EQ(cell->Data(), custom);
  ASSERT_NE(cell->Sprite(), nullptr);
  EXPECT_EQ(cell->Sprite(), SpriteLoader::GetSprite("Currencies#Currencies_CustomReward"));
  // Both sides of the comparison above come from the same lookup, so only this check shows that
  // the picture really exists.
  EXPECT_FALSE(cell->Sprite()->missing());
}

TEST_F(RewardViewModelTest, ACustomRewardShowsItsOwnPictureAndBindersReadTypeAndItem) {
  const engine::SpritePtr badge = SpriteLoader::GetSprite("Currencies#gold");
  cell->Initialize({"custom_key", RewardViewModel::FromCustom(badge, 2)});
  // A picture given with the custom reward wins over the default one.
  EXPECT_EQ(cell->Sprite(), badge);
  EXPECT_EQ(cell->Get("Sprite"), engine::FieldValue(badge));

  MetaEntity* hammer = Own("hammer", 3, 1);
  cell->Initialize({"hammer", RewardViewModel::FromItem(*hammer)});
  const engine::FieldValue type = cell->Get("RewardType");
  // Binders get the type as an enum value, not as a bare integer, and the item wrapped in an
  // object that refers to the entity.
  ASSERT_NE(type.get<engine::EnumValue>(), nullptr);
  EXPECT_EQ(type.get<engine::EnumValue>()->value, static_cast<int32_t>(RewardViewModel::Type::Worker));
  const auto* item = dynamic_cast<const RewardItemData*>(cell->Get("ItemData").object());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->entity.Get(), hammer);

  cell->Initialize({"gold", RewardViewModel::FromAmount(5)});
  EXPECT_EQ(cell->Get("ItemData").object(), nullptr);

  // What a progression bar hands on through a view-model binder.
  RewardValue next;
  next.reward = {"hammer", RewardViewModel::FromRarity(ItemRarity::Common)};
  // The cast to the base class makes the field value carry an object, which Initialize must
  // recognise as a reward and unpack into id and entry.
  cell->Initialize(engine::FieldValue(static_cast<engine::Object*>(&next)));
  EXPECT_EQ(cell->Id(), "hammer");
  EXPECT_NE(cell->Get("ItemData").object(), nullptr);
}

TEST_F(RewardViewModelTest, AnEntryWithoutIdChangesNothing) {
  cell->Initialize({"gold", RewardViewModel::FromAmount(5)});
  std::vector<std::string> announced;
  cell->AddPropertyChanged(PropertyChangedHandler::From(
      [&](AViewModel*, const PropertyChangedEventArgs& e) { announced.push_back(e.propertyName); }));
  // An empty id is ignored as a whole: no property is announced, and the count already running
  // goes on to 5, not 7.
  cell->Initialize({"", RewardViewModel::FromAmount(7)});
  EXPECT_EQ(cell->Id(), "gold");
  EXPECT_TRUE(announced.empty());
  RunFrames(30);
  EXPECT_EQ(cell->Amount(), "5");
}

TEST_F(RewardViewModelTest, AWorkersPieceBarFollowsItsUpgradeTable) {
  struct Case {
    int piece;
    int level;
    float before;
    float now;
    bool upgraded;
  };
  // Levels need 2, 3 and 5 pieces; the entry brought one.
  for (const Case& c : {Case{1, 1, 0, 1, true}, Case{1, 2, 2, 3, false}, Case{4, 3, 8, 9, false}}) {
    // Leaves a single hammer, so the cell cannot pick up the one from an earlier case.
    Contexts::sharedInstance().meta().DestroyAllEntities();
    Own("hammer", c.piece, c.level);
    cell->Initialize({"hammer", RewardViewModel::FromAmount(1)});
    EXPECT_EQ(cell->PieceLimits(), (std::vector<float>{0, 2, 5, 10})) << c.level;
    EXPECT_EQ(cell->CumulativePieceBefore(), c.before) << c.level;
    EXPECT_EQ(cell->CumulativePieceNow(), c.now) << c.level;
    EXPECT_EQ(cell->IsWorkerUpgraded(), c.upgraded) << c.level;
  }
}

TEST_F(RewardViewModelTest, WithoutAnUpgradeTableNoPiecesAreSpentAndTheLimitsStay) {
  Own("hammer", 2, 3);
  cell->Initialize({"hammer", RewardViewModel::FromAmount(1)});
  ConfigContext& configs = Contexts::sharedInstance().config();
  // This is a copy; the change takes effect only through the replace call below.
  auto types = configs.generalItemData().itemType;
  types.at("Worker").upgradeData = "-";
  configs.ReplaceGeneralItemData(types);
  cell->Initialize({"hammer", RewardViewModel::FromAmount(1)});
  // The limits are still those from the first Initialize. The pieces are not: with the table the
  // bar would stand at 5 + 2 = 7, without it only the 2 owned pieces count.
  EXPECT_EQ(cell->PieceLimits(), (std::vector<float>{0, 2, 5, 10}));
  EXPECT_EQ(cell->CumulativePieceNow(), 2);
  EXPECT_EQ(cell->CumulativePieceBefore(), 1);
  EXPECT_FALSE(cell->IsWorkerUpgraded());
}

TEST_F(RewardViewModelTest, DoubleCountsAgainToTwiceTheAmount) {
  cell->Initialize({"gold", RewardViewModel::FromAmount(3)});
  RunFrames(30);
  cell->Double();
  // Doubling goes on from the amount already shown instead of starting at 0.
  EXPECT_EQ(cell->Amount(), "3");
  RunFrames(30);
  EXPECT_EQ(cell->Amount(), "6");
  // With text animation off, the new amount is there without a frame having to run.
  cell->animateText = false;
  cell->Double();
  EXPECT_EQ(cell->Amount(), "12");
  cell->Destroy();
  EXPECT_EQ(cell->Data(), nullptr);
  cell->Collect();  // no record: nothing to release
}

}  // namespace
