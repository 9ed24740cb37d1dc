#pragma once

namespace entities {

// Base of every component class. Components are plain records; the virtual
// destructor lets the context's pools own instances of any component class.
class IComponent {
 public:
  virtual ~IComponent() = default;
};

}  // namespace entities
