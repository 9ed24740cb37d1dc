#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/utils/Dbg.h"

// A typed handle of one popup id. Until the popup layer exists it keeps each
// properties record it is asked to show, in order, and logs its title, so
// callers can already be tested on what they show.
template <class TProperties>
class UIPopupShortcut {
 public:
  explicit UIPopupShortcut(std::string popupId) : id(std::move(popupId)) {}

  const std::string& Id() const { return id; }

  // Shows the popup with default properties edited by `update`.
  void Show(const std::function<void(TProperties&)>& update) {
    TProperties properties{};
    if (update) update(properties);
    if constexpr (requires { properties.title; })
      Dbg::Log("Show popup " + id + ": " + properties.title);
    else
      Dbg::Log("Show popup " + id);
    shown.push_back(std::move(properties));
  }

  const std::vector<TProperties>& Shown() const { return shown; }
  void ClearShown() { shown.clear(); }

 private:
  std::string id;
  std::vector<TProperties> shown;
};
