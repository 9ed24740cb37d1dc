#pragma once

#include <string>

namespace entities {

// Base of every component class. Components are plain records; the virtual
// destructor lets the context's pools own instances of any component class.
class IComponent {
 public:
  virtual ~IComponent() = default;
  // The component's own text in its entity's ToString, as "UniqueId=hero_1";
  // empty for those that have none, which the entity names instead.
  virtual std::string TextForm() const { return {}; }
};

}  // namespace entities
