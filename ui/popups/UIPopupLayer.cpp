/*
 * Turns requests to show or hide a popup, by id or by class, into changes of one ordered queue
 * whose last entry is the top popup. Showing puts the entry in the queue at once, but hiding runs
 * in two steps: HidePopup starts it and OnHidden, called back when it ends, removes the entry. In
 * between, hiding_ marks the popup as leaving and reopens keeps a show that came too late. Panels
 * and background are worked out afresh from the queue after a change, so they hold no history of
 * their own. Initialize has to run first, since the frame source and the panel layer come from it.
 */
#include "ui/popups/UIPopupLayer.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiSystem.h"
#include "ui/frames/UIBase.h"
#include "ui/frames/UIPopup.h"
#include "ui/overlays/HighlightModule.h"
#include "ui/overlays/InputBlockerUIModule.h"
#include "ui/panels/UIPanelLayer.h"
#include "ui/popups/UIPopupBackground.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/system/UILayerColumns.h"
#include "ui/system/UIManager.h"

// The scene data holds the priorities as separate lists, so the accessors below split the vector
// of structs into columns and join it again.
const engine::FieldTable<UIPopupLayer>& UIPopupLayer::Fields() {
  using T = UIPopupLayer;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Property("priorities.priority", &T::PriorityColumn, &T::SetPriorityColumn, &UIPopupPriorityNames())
          .Property("priorities.transform", &T::TransformColumn, &T::SetTransformColumn)
          .Field("background", &T::background);
  return table;
}

std::vector<UIPopupPriority> UIPopupLayer::PriorityColumn() const {
  return ui_columns::Get(priorities, &UIPopupPriorityData::priority);
}

void UIPopupLayer::SetPriorityColumn(std::vector<UIPopupPriority> column) {
  ui_columns::Set(priorities, &UIPopupPriorityData::priority, std::move(column));
}

std::vector<engine::Ref<engine::GameObject>> UIPopupLayer::TransformColumn() const {
  return ui_columns::Get(priorities, &UIPopupPriorityData::transform);
}

void UIPopupLayer::SetTransformColumn(std::vector<engine::Ref<engine::GameObject>> column) {
  ui_columns::Set(priorities, &UIPopupPriorityData::transform, std::move(column));
}

void UIPopupLayer::Initialize(UIControlModule* newManager) {
  manager = newManager;
  // The pointer is read once, so a panel layer set on the manager later is not noticed until this
  // runs again. While it is null, OpenPopupPanels does nothing.
  panelLayer = newManager ? newManager->panelLayer.get() : nullptr;
  frames.SetSource(newManager);
}

void UIPopupLayer::Register(UIBase* frame) { frames.Register(frame); }

UIBase* UIPopupLayer::Find(const std::string& id) const { return frames.Find(id); }

void UIPopupLayer::Show(const std::string& id, const PropertiesUpdate& update) {
  if (UIBase* popup = Find(id)) ShowPopup(popup, update);
}

void UIPopupLayer::Show(std::type_index type, const PropertiesUpdate& update) {
  if (UIBase* frame = frames.ByClass(type)) ShowPopup(frame, update);
}

void UIPopupLayer::Hide(const std::string& id) {
  if (UIBase* popup = Find(id)) HidePopup(popup);
}

void UIPopupLayer::Hide(std::type_index type) {
  if (UIBase* frame = frames.ByClass(type)) HidePopup(frame);
}

void UIPopupLayer::HideAll() {
  // A hide that completes at once removes its entry from queue through OnHidden, which would break
  // a loop over queue itself; hence the copy. A stack of A, B, C is closed as C, B, A.
  const std::vector<PopupQueueItem> stack = queue;
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) Hide(it->popup->ID());
}

void UIPopupLayer::HideTopPopup() {
  // Takes the last entry even when it is already fading, whereas Back skips such entries.
  if (!queue.empty()) Hide(queue.back().popup->ID());
}

namespace {

// The key belongs to what the player is typing into.
bool IsTyping(engine::Engine& engine) {
  const engine::GameObject* selected = ui::UiSystem::Of(engine).selected();
  // Being selected is not enough: a field that has lost focus leaves the key to the popups.
  const ui::InputField* field = selected != nullptr ? selected->GetComponent<ui::InputField>() : nullptr;
  return field != nullptr && field->isFocused();
}

bool IsInputBlocked() {
  const InputBlockerUIModule* blocker =
      UIManager::IsInitialized() ? UIManager::GetModule<InputBlockerUIModule>() : nullptr;
  return blocker != nullptr && blocker->inputBlock() > 0;
}

// A tutorial step that lifts one place to press takes every other touch;
// the back input waits with them, so the step never points at a closed
// popup. A hand that only shows the way holds nothing.
bool IsTutorialPointing() {
  const HighlightModule* highlight = UIManager::IsInitialized() ? UIManager::GetModule<HighlightModule>() : nullptr;
  return highlight != nullptr && (!highlight->activeUiHighlights().empty() || highlight->isBoardHighlighted());
}

}  // namespace

void UIPopupLayer::Update() {
  engine::Engine& engine = gameObject()->engine();
  if (!engine.input().GetKeyDown(engine::KeyCode::Escape)) return;
  if (IsTyping(engine) || IsInputBlocked() || IsTutorialPointing()) return;
  Back();
}

bool UIPopupLayer::Back() {
  for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
    // With A below B and B fading out, the input goes to A.
    if (std::ranges::find(hiding_, it->popup) != hiding_.end()) continue;
    UIBase* popup = it->popup;
    if (popup->Back()) return true;
    // This returns instead of going on to the next entry, so a popup that refuses to close also
    // shields those beneath it.
    if (!it->properties || !it->properties->closeOnBackgroundClicked || popup->ID().empty()) return false;
    Hide(popup->ID());
    return true;
  }
  return false;
}

bool UIPopupLayer::IsActive(const std::string& id) const {
  for (const PopupQueueItem& item : queue)
    if (item.popup->ID() == id) return true;
  return false;
}

UIPopupPriority UIPopupLayer::GetPopupPriority(const IUIProperties* properties) {
  // Null properties, or properties of another class, fail the cast and count as Default.
  const auto* popup = dynamic_cast<const UIPopupProperties*>(properties);
  return popup ? popup->priority : UIPopupPriority::Default;
}

// The first matching entry wins. Without one the result is null, and callers hand that on as the
// parent.
engine::GameObject* UIPopupLayer::GetPopupPriorityTransform(UIPopupPriority priority) const {
  for (const UIPopupPriorityData& p : priorities)
    if (p.priority == priority) return p.transform.get();
  return nullptr;
}

void UIPopupLayer::ShowPopup(UIBase* popup, const PropertiesUpdate& update) {
  if (popup->IsFinishingHide()) {
    // Shown now, the hide's end would take it off the stack again. The
    // properties are made now, while what the update refers to still lives.
    PropertiesPtr properties = popup->GetDefaultPropertyClone();
    if (update) properties = update(properties);
    std::erase_if(reopens, [popup](const auto& reopen) { return reopen.first == popup; });
    // When OnHidden replays this, ShowPopup passes in a fresh default clone; the lambda ignores it
    // and returns the properties made here.
    reopens.emplace_back(popup, [properties](PropertiesPtr) { return properties; });
    return;
  }
  // Has to come before the queue changes, while its back is still the popup about to be covered.
  // Showing the top popup again takes no focus from it.
  if (!queue.empty() && queue.back().popup != popup)
    if (auto* top = dynamic_cast<IUIPopup*>(queue.back().popup)) top->LoseFocus();
  PropertiesPtr properties = popup->GetDefaultPropertyClone();
  if (update) properties = update(properties);
  // The priority is read only after the update, which may have changed it or replaced the
  // properties.
  popup->SetParent(GetPopupPriorityTransform(GetPopupPriority(properties.get())), -1);
  // Removing the old entry before the push moves an open popup to the top and keeps it to one
  // entry; OnHidden relies on that when it stops at the first match.
  std::erase_if(queue, [popup](const PopupQueueItem& item) { return item.popup == popup; });
  std::erase(hiding_, popup);
  queue.push_back({popup, CastProperties<UIPopupProperties>(properties, "The popup layer")});
  // The new entry is already queued, so its panel data counts before the popup itself starts to
  // show.
  OpenPopupPanels();
  engine::Ref<UIPopupLayer> self(this);
  const std::string id = popup->ID();
  // The callback may run long after this call, so it tests the Ref and carries its own copy of the
  // id. If it runs within Show, OnPopupOpened is raised before OnPopupOpen.
  popup->Show(properties, [self, id] {
    if (self) OnPopupOpened.Raise(self.get(), PopupEventArgs{id});
  });
  UpdateDarkBackground();
  OnPopupOpen.Raise(this, PopupEventArgs{id});
}

void UIPopupLayer::HidePopup(UIBase* popup) {
  OnPopupBeforeClose.Raise(this, PopupEventArgs{popup->ID()});
  if (popup->IsFinishingHide()) {
    // Already closing: the later ask wins over a reopen asked before it.
    std::erase_if(reopens, [popup](const auto& reopen) { return reopen.first == popup; });
    return;
  }
  engine::Ref<UIPopupLayer> self(this);
  // The backdrop goes with the fade's start, not its end, so the taps that
  // follow at once reach what lies under it.
  hiding_.push_back(popup);
  popup->Hide([self, popup] {
    if (self) self->OnHidden(popup);
  });
  // If the hide ended within the call, OnHidden has already taken the popup off hiding_ and
  // updated the background. The layer may also be gone by now, so self is tested before members
  // are touched.
  if (self && std::ranges::find(hiding_, popup) != hiding_.end()) UpdateDarkBackground();
}

// Ends a hide. The queue, focus, panels and background are settled before the close events, so
// listeners see the final state, and a waiting reopen comes last. A popup that was not queued
// skips the removal and the focus change but still raises the events.
void UIPopupLayer::OnHidden(UIBase* popup) {
  // Repeated hides can list a popup more than once; this drops every copy.
  std::erase(hiding_, popup);
  bool wasTop = false;
  for (size_t i = queue.size(); i-- > 0;) {
    if (queue[i].popup != popup) continue;
    // Must be read before the erase. In a queue of three, index 2 is the top; removing index 1
    // leaves the focus where it is.
    wasTop = i + 1 == queue.size();
    queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  if (wasTop && !queue.empty())
    if (auto* top = dynamic_cast<IUIPopup*>(queue.back().popup)) top->Focus();
  OpenPopupPanels();
  UpdateDarkBackground();
  OnPopupClose.Raise(this, PopupEventArgs{popup->ID()});
  // Queued steps wait on popups by id, without the layer.
  UIPopupShortcutBase::OnPopupClose.Raise(popup->ID());
  // Searched only after the events, so a reopen that a listener adds or cancels there is
  // respected.
  auto reopen = std::find_if(reopens.begin(), reopens.end(), [popup](const auto& r) { return r.first == popup; });
  if (reopen == reopens.end()) return;
  // Moved out and erased first, because ShowPopup may itself change reopens.
  const PropertiesUpdate update = std::move(reopen->second);
  reopens.erase(reopen);
  ShowPopup(popup, update);
}

// Applies the queue from bottom to top over the base panels. With base A and B, an overlay adding
// C gives A, B, C; an override with D above it leaves only D. Popups that are fading still count
// until OnHidden removes them.
PanelLayout UIPopupLayer::GetCurrentPanelLayout() const {
  PanelLayout layout = panelLayer ? panelLayer->BasePanelIds() : PanelLayout{};
  for (const PopupQueueItem& item : queue) {
    if (!item.properties || !item.properties->panelData) continue;
    const PopupPanelData& data = *item.properties->panelData;
    if (data.type == PopupPanelType::None) continue;
    // Drops what was gathered so far, base panels included; popups higher up can still add to the
    // result.
    if (data.type == PopupPanelType::Override)
      layout.clear();
    else if (data.type != PopupPanelType::Overlay)
      throw std::out_of_range("A popup's panel data has the unknown type " +
                              std::to_string(static_cast<int32_t>(data.type)));
    for (const OverriddenPanelData& entry : data.panels) {
      std::shared_ptr<UIPanelProperties> own = entry.properties;
      // Replaces an entry of the same id from lower down. The captured pointer keeps the
      // properties alive as long as the layout entry, and the panel's default properties are
      // ignored.
      layout.insert_or_assign(entry.id, [own](PropertiesPtr) -> PropertiesPtr { return own; });
    }
  }
  return layout;
}

void UIPopupLayer::OpenPopupPanels() {
  if (!panelLayer) return;
  const PanelLayout layout = GetCurrentPanelLayout();
  // The layout is a local, so the pointer is good only during this call.
  panelLayer->SetPanels(&layout);
}

void UIPopupLayer::UpdateDarkBackground() {
  if (!background) return;
  // An entry without properties asks for no background.
  for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
    if (!it->properties || !it->properties->background || std::ranges::find(hiding_, it->popup) != hiding_.end())
      continue;
    engine::GameObject* container = GetPopupPriorityTransform(it->properties->priority);
    engine::GameObject* object = background->gameObject();
    object->SetParent(container, false);
    // Put first, the background shifts the popup by one, so the index read next already counts it.
    // With children A and B this gives background, A, B; B has index 2, and moving the background
    // to 1 puts it right behind B.
    object->SetAsFirstSibling();
    const int index = it->popup->Instance()->GetSiblingIndex();
    object->SetSiblingIndex(std::max(0, index - 1));
    // Stays empty when a tap must not close the popup or it has no id; the background is shown all
    // the same.
    std::function<void()> callback;
    if (it->properties->closeOnBackgroundClicked && !it->popup->ID().empty()) {
      engine::Ref<UIPopupLayer> self(this);
      const std::string id = it->popup->ID();
      // The popup's own close where it has one, so what it does on closing
      // is not skipped.
      callback = [self, id] {
        if (!self) return;
        // Looked up by id at the time of the tap, so no popup pointer is kept in the callback.
        UIBase* popup = self->Find(id);
        if (popup == nullptr || !popup->Back()) self->Hide(id);
      };
    }
    background->Show(std::move(callback));
    return;
  }
  background->Hide();
}
