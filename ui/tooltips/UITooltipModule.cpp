/*
 * Opens tooltips from shared records and closes them on a press or on request. CreateTooltip lists
 * the record in activeTooltips under its assetPath, takes an instance from SceneObjectPool, places
 * it on a layer and informs its component; RemoveTooltip undoes this and returns the instance.
 * Initialize fills layerMap and subscribes OnFingerDown, which applies each record's
 * removeBehaviour. The record carries the state between these steps: the instance, its component,
 * creationFrame and isRemoved.
 */
#include "ui/tooltips/UITooltipModule.h"

#include <algorithm>

#include "framework/utils/pools/SceneObjectPool.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

const engine::FieldTable<UITooltipModule>& UITooltipModule::Fields() {
  using T = UITooltipModule;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIModule::Fields())
          .Field("targetRoot", &T::targetRoot)
          .Property("layers.id", &T::LayerIdColumn, &T::SetLayerIdColumn)
          .Property("layers.transform", &T::LayerTransformColumn, &T::SetLayerTransformColumn)
          .Property("HasTooltip", &T::HasTooltip)
          .Method("RemoveAllTooltips", &T::RemoveAllTooltips);
  return table;
}

namespace {

// A tooltip opened near an edge moves in until it lies on the screen; one
// larger than the screen keeps its low side in.
void KeepInside(engine::GameObject& instance, const engine::Rect& bounds) {
  const ui::RectTransform* rect = ui::RectTransform::Of(instance);
  // Bounds without a size give nothing to fit into, so the position stays as it was.
  if (rect == nullptr || bounds.width <= 0 || bounds.height <= 0) return;
  const engine::Rect own = rect->rect();
  const auto inside = [](float at, float ownMin, float ownMax, float min, float max) {
    // The own edges are offsets from the position. With bounds -400 to 400 and own edges -100 to
    // 100, a position of 350 becomes 300. With own edges -500 to 500 the limits cross; the low one
    // is applied last and wins, giving 100.
    return std::max(min - ownMin, std::min(at, max - ownMax));
  };
  engine::Vec3 at = instance.localPosition();
  at.x = inside(at.x, own.xMin(), own.xMax(), bounds.xMin(), bounds.xMax());
  at.y = inside(at.y, own.yMin(), own.yMax(), bounds.yMin(), bounds.yMax());
  instance.SetLocalPosition(at);
}

}  // namespace

void UITooltipModule::RefreshCanvas() {
  if (!targetRoot) return;
  if (auto* rect = ui::RectTransform::Of(*targetRoot)) targetRootRect = rect->rect();
}

int64_t UITooltipModule::Frame() const { return gameObject()->engine().time().frameCount; }

void UITooltipModule::Initialize() {
  targetRootRect = {};
  RefreshCanvas();
  layerMap.clear();
  for (const LayerData& layer : layers)
    if (!layerMap.emplace(layer.id, layer.transform).second)
      engine::Log::Error("The tooltip layer '" + layer.id + "' is listed twice; its first entry is kept");
  // Keeps a repeated Initialize from adding the listener twice; Destroy resets the flag.
  if (!subscribed_) {
    ui::UiSystem::Of(gameObject()->engine())
        .touch()
        .onFingerDown.AddListener(engine::Event<const ui::Finger&>::Listener(this, &UITooltipModule::OnFingerDown));
    subscribed_ = true;
  }
}

void UITooltipModule::Destroy() {
  if (!subscribed_) return;
  subscribed_ = false;
  ui::UiSystem::Of(gameObject()->engine())
      .touch()
      .onFingerDown.RemoveListener(engine::Event<const ui::Finger&>::Listener(this, &UITooltipModule::OnFingerDown));
}

void UITooltipModule::CreateTooltip(const Record& data) {
  if (!data) {
    engine::Log::Error("A tooltip needs a record");
    return;
  }
  // Listed before the steps that can fail, so each failure path below has to take the record out
  // again.
  activeTooltips[data->assetPath].push_back(data);
  // The canvas follows the screen, so its size is read at each opening.
  RefreshCanvas();
  data->UpdateCanvasPositions(targetRootRect);
  // A record may be opened again after its removal; a flag left true would make RemoveTooltip
  // ignore it.
  data->isRemoved = false;
  engine::GameObject* instance = SceneObjectPool::Instance().GetSceneObject(data->assetPath);
  if (!instance) {
    engine::Log::Error("No tooltip can be made from '" + data->assetPath + "'");
    return Forget(data);
  }
  auto* tooltip = instance->GetComponent<ITooltipObject>();
  if (!tooltip) {
    engine::Log::Error("The template '" + data->assetPath + "' has no tooltip component");
    SceneObjectPool::Instance().PoolSceneObject(instance);
    return Forget(data);
  }
  instance->SetParent(GetLayerTransform(data->layer), false);
  // A pooled instance may still carry the transform of its last use, so scale, rotation and
  // position are set anew.
  instance->SetLocalScale(engine::Vec3::One());
  instance->SetLocalRotation(0);
  instance->SetLocalPosition({data->CanvasPosition.x, data->CanvasPosition.y, 0});
  instance->SetActive(true);
  // These are filled in before Created, so that the component can read them and the handler below
  // can find the instance to return.
  data->gameObject = instance;
  data->creationFrame = Frame();
  data->tooltipObject = tooltip;
  try {
    tooltip->Created(*data);
    KeepInside(*instance, targetRootRect);
  } catch (const std::exception& e) {
    // The wrong record for the template: nothing is shown for it.
    engine::Log::Error(e.what());
    // The record was created in this very frame, which RemoveTooltip refuses to close; -1 lifts
    // that guard.
    data->creationFrame = -1;
    RemoveTooltip(data);
  }
}

// An emptied list stays in the map, so loops over the map that close tooltips keep valid
// iterators.
void UITooltipModule::Forget(const Record& data) {
  auto it = activeTooltips.find(data->assetPath);
  if (it != activeTooltips.end())
    if (auto at = std::find(it->second.begin(), it->second.end(), data); at != it->second.end()) it->second.erase(at);
  data->isRemoved = true;
}

void UITooltipModule::RemoveTooltip(const Record& data) {
  if (!data || data->isRemoved) return;
  // The press that opened a tooltip never closes it.
  if (data->creationFrame == Frame()) return;
  const Record keep = data;  // the list may hold the last reference
  if (data->tooltipObject && data->gameObject) {
    // A component that rejected the record in Created may throw here too; the instance must still
    // reach the pool.
    try {
      data->tooltipObject->Removed(*data);
    } catch (const std::exception& e) {
      engine::Log::Error(e.what());
    }
  }
  // The argument may refer to the very list element that is erased here, so only the copy is used
  // from now on.
  Forget(keep);
  if (engine::GameObject* instance = keep->gameObject.get()) SceneObjectPool::Instance().PoolSceneObject(instance);
}

void UITooltipModule::RemoveAllTooltips() {
  // Goes backwards because removal erases from the list, and checks the index again because a
  // component's Removed may close others. Tooltips opened in this frame stay.
  for (auto& [path, list] : activeTooltips)
    for (size_t i = list.size(); i-- > 0;)
      if (i < list.size()) RemoveTooltip(Record(list[i]));
}

bool UITooltipModule::HasTooltip() const {
  return std::any_of(activeTooltips.begin(), activeTooltips.end(),
                     [](const auto& entry) { return !entry.second.empty(); });
}

// Null means the path was never used; after its tooltips close, the result is an empty list. The
// pointer leads to the live list, which changes as tooltips open and close.
const std::vector<UITooltipModule::Record>* UITooltipModule::GetTooltipsWithPath(const std::string& path) const {
  auto it = activeTooltips.find(path);
  return it == activeTooltips.end() ? nullptr : &it->second;
}

engine::GameObject* UITooltipModule::GetLayerTransform(const std::string& layer) const {
  auto it = layerMap.find(layer.empty() ? std::string("Default") : layer);
  // An unknown layer, or one whose object is gone, falls back to targetRoot.
  if (it != layerMap.end() && it->second) return it->second.get();
  return targetRoot.get();
}

template <class Keep>
void UITooltipModule::RemoveWhere(TooltipData::RemoveBehaviour behaviour, Keep keep) {
  for (auto& [path, list] : activeTooltips)
    for (size_t i = list.size(); i-- > 0;) {
      // Closing one tooltip may have shortened the list by more than one.
      if (i >= list.size()) continue;
      const Record data = list[i];
      if (data->removeBehaviour == behaviour && !keep(*data)) RemoveTooltip(data);
    }
}

void UITooltipModule::OnFingerDown(const ui::Finger& finger) {
  using Behaviour = TooltipData::RemoveBehaviour;
  // Worked out first, so that a press casts no ray when no tooltip depends on where it lands.
  bool anyOutside = false;
  for (auto& [path, list] : activeTooltips)
    for (const Record& data : list) anyOutside = anyOutside || data->removeBehaviour == Behaviour::OnlyOutside;
  RemoveWhere(Behaviour::Always, [](const TooltipData&) { return false; });
  if (!anyOutside) return;

  const std::vector<ui::RaycastResult> hits =
      raycast ? raycast(finger.screenPosition)
              : ui::UiSystem::Of(gameObject()->engine()).RaycastAll(finger.screenPosition);
  // The search goes up through the parents, so a press on a label or image within a tooltip counts
  // as a press on that tooltip.
  for (const ui::RaycastResult& hit : hits)
    if (hit.gameObject)
      if (auto* tooltip = hit.gameObject->GetComponentInParent<ITooltipObject>(true)) outsideBuffer.push_back(tooltip);
  // With tooltips A and B both OnlyOutside, a press on A puts A in the buffer: A stays and B
  // closes.
  RemoveWhere(Behaviour::OnlyOutside, [this](const TooltipData& data) {
    return std::find(outsideBuffer.begin(), outsideBuffer.end(), data.tooltipObject) != outsideBuffer.end();
  });
  // The buffer is a member; entries left in it would shield their tooltips from the next press.
  outsideBuffer.clear();
}
