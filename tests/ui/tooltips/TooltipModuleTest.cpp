/*
 * Drives the tooltip module with direct presses on a canvas that has two named layers, using two
 * registered templates and a raycast the fixture supplies. A test opens a tooltip from a data
 * record, lets a frame pass, sends a press and then reads the result from that same record, which
 * the module keeps and fills in. The checks cover which tooltips a press removes, where a tooltip
 * is placed, and what happens to a template or layer list that does not fit. The last test swaps
 * the supplied raycast for the UI's own hit test and goes through the manager, a button and taps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/utils/pools/SceneObjectPool.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "ui/system/UICameraModule.h"
#include "ui/system/UIManager.h"
#include "ui/tooltips/GenericTooltipObject.h"
#include "ui/tooltips/ShowGenericTooltip.h"
#include "ui/tooltips/UITooltipModule.h"

using engine::GameObject;
using Remove = TooltipData::RemoveBehaviour;
using TipRecord = UITooltipModule::Record;

namespace {

class TooltipModuleTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine().resources().RegisterTemplate("Tips/Generic", [](GameObject* parent) {
      GameObject* o = GameObject::Create("Generic", parent);
      o->AddComponent<ui::RectTransform>()->SetSizeDelta({100, 40});
      o->AddComponent<ui::Image>();
      auto* tooltip = o->AddComponent<GenericTooltipObject>();
      // The label is the template's one child, so GetChild(0) on a shown tooltip finds it; the
      // test that presses one of two tooltips relies on this.
      GameObject* label = GameObject::Create("Text", o);
      label->AddComponent<ui::RectTransform>();
      tooltip->description = label->AddComponent<ui::Text>();
      return o;
    });
    // This template does produce an object, but one without a tooltip component, so it fails at a
    // later point than a path that has no template.
    engine().resources().RegisterTemplate("Tips/Bare",
                                          [](GameObject* parent) { return GameObject::Create("Bare", parent); });
    canvas = MakeCanvas();
    defaultLayer = GameObject::Create("DefaultLayer", canvas);
    topLayer = GameObject::Create("TopLayer", canvas);
    GameObject* holder = GameObject::Create("Tooltips");
    // The holder is inactive while the fields are filled, so the module does not become active
    // before its root, layers and raycast are set.
    holder->SetActive(false);
    module = holder->AddComponent<UITooltipModule>();
    module->targetRoot = canvas;
    module->layers = {{"Default", defaultLayer}, {"Top", topLayer}};
    // Ignores the position, counts the call and answers with `hits`. A test thus decides what lies
    // under the finger, and can also tell that no raycast was made at all.
    module->raycast = [this](engine::Vec2) {
      ++raycasts;
      return hits;
    };
    holder->SetActive(true);
    module->Initialize();
    RunFrames(1);  // the canvas takes the screen's size
  }
  void TearDown() override {
    // The pool is reached through a shared instance, so tooltips left in it would carry over into
    // the next test. It is emptied before the base fixture is torn down.
    SceneObjectPool::Instance().Reset();
    UiTest::TearDown();
  }

  // Returns the record, not the tooltip object: the module writes gameObject, CanvasPosition,
  // creationFrame and isRemoved into it, and the shared pointer keeps it readable after the module
  // has let it go.
  TipRecord Open(Remove behaviour, const std::string& layer = "Default", const std::string& path = "Tips/Generic") {
    auto data = std::make_shared<GenericTooltipData>();
    data->assetPath = path;
    data->removeBehaviour = behaviour;
    data->layer = layer;
    // The third value must not reach the placed object: the layer test expects a local z of 0, not
    // 3.
    data->viewportPosition = {0.75f, 0.25f, 3};
    module->CreateTooltip(data);
    return data;
  }
  // Calls the handler directly, without the input system. A default finger will do, because the
  // fixture's raycast does not look at the position.
  void Press() { module->OnFingerDown(ui::Finger{}); }
  static ui::RaycastResult HitOn(GameObject* o) {
    ui::RaycastResult hit;
    hit.gameObject = o;
    return hit;
  }

  GameObject* canvas = nullptr;
  GameObject* defaultLayer = nullptr;
  GameObject* topLayer = nullptr;
  UITooltipModule* module = nullptr;
  // What the next raycast reports; left empty, the press lands on nothing and so counts as outside
  // every tooltip.
  std::vector<ui::RaycastResult> hits;
  int raycasts = 0;
};

// Without this rule the press that opens a tooltip could also close it. The same press one frame
// later removes both records.
TEST_F(TooltipModuleTest, APressInTheFrameOfCreationRemovesNothing) {
  const TipRecord always = Open(Remove::Always);
  const TipRecord outside = Open(Remove::OnlyOutside);
  Press();
  EXPECT_FALSE(always->isRemoved);
  EXPECT_FALSE(outside->isRemoved);
  RunFrames(1);
  Press();
  EXPECT_TRUE(always->isRemoved);
  EXPECT_TRUE(outside->isRemoved);
}

// A raycast is needed only to tell inside from outside, and neither of these two behaviours asks
// that question.
TEST_F(TooltipModuleTest, WithOnlyAlwaysAndNeverOpenNoRaycastIsMade) {
  const TipRecord always = Open(Remove::Always);
  const TipRecord never = Open(Remove::Never);
  RunFrames(1);
  Press();
  EXPECT_EQ(raycasts, 0);
  EXPECT_TRUE(always->isRemoved);
  EXPECT_FALSE(never->isRemoved);
  EXPECT_FALSE(always->gameObject->activeSelf()) << "back in the pool";
  ASSERT_NE(module->GetTooltipsWithPath("Tips/Generic"), nullptr);
  // Both records share one path, so the one left in the list is the tooltip that is never removed
  // by a press.
  EXPECT_EQ(module->GetTooltipsWithPath("Tips/Generic")->size(), 1u);
}

TEST_F(TooltipModuleTest, PressingOneOfTwoOutsideTooltipsRemovesTheOther) {
  const TipRecord first = Open(Remove::OnlyOutside);
  const TipRecord second = Open(Remove::OnlyOutside);
  RunFrames(1);
  // The hit object is a child of the tooltip, so the module has to find the tooltip a hit belongs
  // to, not just compare the hit with the tooltip's own object.
  hits = {HitOn(first->gameObject->GetChild(0))};  // its label, below the tooltip component
  Press();
  EXPECT_EQ(raycasts, 1);
  EXPECT_FALSE(first->isRemoved);
  EXPECT_TRUE(second->isRemoved);
}

TEST_F(TooltipModuleTest, APressElsewhereRemovesEveryOutsideTooltip) {
  // The button hangs on the canvas beside the layers, so a hit on it belongs to no tooltip.
  GameObject* button = GameObject::Create("Button", canvas);
  struct Case {
    const char* where;
    std::vector<ui::RaycastResult> hits;
  };
  const Case cases[] = {{"on empty space", {}}, {"on an element of no tooltip", {HitOn(button)}}};
  for (const Case& c : cases) {
    const TipRecord first = Open(Remove::OnlyOutside);
    const TipRecord second = Open(Remove::OnlyOutside, "Top");
    const TipRecord never = Open(Remove::Never);
    RunFrames(1);
    hits = c.hits;
    Press();
    EXPECT_TRUE(first->isRemoved) << c.where;
    EXPECT_TRUE(second->isRemoved) << c.where;
    EXPECT_FALSE(never->isRemoved) << c.where;
    // No press removes this one, so it is taken away by hand. Otherwise it would stay open into
    // the next case and fail the HasTooltip check at the end.
    module->RemoveTooltip(never);
  }
  EXPECT_FALSE(module->HasTooltip());
  // A path that has been used keeps its list when the last tooltip goes, while a path never opened
  // gives null. Callers have to allow for both.
  EXPECT_TRUE(module->GetTooltipsWithPath("Tips/Generic")->empty());
  EXPECT_EQ(module->GetTooltipsWithPath("Tips/Never"), nullptr);
}

TEST_F(TooltipModuleTest, TooltipsSitOnTheirLayerAtTheirCanvasPoint) {
  struct Case {
    std::string layer;
    GameObject* parent;
  };
  // An empty layer name means the default layer, while a name that is not listed falls back to the
  // canvas itself.
  const Case cases[] = {{"Default", defaultLayer}, {"", defaultLayer}, {"Top", topLayer}, {"Missing", canvas}};
  for (const Case& c : cases) {
    const TipRecord data = Open(Remove::Never, c.layer);
    EXPECT_EQ(data->gameObject->parent(), c.parent) << "layer '" << c.layer << "'";
    // 400 x 300 screen: (0.75, 0.25) is 100 right of and 75 below the centre.
    EXPECT_EQ(data->CanvasPosition, engine::Vec2(100, -75));
    EXPECT_EQ(data->gameObject->localPosition(), engine::Vec3(100, -75, 0));
    EXPECT_EQ(data->creationFrame, engine().time().frameCount);
  }
}

TEST_F(TooltipModuleTest, ARepeatedLayerIdIsLoggedAndTheFirstKept) {
  module->layers = {{"Top", topLayer}, {"Top", defaultLayer}};
  // SetUp has already run Initialize once; this second run reads the new list, reports the
  // repeated id and leaves the lookup on the entry listed first.
  module->Initialize();
  EXPECT_TRUE(log.Contains("tooltip layer 'Top' is listed twice"));
  EXPECT_EQ(module->GetLayerTransform("Top"), topLayer);
}

// A tooltip that cannot be shown still has its record marked as removed, so whoever holds the
// record can see that it is not open.
TEST_F(TooltipModuleTest, ATemplateThatCannotShowATooltipIsLoggedAndNotKept) {
  struct Case {
    const char* path;
    const char* error;
  };
  const Case cases[] = {{"Tips/Missing", "No tooltip can be made from 'Tips/Missing'"},
                        {"Tips/Bare", "'Tips/Bare' has no tooltip component"}};
  for (const Case& c : cases) {
    const TipRecord data = Open(Remove::Always, "Default", c.path);
    EXPECT_TRUE(log.Contains(c.error)) << c.path;
    EXPECT_TRUE(data->isRemoved);
    EXPECT_FALSE(module->HasTooltip());
  }
  // A record of another kind than the template shows.
  auto plain = std::make_shared<TooltipData>("Tips/Generic");
  // The template is the good one from SetUp, so it is the type of the record alone that makes this
  // fail.
  module->CreateTooltip(plain);
  EXPECT_TRUE(log.Contains("shows GenericTooltipData records"));
  EXPECT_TRUE(plain->isRemoved);
  EXPECT_FALSE(module->HasTooltip());
}

TEST_F(TooltipModuleTest, RemoveAllTakesEveryTooltipAndARemovedOneStaysRemoved) {
  const TipRecord a = Open(Remove::Never);
  const TipRecord b = Open(Remove::OnlyOutside, "Top");
  RunFrames(1);
  // This ignores the remove behaviour: it takes even the tooltip that presses never remove, and it
  // reaches both layers.
  module->RemoveAllTooltips();
  EXPECT_TRUE(a->isRemoved);
  EXPECT_TRUE(b->isRemoved);
  module->RemoveTooltip(a);  // twice: nothing more happens
  EXPECT_FALSE(module->HasTooltip());
}

// The generic tooltip through the UI manager, opened and closed by taps.
TEST_F(TooltipModuleTest, AButtonOpensTheGenericTooltipAndTheNextTapClosesIt) {
  module->raycast = nullptr;  // the UI's own hit test
  GameObject* managerObject = GameObject::Create("Manager");
  // Kept inactive until its module list is set, as the tooltip holder is in SetUp.
  managerObject->SetActive(false);
  auto* cameras = managerObject->AddComponent<UICameraModule>();  // no camera: the canvas is the screen
  managerObject->AddComponent<UIManager>()->modules = {engine::Ref<UIModule>(module), engine::Ref<UIModule>(cameras)};
  managerObject->SetActive(true);

  int clicks = 0;
  ui::Button* button = MakeButton("Info", canvas, {60, 40}, {-100, 0}, clicks);
  auto* show = button->gameObject()->AddComponent<ShowGenericTooltip>();
  show->path = "Tips/Generic";
  show->content = "Grows wood";
  button->onClick.AddListener([show] { show->Show(nullptr); });

  Tap({100, 150});  // the button, 100 left of the centre
  ASSERT_EQ(clicks, 1);
  const std::vector<TipRecord>* open = module->GetTooltipsWithPath("Tips/Generic");
  ASSERT_NE(open, nullptr);
  ASSERT_EQ(open->size(), 1u);
  // The record is copied out of the list because the next tap takes it from there; the copy keeps
  // it alive for the last checks.
  const TipRecord shown = (*open)[0];
  auto* generic = dynamic_cast<GenericTooltipData*>(shown.get());
  ASSERT_NE(generic, nullptr);
  EXPECT_EQ(generic->text, "Grows wood") << "no translation: the content as written";
  EXPECT_EQ(shown->removeBehaviour, Remove::Always);
  // The tooltip is placed at the button: x = 100 on a screen 400 wide gives 100 / 400 = 0.25.
  EXPECT_NEAR(shown->viewportPosition.x, 0.25f, 1e-4f);
  auto* tooltip = shown->gameObject->GetComponent<GenericTooltipObject>();
  EXPECT_EQ(tooltip->description->text(), "Grows wood");

  // The button is 60 wide around x = 100 and so ends at 130. This tap misses it and closes the
  // tooltip without opening another.
  Tap({300, 250});
  EXPECT_TRUE(shown->isRemoved);
  EXPECT_FALSE(module->HasTooltip());
}

}  // namespace
