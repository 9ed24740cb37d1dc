// The side column on a level-8 player's home island: a currency change heard
// by every button of the column (each event, offer, pass and feature the
// player has running), beside the same change heard by the backpack alone;
// and a frame of the advert removal's once-a-second poll.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "game/shop/funds/FundExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "screens/side/DailyRewardToggleablePanelElement.h"
#include "screens/side/DroneToggleablePanelElement.h"
#include "screens/side/DungeonToggleablePanelElement.h"
#include "screens/side/EventToggleablePanelElements.h"
#include "screens/side/FeatureToggleablePanelElements.h"
#include "screens/side/FortuneWheelToggleablePanelElement.h"
#include "screens/side/OfferToggleablePanelElements.h"
#include "screens/side/PassToggleablePanelElements.h"
#include "screens/side/TasksToggleablePanelElement.h"
#include "services/ads/AdsHandlerService.h"

namespace {

using Status = InGameEventStatusComponent_Status;

// Stands in for the side column: the constructor creates currencies, running events and a fund in
// the shared Contexts, starts the meta event systems, and then creates and activates the buttons.
// Earn changes the gold and runs the event systems once, which carries the change to the listening
// buttons; this is the step CurrencyChange times. The destructor undoes it in reverse: buttons,
// event systems, contexts. The advert removal benchmark at the end does not use this class and
// brings up the application and game services itself.
class Column {
 public:
  explicit Column(bool every) {
    contexts.Reset();
    // Only two of the five events created below have an entry here, each with an entrance fee in a
    // different currency. The pass unlocks at level 5, under the player's level of 8, and its
    // duration of 604800 seconds is seven days.
    ConfigManager::LoadJsonData(R"({
      "dv_treasure_mine_event": {"InGameEventConfig": {"freeEntrance": 1, "entranceFeeCurrency": "treasure_mine_ticket",
                                                       "entranceFeeAmount": 2}},
      "dv_plinko_event": {"InGameEventConfig": {"freeEntrance": 1, "entranceFeeCurrency": "gold",
                                                "entranceFeeAmount": 1}},
      "island_fund": {"FundConfig": {"levels": {"1": ["", ""]}, "stageIaps": ["", "sku"], "init": ""}},
      "island_pass": {"IslandPassConfig": {"unlockLevel": 5, "duration": 604800}}})");
    MetaContext& meta = contexts.meta();
    meta.SetPlayerLevel(8);
    meta.SetStats(StatsData{});
    meta.SetWarehouse({});
    contexts.game().SetWorld("dv_world_main");
    // Each currency starts at 10. CurrencyChange starts its own count from the same figure, so its
    // first step is a real change.
    for (const char* id :
         {"gold", "dungeon_ticket", "treasure_mine_ticket", "darkest_dungeon_torch", "road_board_dice"})
      Currency(id, 10);
    for (const char* id : {"dv_treasure_mine_event", "dv_plinko_event", "dv_darkest_dungeon_event",
                           "dv_road_board_event", "dv_dovrin_farm_event"})
      Event(id);
    // The fund id has to match the "island_fund" entry of the configuration loaded above.
    FundExtensions::CreateFund(meta, "island_fund")->isPlayerLevelFund(true);
    events.Add(std::make_unique<MetaEventSystems>(contexts));
    // The event systems are running before the first button is created, so they are in place when
    // the buttons are activated.
    events.Initialize();

    // The backpack is there in both variants, which makes it the baseline; with every button the
    // column has 23 elements, this one and the 22 below.
    Make<BackpackToggleablePanelElement>();
    if (every) {
      Make<DailyRewardToggleablePanelElement>();
      Make<TasksToggleablePanelElement>();
      Make<DroneToggleablePanelElement>();
      Make<DungeonToggleablePanelElement>();
      Make<FortuneWheelToggleablePanelElement>();
      Make<IslandFundToggleablePanelElement>();
      Make<SeasonPassToggleablePanelElement>();
      Make<IslandPassToggleablePanelElement>();
      Make<ChainOffersToggleablePanelElement>();
      Make<SpecialOffersToggleablePanelElement>();
      Make<SkinPacksToggleablePanelElement>();
      Make<AirdropToggleablePanelElement>();
      Make<RadioStationToggleablePanelElement>();
      Make<ExitEventToggleablePanelElement>();
      Make<BazaarToggleablePanelElement>();
      Make<InGameEventsToggleablePanelElement>();
      Make<DungeonEventToggleablePanelElement>();
      Make<DarkestDungeonEventToggleablePanelElement>();
      Make<PlinkoEventToggleablePanelElement>();
      Make<RoadBoardEventToggleablePanelElement>();
      Make<DovrinFarmEventToggleablePanelElement>();
      Make<TreasureMineEventToggleablePanelElement>();
    }
    // Activation waits until all buttons exist and have their badges, since Make fills in
    // notificationIcon only after adding the component.
    for (ToggleablePanelElement* element : elements) element->Activated();
  }
  ~Column() {
    // The buttons are deactivated while the event systems and entities they were activated with
    // are still there.
    for (ToggleablePanelElement* element : elements) element->Deactivated();
    events.TearDown();
    events.DeactivateReactiveSystems();
    contexts.Reset();
  }
  // The gold changes and the changes reach the listening buttons.
  void Earn(double amount) {
    // Setting the amount alone is half of the step; the buttons hear of it when the event systems
    // execute on the next line.
    CurrencyExtensions::SetCurrency(contexts.meta(), "gold", amount);
    events.Execute();
  }
  int Visible() const {
    int n = 0;
    for (const ToggleablePanelElement* element : elements) n += element->IsVisible() ? 1 : 0;
    return n;
  }
  size_t Count() const { return elements.size(); }

 private:
  // Creates one button object with the element T on it and remembers the element. It does not
  // activate it; the constructor does that for all of them together.
  template <class T>
  void Make() {
    engine::GameObject* object = engine::GameObject::Create("Button");
    T* element = object->AddComponent<T>();
    // Decided at compile time: only element types with a notificationIcon member get a badge
    // object, and the others compile without this line.
    if constexpr (requires { element->notificationIcon; })
      element->notificationIcon = engine::Ref<engine::GameObject>(engine::GameObject::Create("Badge", object));
    elements.push_back(element);
  }
  // The unique id is the name by which the currency is known; Earn uses "gold" in the same way.
  void Currency(const std::string& id, double amount) {
    MetaEntity* currency = contexts.meta().CreateEntity();
    currency->AddUniqueId(id);
    currency->AddCurrency(amount);
  }
  // Makes an event that is already running: it is live from the present moment for 86,400 seconds,
  // one day, and its status is set to Started directly.
  void Event(const std::string& id) {
    MetaEntity* event = contexts.meta().CreateEntity();
    event->AddUniqueId(id);
    event->AddInGameEvent(0, std::nullopt);
    // Read once, so both start values are the same instant and the end lies exactly one day after
    // it.
    const DateTime now = LevelRecord::UtcNow();
    event->AddLiveInGameEvent(now, now, now.AddSeconds(86'400));
    event->AddInGameEventStatus(Status::Started);
  }

  // Declared before the event systems and the list of buttons, so the engine is destroyed after
  // both.
  BenchEngine bench;
  Contexts& contexts = Contexts::sharedInstance();
  Feature events;
  // Plain pointers in order of creation. The column deactivates these elements but does not delete
  // them.
  std::vector<ToggleablePanelElement*> elements;
};

// The column is built and activated before the loop, so only the change and its delivery are
// timed.
void CurrencyChange(benchmark::State& state, bool every) {
  Column column(every);
  double gold = 10;
  // The amount grows by one each time, 11 on the first pass and 12 on the second. Setting the same
  // amount again might leave the buttons nothing to react to.
  for (auto _ : state) column.Earn(gold += 1);
  state.counters["buttons"] = static_cast<double>(column.Count());
  // Reported beside the number of buttons, to show how many of those that were created are visible
  // in this set-up.
  state.counters["visible"] = column.Visible();
}

void BM_SideColumn_CurrencyChange_EveryButton(benchmark::State& state) { CurrencyChange(state, true); }
BENCHMARK(BM_SideColumn_CurrencyChange_EveryButton);

void BM_SideColumn_CurrencyChange_BackpackOnly(benchmark::State& state) { CurrencyChange(state, false); }
BENCHMARK(BM_SideColumn_CurrencyChange_BackpackOnly);

// One engine frame with the advert removal's button active: most frames only
// step its waiting routine; one in sixty asks the advert policy.
void BM_SideColumn_RemoveAdsPollFrame(benchmark::State& state) {
  BenchEngine bench;
  Contexts& contexts = Contexts::sharedInstance();
  contexts.Reset();
  // The application services come up before the game services and go down after them, as the two
  // Destroy calls below show.
  AppServices::Initialize();
  GameServices::Initialize();
  // The advert status is set before the button is activated, so it is in place for the button's
  // first check.
  GameServices::AdsHandler()->SetAdsStatus();
  contexts.meta().SetPlayerLevel(8);
  engine::GameObject* root = engine::GameObject::Create("Column");
  auto* element = root->AddComponent<RemoveAdsToggleablePanelElement>();
  element->Activated();
  // The whole engine frame is timed, so the result is an average of the many waiting frames and
  // the few that poll.
  for (auto _ : state) bench->Frame();
  // Read before the button is deactivated, so it shows the state the button had during the
  // measured frames.
  state.counters["visible"] = element->IsVisible() ? 1 : 0;
  element->Deactivated();
  // The object is destroyed at once, while the services its button may use are still up.
  bench->DestroyImmediate(root);
  GameServices::Destroy();
  AppServices::Destroy();
  contexts.Reset();
}
BENCHMARK(BM_SideColumn_RemoveAdsPollFrame);

}  // namespace
