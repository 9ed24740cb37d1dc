#include "framework/utils/pools/ObjectTemplate.h"

#include "platform/engine/Engine.h"

std::shared_ptr<const ObjectTemplate> ObjectTemplate::Load(const std::string& path) {
  if (!engine::Current().resources().HasTemplate(path)) return nullptr;
  return std::make_shared<ObjectTemplate>(path);
}

engine::GameObject* ObjectTemplate::Instantiate(engine::GameObject* parent) const {
  return engine::Current().resources().Instantiate(path_, parent);
}
