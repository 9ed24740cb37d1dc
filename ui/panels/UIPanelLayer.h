#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/GameObject.h"
#include "ui/panels/UIPanelProperties.h"
#include "ui/system/IUILayer.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIFrameDirectory.h"

struct UIPanelPriorityData {
  UIPanelPriority priority = UIPanelPriority::Default;
  engine::Ref<engine::GameObject> transform;
};

struct PanelListItem {
  UIBase* panel = nullptr;
  UIPanelPriority priority = UIPanelPriority::Default;
};

// Decides which panels are visible: applies a layout by hiding the active
// panels it lacks and re-showing every panel it holds, and keeps the base
// layout the game state asked for.
class UIPanelLayer final : public engine::Behaviour, public engine::Reflectable, public IUILayer {
  ENGINE_REFLECT(UIPanelLayer)
  // Containers by priority; the scene sets them as two columns.
  std::vector<UIPanelPriorityData> priorities;

  void Initialize(UIControlModule* manager) override;
  // A second panel with the same id is an error.
  void Register(UIBase* frame) override;
  void Show(const std::string& id, const PropertiesUpdate& update) override;
  void Show(std::type_index type, const PropertiesUpdate& update) override;
  void Hide(const std::string& id) override;
  void Hide(std::type_index type) override;
  void HideAll();
  // Null hides every active panel and shows none.
  void SetPanels(const PanelLayout* layout);
  void SetBasePanels(const PanelLayout& layout, bool showImmediately);
  void ShowBasePanels();
  // A copy of the base layout (empty while none is set).
  PanelLayout BasePanelIds() const;
  bool HasBasePanels() const { return basePanels.has_value(); }

  const std::vector<PanelListItem>& ActiveList() const { return activeList; }
  bool IsRegistered(const std::string& id) const { return frames.Contains(id); }
  UIBase* Find(const std::string& id) const;

  static UIPanelPriority GetPanelPriority(const IUIProperties* properties);
  engine::GameObject* GetPanelPriorityTransform(UIPanelPriority priority) const;

 private:
  void ShowPanel(UIBase* panel, const PropertiesUpdate& update);
  void HidePanel(UIBase* panel);
  std::vector<UIPanelPriority> PriorityColumn() const;
  void SetPriorityColumn(std::vector<UIPanelPriority> column);
  std::vector<engine::Ref<engine::GameObject>> TransformColumn() const;
  void SetTransformColumn(std::vector<engine::Ref<engine::GameObject>> column);

  UIFrameDirectory frames{"panel"};
  std::vector<PanelListItem> activeList;
  std::optional<PanelLayout> basePanels;
};
