#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace ui {
class Image;
}

// The drop-down that narrows an item list to one item type: a button per
// type with its picked and unpicked look, the chosen type's icon (or the
// "all" mark) and an arrow that turns while the list is open.
class UIItemFilter final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(UIItemFilter)
  static constexpr const char* kAll = "All";
  struct Data {
    std::string type;
    engine::Ref<engine::GameObject> unselectedButton;
    engine::Ref<engine::GameObject> selectedButton;
  };

  engine::Ref<engine::GameObject> popup;
  engine::Ref<engine::GameObject> arrow;
  std::vector<Data> buttons;
  engine::Ref<ui::Image> currentIcon;
  engine::Ref<engine::GameObject> currentAll;
  engine::Event<std::string> FilterChanged;

  // Null for every type.
  const std::string* CurrentFilter() const { return currentFilter_ == kAll ? nullptr : &currentFilter_; }
  const std::string& CurrentFilterName() const { return currentFilter_; }
  bool IsOpen() const { return open_; }

  void TogglePopup();
  void SetFilter(std::string filter);
  void UpdateFilter();

 protected:
  void OnEnable() override { UpdateFilter(); }

 private:
  void SetOpen(bool open);
  template <class P>
  std::vector<P> Column(P Data::*member) const;
  template <class P>
  void SetColumn(P Data::*member, std::vector<P> column);
  std::vector<std::string> TypeColumn() const { return Column(&Data::type); }
  void SetTypeColumn(std::vector<std::string> c) { SetColumn(&Data::type, std::move(c)); }
  std::vector<engine::Ref<engine::GameObject>> UnselectedColumn() const { return Column(&Data::unselectedButton); }
  void SetUnselectedColumn(std::vector<engine::Ref<engine::GameObject>> c) {
    SetColumn(&Data::unselectedButton, std::move(c));
  }
  std::vector<engine::Ref<engine::GameObject>> SelectedColumn() const { return Column(&Data::selectedButton); }
  void SetSelectedColumn(std::vector<engine::Ref<engine::GameObject>> c) {
    SetColumn(&Data::selectedButton, std::move(c));
  }

  std::string currentFilter_ = kAll;
  bool open_ = false;
};
