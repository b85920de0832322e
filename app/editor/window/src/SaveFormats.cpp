#include "editorwindow/SaveFormats.h"

#include "VxWaveCore/MultiFormatWriter.h"
#include "document/FileKinds.h"

#include <cstdio>
#include <cstring>

namespace {

const SaveFormat kFormats[] = {
    {"wav", QVTAMFIO_WAVE, 0, false, EDFILE_WAVE},
    {"wav", QVTAMFIO_WAVE, 0, true, EDFILE_RF64},
    {"qrw", QVTAMFIO_WAVE, 1, false, EDFILE_QRIF},
    {"aif", QVTAMFIO_AIFF, 0, false, EDFILE_AIFF},
    {"au", QVTAMFIO_AU, 0, false, EDFILE_AU},
    {"mp3", QVTAMFIO_MP3, 0, false, EDFILE_MP3},
};

} // namespace

int SaveFormatCount()
{
    return static_cast<int>(sizeof kFormats / sizeof kFormats[0]);
}

const SaveFormat& SaveFormatAt(int index)
{
    return index >= 0 && index < SaveFormatCount() ? kFormats[index] : kFormats[0];
}

int SaveFormatForFileKind(std::uint32_t fileKind)
{
    for (int i = 0; i < SaveFormatCount(); ++i)
        if (kFormats[i].fileKind == fileKind)
            return i;
    return -1;
}

int SaveFormatForFile(const char* path, std::uint32_t fileKind)
{
    if (fileKind == EDFILE_WAVE || fileKind == EDFILE_RF64 || fileKind == EDFILE_QRIF) {
        char id[4] = {};
        if (FILE* file = path ? std::fopen(path, "rb") : nullptr) {
            const size_t got = std::fread(id, 1, sizeof id, file);
            std::fclose(file);
            if (got == sizeof id && std::memcmp(id, "RF64", 4) == 0)
                return SaveFormatForFileKind(EDFILE_RF64);
            if (got == sizeof id && std::memcmp(id, "QRIF", 4) == 0)
                return SaveFormatForFileKind(EDFILE_QRIF);
        }
        return SaveFormatForFileKind(EDFILE_WAVE);
    }
    return SaveFormatForFileKind(fileKind);
}

bool IsMp3SamplingRate(int rate)
{
    constexpr int kMpegRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
    for (const int mpeg : kMpegRates)
        if (rate == mpeg)
            return true;
    return false;
}
