#pragma once

namespace entities {

// Base of every system. A system implements any of the phase interfaces
// (initialise, execute, cleanup, tear down); a systems group runs each phase
// over the members that implement it.
class ISystem {
 public:
  virtual ~ISystem() = default;
};

}  // namespace entities
