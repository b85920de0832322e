#include "VorbisComment.h"

#include "VxFLAC/VxFLAC.h"
#include "VxOutside/PcmWaveFile.h"

#include <FLAC/stream_decoder.h>

#include <memory>
#include <vector>

namespace {

struct Decode {
    FLACVorbisComment* comment = nullptr;
    void* context = nullptr;
    FLACProgressFunc callback = nullptr;
    const char* target = nullptr;
    vxoutside::PcmWaveFile wave;
    unsigned channels = 0;
    unsigned sourceBits = 0;
    unsigned bits = 0;  // container bits of the output
    std::uint64_t total = 0;
    std::uint64_t frames = 0;
    int shownPercent = -1;
    bool failed = false;
    bool stopped = false;
    std::vector<unsigned char> bytes;
};

unsigned ContainerBits(unsigned bits)
{
    return bits <= 8 ? 8 : bits <= 16 ? 16 : bits <= 24 ? 24 : 32;
}

bool StreamMatches(const Decode& d, const FLAC__Frame* frame)
{
    return frame->header.channels == d.channels && frame->header.bits_per_sample == d.sourceBits;
}

// One channel's samples into every channels-th slot of out, in the container
// width (8-bit unsigned, wider little-endian signed).
template <unsigned Bytes>
void PutChannel(const FLAC__int32* in, unsigned n, unsigned stride, unsigned shift, unsigned char* out)
{
    for (unsigned i = 0; i < n; ++i, out += stride) {
        const auto v = static_cast<std::uint32_t>(in[i]) << shift;
        if constexpr (Bytes == 1) {
            out[0] = static_cast<unsigned char>(v + 128);
        } else {
            for (unsigned b = 0; b < Bytes; ++b)
                out[b] = static_cast<unsigned char>(v >> (8 * b));
        }
    }
}

// Channel by channel, so that each inner loop has a fixed sample width and
// runs over one contiguous input array.
template <unsigned Bytes>
void Interleave(const FLAC__int32* const buffer[], unsigned n, unsigned channels, unsigned shift,
                unsigned char* out)
{
    for (unsigned c = 0; c < channels; ++c)
        PutChannel<Bytes>(buffer[c], n, channels * Bytes, shift, out + c * Bytes);
}

FLAC__StreamDecoderWriteStatus OnWrite(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                       const FLAC__int32* const buffer[], void* client)
{
    auto& d = *static_cast<Decode*>(client);
    if (d.failed || !StreamMatches(d, frame)) {
        d.failed = true;
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
    const unsigned n = frame->header.blocksize;
    d.bytes.resize(static_cast<std::size_t>(n) * d.channels * (d.bits / 8));
    switch (d.bits) {
    case 8: Interleave<1>(buffer, n, d.channels, d.bits - d.sourceBits, d.bytes.data()); break;
    case 16: Interleave<2>(buffer, n, d.channels, d.bits - d.sourceBits, d.bytes.data()); break;
    case 24: Interleave<3>(buffer, n, d.channels, d.bits - d.sourceBits, d.bytes.data()); break;
    default: Interleave<4>(buffer, n, d.channels, d.bits - d.sourceBits, d.bytes.data()); break;
    }
    if (!d.wave.Write(d.bytes.data(), d.bytes.size())) {
        d.failed = true;
        return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
    }
    d.frames += n;
    if (d.callback && d.total) {
        int percent = static_cast<int>(d.frames * 100 / d.total);
        percent = percent > 99 ? 99 : percent;
        if (percent != d.shownPercent) {
            d.shownPercent = percent;
            if (d.callback(percent, d.context) == 0) {
                d.stopped = true;
                return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
            }
        }
    }
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void OnMetadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* client)
{
    auto& d = *static_cast<Decode*>(client);
    if (metadata->type == FLAC__METADATA_TYPE_STREAMINFO) {
        const auto& info = metadata->data.stream_info;
        d.channels = info.channels;
        d.sourceBits = info.bits_per_sample;
        d.bits = ContainerBits(info.bits_per_sample);
        d.total = info.total_samples;
        if (!d.wave.Create(d.target, static_cast<int>(d.channels), static_cast<int>(info.sample_rate),
                           static_cast<int>(d.bits)))
            d.failed = true;
    } else if (metadata->type == FLAC__METADATA_TYPE_VORBIS_COMMENT && d.comment) {
        if (!vxflac::FillComment(*d.comment, metadata->data.vorbis_comment))
            d.failed = true;
    }
}

void OnError(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* client)
{
    static_cast<Decode*>(client)->failed = true;
}

struct DecoderDeleter {
    void operator()(FLAC__StreamDecoder* decoder) const { FLAC__stream_decoder_delete(decoder); }
};

}  // namespace

int FLAC_Decode(const char* source, const char* target, FLACVorbisComment* comment, void* context,
                FLACProgressFunc callback)
{
    if (!source || !target || !*target)
        return 0;
    std::unique_ptr<FLAC__StreamDecoder, DecoderDeleter> decoder(FLAC__stream_decoder_new());
    if (!decoder)
        return 0;
    Decode d;
    d.comment = comment;
    d.context = context;
    d.callback = callback;
    d.target = target;
    FLAC__stream_decoder_set_metadata_respond(decoder.get(), FLAC__METADATA_TYPE_VORBIS_COMMENT);
    if (FLAC__stream_decoder_init_file(decoder.get(), source, OnWrite, OnMetadata, OnError, &d) !=
        FLAC__STREAM_DECODER_INIT_STATUS_OK)
        return 0;
    const bool ran = FLAC__stream_decoder_process_until_end_of_stream(decoder.get());
    FLAC__stream_decoder_finish(decoder.get());
    // A stream that announces its length must deliver all of it: a shorter one
    // was cut off.
    const bool complete = d.total ? d.frames == d.total : d.frames > 0;
    if (!ran || d.failed || d.stopped || !complete || !d.wave.Finish()) {
        d.wave.Discard();
        VorbisCommentClear(comment);
        return 0;
    }
    if (callback)
        callback(100, context);
    return 1;
}
