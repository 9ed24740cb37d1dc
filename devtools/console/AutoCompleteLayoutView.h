#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/utils/Event.h"
#include "framework/utils/pools/ObjectPool.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/UiMath.h"

namespace ui {
class RectTransform;
class Text;
}  // namespace ui

// One suggestion: a label in the unselected colour, turning the selected
// colour while it has the focus, the pointer is on it or presses it. A press
// (or Return while it has the focus) runs its action.
class AutoCompleteElement final : public engine::Behaviour,
                                  public engine::Reflectable,
                                  public ui::ISelectHandler,
                                  public ui::IDeselectHandler,
                                  public ui::IPointerEnterHandler,
                                  public ui::IPointerExitHandler,
                                  public ui::IPointerDownHandler,
                                  public ui::IPointerUpHandler {
  ENGINE_REFLECT(AutoCompleteElement)
  engine::Ref<ui::Text> contentText;
  ui::Color unselectedTextColor{200, 200, 200, 255};
  ui::Color selectedTextColor{255, 255, 255, 255};
  std::function<void()> onSelected;

  void Set(const std::string& text, std::function<void()> action);
  void Selected();

  void OnSelect() override { Paint(true); }
  void OnDeselect() override { Paint(false); }
  void OnPointerEnter(ui::PointerEventData&) override { Paint(true); }
  void OnPointerExit(ui::PointerEventData&) override { Paint(false); }
  void OnPointerDown(ui::PointerEventData&) override { Paint(true); }
  void OnPointerUp(ui::PointerEventData&) override { Paint(false); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Paint(bool selected);
};

// The list of suggestions above the input line, a page of `maxElement` at a
// time with "..." entries that page back and on. The first suggestion sits
// lowest, nearest the line.
class AutoCompleteLayoutView final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(AutoCompleteLayoutView)
  Event<AutoCompleteLayoutView&, const std::string&> OnElementSelected;
  engine::Ref<ui::RectTransform> rectTransform;
  ui::Vec4 padding;  // left, right, top, bottom
  float elementSpace = 0;
  int32_t maxElement = 4;
  engine::Ref<ui::RectTransform> listContainer;
  engine::TemplateRef elementTemplate;  // "template" in the resource

  void SetElements(const std::vector<std::string>& texts, ui::Vec2 position);
  void ClearElements();
  bool IsFocused() const;
  void FocusFirst();
  void FocusLast();
  void UpdateList();

  const std::vector<std::string>& elements() const { return elements_; }
  int32_t currentCursorIndex() const { return currentCursorIndex_; }
  // The entries shown, in the order they were added.
  const std::vector<engine::Ref<AutoCompleteElement>>& currentList() const { return currentList_; }
  float templateHeight() const { return templateHeight_; }
  // Entries made so far, shown or idle.
  int32_t createdCount() const { return created_; }

 private:
  AutoCompleteElement* CreateListElement();
  static void ReturnListElement(AutoCompleteElement* element);
  void AddEntry(const std::string& label, std::function<void()> action);
  void ReturnShown();
  int32_t PageSize() const { return maxElement < 1 ? 1 : maxElement; }

  std::unique_ptr<ObjectPool<AutoCompleteElement*>> pool_;
  std::vector<std::string> elements_;
  int32_t currentCursorIndex_ = 0;
  std::vector<engine::Ref<AutoCompleteElement>> currentList_;
  float templateHeight_ = 0;
  std::optional<ui::Vec2> initialSize_;
  int32_t created_ = 0;
};
