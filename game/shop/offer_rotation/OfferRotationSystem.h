#pragma once

#include <string>
#include <vector>

#include "platform/entities/IExecuteSystem.h"

class Contexts;

// Once a UTC day brings back one earlier offer tagged "rotating_offer" that
// expired before and may still be bought, until the next UTC midnight.
class OfferRotationSystem final : public entities::IExecuteSystem {
 public:
  static constexpr const char* kTag = "rotating_offer";

  explicit OfferRotationSystem(Contexts& contexts) : contexts_(contexts) {}

  void Execute() override;

  // The ids that a roll may pick now, in the tag's order.
  static std::vector<std::string> GetPossibleOffers(Contexts& contexts);

  // "reset_rotating_offer": ends today's offer and allows a new roll.
  static void ResetRotatingOffer();
  // "print_possible_rotating_offers".
  static void PrintPossibleOffers();

 private:
  void CreateOffer();

  Contexts& contexts_;
  std::vector<std::string> pool_;
};
