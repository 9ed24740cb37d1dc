/*
 * Drives a two-level menu: category buttons in one list and the chosen category's entries in
 * another. A button press runs the element's Execute, which calls the callback the menu gave it; a
 * category press swaps the entries, an entry press runs that entry through the console. Entries
 * are known by their index within `currentCategory_`, so the entry list and that field must change
 * together. `console` may be null, and there are then no categories or entries to show.
 */
#include "devtools/console/QuickAccessMenuView.h"

#include <vector>

#include "devtools/console/UIListController.h"
#include "devtools/console/VelkConsole.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace {

// A button press on the element's own object runs `press`, once per instance.
template <class T>
void PressRuns(T* view) {
  // `view` is captured as a raw pointer, which relies on the button living on the same object.
  // Without a button nothing is connected.
  if (auto* button = view->gameObject()->template GetComponent<ui::Button>())
    button->onClick.AddListener([view] { view->Execute(); });
}

}  // namespace

const engine::FieldTable<QuickAccessCategoryView>& QuickAccessCategoryView::Fields() {
  using T = QuickAccessCategoryView;
  // Built on the first call and shared by later ones.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("buttonImage", &T::buttonImage)
                                                 .Field("titleText", &T::titleText)
                                                 .Field("selectedButtonColor", &T::selectedButtonColor)
                                                 .Field("unselectedButtonColor", &T::unselectedButtonColor)
                                                 .Field("selectedTitleColor", &T::selectedTitleColor)
                                                 .Field("unselectedTitleColor", &T::unselectedTitleColor)
                                                 .Method("Execute", &T::Execute);
  return table;
}

// Connected here and not in SetCategory, so giving the button a new title and action does not add
// a second listener.
void QuickAccessCategoryView::Awake() { PressRuns(this); }

void QuickAccessCategoryView::SetCategory(const std::string& title, std::function<void(const std::string&)> action) {
  title_ = title;
  onClicked_ = std::move(action);
  if (ui::Text* text = titleText.get()) {
    // Rich text is off so that markup characters in a title show as typed.
    text->SetRichText(false);
    text->SetText(title);
  }
  SetSelected(false);
}

void QuickAccessCategoryView::SetSelected(bool selected) {
  if (ui::Image* image = buttonImage.get()) image->SetColor(selected ? selectedButtonColor : unselectedButtonColor);
  if (ui::Text* text = titleText.get()) text->SetColor(selected ? selectedTitleColor : unselectedTitleColor);
}

void QuickAccessCategoryView::Execute() {
  // Called through a copy, because the action may replace `onClicked_` while it is still running.
  const auto action = onClicked_;
  if (action) action(title_);
}

const engine::FieldTable<QuickAccessMethodView>& QuickAccessMethodView::Fields() {
  using T = QuickAccessMethodView;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Field("titleText", &T::titleText).Method("Execute", &T::Execute);
  return table;
}

void QuickAccessMethodView::Awake() { PressRuns(this); }

void QuickAccessMethodView::SetMethod(const std::string& title, int32_t index, std::function<void(int32_t)> action) {
  index_ = index;
  onClicked_ = std::move(action);
  if (ui::Text* text = titleText.get()) {
    text->SetRichText(false);
    text->SetText(title);
  }
}

void QuickAccessMethodView::Execute() {
  // The entry may run any code, this button's SetMethod included, so a copy keeps the callable
  // alive.
  const auto action = onClicked_;
  if (action) action(index_);
}

const engine::FieldTable<QuickAccessMenuView>& QuickAccessMenuView::Fields() {
  using T = QuickAccessMenuView;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("contentSizeFitter", &T::contentSizeFitter)
                                                 .Field("categoriesList", &T::categoriesList)
                                                 .Field("methodsList", &T::methodsList)
                                                 .Method("Show", &T::Show)
                                                 .Method("Hide", &T::Hide);
  return table;
}

void QuickAccessMenuView::Show() {
  const std::vector<std::string> categories =
      console ? console->GetQuickAccessCategories() : std::vector<std::string>{};
  if (velk::UIListController* list = categoriesList.get())
    list->CreateList<QuickAccessCategoryView>(
        static_cast<int32_t>(categories.size()), [&](int32_t i, QuickAccessCategoryView* button) {
          // The outer callback borrows the local `categories` and so must finish within
          // CreateList; the click handler outlives it and captures only `this`.
          if (!button) return;
          button->SetCategory(categories[static_cast<size_t>(i)],
                              [this](const std::string& title) { OnCategoryClicked(title); });
        });
  // Needs the category buttons to exist already, since it marks the selected one; SetCategory has
  // left them unselected.
  SetContent(kDefaultCategory);
  gameObject()->SetActive(true);
}

void QuickAccessMenuView::Hide() {
  // Deactivated before the event, so listeners find the menu already hidden.
  gameObject()->SetActive(false);
  OnClosed.Raise(*this);
}

void QuickAccessMenuView::SetContent(const std::string& category) {
  SetCategorySelected(category);
  currentCategory_ = category;
  if (velk::UIListController* list = methodsList.get()) {
    // A null result clears the list below, so no entry of the former category stays on show.
    const std::vector<velk::QuickAccess>* entries = console ? console->GetQuickAccesses(category) : nullptr;
    if (entries)
      list->CreateList<QuickAccessMethodView>(static_cast<int32_t>(entries->size()),
                                              [&](int32_t i, QuickAccessMethodView* button) {
                                                if (!button) return;
                                                button->SetMethod((*entries)[static_cast<size_t>(i)].Name(), i,
                                                                  [this](int32_t index) { OnMethodClicked(index); });
                                              });
    else
      list->ClearList();
  }
  // The refit is left to LateUpdate, so several changes before it cost a single one.
  refreshLayout_ = true;
}

void QuickAccessMenuView::SetCategorySelected(const std::string& category) {
  velk::UIListController* list = categoriesList.get();
  if (!list) return;
  // Goes through all the buttons, so the former choice loses its colours; an unknown category
  // leaves none selected.
  for (int32_t i = 0; i < list->Length(); ++i)
    if (auto* button = (*list)[i]->GetComponent<QuickAccessCategoryView>())
      button->SetSelected(button->Title() == category);
}

void QuickAccessMenuView::OnCategoryClicked(const std::string& title) { SetContent(title); }

void QuickAccessMenuView::OnMethodClicked(int32_t index) {
  // Pairs the index with the category last shown by SetContent. Nothing here hides the menu, so
  // several entries can be run in a row.
  if (console) console->ExecuteQuickAccess(currentCategory_, index);
}

void QuickAccessMenuView::LateUpdate() {
  if (!refreshLayout_) return;
  // Cleared before the fit, so a change requested during it is kept for the next LateUpdate.
  refreshLayout_ = false;
  if (ui::ContentSizeFitter* fitter = contentSizeFitter.get()) fitter->SetLayoutVertical();
}
