/*
 * Answers which popups are open or known from two sources: the popup layer when there is one,
 * otherwise lists kept here. Handles enter and leave the list of ids as they are made and
 * destroyed, while MarkOpen, CloseUnloaded and DropOpen touch only the list of popups opened
 * without a layer. Once a layer exists, the queries no longer read either list.
 */
#include "ui/registry/UIPopupShortcut.h"

#include <algorithm>
#include <vector>

#include "ui/frames/UIBase.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

namespace {

UIPopupLayer* Layer() {
  if (!UIManager::GetInstance()) return nullptr;
  UIControlModule* control = UIManager::GetModule<UIControlModule>();
  return control ? control->popupLayer.get() : nullptr;
}

// The popups shown before the UI scene loaded, in the order they opened.
std::vector<std::string>& Unloaded() {
  static std::vector<std::string> open;
  return open;
}

// The ids of the handles alive, one entry per handle.
std::vector<std::string>& Handles() {
  static std::vector<std::string> ids;
  return ids;
}

}  // namespace

UIPopupShortcutBase::UIPopupShortcutBase(const std::string& popupId) : handleId(popupId) {
  // Made before the first handle, so both lists outlive every static handle.
  Unloaded();
  Handles().push_back(popupId);
}

UIPopupShortcutBase::~UIPopupShortcutBase() {
  auto& ids = Handles();
  // Removes a single entry, so the id stays known while another handle with it is alive.
  if (auto it = std::find(ids.begin(), ids.end(), handleId); it != ids.end()) ids.erase(it);
  DropOpen(handleId);
}

bool UIPopupShortcutBase::IsActive(const std::string& popupId) {
  if (UIPopupLayer* layer = Layer()) return layer->IsActive(popupId);
  const auto& open = Unloaded();
  return std::find(open.begin(), open.end(), popupId) != open.end();
}

bool UIPopupShortcutBase::HasActivePopup() {
  if (UIPopupLayer* layer = Layer()) return layer->HasActivePopup();
  return !Unloaded().empty();
}

std::vector<std::string> UIPopupShortcutBase::OpenPopups() {
  UIPopupLayer* layer = Layer();
  if (layer == nullptr) return Unloaded();
  std::vector<std::string> ids;
  // The layer's stack order is passed on unchanged.
  for (const PopupQueueItem& item : layer->Stack()) ids.push_back(item.popup->ID());
  return ids;
}

bool UIPopupShortcutBase::IsKnown(const std::string& popupId) {
  if (UIPopupLayer* layer = Layer()) return layer->IsRegistered(popupId);
  const auto& ids = Handles();
  return std::find(ids.begin(), ids.end(), popupId) != ids.end();
}

bool UIPopupShortcutBase::HasLayer() { return Layer() != nullptr; }

void UIPopupShortcutBase::MarkOpen(const std::string& popupId) { Unloaded().push_back(popupId); }

void UIPopupShortcutBase::CloseUnloaded(const std::string& popupId) {
  auto& open = Unloaded();
  auto it = std::find(open.begin(), open.end(), popupId);
  if (it == open.end()) return;
  // Erased before the event, so a listener that asks for the open popups no longer finds this
  // entry. An id that is not listed raises nothing.
  open.erase(it);
  OnPopupClose.Raise(popupId);
}

// Removes every entry of the id, where CloseUnloaded takes just the first: {a, b, a} without a
// leaves {b}.
void UIPopupShortcutBase::DropOpen(const std::string& popupId) { std::erase(Unloaded(), popupId); }
