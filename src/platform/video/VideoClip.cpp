#include "platform/video/VideoClip.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/video/FfmpegLibraries.h"

namespace rr {

namespace {
std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}
}  // namespace

std::unique_ptr<VideoClip> VideoClip::Open(const std::string& file, std::string& error) {
  if (!FfmpegLibraries::Open(&error)) return nullptr;
  av_log_set_level(AV_LOG_QUIET);  // the reasons go into our own warning
  std::unique_ptr<VideoClip> clip(new VideoClip());
  int rc = avformat_open_input(&clip->_format, file.c_str(), nullptr, nullptr);
  if (rc < 0) {
    error = AvError(rc);
    return nullptr;
  }
  // The probe decodes a little of each stream: no picture above the limit, even there.
  std::vector<AVDictionary*> probeOptions(clip->_format->nb_streams, nullptr);
  for (AVDictionary*& d : probeOptions) av_dict_set_int(&d, "max_pixels", kMaxPixels, 0);
  rc = avformat_find_stream_info(clip->_format, probeOptions.empty() ? nullptr : probeOptions.data());
  for (AVDictionary*& d : probeOptions) av_dict_free(&d);
  if (rc < 0) {
    error = AvError(rc);
    return nullptr;
  }
  const AVCodec* decoder = nullptr;
  clip->_stream = av_find_best_stream(clip->_format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (clip->_stream < 0 || !decoder) {
    error = "no video stream";
    return nullptr;
  }
  const AVStream* stream = clip->_format->streams[clip->_stream];
  const AVCodecParameters* par = stream->codecpar;
  if (par->width <= 0 || par->height <= 0) {
    error = "no picture size";
    return nullptr;
  }
  if (par->width > kMaxWidth || par->height > kMaxHeight ||
      static_cast<int64_t>(par->width) * par->height > kMaxPixels) {
    error = "too large (" + std::to_string(par->width) + "x" + std::to_string(par->height) + ")";
    return nullptr;
  }
  clip->_codec = avcodec_alloc_context3(decoder);
  if (!clip->_codec || avcodec_parameters_to_context(clip->_codec, par) < 0) {
    error = "cannot set up the decoder";
    return nullptr;
  }
  clip->_codec->thread_count = 1;  // the worker thread is the one core it gets
  clip->_codec->max_pixels = kMaxPixels;  // a picture that grows inside the stream is refused
  if ((rc = avcodec_open2(clip->_codec, decoder, nullptr)) < 0) {
    error = AvError(rc);
    return nullptr;
  }
  clip->_width = par->width;
  clip->_height = par->height;
  clip->_timeBase = av_q2d(stream->time_base);
  AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
  if (rate.num > 0 && rate.den > 0 && av_q2d(rate) > 0.5 && av_q2d(rate) < 1000) clip->_frameSeconds = 1.0 / av_q2d(rate);
  clip->_frame = av_frame_alloc();
  clip->_packet = av_packet_alloc();
  if (!clip->_frame || !clip->_packet) {
    error = "out of memory";
    return nullptr;
  }
  if (std::string cut = clip->CutShort(); !cut.empty()) {
    error = cut;
    return nullptr;
  }
  std::vector<uint32_t> first;
  double time = 0;
  if (!clip->Next(first, time)) {
    error = clip->_error.empty() ? "no frame" : clip->_error;
    return nullptr;
  }
  if (!clip->Rewind()) {
    error = clip->_error;
    return nullptr;
  }
  return clip;
}

std::string VideoClip::CutShort() {
  // The picture stream's own length when the file gives one; the file's length (the longest of
  // its streams) only when the pictures are all it holds, or a longer sound track would count.
  const AVStream* stream = _format->streams[_stream];
  double declared = 0;
  if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) declared = static_cast<double>(stream->duration) * _timeBase;
  else if (_format->nb_streams == 1 && _format->duration != AV_NOPTS_VALUE && _format->duration > 0)
    declared = static_cast<double>(_format->duration) / AV_TIME_BASE;
  if (declared <= 0) return "";
  // The packets are only read, not decoded: a pass over a short clip costs well under a
  // millisecond, on the worker's thread.
  double end = 0;
  int rc = 0;
  while ((rc = av_read_frame(_format, _packet)) >= 0) {
    if (_packet->stream_index == _stream && _packet->pts != AV_NOPTS_VALUE) {
      const double duration = _packet->duration > 0 ? static_cast<double>(_packet->duration) * _timeBase : _frameSeconds;
      end = std::max(end, static_cast<double>(_packet->pts) * _timeBase + duration);
    }
    av_packet_unref(_packet);
  }
  const double start = _format->start_time != AV_NOPTS_VALUE ? static_cast<double>(_format->start_time) / AV_TIME_BASE : 0;
  if (end - start + _frameSeconds / 2 < declared) {
    char text[128];
    std::snprintf(text, sizeof text, "cut off: its pictures end at %.3f s of the %.3f s it says it lasts", end - start,
                  declared);
    return text;
  }
  if (av_seek_frame(_format, _stream, 0, AVSEEK_FLAG_BACKWARD) < 0 && avformat_seek_file(_format, -1, INT64_MIN, 0, 0, 0) < 0)
    return "cannot go back to the start";
  return "";
}

VideoClip::~VideoClip() {
  sws_freeContext(_scaler);
  av_packet_free(&_packet);
  av_frame_free(&_frame);
  avcodec_free_context(&_codec);
  avformat_close_input(&_format);
}

bool VideoClip::ReceiveFrame(bool& gotFrame) {
  gotFrame = false;
  int rc = avcodec_receive_frame(_codec, _frame);
  if (rc == 0) {
    gotFrame = true;
    return true;
  }
  if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
  _error = "cannot decode: " + AvError(rc);
  return false;
}

bool VideoClip::Next(std::vector<uint32_t>& argb, double& time) {
  _error.clear();
  for (;;) {
    bool got = false;
    if (!ReceiveFrame(got)) return false;
    if (got) return Convert(argb, time);
    if (_draining) return false;  // the decoder holds nothing more: the end
    int rc = av_read_frame(_format, _packet);
    if (rc < 0) {
      // The end of the file (or a cut-off one): what the decoder still holds comes out first.
      _draining = true;
      avcodec_send_packet(_codec, nullptr);
      continue;
    }
    if (_packet->stream_index == _stream) {
      rc = avcodec_send_packet(_codec, _packet);
      if (rc < 0 && rc != AVERROR(EAGAIN) && rc != AVERROR_INVALIDDATA) {
        av_packet_unref(_packet);
        _error = "cannot decode: " + AvError(rc);
        return false;
      }
    }
    av_packet_unref(_packet);
  }
}

bool VideoClip::Convert(std::vector<uint32_t>& argb, double& time) {
  if (_frame->width != _width || _frame->height != _height) {
    _error = "the picture size changes inside the clip";
    av_frame_unref(_frame);
    return false;
  }
  _scaler = sws_getCachedContext(_scaler, _width, _height, static_cast<AVPixelFormat>(_frame->format), _width,
                                 _height, AV_PIX_FMT_RGB32, SWS_POINT, nullptr, nullptr, nullptr);
  if (!_scaler) {
    _error = "cannot convert its pictures";
    av_frame_unref(_frame);
    return false;
  }
  // libswscale stores whole vector registers, past the end of a row whose width is not a
  // multiple of them: it converts into rows of its own size with a spare row below, then the
  // pictures are copied out at their width.
  const int stride = (_width + 15) / 16 * 16;
  _converted.resize(static_cast<size_t>(stride) * (_height + 1));
  uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(_converted.data()), nullptr, nullptr, nullptr};
  int strides[4] = {stride * 4, 0, 0, 0};
  sws_scale(_scaler, _frame->data, _frame->linesize, 0, _height, planes, strides);
  argb.resize(static_cast<size_t>(_width) * _height);
  for (int y = 0; y < _height; ++y)
    std::copy_n(_converted.data() + static_cast<size_t>(y) * stride, _width, argb.data() + static_cast<size_t>(y) * _width);
  int64_t pts = _frame->best_effort_timestamp;
  if (pts != AV_NOPTS_VALUE && !_haveFirstPts) {
    _firstPts = pts;
    _haveFirstPts = true;
  }
  double t = pts != AV_NOPTS_VALUE ? static_cast<double>(pts - _firstPts) * _timeBase : _decoded * _frameSeconds;
  time = std::isfinite(t) && t >= 0 ? t : _decoded * _frameSeconds;
  ++_decoded;
  av_frame_unref(_frame);
  return true;
}

bool VideoClip::Rewind() {
  _error.clear();
  int rc = av_seek_frame(_format, _stream, _haveFirstPts ? _firstPts : 0, AVSEEK_FLAG_BACKWARD);
  if (rc < 0) rc = avformat_seek_file(_format, -1, INT64_MIN, 0, 0, 0);
  if (rc < 0) {
    _error = "cannot go back to the start: " + AvError(rc);
    return false;
  }
  avcodec_flush_buffers(_codec);
  _draining = false;
  _decoded = 0;
  return true;
}

}  // namespace rr
