#include "platform/audio/OggVorbis.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <memory>

namespace rr {

namespace {

constexpr int kBlock = 4096;  // frames handed to the encoder at a time
constexpr uint32_t kSerial = 0x52524d55;  // the stream's serial number: fixed, so runs agree

struct File {
  std::FILE* f = nullptr;
  ~File() {
    if (f) std::fclose(f);
  }
};

bool WritePage(std::FILE* f, const ogg_page& page) {
  return std::fwrite(page.header, 1, page.header_len, f) == size_t(page.header_len) &&
         std::fwrite(page.body, 1, page.body_len, f) == size_t(page.body_len);
}

// An open vorbisfile, closed when it goes.
struct Reader {
  OggVorbis_File vf{};
  bool open = false;
  ~Reader() {
    if (open) ov_clear(&vf);
  }
  bool Open(const std::string& path, std::string* error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
      if (error) *error = "the file cannot be read";
      return false;
    }
    if (ov_open_callbacks(f, &vf, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
      std::fclose(f);
      if (error) *error = "it is not an Ogg Vorbis file";
      return false;
    }
    open = true;
    return true;
  }
};

}  // namespace

bool OggVorbis::Encode(const std::vector<int16_t>& pcm, int channels, int rate, float quality, const std::string& path,
                       std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = path + ": " + why;
    return false;
  };
  if (channels <= 0 || rate <= 0) return fail("bad format");
  File out;
  out.f = std::fopen(path.c_str(), "wb");
  if (!out.f) return fail("cannot be written");

  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    return fail("the encoder refuses this format");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "rimrider_musicgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, static_cast<int>(kSerial));

  bool ok = true;
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) ok = ok && WritePage(out.f, page);

  const size_t frames = pcm.size() / channels;
  size_t done = 0;
  bool eos = false;
  while (!eos) {
    const size_t n = std::min<size_t>(kBlock, frames - done);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);  // the end of the stream
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buffer[c][i] = pcm[(done + i) * channels + c] / 32768.0f;
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
        ogg_stream_packetin(&os, &packet);
        while (!eos && ogg_stream_pageout(&os, &page) != 0) {
          ok = ok && WritePage(out.f, page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  if (!ok) return fail("cannot be written");
  return true;
}

std::optional<OggVorbisInfo> OggVorbis::Probe(const std::string& path, std::string* error) {
  Reader r;
  if (!r.Open(path, error)) return std::nullopt;
  const vorbis_info* vi = ov_info(&r.vf, -1);
  const ogg_int64_t frames = ov_pcm_total(&r.vf, -1);
  if (!vi || frames <= 0) {
    if (error) *error = "it holds no sound";
    return std::nullopt;
  }
  return OggVorbisInfo{vi->channels, static_cast<int>(vi->rate), frames};
}

std::optional<OggVorbisPcm> OggVorbis::Decode(const std::string& path, std::string* error,
                                              const std::atomic<bool>* cancel) {
  Reader r;
  if (!r.Open(path, error)) return std::nullopt;
  const vorbis_info* vi = ov_info(&r.vf, -1);
  if (!vi) {
    if (error) *error = "it holds no sound";
    return std::nullopt;
  }
  OggVorbisPcm out;
  out.info.channels = vi->channels;
  out.info.rate = static_cast<int>(vi->rate);
  char buffer[8192];
  int section = 0;
  for (;;) {
    if (cancel && cancel->load()) {
      if (error) *error = "cancelled";
      return std::nullopt;
    }
    const long got = ov_read(&r.vf, buffer, sizeof buffer, 0, 2, 1, &section);
    if (got == 0) break;
    if (got < 0) {
      if (error) *error = "it is damaged";
      return std::nullopt;
    }
    const auto* s = reinterpret_cast<const int16_t*>(buffer);
    out.pcm.insert(out.pcm.end(), s, s + got / 2);
  }
  out.info.frames = static_cast<int64_t>(out.pcm.size() / std::max(1, out.info.channels));
  if (out.info.frames == 0) {
    if (error) *error = "it holds no sound";
    return std::nullopt;
  }
  return out;
}

}  // namespace rr
