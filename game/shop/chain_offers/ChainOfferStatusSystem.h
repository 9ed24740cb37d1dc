#pragma once

#include "platform/entities/IExecuteSystem.h"

class Contexts;
namespace entities {
class Group;
}

// Removes a chain offer once its week has ended.
class ChainOfferStatusSystem final : public entities::IExecuteSystem {
 public:
  explicit ChainOfferStatusSystem(Contexts& contexts);

  void Execute() override;

  // "show_chain_offer": every chain offer starts now.
  static void ShowCurrentChainOffer();

 private:
  entities::Group& offers_;
};
