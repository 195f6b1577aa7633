// VideoPlayer: a drawable that plays a clip file (WebM/VP9, or anything FFmpeg reads) on a
// quad, drawn and sorted like a sprite. It owns its VideoDecoder (the worker thread) and the
// texture the pictures are copied into; the game sees only the picture that is due. Play time
// runs on the frame's scaled time while playing; each frame shows the picture due at the time
// the frame began. A window's frame never waits for the decoder (a late picture keeps the
// previous one up); a fixed-step run (headless, tests, recordings) waits for the due picture,
// so its screenshots are the same on every machine. A clip that cannot be played draws
// nothing and logs one warning naming the file. On a screen of the interface a VideoImage
// shows the player's pictures in its rectangle instead (`drawInWorld` off).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/draw/Renderer.h"

namespace rr {

class TextureSource;
class VideoDecoder;

class VideoPlayer : public Renderer {
 public:
  std::string clip;             // video file (relative: under assets/)
  Vector2 size{0, 0};           // units; (0, 0): the clip's pixels at 16 per unit
  Color tint = Color::white();  // multiplies the picture (never through the palette)
  bool loop = true;             // start over at the end, else stop on the last picture
  bool playOnStart = true;      // start playing on the first frame
  std::function<void()> onEnd;  // once each time a clip that does not loop reaches its end
  bool drawInWorld = true;      // false: draws nothing itself (an interface VideoImage shows it)

  VideoPlayer();
  ~VideoPlayer() override;

  /// Plays on from where it is (opening `clip` if it has changed).
  void Play();
  void Pause();
  /// Back to the start (time 0) and playing.
  void Restart();
  bool isPlaying() const { return _playing; }
  /// Seconds of play since the start (laps of a looping clip included).
  double time() const { return _time; }
  /// Whether a picture of the clip is up.
  bool hasPicture() const { return _shownSerial != 0; }
  /// The clip turned out unplayable (its one warning is out); it will show nothing.
  bool failed() const { return _warned; }
  /// The texture the pictures go into (nullptr before the first one).
  const TextureSource* texture() const;

  Bounds2 bounds() const override;
  void Draw(DrawContext& ctx) override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool Open();
  void ShowDue();

  std::unique_ptr<VideoDecoder> _decoder;
  std::unique_ptr<TextureSource> _texture;
  std::string _opened;     // the clip the decoder plays
  double _time = 0;
  bool _playing = false;
  bool _warned = false;    // the one warning for this clip is out
  bool _ended = false;     // onEnd has been called for this play
  uint32_t _shownSerial = 0;
};

}  // namespace rr
