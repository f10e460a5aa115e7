#include "engine/backends/ffmpeg/FfmpegVideo.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pf {
namespace {

// Larger pictures than this are refused: a promotion clip never needs them, and a damaged header
// must not make us allocate gigabytes.
constexpr int kMaxSide = 4096;
// Packets in a row that the decoder refuses before the rest of the file counts as damaged.
constexpr int kMaxBadPackets = 32;

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

struct FormatCloser {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecFreer {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScaleFreer {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};

class FfmpegDecoder final : public VideoDecoder {
 public:
  bool Open(const std::string& path, const VideoScaling& scaling, std::string& error) {
    AVFormatContext* raw = nullptr;
    if (int r = avformat_open_input(&raw, path.c_str(), nullptr, nullptr); r < 0) {
      error = AvError(r);
      return false;
    }
    format_.reset(raw);
    if (int r = avformat_find_stream_info(format_.get(), nullptr); r < 0) {
      error = "unreadable streams: " + AvError(r);
      return false;
    }
    const AVCodec* codec = nullptr;
    stream_ = av_find_best_stream(format_.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream_ < 0 || !codec) {
      error = "no picture stream";
      return false;
    }
    AVStream* st = format_->streams[stream_];
    codec_.reset(avcodec_alloc_context3(codec));
    if (!codec_ || avcodec_parameters_to_context(codec_.get(), st->codecpar) < 0) {
      error = "the picture stream's codec cannot be set up";
      return false;
    }
    codec_->thread_count = 1;  // one thread: the same pictures in every run
    if (int r = avcodec_open2(codec_.get(), codec, nullptr); r < 0) {
      error = "the picture stream cannot be decoded: " + AvError(r);
      return false;
    }
    const int w = codec_->width, h = codec_->height;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
      error = "picture size " + std::to_string(w) + "x" + std::to_string(h) + " not supported";
      return false;
    }
    Place(w, h, scaling);
    AVRational rate = av_guess_frame_rate(format_.get(), st, nullptr);
    double fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
    frameSeconds_ = 1.0 / std::clamp(fps, 1.0, 120.0);
    timeBase_ = av_q2d(st->time_base);
    frame_.reset(av_frame_alloc());
    current_.reset(av_frame_alloc());
    packet_.reset(av_packet_alloc());
    return frame_ && current_ && packet_;
  }

  Step Decode(std::string& error) override {
    int badPackets = 0;
    for (;;) {
      int r = avcodec_receive_frame(codec_.get(), frame_.get());
      if (r == 0) {
        if (!PrepareScaler(*frame_)) {
          av_frame_unref(frame_.get());
          error = "a picture could not be converted";
          return Step::kError;
        }
        // The decoder clears frame_ on every call, so the picture is kept in a frame of its own
        // until the next one arrives.
        av_frame_unref(current_.get());
        av_frame_move_ref(current_.get(), frame_.get());
        return Step::kFrame;
      }
      if (r == AVERROR_EOF) return Step::kEnd;
      if (r != AVERROR(EAGAIN)) {
        // A damaged picture: the next packets may still decode.
        if (++badPackets > kMaxBadPackets) {
          error = "damaged pictures: " + AvError(r);
          return Step::kError;
        }
        continue;
      }
      if (drained_) return Step::kEnd;
      r = av_read_frame(format_.get(), packet_.get());
      if (r < 0) {
        // The end of the file, or a cut-off file: whatever the decoder holds is still shown.
        drained_ = true;
        avcodec_send_packet(codec_.get(), nullptr);
        continue;
      }
      if (packet_->stream_index == stream_) {
        r = avcodec_send_packet(codec_.get(), packet_.get());
        if (r < 0 && r != AVERROR(EAGAIN) && ++badPackets > kMaxBadPackets) {
          av_packet_unref(packet_.get());
          error = "damaged pictures: " + AvError(r);
          return Step::kError;
        }
      }
      av_packet_unref(packet_.get());
    }
  }

  bool Rewind(std::string& error) override {
    int r = av_seek_frame(format_.get(), stream_, 0, AVSEEK_FLAG_BACKWARD);
    if (r < 0) {
      error = "cannot go back to the start: " + AvError(r);
      return false;
    }
    avcodec_flush_buffers(codec_.get());
    drained_ = false;
    return true;
  }

  double frameSeconds() const override { return frameSeconds_; }

  bool Convert(VideoFrame& out, std::string& error) override {
    const AVFrame& f = *current_;
    if (!scaler_ || !f.data[0]) {
      error = "no picture decoded";
      return false;
    }
    out.width = outW_;
    out.height = outH_;
    out.rgba.assign(static_cast<size_t>(outW_) * static_cast<size_t>(outH_) * 4, 0);
    uint8_t* dst[4] = {out.rgba.data() + (static_cast<size_t>(picY_) * outW_ + picX_) * 4, nullptr,
                       nullptr, nullptr};
    int dstStride[4] = {outW_ * 4, 0, 0, 0};
    int rows = sws_scale(scaler_.get(), f.data, f.linesize, 0, f.height, dst, dstStride);
    if (rows <= 0) {
      error = "a picture could not be converted";
      return false;
    }
    int64_t pts = f.best_effort_timestamp;
    out.seconds = pts == AV_NOPTS_VALUE ? 0.0 : static_cast<double>(pts) * timeBase_;
    return true;
  }

 private:
  // Where the picture lands in the output: the whole of it, or centred at its own aspect.
  void Place(int w, int h, const VideoScaling& s) {
    outW_ = s.outWidth > 0 ? std::min(s.outWidth, kMaxSide) : w;
    outH_ = s.outHeight > 0 ? std::min(s.outHeight, kMaxSide) : h;
    picW_ = outW_;
    picH_ = outH_;
    if (s.fitInside) {
      double scale = std::min(static_cast<double>(outW_) / w, static_cast<double>(outH_) / h);
      picW_ = std::clamp(static_cast<int>(std::lround(w * scale)), 1, outW_);
      picH_ = std::clamp(static_cast<int>(std::lround(h * scale)), 1, outH_);
    }
    picX_ = (outW_ - picW_) / 2;
    picY_ = (outH_ - picH_) / 2;
  }

  // The scaler for picture f's size and format, kept while they stay the same: the library's
  // cache builds its scaler anew for every picture of our clips.
  bool PrepareScaler(const AVFrame& f) {
    if (f.width <= 0 || f.height <= 0) return false;
    if (scaler_ && f.width == scaledW_ && f.height == scaledH_ && f.format == scaledFormat_)
      return true;
    scaler_.reset(sws_getCachedContext(scaler_.release(), f.width, f.height,
                                       static_cast<AVPixelFormat>(f.format), picW_, picH_,
                                       AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    scaledW_ = f.width;
    scaledH_ = f.height;
    scaledFormat_ = f.format;
    return scaler_ != nullptr;
  }

  std::unique_ptr<AVFormatContext, FormatCloser> format_;
  std::unique_ptr<AVCodecContext, CodecFreer> codec_;
  std::unique_ptr<AVFrame, FrameFreer> frame_;    // what the decoder writes into
  std::unique_ptr<AVFrame, FrameFreer> current_;  // the latest picture, until it is converted
  std::unique_ptr<AVPacket, PacketFreer> packet_;
  std::unique_ptr<SwsContext, ScaleFreer> scaler_;
  int stream_ = -1;
  bool drained_ = false;
  double frameSeconds_ = 0.04;
  double timeBase_ = 0;
  int outW_ = 0, outH_ = 0, picW_ = 0, picH_ = 0, picX_ = 0, picY_ = 0;
  int scaledW_ = 0, scaledH_ = 0, scaledFormat_ = -1;  // what scaler_ was made for
};

class FfmpegVideo final : public VideoDevice {
 public:
  FfmpegVideo() {
    // Reasons reach our log through Open's error; the libraries' own chatter stays quiet.
    av_log_set_level(AV_LOG_QUIET);
  }
  const char* name() const override { return "ffmpeg"; }
  std::unique_ptr<VideoDecoder> Open(const std::string& path, const VideoScaling& scaling,
                                     std::string& error) override {
    auto decoder = std::make_unique<FfmpegDecoder>();
    if (!decoder->Open(path, scaling, error)) {
      if (error.empty()) error = "out of memory";
      return nullptr;
    }
    return decoder;
  }
};

}  // namespace

std::unique_ptr<VideoDevice> CreateFfmpegVideo() {
  return std::make_unique<FfmpegVideo>();
}

}  // namespace pf
