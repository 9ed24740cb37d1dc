/*
 * Works out from the rotation configs which events should be live at a given date, then compares
 * that list with the events the running game made and with their buttons at home. The date sets
 * the engine's clock before launch; the player is raised to level 8 and the game restarted, so the
 * checks see a fresh start at that level. One fixture skips the tutorial and taps each button to
 * see what opens; the other keeps the tutorial and checks only that the events and their buttons
 * are there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "app/scripted/PlayerSteps.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/player_level/PlayerLevelExtensions.h"
#include "ecs/Contexts.h"
#include "framework/utils/DateTime.h"
#include "game/events/collect_event/CollectEventViewModels.h"
#include "game/events/in_game_events/InGameEventExtensions.h"
#include "game/events/in_game_events/InGameEventViewModel.h"
#include "game/events/mini_games/MiniGameViewModel.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "ui/frames/UIBase.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// A player who has levelled up to 8 reopens the game on a date of the year:
// every event its rotation holds live on that date (by the rotation's own end
// dates) shows a button at home, and a tap on it opens the event's popup.
namespace {

using Status = InGameEventStatusComponent_Status;

struct LiveDate {
  const char* name;
  const char* iso;
};

// GoogleTest finds this by its name and parameter type and uses it to print the date in a failure
// message.
void PrintTo(const LiveDate& date, std::ostream* out) { *out << date.iso; }
// Test names may hold only letters, digits and underscores, so the suffix comes from the name and
// not from the ISO date with its dashes and colons.
std::string DateName(const testing::TestParamInfo<LiveDate>& date) { return date.param.name; }

// An event the rotations hold live now.
struct LiveEvent {
  // A copy of the id and not a pointer to the entity, so the list stays usable after a restart
  // resets the contexts.
  std::string id;
  bool teased = false;  // still before its start
};

// Where each event's button sits at home and the popup its tap opens: a side
// column button by name, or a cell of the panel on the right found by the
// event its view model shows.
enum class Place { Side, EventCell, CollectCell, MiniGameCell };
// The name is read only for a side button; the cells leave it empty and are found through their
// view models.
struct EventButton {
  const char* eventId;
  Place place;
  const char* name;  // the side column button's
  const char* teaserPopup;
  const char* startedPopup;
};

// An event missing here fails the tapping test, so a new rotation event needs a row of its own.
constexpr EventButton kButtons[] = {
    {"dv_dungeon_event", Place::Side, "DungeonEvent", "dungeon_event_info_popup", "dungeon_event_info_popup"},
    {"dv_darkest_dungeon_event", Place::Side, "DarkestDungeonEvent", "darkest_dungeon_event_popup",
     "darkest_dungeon_event_popup"},
    {"dv_plinko_event", Place::Side, "PlinkoEvent", "plinko_event_popup", "plinko_event_popup"},
    {"dv_road_board_event", Place::Side, "RoadBoardEvent", "road_board_event_popup", "road_board_event_popup"},
    {"dv_treasure_mine_event", Place::Side, "TreasureMineEvent", "treasure_mine_enter_popup",
     "treasure_mine_enter_popup"},
    {"dv_dovrin_farm_event", Place::Side, "DovrinFarmEvent", "ingame_event_teaser_popup", "ingame_event_teaser_popup"},
    {"dv_grind_event", Place::EventCell, "", "ingame_event_teaser_popup", "ingame_event_teaser_popup"},
    {"dv_collect_event", Place::CollectCell, "", "collect_event_exchange_popup", "collect_event_exchange_popup"},
    // A mini-game with a ticket in hand is entered at once; without, its popup asks for one.
    {"dv_fishing_event", Place::MiniGameCell, "", "mini_game_popup", "mini_game_popup"},
    {"dv_fruitninja_event", Place::MiniGameCell, "", "mini_game_popup", "mini_game_popup"},
};

class LiveEventDates : public IslandGameTest, public testing::WithParamInterface<LiveDate> {
 protected:
  // Set in the constructor because SetUp already launches the game, and the launch copies
  // clockStart into the engine's config. Each later restart begins at the same date again.
  LiveEventDates() { clockStart = DateTime::ParseIso(GetParam().iso)->ToUnixSeconds(); }
  // Past the tutorial, as a player of level 8 is.
  void PrepareData(const std::filesystem::path& dataDir) override {
    std::ofstream(dataDir / "prefs.json") << R"({"tutorial_disabled": 1})";
  }

  // Null means the button or the panel was not found; a button that exists but is hidden is still
  // returned, and the callers check whether it shows.
  engine::GameObject* ButtonOf(const EventButton& button) {
    if (button.place == Place::Side) return engine->Find(button.name);
    engine::GameObject* panel = engine->Find("center_panel");
    if (panel == nullptr) return nullptr;
    // The first collect cell is taken without comparing its event id, unlike the other two kinds
    // of cell.
    if (button.place == Place::CollectCell) {
      auto* cell = panel->GetComponentInChildren<CollectEventViewModel>(true);
      return cell != nullptr ? cell->gameObject() : nullptr;
    }
    if (button.place == Place::MiniGameCell) {
      for (MiniGameViewModel* cell : panel->GetComponentsInChildren<MiniGameViewModel>(true))
        if (cell->EventId() == button.eventId) return cell->gameObject();
      return nullptr;
    }
    for (InGameEventViewModel* cell : panel->GetComponentsInChildren<InGameEventViewModel>(true))
      if (cell->ID() == button.eventId) return cell->gameObject();
    return nullptr;
  }

  static UIPopupLayer& Popups() { return player_steps::Popups(); }
  // The back of the stack is the popup on top; an empty string means none is open.
  std::string TopPopup() {
    const auto& stack = Popups().Stack();
    return stack.empty() ? std::string() : stack.back().popup->ID();
  }
  void CloseAll() {
    player_steps::CloseAll([this](int n) { Frames(n); });
  }
  void ReachLevel(int32_t level) {
    player_steps::ReachLevel(level, [this](int n) { Frames(n); });
  }
  // The events the enabled rotations hold live at the clock, each chosen and
  // dated as the rotation chooses and dates it.
  static std::vector<LiveEvent> RotationEvents(DateTime now) {
    ConfigContext& config = Contexts::sharedInstance().config();
    std::vector<LiveEvent> live;
    for (ConfigEntity* rotation : config.GetGroup(ConfigMatcher::EventRotationConfig()).GetEntities<ConfigEntity>()) {
      const EventRotationConfigComponent& data = rotation->eventRotationConfig();
      if (!data.isEnabled || data.eventIds.empty()) continue;
      int32_t index = 0;
      const DateTime end = EventRotationExtensions::GetNextEventEndDate(config, rotation->uniqueId().id, now, index);
      const int32_t count = static_cast<int32_t>(data.eventIds.size());
      // The remainder in C++ keeps the sign of the index, so count is added before the second
      // remainder. With 3 events, index 4 gives 1, and index -1 gives -1 + 3 = 2, the last one.
      const std::string& id = data.eventIds[static_cast<size_t>(((index % count) + count) % count)];
      ConfigEntity* event = ContextsExtensions::GetEntityWithUniqueId(config, id);
      if (event == nullptr || !event->hasLiveInGameEventConfig()) {
        ADD_FAILURE() << rotation->uniqueId().id << " names " << id << ", which has no live dates";
        continue;
      }
      // The dates are counted back from the end. With an end at 1000, a duration of 300 and a
      // teaser of 100, the event starts at 700 and is teased from 600: at 650 it is listed as
      // teased, at 700 as started, and at 1000 no longer.
      const double duration = event->liveInGameEventConfig().duration;
      const double start = end.ToUnixSeconds() - duration;
      const double tease = start - event->liveInGameEventConfig().teaserDuration;
      if (now.ToUnixSeconds() >= tease && now.ToUnixSeconds() < end.ToUnixSeconds())
        live.push_back({id, now.ToUnixSeconds() < start});
    }
    return live;
  }
};

TEST_P(LiveEventDates, ALevelEightPlayerMeetsEveryLiveRotationEventWithItsButtonAndPopup) {
  ReachLevel(8);
  Restart();
  Frames(120);
  CloseAll();
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Uses the moment the clock started at, not its present reading, so the expected list does not
  // depend on how many frames have run.
  const std::vector<LiveEvent> live = RotationEvents(DateTime::FromUnixSeconds(*clockStart));
  ASSERT_FALSE(live.empty()) << "some rotation runs on every date";
  Screenshot(std::string("live_events_") + GetParam().name + ".png");
  for (const LiveEvent& expected : live) {
    SCOPED_TRACE(expected.id);
    MetaEntity* event = ContextsExtensions::GetEntityWithUniqueId(meta, expected.id);
    ASSERT_NE(event, nullptr) << "the rotation made the event";
    ASSERT_TRUE(event->hasInGameEventStatus());
    EXPECT_EQ(event->inGameEventStatus().value, expected.teased ? Status::Teaser : Status::Started);
    const EventButton* button = nullptr;
    for (const EventButton& b : kButtons)
      if (expected.id == b.eventId) button = &b;
    if (button == nullptr) {
      ADD_FAILURE() << "no button known for the event";
      continue;
    }
    engine::GameObject* object = ButtonOf(*button);
    ASSERT_NE(object, nullptr) << "its button is made at home";
    EXPECT_TRUE(object->activeInHierarchy()) << "its button shows at home";
    // A hidden button has already failed the check above; it is not tapped, and the loop goes on
    // to the next event.
    if (!object->activeInHierarchy()) continue;
    // Read before the tap, to be compared with the count after it if a mini-game is entered at
    // once.
    const int32_t entries = event->inGameEvent().enterAmount;
    TapObject(object);
    Frames(40);
    // No popup after the tap is accepted only for a mini-game, and only if its entry count rose by
    // one. For any other event the empty name fails the popup check below.
    if (button->place == Place::MiniGameCell && TopPopup().empty()) {
      event = ContextsExtensions::GetEntityWithUniqueId(meta, expected.id);
      ASSERT_NE(event, nullptr);
      EXPECT_EQ(event->inGameEvent().enterAmount, entries + 1) << "the mini-game is entered at once";
      Restart();  // back home as a player who closes the game and opens it again
      Frames(120);
      CloseAll();
      continue;
    }
    EXPECT_EQ(TopPopup(), expected.teased ? button->teaserPopup : button->startedPopup) << "its tap opens its popup";
    // Leaves home clear for the next event's tap, and keeps this popup from being read as the next
    // one's.
    CloseAll();
  }
}

// The same player with the tutorial a new player starts with: its steps hold
// the taps, but no event or button waits for it.
class LiveEventDatesInTutorial : public LiveEventDates {
 protected:
  // Writes no prefs file, so the base fixture's tutorial_disabled setting is absent and the
  // tutorial runs.
  void PrepareData(const std::filesystem::path&) override {}
};

TEST_P(LiveEventDatesInTutorial, TheTutorialHidesNoLiveRotationEventNorItsButton) {
  ReachLevel(8);
  Restart();
  Frames(120);
  MetaContext& meta = Contexts::sharedInstance().meta();
  for (const LiveEvent& expected : RotationEvents(DateTime::FromUnixSeconds(*clockStart))) {
    SCOPED_TRACE(expected.id);
    MetaEntity* event = ContextsExtensions::GetEntityWithUniqueId(meta, expected.id);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->inGameEventStatus().value, expected.teased ? Status::Teaser : Status::Started);
    // No taps here, since the tutorial holds them. An event without a row in the table has only
    // its status checked.
    for (const EventButton& button : kButtons)
      if (expected.id == button.eventId) {
        engine::GameObject* object = ButtonOf(button);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->activeInHierarchy());
      }
  }
}

// Runs the tapping test once for each date, every one a separate game with its own data folder.
INSTANTIATE_TEST_SUITE_P(Dates, LiveEventDates,
                         testing::Values(LiveDate{"today", "2026-12-30T12:00:00Z"},
                                         LiveDate{"in_three_months", "2027-03-30T12:00:00Z"},
                                         LiveDate{"in_a_year", "2027-12-30T12:00:00Z"}),
                         DateName);

// The derived fixture needs its own instantiation, as the parameters are bound to the suite name.
INSTANTIATE_TEST_SUITE_P(Dates, LiveEventDatesInTutorial,
                         testing::Values(LiveDate{"today", "2026-12-30T12:00:00Z"},
                                         LiveDate{"in_a_year", "2027-12-30T12:00:00Z"}),
                         DateName);

}  // namespace
