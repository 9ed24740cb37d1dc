#include "ui/system/UIControlModule.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/frames/UIBase.h"
#include "ui/frames/UIPanel.h"
#include "ui/frames/UIPopup.h"
#include "ui/panels/UIPanelLayer.h"
#include "ui/popups/UIPopupLayer.h"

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
  if (popupLayer) popupLayer->Initialize(this);
  if (panelLayer) panelLayer->Initialize(this);
  for (UIBase* frame : gameObject()->GetComponentsInChildren<UIBase>(true)) {
    if (dynamic_cast<IUIPopup*>(frame)) {
      if (popupLayer) popupLayer->Register(frame);
      frame->Initialize(this);
    } else if (dynamic_cast<IUIPanel*>(frame)) {
      if (panelLayer) panelLayer->Register(frame);
      frame->Initialize(this);
    }
  }
  isInitialized = true;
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
