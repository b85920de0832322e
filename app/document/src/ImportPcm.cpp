#include "document/ImportPcmConverters.h"
#include "document/WaveHeaderReaders.h"

#include "ImportWorkFile.h"
#include "PercentProgress.h"
#include "document/CompressedWaveConversion.h"
#include "document/ImportProgress.h"
#include "resource_shell_dialogs.h"

#include "winui/Cursor.h"

#include <climits>
#include <cstdio>

namespace {

constexpr int kRates[kRawFormatRateCount] = {4000,  8000,  11025,  16000,  22050,  24000,  32000,  44100, 48000,
                                             88200, 96000, 176400, 192000, 352800, 384000, 705600, 768000};

RawFormatDialog& InstalledRawFormatDialog()
{
    static RawFormatDialog dialog;
    return dialog;
}

bool ValidRawFormat(int rate, int bits, int channels)
{
    return rate > 0 && (bits == 8 || bits == 16 || bits == 24) && (channels == 1 || channels == 2);
}

long long FileLength(std::FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long long length = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    return length;
}

// The float conversion behind both entries.
int ConvertFloatWave(const char* source, std::string& workPath, int bits, bool showDialog, HWND owner,
                     AudioFileProgress progress, void* context)
{
    CWaitCursor wait;
    CAudioFile file;
    if (!source || !file.ReadFloatWaveHeader(source))
        return 0;
    const std::string work = importwork::NewWorkPath(".wav");
    if (work.empty())
        return 0;
    importwork::PercentDialogProgress dialog(
        showDialog ? CreateImportPercentDialog(IDS_CONVERTING_AUDIO, owner) : nullptr, progress, context);
    const int result =
        file.WriteWaveFromFloat(work.c_str(), bits, importwork::PercentDialogProgress::Callback, &dialog);
    workPath = work;
    if (!result)
        importwork::RemoveWorkFile(work);
    return result;
}

}  // namespace

RawFormatDialog SetRawFormatDialog(RawFormatDialog dialog)
{
    RawFormatDialog previous = std::move(InstalledRawFormatDialog());
    InstalledRawFormatDialog() = std::move(dialog);
    return previous;
}

int RawFormatRate(int index)
{
    return index >= 0 && index < kRawFormatRateCount ? kRates[index] : 0;
}

int ImportRawFile(const char* source, std::string& workPath, int rate, int bits, int channels, int* byteOrder)
{
    CAudioFile file;
    if (!source || !file.Open(source, "rb"))
        return 0;
    int order = byteOrder ? *byteOrder : 0;
    if (!ValidRawFormat(rate, bits, channels)) {
        RawFormatChoice choice;
        choice.byteOrder = order;
        const RawFormatDialog& dialog = InstalledRawFormatDialog();
        if (!dialog)
            return 0;
        if (!dialog(importwork::MainWindowHandle(), choice))
            return kRawImportCancelled;
        order = choice.byteOrder;
        if (byteOrder)
            *byteOrder = order;
        channels = choice.channelIndex + 1;
        rate = RawFormatRate(choice.rateIndex);
        bits = 8 * (choice.bitsIndex + 1);
        if (!ValidRawFormat(rate, bits, channels))
            return 0;
    }
    // The audio file classes count data in a signed 32-bit size; a part
    // frame at the end is not audio.
    const long long length = FileLength(file.Stream());
    const int frameBytes = bits / 8 * channels;
    if (length < frameBytes || length > INT_MAX)
        return 0;
    file.SetFormat(static_cast<int>(length - length % frameBytes), bits / 8 + 1, rate, channels, 0, order);
    return file.ConvertToWorkWave(workPath) ? kRawImportDone : 0;
}

namespace {

// Samples at the place the header reader found them: the format is set
// before the conversion, which must not read it again.
class CFoundSamplesFile : public CAudioFile {
public:
    int ReadHeader() override { return 1; }
};

} // namespace

int ImportDamagedWave(const char* source, std::string& workPath)
{
    alignas(WAVEFORMATEX) unsigned char record[1024] = {};
    auto* format = reinterpret_cast<WAVEFORMATEX*>(record);
    DWORD frames = 0, size = 0, offset = 0;
    if (!source || !ReadWaveHeader(source, format, sizeof record, &frames, &size, &offset))
        return 0;
    // The extensible layout names its coding in the subtype's first word.
    const WORD tag = format->wFormatTag == WAVE_FORMAT_EXTENSIBLE ? static_cast<WORD>(record[24] | (record[25] << 8))
                                                                   : format->wFormatTag;
    const int bits = format->wBitsPerSample;
    const int channels = format->nChannels;
    if (tag != WAVE_FORMAT_PCM || (bits != 16 && bits != 24 && bits != 32) || channels < 1 || channels > 2 ||
        format->nSamplesPerSec == 0 || size > INT_MAX || offset > INT_MAX)
        return 0;
    CFoundSamplesFile file;
    if (!file.Open(source, "rb"))
        return 0;
    const int frameBytes = bits / 8 * channels;
    file.SetFormat(static_cast<int>(size - size % frameBytes), bits / 8 + 1, static_cast<int>(format->nSamplesPerSec),
                   channels, static_cast<int>(offset), 0);
    return file.ConvertToWorkWave(workPath);
}

int ImportCompressedWave(const char* source, std::string& workPath, HWND owner, WORD tag)
{
    if (!source)
        return 0;
    const std::string work = importwork::NewWorkPath(".wav");
    if (work.empty())
        return 0;
    CWaitCursor wait;
    std::unique_ptr<ConvertProgress> dialog = owner ? CreateImportPercentDialog(IDS_CONVERTING_AUDIO, owner) : nullptr;
    const int result = ConvertCompressedWave(work.c_str(), source, dialog.get(), tag);
    dialog.reset();
    workPath = work;
    if (!result)
        importwork::RemoveWorkFile(work);
    return result;
}

int ConvertToPcmWave(const char* source, std::string& workPath, int bits)
{
    return ConvertFloatWave(source, workPath, bits, true, importwork::MainWindowHandle(), nullptr, nullptr);
}

int ConvertToPcmWaveEx(const char* source, std::string& workPath, int bits, HWND progressOwner,
                       AudioFileProgress progress, void* context)
{
    return ConvertFloatWave(source, workPath, bits, progressOwner != nullptr, progressOwner, progress, context);
}

int ConvertAiffToWave(const char* source, std::string& path, AudioFileProgress progress, void* context)
{
    CAiffFile file;
    if (!source || !file.Open(source, "rb"))
        return 0;
    return file.ConvertToWave(path, progress, context);
}
