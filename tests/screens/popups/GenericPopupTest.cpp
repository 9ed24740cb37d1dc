/*
 * Shows the generic and confirmation popups with different properties and checks which buttons
 * appear, in what order their actions run and how the look follows the settings. The inherited
 * event list is the common thread: the fixture notes when a popup is closing and closed, the tests
 * add their own actions, and the mixed order is then compared. Popups are reused between passes,
 * so a pass closes its popup or shows it again with new properties.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/utils/lists/ListController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ScreensFixture.h"
#include "screens/popups/ConfirmationPopup.h"
#include "screens/popups/GenericPopup.h"
#include "ui/popups/ConfirmationPopupProperties.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

using Button = GenericPopupProperties::ButtonData;
using Color = Button::ButtonColor;

Button Make(const char* text, Color color) {
  Button button;
  button.text = text;
  button.color = color;
  return button;
}

class GenericPopupTest : public ScreensTest {
 protected:
  void TearDown() override {
    UIViews::Popup::Generic.ClearShown();
    UIViews::Popup::Confirmation.ClearShown();
    ScreensTest::TearDown();
  }
  // No value at all and an empty list are different requests, so the optional is passed on
  // untouched.
  GenericPopup* Show(std::optional<std::vector<Button>> buttons) {
    UIViews::Popup::Generic.Show([&](GenericPopupProperties& p) {
      p.title = "Title";
      p.text = "Body";
      p.buttonText = "Ok";
      p.buttons = buttons;
    });
    Settle();
    return Frame<GenericPopup>("generic_popup");
  }
  // Reads the labels from the scene objects and not from the properties, so it proves what was
  // really built. Passing true includes inactive children in the search.
  static std::vector<std::string> Labels(const ListController& list) {
    std::vector<std::string> labels;
    for (size_t i = 0; i < list.Length(); ++i)
      labels.push_back(list.Item(i).SceneObject()->GetComponentInChildren<ui::Text>(true)->text());
    return labels;
  }
};

// Without a list the standard button is used. With a list, even an empty one, the row takes its
// place, and a button whose colour has no template is left out: yellow A and blue B give only B.
TEST_F(GenericPopupTest, ShowsTheStandardButtonOrOneRowButtonPerColourWithATemplate) {
  struct Case {
    const char* name;
    std::optional<std::vector<Button>> buttons;
    bool withoutYellow;
    bool standard;
    std::vector<std::string> row;
  };
  const Case cases[] = {
      {"no list", std::nullopt, false, true, {}},
      {"empty list", std::vector<Button>{}, false, false, {}},
      {"same colour twice",
       std::vector<Button>{Make("A", Color::Red), Make("B", Color::Red)},
       false,
       false,
       {"A", "B"}},
      {"colour without template",
       std::vector<Button>{Make("A", Color::Yellow), Make("B", Color::Blue)},
       true,
       false,
       {"B"}},
  };
  for (const Case& c : cases) {
    GenericPopup* popup = Frame<GenericPopup>("generic_popup");
    ASSERT_NE(popup, nullptr);
    // A copy of the templates, restored at the end of the pass because the popup is shared and the
    // next case needs the yellow one again.
    const auto styles = popup->buttonList;
    if (c.withoutYellow) std::erase_if(popup->buttonList, [](const auto& row) { return row.color == Color::Yellow; });
    Show(c.buttons);
    EXPECT_EQ(popup->standardButton->activeSelf(), c.standard) << c.name;
    EXPECT_EQ(popup->list->gameObject()->activeSelf(), !c.standard) << c.name;
    EXPECT_EQ(Labels(*popup->list), c.row) << c.name;
    EXPECT_EQ(popup->titleText->text(), "Title") << c.name;
    EXPECT_EQ(popup->textText->text(), "Body") << c.name;
    if (c.standard) {
      EXPECT_EQ(popup->standardButton->GetComponentInChildren<ui::Text>()->text(), "Ok");
    }
    if (c.row.size() == 2) {
      // Two red buttons must come from the same template, not from one each.
      EXPECT_EQ(popup->list->Item(0).Resource(), popup->list->Item(1).Resource()) << "one template per colour";
    }
    UIViews::Popup::Generic.Hide();
    Settle();
    popup->buttonList = styles;
  }
}

// With closePopup set, the closing starts first, the action runs next and the closed notice comes
// last. Without it the action is the only event and the popup stays open.
TEST_F(GenericPopupTest, AClosingButtonStartsTheCloseBeforeItsActionAnOtherOnlyActs) {
  for (bool closePopup : {true, false}) {
    // Clears what the earlier pass and its popup left behind, as the whole list is compared below.
    events.clear();
    std::vector<Button> buttons{Make("Go", Color::Green)};
    buttons[0].closePopup = closePopup;
    buttons[0].action = [this] { events.push_back("action"); };
    GenericPopup* popup = Show(buttons);
    popup->list->Item(0).SceneObject()->GetComponent<ui::Button>()->Press();
    Settle();
    if (closePopup)
      EXPECT_EQ(events, (std::vector<std::string>{"closing generic_popup", "action", "closed generic_popup"}));
    else
      EXPECT_EQ(events, std::vector<std::string>{"action"});
    EXPECT_EQ(layer->IsActive("generic_popup"), !closePopup);
  }
}

// The second pass turns both settings off on the same popup, so the look of the first must be
// undone and not merely kept.
TEST_F(GenericPopupTest, OutlinedTextAndTheCloseControlFollowTheProperties) {
  GenericPopup* popup = Frame<GenericPopup>("generic_popup");
  for (bool on : {true, false}) {
    std::vector<std::string> seen;
    UIViews::Popup::Generic.Show([&](GenericPopupProperties& p) {
      p.outlinedText = on;
      p.canClosePopup = on;
      // The callback refers to a local of this pass, so the popup has to close before the pass
      // ends, as it does below.
      p.onBeforeDisappear = [&seen] { seen.push_back("before disappear"); };
    });
    Settle();
    const engine::Color face = on ? popup->outlinedFont : popup->normalFont;
    EXPECT_EQ(popup->titleText->color(), face);
    EXPECT_EQ(popup->textText->color(), face);
    EXPECT_EQ(popup->closeControl->activeSelf(), on);
    // The standard button closes the popup even when canClosePopup is false; that setting only
    // hides the close control.
    popup->standardButton->GetComponent<ui::Button>()->Press();
    Settle();
    EXPECT_FALSE(layer->IsActive("generic_popup"));
    EXPECT_EQ(seen, std::vector<std::string>{"before disappear"});
  }
}

// Each button has a pair of actions around the start of the closing, and pressing one must not run
// the other's.
TEST_F(GenericPopupTest, ConfirmationButtonsActBeforeClosingCloseThenActAfter) {
  for (int button : {1, 2}) {
    events.clear();
    // Returns a callback that keeps its own copy of the text, since the argument is gone by the
    // time a button is pressed.
    auto say = [this](std::string what) { return [this, what] { events.push_back(what); }; };
    ConfirmationPopup::ShowConfirmationPopup("Title", "Sure?", "Yes", "No", say("1 before"), say("1 after"),
                                             say("2 before"), say("2 after"));
    Settle();
    auto* popup = Frame<ConfirmationPopup>("confirmation_popup");
    ASSERT_NE(popup, nullptr);
    button == 1 ? popup->OnBtn1Click() : popup->OnBtn2Click();
    Settle();
    const std::string n = std::to_string(button);
    // For button 1 this reads "1 before", closing, "1 after", closed: the second action runs once
    // closing has begun, not when it is over.
    EXPECT_EQ(events, (std::vector<std::string>{n + " before", "closing confirmation_popup", n + " after",
                                                "closed confirmation_popup"}));
  }
  // Without actions either button only closes it.
  events.clear();
  // Shown with default properties, so the callbacks are unset and a press must cope with that.
  UIViews::Popup::Confirmation.Show();
  Settle();
  Frame<ConfirmationPopup>("confirmation_popup")->OnBtn2Click();
  Settle();
  EXPECT_EQ(events, (std::vector<std::string>{"closing confirmation_popup", "closed confirmation_popup"}));
}

}  // namespace
