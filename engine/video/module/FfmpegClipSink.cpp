/*
 * Encodes one clip on a worker thread, using FFmpeg for conversion, encoding and the MP4 file. The
 * caller's side queues pictures under a mutex and wakes the worker, which takes them in order,
 * encodes each outside the lock and writes the resulting packets. Encoder steps return an empty
 * string on success or the reason for failure, and the first failure ends the run. Output goes to
 * a ".part" file that is renamed only after a complete close and removed otherwise. Results reach
 * the caller through atomics and strings guarded by the mutex.
 */
#include "engine/video/module/FfmpegClipSink.h"

#include "engine/video/module/AvError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

namespace engine::video {
namespace {

// The library's objects, freed in the right order however far opening got.
struct Encoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    // Size the scaler was built for. Zero matches no picture that add() accepts, so the first one
    // builds the scaler.
    int scalerWidth = 0;
    int scalerHeight = 0;
    bool fileOpen = false;
    // Picture number, used as the time stamp in units of one frame.
    std::int64_t nextPts = 0;

    Encoder() = default;
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    // The free calls accept null, so this works after open() stopped at any step. The file is
    // closed before the format context goes, since its handle is stored there.
    ~Encoder() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format) {
            if (fileOpen) {
                avio_closep(&format->pb);
            }
            avformat_free_context(format);
        }
    }

    // Prefers libx264, then whatever H.264 encoder this build has, and MPEG-4 as the last resort.
    const AVCodec* pickCodec() const {
        if (const AVCodec* c = avcodec_find_encoder_by_name("libx264")) {
            return c;
        }
        if (const AVCodec* c = avcodec_find_encoder(AV_CODEC_ID_H264)) {
            return c;
        }
        return avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    }

    std::string open(const std::string& path, int width, int height, int fps) {
        // The format is named outright because the path ends in ".part", from which the library
        // couldn't tell that MP4 is wanted.
        int rc = avformat_alloc_output_context2(&format, nullptr, "mp4", path.c_str());
        if (rc < 0 || !format) {
            return "no MP4 writer: " + avError(rc);
        }
        const AVCodec* found = pickCodec();
        if (!found) {
            return "no H.264 or MPEG-4 encoder in this libavcodec";
        }
        codec = avcodec_alloc_context3(found);
        stream = avformat_new_stream(format, nullptr);
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        if (!codec || !stream || !frame || !packet) {
            return "out of memory";
        }
        codec->width = width;
        codec->height = height;
        // One tick is one frame: at 30 fps, time stamp 45 means 1.5 s.
        codec->time_base = AVRational{1, fps};
        codec->framerate = AVRational{fps, 1};
        codec->pix_fmt = AV_PIX_FMT_YUV420P;
        // At least one key frame per second of video, so seeking never has to decode much more
        // than that.
        codec->gop_size = fps;
        codec->max_b_frames = 0; // no reordering: every player shows the first picture too
        codec->thread_count = 2; // the game keeps the other cores
        if (found->id == AV_CODEC_ID_H264) {
            // Encoder options take effect only if set before avcodec_open2(). The results aren't
            // checked, so an H.264 encoder that lacks these options still opens with its own
            // defaults.
            av_opt_set(codec->priv_data, "preset", "veryfast", 0);
            av_opt_set(codec->priv_data, "crf", "23", 0);
        } else {
            codec->bit_rate = 2'000'000;
        }
        // MP4 stores the codec headers once for the whole file, not in the stream; the encoder has
        // to know this before it is opened.
        if (format->oformat->flags & AVFMT_GLOBALHEADER) {
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        if ((rc = avcodec_open2(codec, found, nullptr)) < 0) {
            return std::string("the encoder ") + found->name + " did not open: " + avError(rc);
        }
        // Comes after opening, because only then does the codec hold the headers that the file
        // needs.
        if ((rc = avcodec_parameters_from_context(stream->codecpar, codec)) < 0) {
            return "stream set-up failed: " + avError(rc);
        }
        // Only a proposal: writing the file header may replace it with a finer unit, which is why
        // drain() converts the time stamps.
        stream->time_base = codec->time_base;
        if ((rc = avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) {
            return "cannot write " + path + ": " + avError(rc);
        }
        fileOpen = true;
        if ((rc = avformat_write_header(format, nullptr)) < 0) {
            return "cannot start the file: " + avError(rc);
        }
        frame->format = codec->pix_fmt;
        frame->width = width;
        frame->height = height;
        if ((rc = av_frame_get_buffer(frame, 0)) < 0) {
            return "out of memory: " + avError(rc);
        }
        return {};
    }

    // Writes out the packets that are ready. EAGAIN means the encoder wants another picture and
    // EOF that it has been flushed; both are normal ends.
    std::string drain() {
        for (;;) {
            const int rc = avcodec_receive_packet(codec, packet);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) {
                return {};
            }
            if (rc < 0) {
                return "encoding failed: " + avError(rc);
            }
            // Each picture lasts one frame; without it the file's length leaves the last one out.
            if (packet->duration <= 0) {
                packet->duration = 1;
            }
            // From frames to the stream's unit: at 30 fps with a unit of 1/15360 s, time stamp 3
            // becomes 1536.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            const int written = av_interleaved_write_frame(format, packet);
            av_packet_unref(packet);
            if (written < 0) {
                return "writing failed: " + avError(written);
            }
        }
    }

    std::string encode(const Image& picture) {
        if (picture.width() != scalerWidth || picture.height() != scalerHeight) {
            sws_freeContext(scaler);
            scaler = sws_getContext(picture.width(), picture.height(), AV_PIX_FMT_RGBA, codec->width, codec->height,
                                    AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
            scalerWidth = picture.width();
            scalerHeight = picture.height();
            if (!scaler) {
                return "no picture converter for that size";
            }
        }
        // The encoder may still hold the buffer of the previous picture. This gives the frame a
        // fresh one in that case, so the pixels being encoded aren't overwritten.
        int rc = av_frame_make_writable(frame);
        if (rc < 0) {
            return "out of memory: " + avError(rc);
        }
        const std::uint8_t* source[1] = {picture.data()};
        // Four bytes per pixel with no padding: a row of 640 pixels is 2560 bytes.
        const int stride[1] = {picture.width() * 4};
        sws_scale(scaler, source, stride, 0, picture.height(), frame->data, frame->linesize);
        frame->pts = nextPts++;
        if ((rc = avcodec_send_frame(codec, frame)) < 0) {
            return "encoding failed: " + avError(rc);
        }
        // Emptying the encoder after each picture keeps it ready to accept the next one.
        return drain();
    }

    std::string close() {
        // A null frame starts the flush, making the encoder give up the pictures it still holds;
        // EOF means the flush had already begun.
        int rc = avcodec_send_frame(codec, nullptr);
        if (rc < 0 && rc != AVERROR_EOF) {
            return "encoding failed: " + avError(rc);
        }
        if (std::string e = drain(); !e.empty()) {
            return e;
        }
        // Writes the index of the MP4, so it has to follow the last packet.
        if ((rc = av_write_trailer(format)) < 0) {
            return "cannot end the file: " + avError(rc);
        }
        return {};
    }
};

} // namespace

// State used by both the caller's thread and the worker. The queue, the two flags after it and the
// strings are guarded by the mutex; the atomics can be polled without it.
struct FfmpegClipSink::Shared {
    ClipWriter::Settings settings;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<Image> pictures;
    bool finishing = false;
    bool abandoned = false;
    std::atomic<bool> done{false};
    std::atomic<bool> ok{false};
    std::atomic<int> written{0};
    std::atomic<double> seconds{0.0};
    std::string error;   // under mutex
    std::string encoder; // under mutex
    std::thread worker;

    void fail(const std::string& why) {
        std::lock_guard lock(mutex);
        error = why;
    }

    void run() {
        const std::string partial = settings.path + ".part";
        std::string failure;
        {
            // Lives in an inner block so that its destructor closes the file before the rename or
            // removal below.
            Encoder enc;
            // Time spent working, not waiting for pictures.
            double busy = 0.0;
            const auto timed = [&](auto&& work) {
                const auto from = std::chrono::steady_clock::now();
                std::string result = work();
                busy += std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
                // Publishes the running total after each step, so callers see it grow while the
                // clip is being made.
                seconds = busy;
                return result;
            };
            failure = timed([&] { return enc.open(partial, settings.width, settings.height, settings.fps); });
            if (failure.empty()) {
                std::lock_guard lock(mutex);
                encoder = enc.codec->codec->name;
            }
            while (failure.empty()) {
                Image next;
                {
                    std::unique_lock lock(mutex);
                    // The condition is tested before sleeping and after each wake-up, so a
                    // notification sent while the worker was busy isn't lost.
                    wake.wait(lock, [&] { return !pictures.empty() || finishing || abandoned; });
                    // Tested before the queue, so an abandoned clip stops without encoding what is
                    // still waiting.
                    if (abandoned) {
                        failure = "abandoned";
                        break;
                    }
                    if (pictures.empty()) {
                        break; // finishing, everything encoded
                    }
                    // Moved out under the lock and encoded after it is released, so add() doesn't
                    // wait for the encoder.
                    next = std::move(pictures.front());
                    pictures.pop_front();
                }
                failure = timed([&] { return enc.encode(next); });
                ++written;
            }
            if (failure.empty()) {
                failure = timed([&] { return enc.close(); });
            }
        }
        std::error_code ec;
        if (failure.empty()) {
            std::filesystem::rename(partial, settings.path, ec);
            if (ec) {
                failure = "cannot name the file " + settings.path + ": " + ec.message();
            }
        }
        // Covers a failed rename as well as encoding errors.
        if (!failure.empty()) {
            std::filesystem::remove(partial, ec);
            fail(failure);
        }
        {
            std::lock_guard lock(mutex);
            // Frees what a failed clip left waiting. The error is already set by then, so add()
            // can't queue anything after this.
            pictures.clear();
        }
        // Must be stored before `done`: a caller that saw `done` first could take a good clip for
        // a failed one.
        ok = failure.empty();
        done = true;
    }
};

FfmpegClipSink::FfmpegClipSink(const ClipWriter::Settings& settings) : m_shared(std::make_shared<Shared>()) {
    av_log_set_level(AV_LOG_ERROR); // the encoder's chatter stays off the terminal
    m_shared->settings = settings;
    // Started last, when the settings are in place. The plain pointer stays valid because the
    // destructor joins the thread before releasing the shared state.
    m_shared->worker = std::thread([s = m_shared.get()] { s->run(); });
}

FfmpegClipSink::~FfmpegClipSink() {
    {
        std::lock_guard lock(m_shared->mutex);
        // After finish() the clip is not abandoned: the destructor waits until the queue is
        // encoded and the file is named.
        if (!m_shared->finishing) {
            m_shared->abandoned = true;
        }
    }
    m_shared->wake.notify_all();
    if (m_shared->worker.joinable()) {
        m_shared->worker.join();
    }
}

bool FfmpegClipSink::add(Image picture) {
    // Refused without failing the clip, which goes on accepting other pictures.
    if (picture.empty()) {
        return false;
    }
    {
        std::lock_guard lock(m_shared->mutex);
        if (m_shared->finishing || m_shared->done || !m_shared->error.empty()) {
            return false;
        }
        m_shared->pictures.push_back(std::move(picture));
    }
    m_shared->wake.notify_one();
    return true;
}

void FfmpegClipSink::finish() {
    {
        std::lock_guard lock(m_shared->mutex);
        // Only marks the end: pictures queued earlier are still encoded, and further calls change
        // nothing.
        m_shared->finishing = true;
    }
    m_shared->wake.notify_all();
}

int FfmpegClipSink::queued() const {
    std::lock_guard lock(m_shared->mutex);
    return static_cast<int>(m_shared->pictures.size());
}

bool FfmpegClipSink::finished() const { return m_shared->done; }
bool FfmpegClipSink::succeeded() const { return m_shared->done && m_shared->ok; }

std::string FfmpegClipSink::error() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->error;
}

int FfmpegClipSink::framesWritten() const { return m_shared->written; }
double FfmpegClipSink::encodeSeconds() const { return m_shared->seconds; }

std::string FfmpegClipSink::encoderName() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->encoder;
}

} // namespace engine::video
