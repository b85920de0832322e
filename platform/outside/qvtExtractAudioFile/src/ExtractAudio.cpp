#include "media/MediaInput.h"

#include "VxOutside/PcmWaveFile.h"
#include "qvtExtractAudioFile/qvtExtractAudioFile.h"
#include "win32/errors.h"

extern "C" {
#include <libswresample/swresample.h>
}

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

namespace {

constexpr int kNoCodec = -1;
constexpr int kErrorWriteFault = 29;

int SystemError(int err)
{
    switch (err) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case ENOSPC:
        return ERROR_DISK_FULL;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return kErrorWriteFault;
    }
}

// A target error keeps a missing folder apart from a missing source.
int TargetError(int err)
{
    return err == ENOENT ? ERROR_PATH_NOT_FOUND : SystemError(err);
}

struct Cleanup {
    SwrContext* swr = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    ~Cleanup()
    {
        swr_free(&swr);
        av_packet_free(&packet);
        av_frame_free(&frame);
    }
};

class Extraction {
public:
    Extraction(mediaplatform::MediaInput& input, vxoutside::PcmWaveFile& wave, int bytesPerFrame)
        : input_(input), wave_(wave), bytesPerFrame_(bytesPerFrame)
    {
    }

    SwrContext* swr = nullptr;
    qvtExtractProgressFunc callback = nullptr;
    void* context = nullptr;

    // Converts one decoded frame (null: the resampler's tail); false with
    // Result() set on a write or conversion failure.
    bool Convert(const AVFrame* frame)
    {
        const int in = frame ? frame->nb_samples : 0;
        const int room = swr_get_out_samples(swr, in);
        if (room < 0)
            return Fail(ERROR_NOT_ENOUGH_MEMORY);
        buffer_.resize(static_cast<std::size_t>(room) * bytesPerFrame_);
        uint8_t* out = buffer_.data();
        const int got = swr_convert(swr, &out, room, frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr, in);
        if (got < 0)
            return Fail(ERROR_NOT_ENOUGH_MEMORY);
        if (!wave_.Write(buffer_.data(), static_cast<std::size_t>(got) * bytesPerFrame_))
            return Fail(TargetError(wave_.Error()));
        return true;
    }

    // Calls back when the percent changed; false when asked to stop.
    bool Progress(const AVPacket* packet)
    {
        const long long total = input_.DurationUs();
        const long long at = input_.PositionUs(packet);
        if (!callback || total <= 0 || at < 0)
            return true;
        int percent = static_cast<int>(at * 100 / total);
        percent = percent < 0 ? 0 : percent > 99 ? 99 : percent;
        if (percent == shown_)
            return true;
        shown_ = percent;
        if (callback(percent, context) != 0)
            return Fail(QVTEXTRACT_CANCELLED);
        return true;
    }

    bool Fail(int result)
    {
        result_ = result;
        return false;
    }
    int Result() const { return result_; }

private:
    mediaplatform::MediaInput& input_;
    vxoutside::PcmWaveFile& wave_;
    int bytesPerFrame_;
    int shown_ = -1;
    int result_ = 0;
    std::vector<uint8_t> buffer_;
};

// Receives every frame the decoder holds; false on a failure of ours.
// Damaged packets are skipped, as players do.
bool Drain(AVCodecContext* codec, AVFrame* frame, Extraction& x)
{
    for (;;) {
        const int rc = avcodec_receive_frame(codec, frame);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return true;
        if (rc < 0)
            return true;
        const bool ok = x.Convert(frame);
        av_frame_unref(frame);
        if (!ok)
            return false;
    }
}

}  // namespace

int qvtExtractAudioFileA(const char* source, const char* target, int rate, int channels, int bits,
                         qvtExtractProgressFunc callback, void* context)
{
    if (!source || !target || !*target || rate < 0 || channels < 0 || channels > 8)
        return ERROR_INVALID_PARAMETER;
    const AVSampleFormat format = bits == 8 ? AV_SAMPLE_FMT_U8 : bits == 16 ? AV_SAMPLE_FMT_S16
                                            : bits == 32 ? AV_SAMPLE_FMT_S32 : AV_SAMPLE_FMT_NONE;
    if (format == AV_SAMPLE_FMT_NONE)
        return ERROR_INVALID_PARAMETER;
    const int probe = open(source, O_RDONLY);
    if (probe < 0)
        return SystemError(errno);
    close(probe);

    mediaplatform::MediaInput input;
    if (!input.Open(source))
        return kNoCodec;
    AVCodecContext* codec = input.Codec();
    const int outRate = rate ? rate : codec->sample_rate;
    const int outChannels = channels ? channels : codec->ch_layout.nb_channels;
    AVChannelLayout inLayout{};
    AVChannelLayout outLayout{};
    if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&inLayout, codec->ch_layout.nb_channels);
    else
        av_channel_layout_copy(&inLayout, &codec->ch_layout);
    if (outChannels == inLayout.nb_channels)
        av_channel_layout_copy(&outLayout, &inLayout);
    else
        av_channel_layout_default(&outLayout, outChannels);

    Cleanup res;
    const int made = swr_alloc_set_opts2(&res.swr, &outLayout, format, outRate, &inLayout, codec->sample_fmt,
                                         codec->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    res.packet = av_packet_alloc();
    res.frame = av_frame_alloc();
    if (made < 0 || swr_init(res.swr) < 0 || !res.packet || !res.frame)
        return ERROR_NOT_ENOUGH_MEMORY;

    vxoutside::PcmWaveFile wave;
    if (!wave.Create(target, outChannels, outRate, bits))
        return TargetError(wave.Error());
    Extraction x(input, wave, outChannels * bits / 8);
    x.swr = res.swr;
    x.callback = callback;
    x.context = context;

    bool ok = true;
    while (ok && av_read_frame(input.Format(), res.packet) >= 0) {
        if (res.packet->stream_index == input.StreamIndex()) {
            ok = x.Progress(res.packet);
            if (ok && avcodec_send_packet(codec, res.packet) >= 0)
                ok = Drain(codec, res.frame, x);
        }
        av_packet_unref(res.packet);
    }
    if (ok) {
        avcodec_send_packet(codec, nullptr);
        ok = Drain(codec, res.frame, x) && x.Convert(nullptr);
    }
    if (!ok)
        return x.Result();
    if (wave.DataBytes() == 0)
        return kNoCodec;
    if (!wave.Finish())
        return TargetError(wave.Error());
    if (callback)
        callback(100, context);
    return 0;
}
