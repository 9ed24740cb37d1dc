/*
 * Moves dynamic bodies without a physics library: gravity changes the velocity, the path is cut
 * into sub-steps, and the body's circle is pushed out of the solid shapes it overlaps and bounced
 * off them. StepBody records new contacts in the shared State, and DispatchBegun calls the
 * handlers from that list once the moving is done. Step and StepOne clear the list before they
 * move anything, so it holds the contacts of one call.
 */
#include "platform/physics/Simulation2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace physics::Simulation2D {

namespace {

constexpr engine::Vec2 kDefaultGravity{0, -9.81f};
// A body moves at most this share of its radius per sub-step, so a fast
// ball cannot pass through a thin wall or a small bouncer.
constexpr float kSubStepReach = 0.5f;
constexpr int kMaxSubSteps = 16;

struct Contact {
  Rigidbody2D* body;
  CircleCollider2D* own;
  Collider2D* other;
  uint64_t ownSerial;
  uint64_t otherSerial;
  engine::Vec2 normal;
  engine::Vec2 arriving;
};

struct State {
  engine::Vec2 gravity = kDefaultGravity;
  std::vector<Rigidbody2D*> bodies;
  std::vector<Contact> began;
};

State& S() {
  static State state;
  return state;
}

float Dot(engine::Vec2 a, engine::Vec2 b) { return a.x * b.x + a.y * b.y; }

Rigidbody2D* BodyOf(const Collider2D& c) { return c.gameObject()->GetComponentInParent<Rigidbody2D>(); }

// Looks the pointer up before reading through it, because a handler may have destroyed the
// collider. The serial then tells the same collider from a newer one at the same address.
bool StillEnabled(const Collider2D* c, uint64_t serial) {
  const auto& all = Collider2D::allColliders();
  return std::find(all.begin(), all.end(), c) != all.end() && c->serial() == serial;
}

void Dispatch(engine::GameObject& object, const Collision2D* collision, Collider2D* trigger) {
  for (const auto& component : object.components()) {
    auto* handler = dynamic_cast<ICollisionHandler2D*>(component.get());
    auto* behaviour = dynamic_cast<engine::Behaviour*>(component.get());
    if (handler == nullptr || behaviour == nullptr || !behaviour->isActiveAndEnabled()) continue;
    if (collision != nullptr)
      handler->OnCollisionEnter2D(*collision);
    else
      handler->OnTriggerEnter2D(*trigger);
  }
}

void StepBody(Rigidbody2D& body, float dt) {
  State& s = S();
  engine::GameObject& object = *body.gameObject();
  auto* shape = object.GetComponent<CircleCollider2D>();
  if (shape != nullptr && !shape->isActiveAndEnabled()) shape = nullptr;
  engine::Vec2 velocity = body.velocity() + s.gravity * (body.gravityScale * dt);
  const engine::Vec3 start = object.position();
  engine::Vec2 at{start.x, start.y};
  if (shape == nullptr) {
    at = at + velocity * dt;
    object.SetPosition({at.x, at.y, start.z});
    body.SetVelocity(velocity);
    return;
  }
  const float radius = shape->WorldRadius();
  // Taken once, since the object itself is not moved until the sub-steps are over; until then `at
  // + offset` is the circle's centre.
  const engine::Vec2 offset = shape->WorldCenter() - engine::Vec2{start.x, start.y};
  const float travel = velocity.Length() * dt;
  // With radius 0.5 a sub-step covers at most 0.25, so a travel of 0.6 gives ceil(2.4) = 3
  // sub-steps. The floor of 1e-4 keeps a zero radius from dividing by zero, and the cap bounds the
  // cost of a very fast body, whose sub-steps then grow longer.
  const int steps =
      std::clamp(static_cast<int>(std::ceil(travel / std::max(radius * kSubStepReach, 1e-4f))), 1, kMaxSubSteps);
  const float h = dt / static_cast<float>(steps);
  Rigidbody2D::Contacts touching;
  Rigidbody2D::Contacts& before = body.contacts();
  for (int step = 0; step < steps; ++step) {
    at = at + velocity * h;
    for (Collider2D* other : Collider2D::allColliders()) {
      if (other == shape || other->gameObject() == &object) continue;
      engine::Vec2 normal;
      float depth = 0;
      if (!other->CircleContact(at + offset, radius, normal, depth)) continue;
      // Dynamic bodies pass through each other (looked up on contact only).
      Rigidbody2D* otherBody = BodyOf(*other);
      if (otherBody == &body || (otherBody != nullptr && otherBody->IsSimulatedDynamic())) continue;
      // Kept from before the bounce, so handlers see the speed of the impact.
      const engine::Vec2 arriving = velocity;
      if (!other->isTrigger) {
        at = at + normal * depth;
        const float into = Dot(velocity, normal);
        // The normal points from the shape to the body, so only a body still moving in is turned
        // back. Velocity (3, -4) on normal (0, 1) with restitution 0.5 has `into` = -4 and leaves
        // as (3, 2).
        if (into < 0) velocity = velocity - normal * ((1 + std::max(shape->restitution, other->restitution)) * into);
      }
      // `before` holds the last step's contacts and `touching` this step's, so a lasting contact
      // is reported once, however many sub-steps see it.
      if (!touching.Has(other->serial()) && !before.Has(other->serial()))
        s.began.push_back({&body, shape, other, shape->serial(), other->serial(), normal, arriving});
      touching.Add(other->serial());
    }
  }
  before = touching;
  object.SetPosition({at.x, at.y, start.z});
  body.SetVelocity(velocity);
}

// Handlers run once the bodies have moved, and each only while both of its
// shapes are still enabled (an earlier handler may have turned one off).
void DispatchBegun() {
  State& s = S();
  for (size_t i = 0; i < s.began.size(); ++i) {
    // A copy, so the contact stays valid even if a handler causes the list to change.
    const Contact c = s.began[i];
    if (!StillEnabled(c.other, c.otherSerial) || !StillEnabled(c.own, c.ownSerial)) continue;
    if (c.other->isTrigger) {
      Dispatch(*c.other->gameObject(), nullptr, c.own);
      if (StillEnabled(c.own, c.ownSerial) && StillEnabled(c.other, c.otherSerial))
        Dispatch(*c.own->gameObject(), nullptr, c.other);
      continue;
    }
    const Collision2D onShape{c.own, c.other, c.body, c.normal, c.arriving};
    Dispatch(*c.other->gameObject(), &onShape, nullptr);
    if (!StillEnabled(c.own, c.ownSerial) || !StillEnabled(c.other, c.otherSerial)) continue;
    // The recorded normal already suits the shape's side; the body's side needs it reversed.
    const Collision2D onBody{c.other, c.own, c.body, engine::Vec2{-c.normal.x, -c.normal.y}, c.arriving};
    Dispatch(*c.own->gameObject(), &onBody, nullptr);
  }
}

}  // namespace

engine::Vec2 gravity() { return S().gravity; }
void SetGravity(engine::Vec2 value) { S().gravity = value; }

void Register(Rigidbody2D& body) {
  State& s = S();
  if (std::find(s.bodies.begin(), s.bodies.end(), &body) == s.bodies.end()) s.bodies.push_back(&body);
}

void Unregister(Rigidbody2D& body) { std::erase(S().bodies, &body); }

void Step(float dt) {
  State& s = S();
  s.began.clear();
  for (Rigidbody2D* body : s.bodies)
    if (body->IsSimulatedDynamic()) StepBody(*body, dt);
  DispatchBegun();
}

void StepOne(Rigidbody2D& body, float dt) {
  if (!body.IsSimulatedDynamic()) return;
  S().began.clear();
  StepBody(body, dt);
  DispatchBegun();
}

}  // namespace physics::Simulation2D
