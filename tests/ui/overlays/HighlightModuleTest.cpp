/*
 * Checks how elements, board cells and pieces are lifted over a dark overlay, and which touches
 * the overlay lets through. Most tests use a small hand-built canvas, where a highlight switches
 * the overlay on and removing the last one switches it off. The last fixture loads the UI scene
 * instead and compares screenshot pixels, to see that the sorting really puts a piece over or
 * under the darkness. Board tests create entities in the shared contexts, which are reset after a
 * test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../UISceneFixture.h"
#include "core/grid/GridElementExtensions.h"
#include "core/views/ViewController.h"
#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/grid/grid.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ImageCodec.h"
#include "platform/engine/Layers.h"
#include "platform/engine/SortingGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"
#include "ui/overlays/HighlightModule.h"
#include "ui/overlays/UIHighlighter.h"
#include "ui/system/UIManager.h"

using engine::GameObject;
using ui::Vec2;

namespace {

// A 400x300 screen with a canvas, the highlight module over it and three
// highlightable elements.
class HighlightModuleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The screen has the size of the rectangles below, so one canvas unit is one pixel. The canvas
    // centre is (200, 150) on the screen, which puts the shop at (-100, 0) on pixel (100, 150).
    engine().application().screenWidth = 400;
    engine().application().screenHeight = 300;
    canvas = GameObject::Create("UI");
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::GraphicRaycaster>();
    shop = Element("Shop", "shop", {-100, 0});
    shopButton = Element("ShopButton", "shop_button", {100, 0});
    task = Element("Task", "task", {0, 100});
    // Switched off before Initialize, so the module has to look among inactive objects to find it.
    task->gameObject()->SetActive(false);
    Element("Nameless", "", {0, -100});

    GameObject* root = Rect("Highlight", canvas, {400, 300})->gameObject();
    module = root->AddComponent<HighlightModule>();
    overlay = Rect("Overlay", root, {400, 300})->gameObject();
    overlayImage = overlay->AddComponent<ui::Image>();
    overlayImage->SetEnabled(false);
    overlay->SetActive(false);
    dark = Rect("Dark", overlay, {400, 300})->gameObject();
    // The darkness is only for show: touches are caught by the overlay's own image, so both have
    // to be switched together.
    dark->AddComponent<ui::Image>()->raycastTarget = false;
    dark->SetActive(false);
    module->canvas = canvas;
    module->parent = overlay;
    module->dark = dark;
    module->image = overlayImage;
    // Called last, because the elements must exist and the fields must be set before the module
    // looks for highlighters.
    module->Initialize();
  }
  void TearDown() override {
    // The contexts are shared by the whole process, so entities left here would turn up in the
    // next test. They go before the engine that holds their views.
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
  static ui::RectTransform* Rect(const std::string& name, GameObject* parent, Vec2 size, Vec2 position = {}) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rect = o->AddComponent<ui::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
  }
  UIHighlighter* Element(const std::string& name, const std::string& id, Vec2 position) {
    GameObject* o = Rect(name, canvas, {60, 60}, position)->gameObject();
    o->AddComponent<ui::Image>();
    auto* highlighter = o->AddComponent<UIHighlighter>();
    highlighter->SetID(id);
    return highlighter;
  }
  bool OverUI(Vec2 screen) { return ui::UiSystem::Of(engine()).IsPointOverUI(screen); }
  // The overlay object is active as long as something is highlighted, even when nothing is
  // darkened.
  bool Busy() const { return overlay->activeSelf(); }
  // Keeps the module's own order, so comparisons with it also check the order in which highlights
  // were added.
  std::vector<std::string> Active() const {
    std::vector<std::string> ids;
    for (const auto& h : module->activeUiHighlights()) ids.push_back(h->ID());
    return ids;
  }

  // In canvas units this is (150, -120), clear of the 60 x 60 elements, so a hit there comes from
  // the overlay.
  static constexpr Vec2 kOpenGround{350, 30};
  GameObject* canvas = nullptr;
  GameObject* overlay = nullptr;
  GameObject* dark = nullptr;
  ui::Image* overlayImage = nullptr;
  HighlightModule* module = nullptr;
  UIHighlighter* shop = nullptr;
  UIHighlighter* shopButton = nullptr;
  UIHighlighter* task = nullptr;
};

TEST_F(HighlightModuleTest, RegistersInactiveElementsAndSkipsEmptyIds) {
  EXPECT_TRUE(module->IsRegistered("shop"));
  EXPECT_TRUE(module->IsRegistered("task")) << "inactive elements count";
  EXPECT_FALSE(module->IsRegistered(""));
  UIHighlighter* second = Element("Shop2", "shop", {0, 0});
  // The new element is found only by searching again, and that search now meets the id "shop"
  // twice.
  module->RefreshHighlighters();
  module->AddHighlight("shop", false, true);
  EXPECT_NE(shop->highlightCanvas(), nullptr) << "the first one found keeps the id";
  EXPECT_EQ(second->highlightCanvas(), nullptr);
}

TEST_F(HighlightModuleTest, AHighlightedElementSortsAboveTheOverlayAndIsListedOnce) {
  // The second argument lets the element take touches, the third darkens the rest.
  module->AddHighlight("shop", true, true);
  module->AddHighlight("shop", true, true);
  EXPECT_EQ(Active(), std::vector<std::string>{"shop"});
  ui::Canvas* lifted = shop->highlightCanvas();
  ASSERT_NE(lifted, nullptr);
  EXPECT_TRUE(lifted->overrideSorting());
  EXPECT_EQ(lifted->sortingLayerName(), "UI");
  // Layer and order together put the element over the overlay, and raised pieces use the same
  // pair.
  EXPECT_EQ(lifted->sortingOrder(), 100);
  EXPECT_NE(shop->highlightRaycaster(), nullptr);
  EXPECT_TRUE(Busy());
  EXPECT_TRUE(dark->activeSelf());
  EXPECT_TRUE(overlayImage->enabled());

  // Highlighting again replaces the earlier setting: without touches the raycaster is taken off,
  // while the element stays lifted.
  module->AddHighlight("shop", false, true);
  EXPECT_NE(shop->highlightCanvas(), nullptr) << "the canvas stays";
  EXPECT_EQ(shop->highlightRaycaster(), nullptr) << "the raycaster goes";
  module->RemoveHighlight("shop");
  EXPECT_EQ(shop->highlightCanvas(), nullptr);
  EXPECT_TRUE(Active().empty());
  EXPECT_FALSE(Busy());
  // The dark object is a child of the overlay, so it is not drawn while the overlay is inactive,
  // whatever its own flag says.
  EXPECT_TRUE(dark->activeSelf()) << "removing does not switch the darkening off";
}

TEST_F(HighlightModuleTest, DarkenFalseAfterTrueLetsTouchesThroughWhileBothStayHighlighted) {
  module->AddHighlight("shop", true, true);
  RunFrames(1);
  EXPECT_TRUE(OverUI(kOpenGround)) << "the dark overlay takes the touch";
  // The latest call decides about darkening for the whole overlay, so the shop's earlier wish for
  // it is overruled.
  module->AddHighlight("shop_button", true, false);
  RunFrames(1);
  EXPECT_EQ(Active(), (std::vector<std::string>{"shop", "shop_button"}));
  EXPECT_FALSE(dark->activeSelf());
  EXPECT_FALSE(overlayImage->enabled());
  EXPECT_TRUE(Busy());
  // The overlay is still active, but with its image disabled nothing on it catches the touch.
  EXPECT_FALSE(OverUI(kOpenGround));
}

TEST_F(HighlightModuleTest, UnknownIdsChangeNothingAndPrefixesReachEveryMatch) {
  module->AddHighlight("nothing", true, true);
  EXPECT_TRUE(Active().empty());
  EXPECT_FALSE(Busy());
  EXPECT_FALSE(dark->activeSelf());

  module->AddHighlightToStartsWith("shop", false, true);
  EXPECT_EQ(Active(), (std::vector<std::string>{"shop", "shop_button"}));
  // The underscore leaves "shop" out, so only the button's highlight is removed.
  module->RemoveHighlightToStartsWith("shop_");
  EXPECT_EQ(Active(), std::vector<std::string>{"shop"});
  module->RemoveHighlightToStartsWith("shop");
  EXPECT_FALSE(Busy());
}

TEST_F(HighlightModuleTest, AnUnregisteredHighlighterLeavesTheOverlayFree) {
  module->AddHighlight("shop", false, true);
  // Unregistering also ends a running highlight, since afterwards the id could no longer be used
  // to remove it.
  module->RemoveHighlighter(shop);
  EXPECT_FALSE(module->IsRegistered("shop"));
  EXPECT_EQ(shop->highlightCanvas(), nullptr);
  EXPECT_TRUE(Active().empty()) << "else the overlay would hold every touch with no way to remove it";
  EXPECT_FALSE(Busy());
  // Registering again makes the id known without bringing the highlight back.
  module->AddHighlighter(shop);
  EXPECT_TRUE(module->IsRegistered("shop"));
}

TEST_F(HighlightModuleTest, ShownBoardCellsLetTouchesThroughTheOverlay) {
  // On the screen this cell is centred at (50, 40) and covers x 30 to 70 and y 20 to 60.
  GameObject* cell = Rect("Cell", canvas, {40, 40}, {-150, -110})->gameObject();
  cell->SetActive(false);
  // Cells are looked up by their key text, so a test can supply one by hand without any board.
  module->objects()[HighlightModule::CellKey({2, 3})] = cell;
  EXPECT_EQ(HighlightModule::CellKey({2, -3}), "(2, -3)");
  // No cell exists for (7, 7), and such a tile is passed over without stopping the others.
  module->HighlightTiles({{2, 3}, {7, 7}});
  RunFrames(1);
  EXPECT_TRUE(cell->activeSelf());
  EXPECT_TRUE(module->isBoardHighlighted());
  EXPECT_TRUE(Busy());
  // False means that the overlay does not claim the touch at this point, so it goes on to what
  // lies beneath.
  EXPECT_FALSE(module->IsRaycastLocationValid({50, 40}, nullptr)) << "inside the cell";
  EXPECT_TRUE(module->IsRaycastLocationValid(kOpenGround, nullptr));
  EXPECT_TRUE(OverUI(kOpenGround));

  module->RemoveBoardHighlight();
  EXPECT_FALSE(cell->activeSelf());
  EXPECT_FALSE(Busy());
  // Removing the highlight only hides the cells, while clearing the board also empties the map.
  module->ClearBoard();
  EXPECT_TRUE(module->objects().empty());
}

// The main board's land, 4 x 3 units with its centre at (1, 0.5), gets one
// hidden cell per unit square under the overlay; a shown cell sits over its
// square as the world camera sees it, frame after frame.
TEST_F(HighlightModuleTest, TheMainBoardGetsOneHiddenCellPerSquareThatFollowsTheCamera) {
  GameContext& game = Contexts::sharedInstance().game();
  module->InitializeForCurrentBoard();
  EXPECT_TRUE(module->objects().empty()) << "no main board, no cells";

  GameEntity* board = game.CreateEntity();
  board->isMainBoard(true);
  // The board holds half its size: 2 and 1.5 make 4 x 3 units. Around the centre (1, 0.5) the
  // lower left corner is (-1, -1), and that square is cell (0, 0).
  board->AddBoard(engine::Vec2{2, 1.5f}, 0.f);
  board->AddPosition(engine::Vec3{1, 0.5f, 0});
  module->InitializeForCurrentBoard();
  ASSERT_EQ(module->objects().size(), 12u);
  for (const auto& [key, cell] : module->objects()) {
    ASSERT_TRUE(cell) << key;
    EXPECT_FALSE(cell->activeSelf()) << key;
    EXPECT_EQ(cell->parent(), overlay) << key;
  }
  // Keys run from (0, 0) to (3, 2), twelve in all, so (4, 0) is already off the board.
  EXPECT_TRUE(module->objects().contains("(3, 2)"));
  EXPECT_FALSE(module->objects().contains("(4, 0)"));

  engine::Camera* camera = engine::Camera::EnsureMain();
  camera->gameObject()->SetPosition({0, 0, -10});
  // Size 5 shows 10 units over 300 pixels, or 30 pixels a unit. The square around (-0.5, -0.5) is
  // then centred at (185, 135) and measures 30 x 30.
  camera->SetOrthographicSize(5);
  GameObject* cell = module->objects().at("(0, 0)").get();
  module->HighlightTiles({{0, 0}});
  RunFrames(1);
  ASSERT_TRUE(cell->activeSelf());
  // The square from (-1, -1) to (0, 0), in the overlay's 400 x 300.
  auto expected = [&] {
    // Viewport coordinates run from 0 to 1 from the lower left, so scaling by 400 and 300 gives
    // positions measured from that corner. Called again after the camera has moved, this gives the
    // new place.
    const engine::Vec3 low = camera->WorldToViewportPoint({-1, -1, 0});
    const engine::Vec3 high = camera->WorldToViewportPoint({0, 0, 0});
    return std::pair{Vec2{(low.x + high.x) / 2 * 400, (low.y + high.y) / 2 * 300},
                     Vec2{(high.x - low.x) * 400, (high.y - low.y) * 300}};
  };
  auto* rect = ui::RectTransform::Of(*cell);
  EXPECT_NEAR(rect->anchoredPosition().x, expected().first.x, 0.01);
  EXPECT_NEAR(rect->anchoredPosition().y, expected().first.y, 0.01);
  EXPECT_NEAR(rect->sizeDelta().x, expected().second.x, 0.01);
  EXPECT_NEAR(rect->sizeDelta().y, expected().second.y, 0.01);
  EXPECT_GT(rect->sizeDelta().x, 0);

  const float before = rect->anchoredPosition().x;
  // Two units at 30 pixels each move the cell 60 pixels to the left, from x 185 to 125.
  camera->gameObject()->SetPosition({2, 0, -10});
  RunFrames(1);
  EXPECT_LT(rect->anchoredPosition().x, before) << "the camera moved right, the cell left";
  EXPECT_NEAR(rect->anchoredPosition().x, expected().first.x, 0.01);

  // Another board replaces the cells; the old ones go.
  engine::Ref<GameObject> old(cell);
  // Half sizes of 1 and 0.5 make a board of 2 x 1 units, which needs two cells.
  board->ReplaceBoard(engine::Vec2{1, 0.5f}, 0.f);
  module->InitializeForCurrentBoard();
  EXPECT_EQ(module->objects().size(), 2u);
  RunFrames(1);
  EXPECT_FALSE(old) << "the earlier board's cell is destroyed";
}

// Rectangles added to the overlay let touches through where they lie, also
// while the screen is dark; a destroyed one drops out by itself.
TEST_F(HighlightModuleTest, PassThroughRectanglesLetTouchesReachWhatLiesBeneath) {
  module->AddHighlight("shop", false, true);
  ASSERT_TRUE(Busy());
  // On the screen the hole covers x 60 to 140 and y 110 to 190, which holds the shop's 60 x 60
  // square.
  ui::RectTransform* hole = Rect("Hole", canvas, {80, 80}, {-100, 0});
  RunFrames(1);
  const Vec2 inHole{100, 150};  // the shop's place on the 400 x 300 screen
  // Before the hole is added the overlay claims this point, so the change after it is due to the
  // hole alone.
  EXPECT_TRUE(module->IsRaycastLocationValid(inHole, nullptr));
  module->passThrough().Add(hole);
  module->passThrough().Add(hole);
  EXPECT_EQ(module->passThrough().rects().size(), 1u) << "held once";
  EXPECT_FALSE(module->IsRaycastLocationValid(inHole, nullptr));
  EXPECT_TRUE(module->IsRaycastLocationValid(kOpenGround, nullptr));

  hole->gameObject()->SetActive(false);
  EXPECT_TRUE(module->IsRaycastLocationValid(inHole, nullptr)) << "an inactive rectangle holds nothing";
  hole->gameObject()->SetActive(true);
  // The rectangle is still listed when its object goes, so looking it up must cope with a
  // destroyed entry.
  engine().DestroyImmediate(hole->gameObject());
  EXPECT_TRUE(module->IsRaycastLocationValid(inHole, nullptr));
  EXPECT_FALSE(module->passThrough().Holds(inHole));
  // Null matches no rectangle, but the call still sweeps out destroyed entries, and the list ends
  // up empty.
  module->passThrough().Remove(nullptr);
  EXPECT_TRUE(module->passThrough().empty()) << "removing sweeps the destroyed";
}

TEST_F(HighlightModuleTest, PiecesAreRaisedAboveTheOverlayOrShowTheirFootprint) {
  GameContext& game = Contexts::sharedInstance().game();
  GameObject* viewObject = GameObject::Create("Tree");
  // The child is there to show that raising a piece changes the layer of what hangs below its view
  // as well.
  GameObject::Create("Leaves", viewObject);
  GameEntity* tree = game.CreateEntity();
  tree->AddConfigId("tree");
  GridElementExtensions::AddGridElementPosition(*tree, 1, {1, 1});
  tree->AddView(viewObject->AddComponent<ViewController>());
  GameEntity* loose = game.CreateEntity();
  loose->AddConfigId("tree");  // not on the grid: skipped
  // Placed by hand at (5, 6), a square the rock covers without starting on it.
  GameObject* cell = GameObject::Create("Cell");
  cell->SetActive(false);
  module->objects()[HighlightModule::CellKey({5, 6})] = cell;
  // The rock gets no view, so there is nothing to raise and the cells of its footprint are shown
  // instead.
  GameEntity* rock = game.CreateEntity();
  rock->AddConfigId("rock");
  GridElementExtensions::AddGridElementPosition(*rock, 1, {4, 5});
  rock->AddGridElementSize({2, 2});

  // The second argument asks for raising pieces that have a view. Both kinds are given in one
  // call, so one piece must not decide how the other is treated.
  module->HighlightPieces({"tree", "rock"}, true);
  auto* group = viewObject->GetComponent<engine::SortingGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->sortingLayerName, "UI");
  EXPECT_EQ(group->sortingOrder, 100);
  EXPECT_EQ(viewObject->GetChild(0)->layer(), engine::Layers::NameToLayer("UI"));
  // A 2 x 2 size from (4, 5) covers x 4 to 5 and y 5 to 6, so (5, 6) is its far corner.
  EXPECT_TRUE(cell->activeSelf()) << "(5, 6) lies in the rock's 2x2 footprint from (4, 5)";
  EXPECT_TRUE(dark->activeSelf());

  module->RemoveBoardHighlight();
  EXPECT_EQ(viewObject->GetComponent<engine::SortingGroup>(), nullptr);
  // The child has to return to the layer it was created on, or it would go on being treated as UI.
  EXPECT_EQ(viewObject->GetChild(0)->layer(), engine::Layers::NameToLayer("Default"));
  EXPECT_FALSE(cell->activeSelf());
  EXPECT_FALSE(module->isBoardHighlighted());
}

// The UI scene over the main camera's world.
class HighlightInTheUIScene : public UISceneTest {
 protected:
  void SetUp() override {
    UISceneTest::SetUp();
    if (HasFatalFailure()) return;
    // The camera is made sure of first, because the pixels compared below include the world behind
    // the UI.
    engine::Camera::EnsureMain();
    module = UIManager::GetModule<HighlightModule>();
    ASSERT_NE(module, nullptr);
  }
  void TearDown() override {
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
  // The screenshot's pixel at x, y pixels from the top-left.
  engine::Color Pixel(int x, int y) {
    const auto file = dataDir() / "shot.png";
    std::string error;
    EXPECT_TRUE(engine().SaveScreenshot(file, error)) << error;
    engine::RgbaImage image;
    EXPECT_TRUE(engine::DecodeImageFile(file.string(), image, error)) << error;
    // An image that is too small, or one that failed to load, gives a default colour here instead
    // of a read past the end.
    if (x >= image.width || y >= image.height) return {};
    // Rows follow one another with four bytes a pixel: in an image 540 wide, (270, 547) starts at
    // byte (547 * 540 + 270) * 4 = 1182600.
    const uint8_t* p = image.pixels.data() + (static_cast<size_t>(y) * image.width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // Sums the three colour channels and leaves alpha out, so darkening shows as a smaller number
  // whatever the hue.
  static int Brightness(engine::Color c) { return c.r + c.g + c.b; }

  HighlightModule* module = nullptr;
};

TEST_F(HighlightInTheUIScene, ARaisedPieceDrawsOverTheDarkLayerAndAnotherStaysUnderIt) {
  // A piece 3 units wide at the world's centre; 540 x 960 at size 5 is 96
  // pixels a unit. The pixel looked at lies on the piece, below its label.
  GameObject* view = GameObject::Create("Piece");
  view->SetLocalScale({3, 3, 1});
  GameEntity* piece = Contexts::sharedInstance().game().CreateEntity();
  piece->AddConfigId("piece");
  GridElementExtensions::AddGridElementPosition(*piece, 1, {0, 0});
  piece->AddView(view->AddComponent<ViewController>());
  // The piece is 288 pixels wide around (270, 480), so it reaches from y 336 to 624. 547 lies
  // inside, and (20, 20) lies far outside.
  constexpr int kOnPieceX = 270, kOnPieceY = 480 + 67, kGroundX = 20, kGroundY = 20;
  RunFrames(1);
  const engine::Color pieceLit = Pixel(kOnPieceX, kOnPieceY);
  const engine::Color groundLit = Pixel(kGroundX, kGroundY);
  // If both pixels had the same colour, the comparisons below could not tell the piece from the
  // ground, so the test stops here.
  ASSERT_NE(pieceLit, groundLit) << "the piece is drawn";

  module->HighlightPieces({"piece"}, true);
  RunFrames(1);
  // The colour must match exactly, since even a faint dark layer over the piece would change it.
  EXPECT_EQ(Pixel(kOnPieceX, kOnPieceY), pieceLit) << "raised over the dark layer";
  EXPECT_LT(Brightness(Pixel(kGroundX, kGroundY)), Brightness(groundLit) / 2) << "the rest is darkened";

  module->RemoveBoardHighlight();
  RunFrames(1);
  EXPECT_EQ(Pixel(kGroundX, kGroundY), groundLit) << "the overlay goes with the last highlight";
  EXPECT_EQ(Pixel(kOnPieceX, kOnPieceY), pieceLit);

  module->HighlightPieces({"piece"}, false);
  RunFrames(1);
  // The piece is still highlighted and the rest still darkened, but without raising it falls under
  // the same darkness as the ground.
  EXPECT_LT(Brightness(Pixel(kOnPieceX, kOnPieceY)), Brightness(pieceLit) / 2) << "not raised: under the dark layer";
}

}  // namespace
