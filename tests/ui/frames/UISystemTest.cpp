/*
 * Drives the frames of the UI scene through the control module, the popup handles and the input,
 * and checks what the popup layer, the panel layer, the background and the queue make of it. The
 * fixture loads the scene, keeps pointers to these parts and listens to the layer's popup events.
 * Requests go in as shows and hides; results come back in `raised`, in `focus` and in the layers'
 * own state. Transitions take frames, so a test that checks without running any looks at what the
 * call does at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "game/island/offline/IdleGainPopupProperties.h"
#include "game/map/map/MapDiamondChestPopupProperties.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "screens/SceneTypes.h"
#include "support/EngineFixture.h"
#include "ui/frames/UIPanel.h"
#include "ui/frames/UIPopup.h"
#include "ui/overlays/InputBlockerUIModule.h"
#include "ui/panels/CurrencyPanelProperties.h"
#include "ui/panels/UIBasePanels.h"
#include "ui/panels/UIPanelLayer.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/popups/UIPopupBackground.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/popups/UIPopupQueueModule.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"
#include "ui/targets/UITargetModule.h"

using engine::GameObject;

namespace {

// Records its focus calls.
class FocusPopup final : public UIPopup<> {
  ENGINE_REFLECT(FocusPopup)
  std::vector<std::string>* calls = nullptr;

 protected:
  // `calls` is used without a null check, so it has to be set before the popup's focus first
  // changes; AddFocusPopup does that before any show.
  void OnFocus() override { calls->push_back(id + " focus"); }
  void OnFocusLost() override { calls->push_back(id + " lost"); }
};

// Adds no fields of its own, so the table holds just what UIPopup<> has. It is built on the first
// call and shared from then on.
const engine::FieldTable<FocusPopup>& FocusPopup::Fields() {
  static const engine::FieldTable<FocusPopup> table = engine::FieldTable<FocusPopup>().Inherit(UIPopup<>::Fields());
  return table;
}

// Runs `afterHide` from its last closing hook, where a popup's onClose runs.
class ClosingPopup final : public UIPopup<> {
  ENGINE_REFLECT(ClosingPopup)
  std::function<void()> afterHide;

 protected:
  void OnAfterDisappear() override {
    // Calling an empty std::function throws, and a popup without a hook must still be able to
    // close.
    if (afterHide) afterHide();
  }
};

const engine::FieldTable<ClosingPopup>& ClosingPopup::Fields() {
  static const engine::FieldTable<ClosingPopup> table = engine::FieldTable<ClosingPopup>().Inherit(UIPopup<>::Fields());
  return table;
}

class UISystemTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    InstallSceneFiles(engine());
    ASSERT_NE(engine().scenes().Load("UI"), nullptr);
    control = UIManager::GetModule<UIControlModule>();
    ASSERT_NE(control, nullptr);
    popups = control->popupLayer.get();
    panels = control->panelLayer.get();
    // The cast gives null for any other kind of background, and the tests press its button, so
    // SetUp stops there.
    background = dynamic_cast<UIDarkPopupBackground*>(popups->background.get());
    ASSERT_NE(background, nullptr);
    events.push_back({&UIPopupLayer::OnPopupOpen, "open"});
    events.push_back({&UIPopupLayer::OnPopupOpened, "opened"});
    events.push_back({&UIPopupLayer::OnPopupClose, "close"});
    // Subscribing waits until the list is complete: Recorder uses the address of an entry as a
    // key, and a further push_back could move the entries and change it.
    for (auto& [event, label] : events) event->Subscribe(Recorder(label));
  }
  void TearDown() override {
    // The events are static and outlive the fixture, while the handlers hold `this`; one left
    // subscribed would write into a destroyed test.
    for (auto& [event, label] : events) event->Unsubscribe(Recorder(label));
    EngineTest::TearDown();
    Contexts::sharedInstance().Reset();  // the UI scene's entities, once its objects let go of them
  }
  PopupEvent::Handler Recorder(const std::string& label) {
    // Two lambdas cannot be compared, so the address of the label's entry serves as the handler's
    // key. Calling this again with the same label gives a handler that Unsubscribe can match with
    // the subscribed one. "open" takes entry 0, "opened" entry 1 and anything else entry 2.
    return PopupEvent::Handler::From(
        [this, label](UIPopupLayer*, const PopupEventArgs& args) { raised.push_back(label + " " + args.popupId); },
        &events[label == "open"     ? 0
                : label == "opened" ? 1
                                    : 2]);
  }
  template <class P>
  P* AddPopup(const std::string& id) {
    GameObject* object = GameObject::Create(id, control->gameObject());
    object->AddComponent<ui::CanvasGroup>();
    auto* popup = object->AddComponent<P>();
    // The id is set before Register and Initialize, so neither of them meets the popup without
    // one.
    popup->id = id;
    popups->Register(popup);
    popup->Initialize(control);
    return popup;
  }
  FocusPopup* AddFocusPopup(const std::string& id) {
    auto* popup = AddPopup<FocusPopup>(id);
    popup->calls = &focus;
    return popup;
  }
  // Builds an update that replaces only the panel part of a popup's properties and passes the rest
  // through. The type and the ids are captured by value because the update runs after this
  // function has returned. Each id must be in the registry, whose entry makes the panel's
  // properties; the result of the lookup is used unchecked.
  static PropertiesUpdate PanelsOf(PopupPanelType type, std::vector<std::string> ids) {
    return [type, ids](PropertiesPtr p) {
      auto data = std::make_shared<PopupPanelData>();
      data->type = type;
      for (const std::string& id : ids)
        data->panels.push_back({id, std::static_pointer_cast<UIPanelProperties>(UIViews::Find(id)->make())});
      std::static_pointer_cast<UIPopupProperties>(p)->panelData = data;
      return p;
    };
  }
  std::vector<std::string> ActivePanels() const {
    std::vector<std::string> ids;
    for (const PanelListItem& item : panels->ActiveList()) ids.push_back(item.panel->ID());
    return ids;
  }

  UIControlModule* control = nullptr;
  UIPopupLayer* popups = nullptr;
  UIPanelLayer* panels = nullptr;
  UIDarkPopupBackground* background = nullptr;
  // The order is fixed, since Recorder picks entries by index: open, opened, close.
  std::vector<std::pair<PopupEvent*, std::string>> events;
  std::vector<std::string> raised;
  std::vector<std::string> focus;
};

TEST_F(UISystemTest, APopupAnnouncesItsRecordsFieldsInOrderBeforeItsOwn) {
  // Looking the popup up first makes its frame available before the show, so the listener hears
  // the very first announcements.
  UIBase* settings = popups->Find("settings_popup");
  std::vector<std::string> names;
  settings->AddPropertyChanged(PropertyChangedHandler::From(
      [&](AViewModel*, const PropertyChangedEventArgs& args) { names.push_back(args.propertyName); }));
  UIViews::Popup::Settings.Show();
  // The plain record's four, then what the settings popup works out as it appears.
  EXPECT_EQ(names, (std::vector<std::string>{"Properties.priority", "Properties.panelData", "Properties.background",
                                             "Properties.closeOnBackgroundClicked", "SocialConnectedText",
                                             "SocialNotConnectedText", "IsSocialConnected", "IsAccountSwitch",
                                             "LoginPopupNotification"}));
  names.clear();
  UIViews::Popup::Generic.Show();
  popups->Find("generic_popup")
      ->AddPropertyChanged(PropertyChangedHandler::From(
          [&](AViewModel*, const PropertyChangedEventArgs& args) { names.push_back(args.propertyName); }));
  // The listener was added after the first show, so the names come from this second one alone.
  // None of the four plain fields the settings popup announced is among them.
  UIViews::Popup::Generic.Show();
  EXPECT_EQ(names, (std::vector<std::string>{"Properties.title", "Properties.text", "Properties.buttonText",
                                             "Properties.onBeforeDisappear", "Properties.canClosePopup",
                                             "Properties.backgroundColor1", "Properties.backgroundColor2",
                                             "Properties.outlinedText", "Properties.buttons"}));
}

TEST_F(UISystemTest, AReShownOpenPopupRunsNoAppearAndAShowDuringTheHideDropsIt) {
  UIViews::Popup::Settings.Show();
  RunFrames(30);
  UIViews::Popup::Settings.Show();
  RunFrames(30);
  // The second show of an open popup raises "open" but no second "opened", as there is no
  // transition to finish.
  EXPECT_EQ(raised, (std::vector<std::string>{"open settings_popup", "opened settings_popup", "open settings_popup"}));
  raised.clear();
  UIViews::Popup::Settings.Hide();
  // Two frames leave the hide still under way. The show then takes over: the popup opens again and
  // the close is never announced.
  RunFrames(2);
  UIViews::Popup::Settings.Show();
  RunFrames(30);
  EXPECT_EQ(raised, (std::vector<std::string>{"open settings_popup", "opened settings_popup"})) << "no close";
  EXPECT_TRUE(popups->Find("settings_popup")->Instance()->activeSelf());
  EXPECT_TRUE(popups->IsActive("settings_popup"));
}

TEST_F(UISystemTest, APopupShownAgainFromItsCloseHookEndsShownWithItsNewProperties) {
  auto* popup = AddPopup<ClosingPopup>("again");
  const auto withPriority = [](UIPopupPriority priority) {
    return [priority](PropertiesPtr p) {
      std::static_pointer_cast<UIPopupProperties>(p)->priority = priority;
      return p;
    };
  };
  int reopened = 0;
  popup->afterHide = [&] {
    // The counter lets only the first close reopen the popup; without it each later close would
    // show it again.
    if (reopened++ == 0) control->ShowPopup("again", withPriority(UIPopupPriority::Top));
  };
  control->ShowPopup("again", withPriority(UIPopupPriority::Default));
  // Drops the events of the first show, so the list below begins with the hide.
  raised.clear();
  control->HidePopup("again");
  RunFrames(2);
  // Without transitions the appear ends inside the show.
  EXPECT_EQ(raised, (std::vector<std::string>{"close again", "opened again", "open again"}));
  EXPECT_TRUE(popups->IsActive("again"));
  EXPECT_TRUE(popup->IsActive());
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  ASSERT_NE(popup->CurrentProperties(), nullptr);
  // The hide must not finish by wiping what the show inside its hook has set up: the new priority
  // is kept, and the popup stands under the parent for Top, not the one for Default.
  EXPECT_EQ(popup->CurrentProperties()->priority, UIPopupPriority::Top);
  EXPECT_EQ(popup->gameObject()->parent(), popups->GetPopupPriorityTransform(UIPopupPriority::Top));

  // A hide asked in the same hook after the show wins: the popup stays closed.
  popup->afterHide = [&] {
    control->ShowPopup("again", nullptr);
    control->HidePopup("again");
  };
  control->HidePopup("again");
  RunFrames(2);
  EXPECT_FALSE(popups->IsActive("again"));
  EXPECT_FALSE(popup->IsActive());
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(UISystemTest, FocusFollowsTheTopAndTheBackgroundStaysBehindIt) {
  FocusPopup* a = AddFocusPopup("a");
  AddFocusPopup("b");
  FocusPopup* c = AddFocusPopup("c");
  for (const char* id : {"a", "b", "c"}) control->ShowPopup(id, nullptr);
  // Three shows give two entries: each new popup takes the focus from the one below it, while the
  // newly shown one gets no OnFocus call.
  EXPECT_EQ(focus, (std::vector<std::string>{"a lost", "b lost"}));
  focus.clear();
  control->HidePopup("b");
  EXPECT_TRUE(focus.empty()) << "a popup hidden from the middle moves no focus";
  GameObject* bg = background->gameObject();
  // The background sits directly beneath the top popup among its siblings, so with the background
  // at index 3 the popup is at 4.
  EXPECT_EQ(bg->GetSiblingIndex() + 1, c->gameObject()->GetSiblingIndex());
  control->HidePopup("c");
  // With b already gone, the focus passes from c straight to a, and the background moves behind a.
  EXPECT_EQ(focus, std::vector<std::string>{"a focus"});
  EXPECT_EQ(bg->GetSiblingIndex() + 1, a->gameObject()->GetSiblingIndex());
}

TEST_F(UISystemTest, OverlayAndOverridePopupsDecideThePanels) {
  PanelLayout base;
  base.insert_or_assign("currency_panel", nullptr);
  base.insert_or_assign("level_bottom_panel", nullptr);
  control->SetBasePanels(base, true);
  // Overlay adds its panels to the base ones, while Override shows its own list alone. So the shop
  // popup on top leaves only the currency panel, and closing it brings back the two base panels
  // plus the orders panel of the settings popup beneath.
  control->ShowPopup("settings_popup", PanelsOf(PopupPanelType::Overlay, {"orders_panel"}));
  control->ShowPopup("shop_popup", PanelsOf(PopupPanelType::Override, {"currency_panel"}));
  RunFrames(30);
  EXPECT_EQ(ActivePanels(), std::vector<std::string>{"currency_panel"});
  control->HidePopup("shop_popup");
  RunFrames(30);
  EXPECT_EQ(ActivePanels(), (std::vector<std::string>{"currency_panel", "level_bottom_panel", "orders_panel"}));
}

TEST_F(UISystemTest, AnUpdateWithoutPropertiesGivesNoBackgroundAndNoPanels) {
  // An update may return null. The popup is still shown, but there are no properties to ask for a
  // background or panels, and this test sets no base panels either.
  control->ShowPopup("shop_popup", [](PropertiesPtr) { return PropertiesPtr(); });
  EXPECT_TRUE(popups->IsActive("shop_popup"));
  EXPECT_FALSE(background->gameObject()->activeSelf());
  EXPECT_TRUE(ActivePanels().empty());
}

TEST_F(UISystemTest, TheBackgroundClosesItsPopupOnlyWhenAskedTo) {
  control->ShowPopup("shop_popup", [](PropertiesPtr p) {
    std::static_pointer_cast<UIPopupProperties>(p)->closeOnBackgroundClicked = false;
    return p;
  });
  RunFrames(30);
  background->button->Press();
  RunFrames(30);
  EXPECT_TRUE(popups->IsActive("shop_popup"));
  // Showing it again with a null update does not carry over the false set before, so this time the
  // press closes the popup.
  control->ShowPopup("shop_popup", nullptr);
  background->button->Press();
  RunFrames(30);
  EXPECT_FALSE(popups->IsActive("shop_popup"));
  EXPECT_FALSE(background->gameObject()->activeSelf());
}

// Escape is the back input: each press closes the topmost popup as a tap on
// its background would, and one that asks for a choice, or an input block,
// holds it.
TEST_F(UISystemTest, EscapeClosesTheTopPopupOnePressAtATime) {
  const auto escape = [this] {
    // The frames after the key let the input be read and the closing transition end before the
    // test looks.
    engine().input().QueueKey(engine::KeyCode::Escape);
    RunFrames(30);
  };
  escape();  // nothing open: nothing to close
  control->ShowPopup("settings_popup", nullptr);
  control->ShowPopup("shop_popup", nullptr);
  RunFrames(30);
  escape();
  EXPECT_FALSE(popups->IsActive("shop_popup"));
  EXPECT_TRUE(popups->IsActive("settings_popup"));

  control->ShowPopup("generic_popup", [](PropertiesPtr p) {
    std::static_pointer_cast<UIPopupProperties>(p)->closeOnBackgroundClicked = false;
    return p;
  });
  RunFrames(30);
  escape();
  EXPECT_TRUE(popups->IsActive("generic_popup")) << "it waits for one of its buttons";
  control->HidePopup("generic_popup");
  RunFrames(30);

  auto* blocker = UIManager::GetModule<InputBlockerUIModule>();
  ASSERT_NE(blocker, nullptr);
  blocker->SetInputBlocked(true);
  escape();
  EXPECT_TRUE(popups->IsActive("settings_popup")) << "blocked input holds the back input too";
  blocker->SetInputBlocked(false);
  // Settings is the only popup left by now, so the press that did nothing under the block closes
  // it once the block is lifted, and the layer is empty.
  escape();
  EXPECT_FALSE(popups->IsActive("settings_popup"));
  EXPECT_FALSE(popups->HasActivePopup());
}

TEST_F(UISystemTest, TheBackgroundFadesInOverTwelveFramesAlsoAtTimeScaleZero) {
  // With scaled time standing still, the fade can only finish if it runs on unscaled time.
  engine().time().timeScale = 0;
  UIViews::Popup::Settings.Show();
  auto* group = background->gameObject()->GetComponent<ui::CanvasGroup>();
  int frames = 0;
  // The limit of 40 ends the loop if the fade never completes; the check below then fails instead
  // of the test hanging.
  while (group->alpha() < 1 && frames < 40) {
    RunFrames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 12, 1);
  engine().time().timeScale = 1;
}

TEST_F(UISystemTest, ModulesAreFoundByExactClassAndInitialiseOnce) {
  log.Clear();
  // The lookup matches the exact class, so asking for the base class finds nothing although
  // modules derived from it are loaded.
  EXPECT_EQ(UIManager::GetModule<UIModule>(), nullptr);
  EXPECT_TRUE(log.Contains("Module 'Velk.UISystem.UIModule' not found"));
  EXPECT_NE(UIManager::GetModule<UITargetModule>(), nullptr);
  EXPECT_NE(UIManager::GetModule<UIPopupQueueModule>(), nullptr);
  EXPECT_TRUE(UIManager::IsInitialized());
  // The scene has already initialised the manager, so a second call only logs the message.
  control->Initialize();
  EXPECT_TRUE(log.Contains("UIManager is already initialized."));
}

TEST_F(UISystemTest, EveryRegistryIdIsAFrameOfItsKindAndClass) {
  for (const UIViews::Entry& entry : UIViews::Entries()) {
    UIBase* frame = entry.isPopup ? popups->Find(entry.id) : panels->Find(entry.id);
    ASSERT_NE(frame, nullptr) << entry.id;
    const PropertiesPtr clone = frame->GetDefaultPropertyClone();
    ASSERT_NE(clone, nullptr) << entry.id;
    // typeid on a reference to a polymorphic object gives its actual class, which is what the
    // registry entry names; on the pointer it would give only the pointer's static type.
    const IUIProperties& properties = *clone;
    EXPECT_EQ(std::type_index(typeid(properties)), entry.propertiesType) << entry.id;
    EXPECT_EQ(entry.isPopup, dynamic_cast<IUIPopup*>(frame) != nullptr) << entry.id;
  }
  EXPECT_EQ(UIViews::Entries().size(), 150u);
  EXPECT_EQ(UIViews::Popup::IdlePetGain.ID(), "idle_pet_gain");
  EXPECT_EQ(UIViews::Popup::MapDiamondChest.ID(), "map_diamond_chest");
  // Not every popup id ends in "_popup": this one is registered as "idle_pet_gain", and with the
  // suffix added nothing is found.
  EXPECT_EQ(popups->Find("idle_pet_gain_popup"), nullptr);

  UIPopupShortcut<UIPopupProperties> nobody("nobody_popup");
  // A handle for an id no frame has does nothing: no popup opens, and the handle does not record
  // the request as shown.
  nobody.Show();
  nobody.Hide();
  EXPECT_FALSE(popups->HasActivePopup());
  EXPECT_TRUE(nobody.Shown().empty());
}

TEST_F(UISystemTest, TheSceneBuildsAFrameOnlyWhenItIsFirstAskedFor) {
  // What the scene builds as it loads: the panels, and of the popups only
  // those that listen from the start.
  const size_t built = control->gameObject()->GetComponentsInChildren<UIBase>(true).size();
  std::vector<std::string> builtPopups;
  for (UIBase* frame : control->gameObject()->GetComponentsInChildren<UIBase>(true))
    if (dynamic_cast<IUIPopup*>(frame)) builtPopups.push_back(frame->ID());
  EXPECT_EQ(builtPopups, (std::vector<std::string>{"settings_popup", "airdrop_popup"}));
  const size_t deferred = control->deferredFrameCount();
  EXPECT_GT(deferred, 100u);

  // A look by id builds that frame alone, registered and initialised once.
  EXPECT_FALSE(popups->IsActive("tasks_popup"));
  // Asking whether a popup is active builds nothing; the count falls only with Find, and only on
  // the first one for an id.
  EXPECT_EQ(control->deferredFrameCount(), deferred);
  UIBase* tasks = popups->Find("tasks_popup");
  ASSERT_NE(tasks, nullptr);
  EXPECT_EQ(control->deferredFrameCount(), deferred - 1);
  EXPECT_EQ(popups->Find("tasks_popup"), tasks);
  EXPECT_FALSE(tasks->Instance()->activeSelf());
  EXPECT_EQ(control->deferredFrameCount(), deferred - 1);
  // A popup id is no panel, and an unknown id builds nothing.
  EXPECT_EQ(panels->Find("tasks_popup"), nullptr);
  EXPECT_EQ(popups->Find("nobody_popup"), nullptr);
  EXPECT_EQ(control->deferredFrameCount(), deferred - 1);

  // The modules find what a built frame holds, as they find the scene's.
  auto* targets = UIManager::GetModule<UITargetModule>();
  // The target lies inside the gear popup, so it cannot be found until that frame is built, and
  // the module must pick it up then.
  EXPECT_EQ(targets->GetTransform("gear_close"), nullptr);
  ASSERT_NE(popups->Find("gear_popup"), nullptr);
  EXPECT_NE(targets->GetTransform("gear_close"), nullptr);

  UIViews::Popup::Tasks.Show();
  RunFrames(30);
  EXPECT_TRUE(popups->IsActive("tasks_popup"));
  EXPECT_EQ(popups->Stack().back().popup, tasks);

  // A look by class needs them all; each frame is named by its id.
  log.Clear();
  control->BuildDeferredFrames();
  EXPECT_EQ(control->deferredFrameCount(), 0u);
  for (const std::string& line : log.texts())
    EXPECT_EQ(line.find("holds no frame of that id"), std::string::npos) << line;
  // The shown tasks popup stands on the popup layer's canvas, the rest still with the control.
  EXPECT_EQ(control->gameObject()->GetComponentsInChildren<UIBase>(true).size() +
                popups->gameObject()->GetComponentsInChildren<UIBase>(true).size(),
            built + deferred);
}

TEST_F(UISystemTest, TheQueueWarnsOfAnUnknownPopupAndShowsTheNext) {
  auto* queue = UIManager::GetModule<UIPopupQueueModule>();
  queue->Push("nobody_popup", nullptr);
  // The unknown id must not stay at the head of the queue, or this popup would wait behind it for
  // good.
  queue->Push("settings_popup", nullptr);
  EXPECT_TRUE(log.Contains("The popup queue skips 'nobody_popup'"));
  EXPECT_TRUE(popups->IsActive("settings_popup"));
  // The queue shows one popup at a time: the shop popup waits until settings is hidden and its
  // closing has ended.
  queue->Push("shop_popup", nullptr);
  EXPECT_FALSE(popups->IsActive("shop_popup"));
  control->HidePopup("settings_popup");
  RunFrames(30);
  EXPECT_TRUE(popups->IsActive("shop_popup"));
}

TEST(UIBasePanels, ADuplicateIdIsAnErrorAndNothingIsApplied) {
  std::string error;
  const auto twice = UIBasePanels::Parse(R"({"panels": [{"id": "currency_panel"}, {"id": "currency_panel"}]})",
                                         "PanelBases/Twice", error);
  // One duplicate rejects the whole file: the result is null, not a list with the first entry
  // kept, and the error names the source and the id.
  EXPECT_EQ(twice, nullptr);
  EXPECT_EQ(error, "PanelBases/Twice: the panel 'currency_panel' is listed twice");
  const auto good = UIBasePanels::Parse(R"({"panels": [{"id": "currency_panel", "properties": {"priority": "Top"}}]})",
                                        "PanelBases/Good", error);
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good->panels[0].properties->priority, UIPanelPriority::Top);
  const IUIProperties& properties = *good->panels[0].properties;
  // The properties are of the class that belongs to the panel's id, not of the common base class,
  // so the panel gets the type it expects.
  EXPECT_EQ(typeid(properties), typeid(CurrencyPanelProperties));
}

}  // namespace

namespace {

// Queued steps ask the handles, not the layer, which popups are open and
// wait on their close by id.
TEST_F(UISystemTest, PopupHandlesAnswerFromTheLayerOnceTheUISceneHasLoaded) {
  std::vector<std::string> closed;
  const auto recorder =
      Event<const std::string&>::Handler::From([&closed](const std::string& id) { closed.push_back(id); }, &closed);
  // The event is static, while the recorder holds a reference to the local `closed`. It must be
  // unsubscribed before the test returns, or a later close would write to a vector that is gone.
  UIPopupShortcutBase::OnPopupClose.Subscribe(recorder);
  EXPECT_TRUE(UIPopupShortcutBase::IsKnown("generic_popup"));
  EXPECT_FALSE(UIPopupShortcutBase::IsKnown("no_such_popup"));
  UIViews::Popup::Generic.Show([](GenericPopupProperties& properties) { properties.title = "Title"; });
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("generic_popup"));
  EXPECT_TRUE(UIPopupShortcutBase::HasActivePopup());
  RunFrames(30);
  UIViews::Popup::Generic.Hide();
  RunFrames(30);
  EXPECT_FALSE(UIPopupShortcutBase::IsActive("generic_popup"));
  EXPECT_FALSE(UIPopupShortcutBase::HasActivePopup());
  // The close is announced once, with the bare id, so a waiting step needs no access to the layer.
  EXPECT_EQ(closed, std::vector<std::string>{"generic_popup"});
  UIPopupShortcutBase::OnPopupClose.Unsubscribe(recorder);
  // The handle outlives the test, so its record of shown properties is emptied for the tests that
  // follow.
  UIViews::Popup::Generic.ClearShown();
}

}  // namespace
