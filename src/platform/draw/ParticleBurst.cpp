/*
 * Throws particles and carries them through their lives. Emit appends them to one list, OnUpdate
 * ages and moves them and drops those whose time is up, and Draw joins what is left into one
 * triangle batch, with a copy of a shared mesh per particle. Size and colour are not stored: Draw
 * works them out from the age.
 */
#include "platform/draw/ParticleBurst.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace rr {

void ParticleBurst::OnStart() {
  if (playOnStart) Burst();
}

void ParticleBurst::Emit(int n) {
  Vector2 origin = transform().position();
  for (int i = 0; i < n; ++i) {
    Particle p;
    p.position = origin;
    // With direction 90 and spread 60 the angle falls between 60 and 120. The order of the random
    // draws in this loop decides what a seeded run replays.
    float a = direction + Random::Range(-spread * 0.5f, spread * 0.5f);
    p.velocity = Vector2{1, 0}.Rotated(a) * Random::Range(speedMin, speedMax);
    p.angle = Random::Range(0.0f, 360.0f);
    p.spin = spin != 0 ? Random::Range(-spin, spin) : 0.0f;
    _particles.push_back(p);
  }
  // Emit(0) does not count as a burst, so destroyWhenDone goes on waiting for particles.
  _emitted = _emitted || n > 0;
}

void ParticleBurst::OnUpdate() {
  float dt = Time::deltaTime();
  if (dt <= 0) return;
  // Drag 2 and a step of 0.25 s keep half the speed; the clamp makes a long step stop the particle
  // instead of turning it back.
  float keep = Mathf::Clamp01(1.0f - drag * dt);
  for (Particle& p : _particles) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
  }
  std::erase_if(_particles, [this](const Particle& p) { return p.age >= lifetime; });
  if (destroyWhenDone && _emitted && _particles.empty()) world().Destroy(&gameObject());
}

Bounds2 ParticleBurst::bounds() const {
  Bounds2 b;
  float pad = std::max(std::fabs(startSize), std::fabs(endSize));
  for (const Particle& p : _particles) b.Encapsulate(p.position);
  if (!b.valid) return b;
  b.min -= {pad, pad};
  b.max += {pad, pad};
  return b;
}

void ParticleBurst::Draw(DrawContext& ctx) {
  const Mesh2& mesh = _mesh.Get(shape, ctx.pixelsPerUnit() * std::max(std::fabs(startSize), std::fabs(endSize)));
  if (mesh.indices.empty() || _particles.empty()) return;
  _scratch.clear();
  _indices.clear();
  for (const Particle& p : _particles) {
    float t = lifetime > 0 ? Mathf::Clamp01(p.age / lifetime) : 1.0f;
    float size = Mathf::LerpUnclamped(startSize, endSize, t);
    Rgba8 c = Resolve(ctx, Color::LerpUnclamped(startColor, endColor, t));
    if (size <= 0 || c.a == 0) continue;
    Affine2 m = ctx.view() * Affine2::Translate(p.position) * Affine2::Rotate(p.angle) * Affine2::Scale({size, size});
    // Mesh indices count from 0, so each copy's are shifted past the vertices already in the
    // batch.
    uint32_t base = static_cast<uint32_t>(_scratch.size());
    for (Vector2 v : mesh.vertices) {
      DrawVertex dv;
      dv.position = m(v);
      DrawContext::Paint(dv, c);
      _scratch.push_back(dv);
    }
    for (uint32_t i : mesh.indices) _indices.push_back(base + i);
  }
  if (!_indices.empty()) ctx.Triangles(_scratch.data(), _scratch.size(), _indices.data(), _indices.size());
}

}  // namespace rr
