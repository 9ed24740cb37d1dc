/*
 * Joins both texts for what() before moving them, as the base is initialised first.
 */
#include "platform/entities/FrameworkException.h"

#include <utility>

namespace entities {

FrameworkException::FrameworkException(std::string message, std::string hint)
    : std::runtime_error(message + "\n" + hint), message_(std::move(message)), hint_(std::move(hint)) {}

}  // namespace entities
