#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/utils/Dbg.h"
#include "framework/utils/Event.h"

// What every popup handle shares: which popups are open, in the order they
// opened, and the close event that queued steps wait on. Until the popup
// layer exists, a shown popup stays open until its handle hides it.
class UIPopupShortcutBase {
 public:
  explicit UIPopupShortcutBase(std::string popupId) : id(std::move(popupId)) { Known().push_back(id); }
  ~UIPopupShortcutBase() {
    auto& known = Known();
    if (auto it = std::find(known.begin(), known.end(), id); it != known.end()) known.erase(it);
    DropOpen();
  }
  UIPopupShortcutBase(const UIPopupShortcutBase&) = delete;
  UIPopupShortcutBase& operator=(const UIPopupShortcutBase&) = delete;

  const std::string& Id() const { return id; }

  // Closes the popup if it is open, then tells the close listeners its id.
  void Hide() {
    auto& open = Open();
    auto it = std::find(open.begin(), open.end(), id);
    if (it == open.end()) return;
    open.erase(it);
    OnPopupClose.Raise(id);
  }

  static bool IsActive(const std::string& popupId) {
    const auto& open = Open();
    return std::find(open.begin(), open.end(), popupId) != open.end();
  }
  static bool HasActivePopup() { return !Open().empty(); }
  // Whether some handle names this id.
  static bool IsKnown(const std::string& popupId) {
    const auto& known = Known();
    return std::find(known.begin(), known.end(), popupId) != known.end();
  }

  // Raised with the popup's id once it has closed.
  static inline Event<const std::string&> OnPopupClose;

 protected:
  void MarkOpen() { Open().push_back(id); }
  // Forgets that the popup is open, telling no one.
  void DropOpen() { std::erase(Open(), id); }

  std::string id;

 private:
  static std::vector<std::string>& Open() {
    static std::vector<std::string> open;
    return open;
  }
  static std::vector<std::string>& Known() {
    static std::vector<std::string> known;
    return known;
  }
};

// A typed handle of one popup id. Until the popup layer exists it keeps each
// properties record it is asked to show, in order, and logs its title, so
// callers can already be tested on what they show.
template <class TProperties>
class UIPopupShortcut final : public UIPopupShortcutBase {
 public:
  explicit UIPopupShortcut(std::string popupId) : UIPopupShortcutBase(std::move(popupId)) {}

  // Shows the popup with default properties edited by `update`.
  void Show(const std::function<void(TProperties&)>& update) {
    TProperties properties{};
    if (update) update(properties);
    if constexpr (requires { properties.title; })
      Dbg::Log("Show popup " + id + ": " + properties.title);
    else
      Dbg::Log("Show popup " + id);
    shown.push_back(std::move(properties));
    MarkOpen();
  }

  const std::vector<TProperties>& Shown() const { return shown; }
  // Forgets what was shown, and that it is open.
  void ClearShown() {
    shown.clear();
    DropOpen();
  }

 private:
  std::vector<TProperties> shown;
};
