// The conversion job's set-up and its loop: a second of input per step,
// converted by the rate converter or by the channel and width converter.
#include "ConversionJob.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "ConversionProgress.h"
#include "VxWaveCore/RateConverter.h"
#include "VxWaveCore/SampleConversion.h"
#include "VxWaveCore/WaveFile.h"

namespace {

// Converter look-ahead and drain stay within this many source frames.
constexpr std::int64_t kConverterMarginFrames = 512;
// Far above any PCM rate; keeps the frame arithmetic inside 64 bits.
constexpr DWORD kMaxRate = 1u << 24;
// A classic RIFF file counts its bytes in 32 bits.
constexpr std::int64_t kClassicFileLimit = 0xFFFFFFFFll;

bool IsMulaw(DWORD sampleCode)
{
    return (sampleCode & 0xFFFF) == WVSAMPLE_MULAW;
}

bool SupportedLayout(int channels, int bits)
{
    return (channels == 1 || channels == 2) && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
}

WAVEFORMATEX MakeFormat(WORD tag, WORD channels, DWORD rate, WORD bits)
{
    const auto align = static_cast<WORD>(channels * bits / 8);
    return WAVEFORMATEX{tag, channels, rate, rate * align, align, bits, 0};
}

std::int64_t Frames(std::int64_t count, DWORD toRate, DWORD fromRate)
{
    return (count * toRate + fromRate - 1) / fromRate;
}

// 32-bit integers or integer-scaled floats to floats with 1.0 full scale.
void NormaliseInPlace(unsigned char* bytes, std::int64_t count, bool fromFloat)
{
    constexpr float kScale = 1.0f / 2147483648.0f;
    for (std::int64_t i = 0; i + 4 <= count; i += 4) {
        float value;
        if (fromFloat) {
            std::memcpy(&value, bytes + i, 4);
        } else {
            std::int32_t sample;
            std::memcpy(&sample, bytes + i, 4);
            value = static_cast<float>(sample);
        }
        value *= kScale;
        std::memcpy(bytes + i, &value, 4);
    }
}

void Report(WVCONVERTPROGRESS progress, int phase, std::int64_t done, std::int64_t total)
{
    if (progress)
        progress(phase, done, total);
}

} // namespace

void ConversionJob::FreeBytes::operator()(unsigned char* bytes) const
{
    ::operator delete[](bytes, std::align_val_t{16});
}

ConversionJob::Buffer ConversionJob::Allocate(std::int64_t bytes)
{
    if (bytes <= 0)
        return Buffer();
    return Buffer(static_cast<unsigned char*>(
        ::operator new[](static_cast<std::size_t>(bytes), std::align_val_t{16}, std::nothrow)));
}

bool ConversionJob::Open(const char* sourcePath, DWORD sourceRate, DWORD outputRate, WORD outputChannels,
                         WORD outputBits, bool outputFloat)
{
    Close();
    if (!sourcePath)
        return false;
    int status = 0;
    for (const DWORD flags : {DWORD{MMIO_ALLOCBUF | MMIO_DENYWRITE}, DWORD{MMIO_ALLOCBUF}}) {
        source_ = wvOpenFileAndSeek_D(sourcePath, 0, &fileFormat_, &totalFrames_, &dataPosition_, flags,
                                      &sourceContainer_, nullptr, &sampleCode_, &status);
        if (source_)
            break;
    }
    if (!source_ || fileFormat_.wFormatTag != WAVE_FORMAT_PCM)
        return false;
    const DWORD rate = sourceRate ? sourceRate : fileFormat_.nSamplesPerSec;
    mulaw_ = IsMulaw(sampleCode_);
    const WORD channels = fileFormat_.nChannels;
    const WORD bits = mulaw_ ? 16 : fileFormat_.wBitsPerSample;
    if (!SupportedLayout(channels, bits) || !SupportedLayout(outputChannels, outputBits) ||
        (outputFloat && outputBits != 32) || rate == 0 || outputRate == 0 || rate > kMaxRate ||
        outputRate > kMaxRate || fileFormat_.nBlockAlign == 0)
        return false;
    sourceFormat_ = MakeFormat(WAVE_FORMAT_PCM, channels, rate, bits);
    outputFormat_ = MakeFormat(outputFloat ? WAVE_FORMAT_IEEE_FLOAT : WAVE_FORMAT_PCM, outputChannels, outputRate,
                               outputBits);
    converterFormat_ = MakeFormat(WAVE_FORMAT_PCM, outputChannels, outputRate, outputBits);

    const std::int64_t fileAlign = fileFormat_.nBlockAlign;
    totalInputBytes_ = totalFrames_ * fileAlign;
    inputBytes_ = std::int64_t{rate} * fileAlign;
    outputCapacity_ =
        (Frames(rate + kConverterMarginFrames, outputRate, rate) + kConverterMarginFrames) * outputFormat_.nBlockAlign;
    input_ = Allocate(inputBytes_);
    expanded_ = mulaw_ ? Allocate(inputBytes_ * 2) : Buffer();
    outputBuffer_ = Allocate(outputCapacity_);
    return input_ && outputBuffer_ && (!mulaw_ || expanded_);
}

void ConversionJob::SetMemoryTarget(unsigned char* target, std::int64_t capacity)
{
    target_ = target;
    targetCapacity_ = capacity;
}

bool ConversionJob::Run(WVCONVERTPROGRESS progress)
{
    if (!source_ || !input_)
        return false;
    FFC_CALLBACKINFO converter{};
    const bool rateChange = sourceFormat_.nSamplesPerSec != outputFormat_.nSamplesPerSec;
    if (rateChange) {
        converter.nCommand = FFC_CREATE;
        converter.wPointsMode = FFC_POINTS_BASE;
        wvFormatConverterCallbackFunc(&converter);
    }
    const bool done = Pump(converter, progress);
    if (rateChange) {
        converter.nCommand = FFC_DESTROY;
        wvFormatConverterCallbackFunc(&converter);
    }
    return done;
}

bool ConversionJob::Pump(FFC_CALLBACKINFO& converter, WVCONVERTPROGRESS progress)
{
    const bool rateChange = sourceFormat_.nSamplesPerSec != outputFormat_.nSamplesPerSec;
    const std::int64_t fileAlign = fileFormat_.nBlockAlign;
    Report(progress, 1, 0, totalFrames_);
    std::int64_t remaining = totalInputBytes_;
    std::int64_t framesDone = 0;
    while (remaining > 0) {
        const std::int64_t wanted = std::min(inputBytes_, remaining);
        int bitsOut = 0;
        const std::int64_t read =
            mulaw_ ? __wvRead_D(source_, sampleCode_, expanded_.get(), input_.get(), &bitsOut, wanted)
                   : _wvRead_D(source_, sampleCode_, nullptr, input_.get(), &bitsOut, wanted);
        if (read <= 0)
            break;
        const std::int64_t frames = read / fileAlign;
        const unsigned char* data = mulaw_ ? expanded_.get() : input_.get();
        if (!Deliver(Convert(rateChange ? &converter : nullptr, data, frames)))
            return false;
        remaining -= read;
        framesDone += frames;
        conversionprogress::Add(read);
        Report(progress, 1, framesDone, totalFrames_);
    }
    if (rateChange && !Deliver(Drain(converter)))
        return false;
    Report(progress, 1, totalFrames_, totalFrames_);
    return true;
}

std::int64_t ConversionJob::Convert(FFC_CALLBACKINFO* converter, const unsigned char* data, std::int64_t frames)
{
    if (frames <= 0)
        return 0;
    const bool toFloat = outputFormat_.wFormatTag == WAVE_FORMAT_IEEE_FLOAT;
    unsigned char* out = outputBuffer_.get();
    std::int64_t bytes = 0;
    if (!converter) {
        bytes = ChangeBitSizeAndChannels(out, outputFormat_.nChannels, outputFormat_.wBitsPerSample, toFloat ? 1 : 0,
                                         data, sourceFormat_.nChannels, sourceFormat_.wBitsPerSample, 0,
                                         static_cast<int>(frames));
    } else {
        converter->nCommand = FFC_CONVERT;
        converter->lpSrcFormat = &sourceFormat_;
        converter->lpSrc = const_cast<unsigned char*>(data);
        converter->lpSrc2 = nullptr;
        converter->nSrcBytes = static_cast<std::int32_t>(frames * sourceFormat_.nBlockAlign);
        converter->lpDstFormat = &converterFormat_;
        converter->lpDst = out;
        converter->lpDst2 = nullptr;
        converter->nDstBytes = static_cast<std::int32_t>(outputCapacity_);
        converter->dRatio = 1.0;
        wvFormatConverterCallbackFunc(converter);
        bytes = converter->nDstProduced;
    }
    if (toFloat)
        NormaliseInPlace(out, bytes, converter == nullptr);
    return bytes;
}

std::int64_t ConversionJob::Drain(FFC_CALLBACKINFO& converter)
{
    converter.nCommand = FFC_CONVERT_AND_DRAIN;
    converter.lpSrcFormat = &sourceFormat_;
    converter.lpSrc = input_.get();
    converter.lpSrc2 = nullptr;
    converter.nSrcBytes = 0;
    converter.lpDstFormat = &converterFormat_;
    converter.lpDst = outputBuffer_.get();
    converter.lpDst2 = nullptr;
    converter.nDstBytes = static_cast<std::int32_t>(outputCapacity_);
    converter.dRatio = 1.0;
    wvFormatConverterCallbackFunc(&converter);
    const std::int64_t bytes = converter.nDstProduced;
    if (outputFormat_.wFormatTag == WAVE_FORMAT_IEEE_FLOAT)
        NormaliseInPlace(outputBuffer_.get(), bytes, false);
    return bytes;
}

bool ConversionJob::Deliver(std::int64_t bytes)
{
    if (bytes <= 0)
        return true;
    if (output_) {
        // Sizes past 4 GiB would wrap in a classic file and break it.
        if (newFile_ && static_cast<std::int64_t>(outputData_.ulDataOffset(0)) + produced_ + bytes > kClassicFileLimit)
            return false;
        const std::int64_t written = mmioWrite_D(output_, outputBuffer_.get(), bytes);
        if (written != bytes)
            return false;
    } else if (target_) {
        bytes = std::clamp<std::int64_t>(targetCapacity_ - produced_, 0, bytes);
        if (bytes > 0)
            std::copy_n(outputBuffer_.get(), bytes, target_ + produced_);
    }
    produced_ += bytes;
    return true;
}
