/*
 * Opens a clip, decodes the packets of its best video stream, counts packets and pictures, and
 * turns one chosen picture into RGBA. probeClip owns the FFmpeg objects and frees them through its
 * done lambda on each exit after a successful open. The receive lambda empties the decoder into
 * one reused frame, so toPicture has to copy the pixels out before the next picture arrives.
 */
#include "engine/video/module/FfmpegProbe.h"

#include "engine/video/module/AvError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace engine::video {

namespace {
// Source and target sizes are equal, so swscale only changes the pixel format. RGBA rows are
// packed: a picture 96 wide has a stride of 96 * 4 = 384 bytes. Gives an empty picture when no
// converter can be made.
ProbedPicture toPicture(const AVFrame* frame) {
    ProbedPicture img{frame->width, frame->height,
                      std::vector<std::uint8_t>(static_cast<std::size_t>(frame->width) * frame->height * 4)};
    SwsContext* sws = sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), frame->width,
                                     frame->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws) {
        return {};
    }
    std::uint8_t* out[1] = {img.rgba.data()};
    const int stride[1] = {frame->width * 4};
    sws_scale(sws, frame->data, frame->linesize, 0, frame->height, out, stride);
    sws_freeContext(sws);
    return img;
}
} // namespace

ClipInfo probeClip(const std::string& path, int keepPicture, ProbedPicture& picture) {
    ClipInfo info;
    AVFormatContext* format = nullptr;
    int rc = avformat_open_input(&format, path.c_str(), nullptr, nullptr);
    // A failed avformat_open_input frees the context itself, so there is nothing to close yet.
    if (rc < 0) {
        info.error = avError(rc);
        return info;
    }
    AVCodecContext* codec = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // FFmpeg's free functions accept pointers that are still null, so this also serves exits
    // before the codec exists.
    const auto done = [&] {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        return info;
    };
    if ((rc = avformat_find_stream_info(format, nullptr)) < 0) {
        info.error = avError(rc);
        return done();
    }
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (index < 0 || !decoder || !packet || !frame) {
        info.error = "no video stream";
        return done();
    }
    const AVStream* stream = format->streams[index];
    codec = avcodec_alloc_context3(decoder);
    if (codec) {
        codec->thread_count = 1; // counting, not speed
    }
    if (!codec || avcodec_parameters_to_context(codec, stream->codecpar) < 0 ||
        avcodec_open2(codec, decoder, nullptr) < 0) {
        info.error = "the decoder did not open";
        return done();
    }
    info.opened = true;
    info.codec = decoder->name;
    info.width = stream->codecpar->width;
    info.height = stream->codecpar->height;
    // Durations count in time base units: 23040 at 1/15360 is 1.5 seconds. A stream without one
    // falls back to the container's, in microseconds.
    if (stream->duration != AV_NOPTS_VALUE) {
        info.seconds = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    } else if (format->duration != AV_NOPTS_VALUE) {
        info.seconds = static_cast<double>(format->duration) / AV_TIME_BASE;
    }
    const auto receive = [&] {
        int got = 0;
        while ((got = avcodec_receive_frame(codec, frame)) == 0) {
            // Compared before the count goes up, so 0 keeps the first picture and a negative
            // number keeps none.
            if (info.frames == keepPicture) {
                picture = toPicture(frame);
            }
            ++info.frames;
        }
        // EAGAIN asks for more input and EOF ends the draining; neither is a failure.
        if (got != AVERROR(EAGAIN) && got != AVERROR_EOF) {
            info.error = "decoding failed: " + avError(got);
        }
    };
    for (;;) {
        rc = av_read_frame(format, packet);
        if (rc < 0) {
            if (rc != AVERROR_EOF) {
                info.error = avError(rc);
            }
            break;
        }
        if (packet->stream_index == index) {
            ++info.packets;
            // A full decoder takes the packet once its pictures are taken out.
            while (avcodec_send_packet(codec, packet) == AVERROR(EAGAIN)) {
                receive();
            }
            receive();
        }
        av_packet_unref(packet);
    }
    // A null packet starts draining: pictures the decoder held back for reordering come out now,
    // and would be missing from the count otherwise.
    avcodec_send_packet(codec, nullptr);
    receive();
    return done();
}

} // namespace engine::video
