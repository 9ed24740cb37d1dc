#include "ui/targets/UITargetModule.h"

#include <stdexcept>
#include <utility>

#include "ui/system/UIManager.h"

const engine::FieldTable<UITarget>& UITarget::Fields() {
  static const engine::FieldTable<UITarget> table = engine::FieldTable<UITarget>().Field("id", &UITarget::id);
  return table;
}

const engine::FieldTable<UITargetModule>& UITargetModule::Fields() {
  static const engine::FieldTable<UITargetModule> table =
      engine::FieldTable<UITargetModule>().Inherit(UIModule::Fields()).Field("targetRoot", &UITargetModule::targetRoot);
  return table;
}

void UITarget::SetId(std::string newId) {
  id = std::move(newId);
  if (auto* module = UIManager::GetModule<UITargetModule>()) module->SetTarget(id, gameObject());
}

void UITargetModule::Initialize() {
  targetDict.clear();
  if (!targetRoot) return;
  for (UITarget* target : targetRoot->GetComponentsInChildren<UITarget>(true)) {
    if (target->id.empty()) continue;
    if (!targetDict.emplace(target->id, engine::Ref<engine::GameObject>(target->gameObject())).second)
      throw std::invalid_argument("Two UI targets have the id '" + target->id + "'");
  }
}

void UITargetModule::SetTarget(const std::string& id, engine::GameObject* node) {
  targetDict[id] = engine::Ref<engine::GameObject>(node);
}

void UITargetModule::RemoveTarget(const std::string& id) { targetDict.erase(id); }

engine::GameObject* UITargetModule::GetTransform(const std::string& id) const {
  auto it = targetDict.find(id);
  return it == targetDict.end() ? nullptr : it->second.get();
}
