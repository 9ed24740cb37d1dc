/*
 * Checks that binders carry view-model values into images, sliders, texts, transforms, particle
 * systems and spawned children. Elements sit under one root that holds a KitViewModel, and each is
 * configured while inactive, so its binder already has its property names when it is enabled. A
 * value then reaches the widget either at enable or when its name is announced through Put or
 * OnPropertyChanged. A plain assignment to a field of vm announces nothing, so the tests assign
 * before an element is enabled or announce the name themselves afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "framework/utils/Dbg.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/binders/KitViewModel.h"
#include "ui/binders/UIEffectBinders.h"
#include "ui/binders/UIImageBinders.h"
#include "ui/binders/UIPrefabBinders.h"
#include "ui/binders/UITextBinders.h"
#include "ui/binders/UITransformBinders.h"
#include "ui/previews/ObjectPreview.h"
#include "ui/widgets/SlicedFilledImage.h"

using binder_testing::KitViewModel;
using engine::GameObject;

namespace {

// gtest builds a fresh fixture for each test, so values put on vm in one test do not carry over to
// the next.
class ValueBindersTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = GameObject::Create("View");
    root->AddComponent<ui::RectTransform>();
    vm = root->AddComponent<KitViewModel>();
  }

  // A child of the view with the components `setUp` adds, enabled after.
  GameObject* Element(const std::function<void(GameObject*)>& setUp) {
    GameObject* o = GameObject::Create("Element", root);
    // On an active object a component is enabled inside AddComponent, before its property names
    // are set, and the read at enable would use an empty name. Being inactive also lets setUp add
    // the binder before the widget it drives.
    o->SetActive(false);
    o->AddComponent<ui::RectTransform>();
    setUp(o);
    o->SetActive(true);
    return o;
  }

  GameObject* root = nullptr;
  KitViewModel* vm = nullptr;
};

TEST_F(ValueBindersTest, FillIsAnyNumberOverAnyNumberWithAZeroMaximumTakenAsOne) {
  // The values are a function because each case fills different fields. vm is shared by the whole
  // loop, so a case sets each existing field it names and does not inherit one from the case
  // before.
  struct Case {
    const char* current;
    const char* max;
    std::function<void(KitViewModel&)> values;
    float fill;
  };
  // 6 over 8 gives 0.75. With a maximum of 0 the divisor becomes 1, so 0.4 stays 0.4, while 3 over
  // 1 is 3 and is held at a full 1. A name the view model does not have counts as 0, giving 0 over
  // 2.
  const Case cases[] = {
      {"i32", "i64", [](KitViewModel& m) { m.i32 = 6, m.i64 = 8; }, 0.75f},
      {"f", "i32", [](KitViewModel& m) { m.f = 0.4f, m.i32 = 0; }, 0.4f},
      {"d", "f", [](KitViewModel& m) { m.d = 3, m.f = 0; }, 1.0f},
      {"s", "i32", [](KitViewModel& m) { m.s = "5", m.i32 = 10; }, 0.0f},  // a text counts as 0
      {"missing", "i32", [](KitViewModel& m) { m.i32 = 2; }, 0.0f},
  };
  for (const Case& c : cases) {
    // Nothing is announced in this loop, so the values must be in place before Element enables the
    // binder.
    c.values(*vm);
    ui::Image* image = nullptr;
    Element([&](GameObject* o) {
      image = o->AddComponent<ui::Image>();
      auto* binder = o->AddComponent<UIImageFillBinder>();
      binder->currentBindingProperty.name = c.current;
      binder->maxBindingProperty.name = c.max;
    });
    EXPECT_FLOAT_EQ(image->fillAmount(), c.fill) << c.current << "/" << c.max;
  }
}

TEST_F(ValueBindersTest, FillsFollowAnnouncementsOfEitherName) {
  ui::Image* image = nullptr;
  ui::Slider* slider = nullptr;
  SlicedFilledImage* sliced = nullptr;
  // Three elements bind the same two names, so one announcement has to reach three different kinds
  // of widget.
  Element([&](GameObject* o) {
    image = o->AddComponent<ui::Image>();
    auto* binder = o->AddComponent<UIImageFillBinder>();
    binder->currentBindingProperty.name = "i32";
    binder->maxBindingProperty.name = "i32b";
  });
  Element([&](GameObject* o) {
    slider = o->AddComponent<ui::Slider>();
    auto* binder = o->AddComponent<UISliderBinder>();
    binder->currentBindingProperty.name = "i32";
    binder->maxBindingProperty.name = "i32b";
  });
  Element([&](GameObject* o) {
    sliced = o->AddComponent<SlicedFilledImage>();
    auto* binder = o->AddComponent<UISlicedFilledImageFillBinder>();
    binder->currentBindingProperty.name = "i32";
    binder->maxBindingProperty.name = "i32b";
  });
  // Maximum first, then current: the last announcement computes 1 / 4 = 0.25. The second Put must
  // also pick up the maximum stored by the first.
  vm->Put("i32b", int32_t{4});
  vm->Put("i32", int32_t{1});
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  EXPECT_FLOAT_EQ(sliced->fillAmount(), 0.25f);
  // Without the zero guard a positive value over 0 is full.
  vm->Put("i32b", int32_t{0});
  // For a current value of 1 the guarded and the unguarded division agree: 1 over 1 is full, and 1
  // over 0 is infinite and held at 1.
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(sliced->fillAmount(), 1.0f);
  // Zero over zero is NaN in floating point, which clamping alone need not turn into 0, so this
  // case has its own check.
  vm->Put("i32", int32_t{0});
  EXPECT_FLOAT_EQ(sliced->fillAmount(), 0.0f) << "0 over 0 is empty";
}

TEST_F(ValueBindersTest, NormalizedFillsTakeFloatsAndDoublesOnly) {
  vm->f = 0.5f;
  ui::Image* library = nullptr;
  ui::Image* copy = nullptr;
  SlicedFilledImage* sliced = nullptr;
  ui::Slider* slider = nullptr;
  Element([&](GameObject* o) {
    library = o->AddComponent<ui::Image>();
    o->AddComponent<UIImageNormalizedFillBinder>()->normalizedBindingProperty.name = "f";
  });
  Element([&](GameObject* o) {
    copy = o->AddComponent<ui::Image>();
    // A second class of the same name lives in game_binding. It is bound to the same property as
    // the library's one so that both can be held to the same result.
    o->AddComponent<game_binding::UIImageNormalizedFillBinder>()->normalizedBindingProperty.name = "f";
  });
  Element([&](GameObject* o) {
    sliced = o->AddComponent<SlicedFilledImage>();
    auto* binder = o->AddComponent<UISlicedFilledImageNormalizedFillBinder>();
    binder->normalizedBindingProperty.name = "f";
    // The offsets cut 0.1 from the left and 0.3 from the right, leaving 1 - 0.1 - 0.3 = 0.6 of the
    // width for the fill. A value of 0.5 then lands at 0.1 + 0.6 * 0.5 = 0.4.
    binder->leftOffset = 0.1f;
    binder->rightOffset = 0.3f;
  });
  Element([&](GameObject* o) {
    slider = o->AddComponent<ui::Slider>();
    o->AddComponent<UINormalizedSliderBinder>()->bindingProperty.name = "i32";
  });
  // No announcement has been made yet, so these four checks cover the read at enable.
  EXPECT_FLOAT_EQ(library->fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(copy->fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(sliced->fillAmount(), 0.1f + 0.6f * 0.5f);
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  vm->Put("i32", int32_t{1});
  EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "the slider binder takes any number";
  // An Int32 is not a float: the fill stays.
  Element([&](GameObject* o) {
    // The binder is added before the Image here, which works because both exist by the time the
    // element is enabled. The starting fill of 0.3 matches neither an empty nor a full image, so a
    // write by the binder would show.
    o->AddComponent<UIImageNormalizedFillBinder>()->normalizedBindingProperty.name = "i32";
    o->AddComponent<ui::Image>()->SetFillAmount(0.3f);
    library = o->GetComponent<ui::Image>();
  });
  // library now points at the new Image. Had the integer been accepted, a 2 would have moved the
  // fill away from 0.3.
  vm->Put("i32", int32_t{2});
  EXPECT_FLOAT_EQ(library->fillAmount(), 0.3f);
}

TEST_F(ValueBindersTest, TextsFormatTheirValuesAndShowAbsentOnesAsNothing) {
  vm->i32 = 5;
  ui::Text* text = nullptr;
  ui::InputField* field = nullptr;
  Element([&](GameObject* o) {
    text = o->AddComponent<ui::Text>();
    auto* binder = o->AddComponent<UITextBinder>();
    // The position in this list is the number in the format: "i32" fills {0} and "missing" fills
    // {1}. The absent value leaves an empty place, so the text ends in "of " with its trailing
    // space.
    binder->bindProperties = {BindingProperty("i32"), BindingProperty("missing")};
    binder->format = "{0} of {1}";
  });
  Element([&](GameObject* o) {
    field = o->AddComponent<ui::InputField>();
    auto* binder = o->AddComponent<UIInputFieldBinder>();
    binder->bindProperties = {BindingProperty("s")};
    binder->format = "Name: {0}";
  });
  EXPECT_EQ(text->text(), "5 of ");
  EXPECT_EQ(field->text(), "Name: ");
  vm->Put("s", std::string("Ada"));
  EXPECT_EQ(field->text(), "Name: Ada");
  // Announcing one bound name formats the whole text again, including the part for the absent
  // value.
  vm->Put("i32", int32_t{7});
  EXPECT_EQ(text->text(), "7 of ");

  ui::Text* lines = nullptr;
  Element([&](GameObject* o) {
    lines = o->AddComponent<ui::Text>();
    auto* binder = o->AddComponent<UITextBinder>();
    binder->bindProperties = {BindingProperty("s")};
    // The C++ literal holds a backslash followed by an n, not a line break. The binder turns those
    // two characters into a real line break, as the expected text shows.
    binder->format = "Name:\\n{0}";
  });
  EXPECT_EQ(lines->text(), "Name:\nAda");
}

TEST_F(ValueBindersTest, ColoursAndSpritesShowWhiteOrNothingForAnythingElse) {
  const engine::Color red{255, 0, 0, 255};
  vm->color = red;
  vm->sprite = std::make_shared<engine::Sprite>();
  ui::Text* text = nullptr;
  ui::Image* tinted = nullptr;
  ui::Image* missing = nullptr;
  ui::Image* pictured = nullptr;
  Element([&](GameObject* o) {
    text = o->AddComponent<ui::Text>();
    // The colour binders also call their property spriteBindingProperty, but here it names a
    // colour.
    o->AddComponent<UITextColorBinder>()->spriteBindingProperty.name = "color";
  });
  Element([&](GameObject* o) {
    tinted = o->AddComponent<ui::Image>();
    o->AddComponent<UIImageColorBinder>()->spriteBindingProperty.name = "color";
  });
  Element([&](GameObject* o) {
    missing = o->AddComponent<ui::Image>();
    // The image starts red so that the white expected below must have been written by the binder
    // and cannot be a leftover default.
    missing->SetColor(red);
    o->AddComponent<UIImageColorBinder>()->spriteBindingProperty.name = "missing";
  });
  Element([&](GameObject* o) {
    pictured = o->AddComponent<ui::Image>();
    o->AddComponent<UIImageSpriteBinder>()->spriteBindingProperty.name = "sprite";
  });
  EXPECT_EQ(text->color(), red);
  EXPECT_EQ(tinted->color(), red);
  EXPECT_EQ(missing->color(), (engine::Color{255, 255, 255, 255}));
  EXPECT_EQ(pictured->sprite(), vm->sprite);
  // The assignment alone would leave the old sprite showing; the announcement on the next line
  // makes the binder read the null.
  vm->sprite = nullptr;
  vm->OnPropertyChanged("sprite");
  EXPECT_EQ(pictured->sprite(), nullptr);
}

TEST_F(ValueBindersTest, TheLibraryRotationTakesAnyNumberAndTheGamesOnlyAFloat) {
  struct Case {
    const char* name;
    float library;
    float game;
  };
  vm->i32 = 45;
  vm->s = "90";
  vm->f = 30;
  // The second column is the library's angle and the third the game's. Text "90" gives 0 in the
  // library version, and 10 in the game column means the target kept its starting angle.
  const Case cases[] = {{"i32", 45, 10}, {"s", 0, 10}, {"f", 30, 30}};
  for (const Case& c : cases) {
    GameObject* libraryTarget = GameObject::Create("A", root);
    GameObject* gameTarget = GameObject::Create("B", root);
    // Starting at 10 separates a binder that leaves the target alone from one that writes 0.
    gameTarget->SetRotation(10);
    Element([&](GameObject* o) {
      auto* library = o->AddComponent<UIEulerAngleBinder>();
      library->target = libraryTarget->AddComponent<ui::RectTransform>();
      library->zProperty.name = c.name;
      auto* copy = o->AddComponent<game_binding::UIEulerAngleBinder>();
      copy->target = gameTarget->AddComponent<ui::RectTransform>();
      copy->zProperty.name = c.name;
    });
    EXPECT_FLOAT_EQ(libraryTarget->rotation(), 0) << "nothing at enable";
    // The value was set before the loop, so this announces it without changing it. Earlier
    // elements are bound to other names and do not react.
    vm->OnPropertyChanged(c.name);
    EXPECT_FLOAT_EQ(libraryTarget->rotation(), c.library) << c.name;
    EXPECT_FLOAT_EQ(gameTarget->rotation(), c.game) << c.name;
  }
}

TEST_F(ValueBindersTest, PositionsAreFractionsOfTheParentsSize) {
  GameObject* parent = GameObject::Create("Parent", root);
  auto* parentRect = parent->AddComponent<ui::RectTransform>();
  // The two sides differ so that mixing up the axes would show: x is a fraction of 400 and y a
  // fraction of 200.
  parentRect->SetSizeDelta({400, 200});
  GameObject* fixedTarget = GameObject::Create("Fixed", parent);
  auto* fixedRect = fixedTarget->AddComponent<ui::RectTransform>();
  GameObject* plainTarget = GameObject::Create("Plain", parent);
  auto* plainRect = plainTarget->AddComponent<ui::RectTransform>();
  vm->f = 0.25f;
  vm->f2 = 0.5f;
  Element([&](GameObject* o) {
    auto* fixed = o->AddComponent<UINormalizedPositionBinderFixed>();
    fixed->target = fixedRect;
    fixed->xProperty.name = "f";
    fixed->yProperty.name = "f2";
    // reverse negates both axes: x is -(0.25 * 400) = -100 and y is -(0.5 * 200) = -100.
    fixed->reverse = true;
    auto* plain = o->AddComponent<game_binding::UINormalizedPositionBinder>();
    plain->target = plainRect;
    plain->xProperty.name = "f";
  });
  EXPECT_FLOAT_EQ(fixedRect->anchoredPosition().x, -100) << "refreshed at enable";
  EXPECT_FLOAT_EQ(fixedRect->anchoredPosition().y, -100);
  EXPECT_FLOAT_EQ(plainRect->anchoredPosition().x, 0) << "waits for an announcement";
  // Both binders listen to "f", so one Put moves both targets by 0.75 * 400 = 300, to the left for
  // the reversed one.
  vm->Put("f", 0.75f);
  EXPECT_FLOAT_EQ(plainRect->anchoredPosition().x, 300);
  EXPECT_FLOAT_EQ(fixedRect->anchoredPosition().x, -300);
  // An Int32 is not a float: the axis stays.
  Element([&](GameObject* o) {
    auto* plain = o->AddComponent<UINormalizedPositionBinder>();
    plain->target = plainRect;
    plain->xProperty.name = "i32";
  });
  // The first plain binder listens to "f", so this name reaches plainRect through the new binder
  // alone. An accepted 1 would have moved x to 400.
  vm->Put("i32", int32_t{1});
  EXPECT_FLOAT_EQ(plainRect->anchoredPosition().x, 300);
}

TEST_F(ValueBindersTest, TheSeededChoiceRepeatsAndLeavesTheSharedDrawsAlone) {
  std::vector<GameObject*> children;
  UIRandomGameObjectBinder* binder = nullptr;
  GameObject* element = Element([&](GameObject* o) {
    binder = o->AddComponent<UIRandomGameObjectBinder>();
    binder->seedProperty.name = "i32";
    // The choices are created while the element is still inactive, so the binder's list is
    // complete before it is enabled.
    for (int i = 0; i < 5; ++i) {
      children.push_back(GameObject::Create("Choice", o));
      binder->gameObjects.emplace_back(children.back());
    }
  });
  (void)element;
  auto shown = [&] {
    std::vector<bool> active;
    // activeSelf is the child's own switch and does not depend on its parents, so it reports
    // exactly what the binder set.
    for (GameObject* c : children) active.push_back(c->activeSelf());
    return active;
  };
  vm->Put("i32", int32_t{1234});
  const std::vector<bool> first = shown();
  EXPECT_EQ(std::count(first.begin(), first.end(), true), 1);

  // random is a reference to the engine's shared generator, and untouched is a separate one put
  // into the same state. If the seeded choices below drew from the shared one, the two would give
  // different next numbers.
  engine::Random& random = engine().random();
  const engine::Random::State before = random.GetState();
  engine::Random untouched;
  untouched.SetState(before);
  vm->Put("i32", int32_t{99});
  vm->Put("i32", int32_t{1234});
  EXPECT_EQ(shown(), first) << "the same seed shows the same child";
  EXPECT_EQ(random.NextUInt(), untouched.NextUInt()) << "the shared sequence goes on as before";
  (void)binder;
}

TEST_F(ValueBindersTest, ValueChangedAndPreviewBindersTakeWhatTheyAccept) {
  int changed = 0;
  ObjectPreview* preview = nullptr;
  Element([&](GameObject* o) {
    auto* binder = o->AddComponent<UIValueChangedBinder>();
    binder->valueBindingProperty.name = "s";
    binder->onChanged.AddListener([&] { ++changed; });
    preview = o->AddComponent<ObjectPreview>();
    // Both binders use "s", so a single Put has to raise the event and hand the id to the preview.
    o->AddComponent<UIObjectPreviewBinder>()->objectIdBindingProperty.name = "s";
  });
  EXPECT_EQ(changed, 0) << "nothing at enable";
  vm->Put("s", std::string("Gear"));
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(preview->ObjectID(), "Gear");
  int absent = 0;
  Element([&](GameObject* o) {
    auto* binder = o->AddComponent<UIValueChangedBinder>();
    binder->valueBindingProperty.name = "missing";
    binder->onChanged.AddListener([&] { ++absent; });
  });
  // The binder does hear its name here. It stays quiet because the value is absent, not because
  // the announcement failed to arrive.
  vm->OnPropertyChanged("missing");
  EXPECT_EQ(absent, 0) << "an absent value raises nothing";
}

TEST_F(ValueBindersTest, GradientAndParticleColoursFollowTheirProperties) {
  const engine::Color blue{0, 0, 255, 255};
  vm->color = blue;
  // The mode is a single colour, so the start colour is expected to equal plain blue at enable.
  vm->particle = {engine::ParticleColorGradient::Mode::Color, blue, blue};
  ui::Gradient* gradient = nullptr;
  Element([&](GameObject* o) {
    o->AddComponent<ui::Image>();
    gradient = o->AddComponent<ui::Gradient>();
    auto* binder = o->AddComponent<UIGradientBinder>();
    binder->color1Property.name = "color";
    binder->color2Property.name = "s";  // not a colour: stays
  });
  EXPECT_EQ(gradient->color1, blue);
  EXPECT_EQ(gradient->color2, (engine::Color{255, 255, 255, 255}));

  engine::ParticleSystem* ps = nullptr;
  Element([&](GameObject* o) {
    ps = o->AddComponent<engine::ParticleSystem>();
    o->AddComponent<UIParticleColorBinder>()->colorBindingProperty.name = "particle";
  });
  EXPECT_EQ(ps->main.startColor, blue);
  // Built from two different colours, so reducing it to either one would fail the comparison
  // below.
  const engine::ParticleColorGradient pick{engine::Color{255, 0, 0, 255}, blue};
  vm->particle = pick;
  vm->OnPropertyChanged("particle");
  EXPECT_EQ(ps->main.startColor, pick) << "a pick between two stays a pick";
  Element([&](GameObject* o) {
    ps = o->AddComponent<engine::ParticleSystem>();
    // Starting from blue shows that a value of the wrong kind makes the binder write white; a
    // binder that did nothing would leave blue.
    ps->main.startColor = blue;
    o->AddComponent<UIParticleColorBinder>()->colorBindingProperty.name = "color";  // not a particle colour
  });
  EXPECT_EQ(ps->main.startColor, (engine::Color{255, 255, 255, 255}));
}

TEST_F(ValueBindersTest, TemplateBindersReplaceTheirChild) {
  // Capturing path by value copies a pointer to a string literal, which stays valid for the whole
  // program, so the registered functions can use it after the loop ends.
  for (const char* path : {"Kit/Icon", "Kit/Badge"})
    engine().resources().RegisterTemplate(path, [path](GameObject* parent) {
      GameObject* o = GameObject::Create(path, parent);
      // A scale other than one, so that the check for Vec3::One proves the binder resets it on the
      // new child.
      o->SetLocalScale({3, 3, 3});
      return o;
    });
  vm->prefab = {"Kit/Icon"};
  UIPrefabBinder* binder = nullptr;
  GameObject* element = Element([&](GameObject* o) {
    binder = o->AddComponent<UIPrefabBinder>();
    binder->prefabResourceBindingProperty.name = "prefab";
  });
  GameObject* first = binder->go.get();
  // Stops the test here, since the following lines dereference the child.
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->parent(), element);
  EXPECT_EQ(first->localScale(), engine::Vec3::One());
  vm->Put("prefab", engine::TemplateRef{"Kit/Badge"});
  // Gives the old child's destruction a frame to take effect before the children are counted.
  RunFrames(1);
  EXPECT_EQ(binder->go->name(), "Kit/Badge");
  EXPECT_EQ(element->childCount(), 1u) << "the old child is destroyed";
  vm->Put("prefab", engine::TemplateRef{"Kit/None"});
  EXPECT_EQ(binder->go->name(), "Kit/Badge") << "a template that does not exist changes nothing";
}

TEST_F(ValueBindersTest, ThePooledBinderHandsItsChildBackBeforeEachRefresh) {
  engine().resources().RegisterTemplate("Kit/Coin",
                                        [](GameObject* parent) { return GameObject::Create("Coin", parent); });
  vm->s = "Kit/Coin";
  UIPooledPrefabBinder* binder = nullptr;
  Element([&](GameObject* o) {
    binder = o->AddComponent<UIPooledPrefabBinder>();
    binder->prefabResourceBindingProperty.name = "s";
  });
  // Kept as a raw pointer to compare instances later. It stays usable after the child is handed
  // back because the pool deactivates the object and does not destroy it.
  GameObject* coin = binder->go.get();
  ASSERT_NE(coin, nullptr);
  EXPECT_TRUE(coin->activeSelf());
  vm->Put("s", std::string());
  EXPECT_EQ(binder->go.get(), nullptr);
  EXPECT_FALSE(coin->activeSelf()) << "back in the pool";
  vm->Put("s", std::string("Kit/Coin"));
  EXPECT_EQ(binder->go.get(), coin) << "the pooled instance comes back";
  // isLoggable is static and would leak into later tests, so the old value is saved and put back.
  // It is switched on just around the Put whose message is checked.
  const bool loggable = Dbg::isLoggable;
  Dbg::isLoggable = true;
  vm->Put("s", std::string("Kit/Nowhere"));
  Dbg::isLoggable = loggable;
  // Unlike UIPrefabBinder, which keeps its child when the template does not exist, this binder has
  // already given its child back and ends up with none.
  EXPECT_EQ(binder->go.get(), nullptr);
  EXPECT_TRUE(log.Contains("Resource can not found. Path: Kit/Nowhere"));
  // The pool is reached through a shared instance and can outlive this test, so it is emptied to
  // keep the coin from being offered to another one.
  SceneObjectPool::Instance().Reset();
}

}  // namespace
