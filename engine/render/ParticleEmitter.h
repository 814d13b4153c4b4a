// A small particle effect: a burst when it starts playing and/or a steady
// stream, each particle flying from the emitter's position in a cone around
// `direction`, pulled by gravity, fading from the start to the end colour and
// size over its life. Particles live in world space (a moving emitter leaves
// a trail) in a pool sized once, so playing costs no allocation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

class ParticleEmitter : public Behaviour, public Drawable {
  MOONBROOM_COMPONENT(ParticleEmitter)
 public:
  std::string sprite;                // a picture; empty draws soft squares of the colour
  int burstCount = 0;                // emitted at once by Play
  float burstInterval = 0;           // > 0: another burst every so many seconds while playing
  float rate = 0;                    // particles per second while emitting
  float duration = 1;                // seconds of steady emission per cycle
  bool loop = false;                 // emit steadily for ever
  float lifetime = 1;                // seconds
  float speedMin = 1, speedMax = 2;  // world units per second
  float direction = 90;              // degrees, 0 = right, 90 = up
  float spread = 360;                // width of the cone in degrees
  Vec2 gravity{};                    // world units per second squared
  Color startColor{};
  Color endColor{1, 1, 1, 0};
  float startSize = 0.2f, endSize = 0.2f;  // world units
  bool useRealTime = false;                // keep moving while the game is paused
  bool playOnAwake = true;
  int maxParticles = 200;
  int order = 0;

  void Play();
  void Stop();   // no new particles; the live ones finish their lives
  void Clear();  // removes every particle at once
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const;
  int particleCount() const { return alive_; }
  long long totalEmitted() const { return emitted_; }

  int sortingOrder() const override { return order; }
  float sortingZ() const override;
  void Draw(Renderer& renderer, const CameraView& view) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age;
    float life;
  };
  void Simulate(float dt);
  void EmitSteadily(float dt);
  void RepeatBursts(float dt);
  float Random01();

  std::vector<Particle> pool_;
  int alive_ = 0;
  long long emitted_ = 0;
  bool playing_ = false;
  float elapsed_ = 0;
  float debt_ = 0;  // fractional particles owed by the steady rate
  float sinceBurst_ = 0;
  uint32_t seed_ = 0;
};

}  // namespace engine
