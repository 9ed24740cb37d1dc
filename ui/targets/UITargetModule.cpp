/*
 * Finds UI elements by id through two maps. targetDict holds one element per id, filled by
 * Initialize, by frames built later and by SetTarget. offered_ collects elements that announce
 * themselves in OnEnable, possibly several per id. GetTransform prefers the registered element and
 * turns to the offers when that one is missing or inactive.
 */
#include "ui/targets/UITargetModule.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/engine/Log.h"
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

namespace {

UITargetModule* Targets() {
  // GetModule logs an error when it finds nothing, so a missing manager is ruled out first and
  // passes quietly.
  return UIManager::GetInstance() != nullptr ? UIManager::GetModule<UITargetModule>() : nullptr;
}

}  // namespace

void UITarget::OnEnable() {
  if (UITargetModule* module = Targets(); module != nullptr && !id.empty()) module->Offer(id, gameObject());
}

void UITargetModule::Initialize() {
  targetDict.clear();
  if (!targetRoot) return;
  for (UITarget* target : targetRoot->GetComponentsInChildren<UITarget>(true)) {
    if (target->id.empty()) continue;
    // Thrown during UIManager::Awake, this is logged there and the later modules stay
    // uninitialised.
    if (!targetDict.emplace(target->id, engine::Ref<engine::GameObject>(target->gameObject())).second)
      throw std::invalid_argument("Two UI targets have the id '" + target->id + "'");
  }
}

void UITargetModule::OnFrameBuilt(engine::GameObject& frame) {
  for (UITarget* target : frame.GetComponentsInChildren<UITarget>(true)) {
    if (target->id.empty()) continue;
    // A duplicate is only logged here, and emplace keeps the element registered first.
    if (!targetDict.emplace(target->id, engine::Ref<engine::GameObject>(target->gameObject())).second)
      engine::Log::Error("Two UI targets have the id '" + target->id + "'");
  }
}

void UITargetModule::SetTarget(const std::string& id, engine::GameObject* node) {
  targetDict[id] = engine::Ref<engine::GameObject>(node);
}

void UITargetModule::RemoveTarget(const std::string& id) { targetDict.erase(id); }

engine::GameObject* UITargetModule::GetTransform(const std::string& id) const {
  auto it = targetDict.find(id);
  engine::GameObject* registered = it == targetDict.end() ? nullptr : it->second.get();
  if (registered != nullptr && registered->activeInHierarchy()) return registered;
  // With an inactive registered element and the offers A (inactive) and B (active), B is returned;
  // with no active offer, the inactive registered one is.
  if (auto offers = offered_.find(id); offers != offered_.end())
    for (const auto& node : offers->second)
      if (node && node->activeInHierarchy()) return node.get();
  return registered;
}

void UITargetModule::Offer(const std::string& id, engine::GameObject* node) {
  auto& offers = offered_[id];
  std::erase_if(offers, [](const engine::Ref<engine::GameObject>& held) { return !held; });
  const engine::Ref<engine::GameObject> ref(node);
  // An element offers itself again each time it is enabled; it keeps its first place, and
  // GetTransform searches in that order.
  if (std::find(offers.begin(), offers.end(), ref) == offers.end()) offers.push_back(ref);
}
