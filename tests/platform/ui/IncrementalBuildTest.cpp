#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"

using ui::RectTransform;
using ui_testing::GameObject;
using ui_testing::Vec2;

namespace {

// Counts the layouts that reach its element, leaving out the check's.
class CountingController final : public engine::Behaviour, public ui::ILayoutController {
 public:
  int runs = 0;
  void SetLayoutHorizontal() override { runs += ui::UiSystem::incremental(); }
  void SetLayoutVertical() override {}
};

// An element whose asked-for width is a plain field: writing it marks
// nothing, as a careless element of a game's own would.
class UnmarkedWidth final : public engine::Behaviour, public ui::ILayoutElement {
 public:
  float width = 30;
  float preferredWidth() const override { return width; }
};

// Two canvases: a panel with a row laid out by a group (an icon and a label
// sized by the group) under a mask, and a second canvas with one image.
// Every refresh is followed by the full rebuild's check.
class IncrementalBuildTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui::UiSystem::SetChecking(true);
    hud = MakeCanvas("Hud");
    panel = MakeRect("Panel", hud, {300, 200});
    panel->gameObject()->AddComponent<ui::Image>();
    panel->gameObject()->AddComponent<ui::RectMask2D>();
    row = MakeRect("Row", panel->gameObject(), {0, 40});
    row->SetAnchorMin({0, 1});
    row->SetAnchorMax({1, 1});
    auto* h = row->gameObject()->AddComponent<ui::HorizontalLayoutGroup>();
    h->SetChildControlWidth(true);
    h->SetSpacing(4);
    icon = MakeRect("Icon", row->gameObject(), {30, 30});
    icon->gameObject()->AddComponent<ui::Image>();
    label = MakeRect("Label", row->gameObject(), {10, 30})->gameObject()->AddComponent<ui::Text>();
    label->SetText("12");
    group = panel->gameObject()->AddComponent<ui::CanvasGroup>();
    other = MakeCanvas("Other", 1);
    MakeRect("Badge", other, {50, 50}, {100, 0})->gameObject()->AddComponent<ui::Image>();
    RunFrames(1);
  }
  void TearDown() override {
    ui::UiSystem::SetChecking(false);
    UiTest::TearDown();
  }

  GameObject* hud = nullptr;
  GameObject* other = nullptr;
  RectTransform* panel = nullptr;
  RectTransform* row = nullptr;
  RectTransform* icon = nullptr;
  ui::Text* label = nullptr;
  ui::CanvasGroup* group = nullptr;
};

TEST_F(IncrementalBuildTest, EachChangeRebuildsOnlyItsCanvasAndMatchesAFullRebuild) {
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"moved",
       [&] {
         icon->SetAnchoredPosition({5, 3});
       }},
      {"moved from outside",
       [&] {
         icon->gameObject()->SetLocalPosition({7, 8, 0});
       }},
      {"resized parent",
       [&] {
         panel->SetSizeDelta({320, 180});
       }},
      {"turned and scaled",
       [&] {
         row->gameObject()->SetLocalRotation(15);
         row->gameObject()->SetLocalScale({2, 2, 1});
       }},
      {"hidden", [&] { icon->gameObject()->SetActive(false); }},
      {"graphic disabled", [&] { icon->gameObject()->GetComponent<ui::Image>()->SetEnabled(false); }},
      {"reordered", [&] { label->gameObject()->SetAsFirstSibling(); }},
      {"child added",
       [&] {
         MakeRect("New", row->gameObject(), {20, 20})->gameObject()->AddComponent<ui::Image>();
       }},
      {"child removed", [&] { engine().DestroyImmediate(icon->gameObject()); }},
      {"reparented", [&] { icon->gameObject()->SetParent(panel->gameObject(), false); }},
      {"text longer", [&] { label->SetText("12345678"); }},
      {"font larger", [&] { label->SetFontSize(40); }},
      {"faded", [&] { group->SetAlpha(0.5f); }},
      {"mask off", [&] { panel->gameObject()->GetComponent<ui::RectMask2D>()->SetEnabled(false); }},
      {"component removed", [&] { engine().DestroyImmediate(icon->gameObject()->GetComponent<ui::Image>()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    RunFrames(1);
    EXPECT_EQ(system().rebuiltCanvases(), 0) << "nothing changed";
    c.change();
    RunFrames(1);
    EXPECT_EQ(system().rebuiltCanvases(), 1) << "only the canvas with the change";
    RunFrames(1);
    EXPECT_EQ(system().rebuiltCanvases(), 0) << "nothing changed since";
  }
}

TEST_F(IncrementalBuildTest, ALayoutRunsOnlyWhereSomethingBelowChangedOrItsRectMoved) {
  // Beside the row, a column that shares its height among its children.
  RectTransform* side = MakeRect("Side", hud, {100, 100}, {0, -150});
  auto* column = side->gameObject()->AddComponent<ui::VerticalLayoutGroup>();
  column->SetChildControlHeight(true);
  column->SetChildForceExpandHeight(true);
  RectTransform* a = MakeRect("A", side->gameObject(), {100, 10});
  RectTransform* b = MakeRect("B", side->gameObject(), {100, 10});
  auto* rowRuns = row->gameObject()->AddComponent<CountingController>();
  auto* iconRuns = icon->gameObject()->AddComponent<CountingController>();
  auto* sideRuns = side->gameObject()->AddComponent<CountingController>();
  auto* aRuns = a->gameObject()->AddComponent<CountingController>();
  RunFrames(1);
  ASSERT_EQ(a->rect().height, 50);
  const auto runs = [&] {
    std::vector<int> out;
    for (CountingController* c : {rowRuns, iconRuns, sideRuns, aRuns}) out.push_back(std::exchange(c->runs, 0));
    return out;
  };
  runs();

  label->SetText("1234");
  RunFrames(1);
  EXPECT_EQ(runs(), (std::vector<int>{1, 0, 0, 0})) << "the row, whose icon keeps its size";

  b->gameObject()->SetActive(false);
  RunFrames(1);
  EXPECT_EQ(a->rect().height, 100);
  const std::vector<int> afterHiding = runs();
  EXPECT_GE(afterHiding[2], 1) << "the column lost a child";
  EXPECT_GE(afterHiding[3], 1) << "the child it resized";

  RunFrames(1);
  EXPECT_EQ(runs(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(IncrementalBuildTest, TheScreenSizeRebuildsEveryCanvas) {
  engine().application().screenWidth = 500;
  RunFrames(1);
  EXPECT_EQ(system().rebuiltCanvases(), 2);
}

TEST_F(IncrementalBuildTest, AFullRebuildGivesTheSameListAndLayout) {
  label->SetText("a longer count");
  icon->SetAnchoredPosition({0, 9});
  RunFrames(1);
  const std::vector<ui::DrawItem> kept = system().drawList();
  ui::UiSystem::SetIncremental(false);
  system().Refresh();
  ui::UiSystem::SetIncremental(true);
  ASSERT_EQ(kept.size(), system().drawList().size());
  for (size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i].graphic.get(), system().drawList()[i].graphic.get()) << i;
    EXPECT_EQ(kept[i].toScreen, system().drawList()[i].toScreen) << i;
    EXPECT_EQ(kept[i].rect, system().drawList()[i].rect) << i;
  }
  EXPECT_EQ(system().rebuiltCanvases(), 2) << "the full rebuild builds every canvas";
}

using IncrementalBuildDeathTest = IncrementalBuildTest;

TEST_F(IncrementalBuildDeathTest, AChangeTheBuildMissedStopsWithTheElementsPath) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A size written behind the build's back: the row lays the icon out anew
  // in the full rebuild only.
  auto* element = icon->gameObject()->AddComponent<UnmarkedWidth>();
  RunFrames(1);
  EXPECT_DEATH(
      {
        element->width = 80;
        RunFrames(1);
      },
      "Hud/Panel/Row/Icon");
}

}  // namespace
