#include "platform/physics/Rigidbody2D.h"

namespace physics {

const engine::FieldTable<Rigidbody2D>& Rigidbody2D::Fields() {
  static const engine::FieldTable<Rigidbody2D> table =
      engine::FieldTable<Rigidbody2D>().Field("simulated", &Rigidbody2D::simulated);
  return table;
}

}  // namespace physics
