#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

#include "framework/utils/OrderedMap.h"
#include "platform/engine/Scene.h"
#include "ui/frames/IUIProperties.h"
#include "ui/system/UIModule.h"

class UIBase;
class UIPanelLayer;
class UIPopupLayer;

// Panel ids and the functions that make their properties, in order.
using PanelLayout = OrderedMap<std::string, PropertiesUpdate>;

// Shows screens: owns the panel and the popup layer, registers every frame
// placed under it when it starts, and shows and hides frames by id or class.
// A frame the scene defers (named by its id) is built, registered and
// initialised when first asked for, so the start builds only what it shows.
class UIControlModule final : public UIModule {
  ENGINE_REFLECT(UIControlModule)
  engine::Ref<UIPanelLayer> panelLayer;
  engine::Ref<UIPopupLayer> popupLayer;

  void Initialize() override;
  void Destroy() override {}

  void ShowPopup(const std::string& id, const PropertiesUpdate& update);
  template <class T>
  void ShowPopup(const PropertiesUpdate& update) {
    ShowPopup(std::type_index(typeid(T)), update);
  }
  void ShowPopup(std::type_index type, const PropertiesUpdate& update);
  void HidePopup(const std::string& id);
  template <class T>
  void HidePopup() {
    HidePopup(std::type_index(typeid(T)));
  }
  void HidePopup(std::type_index type);
  void HideAllPopups();
  void HideTopPopup();

  void ShowPanel(const std::string& id, const PropertiesUpdate& update);
  template <class T>
  void ShowPanel(const PropertiesUpdate& update) {
    ShowPanel(std::type_index(typeid(T)), update);
  }
  void ShowPanel(std::type_index type, const PropertiesUpdate& update);
  void HidePanel(const std::string& id);
  template <class T>
  void HidePanel() {
    HidePanel(std::type_index(typeid(T)));
  }
  void HidePanel(std::type_index type);
  void HideAllPanels();
  void SetBasePanels(const PanelLayout& layout, bool showImmediately);
  void SetPanels(const PanelLayout& layout);

  // Builds and registers the deferred frame named `id`; false when there is none.
  bool BuildDeferredFrame(const std::string& id);
  void BuildDeferredFrames();
  size_t deferredFrameCount() const { return deferred_.size(); }

 private:
  void Adopt(UIBase* frame);

  bool isInitialized = false;
  // In the scene's order.
  std::vector<engine::DeferredObject> deferred_;
};
