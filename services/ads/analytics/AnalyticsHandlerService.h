#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/services/AbstractService.h"
#include "framework/utils/JsonFwd.h"
#include "framework/utils/OrderedMap.h"
#include "services/ads/analytics/AnalyticsEventType.h"

class IAnalyticsService;
class MetaEntity;
class UIPopupLayer;
struct PopupEventArgs;

// The game's analytics: its payload fields and core events.
class AnalyticsHandlerService final : public AbstractService {
 public:
  // Listens to popup openings from here until OnDestroy.
  explicit AnalyticsHandlerService(IAnalyticsService* analyticsService);
  ~AnalyticsHandlerService() override;

  void OnInit() override;
  void OnDestroy() override;

  // One item of a "gear_system" event.
  struct ItemData {
    std::string itemId;
    int32_t itemLevel = 0;
    std::string itemRarity;  // the rarity's name
  };

  // Registers the fields that ride on every event; read anew for each event.
  void SetPayloads();

  // "econ_earn" and "econ_spend": why a currency changed and by how much.
  void SendEconEarnEvent(const std::string& currency, const std::string& type, int32_t amount,
                         const std::string& itemId);
  void SendEconSpendEvent(const std::string& currency, const std::string& type, int32_t amount,
                          const std::string& itemId);
  // "w_level_up" in a world other than the main one; else "level_up" and the
  // milestone of the level just completed.
  void SendLevelUp();
  // "camp_upgrade": a camp step completed by hand.
  void SendCampUpgradeEvent();
  // "hero_upgrade" with the bought skill's "upgrade_index".
  void SendHeroUpgradeEvent(int32_t index);
  // "worker_house": the worker house opened, with the equipped workers.
  void SendWorkerHouseEvent();
  // "box_open": a chest opened, with what it gave (reward id to amount) as
  // JSON text.
  void SendBoxOpenEvent(const std::string& boxId, const std::string& type,
                        const OrderedMap<std::string, double>& totals);
  // "daily_reward": a login day's reward granted, by the day's index.
  void SendDailyRewardEvent(int32_t dayIndex);
  // "task_complete": a claimed task (with its chain step), its set and what
  // it gave as JSON text.
  void SendTaskCompleteEvent(const std::string& taskId, const std::string& taskSetId,
                             const OrderedMap<std::string, double>& totals);
  // "airdrop": a step of the airdrop ("open", "success_iap", "success_rv"),
  // the pack's store id, its chances left and the whole seconds to the
  // airdrop's end.
  void SendAidropEvent(const std::string& step, const std::string& sku, int32_t chances);
  // "iap_shop_funnel": one step of a shop visit, with the visit's index,
  // source, last selected item, purchases and duration so far.
  void SendIAPFunnelEvent(const std::string& step);
  // "world_change": the world left and the seconds spent since the last change.
  void SendWorldChange(const std::string& worldId, double duration);
  // "gear_system": what happened to the player's gear ("collect", "equip",
  // "upgrade" ...) and the items it happened to.
  void SendGearSystemEvent(const std::string& type, const std::vector<ItemData>& items);
  // "upgrade_plant": a plant kind and the level it was upgraded to.
  void SendUpgradePlantEvent(const std::string& plantId, int32_t level);
  // "ui_click": a tap on a HUD button, by what it opens.
  void SendUIClickEvent(const std::string& type);
  // "comic_strip": a dialogue shown ("start"), moved on ("next") or ended
  // ("finish"), with its id and the line it is at.
  void SendComicStripEvent(const std::string& dialogueId, int32_t step, const std::string& type);
  // "level_start": a map island's level and how often it has been started.
  void SendLevelStartEvent(const std::string& levelId, int32_t levelIndex);
  // "complete" when the level's rewards are claimed, "leave" from the leave popup.
  void SendLevelEndEvent(const std::string& levelId, const std::string& endType);
  // "start" or "complete" of a map building.
  void SendMetaBuilding(const std::string& buildingId, const std::string& type);
  // "task_completed": a chapter's task the player paid for.
  void SendTaskCompletedEvent(const std::string& chapterId, const std::string& taskId);
  // "booster": a booster's type and what happened to it.
  void SendBoosterEvent(const std::string& boosterType, const std::string& boosterState);
  // "ingame_event": a step of an in-game event, the seconds left and the
  // currencies won (null when none are given).
  void SendInGameEventEvent(const std::string& eventId, const std::string& step, double duration,
                            const std::optional<std::map<std::string, double>>& rewards);
  // "event_funnel": a step of the player's way into an in-game event and the
  // event's live seconds left, never below 0.
  void SendEventFunnelEvent(const std::string& eventId, const std::string& step, double secondsLeft);
  // "event_reward": an event's payment at collection: the level reached,
  // whether the extra final reward was bought, and the totals paid.
  void SendEventRewardEvent(const std::string& eventId, int32_t lastLevel, bool nextRewardPurchase,
                            const OrderedMap<std::string, double>& rewards);
  // "bfly_funnel": a step of the butterfly event, with its number, level,
  // the butterflies caught toward the level, the level's goal and the
  // seconds to its reset. Nothing without an event; the event is kept.
  void SendButterflyEvent(const std::string& type, MetaEntity* event, int32_t goal);
  // "production": what happened at a producer of the given level.
  void SendProductionEvent(const std::string& producerId, int32_t producerLevel, const std::string& type,
                           const std::string& productId);
  // "mini_game_complete": a finished mini-game round, its score and its length in seconds.
  void SendMiniGameCompleteEvent(const std::string& type, double score, double duration);
  // "dungeon_complete": a dungeon run left by its claim ("complete") or by
  // giving up ("failed"), with what it paid (null when nothing), the hero's
  // dungeon skills, the seconds spent and the level, revives and wave of the
  // run.
  void SendDungeonCompleteEvent(const std::string& type, const std::optional<OrderedMap<std::string, double>>& rewards,
                                double duration, const OrderedMap<std::string, int32_t>& skills);
  // "treasure_mine_event": a mine run's start, completion or quit, with the
  // totals it granted (empty text when none were granted) and its seconds.
  void SendTreasureMineEvent(const std::string& type, const std::optional<OrderedMap<std::string, double>>& rewards,
                             double duration);
  // "dice_event": a step of the road board ("enter", "finish", "give_up"),
  // the run's reward totals when any, and the seconds since entering.
  void SendDiceEventEvent(const std::string& type, const std::optional<OrderedMap<std::string, double>>& rewards,
                          double duration);
  // "darkest_dungeon_event": a step of a dungeon run, what it paid and its room.
  void SendDarkestDungeonEvent(const std::string& type, const std::optional<OrderedMap<std::string, double>>& rewards,
                               int32_t roomNumber);
  // "dungeon_skill_select": the skill picked between waves and the ones passed over.
  void SendDungeonSkillSelectEvent(const std::pair<std::string, int32_t>& selected,
                                   const OrderedMap<std::string, int32_t>& notSelected);
  // "offline_gain": what was gathered while away, over how many seconds.
  void SendOfflineGainEvent(const std::string& type, double duration, const OrderedMap<std::string, int32_t>& rewards);
  // "crate_collect": a land, sea or premium sea crate collected.
  void SendCrateCollectEvent();
  // "plinko_event": the board entered ("start") or its rewards claimed
  // ("win" or "leave"), with the score, the totals (empty text when none)
  // and the seconds since entering.
  void SendPlinkoEvent(const std::string& type, double totalScore,
                       const std::optional<OrderedMap<std::string, double>>& rewards, double duration);
  // "ftue": a screen seen in the player's first session; nothing later.
  void SendFTUEEvent(const std::string& screenName);
  // "popup", "order_complete" and "social" are offered for features that
  // want them; the game sends none of them today.
  void SendPopupEvent(const std::string& popupId, bool forced);
  void SendOrderCompleteEvent(const std::string& type);
  void SendSocialEvent(const std::string& category, const std::string& type, const std::string& typeVal);

  // Seconds until the next energy unit; 0 while energy is not recharging.
  double GetRemainingTimerForNewLife() const;

  // The payload's readings, each with its fallback when the data is absent.
  std::string GetWorldId() const;
  int32_t GetWorldLevel() const;
  int32_t GetItemCountByType(const std::string& type) const;
  int32_t GetTreasureMineEventIndex() const;
  // The equipped items that are not workers, and the equipped workers, by
  // slot id and index.
  Json GetItemPayload() const;
  Json GetWorkerPayload() const;

  // Console printouts: one "Name: value " line each, then a rule of 48 "-".
  std::string PrintSessionInfo() const;
  std::string PrintLifetimeStats() const;

  // Sends one event; every event method ends here. The line it logs lets a
  // headless run show what was reported.
  void TrackEvent(const std::string& key, const Json& eventData, AnalyticsEventType type);
  // The same, echoing `logged` in place of the data sent.
  void TrackEvent(const std::string& key, const Json& eventData, AnalyticsEventType type, const Json& logged);

 private:
  void SendEconEvent(const char* key, const std::string& currency, const std::string& type, int32_t amount,
                     const std::string& itemId);

  void OnPopupOpen(UIPopupLayer* layer, const PopupEventArgs& args);
  void StopListening();

  IAnalyticsService* analyticsService;
  // The butterfly event of the last "bfly_funnel".
  MetaEntity* eventMetaEntity = nullptr;
  bool listening = false;
};
