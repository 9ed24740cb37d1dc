#pragma once

#include <string_view>

#include "platform/entities/Systems.h"

// The base of every systems group of the game. It runs each phase over its
// members in the order they were added; the name is only for the reader.
class Feature : public entities::Systems {
 public:
  Feature() = default;
  explicit Feature(std::string_view name) { (void)name; }
};
