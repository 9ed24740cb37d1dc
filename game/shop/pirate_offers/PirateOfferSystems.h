#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ecs/Feature.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
namespace entities {
class Collector;
}

// Pirate offers: one time-limited store product a day, brought by the ship
// beside the main board once the player has played long enough in the main
// world that day.
class PirateOfferSystems final : public Feature {
 public:
  explicit PirateOfferSystems(Contexts& contexts);

  // Developer-console command "create_pirate_offer": an offer on the next
  // main-world frame, whatever today's offers were.
  static void CreateOffer();
  // Developer-console command "expire_pirate_offer": the offer ends on the
  // next frame.
  static void ExpireOffer();
};

// Gathers main-world time on a day without an offer and makes the offer when
// it reaches the threshold.
class GeneratePirateOfferSystem final : public entities::IExecuteSystem {
 public:
  explicit GeneratePirateOfferSystem(Contexts& contexts) : contexts_(contexts) {}

  void Execute() override;

  // Seconds of main-world play before an offer: short for a segmented
  // player, else by whether today is the installation day.
  static float GetTimeToGenerate();
  // The next offer: the segment row's next offerable product, else a random
  // one of the pool outside the last three offers; none when none can come.
  std::optional<std::string> GetRandomOffer();
  // Developer-console command "print_possible_pirate_offers".
  static void PrintPossibleOffers();

 private:
  void CreatePirateOffer();
  // The pool without the segment, in configuration order.
  static void PossibleOffers(std::vector<std::string>& into);

  Contexts& contexts_;
  std::vector<std::string> candidates_;
};

// Opens the offer when the hero stands still at the ship; an offer that can
// no longer be bought ends instead.
class InteractPirateShipSystem final : public entities::IInitializeSystem,
                                       public entities::IExecuteSystem,
                                       public entities::ITearDownSystem {
 public:
  explicit InteractPirateShipSystem(Contexts& contexts);
  ~InteractPirateShipSystem() override;

  void Initialize() override;
  void Execute() override;
  void TearDown() override;

 private:
  Contexts& contexts_;
  std::unique_ptr<entities::Collector> nearby_;
};

// Ends the offer at the first frame after its expiry, moving the player's
// segment row on when it was the row's offer.
class ExpirePirateOfferSystem final : public entities::IExecuteSystem {
 public:
  explicit ExpirePirateOfferSystem(Contexts& contexts);

  void Execute() override;

 private:
  Contexts& contexts_;
};
