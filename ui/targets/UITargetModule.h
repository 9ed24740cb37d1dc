#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/GameObject.h"
#include "ui/system/UIModule.h"

// Marks a UI element that game steps find by name.
class UITarget final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(UITarget)
  std::string id;
  const std::string& GetId() const { return id; }
  // Takes the id and registers its own element under it.
  void SetId(std::string newId);

 protected:
  // Every element with an id offers itself when it shows, so one made after
  // the scene (a list row, a marker over the world) can be found too.
  void OnEnable() override;
};

// UI elements by name: the scene's targets, and those registered at run time.
class UITargetModule final : public UIModule {
  ENGINE_REFLECT(UITargetModule)
  engine::Ref<engine::GameObject> targetRoot;

  // Two scene targets with one id are an error.
  void Initialize() override;
  void OnFrameBuilt(engine::GameObject& frame) override;
  void Destroy() override {}
  // Replaces what was registered under the id.
  void SetTarget(const std::string& id, engine::GameObject* node);
  void RemoveTarget(const std::string& id);
  // Null when the id is not registered. When what is registered is not on
  // screen, the first element of that id that is (the first row of a list)
  // stands in for it.
  engine::GameObject* GetTransform(const std::string& id) const;
  // An element gone is forgotten at the next offer.
  void Offer(const std::string& id, engine::GameObject* node);

 private:
  std::unordered_map<std::string, engine::Ref<engine::GameObject>> targetDict;
  std::unordered_map<std::string, std::vector<engine::Ref<engine::GameObject>>> offered_;
};
