#include "platform/video/VideoPlayer.h"

#include <SDL.h>

#include <cstring>

#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/RenderTarget.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/video/VideoDecoder.h"

namespace rr {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

const TextureSource* VideoPlayer::texture() const { return hasPicture() ? _texture.get() : nullptr; }

bool VideoPlayer::Open() {
  if (_decoder && _opened == clip) return true;
  _decoder.reset();
  _texture.reset();
  _shownSerial = 0;
  _warned = false;
  _opened = clip;
  _time = 0;
  _ended = false;
  if (clip.empty()) return false;
  std::string file = clip[0] == '/' ? clip : Paths::Asset(clip);
  _decoder = std::make_unique<VideoDecoder>(file, loop);
  return true;
}

void VideoPlayer::Play() {
  if (!Open()) return;
  if (_ended) Restart();
  _playing = true;
}

void VideoPlayer::Pause() { _playing = false; }

void VideoPlayer::Restart() {
  if (!Open()) return;
  _decoder->Restart();
  _time = 0;
  _ended = false;
  _playing = true;
}

void VideoPlayer::OnStart() {
  if (playOnStart) Play();
}

void VideoPlayer::OnUpdate() {
  if (!_decoder) return;
  ShowDue();
  if (_playing) _time += Time::deltaTime();
}

void VideoPlayer::ShowDue() {
  _decoder->SetLoop(loop);
  bool wait = World::Current().options().fixedFrameTime > 0;
  const VideoPicture* picture = _decoder->PictureAt(_time, wait);
  if (_decoder->failed()) {
    if (!_warned) Log::Warning("Cannot play video " + _decoder->file() + ": " + _decoder->error());
    _warned = true;
    _playing = false;
    return;
  }
  if (picture && picture->serial != _shownSerial) {
    int w = _decoder->width(), h = _decoder->height();
    if (!_texture) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (!s) return;
      _texture = std::make_unique<TextureSource>(s);
    }
    SDL_Surface* s = _texture->surface();
    for (int y = 0; y < h; ++y)
      std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                  picture->argb.data() + static_cast<size_t>(y) * w, static_cast<size_t>(w) * 4);
    _texture->Touch();
    _shownSerial = picture->serial;
  }
  if (_playing && !loop && !_ended && _time >= _decoder->endTime()) {
    _ended = true;
    _playing = false;
    if (onEnd) onEnd();
  }
}

Bounds2 VideoPlayer::bounds() const {
  const TextureSource* t = texture();
  if (!t || !drawInWorld) return {};
  Vector2 h = PictureHalfSize(size, t->width(), t->height());
  return WorldBox(worldMatrix(), -h, h);
}

void VideoPlayer::Draw(DrawContext& ctx) {
  const TextureSource* t = texture();
  if (!t || !drawInWorld) return;
  Rgba8 c = ctx.Resolve(tint, opacity, false);
  if (c.a == 0) return;
  Affine2 m = ctx.view() * Affine2::From(worldMatrix());
  DrawImageQuad(ctx, m, PictureHalfSize(size, t->width(), t->height()), c, t);
}

}  // namespace rr
