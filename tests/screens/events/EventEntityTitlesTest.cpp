/*
 * Opens popups and panels that belong to an in-game event and reads back the title object's text
 * and the event id held by its view model. The main test walks a table: it resets the contexts,
 * creates the one event entity, shows the frame through the case's callback and compares the title
 * with the translated event name. The other test shows a frame with no event entity and expects
 * both values to be empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ecs/Contexts.h"
#include "game/events/in_game_events/InGameEventViewModel.h"
#include "game/events/mini_games/MiniGamePopupProperties.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "ui/panels/UIPanelLayer.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace {

// Each event frame titles itself with the event it is handed: the frame's
// event entity (or id) goes to a nested event view model whose name the
// title shows.
class EventEntityTitlesTest : public ScreensTest {
 protected:
  // Popups are hidden and settled before the contexts are reset, so closing runs while the event
  // entities still exist.
  void TearDown() override {
    UIViews::Popup::RoadBoardEvent.Hide();
    UIViews::Popup::DarkestDungeonEvent.Hide();
    UIViews::Popup::TreasureMineEnter.Hide();
    UIViews::Popup::MiniGame.Hide();
    Settle();
    Contexts::sharedInstance().Reset();
    ScreensTest::TearDown();
  }
  static MetaEntity* Event(const std::string& id) {
    MetaEntity* event = Contexts::sharedInstance().meta().CreateEntity();
    event->AddUniqueId(id);
    return event;
  }
  // The title's text and its view model's event, once `open` has shown the frame `id`.
  struct Title {
    std::string text;
    std::string eventId;
  };
  // A missing frame or title object is reported through the returned text instead of an assertion,
  // so the caller's comparison fails and prints what was not found. The popup layer is searched
  // before the panel layer, which lets one helper serve both kinds of frame.
  Title Open(const std::string& id, const std::string& title, const std::function<void()>& open) {
    open();
    Settle();
    UIBase* frame = control->popupLayer->Find(id);
    if (frame == nullptr) frame = control->panelLayer->Find(id);
    if (frame == nullptr) return {"no frame " + id, ""};
    engine::GameObject* object = frame->gameObject()->Find(title);
    if (object == nullptr) return {"no title " + title, ""};
    const auto* text = object->GetComponent<ui::Text>();
    const auto* event = object->GetComponent<InGameEventViewModel>();
    return {text != nullptr ? text->text() : "", event != nullptr ? event->ID() : ""};
  }
};

TEST_F(EventEntityTitlesTest, EachEventFrameTitlesItselfWithItsEventsName) {
  struct Case {
    std::string frame, title, event;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"road_board_event_popup", "Box/Title", "dv_road_board_event", [] { UIViews::Popup::RoadBoardEvent.Show(); }},
      {"darkest_dungeon_event_popup", "Box/Title", "dv_darkest_dungeon_event",
       [] { UIViews::Popup::DarkestDungeonEvent.Show(); }},
      {"treasure_mine_enter_popup", "Box/Title", "dv_treasure_mine_event",
       [] { UIViews::Popup::TreasureMineEnter.Show(); }},
      {"mini_game_popup", "Box/Event", "dv_fishing_event",
       [] { UIViews::Popup::MiniGame.Show([](MiniGamePopupProperties& p) { p.eventId = "dv_fishing_event"; }); }},
      {"fishing_panel", "Title", "dv_fishing_event", [this] { control->ShowPanel("fishing_panel", {}); }},
      {"fruit_ninja_panel", "Title", "dv_fruitninja_event", [this] { control->ShowPanel("fruit_ninja_panel", {}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    // "dv_fishing_event" appears in two cases, so without this reset two entities would share that
    // unique id.
    Contexts::sharedInstance().Reset();
    Event(c.event);
    const Title title = Open(c.frame, c.title, c.open);
    EXPECT_EQ(title.eventId, c.event);
    const std::string name = UIHelper::Translate("InGameEvents/name/" + c.event);
    // An empty translation would equal an empty title and let the comparison below pass without
    // proving anything.
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(title.text, name);
  }
}

TEST_F(EventEntityTitlesTest, AFrameWithoutItsEventShowsNoTitle) {
  const Title title = Open("road_board_event_popup", "Box/Title", [] { UIViews::Popup::RoadBoardEvent.Show(); });
  EXPECT_EQ(title.eventId, "") << "no event entity, no event view model";
  EXPECT_EQ(title.text, "");
}

}  // namespace
