#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/panels/UIPanelProperties.h"
#include "ui/system/UIControlModule.h"

// A stored base layout, one per game state, loaded by resource path
// ("PanelBases/Meta"): the panel ids in order, each with its properties.
class UIBasePanels {
 public:
  std::vector<OverriddenPanelData> panels;

  // The asset at `path`, read once and kept, so its entries' records live on
  // for as long as the process; null with `error` when the asset is missing
  // or faulty (then nothing is kept).
  static std::shared_ptr<UIBasePanels> Load(const std::string& path, std::string& error);
  // From an asset's text: {"panels": [{"id": "currency_panel",
  // "properties": {"priority": "Top"}}, ...]}. A panel's record is of the
  // class its registry handle names; `label` names the asset in errors.
  static std::shared_ptr<UIBasePanels> Parse(std::string_view text, const std::string& label, std::string& error);

  // Each entry's id mapped to a function that returns the entry's own
  // record, not a copy.
  PanelLayout Layout() const;
  // Hands the layout to the control module as its base panels.
  void LoadBasePanels(bool showImmediately) const;
};
