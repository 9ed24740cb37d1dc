/*
 * Moves the chat button with the pointer: the screen position is turned into the parent's local
 * space, limited so the button stays inside, applied, and written to the stats. Nothing moves
 * unless both the parent and the button are set.
 */
#include "screens/widgets/DraggableChatButton.h"

#include <algorithm>

#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/Camera.h"
#include "platform/ui/RectTransform.h"
#include "ui/system/UICameraModule.h"
#include "ui/system/UIManager.h"

const engine::FieldTable<DraggableChatButton>& DraggableChatButton::Fields() {
  using T = DraggableChatButton;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Field("parent", &T::parent).Field("self", &T::self);
  return table;
}

void DraggableChatButton::OnDrag(ui::PointerEventData& data) {
  ui::RectTransform* area = parent.get();
  ui::RectTransform* button = self.get();
  if (!area || !button) return;
  engine::GameObject* buttonObject = button->gameObject();
  const engine::Vec3 screen{data.position.x, data.position.y, 0};
  UICameraModule* cameras = UIManager::IsInitialized() ? UIManager::GetModule<UICameraModule>() : nullptr;
  engine::Camera* camera = cameras ? cameras->Camera() : nullptr;
  // An overlay canvas's world is the screen in pixels.
  const engine::Vec3 world = camera ? camera->ScreenToWorldPoint(screen) : screen;
  // The result is later used as the button's local position, so `parent` has to be the button's
  // direct parent.
  engine::Vec3 local = area->gameObject()->InverseTransformPoint(world);
  // Dragging is flat; the button keeps its own depth.
  local.z = buttonObject->localPosition().z;
  const engine::Rect bounds = area->rect();
  const engine::Vec2 size = button->size();
  const engine::Vec2 pivot = button->pivot();
  // Example: in an area from -200 to 200 a button 100 wide with pivot 0.5 may move between -150
  // and 150. If it is 500 wide, the limits would be 50 and -50, and std::clamp needs them in
  // order; std::max makes both 50, which pins the left edges together.
  local.x = std::clamp(local.x, bounds.xMin() + size.x * pivot.x,
                       std::max(bounds.xMin() + size.x * pivot.x, bounds.xMax() - size.x * (1 - pivot.x)));
  local.y = std::clamp(local.y, bounds.yMin() + size.y * pivot.y,
                       std::max(bounds.yMin() + size.y * pivot.y, bounds.yMax() - size.y * (1 - pivot.y)));
  buttonObject->SetLocalPosition(local);
  // Tells the event system not to count the release as a click.
  data.eligibleForClick = false;
  MetaContext& meta = Contexts::sharedInstance().meta();
  // Written on every drag event, so the last one leaves the final position, in the parent's local
  // space.
  if (meta.hasStats()) meta.stats().data.chatButtonPosition = local;
}
