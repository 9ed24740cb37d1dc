#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Rect.h"
#include "platform/ui/EventInterfaces.h"
#include "ui/system/UILayerColumns.h"
#include "ui/system/UIModule.h"
#include "ui/tooltips/TooltipData.h"

namespace ui {
struct Finger;
}

// Shows small tooltips over the UI from pooled templates and takes them away
// on a finger press anywhere, only outside them, or never, as each asks. A
// tooltip is never closed by a press in the frame it was opened in.
class UITooltipModule final : public UIModule {
  ENGINE_REFLECT(UITooltipModule)
  static constexpr const char* kFullName = "Velk.UISystem.UITooltipModule";
  using Record = std::shared_ptr<TooltipData>;
  using Raycaster = std::function<std::vector<ui::RaycastResult>(engine::Vec2 screenPoint)>;

  struct LayerData {
    std::string id;
    engine::Ref<engine::GameObject> transform;
  };

  engine::Ref<engine::GameObject> targetRoot;
  std::vector<LayerData> layers{LayerData{"Default", {}}};
  // What lies under a finger; the UI's own hit test unless replaced.
  Raycaster raycast;

  // A layer id listed twice is logged; the first entry counts.
  void Initialize() override;
  void Destroy() override;

  // A template that cannot be shown is logged and the record is not kept.
  void CreateTooltip(const Record& data);
  void RemoveTooltip(const Record& data);
  void RemoveAllTooltips();
  bool HasTooltip() const;
  // The module's own list; null for a path never used.
  const std::vector<Record>* GetTooltipsWithPath(const std::string& path) const;
  // "Default" for an empty id; the target root for an unknown one.
  engine::GameObject* GetLayerTransform(const std::string& layer) const;
  void OnFingerDown(const ui::Finger& finger);

  const engine::Rect& TargetRootRect() const { return targetRootRect; }

 protected:
  void OnDestroy() override { Destroy(); }

 private:
  std::vector<std::string> LayerIdColumn() const { return ui_columns::Get(layers, &LayerData::id); }
  void SetLayerIdColumn(std::vector<std::string> c) { ui_columns::Set(layers, &LayerData::id, std::move(c)); }
  std::vector<engine::Ref<engine::GameObject>> LayerTransformColumn() const {
    return ui_columns::Get(layers, &LayerData::transform);
  }
  void SetLayerTransformColumn(std::vector<engine::Ref<engine::GameObject>> c) {
    ui_columns::Set(layers, &LayerData::transform, std::move(c));
  }
  // The canvas follows the screen, so its rectangle is read where it is used.
  void RefreshCanvas();
  int64_t Frame() const;
  // Removes every tooltip of the behaviour that `keep` does not hold back.
  template <class Keep>
  void RemoveWhere(TooltipData::RemoveBehaviour behaviour, Keep keep);
  void Forget(const Record& data);

  engine::Rect targetRootRect;
  std::unordered_map<std::string, std::vector<Record>> activeTooltips;
  std::unordered_map<std::string, engine::Ref<engine::GameObject>> layerMap;
  std::vector<ITooltipObject*> outsideBuffer;
  bool subscribed_ = false;
};
