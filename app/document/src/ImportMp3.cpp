#include "ImportWorkFile.h"

#include "document/ImportConverters.h"
#include "document/ImportProgress.h"
#include "resource_import.h"

#include "VxMP3/VxMP3.h"
#include "VxWaveCore/WaveFile.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kStreamBlockBytes = 4608;
// Decoder blocks per write of the stream decode.
constexpr int kStageBlocks = 56;
constexpr int kDialogSpan = 500;

std::string LastMp3Error()
{
    const char* text = GetMP3LastError();
    return text ? text : "";
}

void ReportFailure(const std::string& text, bool showErrors, std::string& errorText)
{
    errorText = text;
    if (showErrors && !text.empty())
        importwork::ShowError(text);
}

}  // namespace

int DecodeMp3File(const char* source, std::string& workPath, int* status, HWND owner, bool showErrors,
                  std::string& errorText)
{
    const std::string work = importwork::NewWorkPath(".wav");
    if (work.empty())
        return 0;
    int result = 0;
    if (status)
        *status = kImportStatusNone;
    {
        ImportProgressScope progress(owner, IDS_IMPORT_DECODING, true);
        SetMP3Encode_ProgressCallbackFunc(Mp3ProgressCallback, nullptr);
        result = MP3Decode(source, work.c_str(), status);
        SetMP3Encode_ProgressCallbackFunc(nullptr, nullptr);
    }
    workPath = work;
    const bool cancelled = status && *status != kImportStatusNone;
    if (!result || cancelled) {
        importwork::RemoveWorkFile(work);
        // A cancel is the user's own doing: no message for it.
        if (!cancelled)
            ReportFailure(LastMp3Error(), showErrors, errorText);
        return 0;
    }
    return result;
}

int DecodeMp3Stream(const char* source, std::string& workPath, int* status, HWND owner, bool showErrors,
                    std::string& errorText)
{
    int rate = 0;
    int channels = 0;
    std::uint64_t frames = 0;
    if (!MP3StreamDecode_Start(source, rate, channels, frames))
        return 0;
    std::uint64_t ended = 0;
    const std::string work = importwork::NewWorkPath(".qrw");
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(channels);
    format.nSamplesPerSec = static_cast<DWORD>(rate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = static_cast<WORD>(channels * 2);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    format.cbSize = 0;
    MMCKINFO_D riff{};
    MMCKINFO_D data{};
    const HFILE_D file = work.empty() ? 0 : CreateWorkWaveFile(work.c_str(), &riff, &data, &format, true);
    if (!file) {
        // The stream is the process's only one: free it for the next decode.
        MP3StreamDecode_End(ended);
        return 0;
    }
    if (status)
        *status = kImportStatusNone;

    const std::uint64_t expected = frames * format.nBlockAlign;
    std::uint64_t written = 0;
    bool finishedStream = false;
    bool cancelled = false;
    bool failed = false;
    std::string failure;
    {
        ImportProgressScope progress(owner, IDS_IMPORT_DECODING, true);
        if (progress.Dialog())
            progress.Dialog()->SetRange(0, kDialogSpan);
        // The decoder's blocks are collected and written in large runs: one
        // write per block would cost a system call each.
        std::vector<unsigned char> stage(kStreamBlockBytes * kStageBlocks);
        std::size_t staged = 0;
        auto flush = [&] {
            const bool ok = staged == 0 ||
                            mmioWrite_D(file, stage.data(), static_cast<std::int64_t>(staged)) ==
                                static_cast<std::int64_t>(staged);
            staged = 0;
            return ok;
        };
        while (!finishedStream) {
            int finished = 0;
            const int bytes = MP3StreamDecode(stage.data() + staged, kStreamBlockBytes, finished);
            if (bytes < 0) {
                failed = true;
                failure = LastMp3Error();
                break;
            }
            staged += static_cast<std::size_t>(bytes);
            finishedStream = finished != 0;
            if ((finishedStream || stage.size() - staged < static_cast<std::size_t>(kStreamBlockBytes)) && !flush()) {
                failed = true;
                break;
            }
            written += static_cast<std::uint64_t>(bytes);
            if (ImportWaitDialog* dialog = progress.Dialog()) {
                dialog->SetProgress(written, expected);
                if (dialog->IsCancelled()) {
                    cancelled = true;
                    break;
                }
            } else if (expected) {
                progress.Step(static_cast<int>(std::min<std::uint64_t>(100, written * 100 / expected)));
            }
        }
        MP3StreamDecode_End(ended);
        if (!wvClose_D(nullptr, file, &riff, &data, static_cast<std::int64_t>(written), nullptr, 0, nullptr, 0,
                       nullptr, nullptr))
            failed = true;
    }
    workPath = work;
    if (cancelled && status)
        *status = kImportStatusCancelled;
    if (failed || cancelled || !finishedStream) {
        importwork::RemoveWorkFile(work);
        if (failed)
            ReportFailure(failure, showErrors, errorText);
        return 0;
    }
    return 1;
}
