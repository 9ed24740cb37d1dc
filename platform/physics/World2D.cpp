#include "platform/physics/World2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace physics::World2D {

namespace {

constexpr engine::Vec2 kDefaultGravity{0, -9.81f};
constexpr int32_t kVelocityIterations = 8;
constexpr int32_t kPositionIterations = 3;
constexpr float kToRadians = std::numbers::pi_v<float> / 180;

// A contact that began during a step, with each side's velocity as it arrived.
struct Began {
  Collider2D* a;
  uint64_t aSerial;
  Collider2D* b;
  uint64_t bSerial;
  engine::Vec2 normal;  // from a towards b
  engine::Vec2 aVelocity;
  engine::Vec2 bVelocity;
};

Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

engine::Vec2 ToVec(b2Vec2 v) { return {v.x, v.y}; }

class Listener final : public b2ContactListener {
 public:
  explicit Listener(std::vector<Began>& began) : began_(began) {}
  void BeginContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const engine::Vec2 normal = contact->GetManifold()->pointCount > 0 ? ToVec(manifold.normal) : engine::Vec2{};
    began_.push_back({a, a->serial(), b, b->serial(), normal, ToVec(fa->GetBody()->GetLinearVelocity()),
                      ToVec(fb->GetBody()->GetLinearVelocity())});
  }

 private:
  std::vector<Began>& began_;
};

struct State {
  engine::Vec2 gravity = kDefaultGravity;
  std::unique_ptr<b2World> world;
  std::vector<Rigidbody2D*> bodies;
  std::vector<Began> began;
  Listener listener{began};
  int64_t fixedSteps = 0;  // the fixed steps the world has taken
};

State& S() {
  static State state;
  return state;
}

void DropFixture(Collider2D& collider) {
  Collider2D::Mirror& m = collider.mirror();
  if (m.fixture != nullptr) {
    if (m.owner == nullptr)
      S().world->DestroyBody(m.body);  // its own static body, the fixture with it
    else
      m.body->DestroyFixture(m.fixture);
  }
  m = {};
}

void DropBody(Rigidbody2D& body) {
  b2Body* b = body.mirror().body;
  if (b == nullptr) return;
  for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) ColliderOf(f)->mirror() = {};
  S().world->DestroyBody(b);
  body.mirror().body = nullptr;
}

// Ends the world and every copy made for it.
void Reset() {
  State& s = S();
  if (!s.world) return;
  for (Collider2D* c : Collider2D::allColliders()) c->mirror() = {};
  for (Rigidbody2D* b : s.bodies) b->mirror().body = nullptr;
  s.world.reset();
}

// The body a collider is a shape of: a simulated dynamic body on its own
// object. A collider under a dynamic body's object but not on it takes no
// part (null with `skip`); any other is a static shape (null).
Rigidbody2D* OwnerOf(const Collider2D& collider, bool& skip) {
  skip = false;
  engine::GameObject* object = collider.gameObject();
  auto* body = object->GetComponentInParent<Rigidbody2D>();
  if (body == nullptr || !body->IsSimulatedDynamic()) return nullptr;
  if (body->gameObject() != object) skip = true;
  return skip ? nullptr : body;
}

// What a fixture is made from: its kind and size, its place (in its body's
// frame for a dynamic body's shape, in the world for a static one) and its
// surface.
void KeyOf(const Collider2D& c, bool onBody, float (&key)[10]) {
  const auto* circle = dynamic_cast<const CircleCollider2D*>(&c);
  engine::Vec2 at;
  float turn = 0;
  if (onBody) {
    const engine::Vec2 s = c.WorldScale();
    at = {c.offset.x * s.x, c.offset.y * s.y};
  } else {
    at = c.WorldCenter();
    turn = c.WorldRotation() * kToRadians;
  }
  engine::Vec2 extent;
  if (circle != nullptr)
    extent = {circle->WorldRadius(), -1};
  else
    extent = static_cast<const BoxCollider2D&>(c).WorldHalfSize();
  const float k[10] = {at.x,          at.y,       turn,      extent.x, extent.y, c.isTrigger ? 1.0f : 0.0f,
                       c.restitution, c.friction, c.density, 0};
  std::copy(std::begin(k), std::end(k), std::begin(key));
}

// The fixture needs making anew when its shape or surface changed; a static
// shape that only moved or turned is moved with its body.
bool SameShape(const float (&a)[10], const float (&b)[10]) { return std::equal(a + 3, a + 10, b + 3); }

void MakeFixture(Collider2D& c, b2Body& body, Rigidbody2D* owner, const float (&key)[10]) {
  b2CircleShape circle;
  b2PolygonShape box;
  b2FixtureDef def;
  const b2Vec2 local = owner != nullptr ? b2Vec2{key[0], key[1]} : b2Vec2{0, 0};
  if (key[4] < 0) {
    circle.m_p = local;
    circle.m_radius = std::max(key[3], b2_linearSlop);
    def.shape = &circle;
  } else {
    box.SetAsBox(std::max(key[3], b2_linearSlop), std::max(key[4], b2_linearSlop), local, 0);
    def.shape = &box;
  }
  def.isSensor = c.isTrigger;
  def.restitution = c.restitution;
  def.friction = c.friction;
  def.density = c.density;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  Collider2D::Mirror& m = c.mirror();
  m.body = &body;
  m.fixture = body.CreateFixture(&def);
  m.owner = owner;
  std::copy(std::begin(key), std::end(key), std::begin(m.key));
}

void SyncBody(Rigidbody2D& body) {
  b2World& world = *S().world;
  engine::GameObject& object = *body.gameObject();
  const engine::Vec3 p = object.position();
  const engine::Vec2 at{p.x, p.y};
  const float rotation = object.rotation();
  Rigidbody2D::Mirror& m = body.mirror();
  if (m.body == nullptr) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // Swept against moving bodies as well, so two balls never pass into each other.
    def.bullet = true;
    def.position = {at.x, at.y};
    def.angle = rotation * kToRadians;
    m.body = world.CreateBody(&def);
  } else if (at != m.at || rotation != m.rotation) {
    m.body->SetTransform({at.x, at.y}, rotation * kToRadians);  // the game moved it
  }
  m.at = at;
  m.rotation = rotation;
  m.body->SetGravityScale(body.gravityScale);
  m.body->SetLinearVelocity({body.velocity().x, body.velocity().y});
}

void SyncCollider(Collider2D& c) {
  bool skip = false;
  Rigidbody2D* owner = OwnerOf(c, skip);
  Collider2D::Mirror& m = c.mirror();
  if (skip) {
    if (m.fixture != nullptr) DropFixture(c);
    return;
  }
  float key[10];
  KeyOf(c, owner != nullptr, key);
  if (m.fixture != nullptr && m.owner == owner && SameShape(m.key, key)) {
    if (owner == nullptr && (key[0] != m.key[0] || key[1] != m.key[1] || key[2] != m.key[2])) {
      m.body->SetTransform({key[0], key[1]}, key[2]);
      std::copy(std::begin(key), std::end(key), std::begin(m.key));
    }
    return;
  }
  if (m.fixture != nullptr) DropFixture(c);
  b2Body* body = nullptr;
  if (owner != nullptr) {
    body = owner->mirror().body;
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = {key[0], key[1]};
    def.angle = key[2];
    body = S().world->CreateBody(&def);
  }
  MakeFixture(c, *body, owner, key);
}

void WriteBack(Rigidbody2D& body) {
  Rigidbody2D::Mirror& m = body.mirror();
  engine::GameObject& object = *body.gameObject();
  const b2Vec2 at = m.body->GetPosition();
  const engine::Vec3 before = object.position();
  object.SetPosition({at.x, at.y, before.z});
  const float rotation = m.body->GetAngle() / kToRadians;
  if (rotation != m.rotation) object.SetRotation(rotation);
  // Read back, so a position the object rounds or clamps does not look like a move by the game.
  const engine::Vec3 now = object.position();
  m.at = {now.x, now.y};
  m.rotation = object.rotation();
  body.SetVelocity(ToVec(m.body->GetLinearVelocity()));
}

bool StillEnabled(const Collider2D* c, uint64_t serial) {
  const auto& all = Collider2D::allColliders();
  return std::find(all.begin(), all.end(), c) != all.end() && c->serial() == serial;
}

Rigidbody2D* DynamicBodyOf(const Collider2D& c) {
  auto* body = c.gameObject()->GetComponentInParent<Rigidbody2D>();
  return body != nullptr && body->IsSimulatedDynamic() ? body : nullptr;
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

// Tells `mine`'s object of the contact with `theirs`; `normal` points from
// `mine` towards `theirs`.
void Tell(Collider2D& mine, Collider2D& theirs, engine::Vec2 normal, engine::Vec2 myVelocity,
          engine::Vec2 theirVelocity) {
  Rigidbody2D* body = DynamicBodyOf(theirs);
  engine::Vec2 velocity = theirVelocity;
  if (body == nullptr) {
    body = DynamicBodyOf(mine);
    velocity = myVelocity;
  }
  const Collision2D collision{&theirs, &mine, body, normal, velocity};
  Dispatch(*mine.gameObject(), &collision, nullptr);
}

// Handlers run once the bodies have moved, the static or first side first,
// and each only while both of its shapes are still enabled (an earlier
// handler may have turned one off).
void DispatchBegun() {
  State& s = S();
  for (size_t i = 0; i < s.began.size(); ++i) {
    Began c = s.began[i];
    if (DynamicBodyOf(*c.a) != nullptr && DynamicBodyOf(*c.b) == nullptr) {
      std::swap(c.a, c.b);
      std::swap(c.aSerial, c.bSerial);
      std::swap(c.aVelocity, c.bVelocity);
      c.normal = {-c.normal.x, -c.normal.y};
    }
    const bool trigger = c.a->isTrigger || c.b->isTrigger;
    for (int side = 0; side < 2; ++side) {
      if (!StillEnabled(c.a, c.aSerial) || !StillEnabled(c.b, c.bSerial)) break;
      Collider2D& mine = side == 0 ? *c.a : *c.b;
      Collider2D& theirs = side == 0 ? *c.b : *c.a;
      if (trigger) {
        Dispatch(*mine.gameObject(), nullptr, &theirs);
        continue;
      }
      // The normal runs from a to b: from mine towards theirs on a's side.
      const engine::Vec2 normal = side == 0 ? c.normal : engine::Vec2{-c.normal.x, -c.normal.y};
      Tell(mine, theirs, normal, side == 0 ? c.aVelocity : c.bVelocity, side == 0 ? c.bVelocity : c.aVelocity);
    }
  }
}

}  // namespace

engine::Vec2 gravity() { return S().gravity; }
void SetGravity(engine::Vec2 value) { S().gravity = value; }

void Register(Rigidbody2D& body) {
  State& s = S();
  body.mirror() = {};
  body.mirror().fixedSteps = s.fixedSteps;
  if (std::find(s.bodies.begin(), s.bodies.end(), &body) == s.bodies.end()) s.bodies.push_back(&body);
}

void Unregister(Rigidbody2D& body) {
  State& s = S();
  if (s.world) DropBody(body);
  std::erase(s.bodies, &body);
  if (s.bodies.empty()) Reset();
}

void Forget(Collider2D& collider) {
  if (S().world) DropFixture(collider);
}

void Step(float dt) {
  State& s = S();
  s.began.clear();
  if (std::none_of(s.bodies.begin(), s.bodies.end(), [](Rigidbody2D* b) { return b->IsSimulatedDynamic(); })) {
    Reset();
    return;
  }
  if (!s.world) {
    s.world = std::make_unique<b2World>(b2Vec2{s.gravity.x, s.gravity.y});
    s.world->SetContactListener(&s.listener);
    s.world->SetAllowSleeping(false);
  }
  s.world->SetGravity({s.gravity.x, s.gravity.y});
  for (Rigidbody2D* body : s.bodies) {
    if (body->IsSimulatedDynamic())
      SyncBody(*body);
    else
      DropBody(*body);
  }
  for (Collider2D* c : Collider2D::allColliders()) SyncCollider(*c);
  s.world->Step(dt, kVelocityIterations, kPositionIterations);
  for (Rigidbody2D* body : s.bodies)
    if (body->mirror().body != nullptr) WriteBack(*body);
  DispatchBegun();
}

void StepFixed(Rigidbody2D& body, float dt) {
  State& s = S();
  const int64_t seen = ++body.mirror().fixedSteps;
  if (seen <= s.fixedSteps) return;
  s.fixedSteps = seen;
  Step(dt);
}

}  // namespace physics::World2D
