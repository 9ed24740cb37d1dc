#pragma once

#include <optional>
#include <span>
#include <string>

#include "framework/utils/DateTime.h"
#include "generated/MetaEntity.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// Puts a repeating offer on offer again once its interval has passed since it
// was last bought or expired; an offer shown only to players who never bought
// it stays away after a purchase. Checks at start and on each request.
class RepeatingOffersSystem final : public entities::ReactiveSystem<MetaEntity>, public entities::IInitializeSystem {
 public:
  explicit RepeatingOffersSystem(Contexts& contexts);

  using ReactiveSystem::Execute;
  void Initialize() override { Refresh(); }

  // The later of the last purchase and the last expiry, the purchase on a
  // tie; none when neither happened. `isPurchasedBefore`: it was ever bought.
  static std::optional<DateTime> GetLastPurchaseDate(const std::string& productId, bool& isPurchasedBefore);

 protected:
  bool Filter(MetaEntity&) override { return true; }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  void Refresh();

  Contexts& contexts_;
};
