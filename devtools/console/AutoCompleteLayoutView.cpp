/*
 * Shows a list of completion texts one page at a time, as entries that can be clicked or chosen
 * with Return. SetElements stores the texts, and UpdateList draws the page that starts at the
 * cursor, with a "..." entry at either end where more texts lie. Those entries move the cursor and
 * call UpdateList again; the others raise OnElementSelected with their text. Entries come from a
 * pool that SetElements makes on first use, and the panel is resized to fit the ones shown.
 */
#include "devtools/console/AutoCompleteLayoutView.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr const char* kMore = "...";

}  // namespace

const engine::FieldTable<AutoCompleteElement>& AutoCompleteElement::Fields() {
  using T = AutoCompleteElement;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("contentText", &T::contentText)
                                                 .Field("unselectedTextColor", &T::unselectedTextColor)
                                                 .Field("selectedTextColor", &T::selectedTextColor)
                                                 .Method("Selected", &T::Selected);
  return table;
}

void AutoCompleteElement::Awake() {
  if (auto* button = gameObject()->GetComponent<ui::Button>()) button->onClick.AddListener([this] { Selected(); });
}

void AutoCompleteElement::Update() {
  // The keyboard's press of the entry that has the focus.
  engine::Engine& engine = gameObject()->engine();
  if (engine.input().GetKeyDown(engine::KeyCode::Return) && ui::UiSystem::Of(engine).selected() == gameObject())
    Selected();
}

void AutoCompleteElement::Set(const std::string& text, std::function<void()> action) {
  if (ui::Text* label = contentText.get()) {
    // With rich text off, a completion that contains markup tags is shown literally.
    label->SetRichText(false);
    label->SetText(text);
  }
  // A reused entry starts unselected, whatever colour it had last.
  Paint(false);
  onSelected = std::move(action);
}

void AutoCompleteElement::Selected() {
  // The action may page the list, which hands this entry a new action.
  const std::function<void()> action = onSelected;
  // The copy keeps the function and its captures alive until the call returns, even if Set
  // replaces onSelected meanwhile.
  if (action) action();
}

void AutoCompleteElement::Paint(bool selected) {
  if (ui::Text* label = contentText.get()) label->SetColor(selected ? selectedTextColor : unselectedTextColor);
}

const engine::FieldTable<AutoCompleteLayoutView>& AutoCompleteLayoutView::Fields() {
  using T = AutoCompleteLayoutView;
  // The field named "template" maps to elementTemplate, because template is a reserved word in
  // C++.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("rectTransform", &T::rectTransform)
                                                 .Field("padding", &T::padding)
                                                 .Field("elementSpace", &T::elementSpace)
                                                 .Field("maxElement", &T::maxElement)
                                                 .Field("listContainer", &T::listContainer)
                                                 .Field("template", &T::elementTemplate)
                                                 .Method("ClearElements", &T::ClearElements);
  return table;
}

// The pool's factory. Entries hang under listContainer, or under the view itself when none is set.
// The result can be null, so whoever takes an entry from the pool checks it.
AutoCompleteElement* AutoCompleteLayoutView::CreateListElement() {
  ui::RectTransform* container = listContainer.get();
  engine::GameObject* parent = container ? container->gameObject() : gameObject();
  engine::GameObject* made = gameObject()->engine().resources().Instantiate(elementTemplate.path, parent);
  if (!made) return nullptr;
  ++created_;
  made->SetLocalPosition({0, 0, 0});
  made->SetLocalScale({1, 1, 1});
  // Stays hidden until AddEntry has given it a text and an action.
  made->SetActive(false);
  return made->GetComponent<AutoCompleteElement>();
}

void AutoCompleteLayoutView::ReturnListElement(AutoCompleteElement* element) {
  if (element) element->gameObject()->SetActive(false);
}

void AutoCompleteLayoutView::SetElements(const std::vector<std::string>& texts, ui::Vec2 position) {
  if (!pool_) {
    pool_ = std::make_unique<ObjectPool<AutoCompleteElement*>>([this] { return CreateListElement(); },
                                                               [](AutoCompleteElement*& e) { ReturnListElement(e); });
    // The template's height, from an entry kept for the first page.
    if (AutoCompleteElement* first = pool_->Get()) {
      if (auto* rect = first->gameObject()->GetComponent<ui::RectTransform>()) templateHeight_ = rect->rect().height;
      pool_->Pool(first);
    }
  }
  elements_ = texts;
  currentCursorIndex_ = 0;
  const engine::Vec3 at = gameObject()->position();
  // Only x is taken from the given position; the panel keeps its own y and z.
  gameObject()->SetPosition({position.x, at.y, at.z});
  UpdateList();
  gameObject()->SetActive(true);
}

void AutoCompleteLayoutView::ReturnShown() {
  // An entry destroyed in the meantime reads as null and does not go back to the pool.
  for (const engine::Ref<AutoCompleteElement>& shown : currentList_)
    if (AutoCompleteElement* element = shown.get()) pool_->Pool(element);
  currentList_.clear();
}

void AutoCompleteLayoutView::ClearElements() {
  // Without a pool no entry was ever shown. The texts stay stored; only their entries go.
  if (pool_) ReturnShown();
  gameObject()->SetActive(false);
}

// Needs pool_ to exist, which UpdateList checks before calling.
void AutoCompleteLayoutView::AddEntry(const std::string& label, std::function<void()> action) {
  AutoCompleteElement* element = pool_->Get();
  if (!element) return;
  element->Set(label, std::move(action));
  element->gameObject()->SetActive(true);
  // The container shows the entries in reverse order of adding.
  element->gameObject()->SetAsFirstSibling();
  currentList_.emplace_back(element);
}

void AutoCompleteLayoutView::UpdateList() {
  if (!pool_) return;
  const int32_t count = static_cast<int32_t>(elements_.size());
  // Brings a cursor that was stepped below zero back to the start, and gives 0 for an empty list.
  // With 25 texts and a PageSize() of 10, pages start at 0, 10 and 20, and the last one ends at
  // 25.
  currentCursorIndex_ = std::clamp(currentCursorIndex_, 0, std::max(count - 1, 0));
  const int32_t endingIndex = std::min(currentCursorIndex_ + PageSize(), count);
  // The old page goes back before AddEntry takes anything, so its entries can serve the new page.
  ReturnShown();
  // Stepping back focuses the last entry and stepping forward the first, so the focus lands at the
  // end next to the page just left.
  if (currentCursorIndex_ > 0)
    AddEntry(kMore, [this] {
      currentCursorIndex_ -= PageSize();
      UpdateList();
      FocusLast();
    });
  for (int32_t i = currentCursorIndex_; i < endingIndex; ++i) {
    const std::string& text = elements_[static_cast<size_t>(i)];
    // The action holds its own copy of the text, so a listener may call SetElements, which
    // overwrites elements_, while the event is being raised.
    AddEntry(text, [this, text] { OnElementSelected.Raise(*this, text); });
  }
  // The next page starts at the first text not shown here, so pages neither overlap nor skip.
  if (endingIndex < count)
    AddEntry(kMore, [this, endingIndex] {
      currentCursorIndex_ = endingIndex;
      UpdateList();
      FocusFirst();
    });

  // Up and down walk the entries; the topmost goes only down, to the one below it.
  for (size_t i = 0; i < currentList_.size(); ++i) {
    ui::Selectable* selectable = currentList_[i]->gameObject()->GetComponent<ui::Selectable>();
    if (!selectable) continue;
    selectable->navigation = {ui::NavigationMode::Vertical, nullptr, nullptr};
    // The last entry added is the topmost, because AddEntry makes each one the first sibling; the
    // entry below it was added just before. A lone entry keeps the vertical mode.
    if (i + 1 == currentList_.size() && currentList_.size() >= 2)
      selectable->navigation = {ui::NavigationMode::Explicit, nullptr,
                                currentList_[i - 1]->gameObject()->GetComponent<ui::Selectable>()};
  }

  ui::RectTransform* rect = rectTransform.get();
  if (!rect) return;
  // Measured once, before the first resize; otherwise each update would add the horizontal padding
  // to an already widened panel.
  if (!initialSize_) initialSize_ = rect->rect().size();
  const float n = static_cast<float>(currentList_.size());
  rect->SetSizeWithCurrentAnchors(ui::RectTransform::Axis::Horizontal, initialSize_->x + padding.x + padding.y);
  // Three entries of height 20 with a space of 2 take 20 * 3 + 2 * 2 = 64, plus the padding in z
  // and w. The max keeps an empty list from subtracting a space.
  rect->SetSizeWithCurrentAnchors(ui::RectTransform::Axis::Vertical,
                                  templateHeight_ * n + elementSpace * std::max(n - 1, 0.0f) + padding.z + padding.w);
}

// Only an entry's own object counts; focus on a child of an entry does not.
bool AutoCompleteLayoutView::IsFocused() const {
  const engine::GameObject* focused = ui::UiSystem::Of(gameObject()->engine()).selected();
  if (!focused) return false;
  return std::any_of(currentList_.begin(), currentList_.end(), [focused](const engine::Ref<AutoCompleteElement>& e) {
    return e.get() && e->gameObject() == focused;
  });
}

// First means first added, which is the lowest entry on the screen.
void AutoCompleteLayoutView::FocusFirst() {
  if (!currentList_.empty() && currentList_.front())
    ui::UiSystem::Of(gameObject()->engine()).SetSelected(currentList_.front()->gameObject());
}

// The last added entry, the topmost on the screen.
void AutoCompleteLayoutView::FocusLast() {
  if (!currentList_.empty() && currentList_.back())
    ui::UiSystem::Of(gameObject()->engine()).SetSelected(currentList_.back()->gameObject());
}
