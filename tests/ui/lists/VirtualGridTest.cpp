/*
 * Tests a grid that builds cells only for the rows near the view, together with the binder and
 * list controller that fill it. Bind puts entries into the view model and announces the change,
 * the grid lays out on a later frame, and the tests then look at visibleList for the cells that
 * exist. Each cell carries a KitViewModel that records its calls, which shows when a cell was
 * bound or destroyed. Rows are 60 apart, 50 for the cell and 10 for the gap, and the expected
 * numbers follow from that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/lists/ListController.h"
#include "framework/utils/pools/ObjectTemplate.h"
#include "platform/engine/Resources.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiFixture.h"
#include "ui/binders/KitViewModel.h"
#include "ui/binders/UIVelkVirtualListBinder.h"
#include "ui/lists/VelkVirtualGridLayoutGroup.h"

using binder_testing::KitViewModel;
using engine::GameObject;
using Grid = VelkVirtualGridLayoutGroup;

namespace {

// Carries no data; entries are told apart by address alone.
struct Entry final : engine::Object {};

// A scroll view 200 high over a grid of 4 columns of 50 x 50 cells, 10
// apart vertically, whose entries come from the view model's "items".
class VirtualGridTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine().resources().RegisterTemplate("Grid/Cell", [](GameObject* parent) {
      GameObject* cell = GameObject::Create("Cell", parent);
      cell->SetActive(false);
      // Deliberately unlike the grid's 50 x 50, so a cell of that size must have been sized by the
      // grid.
      cell->AddComponent<ui::RectTransform>()->SetSizeDelta({10, 10});
      cell->AddComponent<KitViewModel>()->initializationMode = ViewModelInitializationMode::None;
      return cell;
    });
    GameObject* canvas = MakeCanvas();
    view = MakeRect("Scroll", canvas, {200, 200});
    vm = view->gameObject()->AddComponent<KitViewModel>();
    vm->initializationMode = ViewModelInitializationMode::None;
    content = MakeRect("Content", view->gameObject(), {0, 0});
    // Stretched along the view's top edge with the pivot at the top: sizeDelta().y is then the
    // full height, and a positive y position scrolls down.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    scroll = view->gameObject()->AddComponent<ui::ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;

    GameObject* o = content->gameObject();
    // Kept inactive while the components are added and set up, so the grid does not start half
    // configured. Start, or the test itself, activates it.
    o->SetActive(false);
    list = o->AddComponent<ListController>();
    list->templates = {ObjectTemplate::Load("Grid/Cell")};
    binder = o->AddComponent<UIVelkVirtualListBinder>();
    binder->listBindingProperty.name = "items";
    grid = o->AddComponent<Grid>();
    grid->SetConstraint(Grid::Constraint::FixedColumnCount);
    grid->SetConstraintCount(4);
    grid->SetCellSize({50, 50});
    grid->SetSpacing({0, 10});
  }

  // The entries only grow and each has its own allocation, so pointers held by earlier cells stay
  // valid when the list is bound again, even with fewer items.
  void Bind(size_t count) {
    while (entries.size() < count) entries.push_back(std::make_unique<Entry>());
    vm->items.clear();
    for (size_t i = 0; i < count; ++i) vm->items.emplace_back(entries[i].get());
    vm->OnPropertyChanged("items");
  }
  void Start(size_t count) {
    Bind(count);
    content->gameObject()->SetActive(true);
    RunFrames(2);  // the scroll view hears of the new content size a frame later
    ASSERT_FALSE(grid->isDirty());
  }
  // Calls the grid directly, so the cells are up to date on return without running a frame or
  // waiting for the scroll event.
  void ScrollTo(float top) {
    content->SetAnchoredPosition({0, top});
    grid->ScrollUpdate();
  }
  // Sorted, so that tests do not depend on the order in which cells were built.
  std::vector<int> Realised() const {
    std::vector<int> out;
    for (const Grid::ElementData& e : grid->visibleList()) out.push_back(e.index);
    std::sort(out.begin(), out.end());
    return out;
  }
  // Both ends are included: Range(4, 27) is 24 cells, or six rows.
  static std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
  }
  // Null for an index that has no cell at the moment.
  KitViewModel* CellModel(int index) const {
    for (const Grid::ElementData& e : grid->visibleList())
      if (e.index == index) return e.handle->SceneObject()->GetComponent<KitViewModel>();
    return nullptr;
  }

  ui::RectTransform* view = nullptr;
  ui::RectTransform* content = nullptr;
  ui::ScrollRect* scroll = nullptr;
  KitViewModel* vm = nullptr;
  ListController* list = nullptr;
  UIVelkVirtualListBinder* binder = nullptr;
  Grid* grid = nullptr;
  std::vector<std::unique_ptr<Entry>> entries;
};

// The height is 50 a row plus 10 between rows. Ten entries in four columns make three rows, so 3 *
// 50 + 2 * 10 = 170; eight make two rows and 110.
TEST_F(VirtualGridTest, ContentIsAsHighAsTheWholeList) {
  struct Case {
    size_t entries;
    float height;
  };
  // An empty list has no row and so no spacing: nothing but its padding.
  const Case cases[] = {{10, 170}, {8, 110}, {1, 50}, {0, 0}};
  content->gameObject()->SetActive(true);
  for (const Case& c : cases) {
    Bind(c.entries);
    RunFrames(1);
    EXPECT_FLOAT_EQ(content->sizeDelta().y, c.height) << c.entries << " entries";
    EXPECT_EQ(grid->visibleList().size(), c.entries) << "all fit in the view";
  }
  // Top and bottom padding add 5 + 7 = 12 to each height, also to that of the empty list.
  grid->SetPadding({0, 0, 5, 7});
  for (const Case& c : cases) {
    Bind(c.entries);
    RunFrames(1);
    EXPECT_FLOAT_EQ(content->sizeDelta().y, c.height + 12) << c.entries << " entries, padded";
  }
}

TEST_F(VirtualGridTest, RealisesTheRowsInViewAndOneEitherSide) {
  Start(40);
  struct Case {
    float top;
    std::vector<int> cells;
  };
  // At top 130 the view covers 130 to 330, which touches rows 2 to 5; one more on either side
  // gives rows 1 to 6, cells 4 to 27. The order matters: the case at 70 expects cell 24 only
  // because the case before it had built that cell.
  const Case cases[] = {
      {0, Range(0, 19)},
      {130, Range(4, 27)},
      {70, Range(0, 24)},    // 25 to 27 go; 24 is the end index and stays
      {390, Range(20, 39)},  // the bottom of the list
  };
  for (const Case& c : cases) {
    ScrollTo(c.top);
    EXPECT_EQ(Realised(), c.cells) << "top " << c.top;
  }
}

TEST_F(VirtualGridTest, ScrollingBackReleasesBeyondTheEndAndKeepsTheEndCell) {
  Start(40);
  ScrollTo(130);
  KitViewModel* kept = CellModel(24);
  KitViewModel* released = CellModel(26);
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(released, nullptr);
  const size_t keptCalls = kept->calls.size();
  // Counts the calls instead of looking at the last one, since a pooled model may carry calls from
  // earlier uses and may be bound again at once.
  const auto destroys = [](const KitViewModel* model) {
    return std::count(model->calls.begin(), model->calls.end(), "Destroy");
  };
  const auto releasedBefore = destroys(released);
  ScrollTo(70);
  EXPECT_EQ(kept->calls.size(), keptCalls) << "cell 24 is neither released nor bound again";
  // Released, its instance went back to the pool and may show another entry now.
  EXPECT_EQ(destroys(released), releasedBefore + 1);
  // Each realised cell got its own entry.
  for (int i = 0; i <= 24; ++i) EXPECT_EQ(CellModel(i)->args.back().object(), entries[static_cast<size_t>(i)].get());
}

TEST_F(VirtualGridTest, CellsSitWhereTheFullGridPutsThem) {
  Start(40);
  grid->SetStartCorner(Grid::Corner::UpperRight);
  ScrollTo(130);
  for (const Grid::ElementData& e : grid->visibleList()) {
    auto* rect = ui::RectTransform::Of(*e.handle->SceneObject());
    // Starting at the upper right mirrors the columns. Cell 5 is in row 1 and column 3 - 1 = 2, so
    // its centre is at x 50 * 2 + 25 = 125 and y -60 - 25 = -85.
    const int column = 3 - e.index % 4;
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 50.0f * static_cast<float>(column) + 25) << e.index;
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -60.0f * static_cast<float>(e.index / 4) - 25) << e.index;
    EXPECT_EQ(rect->sizeDelta(), engine::Vec2(50, 50));
  }
}

TEST_F(VirtualGridTest, PropertiesMarkDirtyOnlyOnAChangeAndCountsStayPositive) {
  Start(10);
  EXPECT_FALSE(grid->isDirty());
  // Setting the values already in place must not cause a new layout.
  grid->SetCellSize({50, 50});
  grid->SetConstraintCount(4);
  EXPECT_FALSE(grid->isDirty());
  // Zero columns is raised to one, which puts ten entries in ten rows: 10 * 50 + 9 * 10 = 590.
  grid->SetConstraintCount(0);
  EXPECT_EQ(grid->constraintCount(), 1);
  EXPECT_TRUE(grid->isDirty());
  RunFrames(1);
  EXPECT_FLOAT_EQ(content->sizeDelta().y, 590) << "one column of ten";
}

TEST_F(VirtualGridTest, AScrollEventUpdatesTheCellsOnTheNextFrameOnce) {
  Start(40);
  // Moves the content without ScrollTo, so the grid learns of it through the scroll view. The
  // first frame only marks it dirty and the old cells stay; the second builds the new ones.
  content->SetAnchoredPosition({0, 130});
  RunFrames(1);  // the scroll view reports the move after the updates
  EXPECT_TRUE(grid->isDirty());
  EXPECT_EQ(Realised(), Range(0, 19));
  RunFrames(1);
  EXPECT_FALSE(grid->isDirty());
  EXPECT_EQ(Realised(), Range(4, 27));
}

TEST_F(VirtualGridTest, AReplacedListDestroysEveryCellModelAndRebuildsNextFrame) {
  Start(40);
  std::vector<KitViewModel*> before;
  // The models are collected up front because Bind empties visibleList at once. They can still be
  // read afterwards, as released instances go back to the pool.
  for (int i = 0; i < 20; ++i) before.push_back(CellModel(i));
  Bind(40);
  EXPECT_TRUE(grid->visibleList().empty());
  for (KitViewModel* model : before) EXPECT_EQ(model->calls.back(), "Destroy");
  RunFrames(1);
  EXPECT_EQ(Realised(), Range(0, 19));
  EXPECT_LE(list->HandleCount(), 20u) << "the instances came back from the pool";
}

TEST_F(VirtualGridTest, DisablingReleasesEveryCellAndEnablingBuildsThemAgain) {
  Start(40);
  content->gameObject()->SetActive(false);
  EXPECT_TRUE(grid->visibleList().empty());
  // The controller must give up its elements as well, not just the grid its list of cells.
  EXPECT_EQ(list->Length(), 0u);
  content->gameObject()->SetActive(true);
  RunFrames(1);
  EXPECT_EQ(Realised(), Range(0, 19));
}

TEST_F(VirtualGridTest, AnIndexOutsideTheListIsLoggedAndBindsNothing) {
  Start(2);
  // A cell taken straight from the controller, so the binder can be called with an index the grid
  // would not ask for.
  GameObject* cell = list->AddElement().SceneObject();
  binder->AddChildren(cell, 5);
  EXPECT_TRUE(log.Contains("no entry 5 of 2"));
  EXPECT_TRUE(cell->GetComponent<KitViewModel>()->calls.empty());
}

}  // namespace
