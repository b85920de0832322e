#include "media/WmaFileWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libswresample/swresample.h>
}

namespace mediaplatform {

namespace {

AVSampleFormat InputFormat(const WAVEFORMATEX& f)
{
    if (f.wFormatTag == WAVE_FORMAT_IEEE_FLOAT && f.wBitsPerSample == 32)
        return AV_SAMPLE_FMT_FLT;
    if (f.wFormatTag != WAVE_FORMAT_PCM)
        return AV_SAMPLE_FMT_NONE;
    return f.wBitsPerSample == 8    ? AV_SAMPLE_FMT_U8
           : f.wBitsPerSample == 16 ? AV_SAMPLE_FMT_S16
           : f.wBitsPerSample == 32 ? AV_SAMPLE_FMT_S32
                                    : AV_SAMPLE_FMT_NONE;
}

}  // namespace

WmaFileWriter::~WmaFileWriter()
{
    Release();
}

void WmaFileWriter::Release()
{
    if (format_) {
        if (format_->pb)
            avio_closep(&format_->pb);
        avformat_free_context(format_);
        format_ = nullptr;
    }
    avcodec_free_context(&codec_);
    swr_free(&swr_);
    if (fifo_) {
        av_audio_fifo_free(fifo_);
        fifo_ = nullptr;
    }
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    headerWritten_ = false;
    pts_ = 0;
}

HRESULT WmaFileWriter::Open(const char* path, const WAVEFORMATEX& input, const WmaEncoding& encoding)
{
    Release();
    const AVSampleFormat inFormat = InputFormat(input);
    if (!path || inFormat == AV_SAMPLE_FMT_NONE || input.nChannels < 1 || input.nChannels > 8 ||
        input.nBlockAlign != input.nChannels * input.wBitsPerSample / 8 || input.nSamplesPerSec < 1 ||
        (encoding.encoder != 1 && encoding.encoder != 2) || encoding.channels < 1 || encoding.channels > 2)
        return E_INVALIDARG;
    av_log_set_level(AV_LOG_QUIET);
    const AVCodec* encoder = avcodec_find_encoder(encoding.encoder == 1 ? AV_CODEC_ID_WMAV1 : AV_CODEC_ID_WMAV2);
    if (!encoder || avformat_alloc_output_context2(&format_, nullptr, "asf", path) < 0)
        return E_FAIL;
    AVStream* stream = avformat_new_stream(format_, nullptr);
    codec_ = avcodec_alloc_context3(encoder);
    if (!stream || !codec_)
        return E_FAIL;
    codec_->sample_fmt = AV_SAMPLE_FMT_FLTP;
    codec_->sample_rate = encoding.rate;
    codec_->bit_rate = encoding.bitRate;
    av_channel_layout_default(&codec_->ch_layout, encoding.channels);
    codec_->time_base = AVRational{1, encoding.rate};
    if (format_->oformat->flags & AVFMT_GLOBALHEADER)
        codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(codec_, encoder, nullptr) < 0 || avcodec_parameters_from_context(stream->codecpar, codec_) < 0)
        return E_FAIL;
    stream->time_base = codec_->time_base;

    AVChannelLayout inLayout{};
    av_channel_layout_default(&inLayout, input.nChannels);
    const int made = swr_alloc_set_opts2(&swr_, &codec_->ch_layout, AV_SAMPLE_FMT_FLTP, encoding.rate, &inLayout,
                                         inFormat, static_cast<int>(input.nSamplesPerSec), 0, nullptr);
    av_channel_layout_uninit(&inLayout);
    fifo_ = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, encoding.channels, codec_->frame_size * 4);
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (made < 0 || swr_init(swr_) < 0 || !fifo_ || !frame_ || !packet_)
        return E_FAIL;
    if (avio_open(&format_->pb, path, AVIO_FLAG_WRITE) < 0)
        return E_FAIL;
    if (avformat_write_header(format_, nullptr) < 0)
        return E_FAIL;
    headerWritten_ = true;
    inputBlockAlign_ = input.nBlockAlign;
    return S_OK;
}

HRESULT WmaFileWriter::Send(AVFrame* frame)
{
    if (avcodec_send_frame(codec_, frame) < 0)
        return E_FAIL;
    for (;;) {
        const int rc = avcodec_receive_packet(codec_, packet_);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return S_OK;
        if (rc < 0)
            return E_FAIL;
        av_packet_rescale_ts(packet_, codec_->time_base, format_->streams[0]->time_base);
        packet_->stream_index = 0;
        const int written = av_interleaved_write_frame(format_, packet_);
        if (written < 0)
            return NS_E_FILE_WRITE;
    }
}

HRESULT WmaFileWriter::EncodeFrames(bool last)
{
    const int size = codec_->frame_size;
    while (av_audio_fifo_size(fifo_) >= size || (last && av_audio_fifo_size(fifo_) > 0)) {
        av_frame_unref(frame_);
        frame_->nb_samples = size;
        frame_->format = AV_SAMPLE_FMT_FLTP;
        frame_->sample_rate = codec_->sample_rate;
        if (av_channel_layout_copy(&frame_->ch_layout, &codec_->ch_layout) < 0 || av_frame_get_buffer(frame_, 0) < 0)
            return E_OUTOFMEMORY;
        const int got = av_audio_fifo_read(fifo_, reinterpret_cast<void**>(frame_->data), size);
        // The encoder takes whole frames only: the last is padded with silence.
        for (int c = 0; c < codec_->ch_layout.nb_channels; ++c)
            for (int i = got; i < size; ++i)
                reinterpret_cast<float*>(frame_->data[c])[i] = 0.0f;
        frame_->pts = pts_;
        pts_ += size;
        const HRESULT hr = Send(frame_);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT WmaFileWriter::Write(const std::uint8_t* pcm, int bytes)
{
    if (!headerWritten_)
        return E_UNEXPECTED;
    if (bytes == 0)
        return S_OK;
    if (!pcm || bytes < 0 || bytes % inputBlockAlign_)
        return E_INVALIDARG;
    const int in = bytes / inputBlockAlign_;
    const int room = swr_get_out_samples(swr_, in);
    if (room < 0 || av_audio_fifo_realloc(fifo_, av_audio_fifo_size(fifo_) + room) < 0)
        return E_OUTOFMEMORY;
    std::vector<std::vector<float>> planes(codec_->ch_layout.nb_channels, std::vector<float>(room + 1));
    std::vector<std::uint8_t*> out;
    for (auto& p : planes)
        out.push_back(reinterpret_cast<std::uint8_t*>(p.data()));
    const int got = swr_convert(swr_, out.data(), room, &pcm, in);
    if (got < 0)
        return E_FAIL;
    if (got > 0 && av_audio_fifo_write(fifo_, reinterpret_cast<void**>(out.data()), got) < got)
        return E_OUTOFMEMORY;
    return EncodeFrames(false);
}

HRESULT WmaFileWriter::Finish()
{
    if (!headerWritten_)
        return E_UNEXPECTED;
    HRESULT hr = S_OK;
    // The resampler's tail, then every frame held back.
    const int room = swr_get_out_samples(swr_, 0);
    if (room > 0) {
        std::vector<std::vector<float>> planes(codec_->ch_layout.nb_channels, std::vector<float>(room));
        std::vector<std::uint8_t*> out;
        for (auto& p : planes)
            out.push_back(reinterpret_cast<std::uint8_t*>(p.data()));
        const int got = swr_convert(swr_, out.data(), room, nullptr, 0);
        if (got > 0)
            av_audio_fifo_write(fifo_, reinterpret_cast<void**>(out.data()), got);
    }
    hr = EncodeFrames(true);
    if (SUCCEEDED(hr))
        hr = Send(nullptr);
    if (av_write_trailer(format_) < 0 && SUCCEEDED(hr))
        hr = NS_E_FILE_WRITE;
    if (avio_closep(&format_->pb) < 0 && SUCCEEDED(hr))
        hr = NS_E_FILE_WRITE;
    Release();
    return hr;
}

}  // namespace mediaplatform
