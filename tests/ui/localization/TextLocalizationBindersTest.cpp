/*
 * Checks the two components that fill a text from a translated term and the properties of a view
 * model on a parent object. The labels are built inactive beneath the object holding the view
 * model and enabled once configured, and a refresh then comes from a property notification or a
 * language change. The fixture owns the service, and the tests change the view model's fields
 * directly, so nothing is refreshed until OnPropertyChanged is called.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/localization/Localize.h"
#include "platform/ui/Text.h"
#include "tests/ui/localization/LocalizationFixture.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/localization/LocalizationService.h"
#include "ui/localization/UITextLocalizationBinder.h"
#include "ui/localization/UITextLocalizationTermBinder.h"

using engine::GameObject;

namespace {

class LevelViewModel final : public ViewModelBase {
  ENGINE_REFLECT(LevelViewModel)
  int32_t level = 7;
  int32_t total = 9;
  std::string term = "UI/level";
};

// These strings are the names the tests hand to the binders and to OnPropertyChanged, so renaming
// one here means renaming it there.
const engine::FieldTable<LevelViewModel>& LevelViewModel::Fields() {
  static const engine::FieldTable<LevelViewModel> table = engine::FieldTable<LevelViewModel>()
                                                              .Inherit(ViewModelBase::Fields())
                                                              .Field("level", &LevelViewModel::level)
                                                              .Field("total", &LevelViewModel::total)
                                                              .Field("term", &LevelViewModel::term);
  return table;
}

class TextBindersTest : public localization_testing::LocalizationTest {
 protected:
  void SetUp() override {
    LocalizationTest::SetUp();
    service = std::make_unique<LocalizationService>(core.get());
    root = GameObject::Create("Level");
    viewModel = root->AddComponent<LevelViewModel>();
  }
  void TearDown() override {
    // The service was given a bare pointer to the fixture's core, so it goes before the base class
    // tears down.
    service.reset();
    LocalizationTest::TearDown();
  }

  // A text with a localize component of `term`, and a binder, enabled together.
  UITextLocalizationBinder* MakeBound(const std::string& term, std::vector<std::string> names,
                                      const std::string& frame = "<translation>") {
    GameObject* o = GameObject::Create("Label", root);
    o->SetActive(false);
    // The member follows the newest label: a second MakeBound in one test makes the checks read
    // the second text.
    text = o->AddComponent<ui::Text>();
    o->AddComponent<Localize>()->term = term;
    auto* binder = o->AddComponent<UITextLocalizationBinder>();
    binder->SetBindPropertyNames(std::move(names));
    binder->translationFormat = frame;
    o->SetActive(true);
    return binder;
  }

  std::unique_ptr<LocalizationService> service;
  GameObject* root = nullptr;
  LevelViewModel* viewModel = nullptr;
  ui::Text* text = nullptr;
};

TEST_F(TextBindersTest, BoundValuesAndTheFrameSurviveALanguageChange) {
  MakeBound("UI/level", {"level"}, "[<translation>]");
  EXPECT_EQ(text->text(), "[Level 7]");
  viewModel->level = 8;
  viewModel->OnPropertyChanged("level");
  EXPECT_EQ(text->text(), "[Level 8]");
  // No property is notified here, so the new language alone must bring back the bound 8 and the
  // brackets.
  service->SetLanguage("Spanish");
  EXPECT_EQ(text->text(), "[Nivel 8]");
}

TEST_F(TextBindersTest, FramesTakeTheirOwnValuesAndLineBreaks) {
  // Placeholders in the frame count through their own list: {0} in the frame is total, 9, while
  // the term takes level and total, 7 and 9.
  UITextLocalizationBinder* binder = MakeBound("UI/two", {"level", "total"}, "<translation> ({0})");
  binder->SetFormatBindPropertyNames({"total"});
  // The frame's names were set after the label was enabled, so a notification is needed to apply
  // them.
  viewModel->OnPropertyChanged("total");
  EXPECT_EQ(text->text(), "7 of 9\nnext (9)");

  MakeBound("UI/hello", {}, "~<translation>~");
  EXPECT_EQ(text->text(), "~Hello~");
}

TEST_F(TextBindersTest, APlaceholderBeyondTheValuesWarnsAndShowsTheTextUnformatted) {
  service->SetLanguage("Spanish");
  // One value fills only {0}, so {2} has nothing to take and stays in the text as written.
  MakeBound("UI/broken", {"level"});
  EXPECT_EQ(text->text(), "{2}");
  EXPECT_TRUE(log.Contains("does not fit its 1 values"));
}

TEST_F(TextBindersTest, TheTermBinderTranslatesTheTermItsPropertyHolds) {
  GameObject* o = GameObject::Create("Term", root);
  o->SetActive(false);
  auto* label = o->AddComponent<ui::Text>();
  o->AddComponent<Localize>();
  auto* binder = o->AddComponent<UITextLocalizationTermBinder>();
  // This property supplies the term, while the bound names supply the values and decide which
  // notifications refresh the label.
  binder->SetTempPropertyName("term");
  binder->SetBindPropertyNames({"level"});
  o->SetActive(true);
  EXPECT_EQ(label->text(), "Level 7");
  // The binder keeps the translation before its values go in, so the placeholder is still there.
  EXPECT_EQ(binder->format, "Level {0}");

  viewModel->level = 3;
  viewModel->term = "UI/hello";
  viewModel->OnPropertyChanged("term");  // the term's own name alone does not refresh
  EXPECT_EQ(label->text(), "Level 7");
  // One refresh reads the new term as well as the level. The 3 does not show, because "Hello" has
  // no placeholder.
  viewModel->OnPropertyChanged("level");
  EXPECT_EQ(label->text(), "Hello");

  // A term without translation stops after setting the term.
  viewModel->term = "UI/nowhere";
  viewModel->OnPropertyChanged("level");
  EXPECT_EQ(label->text(), "Hello");
  // The term has already moved on although the label still shows the previous translation.
  EXPECT_EQ(o->GetComponent<Localize>()->term, "UI/nowhere");
}

}  // namespace
