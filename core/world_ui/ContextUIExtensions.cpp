#include "core/world_ui/ContextUIExtensions.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/world_ui/ContextUIObject.h"
#include "ecs/Contexts.h"
#include "framework/utils/Guid.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameComponentsLookup.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "platform/engine/GameObject.h"

namespace ContextUIExtensions {

namespace {

using ContextUIData = AssignedContextUIsComponent::ContextUIData;

// The template's setting, read from a pooled instance so the template is
// built once for both this and the later show.
bool ReadAlwaysActive(SceneObjectPool& pool, std::string_view path) {
  // The pool looks paths up by string: one kept text serves every call.
  static std::string lookup;
  lookup.assign(path);
  engine::GameObject* instance = pool.GetSceneObject(lookup);
  if (instance == nullptr) return false;
  const auto* widget = instance->GetComponent<ContextUIObject>();
  const bool alwaysActive = widget != nullptr && widget->AlwaysActive();
  pool.PoolSceneObject(instance);
  return alwaysActive;
}

// Records of widgets that went, kept with their texts' room for the next
// ones, so a worker's widget coming and going allocates nothing.
std::vector<ContextUIData>& SpareRecords() {
  static std::vector<ContextUIData> spare;
  return spare;
}

// Makes `to` the records of `from` followed by the new one, writing into the
// records `to` already holds and taking spare ones for the rest.
void CopyWithNewRecord(std::vector<ContextUIData>& to, const std::vector<ContextUIData>& from,
                       std::string_view pathToPrefab, std::string_view uid) {
  std::vector<ContextUIData>& spare = SpareRecords();
  const size_t count = from.size() + 1;
  while (to.size() > count) {
    spare.push_back(std::move(to.back()));
    to.pop_back();
  }
  while (to.size() < count) {
    if (spare.empty()) {
      to.emplace_back();
    } else {
      to.push_back(std::move(spare.back()));
      spare.pop_back();
    }
  }
  for (size_t i = 0; i < from.size(); ++i) {
    to[i].pathToPrefab = from[i].pathToPrefab;
    to[i].uid = from[i].uid;
  }
  to.back().pathToPrefab.assign(pathToPrefab);
  to.back().uid.assign(uid);
}

}  // namespace

GameEntity* AddContextUI(GameEntity& owner, std::string_view pathToPrefab) {
  return AddContextUI(Contexts::sharedInstance().game(), SceneObjectPool::Instance(), owner, pathToPrefab);
}

GameEntity* AddContextUI(GameContext& game, SceneObjectPool& pool, GameEntity& owner, std::string_view pathToPrefab) {
  if (!owner.hasUniqueId())
    throw std::invalid_argument("AddContextUI: entity " + owner.ToString() + " has no UniqueId to be found by");
  const bool alwaysActive = ReadAlwaysActive(pool, pathToPrefab);
  GameEntity* entity = game.CreateEntity();
  entity->AddContextUIObject(owner.uniqueId().id, pathToPrefab, alwaysActive);
  entity->AddUniqueId(NewGuidText());
  // The new list goes into a spare instance, which keeps the room of its
  // last list and records; the owner still sees an add or a replace.
  constexpr int kSlot = GameComponentsLookup::AssignedContextUIs;
  auto* next = owner.CreateComponent<AssignedContextUIsComponent>(kSlot);
  static const std::vector<ContextUIData> kNone;
  const bool had = owner.hasAssignedContextUIs();
  CopyWithNewRecord(next->data, had ? owner.assignedContextUIs().data : kNone, pathToPrefab, entity->uniqueId().id);
  if (had)
    owner.ReplaceComponent(kSlot, next);
  else
    owner.AddComponent(kSlot, next);
  return entity;
}

void RemoveContextUI(GameEntity& owner, std::string_view pathToPrefab) {
  RemoveContextUI(Contexts::sharedInstance().game(), owner, pathToPrefab);
}

void RemoveContextUI(GameContext& game, GameEntity& owner, std::string_view pathToPrefab) {
  if (!owner.hasAssignedContextUIs()) return;
  auto& list = owner.assignedContextUIs().data;
  for (size_t i = list.size(); i-- > 0;) {
    if (list[i].pathToPrefab != pathToPrefab) continue;
    // Found before the entry goes, so its id need not be copied.
    GameEntity* entity = ContextsExtensions::GetEntityWithUniqueId(game, list[i].uid);
    // The record goes to the spare ones with its room; the rest keep their order.
    std::rotate(list.begin() + static_cast<std::ptrdiff_t>(i), list.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                list.end());
    SpareRecords().push_back(std::move(list.back()));
    list.pop_back();
    if (entity != nullptr) entity->isDestroyed(true);
    return;
  }
}

bool HasContextUI(const GameEntity& owner, std::string_view pathToPrefab) {
  if (!owner.hasAssignedContextUIs()) return false;
  for (const auto& data : owner.assignedContextUIs().data)
    if (data.pathToPrefab == pathToPrefab) return true;
  return false;
}

}  // namespace ContextUIExtensions
