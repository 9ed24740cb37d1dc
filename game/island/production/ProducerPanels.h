#pragma once

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}
class ProducerSlotViewModel;

// The panels a producer popup opens for the cards and slots inside it. The
// cards and slots find it among their parents; elsewhere they open nothing.
class IProducerPanels {
 public:
  virtual ~IProducerPanels() = default;
  // The craft panel of `productId`, beside its card.
  virtual void OpenCraft(const std::string& productId, engine::GameObject* card) = 0;
  // The purchase panel of slot `index`.
  virtual void SlotPurchaseOpen(int32_t index, ProducerSlotViewModel* slot) = 0;
};
