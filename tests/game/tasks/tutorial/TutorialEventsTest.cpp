/*
 * Checks the tutorial events at three levels: how a payload filter matches a sent payload, in
 * which order the dispatcher calls its listeners, and which game signals the TutorialManager turns
 * into tutorial events. Listeners are called newest first, those of the event's name before those
 * of every event. The dispatcher is shared by the whole process and the listeners are local to a
 * test, so each test must remove what it registered.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/services/StartupEvents.h"
#include "game/tasks/tutorial/TutorialManager.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "support/EngineFixture.h"
#include "tests/game/tasks/tutorial/TutorialEventRecorder.h"
#include "ui/popups/UIPopupLayer.h"

namespace {

using Action = TutorialEventDispatcher::EventDispatchAction;

// Names what it hears, and may change the listeners while it is called.
struct Listener {
  // Not owned. Several listeners write to one list, which makes the order of calls between them
  // visible.
  std::vector<std::string>* heard;
  std::string name;
  // Runs after the call has been recorded, so whatever it triggers appears later in the list.
  std::function<void()> during = nullptr;
  void On(const std::string& type, const TutorialEventData&) {
    heard->push_back(name + ":" + type);
    if (during) during();
  }
  // The action holds this object's address, so the listener must stay in place and outlive its
  // registration. Two calls give equal actions, which lets a test remove a listener without
  // keeping the action it added.
  Action action() { return {this, &Listener::On}; }
};

TEST(TutorialEvents, PayloadFiltersMatchTheirOwnKindAndTheirEmptyFieldsMatchAny) {
  using State = GameStateChangedTutorialEventData::State;
  using Status = GameStateChangedTutorialEventData::Status;
  struct Case {
    const char* what;
    // The filter is the side Equals is called on, and the sent payload is its argument. An empty
    // field acts as a wildcard in the filter.
    std::unique_ptr<TutorialEventData> filter;
    std::unique_ptr<TutorialEventData> sent;
    bool matches;
  };
  // An empty field does not match everything for each kind: a currency filter without an id
  // accepts "gold", but an unlock filter without an id refuses "Shop". Kinds are compared too, so
  // an empty currency filter does not match a button click.
  Case cases[] = {
      {"an unlock filter without id", std::make_unique<FeatureUnlockedTutorialEventData>(),
       std::make_unique<FeatureUnlockedTutorialEventData>("Shop"), false},
      {"an unlock by name", std::make_unique<FeatureUnlockedTutorialEventData>("Shop"),
       std::make_unique<FeatureUnlockedTutorialEventData>("Shop"), true},
      {"map entered against map entering",
       std::make_unique<GameStateChangedTutorialEventData>(State::Map, Status::Entered),
       std::make_unique<GameStateChangedTutorialEventData>(State::Map, Status::Entering), false},
      {"map entered", std::make_unique<GameStateChangedTutorialEventData>(State::Map, Status::Entered),
       std::make_unique<GameStateChangedTutorialEventData>(State::Map, Status::Entered), true},
      {"any currency", std::make_unique<CurrencyTutorialEventData>(),
       std::make_unique<CurrencyTutorialEventData>("gold"), true},
      {"another currency", std::make_unique<CurrencyTutorialEventData>("gold"),
       std::make_unique<CurrencyTutorialEventData>("diamond"), false},
      {"another kind with the same field", std::make_unique<CurrencyTutorialEventData>(),
       std::make_unique<NextButtonClickedTutorialEventData>(), false},
      {"no data against data", std::make_unique<EmptyTutorialEventData>(),
       std::make_unique<BuildingTutorialEventData>(), false},
      {"a closed popup is an opened popup's kind", std::make_unique<PopupOpenedTutorialEventData>(),
       std::make_unique<PopupOpenedTutorialEventData>("gear_popup"), true},
      {"another tab", std::make_unique<GearTabChangedTutorialEventData>(0),
       std::make_unique<GearTabChangedTutorialEventData>(1), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.filter->Equals(*c.sent), c.matches) << c.what;
    // A copy made through the base class must keep its kind and its fields, or a recorded payload
    // would match differently from the one that was sent.
    EXPECT_EQ(c.filter->Equals(*c.sent->Clone()), c.matches) << c.what << ", a copy";
  }
}

TEST(TutorialEvents, ListenersHearTheirNameNewestFirstThenEveryEventAndChangesWaitForTheNextEvent) {
  std::vector<std::string> heard;
  Listener twice{&heard, "twice", nullptr};
  Listener late{&heard, "late", nullptr};
  Listener any{&heard, "any", nullptr};
  // "late" was registered first, so its turn would come last, and this removal happens before it.
  Listener remover{&heard, "remover", [&] { TutorialEvents::CraftEnded.RemoveListener(late.action()); }};
  Listener adder{&heard, "adder", nullptr};
  bool added = false;
  adder.during = [&] {
    // Registers once only. Without the guard, each event it hears would add another registration
    // and the later expectations would grow.
    if (!added) TutorialEvents::CraftEnded.AddListener(adder.action());
    added = true;
  };

  TutorialEvents::CraftEnded.AddListener(late.action());
  TutorialEvents::CraftEnded.AddListener(twice.action());
  // The same action twice makes two registrations, and each of them is called.
  TutorialEvents::CraftEnded.AddListener(twice.action());
  TutorialEvents::CraftEnded.AddListener(remover.action());
  TutorialEventDispatcher::AddAnyEventListener(any.action());
  TutorialEventDispatcher::AddAnyEventListener(adder.action());
  TutorialEvents::CraftEnded.SendEvent();
  // Newest first: the remover takes "late" out before its turn; "adder"
  // joins the named list only for later events.
  EXPECT_EQ(heard, (std::vector<std::string>{"remover:CraftEnded", "twice:CraftEnded", "twice:CraftEnded",
                                             "adder:CraftEnded", "any:CraftEnded"}));

  heard.clear();
  TutorialEventDispatcher::RemoveAnyEventListener(adder.action());
  TutorialEvents::CraftEnded.RemoveListener(twice.action());
  TutorialEvents::CraftEnded.RemoveListener(remover.action());
  // The name is empty, so the recorded text ends right after the colon.
  TutorialEventDispatcher::DispatchEvent("", EmptyTutorialEventData());
  EXPECT_EQ(heard, (std::vector<std::string>{"any:"})) << "an empty name reaches only the listeners of every event";

  heard.clear();
  // "adder" joined the named list last and is therefore heard first. Removing "twice" once took
  // away only one of its two registrations.
  TutorialEvents::CraftEnded.SendEvent();
  EXPECT_EQ(heard, (std::vector<std::string>{"adder:CraftEnded", "twice:CraftEnded", "any:CraftEnded"}))
      << "one of the two registrations is left";

  // Invalid registrations and removals of strangers change nothing.
  TutorialEventDispatcher::AddEventListener("", twice.action());
  TutorialEventDispatcher::AddEventListener("CraftEnded", Action());
  TutorialEventDispatcher::RemoveEventListener("NoSuchEvent", twice.action());
  heard.clear();
  TutorialEvents::CraftEnded.SendEvent();
  // The same three calls as before: "adder", "twice" and "any".
  EXPECT_EQ(heard.size(), 3u);

  // The listeners are locals, so a registration left in the dispatcher would point to a dead
  // object in the next test.
  TutorialEvents::CraftEnded.RemoveListener(adder.action());
  TutorialEvents::CraftEnded.RemoveListener(twice.action());
  TutorialEventDispatcher::RemoveAnyEventListener(any.action());
}

TEST(TutorialEvents, AnEventSentFromAListenerIsDeliveredWholeInsideTheOuterOne) {
  std::vector<std::string> heard;
  Listener inner{&heard, "inner", nullptr};
  Listener outer{&heard, "outer", [] { TutorialEvents::CraftStarted.SendEvent(); }};
  Listener second{&heard, "second", nullptr};
  TutorialEvents::CraftStarted.AddListener(inner.action());
  TutorialEvents::CraftEnded.AddListener(second.action());
  // Registered after "second" so that it is called before it. The event it sends then has to show
  // up between the two.
  TutorialEvents::CraftEnded.AddListener(outer.action());
  TutorialEvents::CraftEnded.SendEvent();
  EXPECT_EQ(heard, (std::vector<std::string>{"outer:CraftEnded", "inner:CraftStarted", "second:CraftEnded"}));
  TutorialEvents::CraftStarted.RemoveListener(inner.action());
  TutorialEvents::CraftEnded.RemoveListener(outer.action());
  TutorialEvents::CraftEnded.RemoveListener(second.action());
}

class TutorialManagerTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    // The manager lets go of its subscriptions before the contexts are reset. The test below has
    // already called this once, so a repeated call must do no harm.
    manager.OnDestroy();
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
  TutorialManager manager;
};

// The sends that come with the tutorial itself: popups opening and closing,
// new items, and items that can be upgraded.
TEST_F(TutorialManagerTest, PopupsAndNewItemsBecomeTutorialEventsOnceStartUpHasCompleted) {
  // The recorders listen before the manager starts, so an event sent too early would be counted.
  // They remove themselves at the end of the test body, before TearDown.
  TutorialEventRecorder opened(TutorialEvents::PopupOpened);
  TutorialEventRecorder closed(TutorialEvents::PopupClosed);
  TutorialEventRecorder newItems(TutorialEvents::NewItem);
  manager.OnInit();
  UIPopupLayer::OnPopupOpen.Raise(nullptr, PopupEventArgs{"early_popup"});
  EXPECT_EQ(opened.count(), 0) << "only once start-up has completed";

  // From here on popup signals are passed on. The early popup is not sent afterwards, so the count
  // of opened popups is 1 and not 2.
  StartupEvents::InitializationCompleted.Raise();
  UIPopupLayer::OnPopupOpen.Raise(nullptr, PopupEventArgs{"gear_popup"});
  UIPopupLayer::OnPopupClose.Raise(nullptr, PopupEventArgs{"gear_popup"});
  ASSERT_EQ(opened.count(), 1);
  EXPECT_EQ(opened.Payloads<PopupOpenedTutorialEventData>()[0].popupId, "gear_popup");
  ASSERT_EQ(closed.count(), 1);
  // Closing uses the same payload type as opening, and only the event's name tells them apart.
  EXPECT_EQ(closed.Payloads<PopupOpenedTutorialEventData>()[0].popupId, "gear_popup");

  MetaEntity* item = Contexts::sharedInstance().meta().CreateEntity();
  // The handler is called directly with a bare entity, which is enough for one event.
  manager.OnAnyNewItem(item);
  EXPECT_EQ(newItems.count(), 1);

  manager.OnDestroy();
  UIPopupLayer::OnPopupOpen.Raise(nullptr, PopupEventArgs{"gear_popup"});
  EXPECT_EQ(opened.count(), 1) << "not after destruction";
  // The unchanged count could also come from a handler that ignores the signal. This shows that
  // the subscription itself is gone.
  EXPECT_FALSE(UIPopupLayer::OnPopupOpen.HasSubscribers());
}

}  // namespace
