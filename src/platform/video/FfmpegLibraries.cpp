#include "platform/video/FfmpegLibraries.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace rr {

namespace {
// The runtime libraries of Debian's libavformat59, libavcodec59, libavutil57 and libswscale6.
SharedLibrary gFormat("libavformat.so.59");
SharedLibrary gCodec("libavcodec.so.59");
SharedLibrary gUtil("libavutil.so.57");
SharedLibrary gScale("libswscale.so.6");
}  // namespace

bool FfmpegLibraries::Open(std::string* error) {
  // The container library first: it brings the others in as its own dependencies.
  for (SharedLibrary* library : {&gFormat, &gCodec, &gUtil, &gScale})
    if (!library->Open(error)) return false;
  return true;
}

}  // namespace rr

// The functions the clips read and write with, each forwarded to its library's own.
#define AV(library, fn) RR_FORWARD(::rr::library, fn)

extern "C" {
// libavformat.so.59
int av_find_best_stream(AVFormatContext* ic, AVMediaType type, int wanted_stream_nb, int related_stream,
                        const AVCodec** decoder_ret, int flags) {
  return AV(gFormat, av_find_best_stream)(ic, type, wanted_stream_nb, related_stream, decoder_ret, flags);
}
int av_interleaved_write_frame(AVFormatContext* s, AVPacket* pkt) {
  return AV(gFormat, av_interleaved_write_frame)(s, pkt);
}
int av_read_frame(AVFormatContext* s, AVPacket* pkt) { return AV(gFormat, av_read_frame)(s, pkt); }
int av_seek_frame(AVFormatContext* s, int stream_index, int64_t timestamp, int flags) {
  return AV(gFormat, av_seek_frame)(s, stream_index, timestamp, flags);
}
int av_write_trailer(AVFormatContext* s) { return AV(gFormat, av_write_trailer)(s); }
int avformat_alloc_output_context2(AVFormatContext** ctx, const AVOutputFormat* oformat,
                                   const char* format_name, const char* filename) {
  return AV(gFormat, avformat_alloc_output_context2)(ctx, oformat, format_name, filename);
}
void avformat_close_input(AVFormatContext** s) { return AV(gFormat, avformat_close_input)(s); }
int avformat_find_stream_info(AVFormatContext* ic, AVDictionary** options) {
  return AV(gFormat, avformat_find_stream_info)(ic, options);
}
void avformat_free_context(AVFormatContext* s) { return AV(gFormat, avformat_free_context)(s); }
AVStream* avformat_new_stream(AVFormatContext* s, const AVCodec* c) { return AV(gFormat, avformat_new_stream)(s, c); }
int avformat_open_input(AVFormatContext** ps, const char* url, const AVInputFormat* fmt, AVDictionary** options) {
  return AV(gFormat, avformat_open_input)(ps, url, fmt, options);
}
int avformat_seek_file(AVFormatContext* s, int stream_index, int64_t min_ts, int64_t ts, int64_t max_ts, int flags) {
  return AV(gFormat, avformat_seek_file)(s, stream_index, min_ts, ts, max_ts, flags);
}
int avformat_write_header(AVFormatContext* s, AVDictionary** options) {
  return AV(gFormat, avformat_write_header)(s, options);
}
int avio_closep(AVIOContext** s) { return AV(gFormat, avio_closep)(s); }
int avio_open(AVIOContext** s, const char* url, int flags) { return AV(gFormat, avio_open)(s, url, flags); }

// libavcodec.so.59
AVPacket* av_packet_alloc() { return AV(gCodec, av_packet_alloc)(); }
void av_packet_free(AVPacket** pkt) { return AV(gCodec, av_packet_free)(pkt); }
void av_packet_rescale_ts(AVPacket* pkt, AVRational tb_src, AVRational tb_dst) {
  return AV(gCodec, av_packet_rescale_ts)(pkt, tb_src, tb_dst);
}
void av_packet_unref(AVPacket* pkt) { return AV(gCodec, av_packet_unref)(pkt); }
AVCodecContext* avcodec_alloc_context3(const AVCodec* codec) { return AV(gCodec, avcodec_alloc_context3)(codec); }
const AVCodec* avcodec_find_encoder_by_name(const char* name) { return AV(gCodec, avcodec_find_encoder_by_name)(name); }
void avcodec_flush_buffers(AVCodecContext* avctx) { return AV(gCodec, avcodec_flush_buffers)(avctx); }
void avcodec_free_context(AVCodecContext** avctx) { return AV(gCodec, avcodec_free_context)(avctx); }
int avcodec_open2(AVCodecContext* avctx, const AVCodec* codec, AVDictionary** options) {
  return AV(gCodec, avcodec_open2)(avctx, codec, options);
}
int avcodec_parameters_from_context(AVCodecParameters* par, const AVCodecContext* codec) {
  return AV(gCodec, avcodec_parameters_from_context)(par, codec);
}
int avcodec_parameters_to_context(AVCodecContext* codec, const AVCodecParameters* par) {
  return AV(gCodec, avcodec_parameters_to_context)(codec, par);
}
int avcodec_receive_frame(AVCodecContext* avctx, AVFrame* frame) {
  return AV(gCodec, avcodec_receive_frame)(avctx, frame);
}
int avcodec_receive_packet(AVCodecContext* avctx, AVPacket* avpkt) {
  return AV(gCodec, avcodec_receive_packet)(avctx, avpkt);
}
int avcodec_send_frame(AVCodecContext* avctx, const AVFrame* frame) {
  return AV(gCodec, avcodec_send_frame)(avctx, frame);
}
int avcodec_send_packet(AVCodecContext* avctx, const AVPacket* avpkt) {
  return AV(gCodec, avcodec_send_packet)(avctx, avpkt);
}

// libavutil.so.57
void av_dict_free(AVDictionary** m) { return AV(gUtil, av_dict_free)(m); }
int av_dict_set_int(AVDictionary** pm, const char* key, int64_t value, int flags) {
  return AV(gUtil, av_dict_set_int)(pm, key, value, flags);
}
AVFrame* av_frame_alloc() { return AV(gUtil, av_frame_alloc)(); }
void av_frame_free(AVFrame** frame) { return AV(gUtil, av_frame_free)(frame); }
int av_frame_get_buffer(AVFrame* frame, int align) { return AV(gUtil, av_frame_get_buffer)(frame, align); }
int av_frame_make_writable(AVFrame* frame) { return AV(gUtil, av_frame_make_writable)(frame); }
void av_frame_unref(AVFrame* frame) { return AV(gUtil, av_frame_unref)(frame); }
void av_log_set_level(int level) { return AV(gUtil, av_log_set_level)(level); }
int av_opt_set(void* obj, const char* name, const char* val, int search_flags) {
  return AV(gUtil, av_opt_set)(obj, name, val, search_flags);
}
int av_opt_set_int(void* obj, const char* name, int64_t val, int search_flags) {
  return AV(gUtil, av_opt_set_int)(obj, name, val, search_flags);
}
int av_strerror(int errnum, char* errbuf, size_t errbuf_size) {
  return AV(gUtil, av_strerror)(errnum, errbuf, errbuf_size);
}

// libswscale.so.6
void sws_freeContext(SwsContext* swsContext) { return AV(gScale, sws_freeContext)(swsContext); }
SwsContext* sws_getCachedContext(SwsContext* context, int srcW, int srcH, AVPixelFormat srcFormat,
                                 int dstW, int dstH, AVPixelFormat dstFormat, int flags,
                                 SwsFilter* srcFilter, SwsFilter* dstFilter, const double* param) {
  return AV(gScale, sws_getCachedContext)(context, srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter,
                                         dstFilter, param);
}
SwsContext* sws_getContext(int srcW, int srcH, AVPixelFormat srcFormat, int dstW, int dstH,
                           AVPixelFormat dstFormat, int flags, SwsFilter* srcFilter, SwsFilter* dstFilter,
                           const double* param) {
  return AV(gScale, sws_getContext)(srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter, param);
}
int sws_scale(SwsContext* c, const uint8_t* const srcSlice[], const int srcStride[], int srcSliceY,
              int srcSliceH, uint8_t* const dst[], const int dstStride[]) {
  return AV(gScale, sws_scale)(c, srcSlice, srcStride, srcSliceY, srcSliceH, dst, dstStride);
}
}
