/*
 * Decodes a video file into RGBA pictures that follow a clock given by the caller, and decodes a
 * file's whole sound into 16-bit samples. Both read through StreamReader, which pulls frames of
 * one stream out of a file. For video, one frame is shown while the next waits already decoded, so
 * advanceTo() can tell from the waiting frame's time whether to move on. open() must succeed
 * before the picture methods give anything; decodeSound() opens the file by itself and shares no
 * state with them.
 */
#include "orv/desktop/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

namespace orv {

namespace {

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// A demuxer and the decoder of one of its streams.
struct StreamReader {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    int stream = -1;
    bool drained = false;
    bool flushing = false;

    // These calls accept null pointers, so this also cleans up after an open() that stopped
    // halfway.
    ~StreamReader() {
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    bool open(const std::string& path, AVMediaType type, std::string* error) {
        int code = avformat_open_input(&format, path.c_str(), nullptr, nullptr);
        if (code < 0) {
            *error = "cannot open " + path + ": " + avError(code);
            return false;
        }
        code = avformat_find_stream_info(format, nullptr);
        if (code < 0) {
            *error = "cannot read " + path + ": " + avError(code);
            return false;
        }
        // av_find_best_stream picks the stream and fills in the decoder that goes with it.
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, type, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder) {
            *error = path + " has no " + av_get_media_type_string(type) + " stream to decode";
            return false;
        }
        // The stream's parameters have to be in the codec context before avcodec_open2, since
        // decoders read their setup data from there.
        codec = avcodec_alloc_context3(decoder);
        packet = av_packet_alloc();
        if (!codec || !packet ||
            avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) < 0) {
            *error = "out of memory";
            return false;
        }
        code = avcodec_open2(codec, decoder, nullptr);
        if (code < 0) {
            *error = "cannot start the decoder of " + path + ": " + avError(code);
            return false;
        }
        return true;
    }

    // The next decoded frame into `frame`; false at the end or on an error.
    bool next(AVFrame* frame) {
        // Frames are taken out before packets go in: one packet may give several frames or none,
        // and only EAGAIN means that the decoder wants more input. Once drained is set, further
        // calls return false without touching the decoder.
        while (!drained) {
            const int received = avcodec_receive_frame(codec, frame);
            if (received == 0)
                return true;
            if (received == AVERROR_EOF || received != AVERROR(EAGAIN)) {
                drained = true;
                break;
            }
            // After the flush no more input can follow, so a decoder that still asks for some is
            // treated as finished; otherwise the loop would not end.
            if (flushing) {
                drained = true;
                break;
            }
            const int read = av_read_frame(format, packet);
            if (read < 0) {
                // The end of the file: the decoder gives up what it holds.
                flushing = true;
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (packet->stream_index == stream)
                avcodec_send_packet(codec, packet);
            // Each packet read holds a reference, also those of other streams, and must be
            // released before the next read.
            av_packet_unref(packet);
        }
        return false;
    }

    // Time from the start of the stream: with a time base of 1/90000, a start of 9000 and a time
    // stamp of 12600, the result is 3600 / 90000 = 0.04 s. A frame without a time stamp counts as
    // 0.
    double secondsOf(const AVFrame* frame) const {
        const AVStream* s = format->streams[stream];
        std::int64_t pts = frame->best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE)
            return 0;
        if (s->start_time != AV_NOPTS_VALUE)
            pts -= s->start_time;
        return static_cast<double>(pts) * av_q2d(s->time_base);
    }
};

}  // namespace

struct VideoDecoder::Parts {
    StreamReader reader;
    SwsContext* scaler = nullptr;
    AVFrame* shown = nullptr;
    AVFrame* waiting = nullptr;
    bool haveWaiting = false;
    // Stays at 25 frames a second when open() finds no usable rate.
    double frameLength = 1.0 / 25;
    double shownTime = 0;
    double lastEnd = 0;
    int decoded = 0;
    bool finished = false;
    std::vector<std::uint8_t> rgba;

    ~Parts() {
        av_frame_free(&shown);
        av_frame_free(&waiting);
        sws_freeContext(scaler);
    }

    // Call only when `waiting` has been moved away or was never filled, since its content is
    // replaced. lastEnd keeps the latest end seen, so an earlier time stamp cannot pull the end of
    // the video back.
    bool decodeWaiting() {
        haveWaiting = reader.next(waiting);
        if (haveWaiting) {
            ++decoded;
            const double start = reader.secondsOf(waiting);
            lastEnd = std::max(lastEnd, start + frameLength);
        }
        return haveWaiting;
    }

    // The cached context is reused while size and format stay the same and replaced when a frame
    // differs. Output is scaled to the codec's size in tightly packed rows: 640 x 360 has rows of
    // 2560 bytes, 921600 in all. Without a context rgba keeps its former content.
    void convertShown() {
        const int w = reader.codec->width;
        const int h = reader.codec->height;
        scaler = sws_getCachedContext(scaler, shown->width, shown->height,
                                      static_cast<AVPixelFormat>(shown->format), w, h,
                                      AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler)
            return;
        rgba.resize(static_cast<std::size_t>(w) * h * 4);
        std::uint8_t* planes[1] = {rgba.data()};
        const int strides[1] = {w * 4};
        sws_scale(scaler, shown->data, shown->linesize, 0, shown->height, planes, strides);
    }
};

VideoDecoder::VideoDecoder() = default;

VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::open(const std::string& path) {
    close();
    error_.clear();
    // The libraries' own messages stay quiet: the caller logs one line with
    // lastError() for a file that does not play.
    av_log_set_level(AV_LOG_FATAL);
    // Built aside and moved into parts_ only at the end, so a failed open() leaves the decoder
    // closed.
    auto parts = std::make_unique<Parts>();
    if (!parts->reader.open(path, AVMEDIA_TYPE_VIDEO, &error_))
        return false;
    parts->shown = av_frame_alloc();
    parts->waiting = av_frame_alloc();
    if (!parts->shown || !parts->waiting) {
        error_ = "out of memory";
        return false;
    }
    const AVStream* stream = parts->reader.format->streams[parts->reader.stream];
    const AVRational rate =
        av_guess_frame_rate(parts->reader.format, const_cast<AVStream*>(stream), nullptr);
    // A frame lasts the inverse of the rate: 30000/1001 gives about 0.0334 s. This has to be set
    // before the first decodeWaiting(), which uses it for lastEnd.
    if (rate.num > 0 && rate.den > 0)
        parts->frameLength = av_q2d(av_inv_q(rate));
    if (!parts->decodeWaiting()) {
        error_ = path + ": no picture could be decoded";
        return false;
    }
    // The first frame shows from the start, whatever its time stamp.
    av_frame_move_ref(parts->shown, parts->waiting);
    parts->haveWaiting = false;
    parts->convertShown();
    // convertShown() returns no result; rgba still being empty after the first call is the sign
    // that it failed.
    if (parts->rgba.empty()) {
        error_ = path + ": the pictures cannot be converted";
        return false;
    }
    // Finding no second frame is no error: a video of one picture plays until advanceTo() reaches
    // lastEnd.
    parts->decodeWaiting();
    parts_ = std::move(parts);
    return true;
}

void VideoDecoder::close() {
    parts_.reset();
}

bool VideoDecoder::isOpen() const {
    return parts_ != nullptr;
}

int VideoDecoder::width() const {
    return parts_ ? parts_->reader.codec->width : 0;
}

int VideoDecoder::height() const {
    return parts_ ? parts_->reader.codec->height : 0;
}

double VideoDecoder::duration() const {
    // The container's length, kept in units of 1/AV_TIME_BASE s: 12500000 is 12.5 s. An unknown
    // length gives 0.
    if (!parts_ || parts_->reader.format->duration == AV_NOPTS_VALUE)
        return 0;
    return static_cast<double>(parts_->reader.format->duration) / AV_TIME_BASE;
}

bool VideoDecoder::advanceTo(double seconds) {
    if (!parts_ || parts_->finished)
        return false;
    Parts& p = *parts_;
    bool moved = false;
    // With frames at 0, 0.04, 0.08 and 0.12 and the first one shown, advanceTo(0.1) passes 0.04,
    // shows 0.08 and leaves 0.12 waiting. An earlier time than before does not go back.
    while (p.haveWaiting && p.reader.secondsOf(p.waiting) <= seconds) {
        // av_frame_move_ref overwrites its target without releasing it, so the old picture is let
        // go first.
        av_frame_unref(p.shown);
        av_frame_move_ref(p.shown, p.waiting);
        p.shownTime = p.reader.secondsOf(p.shown);
        moved = true;
        p.decodeWaiting();
    }
    // Only the frame that ends up shown is converted: a slow frame of the
    // game skips pictures instead of falling behind.
    if (moved)
        p.convertShown();
    // The last frame gets its full length: at 25 frames a second one that starts at 0.96 ends the
    // video at 1.0. After that the last picture stays available.
    if (!p.haveWaiting && seconds >= p.lastEnd)
        p.finished = true;
    return !p.finished;
}

bool VideoDecoder::isFinished() const {
    return parts_ && parts_->finished;
}

const std::vector<std::uint8_t>& VideoDecoder::picture() const {
    // The result is a reference, so a closed decoder needs an empty vector that outlives the call.
    static const std::vector<std::uint8_t> none;
    return parts_ ? parts_->rgba : none;
}

double VideoDecoder::pictureTime() const {
    return parts_ ? parts_->shownTime : 0;
}

// Counts the waiting frame and skipped ones too, so it is already 2 after opening a video of
// several frames.
int VideoDecoder::framesDecoded() const {
    return parts_ ? parts_->decoded : 0;
}

bool VideoDecoder::decodeSound(const std::string& path, int rate, int channels,
                               std::vector<std::int16_t>* samples, std::string* error) {
    samples->clear();
    StreamReader reader;
    if (!reader.open(path, AVMEDIA_TYPE_AUDIO, error))
        return false;
    AVChannelLayout layout;
    av_channel_layout_default(&layout, channels);
    SwrContext* resampler = nullptr;
    int code =
        swr_alloc_set_opts2(&resampler, &layout, AV_SAMPLE_FMT_S16, rate, &reader.codec->ch_layout,
                            reader.codec->sample_fmt, reader.codec->sample_rate, 0, nullptr);
    if (code < 0 || swr_init(resampler) < 0) {
        swr_free(&resampler);
        *error = path + ": the sound cannot be converted";
        return false;
    }
    AVFrame* frame = av_frame_alloc();
    std::vector<std::int16_t> chunk;
    // Counts are per channel and the output is interleaved: 1000 stereo samples made add 2000
    // values. `room` is an upper bound that includes what the resampler holds back, so only the
    // `made` part is kept.
    auto convert = [&](const std::uint8_t** input, int count) {
        const int room = swr_get_out_samples(resampler, count);
        if (room <= 0)
            return;
        chunk.resize(static_cast<std::size_t>(room) * channels);
        std::uint8_t* output[1] = {reinterpret_cast<std::uint8_t*>(chunk.data())};
        const int made = swr_convert(resampler, output, room, input, count);
        if (made > 0)
            samples->insert(samples->end(), chunk.begin(), chunk.begin() + made * channels);
    };
    while (frame && reader.next(frame)) {
        // extended_data has a pointer for each channel of planar sound, even where there are more
        // than frame->data can hold.
        convert(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
        av_frame_unref(frame);
    }
    // Null input makes the resampler give out the samples it still holds; without this the end of
    // the sound could be cut off.
    convert(nullptr, 0);
    av_frame_free(&frame);
    swr_free(&resampler);
    av_channel_layout_uninit(&layout);
    if (samples->empty()) {
        *error = path + ": no sound could be decoded";
        return false;
    }
    return true;
}

}  // namespace orv
