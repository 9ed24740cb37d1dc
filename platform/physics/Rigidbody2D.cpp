/*
 * Ties a body to the engine: it names three of its fields in a reflection table, joins World2D
 * while it is enabled, and hands each fixed update to the world's shared step.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/engine/Engine.h"
#include "platform/physics/World2D.h"

namespace physics {

const engine::EnumInfo& BodyTypeNames() {
  // These numbers repeat the values of BodyType's enumerators by hand, so a change to the enum has
  // to be made here too.
  static const engine::EnumInfo info{"BodyType", {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}}};
  return info;
}

const engine::FieldTable<Rigidbody2D>& Rigidbody2D::Fields() {
  static const engine::FieldTable<Rigidbody2D> table = engine::FieldTable<Rigidbody2D>()
                                                           .Field("simulated", &Rigidbody2D::simulated)
                                                           .Field("bodyType", &Rigidbody2D::bodyType, &BodyTypeNames())
                                                           .Field("gravityScale", &Rigidbody2D::gravityScale);
  return table;
}

void Rigidbody2D::OnEnable() { World2D::Register(*this); }

void Rigidbody2D::OnDisable() { World2D::Unregister(*this); }

// The first body to run in a fixed step steps the whole world.
void Rigidbody2D::FixedUpdate() { World2D::StepFixed(*this, engine::GetTime().fixedDeltaTime); }

}  // namespace physics
