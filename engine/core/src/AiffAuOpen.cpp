#include "AiffAuOpen.h"

#include <cmath>

namespace {

constexpr int kStatusUnreadable = 0;
constexpr int kStatusOpened = 2;
constexpr std::uint64_t kMax32 = 0xFFFFFFFFu;

void SetStatus(int* status, int value)
{
    if (status)
        *status = value;
}

} // namespace

HFILE_D RefuseSoundFile(HFILE_D file, int* status)
{
    if (file)
        mmioClose_D(file, 0);
    SetStatus(status, kStatusUnreadable);
    return 0;
}

HFILE_D SeekSoundData(HFILE_D file, std::uint64_t fileLength, const SoundDataLayout& layout, DWORD startSample,
                      WAVEFORMATEX* format, DWORD* totalSamples, DWORD* dataPosition, DWORD* sampleCode,
                      int* status)
{
    const std::uint64_t blockAlign = static_cast<std::uint64_t>(layout.bytesPerSample) * layout.channels;
    if (layout.channels == 0 || blockAlign == 0 || blockAlign > 0xFFFF)
        return RefuseSoundFile(file, status);
    if (!std::isfinite(layout.rate) || layout.rate < 1 || layout.rate >= 4294967296.0)
        return RefuseSoundFile(file, status);
    const auto rate = static_cast<std::uint64_t>(layout.rate);
    if (rate * blockAlign > kMax32)
        return RefuseSoundFile(file, status);
    if (layout.position > fileLength || layout.bytes > fileLength - layout.position ||
        layout.position + layout.bytes > kMax32)
        return RefuseSoundFile(file, status);

    const std::uint64_t total = layout.bytes / blockAlign;
    if (format) {
        format->wFormatTag = WAVE_FORMAT_PCM;
        format->nChannels = static_cast<WORD>(layout.channels);
        format->nSamplesPerSec = static_cast<DWORD>(rate);
        format->nAvgBytesPerSec = static_cast<DWORD>(rate * blockAlign);
        format->nBlockAlign = static_cast<WORD>(blockAlign);
        format->wBitsPerSample = static_cast<WORD>(layout.bytesPerSample * 8);
        format->cbSize = 0;
    }
    if (totalSamples)
        *totalSamples = static_cast<DWORD>(total);
    if (dataPosition)
        *dataPosition = static_cast<DWORD>(layout.position);
    if (sampleCode)
        *sampleCode = layout.sampleCode;
    SetStatus(status, kStatusOpened);

    if (startSample > total) {
        mmioClose_D(file, 0);
        return 0;
    }
    const auto target = static_cast<std::int64_t>(layout.position + startSample * blockAlign);
    if (mmioSeek_D(file, target, SEEK_SET_MMIO) != target)
        return RefuseSoundFile(file, status);
    return file;
}
