#include "platform/video/VideoWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

#include "platform/video/FfmpegLibraries.h"

namespace rr {

std::unique_ptr<VideoWriter> VideoWriter::Create(const std::string& file, int width, int height, int fps,
                                                 std::string& error) {
  if (!FfmpegLibraries::Open(&error)) return nullptr;
  av_log_set_level(AV_LOG_QUIET);
  std::unique_ptr<VideoWriter> w(new VideoWriter());
  const AVCodec* encoder = nullptr;
  for (const char* name : {"libvpx-vp9", "libvpx", "mpeg4", "ffv1"})
    if ((encoder = avcodec_find_encoder_by_name(name))) break;
  if (!encoder) {
    error = "no video encoder";
    return nullptr;
  }
  w->_codecName = encoder->name;
  bool vpx = w->_codecName.rfind("libvpx", 0) == 0;
  if (avformat_alloc_output_context2(&w->_format, nullptr, vpx ? "webm" : "matroska", file.c_str()) < 0) {
    error = "cannot make the container";
    return nullptr;
  }
  w->_stream = avformat_new_stream(w->_format, nullptr);
  w->_codec = avcodec_alloc_context3(encoder);
  if (!w->_stream || !w->_codec) {
    error = "out of memory";
    return nullptr;
  }
  w->_codec->width = width;
  w->_codec->height = height;
  w->_codec->time_base = {1, fps};
  w->_codec->framerate = {fps, 1};
  w->_codec->pix_fmt = AV_PIX_FMT_YUV420P;
  w->_codec->gop_size = fps;
  w->_codec->thread_count = 1;
  // Bit-exact: no random segment id, no library versions in the file, so the same pictures
  // always make the same bytes.
  w->_codec->flags |= AV_CODEC_FLAG_BITEXACT;
  w->_format->flags |= AVFMT_FLAG_BITEXACT;
  if (w->_format->oformat->flags & AVFMT_GLOBALHEADER) w->_codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (vpx) {
    av_opt_set(w->_codec->priv_data, "deadline", "realtime", 0);
    av_opt_set_int(w->_codec->priv_data, "cpu-used", 8, 0);
    av_opt_set_int(w->_codec->priv_data, "crf", 20, 0);
    w->_codec->bit_rate = 0;
  }
  int rc = avcodec_open2(w->_codec, encoder, nullptr);
  if (rc < 0) {
    error = "cannot open the encoder " + w->_codecName;
    return nullptr;
  }
  avcodec_parameters_from_context(w->_stream->codecpar, w->_codec);
  w->_stream->time_base = w->_codec->time_base;
  w->_stream->avg_frame_rate = w->_codec->framerate;
  if (avio_open(&w->_format->pb, file.c_str(), AVIO_FLAG_WRITE) < 0) {
    error = "cannot write " + file;
    return nullptr;
  }
  if (avformat_write_header(w->_format, nullptr) < 0) {
    error = "cannot write the header";
    return nullptr;
  }
  w->_frame = av_frame_alloc();
  w->_packet = av_packet_alloc();
  w->_frame->format = AV_PIX_FMT_YUV420P;
  w->_frame->width = width;
  w->_frame->height = height;
  if (av_frame_get_buffer(w->_frame, 0) < 0) {
    error = "out of memory";
    return nullptr;
  }
  w->_scaler = sws_getContext(width, height, AV_PIX_FMT_RGB32, width, height, AV_PIX_FMT_YUV420P, SWS_POINT, nullptr,
                              nullptr, nullptr);
  if (!w->_scaler) {
    error = "cannot convert to YUV";
    return nullptr;
  }
  return w;
}

VideoWriter::~VideoWriter() {
  if (_format && _format->pb && !_finished) av_write_trailer(_format);
  sws_freeContext(_scaler);
  av_packet_free(&_packet);
  av_frame_free(&_frame);
  avcodec_free_context(&_codec);
  if (_format && _format->pb) avio_closep(&_format->pb);
  avformat_free_context(_format);
}

bool VideoWriter::Drain() {
  for (;;) {
    int rc = avcodec_receive_packet(_codec, _packet);
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
    if (rc < 0) return false;
    av_packet_rescale_ts(_packet, _codec->time_base, _stream->time_base);
    _packet->stream_index = _stream->index;
    rc = av_interleaved_write_frame(_format, _packet);
    if (rc < 0) return false;
  }
}

bool VideoWriter::Write(const uint32_t* argb) {
  if (_finished || av_frame_make_writable(_frame) < 0) return false;
  // libswscale reads whole vector registers: rows padded to 16 pixels, with a spare row below.
  const int w = _codec->width, h = _codec->height, stride = (w + 15) / 16 * 16;
  _padded.resize(static_cast<size_t>(stride) * (h + 1));
  for (int y = 0; y < h; ++y)
    std::copy_n(argb + static_cast<size_t>(y) * w, w, _padded.data() + static_cast<size_t>(y) * stride);
  const uint8_t* planes[4] = {reinterpret_cast<const uint8_t*>(_padded.data()), nullptr, nullptr, nullptr};
  int strides[4] = {stride * 4, 0, 0, 0};
  sws_scale(_scaler, planes, strides, 0, _codec->height, _frame->data, _frame->linesize);
  _frame->pts = _next++;
  if (avcodec_send_frame(_codec, _frame) < 0) return false;
  return Drain();
}

bool VideoWriter::Finish() {
  if (_finished) return true;
  _finished = true;
  bool ok = avcodec_send_frame(_codec, nullptr) >= 0 && Drain();
  return av_write_trailer(_format) >= 0 && ok;
}

}  // namespace rr
