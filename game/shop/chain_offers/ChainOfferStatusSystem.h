#pragma once

#include "platform/entities/IExecuteSystem.h"

class Contexts;

// Removes a chain offer once its week has ended.
class ChainOfferStatusSystem final : public entities::IExecuteSystem {
 public:
  explicit ChainOfferStatusSystem(Contexts& contexts) : contexts_(contexts) {}

  void Execute() override;

  // "show_chain_offer": every chain offer starts now.
  static void ShowCurrentChainOffer();

 private:
  Contexts& contexts_;
};
