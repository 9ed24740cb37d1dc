/*
 * Builds and clears what each kind of dungeon room holds. CreateRoom makes the room's entities and
 * gives them a component that occurs once per room; DestroyRoom finds them again through that
 * component in the game context, so the room functions keep no entity pointers. The properties
 * bound in DescribeFields are read while building, and an unset one counts as zero, off or empty.
 * The reward room also rolls for a skeleton, and EnteredRoom may then open the toll, whose payment
 * updates the hero for the rooms that follow.
 */
#include "game/events/darkest_dungeon/DarkestDungeonRooms.h"

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/ScriptFields.h"
#include "framework/utils/RandomUtils.h"
#include "game/events/darkest_dungeon/DarkestDungeonExtensions.h"
#include "game/events/darkest_dungeon/DarkestDungeonQuitPopupProperties.h"
#include "game/shop/shop/DiamondPurchase.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/events/darkest_dungeon/darkest_dungeon.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace DDX = DarkestDungeonExtensions;
using RewardType = DarkestDungeonExtensions_RewardType;

namespace {

engine::Random& Rng() { return engine::Engine::Current().random(); }

// Used by CreateRewards, which gives each prize a seed of its own.
int32_t Seed() { return Rng().Range(0, 10000); }

// The next room's objects are made in the same frame, before the destroyed
// ones are gone: each leaves its one-per-room component at once.
void Destroy(GameEntity* entity) {
  // Rooms pass in whatever the context holds, and a reward room often has no skeleton, so null is
  // a normal argument.
  if (entity == nullptr) return;
  entity->isDestroyed(true);
  // One function serves all the room objects, and an entity carries just the component of its own
  // kind, so each removal is guarded by a check.
  if (entity->hasDarkestDungeonChest()) entity->RemoveDarkestDungeonChest();
  if (entity->isDarkestDungeonEnemy()) entity->isDarkestDungeonEnemy(false);
  if (entity->hasDarkestDungeonTorchStatue()) entity->RemoveDarkestDungeonTorchStatue();
  if (entity->hasDarkestDungeonTrader()) entity->RemoveDarkestDungeonTrader();
  if (entity->hasDarkestDungeonCheckpoint()) entity->RemoveDarkestDungeonCheckpoint();
  if (entity->hasDarkestDungeonGambler()) entity->RemoveDarkestDungeonGambler();
}

// Diamonds get the player past the skeleton; giving up ends the run.
void ShowToll() {
  // Read once and captured by value, so the amount on the button is the amount charged.
  const double cost = DDX::GetSkellyCost();
  UIViews::Popup::Generic.Show([cost](GenericPopupProperties& popup) {
    DDX::DressPopup(popup);
    popup.title = DDX::Term("UI/darkest_dungeon/skelly_title");
    popup.text = DDX::Term("UI/darkest_dungeon/skelly_desc");
    popup.closeOnBackgroundClicked = false;
    // With both ways of dismissing it turned off, the player has to choose between paying and
    // giving up.
    popup.canClosePopup = false;
    GenericPopupProperties::ButtonData pay;
    pay.text = UIHelper::FormatCurrency(DDX::kDiamond, cost);
    pay.color = GenericPopupProperties::ButtonData::ButtonColor::Purple;
    pay.action = [cost] {
      // The effects of paying sit in the callback handed to Buy, not after the call. It looks the
      // skeleton and hero up again instead of capturing them, since either may be gone by the time
      // it runs.
      DiamondPurchase::Buy({cost, "darkest_dungeon_enemy", "Continue?", CurrencyEventData{DDX::kSource, "enemy"}}, [] {
        UIViews::Popup::Generic.Hide();
        GameContext& game = Contexts::sharedInstance().game();
        if (GameEntity* enemy = game.darkestDungeonEnemyEntity()) enemy->isDied(true);
        if (GameEntity* hero = game.darkestDungeonHeroEntity()) {
          // While this is above 0, CreateRoom makes no skeleton.
          hero->darkestDungeonHero().enemyProtector = 3;
          // Moves the next toll one price on: with skellyCosts {5, 10} the first toll is 5, and
          // the second and later ones are 10.
          hero->darkestDungeonHero().data.enemyEncounterAmount += 1;
          // The two changes above were made in place, which listeners do not notice until the
          // component is replaced.
          DDX::ReplaceDarkestDungeonHero(*hero);
        }
      });
    };
    GenericPopupProperties::ButtonData giveUp;
    giveUp.text = DDX::Term("UI/darkest_dungeon/give_up");
    giveUp.color = GenericPopupProperties::ButtonData::ButtonColor::Red;
    // The quit popup's give-up form.
    giveUp.action = [] {
      UIViews::Popup::DarkestDungeonQuit.Show([](DarkestDungeonQuitPopupProperties& p) { p.isQuit = false; });
    };
    popup.buttons = std::vector<GenericPopupProperties::ButtonData>{pay, giveUp};
  });
}

}  // namespace

// ---- reward room ----

void DarkestDungeonRewardRoomVSF::CreateRoom(GameEntity&) const {
  GameContext& game = Contexts::sharedInstance().game();
  MetaContext& meta = Contexts::sharedInstance().meta();
  const GameEntity* hero = game.darkestDungeonHeroEntity();
  const int32_t room = hero != nullptr ? hero->darkestDungeonHero().roomIndex : 0;
  const int32_t protector = hero != nullptr ? hero->darkestDungeonHero().enemyProtector : 0;
  const bool isDouble = !doubleReward.IsNull() && doubleReward.GetValue(nullptr);
  // Needs both a roll below the chance and a room index of at least 4. With a chance of 0.25 and a
  // roll of 0.1, room 4 gets a magical chest and room 3 a normal one. The roll comes before the
  // room test, so early rooms use up a random number too.
  const bool magical =
      !magicalChance.IsNull() && Rng().Range(0.0f, 1.0f) < magicalChance.GetValue(nullptr) && room >= 4;
  const double cost = magicalChestDiamondCost.IsNull() ? 0 : magicalChestDiamondCost.GetValue(nullptr);
  GameEntity& chest = DDX::CreateRoomObject(
      magical ? "Prefabs/DarkestDungeon/MagicalChest" : "Prefabs/DarkestDungeon/NormalChest", DDX::ChestPosition);
  const RewardType type = magical ? RewardType::Magical : RewardType::Normal;
  // The chest stores a pool index, not the reward, so the type saved with it must be the type the
  // index was drawn for. A normal chest costs 0 whatever the script's price is.
  chest.AddDarkestDungeonChest(type, DDX::GetRandomRewardIndex(type), isDouble, magical ? cost : 0, false);

  // An unset chance or remaining protection ends the method before a number is drawn. The
  // comparison is strict, so a chance of 0 never makes a skeleton. The chest exists by now in
  // either case.
  if (enemyChance.IsNull() || protector > 0 || !(Rng().Range(0.0f, 1.0f) < enemyChance.GetValue(nullptr))) return;
  // Not made with CreateRoomObject, which would make it tappable at once and with the objects'
  // priority.
  GameEntity* enemy = game.CreateEntity();
  enemy->isDarkestDungeonEnemy(true);
  enemy->AddPosition(DDX::EnemyPosition);
  enemy->AddPrefab("Prefabs/DarkestDungeon/Skelly");
  ConfigManager::AddUniqueId(*enemy);
  // Without a scroll at hand only the toll gets the player past it.
  if (CurrencyExtensions::CanAfford(meta, DDX::kFireballScroll, 1)) {
    enemy->isTappable(true);
    // Being lower than the chest's priority, this sends taps to the skeleton first.
    enemy->AddDarkestDungeonTapPriority(DDX::kEnemyPriority);
  }
}

void DarkestDungeonRewardRoomVSF::DestroyRoom(GameEntity&) const {
  GameContext& game = Contexts::sharedInstance().game();
  Destroy(game.darkestDungeonChestEntity());
  Destroy(game.darkestDungeonEnemyEntity());
}

void DarkestDungeonRewardRoomVSF::EnteredRoom(GameEntity&) const {
  Contexts& contexts = Contexts::sharedInstance();
  const GameEntity* enemy = contexts.game().darkestDungeonEnemyEntity();
  // With a scroll at hand CreateRoom made the skeleton tappable, so no toll is asked. A skeleton
  // already marked as dead asks for none either.
  if (enemy == nullptr || enemy->isDied() || CurrencyExtensions::CanAfford(contexts.meta(), DDX::kFireballScroll, 1))
    return;
  ShowToll();
}

void DarkestDungeonRewardRoomVSF::DescribeFields(ScriptFields& fields) {
  // Ties the names used in room scripts to the properties CreateRoom reads. Renaming one here cuts
  // off the scripts that already use it.
  fields.Add("enemyChance", enemyChance)
      .Add("magicalChance", magicalChance)
      .Add("doubleReward", doubleReward)
      .Add("magicalChestDiamondCost", magicalChestDiamondCost);
}

// ---- torch, trader, checkpoint, gambler ----

void DarkestDungeonTorchRoomVSF::CreateRoom(GameEntity&) const {
  // Position, prefab and tapping come from CreateRoomObject; the component added here is what
  // DestroyRoom finds the statue by.
  DDX::CreateRoomObject("Prefabs/DarkestDungeon/TorchStatue", DDX::TorchStatuePosition)
      .AddDarkestDungeonTorchStatue(false);
}

void DarkestDungeonTorchRoomVSF::DestroyRoom(GameEntity&) const {
  Destroy(Contexts::sharedInstance().game().darkestDungeonTorchStatueEntity());
}

void DarkestDungeonTraderRoomVSF::CreateRoom(GameEntity&) const {
  // An unset price becomes 0, so the trader is built even from a script that leaves prices out.
  auto value = [](const VelkScriptProperty<double>& p) { return p.IsNull() ? 0.0 : p.GetValue(nullptr); };
  // The three flags start out false, one for each good, so a newly built trader has all of them on
  // offer.
  DDX::CreateRoomObject("Prefabs/DarkestDungeon/Trader", DDX::TraderPosition)
      .AddDarkestDungeonTrader(value(torchCost), value(magicalKeyCost), value(fireballCost), false, false, false);
}

void DarkestDungeonTraderRoomVSF::DestroyRoom(GameEntity&) const {
  Destroy(Contexts::sharedInstance().game().darkestDungeonTraderEntity());
}

void DarkestDungeonTraderRoomVSF::DescribeFields(ScriptFields& fields) {
  fields.Add("torchCost", torchCost).Add("magicalKeyCost", magicalKeyCost).Add("fireballCost", fireballCost);
}

void DarkestDungeonCheckpointRoomVSF::CreateRoom(GameEntity&) const {
  DDX::CreateRoomObject("Prefabs/DarkestDungeon/Checkpoint", DDX::CheckpointPosition)
      .AddDarkestDungeonCheckpoint(false);
}

void DarkestDungeonCheckpointRoomVSF::DestroyRoom(GameEntity&) const {
  Destroy(Contexts::sharedInstance().game().darkestDungeonCheckpointEntity());
}

void DarkestDungeonGamblerRoomVSF::CreateRoom(GameEntity&) const {
  // The prizes are drawn here, while the room is being built, so they are settled before the first
  // pick. An unset `costs` becomes an empty list.
  DDX::CreateRoomObject("Prefabs/DarkestDungeon/OneArmedBandit", DDX::GamblerPosition)
      .AddDarkestDungeonGambler(CreateRewards(), {}, costs.IsNull() ? std::vector<double>{} : costs.GetValue(nullptr));
}

void DarkestDungeonGamblerRoomVSF::DestroyRoom(GameEntity&) const {
  Destroy(Contexts::sharedInstance().game().darkestDungeonGamblerEntity());
}

std::vector<DarkestDungeonGamblerComponent_Reward> DarkestDungeonGamblerRoomVSF::CreateRewards() {
  std::vector<DarkestDungeonGamblerComponent_Reward> rewards;
  // Index 0 is fixed rather than drawn, so this prize ignores the entry's weight and required
  // room. The two below go through the weighted draw and respect both.
  rewards.push_back({0, RewardType::Good, false, Seed()});
  rewards.push_back({DDX::GetRandomRewardIndex(RewardType::Good), RewardType::Good, false, Seed()});
  rewards.push_back({DDX::GetRandomRewardIndex(RewardType::Super), RewardType::Super, false, Seed()});
  // Comes last, so a prize's position does not tell which of the three it is.
  RandomUtils::Shuffle(rewards);
  return rewards;
}

void DarkestDungeonGamblerRoomVSF::DescribeFields(ScriptFields& fields) { fields.Add("costs", costs); }
