// The profile tool's popup: a text and buttons from the framework's pooled list.
#include <gtest/gtest.h>

#include "ConsoleScreenFixture.h"
#include "devtools/profiletool/GenericPopup.h"
#include "framework/utils/lists/ListController.h"
#include "ui/UITypes.h"

namespace testing_support {
namespace {

using velk::profiletool::GenericButton;
using velk::profiletool::GenericPopup;

class ProfileToolPopupTest : public ConsoleScreenTest {
 protected:
  // The base goes first because it brings up the engine used here. The types are registered before
  // the template is instantiated, so that its components can be built and GetComponent finds the
  // popup.
  void SetUp() override {
    ConsoleScreenTest::SetUp();
    RegisterUIKitTypes(engine::TypeRegistry::Global());
    engine::GameObject* made = engine().resources().Instantiate(GenericPopup::kTemplate);
    ASSERT_NE(made, nullptr);
    popup = made->GetComponent<GenericPopup>();
  }
  // Index i is the position in the list of buttons given to Show.
  GenericButton* Button(size_t i) { return popup->buttonList->Item(i).SceneObject()->GetComponent<GenericButton>(); }
  // Counts the child objects under the list, so a rebuild that made new buttons instead of reusing
  // them would raise it.
  size_t Instances() { return popup->buttonList->gameObject()->childCount(); }

  GenericPopup* popup = nullptr;
};

TEST_F(ProfileToolPopupTest, ButtonsRunTheirActionsAndCloseWhenAsked) {
  int yes = 0;
  // Each entry is a label, an action and the closePopup flag. The two buttons separate the
  // effects: Yes acts without closing, No closes without an action.
  popup->Show("Keep the profile?", {{"Yes", [&] { ++yes; }, false}, {"No", {}, true}});
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_EQ(popup->textField->text(), "Keep the profile?");
  ASSERT_EQ(popup->buttonList->Length(), 2u);
  EXPECT_EQ(Button(0)->textField->text(), "Yes");
  Button(0)->Click();
  EXPECT_EQ(yes, 1);
  EXPECT_TRUE(popup->gameObject()->activeSelf()) << "a button without closePopup leaves it open";
  Button(1)->Click();
  EXPECT_FALSE(popup->gameObject()->activeSelf()) << "no action, only the close";

  // Shown again: the same instances, new labels.
  const size_t made = Instances();
  popup->Show("Again?", {{"A", {}, true}, {"B", {}, false}});
  EXPECT_EQ(Instances(), made);
  EXPECT_EQ(Button(1)->textField->text(), "B");
  // An empty list shows the text alone.
  popup->Show("Only text", {});
  EXPECT_EQ(popup->buttonList->Length(), 0u);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_EQ(popup->textField->text(), "Only text");
}

}  // namespace
}  // namespace testing_support
