// The player-data steps, one per version that changed the meta record.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/PopupActions.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "framework/utils/JsonShown.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/player/migrations/InGameMessagePopupProperties.h"
#include "game/player/migrations/MigrateExtensions.h"
#include "game/player/migrations/MigrateTo0_86_0.h"
#include "game/player/migrations/StoredComponents.h"
#include "game/tasks/tutorial/TutorialPersistency.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "generated/game/shop/chain_offers/chain_offers.ecs.h"
#include "platform/engine/Engine.h"
#include "save/GameSaveData.h"
#include "save/SaveService.h"
#include "services/engagement/ab_tests/ICrmService.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/localization/ILocalizationService.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"

namespace MigrateExtensions {

namespace {

using StoredComponents::Has;
using StoredComponents::Read;
using StoredComponents::ReadId;
using StoredComponents::RemoveFromEnd;
using StoredComponents::StoreBack;
using Gift = std::vector<std::pair<std::string, RewardEntry>>;

// The item ids below are matched against stored "ConfigId" values, so a changed constant would
// make an owned item look missing and be given again.
constexpr const char* kHorse = "dv_mount_horse";
constexpr const char* kRabbit = "dv_item_pet_rabbit";
constexpr const char* kDiamond = "diamond";
// The popup shows this amount and its close grants it, so one constant keeps the two equal.
constexpr double kUpdateGift = 1000;
constexpr const char* kDungeonEvent = "dv_dungeon_event";

// The item type of a configuration id; empty without an item configuration.
std::string ItemType(const std::string& id) {
  // An id that has left the configuration gives an empty type, so a step that looks for pets
  // passes that item over.
  if (!ConfigManager::HasConfig(id)) return {};
  const ConfigEntity* config = ConfigManager::GetConfig(id);
  return config->hasItemConfig() ? config->itemConfig().type : std::string();
}

// Whether a map of the record's items is of that configuration id; maps
// that do not read are passed over.
bool RecordHasItem(const MetaSaveData& record, const std::string& itemId) {
  // A record without an items array owns nothing.
  if (!record.items.is_array()) return false;
  return std::any_of(record.items.begin(), record.items.end(), [&](const Json& map) {
    try {
      // ReadId gives none for a map without the id, and none never equals a string.
      return ReadId(map, "ConfigId") == itemId;
    } catch (const std::exception&) {
      // The error stays inside this one map, so the search still reaches the maps after it.
      return false;
    }
  });
}

// Creates the gift item (Common, forced). An item the configuration lacks
// is left out with an error: refusing the whole record for it would cost
// the player everything else.
MetaEntity* CreateGiftItem(MetaContext* meta, const std::string& itemId) {
  // Null is also the answer for a left-out item, so a caller that uses the result has to check it.
  if (meta == nullptr) return nullptr;
  if (!ConfigManager::HasConfig(itemId) || !ConfigManager::GetConfig(itemId)->hasItemConfig()) {
    Dbg::LogError("The migration left out the item " + itemId + ", which has no item configuration");
    return nullptr;
  }
  // The item becomes an entity of the meta context; record.items is not touched.
  return ItemExtensions::CreateItem(*meta, itemId, ItemRarity::Common, true);
}

// Serves lists whose elements are strings or can be compared with one, by a linear search.
template <class List>
bool Contains(const List& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Keeps the list's order and makes a repeated call harmless, since a value already there is not
// added again.
void AddOnce(std::vector<std::string>& list, const std::string& value) {
  if (!Contains(list, value)) list.push_back(value);
}

// A map without a status counts as NotActive, the same as one that stores it. Steps that must
// spare events without a status therefore ask Has first.
InGameEventStatusComponent_Status StatusOf(const Json& map) {
  std::optional<InGameEventStatusComponent> status = Read<InGameEventStatusComponent>(map, "InGameEventStatus");
  return status ? status->value : InGameEventStatusComponent_Status::NotActive;
}

// Picks the dungeon event only while its status is strictly below the limit, by the order of the
// enumeration values. An event whose status equals the limit stays, and so does one with no status
// at all.
bool IsDungeonEventBefore(const Json& map, InGameEventStatusComponent_Status below) {
  if (ReadId(map, "UniqueId") != kDungeonEvent || !Has(map, "InGameEventStatus")) return false;
  return StatusOf(map) < below;
}

// The last "xp" currency of the list that has an amount; 0 when none.
double XpAmount(const Json& currencies) {
  if (!currencies.is_array()) return 0;
  // An xp entry without a Currency component does not end the search; the entry before it is tried
  // next. A component that does not read throws to the caller.
  for (auto it = currencies.rbegin(); it != currencies.rend(); ++it) {
    if (ReadId(*it, "UniqueId") != "xp") continue;
    if (std::optional<CurrencyComponent> currency = Read<CurrencyComponent>(*it, "Currency")) return currency->amount;
  }
  return 0;
}

// The record's map progression; none without one.
std::optional<MapProgressionComponent> MapProgressionOf(const MetaSaveData& record) {
  // Read insists on an object, so a null progression has to be answered here or it would throw.
  if (record.mapProgression.is_null()) return std::nullopt;
  return Read<MapProgressionComponent>(record.mapProgression, "MapProgression");
}

// The update gift: a message whose close flies and grants the diamonds.
void QueueUpdateGift(ActionQueueService* queues, MetaContext* meta, std::string title, std::string text,
                     std::string buttonText, std::optional<CurrencyEventData> reason) {
  if (queues == nullptr || meta == nullptr) return;
  // This list is for display: it feeds the popup and the flying objects, while the balance changes
  // through AddCurrency.
  Gift rewards = {{kDiamond, RewardViewModel::FromAmount(kUpdateGift)}};
  // Everything is captured by value because the popup is filled when its action runs, after this
  // function's arguments are gone.
  std::function<void(InGameMessagePopupProperties&)> fill = [=](InGameMessagePopupProperties& p) {
    p.title = title;
    p.text = text;
    p.buttonText = buttonText;
    p.rewards = rewards;
    // The diamonds are added at the close, not when the popup is queued. The raw meta pointer is
    // kept until then, so the context has to outlive the queued popup.
    p.onClose = [meta, rewards, reason] {
      FlyingObjectHelper::CreateFlyingObjects(rewards);
      CurrencyExtensions::AddCurrency(*meta, kDiamond, kUpdateGift, reason);
    };
  };
  // Pushing to the default queue lets the popup take its turn with the other queued actions.
  queues->DefaultQueue().Push(std::make_unique<ShowPopupAction>(UIViews::Popup::IngameMessage, std::move(fill)));
}

// The order matters: the data is saved first, so that a service that then reloads finds the
// changed state and not the old one.
void SaveTutorial(TutorialPersistency& persistency, TutorialPersistency::Data& tutorial, TutorialService* service) {
  persistency.ForceSave(tutorial, true);
  if (service != nullptr) service->ReloadData();
}

}  // namespace

// Gives the rabbit from level 30 and the horse from level 25 to a player whose record lacks them.
// At level 27 with neither, only the horse is given; at level 30 both are, the rabbit first. The
// items are created during the step, while the popup that shows them is left in `gifts` as a
// callback.
void PlayerMigration::MigrateTo0_11_0(const std::string& oldVersion, const std::string& newVersion,
                                      MetaSaveData& record) {
  bool horse = false;
  bool rabbit = false;
  if (record.items.is_array()) {
    for (const Json& map : record.items) {
      try {
        const std::optional<std::string> id = ReadId(map, "ConfigId");
        // Once found, an item stays found, whatever the later maps hold.
        horse = horse || id == kHorse;
        rabbit = rabbit || id == kRabbit;
      } catch (const std::exception&) {
        // A map that does not read owns nothing.
      }
    }
  }
  Gift gift;
  // An item enters the gift list only when it was really created, so the popup cannot show one
  // that was left out.
  auto grant = [&](const char* itemId) {
    if (MetaEntity* item = CreateGiftItem(services.meta, itemId))
      gift.emplace_back(itemId, RewardViewModel::FromItem(*item));
  };
  if (!rabbit && record.playerLevel >= 30) grant(kRabbit);
  if (!horse && record.playerLevel >= 25) grant(kHorse);
  // Without a queue the items are still created; only their presentation is dropped.
  if (!gift.empty() && services.actionQueues != nullptr) {
    ActionQueueService* queues = services.actionQueues;
    // The callback owns a copy of the gift list, since it can run after this step has returned.
    gifts.push_back([queues, gift] {
      FlyingObjectHelper::CreateFlyingObjects(gift);
      std::function<void(RewardPopupProperties&)> fill = [gift](RewardPopupProperties& p) {
        p.items = gift;
        p.autoOpen = true;
      };
      queues->DefaultQueue().Push(std::make_unique<ShowPopupAction>(UIViews::Popup::Reward, std::move(fill)));
    });
  }
  Dbg::Log("Migrated user from " + oldVersion + " to " + newVersion +
           " (currentLevel: " + std::to_string(record.playerLevel) + ")");
}

// Three independent parts: a copy of the database, the move of the board data and an xp reset at
// level 115. A failure in the copy is reported and the other two still run.
void PlayerMigration::MigrateTo0_12_0(MetaSaveData& record) {
  const std::filesystem::path& dir = engine::Engine::Current().config().dataDir;
  try {
    // Thrown so that a missing folder takes the same reporting path as a failed copy.
    if (dir.empty()) throw std::runtime_error("no data folder holds the database");
    const std::filesystem::path copy = dir / "gameDB-before-0120";
    // An existing copy is never overwritten. If the step runs again, the first copy, taken before
    // the changes, survives.
    if (!std::filesystem::exists(copy)) std::filesystem::copy_file(dir / "gameDB", copy);
    Dbg::Log("Kept the database as it was before 0.12.0 at " + copy.string());
  } catch (const std::exception& e) {
    Report(e, "The database could not be kept as it was before 0.12.0");
  }

  if (services.save != nullptr) {
    // An old board that does not read is kept aside alone, never costing the player.
    if (std::optional<BoardSaveData> board = services.save->LoadOrSetAside<BoardSaveData>("board_data")) {
      // These four parts are copied from the player record into the board, replacing what the old
      // board held; the record keeps its own.
      board->plants = record.plants;
      board->warehouse = record.warehouse;
      board->butterflyEvent = record.butterflyEvent;
      board->buildingUnlocking = record.buildingUnlocking;
      // The board is read under "board_data" and written under "dv_world_main", so the old entry
      // is not overwritten. With no old board nothing is written here.
      services.save->Set("dv_world_main", *board, true);
    }
  }

  // Only level 115 exactly is reset; 114 and 116 keep their xp.
  if (record.playerLevel != 115 || !record.currencies.is_array()) return;
  try {
    for (Json& map : record.currencies) {
      if (ReadId(map, "UniqueId") != "xp") continue;
      std::optional<CurrencyComponent> currency = Read<CurrencyComponent>(map, "Currency");
      if (!currency) continue;
      currency->amount = 0;
      // Each entry is stored as soon as it is changed, so an error in a later one does not undo
      // it.
      StoreBack(map, "Currency", *currency);
    }
  } catch (const std::exception& e) {
    Report(e, "The xp of level 115 could not be reset");
  }
}

// Raises every stored pet except the rabbit to Legendary. The type comes from the configuration,
// so a pet whose id is no longer configured keeps its rarity.
void PlayerMigration::MigrateTo0_31_0(MetaSaveData& record) {
  if (!record.items.is_array()) return;
  for (Json& map : record.items) {
    // The try sits inside the loop so that one unreadable item costs only itself.
    try {
      const std::optional<std::string> id = ReadId(map, "ConfigId");
      if (!id || *id == kRabbit || ItemType(*id) != "Pet") continue;
      std::optional<ItemComponent> item = Read<ItemComponent>(map, "Item");
      if (!item) continue;
      item->rarity = ItemRarity::Legendary;
      // Read returns a copy, so the new rarity would be lost without this.
      StoreBack(map, "Item", *item);
    } catch (const std::exception& e) {
      Dbg::LogError(std::string("Skipped an item the 0.31.0 migration could not read: ") + e.what());
    }
  }
}

// Frees slots that are claimed twice and makes three named pets Legendary, in one pass over the
// items.
void PlayerMigration::MigrateTo0_31_1(MetaSaveData& record) {
  if (!record.items.is_array()) return;
  // The slots claimed so far, as pairs of slot id and index; index 0 and index 1 of the same slot
  // id do not clash.
  std::set<std::pair<std::string, int32_t>> slots;
  for (Json& map : record.items) {
    try {
      // Runs for every item, before the pet checks below skip the others. The first item in list
      // order keeps the slot: if the first and third both hold index 0 of one slot, the third
      // loses its EquippedItem but stays owned.
      if (std::optional<EquippedItemComponent> equipped = Read<EquippedItemComponent>(map, "EquippedItem"))
        if (!slots.emplace(equipped->slotId, equipped->slotIndex).second) map.erase("EquippedItem");
      const std::optional<std::string> id = ReadId(map, "ConfigId");
      if (!id || ItemType(*id) != "Pet") continue;
      if (*id != "dv_item_pet_crab" && *id != "dv_item_pet_panda" && *id != "dv_item_pet_duck") continue;
      std::optional<ItemComponent> item = Read<ItemComponent>(map, "Item");
      // A pet that is already Legendary is left exactly as stored, with no rewrite.
      if (!item || item->rarity == ItemRarity::Legendary) continue;
      item->rarity = ItemRarity::Legendary;
      StoreBack(map, "Item", *item);
    } catch (const std::exception& e) {
      Dbg::LogError(std::string("Skipped an item the 0.31.1 migration could not read: ") + e.what());
    }
  }
}

void PlayerMigration::MigrateTo0_41_0(MetaSaveData& record) {
  if (record.playerLevel >= 30) {
    // Local copies let the callback capture the two pointers instead of this migration object.
    ActionQueueService* queues = services.actionQueues;
    MetaContext* meta = services.meta;
    gifts.push_back([queues, meta] {
      QueueUpdateGift(queues, meta, "Update Gift",
                      "Here's a little reward for updating your game, on us.\nThanks for playing Dovrin Land!\n",
                      "Claim", std::nullopt);
    });
  }
  if (!record.shopData.is_object()) return;
  // A missing or null expiredProducts means that there is nothing to clear, while any other
  // non-object is an error that leaves this step as a JsonReadError.
  auto expired = record.shopData.find("expiredProducts");
  if (expired == record.shopData.end() || expired->is_null()) return;
  if (!expired->is_object())
    throw JsonReadError("shopData.expiredProducts: expected an object, got " + JsonShown(*expired));
  // With their entries gone, these three packs no longer count among the expired products.
  for (const char* pack : {"dv_iap_pirate_pack", "dv_iap_sailor_pack", "dv_iap_island_pack"}) expired->erase(pack);
}

void PlayerMigration::MigrateTo0_43_0(MetaSaveData& record) {
  // Read once, so that all events are compared with the same moment.
  const DateTime now = services.UtcNow();
  RemoveFromEnd(record.inGameEvents, "the rotating events", [&](const Json& map) {
    if (!Has(map, "RotatingInGameEvent")) return false;
    std::optional<LiveInGameEventComponent> live = Read<LiveInGameEventComponent>(map, "LiveInGameEvent");
    // An event is removed only when its tease date is still ahead. One whose date is exactly now
    // or past stays, as does one without live data.
    return live && live->teaseDate > now;
  });
}

void PlayerMigration::MigrateTo0_47_0(MetaSaveData& record) {
  // Only changes the energy; nothing is removed.
  RemoveFromEnd(record.currencies, "the energy", [](Json& map) {
    // The scan is borrowed for its walk and its error handling: this function changes the entry
    // and returns false, so no entry is erased. The first unreadable entry ends the walk with a
    // warning.
    if (ReadId(map, "UniqueId") != "energy") return false;
    if (std::optional<CurrencyComponent> currency = Read<CurrencyComponent>(map, "Currency")) {
      // Sets the amount rather than adding to it: 5 becomes 30, and so does 80.
      currency->amount = 30;
      StoreBack(map, "Currency", *currency);
    }
    return false;
  });
}

// The leading :: reaches the global namespace of that name; without it the name would mean this
// method.
void PlayerMigration::MigrateTo0_86_0(MetaSaveData& record) { ::MigrateTo0_86_0::Migrate(record, services); }

// Recomputes the map progression, repairs the tutorial at level 7 and moves the chain offers' end
// dates, in that order. One try covers all three, so an error skips what follows but keeps what
// was already stored in the record.
void PlayerMigration::MigrateTo0_89_0(MetaSaveData& record) {
  try {
    ConfigContext& config = Contexts::sharedInstance().config();
    if (std::optional<MapProgressionComponent> progression = MapProgressionOf(record)) {
      double passed = 0;
      if (config.hasMapProgressionConfig()) {
        const auto& levels = config.mapProgressionConfig().levels;
        // The level at currentIndex is included, so index 1 sums two requirements. A negative
        // index sums none, and an index beyond the table stops at its end.
        for (int32_t i = 0; i <= progression->currentIndex && i < static_cast<int32_t>(levels.size()); ++i)
          passed += levels[static_cast<size_t>(i)].requirement;
      }
      // For example, with 500 accumulated xp, passed requirements of 100 and 200 and 40 xp in the
      // currencies, the progression becomes 500 - 300 + 40 = 240.
      progression->progression = AccumulatedXp(record.playerLevel) - passed + XpAmount(record.currencies);
      StoreBack(record.mapProgression, "MapProgression", *progression);
    }

    if (record.playerLevel == 7) {
      TutorialPersistency persistency(services.save);
      TutorialPersistency::Data tutorial = persistency.Load();
      // A player who has finished the "items" flow is not sent back into it.
      if (!Contains(tutorial.data.completedFlows, "items")) {
        tutorial.data.completedSteps.emplace_back("items_0.1");
        const std::optional<MapProgressionComponent> progression = MapProgressionOf(record);
        tutorial.data.checkpoint.flowId = "items";
        // A map index other than 0 resumes at the later step; index 0, or no progression at all,
        // resumes at "items_0.2".
        tutorial.data.checkpoint.stepId = progression && progression->currentIndex != 0 ? "items_0.4" : "items_0.2";
        SaveTutorial(persistency, tutorial, services.tutorial);
      }
    }

    if (!record.chainOffers.is_array()) return;
    for (Json& map : record.chainOffers) {
      std::optional<ChainOffersComponent> offer = Read<ChainOffersComponent>(map, "ChainOffers");
      // An end date on the 1st stays as it is; one on the 7th moves to the 8th. The step keeps no
      // mark of the shift, so a second run would move the date again.
      if (!offer || offer->endDate.DayOfMonth() == 1) continue;
      offer->endDate = offer->endDate.AddDays(1);
      StoreBack(map, "ChainOffers", *offer);
    }
  } catch (const std::exception&) {
    // This step gives up quietly on what it cannot read.
  }
}

void PlayerMigration::MigrateTo0_91_0(MetaSaveData& record) {
  // An event at Teaser or later stays.
  RemoveFromEnd(record.inGameEvents, "the dungeon event",
                [](const Json& map) { return IsDungeonEventBefore(map, InGameEventStatusComponent_Status::Teaser); });
}

// Brings unlocked features, their items, the totems and the tutorial into line with the player's
// level, then leaves a gift. The tutorial is edited as a loaded value and saved once at the end,
// so an error on the way leaves its stored form unsaved, while changes already made to the record
// remain.
void PlayerMigration::MigrateTo0_93_0(MetaSaveData& record) {
  try {
    TutorialPersistency persistency(services.save);
    TutorialPersistency::Data tutorial = persistency.Load();
    // An item that the record already holds is not created again.
    auto create = [&](const std::string& itemId) {
      if (!RecordHasItem(record, itemId)) CreateGiftItem(services.meta, itemId);
    };
    if (!record.featureUnlock.is_null()) {
      if (std::optional<MetaFeatureUnlockComponent> unlock =
              Read<MetaFeatureUnlockComponent>(record.featureUnlock, "MetaFeatureUnlock")) {
        ConfigContext& config = Contexts::sharedInstance().config();
        if (config.hasPlayerLevelConfig()) {
          const auto& levels = config.playerLevelConfig().levels;
          // Entry i belongs to level i + 2, so a player at level 5 gets entries 0 to 3 and one at
          // level 1 gets none. The size check covers a level beyond the configured table.
          for (int32_t i = 0; i <= record.playerLevel - 2 && i < static_cast<int32_t>(levels.size()); ++i) {
            for (const std::string& feature : levels[static_cast<size_t>(i)].features) {
              AddOnce(unlock->unlockedFeatures, feature);
              // A feature may also bring an item or a finished tutorial flow; the two tables are
              // looked up independently, and a feature in neither is just unlocked.
              if (auto item = FeatureItems.find(feature); item != FeatureItems.end()) create(item->second);
              if (auto flow = Tutorials.find(feature); flow != Tutorials.end())
                AddOnce(tutorial.data.completedFlows, flow->second);
            }
          }
        }
        // Stores the list once after all levels, since `unlock` is a copy of the stored component.
        StoreBack(record.featureUnlock, "MetaFeatureUnlock", *unlock);
      }
      // The comparison is strict: a totem listed at level 10 is created from level 11 on. This
      // needs a featureUnlock entry in the record, but not a readable component inside it.
      for (const auto& [level, totem] : Totems)
        if (level < record.playerLevel) create(totem);
    }

    TutorialData::Checkpoint& checkpoint = tutorial.data.checkpoint;
    // A flow id that the table does not name is kept as it is.
    if (checkpoint.flowId)
      if (auto flow = TutorialCheckpointConversionFlow.find(*checkpoint.flowId);
          flow != TutorialCheckpointConversionFlow.end())
        checkpoint.flowId = flow->second;
    if (checkpoint.stepId) {
      if (auto step = TutorialCheckpointConversionStep.find(*checkpoint.stepId);
          step != TutorialCheckpointConversionStep.end()) {
        // A table entry without a value marks a step with no successor.
        if (step->second) {
          checkpoint.stepId = step->second;
        } else {
          // Clears the flow together with the step, even if the flow id was converted just above;
          // this is why the flow is handled first.
          checkpoint = {};
        }
      }
    }

    // Without a CRM service the player counts as outside the variant and gets the gift.
    if (services.crm == nullptr || !services.crm->IsInThisVariant("dv-no-meta-test", "dv-nm-no-meta")) {
      auto translate = [&](const char* term) {
        // Without a localization service the term itself is shown as the text.
        return services.localization != nullptr ? services.localization->GetTranslation(term) : std::string(term);
      };
      ActionQueueService* queues = services.actionQueues;
      MetaContext* meta = services.meta;
      // The texts are translated now and carried as strings, so the callback needs no localization
      // service later.
      gifts.push_back([queues, meta, title = translate("UI/migration/title"), text = translate("UI/migration/0_93_0"),
                       button = translate("UI/task/claim")] {
        QueueUpdateGift(queues, meta, title, text, button, CurrencyEventData{"version_update", "0.93.0"});
      });
    }
    SaveTutorial(persistency, tutorial, services.tutorial);
  } catch (const std::exception& e) {
    Dbg::LogError(std::string("The 0.93.0 migration stopped: ") + e.what());
  }
}

void PlayerMigration::MigrateTo0_95_0(MetaSaveData& record) {
  // Applies to every event, not just the dungeon one. Has spares events that carry no status,
  // which StatusOf would otherwise report as NotActive.
  RemoveFromEnd(record.inGameEvents, "the events not started", [](const Json& map) {
    return Has(map, "InGameEventStatus") && StatusOf(map) < InGameEventStatusComponent_Status::Started;
  });
}

void PlayerMigration::MigrateTo0_100_1(MetaSaveData& record) {
  if (!record.chainOffers.is_array()) return;
  try {
    std::set<std::string> seen;
    // Walking from the end keeps the last of several equal ids and leaves the indices still to
    // visit valid after an erase. For the ids A, B, A the entry at index 2 stays and the one at
    // index 0 goes. An empty array never enters the loop.
    for (size_t i = record.chainOffers.size(); i-- > 0;) {
      const std::optional<std::string> id = ReadId(record.chainOffers[i], "UniqueId");
      // An offer without an id cannot be a duplicate and stays.
      if (id && !seen.insert(*id).second) record.chainOffers.erase(i);
    }
  } catch (const std::exception&) {
    // This step gives up quietly on what it cannot read.
  }
}

void PlayerMigration::MigrateTo0_101_0(MetaSaveData& record) {
  // The limit is one of the later statuses here: an event at Teaser, which the 0.91.0 step keeps,
  // is removed as well.
  RemoveFromEnd(record.inGameEvents, "the dungeon event",
                [](const Json& map) { return IsDungeonEventBefore(map, InGameEventStatusComponent_Status::Started); });
}

void PlayerMigration::MigrateTo0_103_0(MetaSaveData& record) {
  if (!record.statsData) return;
  // Set before the configuration is consulted, so it holds even when there is no premium sea
  // configuration.
  record.statsData->unlockedPremiumSeaTrigger = true;
  ConfigContext& config = Contexts::sharedInstance().config();
  if (!config.hasPremiumSeaConfig()) return;
  // With an unlock level of 20, a player at 20 counts as having been shown it and a player at 19
  // does not.
  record.statsData->showedPremiumSeaTrigger = record.playerLevel >= config.premiumSeaConfig().unlockLevel;
}

// Drops chain offers that the configuration no longer knows and repeated ones, then closes one
// tutorial flow and clears checkpoints in three others. An error among the offers ends the step
// before the tutorial is touched.
void PlayerMigration::MigrateTo0_104_0(MetaSaveData& record) {
  try {
    if (record.chainOffers.is_array()) {
      ConfigContext& config = Contexts::sharedInstance().config();
      std::set<std::string> seen;
      for (size_t i = record.chainOffers.size(); i-- > 0;) {
        const Json& map = record.chainOffers[i];
        if (const std::optional<std::string> id = ReadId(map, "UniqueId")) {
          // The last entry with a given id is the one kept, as the walk starts at the end.
          if (!ConfigManager::HasConfig(*id) || !seen.insert(*id).second) {
            record.chainOffers.erase(i);
            // `map` refers into the array at the erased place, so this round must not use it
            // again.
            continue;
          }
        }
        std::optional<ChainOffersComponent> offer = Read<ChainOffersComponent>(map, "ChainOffers");
        // Without any chain offer data, each offer that has a ChainOffers component is removed.
        if (offer && (!config.hasChainOfferData() || !config.chainOfferData().offers.contains(offer->type)))
          record.chainOffers.erase(i);
      }
    }
    TutorialPersistency persistency(services.save);
    TutorialPersistency::Data tutorial = persistency.Load();
    AddOnce(tutorial.data.completedFlows, "hero_bot_10_5");
    const std::optional<std::string>& flow = tutorial.data.checkpoint.flowId;
    // A checkpoint in any other flow is kept.
    if (flow && (*flow == "cthulhu" || *flow == "hero_bot_camp" || *flow == "hero_bot_control"))
      tutorial.data.checkpoint = {};
    SaveTutorial(persistency, tutorial, services.tutorial);
  } catch (const std::exception&) {
    // This step gives up quietly on what it cannot read.
  }
}

}  // namespace MigrateExtensions
