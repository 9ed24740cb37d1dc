#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/utils/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"
#include "platform/ui/UiMath.h"

namespace ui {
class ContentSizeFitter;
class Image;
class Text;
}  // namespace ui
namespace velk {
class UIListController;
}
class VelkConsole;

// A category button of the quick-access menu, painted selected or not.
class QuickAccessCategoryView final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(QuickAccessCategoryView)
  engine::Ref<ui::Image> buttonImage;
  engine::Ref<ui::Text> titleText;
  ui::Color selectedButtonColor{80, 130, 220, 255};
  ui::Color unselectedButtonColor{50, 56, 70, 255};
  ui::Color selectedTitleColor{255, 255, 255, 255};
  ui::Color unselectedTitleColor{180, 186, 200, 255};

  const std::string& Title() const { return title_; }
  void SetCategory(const std::string& title, std::function<void(const std::string&)> action);
  void SetSelected(bool selected);
  void Execute();

 protected:
  void Awake() override;

 private:
  std::string title_;
  std::function<void(const std::string&)> onClicked_;
};

// An entry button: runs the category's entry at its index.
class QuickAccessMethodView final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(QuickAccessMethodView)
  engine::Ref<ui::Text> titleText;

  void SetMethod(const std::string& title, int32_t index, std::function<void(int32_t)> action);
  void Execute();
  int32_t index() const { return index_; }

 protected:
  void Awake() override;

 private:
  int32_t index_ = 0;
  std::function<void(int32_t)> onClicked_;
};

// The console's menu of parameterless actions: a button per category, and
// below them a button per entry of the category shown. Pressing an entry
// runs it and leaves the menu open.
class QuickAccessMenuView final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(QuickAccessMenuView)
  static constexpr const char* kDefaultCategory = "Default";

  engine::Ref<ui::ContentSizeFitter> contentSizeFitter;
  engine::Ref<velk::UIListController> categoriesList;
  engine::Ref<velk::UIListController> methodsList;
  Event<QuickAccessMenuView&> OnClosed;
  VelkConsole* console = nullptr;

  void Initialize(VelkConsole* owner) { console = owner; }
  void Show();
  void Hide();
  void SetContent(const std::string& category);
  void SetCategorySelected(const std::string& category);
  void OnCategoryClicked(const std::string& title);
  void OnMethodClicked(int32_t index);

  const std::string& currentCategory() const { return currentCategory_; }
  bool refreshLayout() const { return refreshLayout_; }

 protected:
  void LateUpdate() override;

 private:
  std::string currentCategory_;
  bool refreshLayout_ = false;
};
