#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/utils/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/GameObject.h"
#include "ui/popups/UIPopupProperties.h"
#include "ui/system/IUILayer.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIFrameDirectory.h"

class UIPanelLayer;
class UIPopupBackground;

struct UIPopupPriorityData {
  UIPopupPriority priority = UIPopupPriority::Default;
  engine::Ref<engine::GameObject> transform;
};

// One entry of the popup stack.
struct PopupQueueItem {
  UIBase* popup = nullptr;
  std::shared_ptr<UIPopupProperties> properties;
};

struct PopupEventArgs {
  std::string popupId;
};

class UIPopupLayer;
using PopupEvent = Event<UIPopupLayer*, const PopupEventArgs&>;

// The open popups as a stack: the top one has focus, each sits in the
// container of its priority, one dimming background stays behind the
// topmost that asks for it, and their panel overrides decide the panels.
class UIPopupLayer final : public engine::Behaviour, public engine::Reflectable, public IUILayer {
  ENGINE_REFLECT(UIPopupLayer)
  // At the end of every show, also of a popup that was already open.
  static inline PopupEvent OnPopupOpen;
  // When a popup's appear transitions have finished.
  static inline PopupEvent OnPopupOpened;
  // At the start of every hide, also of a popup that is not open.
  static inline PopupEvent OnPopupBeforeClose;
  // When a hide has completed and the stack, focus, panels and background
  // follow it.
  static inline PopupEvent OnPopupClose;

  // Containers by priority; the scene sets them as two columns.
  std::vector<UIPopupPriorityData> priorities;
  engine::Ref<UIPopupBackground> background;

  void Initialize(UIControlModule* manager) override;
  // A second popup with the same id is an error.
  void Register(UIBase* frame) override;
  void Show(const std::string& id, const PropertiesUpdate& update) override;
  void Show(std::type_index type, const PropertiesUpdate& update) override;
  void Hide(const std::string& id) override;
  void Hide(std::type_index type) override;
  void HideAll();
  void HideTopPopup();
  // The back input (Escape): the topmost popup not already closing closes
  // as its own close button would, or else as a tap on its background
  // would; one that asks for a choice stays. False when nothing closed.
  bool Back();
  // Whether a popup of that id is on the stack, appearing or hiding too.
  bool IsActive(const std::string& id) const;
  bool HasActivePopup() const { return !queue.empty(); }
  bool IsRegistered(const std::string& id) const { return frames.Contains(id); }
  UIBase* Find(const std::string& id) const;
  // Bottom first, top last.
  const std::vector<PopupQueueItem>& Stack() const { return queue; }

  static UIPopupPriority GetPopupPriority(const IUIProperties* properties);
  engine::GameObject* GetPopupPriorityTransform(UIPopupPriority priority) const;
  PanelLayout GetCurrentPanelLayout() const;

 protected:
  // The back input, unless text entry, an input block or a tutorial step
  // that lifts one place to press holds it.
  void Update() override;

 private:
  void ShowPopup(UIBase* popup, const PropertiesUpdate& update);
  void HidePopup(UIBase* popup);
  void OnHidden(UIBase* popup);
  void OpenPopupPanels();
  void UpdateDarkBackground();
  std::vector<UIPopupPriority> PriorityColumn() const;
  void SetPriorityColumn(std::vector<UIPopupPriority> column);
  std::vector<engine::Ref<engine::GameObject>> TransformColumn() const;
  void SetTransformColumn(std::vector<engine::Ref<engine::GameObject>> column);

  UIFrameDirectory frames{"popup"};
  std::vector<PopupQueueItem> queue;
  // Shows asked while their popup finished a hide; run once it has.
  std::vector<std::pair<UIBase*, PropertiesUpdate>> reopens;
  // Popups fading out: they no longer hold the dark background.
  std::vector<UIBase*> hiding_;
  UIControlModule* manager = nullptr;
  UIPanelLayer* panelLayer = nullptr;
};
