/*
 * Encodes RGBA pictures and mono float sound into an MP4 file through FFmpeg, as MPEG-4 video and
 * AAC. A successful open comes first, then writeFrame and writeSound as the material arrives, then
 * finish once. Both kinds of data pass through encode, which hands finished packets to the muxer.
 * Timestamps come from running counts of frames and samples, not from a clock. An encoding or
 * muxing error sets the failed flag, after which further writes are refused.
 */
#include "Mp4Writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace videogen {

// Holds every FFmpeg object, so that an open that stops halfway is cleaned up by the destructor
// alone: the free functions accept the pointers that are still null. The two streams belong to the
// format context and are freed with it.
struct Mp4Writer::Parts {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* sound = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* soundStream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* samples = nullptr;
    AVPacket* packet = nullptr;
    // Samples that do not yet fill an encoder frame, kept for the next call.
    std::vector<float> pendingSound;
    // Timestamps in the encoders' own units: one step is a picture for the video and a sample for
    // the sound.
    std::int64_t nextFrame = 0;
    std::int64_t nextSample = 0;
    bool fileOpen = false;
    bool failed = false;

    ~Parts() {
        // The file handle is reached through the format context, so it is closed before that
        // context is freed.
        if (fileOpen)
            avio_closep(&format->pb);
        sws_freeContext(scaler);
        av_frame_free(&picture);
        av_frame_free(&samples);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&sound);
        avformat_free_context(format);
    }
};

namespace {

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

Mp4Writer::Mp4Writer() : parts_(std::make_unique<Parts>()) {}

// Defined here because destroying parts_ needs the complete Parts, which exists only in this file.
Mp4Writer::~Mp4Writer() = default;

bool Mp4Writer::open(const std::string& path, int width, int height, int framesPerSecond,
                     int sampleRate) {
    Parts& p = *parts_;
    auto fail = [&](const std::string& why) {
        error_ = why;
        p.failed = true;
        return false;
    };
    if (avformat_alloc_output_context2(&p.format, nullptr, "mp4", path.c_str()) < 0)
        return fail("no MP4 muxer");
    const AVCodec* videoCodec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    const AVCodec* soundCodec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!videoCodec || !soundCodec)
        return fail("the MPEG-4 or AAC encoder is not built into libavcodec");

    p.videoStream = avformat_new_stream(p.format, nullptr);
    p.video = avcodec_alloc_context3(videoCodec);
    p.video->width = width;
    p.video->height = height;
    p.video->pix_fmt = AV_PIX_FMT_YUV420P;
    p.video->time_base = AVRational{1, framesPerSecond};
    p.video->framerate = AVRational{framesPerSecond, 1};
    // Asks for a key frame at least once a second.
    p.video->gop_size = framesPerSecond;
    // A fixed quantiser: small files, and colours close enough for a test to
    // read a bar back.
    p.video->flags |= AV_CODEC_FLAG_QSCALE;
    p.video->global_quality = FF_QP2LAMBDA * 3;
    // MP4 keeps the codec's setup data in the file header instead of in the packets. The flag only
    // works if set before the encoder is opened.
    if (p.format->oformat->flags & AVFMT_GLOBALHEADER)
        p.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int code = avcodec_open2(p.video, videoCodec, nullptr);
    if (code < 0)
        return fail("cannot open the video encoder: " + avError(code));
    // Copied after opening, since opening the encoder produces the setup data the muxer needs.
    avcodec_parameters_from_context(p.videoStream->codecpar, p.video);
    // Only a wish: writing the header may choose another time base, which is why encode rescales
    // each packet.
    p.videoStream->time_base = p.video->time_base;

    p.soundStream = avformat_new_stream(p.format, nullptr);
    p.sound = avcodec_alloc_context3(soundCodec);
    p.sound->sample_fmt = AV_SAMPLE_FMT_FLTP;
    p.sound->sample_rate = sampleRate;
    p.sound->bit_rate = 64000;
    av_channel_layout_default(&p.sound->ch_layout, 1);
    p.sound->time_base = AVRational{1, sampleRate};
    if (p.format->oformat->flags & AVFMT_GLOBALHEADER)
        p.sound->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    code = avcodec_open2(p.sound, soundCodec, nullptr);
    if (code < 0)
        return fail("cannot open the AAC encoder: " + avError(code));
    avcodec_parameters_from_context(p.soundStream->codecpar, p.sound);
    p.soundStream->time_base = p.sound->time_base;

    // Source and target have the same size, so this converts colours and does not resize.
    p.scaler = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P,
                              SWS_BILINEAR, nullptr, nullptr, nullptr);
    p.picture = av_frame_alloc();
    p.picture->format = AV_PIX_FMT_YUV420P;
    p.picture->width = width;
    p.picture->height = height;
    p.samples = av_frame_alloc();
    p.samples->format = AV_SAMPLE_FMT_FLTP;
    p.samples->sample_rate = sampleRate;
    // The encoder sets its frame size when it is opened, so this frame can only be described after
    // that. The buffers below are allocated from the sizes and formats set here.
    p.samples->nb_samples = p.sound->frame_size;
    av_channel_layout_copy(&p.samples->ch_layout, &p.sound->ch_layout);
    p.packet = av_packet_alloc();
    if (!p.scaler || av_frame_get_buffer(p.picture, 0) < 0 || av_frame_get_buffer(p.samples, 0) < 0)
        return fail("out of memory");

    // The file is opened only once the encoders and buffers are ready, so an earlier failure
    // neither creates a file nor empties an existing one.
    code = avio_open(&p.format->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (code < 0)
        return fail("cannot write " + path + ": " + avError(code));
    p.fileOpen = true;
    code = avformat_write_header(p.format, nullptr);
    if (code < 0)
        return fail("cannot write the MP4 header: " + avError(code));
    return true;
}

namespace {

// Sends `frame` (null flushes) and writes every packet the encoder returns.
bool encode(AVFormatContext* format, AVCodecContext* codec, AVStream* stream, AVFrame* frame,
            AVPacket* packet, std::string* error) {
    int code = avcodec_send_frame(codec, frame);
    if (code < 0) {
        *error = "encoding failed: " + avError(code);
        return false;
    }
    // One frame sent may yield no packet or several, because encoders hold frames back, so the
    // loop runs until nothing is left to fetch.
    while ((code = avcodec_receive_packet(codec, packet)) >= 0) {
        // Converts encoder units to stream units: at 25 frames a second, timestamp 1 becomes 512
        // in a stream that counts 1/12800 s.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // The muxer orders the packets of both streams by time and takes over the packet's data,
        // leaving the packet blank for reuse.
        code = av_interleaved_write_frame(format, packet);
        if (code < 0) {
            *error = "cannot write a packet: " + avError(code);
            return false;
        }
    }
    // EAGAIN means the encoder wants more input and EOF that a flush is complete; both are normal
    // ends.
    return code == AVERROR(EAGAIN) || code == AVERROR_EOF;
}

}  // namespace

bool Mp4Writer::writeFrame(const std::uint8_t* rgba) {
    Parts& p = *parts_;
    // The encoder may still refer to the previous picture's buffer; this gives the frame a buffer
    // of its own before it is overwritten.
    if (p.failed || av_frame_make_writable(p.picture) < 0)
        return false;
    const std::uint8_t* source[1] = {rgba};
    // Rows are expected without padding, so the caller must supply width * 4 * height bytes.
    const int stride[1] = {p.video->width * 4};
    sws_scale(p.scaler, source, stride, 0, p.video->height, p.picture->data, p.picture->linesize);
    p.picture->pts = p.nextFrame++;
    p.failed = !encode(p.format, p.video, p.videoStream, p.picture, p.packet, &error_);
    return !p.failed;
}

// Accepts any number of samples and encodes them in whole frames. With a frame size of 1024, 1000
// samples pending and 1500 new ones make two frames and leave 452 for later.
bool Mp4Writer::writeSound(const std::vector<float>& samples) {
    Parts& p = *parts_;
    if (p.failed)
        return false;
    p.pendingSound.insert(p.pendingSound.end(), samples.begin(), samples.end());
    const std::size_t frameSize = static_cast<std::size_t>(p.sound->frame_size);
    std::size_t used = 0;
    while (p.pendingSound.size() - used >= frameSize) {
        if (av_frame_make_writable(p.samples) < 0)
            return false;
        // Planar sound has one plane per channel, so mono samples all go into the first.
        std::memcpy(p.samples->data[0], p.pendingSound.data() + used, frameSize * sizeof(float));
        p.samples->pts = p.nextSample;
        p.nextSample += p.sound->frame_size;
        used += frameSize;
        if (!encode(p.format, p.sound, p.soundStream, p.samples, p.packet, &error_)) {
            p.failed = true;
            return false;
        }
    }
    // The used samples are removed once, after the loop, so the remainder is not shifted for every
    // frame.
    p.pendingSound.erase(p.pendingSound.begin(),
                         p.pendingSound.begin() + static_cast<std::ptrdiff_t>(used));
    return true;
}

bool Mp4Writer::finish() {
    Parts& p = *parts_;
    if (p.failed)
        return false;
    // The last part-filled sound frame is padded with silence.
    if (!p.pendingSound.empty()) {
        // writeSound leaves less than a full frame pending, so the difference is positive: 452
        // samples get 572 zeros and complete exactly one frame.
        std::vector<float> silence(static_cast<std::size_t>(p.sound->frame_size) -
                                   p.pendingSound.size());
        if (!writeSound(silence))
            return false;
    }
    // A null frame makes an encoder give up what it still holds. It takes no more input
    // afterwards, so this must follow the last picture and the padding.
    if (!encode(p.format, p.video, p.videoStream, nullptr, p.packet, &error_) ||
        !encode(p.format, p.sound, p.soundStream, nullptr, p.packet, &error_)) {
        p.failed = true;
        return false;
    }
    // Writes the index a player needs to find the packets, so it comes after all of them. The file
    // itself is closed when the writer is destroyed.
    const int code = av_write_trailer(p.format);
    if (code < 0) {
        error_ = "cannot finish the file: " + avError(code);
        p.failed = true;
        return false;
    }
    return true;
}

}  // namespace videogen
