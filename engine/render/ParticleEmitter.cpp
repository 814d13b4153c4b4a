/*
 * Simulates and draws one effect's particles from a fixed pool whose first `alive_` slots are the
 * live ones. Each Update ages and moves those, then adds new ones through Emit, which the opening
 * burst, the steady stream and the repeated bursts share. Draw reads the same slots, turning age
 * into size and colour. Awake has to run first, since it seeds the random stream and sizes the
 * pool.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/render/CameraView.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr int kMostBurstsPerFrame = 8;

// Effects draw their randomness from a stream of their own, so adding a
// sparkle never shifts the game's seeded sequence.
uint32_t g_emitterSeed = 0x9e3779b9u;

}  // namespace

// Xorshift: the top 24 bits fit a float exactly, so the result runs from 0 up to but not including
// 1.
float ParticleEmitter::Random01() {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEmitter::Awake() {
  g_emitterSeed = g_emitterSeed * 1664525u + 1013904223u;
  // A zero seed would stay zero through every shift, so the lowest bit is forced on.
  seed_ = g_emitterSeed | 1u;
  pool_.resize(static_cast<size_t>(std::clamp(maxParticles, 0, 100000)));
}

void ParticleEmitter::OnEnable() {
  Show(gameObject().world());
  if (playOnAwake) Play();
}

void ParticleEmitter::OnDisable() {
  Hide();
  playing_ = false;
}

float ParticleEmitter::sortingZ() const { return transform().position().z; }

// Restarts the clocks but keeps live particles, so the new burst only gets the slots they leave
// free.
void ParticleEmitter::Play() {
  playing_ = true;
  elapsed_ = 0;
  debt_ = 0;
  sinceBurst_ = 0;
  Emit(burstCount);
}

void ParticleEmitter::Stop() { playing_ = false; }

void ParticleEmitter::Clear() { alive_ = 0; }

// Speaks for the steady stream alone: an effect made only of bursts is playing, yet not emitting.
bool ParticleEmitter::isEmitting() const { return playing_ && rate > 0 && (loop || elapsed_ < duration); }

void ParticleEmitter::Emit(int count) {
  // Resized only while empty, because shrinking under live particles would leave `alive_` past the
  // end.
  if (static_cast<int>(pool_.size()) != std::max(0, maxParticles) && alive_ == 0)
    pool_.resize(static_cast<size_t>(std::clamp(maxParticles, 0, 100000)));  // changed since Awake
  Vec2 origin = transform().position().xy();
  // Once the pool is full the rest of the count is dropped, not owed.
  for (int i = 0; i < count && alive_ < static_cast<int>(pool_.size()); ++i) {
    // With direction 90 and spread 60 the angle falls between 60 and 120 degrees.
    float angle = (direction + (Random01() - 0.5f) * spread) * kDeg2Rad;
    float speed = Lerp(speedMin, speedMax, Random01());
    // The floor on life keeps Draw's age / life from dividing by zero.
    pool_[static_cast<size_t>(alive_++)] = {origin, Vec2{std::cos(angle), std::sin(angle)} * speed, 0,
                                            std::max(lifetime, 1e-4f)};
    ++emitted_;
  }
}

void ParticleEmitter::Update() {
  const FrameClock& clock = gameObject().world().clock();
  float dt = static_cast<float>(useRealTime ? clock.unscaledDeltaTime : clock.deltaTime);
  if (dt <= 0) return;
  // Moving comes before emitting, so a new particle is first drawn where it was born.
  Simulate(dt);
  if (!playing_) return;
  EmitSteadily(dt);
  RepeatBursts(dt);
  elapsed_ += dt;
  // A finished effect stops playing once its last particle is gone.
  if (!loop && elapsed_ >= duration && alive_ == 0) playing_ = false;
}

void ParticleEmitter::Simulate(float dt) {
  for (int i = 0; i < alive_;) {
    Particle& p = pool_[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.life) {
      p = pool_[static_cast<size_t>(--alive_)];  // order does not matter: all share one picture
      // The particle moved into this slot has not been stepped yet, so `i` stays put.
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
}

void ParticleEmitter::EmitSteadily(float dt) {
  if (!isEmitting()) return;
  // The last frame pays only for the time left: at 0.98 of a 1 second duration, a 0.05 step counts
  // as 0.02.
  float active = loop ? dt : std::min(dt, duration - elapsed_);
  debt_ += rate * active;
  // The small addition lets a debt rounded to just under a whole particle count as one.
  int whole = static_cast<int>(debt_ + 1e-4f);
  if (whole <= 0) return;
  debt_ -= static_cast<float>(whole);
  Emit(whole);
}

void ParticleEmitter::RepeatBursts(float dt) {
  if (burstInterval <= 0 || burstCount <= 0 || (!loop && elapsed_ >= duration)) return;
  sinceBurst_ += dt;
  // A frame fires a few bursts at most, however short the interval: more
  // than a frame's worth would only be particles replaced at once.
  for (int bursts = 0; sinceBurst_ >= burstInterval && bursts < kMostBurstsPerFrame; ++bursts) {
    sinceBurst_ -= burstInterval;
    Emit(burstCount);
  }
  // Drops the missed bursts but keeps the rhythm: interval 0.01 and 0.125 waiting fire eight, and
  // the 0.045 left becomes 0.005.
  if (sinceBurst_ >= burstInterval) sinceBurst_ = std::fmod(sinceBurst_, burstInterval);
}

void ParticleEmitter::Draw(Renderer& renderer, const CameraView& view) {
  if (alive_ == 0) return;
  const Viewport& vp = renderer.viewport();
  float ppu = view.pixelsPerUnitY() * vp.scale();
  Vec2 natural = sprite.empty() ? Vec2{1, 1} : renderer.PictureSize(sprite);
  if (natural.x <= 0 || natural.y <= 0) return;
  float aspect = natural.y / natural.x;
  // Every size the particles pass through is rasterised ahead, on steps a
  // few per cent apart, and each particle is drawn at its step's own size:
  // a plain copy, where a raster scaled down is drawn pixel by pixel.
  const float largest = std::max(startSize, endSize) * ppu;
  const float smallest = std::max(std::min(startSize, endSize) * ppu, 1.0f);
  // The range is given as fractions of the largest size: 20 pixels shrinking to 5 prepares from
  // 0.25 to 1.
  if (!sprite.empty() && largest >= 0.5f)
    renderer.PreparePicture(sprite, {largest, largest * aspect}, std::min(smallest / largest, 1.0f), 1);
  for (int i = 0; i < alive_; ++i) {
    const Particle& p = pool_[static_cast<size_t>(i)];
    float t = p.age / p.life;
    float w = Lerp(startSize, endSize, t) * ppu, h = w * aspect;
    Vec2 c = vp.DesignToWindow(view.WorldToDesign(p.position));
    Color color = Lerp(startColor, endColor, t);
    if (sprite.empty()) {
      renderer.FillRect(c.x - w / 2, c.y - h / 2, w, h, color);
      continue;
    }
    if (w < 0.5f || h < 0.5f) continue;
    TextureView tex = renderer.Picture(sprite, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
    // All particles share the picture, so without a raster for one the rest are given up for this
    // frame.
    if (!tex) return;
    const auto tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    // Centred by the raster's own size, which may differ from w and h.
    renderer.Draw(tex, c.x - tw / 2, c.y - th / 2, tw, th, 0, false, false, color);
  }
}

MOONBROOM_DESCRIBE(ParticleEmitter, Behaviour) {
  // Registered as an asset of the kind "picture", the kind PictureCache resolves names under.
  type.asset("sprite", &ParticleEmitter::sprite, "picture");
  MOONBROOM_FIELD(burstCount);
  MOONBROOM_FIELD(burstInterval);
  MOONBROOM_FIELD(rate);
  MOONBROOM_FIELD(duration);
  MOONBROOM_FIELD(loop);
  MOONBROOM_FIELD(lifetime);
  MOONBROOM_FIELD(speedMin);
  MOONBROOM_FIELD(speedMax);
  MOONBROOM_FIELD(direction);
  MOONBROOM_FIELD(spread);
  MOONBROOM_FIELD(gravity);
  MOONBROOM_FIELD(startColor);
  MOONBROOM_FIELD(endColor);
  MOONBROOM_FIELD(startSize);
  MOONBROOM_FIELD(endSize);
  MOONBROOM_FIELD(useRealTime);
  MOONBROOM_FIELD(playOnAwake);
  MOONBROOM_FIELD(maxParticles);
  MOONBROOM_FIELD(order);
  type.readOnly<int>("particleCount", &ParticleEmitter::particleCount);
  type.readOnly<bool>("isPlaying", &ParticleEmitter::isPlaying);
  type.method("Play", &ParticleEmitter::Play);
  type.method("Stop", &ParticleEmitter::Stop);
  type.method("Clear", &ParticleEmitter::Clear);
  type.method("Emit", &ParticleEmitter::Emit);
}

}  // namespace engine
