#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/binding/ViewModelBase.h"

// A list of numbered entries for looking at long lists in a preview scene.
class PreviewListViewModel final : public ViewModelBase {
  ENGINE_REFLECT(PreviewListViewModel)
  int32_t count = 0;
  std::vector<int32_t> items;

  // Fills `items` with the numbers 1 to `count` and announces them.
  void Initialize(const BindingValue& arg) override;
};

// One entry of a preview list: its number as a label.
class PreviewCellViewModel final : public ViewModelBase {
  ENGINE_REFLECT(PreviewCellViewModel)
  std::string label;

  void Initialize(const BindingValue& arg) override;
  void Destroy() override;
};
