#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Math.h"

namespace engine {

// Particles on scaled time: after `startDelay` it emits `rateOverTime` a
// second for `duration` seconds (again and again when looping); each lives
// `startLifetime` seconds, flying out from the object at `startSpeed`. The
// directions follow a fixed spiral; a start colour between two is drawn per
// particle from the engine's effects generator, so seeded runs repeat. Drawn
// as small squares in the world pass. With `playOnAwake` it starts over each
// time it is enabled (a pooled effect plays again); disabled, it stops and
// clears.
class ParticleSystem final : public Behaviour, public Reflectable, public IUnseen, public IWorldDrawn {
  ENGINE_REFLECT(ParticleSystem)
  struct MainModule {
    float duration = 5;
    bool loop = true;
    float startDelay = 0;
    float startLifetime = 1;
    float startSpeed = 1;
    float startSize = 0.2f;
    ParticleColorGradient startColor{Color{255, 255, 255, 255}};
    bool playOnAwake = true;
  };
  MainModule main;
  float rateOverTime = 10;

  // A particle placed by its emitter: it stays at `position` in the world,
  // turned by `rotation` degrees, and only fades.
  struct EmitParams {
    Vec3 position;
    float rotation = 0;
  };

  // From the start (the delay included), also when playing.
  void Play();
  // Ends emission; particles in flight live out their time unless cleared.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(const EmitParams& params, int32_t count);

  // Between Play and the moment nothing is left to emit or show.
  bool isPlaying() const { return playing_; }
  // What a wait for an effect asks: particles in flight or still to come
  // (the start delay included) on an active system. A system on an
  // inactive object has none, so such a wait cannot hang.
  bool hasLiveParticles() const { return playing_ && isActiveAndEnabled(); }
  bool isEmitting() const { return emitting_; }
  // Seconds into the current cycle of `duration`, the delay not counted.
  float time() const { return cycleTime_; }
  int32_t particleCount() const { return static_cast<int32_t>(particles_.size()); }

  void DrawWorld(Graphics& graphics, const WorldToPixels& toPixels) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Particle {
    Vec2 direction;
    float age = 0;
    Color color;
    bool placed = false;
    Vec3 position;  // placed particles only
    float rotation = 0;
  };
  Color StartColor();
  void Emit(int32_t count);

  std::vector<Particle> particles_;
  float elapsed_ = 0;  // since Play, the delay included
  float cycleTime_ = 0;
  float toEmit_ = 0;
  uint32_t emitted_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace engine
