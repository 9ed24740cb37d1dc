#pragma once

#include <optional>
#include <string>

// The production buildings' shared rules.
namespace ProductionExtensions {

// The producer that crafts `productId`; none while the island has no
// producers to ask.
std::optional<std::string> GetProducerIdFromProduct(const std::string& productId);

}  // namespace ProductionExtensions
