/*
 * Tests the small UI widgets on a live engine: the fade, the sliced fill image, the delayed layout
 * rebuild, the tooltip, and the fit and margin helpers. Most tests add the component to a fresh
 * object, drive it by direct calls and stepped frames, then check the state it leaves. The two
 * drawing tests instead register a template, render it to a texture and compare single pixels.
 * Timings assume 60 frames a second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Preview.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UiFixture.h"
#include "ui/widgets/FadeAnimation.h"
#include "ui/widgets/FitRectTransform.h"
#include "ui/widgets/ForceLayout.h"
#include "ui/widgets/SlicedFilledImage.h"
#include "ui/widgets/TMPMargin.h"
#include "ui/widgets/Tooltip.h"

using engine::GameObject;

namespace {

class WidgetsTest : public ui_testing::UiTest {};

TEST_F(WidgetsTest, AFadeThatReversesTakesOnlyTheRemainingDistancesTime) {
  GameObject* o = GameObject::Create("Panel");
  auto* group = o->AddComponent<ui::CanvasGroup>();
  auto* fade = o->AddComponent<FadeAnimation>();
  fade->canvasGroup = group;
  fade->fadeInDuration = 1;
  fade->fadeOutDuration = 0.5f;
  fade->disableOnFadeOut = true;
  fade->FadeIn();
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  // With a duration of 1 s the alpha after 0.4 s is about 0.4; the tolerance of 0.02 is a little
  // over one frame's step of 1/60.
  RunFrames(24);  // 0.4 s
  EXPECT_NEAR(group->alpha(), 0.4f, 0.02f);
  const float reached = group->alpha();
  fade->FadeOut();
  // The fade out has only the reached alpha left to cover: about 0.4 of the full 0.5 s, so 0.2 s
  // or some 12 frames. The 30 frames run next are ample.
  EXPECT_FLOAT_EQ(fade->fadeDuration(), reached * 0.5f);
  RunFrames(30);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_FALSE(o->activeSelf()) << "disabled on fade out";

  // No time: the target at once.
  fade->fadeInDuration = 0;
  // The fade out left the object inactive, so FadeIn has to activate it again as well as set the
  // alpha.
  fade->FadeIn();
  EXPECT_TRUE(o->activeSelf());
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_FALSE(fade->IsFading());
}

TEST_F(WidgetsTest, TheSlicedImageStoresAClampedFillAndRebuildsOnlyOnChange) {
  GameObject* canvas = MakeCanvas();
  ui::RectTransform* rt = MakeRect("Bar", canvas, {100, 20});
  auto* image = rt->gameObject()->AddComponent<SlicedFilledImage>();
  // This first call builds any mesh still pending, so the count taken next is a steady baseline.
  image->UpdateGeometry();
  const uint64_t builds = image->meshBuilds();
  struct Case {
    float set;
    float stored;
  };
  // The sets store 1, 0 and 0.5 in turn with no geometry update between them, which is why a
  // single rebuild covers all three.
  for (const Case& c : {Case{1.2f, 1}, Case{-0.2f, 0}, Case{0.5f, 0.5f}}) {
    image->SetFillAmount(c.set);
    EXPECT_FLOAT_EQ(image->fillAmount(), c.stored) << c.set;
  }
  image->UpdateGeometry();
  EXPECT_EQ(image->meshBuilds(), builds + 1);
  image->SetFillAmount(0.5f);
  image->UpdateGeometry();
  EXPECT_EQ(image->meshBuilds(), builds + 1) << "the same amount changes nothing";
}

TEST_F(WidgetsTest, TheToolkitDrawsTheSlicedImageCutAtItsFill) {
  struct Case {
    FillDirection direction;
    int shownX, shownY, hiddenX, hiddenY;
  };
  // Points are in pixels from the bottom-left corner of a 100x40 image. At half fill, Right covers
  // x from 0 to 50, so x 20 is drawn and x 80 is not; Up covers y from 0 to 20, so y 5 is drawn
  // and y 35 is not.
  const Case cases[] = {{FillDirection::Right, 20, 20, 80, 20},
                        {FillDirection::Left, 80, 20, 20, 20},
                        {FillDirection::Up, 40, 5, 40, 35},
                        {FillDirection::Down, 40, 35, 40, 5}};
  for (const Case& c : cases) {
    // Each direction registers under its own path, so no case renders the template of another.
    const std::string path = "Kit/Bar" + std::to_string(static_cast<int>(c.direction));
    engine().resources().RegisterTemplate(path, [&c](GameObject* parent) {
      GameObject* o = GameObject::Create("Bar", parent);
      o->AddComponent<ui::RectTransform>();
      auto* image = o->AddComponent<SlicedFilledImage>();
      image->SetColor({255, 0, 0, 255});
      image->SetFillDirection(c.direction);
      image->SetFillAmount(0.5f);
      return o;
    });
    std::string error;
    engine::TexturePtr texture = ui::RenderTemplateToTexture(engine(), path, 100, 40, engine::View{}, error);
    ASSERT_TRUE(texture) << error;
    // Texture rows run from the top.
    const engine::Color shown = texture->GetPixel(c.shownX, 39 - c.shownY);
    const engine::Color hidden = texture->GetPixel(c.hiddenX, 39 - c.hiddenY);
    EXPECT_EQ(shown, (engine::Color{255, 0, 0, 255})) << static_cast<int>(c.direction);
    EXPECT_NE(hidden, (engine::Color{255, 0, 0, 255})) << static_cast<int>(c.direction);
  }
}

TEST_F(WidgetsTest, ASlicedSpriteKeepsItsCapAndIsCutAcrossTheRest) {
  // 30x10: a red left cap, a green middle and a blue right cap, 10 px each.
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 30; ++x) {
      // Columns 0 to 9 are red, 10 to 19 green and 20 to 29 blue, so a sampled colour tells which
      // part of the sprite was drawn there.
      const bool left = x < 10, right = x >= 20;
      rgba.insert(rgba.end(),
                  {uint8_t(left ? 255 : 0), uint8_t(!left && !right ? 255 : 0), uint8_t(right ? 255 : 0), 255});
    }
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = std::make_shared<engine::Texture>(30, 10, std::move(rgba));
  sprite->rect = {0, 0, 30, 10};
  // Borders of 10 on the left and right match the coloured caps; the zeros leave the sprite
  // unsliced vertically.
  sprite->border = {10, 0, 10, 0};
  engine().resources().RegisterTemplate("Kit/Caps", [sprite](GameObject* parent) {
    GameObject* o = GameObject::Create("Caps", parent);
    o->AddComponent<ui::RectTransform>();
    auto* image = o->AddComponent<SlicedFilledImage>();
    image->SetSprite(sprite);
    // On the 100 px wide image this cuts at x 60: the samples at 5 and 50 lie inside the fill, and
    // the one at 95 lies beyond it, where the right cap would be.
    image->SetFillAmount(0.6f);
    return o;
  });
  std::string error;
  engine::TexturePtr texture = ui::RenderTemplateToTexture(engine(), "Kit/Caps", 100, 20, engine::View{}, error);
  ASSERT_TRUE(texture) << error;
  EXPECT_EQ(texture->GetPixel(5, 10), (engine::Color{255, 0, 0, 255})) << "the left cap at its own width";
  EXPECT_EQ(texture->GetPixel(50, 10), (engine::Color{0, 255, 0, 255})) << "the middle stretched";
  EXPECT_NE(texture->GetPixel(95, 10), (engine::Color{0, 0, 255, 255})) << "cut before the right cap";
}

TEST_F(WidgetsTest, ForceLayoutWaitsItsFramesAndNothingWhenInactive) {
  GameObject* o = GameObject::Create("Content");
  // Deactivated before the component is added, so the force on enable can't run until the test
  // wants it.
  o->SetActive(false);
  o->AddComponent<ui::RectTransform>();
  auto* layout = o->AddComponent<ForceLayout>();
  layout->frameDelay = 3;
  layout->Force();
  EXPECT_EQ(layout->rebuilds(), 0u) << "inactive: nothing";
  // The delay of 3 is already set when enabling starts the wait, so two frames show no rebuild and
  // the third shows one.
  o->SetActive(true);  // auto: forces on enable
  RunFrames(2);
  EXPECT_EQ(layout->rebuilds(), 0u);
  RunFrames(1);
  EXPECT_EQ(layout->rebuilds(), 1u) << "on the third frame";
  layout->frameDelay = 0;
  // No frame runs between this call and the check, so the rebuild must happen inside Force itself.
  layout->Force();
  EXPECT_EQ(layout->rebuilds(), 2u) << "no delay: within the call";
}

TEST_F(WidgetsTest, ASecondTooltipClosesTheFirstAndAnyPressClosesIt) {
  GameObject* a = GameObject::Create("A");
  auto* first = a->AddComponent<Tooltip>();
  GameObject* b = GameObject::Create("B");
  auto* second = b->AddComponent<Tooltip>();
  // Open also makes a tooltip the current one, a single static slot shared by all tooltips;
  // opening the second replaces the first there and deactivates its object.
  first->Open();
  EXPECT_EQ(Tooltip::currentTooltip(), first);
  second->Open();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(Tooltip::currentTooltip(), second);
  // The event goes straight to the touch input with a default finger, so closing doesn't depend on
  // where the press lands.
  ui::UiSystem::Of(engine()).touch().onFingerDown.Invoke(ui::Finger{});
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(Tooltip::currentTooltip(), nullptr);
  first->Open();
  ui::UiSystem::Of(engine()).touch().onFingerDown.Invoke(ui::Finger{});
  // The first press has already closed the tooltip; a second one must leave it closed.
  ui::UiSystem::Of(engine()).touch().onFingerDown.Invoke(ui::Finger{});
  EXPECT_FALSE(a->activeSelf());
}

TEST_F(WidgetsTest, FitAndMarginsSetOnlyWhatTheyName) {
  GameObject* canvas = MakeCanvas();
  ui::RectTransform* rt = MakeRect("Fill", canvas, {50, 50}, {10, 10});
  // Anchors at 0 and 1 span the whole parent, so zero offsets mean the rect's edges lie exactly on
  // the parent's.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->gameObject()->AddComponent<FitRectTransform>();
  EXPECT_EQ(rt->offsetMin(), (ui::Vec2{0, 0}));
  EXPECT_EQ(rt->offsetMax(), (ui::Vec2{0, 0}));

  auto* text = rt->gameObject()->AddComponent<ui::Text>();
  text->SetMargin({1, 2, 3, 4});
  auto* margins = rt->gameObject()->AddComponent<TMPMargin>();
  margins->SetMarginTop(9);
  margins->SetMarginLeft(7);
  // The order is left, top, right, bottom. Left goes from 1 to 7 and top from 2 to 9, while right
  // and bottom keep the 3 and 4 set on the text.
  EXPECT_EQ(text->margin(), (ui::Vec4{7, 9, 3, 4}));
  EXPECT_EQ(margins->Text(), text);
}

}  // namespace
