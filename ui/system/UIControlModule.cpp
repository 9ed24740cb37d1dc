/*
 * Routes show and hide calls to the panel or popup layer and supplies both layers with frames.
 * Initialize adopts the frames already built under this object and takes the scene's deferred ones
 * into a list. BuildDeferredFrame later moves one entry out of that list, builds it and sends its
 * frames through the same Adopt step before it tells UIManager. While a layer is unset, the calls
 * meant for it do nothing.
 */
#include "ui/system/UIControlModule.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/frames/UIBase.h"
#include "ui/frames/UIPanel.h"
#include "ui/frames/UIPopup.h"
#include "ui/panels/UIPanelLayer.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/system/UIManager.h"

const engine::FieldTable<UIControlModule>& UIControlModule::Fields() {
  using T = UIControlModule;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIModule::Fields())
                                                 .Field("panelLayer", &T::panelLayer)
                                                 .Field("popupLayer", &T::popupLayer);
  return table;
}

void UIControlModule::Initialize() {
  if (isInitialized) {
    engine::Log::Warning("UIManager is already initialized.");
    return;
  }
  // Both layers receive this module before the loop below registers any frame with them.
  if (popupLayer) popupLayer->Initialize(this);
  if (panelLayer) panelLayer->Initialize(this);
  for (UIBase* frame : gameObject()->GetComponentsInChildren<UIBase>(true)) Adopt(frame);
  deferred_ = gameObject()->engine().scenes().TakeDeferred(*gameObject());
  // Set last, so an exception on the way leaves the module marked as not initialised.
  isInitialized = true;
}

// The popup test comes first, so a frame that is both popup and panel counts as a popup; one that
// is neither is skipped and not initialised. Registration precedes Initialize, so the layer
// already knows the frame while it starts.
void UIControlModule::Adopt(UIBase* frame) {
  if (dynamic_cast<IUIPopup*>(frame)) {
    if (popupLayer) popupLayer->Register(frame);
    frame->Initialize(this);
  } else if (dynamic_cast<IUIPanel*>(frame)) {
    if (panelLayer) panelLayer->Register(frame);
    frame->Initialize(this);
  }
}

bool UIControlModule::BuildDeferredFrame(const std::string& id) {
  auto it = std::ranges::find(deferred_, id, &engine::DeferredObject::name);
  if (it == deferred_.end()) return false;
  // Out of the list first: initialising the frame may ask for others.
  engine::DeferredObject deferred = std::move(*it);
  deferred_.erase(it);
  engine::GameObject* built = deferred.Build();
  // The entry has left the list by now, so a failed build is not tried again for this entry.
  if (!built) return false;
  bool named = false;
  for (UIBase* frame : built->GetComponentsInChildren<UIBase>(true)) {
    named = named || frame->ID() == id;
    Adopt(frame);
  }
  // A missing id is only logged: the frames found were adopted all the same, and the result stays
  // true.
  if (!named) engine::Log::Error("The deferred frame \"" + id + "\" holds no frame of that id");
  UIManager::FrameBuilt(*built);
  return true;
}

void UIControlModule::BuildDeferredFrames() {
  // Takes the front entry anew each turn instead of iterating, because a build may remove further
  // entries. Each turn removes at least one, so the loop ends even when builds fail.
  while (!deferred_.empty()) {
    const std::string id = deferred_.front().name();  // the entry leaves the list as it builds
    BuildDeferredFrame(id);
  }
}

void UIControlModule::ShowPopup(const std::string& id, const PropertiesUpdate& update) {
  if (popupLayer) popupLayer->Show(id, update);
}
void UIControlModule::ShowPopup(std::type_index type, const PropertiesUpdate& update) {
  if (popupLayer) popupLayer->Show(type, update);
}
void UIControlModule::HidePopup(const std::string& id) {
  if (popupLayer) popupLayer->Hide(id);
}
void UIControlModule::HidePopup(std::type_index type) {
  if (popupLayer) popupLayer->Hide(type);
}
void UIControlModule::HideAllPopups() {
  if (popupLayer) popupLayer->HideAll();
}
void UIControlModule::HideTopPopup() {
  if (popupLayer) popupLayer->HideTopPopup();
}
void UIControlModule::ShowPanel(const std::string& id, const PropertiesUpdate& update) {
  if (panelLayer) panelLayer->Show(id, update);
}
void UIControlModule::ShowPanel(std::type_index type, const PropertiesUpdate& update) {
  if (panelLayer) panelLayer->Show(type, update);
}
void UIControlModule::HidePanel(const std::string& id) {
  if (panelLayer) panelLayer->Hide(id);
}
void UIControlModule::HidePanel(std::type_index type) {
  if (panelLayer) panelLayer->Hide(type);
}
void UIControlModule::HideAllPanels() {
  if (panelLayer) panelLayer->HideAll();
}
void UIControlModule::SetBasePanels(const PanelLayout& layout, bool showImmediately) {
  if (panelLayer) panelLayer->SetBasePanels(layout, showImmediately);
}
void UIControlModule::SetPanels(const PanelLayout& layout) {
  if (panelLayer) panelLayer->SetPanels(&layout);
}
