#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"

// Makes one producer as a player's save would hold it and feeds it to every
// producer view model under this object, so a producer's button can be
// looked at while production stays closed in the game.
class ProducerPreview final : public engine::Behaviour, public engine::Reflectable, public engine::IUnseen {
  ENGINE_REFLECT(ProducerPreview)
  std::vector<std::string> dataFiles;
  // Configuration records of its own, as a data file would hold them.
  std::string configuration;
  std::string producerId;
  bool established = true;
  // The queue's products, the head's seconds of crafting, the ready ones.
  std::vector<std::string> queue;
  float headTimer = 0;
  std::vector<std::string> ready;

 protected:
  void Awake() override;
  void Start() override;
};
