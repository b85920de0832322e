// Per-block conversion and the final drain of the format negotiator.
#include <algorithm>
#include <cstring>

#include "NegotiatorReshape.h"
#include "VxWaveCore/FormatNegotiator.h"
#include "VxWaveCore/SampleConversion.h"
#include "VxWaveCore/SampleMixCopy.h"

using negotiate::Advance;
using negotiate::IsFloat;
using negotiate::Span;

namespace {

float* F32(char* p)
{
    return reinterpret_cast<float*>(p);
}

unsigned char* U8(char* p)
{
    return reinterpret_cast<unsigned char*>(p);
}

}  // namespace

struct CQVTWaveFormatNegotiator::Buffers {
    Span in;
    Span out;
};

char* CQVTWaveFormatNegotiator::Block(char* source, int bytes, char* destination, int capacity, int* outBytes,
                                      float* const* copy)
{
    return Core({{source, nullptr}, {destination, nullptr}}, bytes, capacity, outBytes, copy);
}

char* CQVTWaveFormatNegotiator::Block(char* sourceLeft, char* sourceRight, int bytes, char* destination,
                                      int capacity, int* outBytes, float* const* copy)
{
    return Core({{sourceLeft, sourceRight}, {destination, nullptr}}, bytes, capacity, outBytes, copy);
}

char* CQVTWaveFormatNegotiator::Block(char* source, int bytes, char* destinationLeft, char* destinationRight,
                                      int capacity, int* outBytes, float* const* copy)
{
    return Core({{source, nullptr}, {destinationLeft, destinationRight}}, bytes, capacity, outBytes, copy);
}

char* CQVTWaveFormatNegotiator::Block(char* sourceLeft, char* sourceRight, int bytes, char* destinationLeft,
                                      char* destinationRight, int capacity, int* outBytes, float* const* copy)
{
    return Core({{sourceLeft, sourceRight}, {destinationLeft, destinationRight}}, bytes, capacity, outBytes, copy);
}

QVTWaveFormatNegotiatorPtrs CQVTWaveFormatNegotiator::Block(float* const* source, int bytes,
                                                            float* const* destination, int capacity, int* outBytes,
                                                            float* const* copy)
{
    auto bytesOf = [](float* p) { return reinterpret_cast<char*>(p); };
    const Span in = source ? Span{bytesOf(source[0]), bytesOf(source[1])} : Span{nullptr, nullptr};
    const Span out = destination ? Span{bytesOf(destination[0]), bytesOf(destination[1])} : Span{nullptr, nullptr};
    const char* result = Core({in, out}, bytes, capacity, outBytes, copy);
    if (result && result == in.first)
        return {source[0], source[1]};
    return destination ? QVTWaveFormatNegotiatorPtrs{destination[0], destination[1]}
                       : QVTWaveFormatNegotiatorPtrs{nullptr, nullptr};
}

char* CQVTWaveFormatNegotiator::BlockEnd(char* destination, int capacity, int* outBytes, float* const* copy)
{
    return Drain({{nullptr, nullptr}, {destination, nullptr}}, capacity, outBytes, copy);
}

char* CQVTWaveFormatNegotiator::BlockEnd(char* destinationLeft, char* destinationRight, int capacity,
                                         int* outBytes, float* const* copy)
{
    return Drain({{nullptr, nullptr}, {destinationLeft, destinationRight}}, capacity, outBytes, copy);
}

char* CQVTWaveFormatNegotiator::Core(const Buffers& io, int bytes, int capacity, int* outBytes, float* const* copy)
{
    int ignored = 0;
    int& count = outBytes ? *outBytes : ignored;
    m_firstBlock = 0;
    count = bytes;
    if (bytes <= 0 || !IsInited() || !io.in.first)
        return io.in.first;
    const int frames = bytes / m_source.nBlockAlign;

    if (m_hasConverter) {
        count = 0;
        if (!io.out.first)
            return nullptr;
        switch (m_middleKind) {
        case Middle::FloatSource:
            count = RateThroughPlanes(io, frames, capacity, copy);
            break;
        case Middle::IntegerSource:
            count = RateFromPlanes(io, frames, capacity);
            break;
        case Middle::None:
            count = RateDirect(io, frames, capacity, FFC_CONVERT);
            break;
        }
        return io.out.first;
    }

    if (m_bitConvertor.IsInitialized()) {
        count = 0;
        if (!io.out.first)
            return nullptr;
        negotiate::BitConvert(m_bitConvertor, m_source, io.in, io.out, m_destination, frames, copy);
        count = frames * m_destination.nBlockAlign;
        return io.out.first;
    }

    if (!m_needConversion)
        return PassOrCopy(io, bytes);

    count = 0;
    if (!io.out.first)
        return nullptr;
    negotiate::Reshape(m_source, io.in, m_destination, io.out, frames);
    count = frames * m_destination.nBlockAlign;
    return io.out.first;
}

char* CQVTWaveFormatNegotiator::PassOrCopy(const Buffers& io, int bytes)
{
    const bool twoIn = io.in.second && m_source.nChannels == 2;
    if (!m_copyFlag || !io.out.first || !twoIn)
        return io.in.first;
    const int frames = bytes / m_source.nBlockAlign;
    const std::size_t plane = static_cast<std::size_t>(frames) * (m_source.wBitsPerSample / 8);
    if (io.out.second) {
        std::memcpy(io.out.first, io.in.first, plane);
        std::memcpy(io.out.second, io.in.second, plane);
    } else {
        LDataRDataAndCopyMemory(m_source.wBitsPerSample, io.out.first, io.in.first, io.in.second, frames);
    }
    return io.out.first;
}

int CQVTWaveFormatNegotiator::RunConverter(std::int32_t command, const WAVEFORMATEX& from, Span in, int inBytes,
                                           const WAVEFORMATEX& to, Span out, int capacity)
{
    m_info.nCommand = command;
    m_info.bDone = 0;
    m_info.lpSrcFormat = const_cast<WAVEFORMATEX*>(&from);
    m_info.lpSrc = in.first;
    m_info.lpSrc2 = from.nChannels == 2 ? in.second : nullptr;
    m_info.nSrcBytes = inBytes;
    m_info.lpDstFormat = const_cast<WAVEFORMATEX*>(&to);
    m_info.lpDst = out.first;
    m_info.lpDst2 = to.nChannels == 2 ? out.second : nullptr;
    m_info.nDstBytes = std::max(capacity, 0);
    m_info.nDstProduced = 0;
    m_info.dRatio = 1.0;
    m_info.wPointsMode = 0;
    m_info.wPoints = static_cast<std::uint16_t>(m_points);
    wvFormatConverterCallbackFunc(&m_info);
    const int produced = std::max(m_info.nDstProduced, 0);
    negotiate::MirrorMono(out, to, produced / to.nBlockAlign);
    return produced;
}

void CQVTWaveFormatNegotiator::EmitPlanes(Span out, int frames, float* const* copy)
{
    if (frames <= 0)
        return;
    if (m_bitConvertor.IsInitialized())
        m_bitConvertor.ConvertBufferSample(out.first, out.second, m_middleLeft, m_middleRight, frames, copy, 0);
    else
        ChangeAsioFloatToInt(U8(out.first), U8(out.second), m_destination.nChannels,
                             m_destination.wBitsPerSample, m_middleLeft, m_middleRight, 2, frames);
}

int CQVTWaveFormatNegotiator::ThroughPlanes(std::int32_t command, Span in, int inBytes, Span out, int planeFrames,
                                            float* const* copy)
{
    const Span planes{reinterpret_cast<char*>(m_middleLeft), reinterpret_cast<char*>(m_middleRight)};
    const int frames = RunConverter(command, m_source, in, inBytes, m_middle, planes, planeFrames * 8) / 8;
    EmitPlanes(out, frames, copy);
    return frames;
}

int CQVTWaveFormatNegotiator::RateThroughPlanes(const Buffers& io, int frames, int capacity, float* const* copy)
{
    // One block's worth at a time, so the planes never overflow.
    int done = 0;
    for (int consumed = 0; consumed < frames; consumed += m_blockFrames) {
        const int room = std::min(m_middlePlaneFrames, capacity / m_destination.nBlockAlign - done);
        if (room <= 0)
            break;
        const int n = std::min(m_blockFrames, frames - consumed);
        float* const copyAt[2] = {copy && copy[0] ? copy[0] + done : nullptr,
                                  copy && copy[1] ? copy[1] + done : nullptr};
        done += ThroughPlanes(FFC_CONVERT, Advance(io.in, m_source, consumed), n * m_source.nBlockAlign,
                              Advance(io.out, m_destination, done), room, copyAt);
    }
    return done * m_destination.nBlockAlign;
}

int CQVTWaveFormatNegotiator::RateFromPlanes(const Buffers& io, int frames, int capacity)
{
    const Span planes{reinterpret_cast<char*>(m_middleLeft), reinterpret_cast<char*>(m_middleRight)};
    int done = 0;
    for (int consumed = 0; consumed < frames; consumed += m_middlePlaneFrames) {
        const int n = std::min(m_middlePlaneFrames, frames - consumed);
        const Span in = Advance(io.in, m_source, consumed);
        ChangeIntToAsioFloat(m_middleLeft, m_middleRight, 2, U8(in.first), U8(in.second), m_source.nChannels,
                             m_source.wBitsPerSample, n);
        done += RunConverter(FFC_CONVERT, m_middle, planes, n * 8, m_destination,
                             Advance(io.out, m_destination, done / m_destination.nBlockAlign), capacity - done);
    }
    return done;
}

int CQVTWaveFormatNegotiator::RateDirect(const Buffers& io, int frames, int capacity, std::int32_t command)
{
    const bool floatIn = IsFloat(m_source);
    const bool floatOut = IsFloat(m_destination);
    if (floatIn && floatOut)
        return RunConverter(command, m_source, io.in, frames * m_source.nBlockAlign, m_destination, io.out,
                            capacity);
    // The integer converter runs: floats in and out become 32-bit integers in place.
    if (floatIn && frames > 0) {
        char* second = m_source.nChannels == 2 ? io.in.second : nullptr;
        ChangeAsioFloatToInt(U8(io.in.first), U8(second), m_source.nChannels, 32, F32(io.in.first), F32(second),
                             m_source.nChannels, frames);
    }
    const int produced = RunConverter(command, m_virtualSource, io.in, frames * m_source.nBlockAlign,
                                      m_virtualDestination, io.out, capacity);
    if (floatOut) {
        const int outFrames = produced / m_destination.nBlockAlign;
        ChangeIntToAsioFloat(F32(io.out.first), F32(io.out.second), m_destination.nChannels, U8(io.out.first),
                             U8(io.out.second), m_destination.nChannels, 32, outFrames);
    }
    return produced;
}

char* CQVTWaveFormatNegotiator::Drain(const Buffers& io, int capacity, int* outBytes, float* const* copy)
{
    int ignored = 0;
    int& count = outBytes ? *outBytes : ignored;
    count = 0;
    if (!m_hasConverter || !io.out.first)
        return nullptr;
    switch (m_middleKind) {
    case Middle::FloatSource:
        count = ThroughPlanes(FFC_CONVERT_AND_DRAIN, {nullptr, nullptr}, 0, io.out,
                              std::min(m_middlePlaneFrames, capacity / m_destination.nBlockAlign), copy) *
                m_destination.nBlockAlign;
        break;
    case Middle::IntegerSource:
        count = RunConverter(FFC_CONVERT_AND_DRAIN, m_middle, {nullptr, nullptr}, 0, m_destination, io.out, capacity);
        break;
    case Middle::None:
        count = RateDirect(io, 0, capacity, FFC_CONVERT_AND_DRAIN);
        break;
    }
    return io.out.first;
}
