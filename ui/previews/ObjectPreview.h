#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"

// Shows a configured object's picture. For now it only keeps the id it was
// given; the picture comes with the preview cache.
class ObjectPreview final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(ObjectPreview)
  const std::string& ObjectID() const { return objectId_; }
  void SetObjectID(std::string id) { objectId_ = std::move(id); }

 private:
  std::string objectId_;
};
