#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/action_queue/AbstractAction.h"
#include "ui/registry/UIPopupShortcut.h"

// A step that listens for popup closes from when it asks to until it ends or
// goes, so a close raised later never reaches a dead step.
class PopupCloseAction : public AbstractAction {
 public:
  ~PopupCloseAction() override { StopListening(); }
  void End() override { StopListening(); }

 protected:
  void Listen();
  void StopListening();
  virtual void OnPopupClose(const std::string& closedId) = 0;

 private:
  bool listening = false;
};

// Shows a popup and completes when it closes. It completes at once, showing
// nothing, when it may be cancelled and its condition holds: a running
// tutorial flow, or anywhere but the main island or over another popup.
class ShowPopupAction final : public PopupCloseAction {
 public:
  template <class TProperties>
  ShowPopupAction(UIPopupShortcut<TProperties>& popup, std::function<void(TProperties&)> update,
                  bool cancelIfTutorialIsActive = false, bool cancelIfWorldNotMainOrHasOpenPopup = false)
      : popupId(popup.Id()),
        show([&popup, update = std::move(update)] { popup.Show(update); }),
        cancelIfTutorialIsActive(cancelIfTutorialIsActive),
        cancelIfWorldNotMainOrHasOpenPopup(cancelIfWorldNotMainOrHasOpenPopup) {}
  // By id alone, for code that cannot name the popup's properties: shown
  // with its default properties once the UI scene has loaded.
  ShowPopupAction(std::string popupId, bool cancelIfTutorialIsActive, bool cancelIfWorldNotMainOrHasOpenPopup)
      : popupId(std::move(popupId)),
        cancelIfTutorialIsActive(cancelIfTutorialIsActive),
        cancelIfWorldNotMainOrHasOpenPopup(cancelIfWorldNotMainOrHasOpenPopup) {}
  void Start() override;
  std::string ToString() const override { return "ShowPopupAction " + popupId; }

  const std::string popupId;

 private:
  bool IsCancelled() const;
  void OnPopupClose(const std::string& closedId) override;

  std::function<void()> show;
  bool cancelIfTutorialIsActive;
  bool cancelIfWorldNotMainOrHasOpenPopup;
};

// Waits until the popup closes; completes at once when it is not open.
class WaitPopupAction final : public PopupCloseAction {
 public:
  explicit WaitPopupAction(std::string popupId) : popupId(std::move(popupId)) {}
  void Start() override;
  std::string ToString() const override { return "WaitPopupAction " + popupId; }

  const std::string popupId;

 private:
  void OnPopupClose(const std::string& closedId) override;
};

// Waits until a popup closes and leaves none open; with none open at its
// start it waits for the next one to open and close.
class WaitAllPopupsAction final : public PopupCloseAction {
 public:
  void Start() override;
  std::string ToString() const override { return "WaitAllPopupsAction"; }

 private:
  void OnPopupClose(const std::string& closedId) override;
};
