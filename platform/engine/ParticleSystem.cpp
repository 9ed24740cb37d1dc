/*
 * Update ages and removes particles, then emits new ones from the elapsed time; DrawWorld computes
 * where each stands from its age, so no velocity or path is stored. `emitting_` says whether more
 * will come by rate, while `playing_` also covers particles still in flight and falls once both
 * are gone.
 */
#include "platform/engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphics.h"

namespace engine {

const FieldTable<ParticleSystem>& ParticleSystem::Fields() {
  using P = ParticleSystem;
  using M = ParticleSystem::MainModule;
  static const FieldTable<P> table = FieldTable<P>()
                                         .Field("duration", &P::main, &M::duration)
                                         .Field("loop", &P::main, &M::loop)
                                         .Field("startDelay", &P::main, &M::startDelay)
                                         .Field("startLifetime", &P::main, &M::startLifetime)
                                         .Field("startSpeed", &P::main, &M::startSpeed)
                                         .Field("startSize", &P::main, &M::startSize)
                                         .Field("startColor", &P::main, &M::startColor)
                                         .Field("playOnAwake", &P::main, &M::playOnAwake)
                                         .Field("rateOverTime", &P::rateOverTime);
  return table;
}

void ParticleSystem::OnEnable() {
  if (main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(true); }

// Resets the clocks but keeps particles in flight, and the spiral goes on from its last angle.
void ParticleSystem::Play() {
  playing_ = true;
  emitting_ = true;
  elapsed_ = 0;
  cycleTime_ = 0;
  toEmit_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) Clear();
  // Checked after the clearing, so Stop(true) ends playing at once; otherwise Update does so when
  // the last particle has died.
  if (particles_.empty()) playing_ = false;
}

Color ParticleSystem::StartColor() {
  if (main.startColor.mode != ParticleColorGradient::Mode::TwoColors) return main.startColor.colorMin;
  // Only the two-colour mode draws a number, so other systems do not shift the shared generator's
  // sequence.
  return main.startColor.Evaluate(gameObject()->engine().effectsRandom().Value());
}

void ParticleSystem::Emit(int32_t count) {
  // The golden angle spreads any number of particles evenly round the circle.
  constexpr float kGolden = 2.39996323f;
  for (int32_t i = 0; i < count; ++i) {
    const float a = static_cast<float>(emitted_++) * kGolden;
    Particle& p = particles_.emplace_back();
    p.direction = {std::cos(a), std::sin(a)};
    p.color = StartColor();
  }
}

// Leaves `emitting_` alone, so a burst on a stopped system plays just until its own particles are
// gone.
void ParticleSystem::Emit(const EmitParams& params, int32_t count) {
  // A system that was never played would not age what it holds.
  playing_ = true;
  for (int32_t i = 0; i < count; ++i) {
    Particle& p = particles_.emplace_back();
    p.color = StartColor();
    p.placed = true;
    p.position = params.position;
    p.rotation = params.rotation;
  }
}

void ParticleSystem::Update() {
  const float dt = gameObject()->engine().time().deltaTime;
  for (Particle& p : particles_) p.age += dt;
  // Done before emission, so a new particle is first drawn at age 0.
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= main.startLifetime; });
  if (emitting_) {
    elapsed_ += dt;
    const float active = elapsed_ - main.startDelay;
    if (active > 0) {
      const float duration = std::max(main.duration, 1e-3f);
      // In the frame where the delay ends only the part after it counts: 0.1 s past the delay with
      // dt 0.25 emits for 0.1 s.
      float emitFor = std::min(dt, active);
      if (!main.loop && active >= duration) {
        // Takes off the part of the frame past the end: with duration 5, dt 0.5 and active 5.2 it
        // emits for 0.3 s.
        emitFor = std::max(0.0f, emitFor - (active - duration));
        emitting_ = false;
        cycleTime_ = duration;
      } else {
        cycleTime_ = std::fmod(active, duration);
      }
      toEmit_ += rateOverTime * emitFor;
      const auto count = static_cast<int32_t>(toEmit_);
      // The fraction is carried over. At rate 10 and dt 0.016 each frame adds 0.16, so the seventh
      // brings the first particle and leaves 0.12.
      toEmit_ -= static_cast<float>(count);
      Emit(count);
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::DrawWorld(Graphics& graphics, const WorldToPixels& toPixels) const {
  // The object's present position, so unplaced particles move along with it while placed ones
  // stay.
  const Vec3 origin = gameObject()->position();
  const float half = main.startSize * 0.5f * toPixels.pixelsPerUnit;
  for (const Particle& p : particles_) {
    const float distance = main.startSpeed * p.age;
    const Vec2 c = p.placed
                       ? toPixels.Apply(p.position)
                       : toPixels.Apply({origin.x + p.direction.x * distance, origin.y + p.direction.y * distance, 0});
    Color color = p.color;
    const float left = 1 - p.age / std::max(main.startLifetime, 1e-3f);
    // Fades linearly with age: alpha 255 is 127 at half the lifetime.
    color.a = static_cast<uint8_t>(static_cast<float>(color.a) * std::clamp(left, 0.0f, 1.0f));
    const float r = p.rotation * std::numbers::pi_v<float> / 180.0f;
    // Half-edges at right angles. Unrotated with half 2 they are (2,0) and (0,2), giving corners
    // two pixels from the centre on both axes.
    const Vec2 u{std::cos(r) * half, std::sin(r) * half}, v{-u.y, u.x};
    const Vec2 corners[4] = {c - u - v, c - u + v, c + u + v, c + u - v};
    graphics.FillQuad(corners, color);
  }
}

}  // namespace engine
