#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/physics/Simulation2D.h"

namespace physics {

const engine::EnumInfo& BodyTypeNames() {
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

bool Rigidbody2D::Contacts::Has(uint64_t serial) const {
  return std::find(serials.begin(), serials.begin() + static_cast<std::ptrdiff_t>(count), serial) !=
         serials.begin() + static_cast<std::ptrdiff_t>(count);
}

void Rigidbody2D::Contacts::Add(uint64_t serial) {
  if (count < kMaxContacts && !Has(serial)) serials[count++] = serial;
}

void Rigidbody2D::OnEnable() {
  contacts_.count = 0;
  Simulation2D::Register(*this);
}

void Rigidbody2D::OnDisable() { Simulation2D::Unregister(*this); }

void Rigidbody2D::FixedUpdate() { Simulation2D::StepOne(*this, engine::GetTime().fixedDeltaTime); }

}  // namespace physics
