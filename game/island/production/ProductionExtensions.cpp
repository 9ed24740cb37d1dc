#include "game/island/production/ProductionExtensions.h"

namespace ProductionExtensions {

std::optional<std::string> GetProducerIdFromProduct(const std::string&) { return std::nullopt; }

}  // namespace ProductionExtensions
