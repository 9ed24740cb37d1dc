#pragma once

#include <functional>
#include <string>
#include <utility>

#include "ui/registry/UIPopupShortcut.h"

// One presentation step on an action queue. Running steps comes with the
// action queue feature; until then a queue only keeps its steps in order.
class AbstractAction {
 public:
  virtual ~AbstractAction() = default;
  virtual std::string ToString() const = 0;
};

// Waits until the popup has closed.
class WaitPopupAction final : public AbstractAction {
 public:
  explicit WaitPopupAction(std::string popupId) : popupId(std::move(popupId)) {}
  std::string ToString() const override { return "WaitPopupAction " + popupId; }

  std::string popupId;
};

// Shows a popup with its properties edited by an update.
class ShowPopupAction final : public AbstractAction {
 public:
  template <class TProperties>
  ShowPopupAction(UIPopupShortcut<TProperties>& popup, std::function<void(TProperties&)> update, bool cancellable)
      : popupId(popup.Id()), cancellable(cancellable), show([&popup, update] { popup.Show(update); }) {}
  std::string ToString() const override { return "ShowPopupAction " + popupId; }

  std::string popupId;
  bool cancellable;
  // Shows the popup; the queue calls it when the step's turn comes.
  std::function<void()> show;
};
