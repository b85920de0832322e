#include "ImportWorkFile.h"

#include "document/ImportConverters.h"
#include "document/ImportMediaConverters.h"
#include "document/ImportProgress.h"
#include "resource_import.h"

#include "VxWaveCore/FormatRecord.h"
#include "winui/Resources.h"

#include <strings.h>

#include <cstring>

namespace {

constexpr int kKindWma = 10;
constexpr int kStatusDriveFull = 2;
constexpr int kStepReaderStopped = 4;

// The services of the movie decode now running, for its progress adapter.
const ImportMediaServices* runningServices = nullptr;

bool HasExtension(LPCSTR path, const char* extension)
{
    const char* dot = std::strrchr(path, '.');
    return dot && strcasecmp(dot, extension) == 0;
}

}  // namespace

void MovieProgressCallback(const MovieDecodeProgress& progress, int& status)
{
    ImportWaitDialog* dialog = GetImportWaitDialog();
    if (!dialog)
        return;
    dialog->SetProgressWithTime(progress.bytesWritten, progress.msWritten, progress.msTotal);
    PumpImportMessages();
    status = dialog->IsCancelled() ? kImportStatusCancelled : kImportStatusNone;
    if (!status && runningServices && runningServices->workFolderFreeBytes() == 0)
        status = kStatusDriveFull;
}

int DecodeMovieOrWmaFile(LPCSTR source, std::string& workPath, int* status, HWND owner,
                         const ImportMediaServices& services)
{
    int localStatus = kImportStatusNone;
    int* st = status ? status : &localStatus;
    *st = kImportStatusNone;
    // Without the source's format there is nothing to decode into.
    CQVTWAVEFORMATEX format{};
    std::int64_t frames = 0;
    int subtype = 0;
    if (!services.movieInfo(&format, &frames, &subtype, source))
        return 0;
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.Adjust();

    const std::string work =
        importwork::NewWorkPath(services.fitsClassicWaveLimit(source, kKindWma) ? ".wav" : ".qrw");
    if (work.empty())
        return 0;
    int result = 0;
    {
        // The movie converters show progress only in the wait dialog.
        ImportProgressScope progress(owner, IDS_IMPORT_DECODING, false);
        runningServices = &services;
        if (!HasExtension(source, ".wmv")) {
            int step = 0;
            int error = 0;
            result = services.wmaDecode(work.c_str(), &format, source, st, MovieProgressCallback, &step, &error);
            if (!result && step == kStepReaderStopped && *st == kImportStatusNone)
                result = services.movieDecode(work.c_str(), &format, source, st, MovieProgressCallback);
        } else {
            result = services.movieDecode(work.c_str(), &format, source, st, MovieProgressCallback);
        }
        runningServices = nullptr;
    }
    workPath = work;
    const int reported = *st;
    if (*st == kStatusDriveFull)
        *st = kImportStatusNone;
    if (reported != kImportStatusNone || !result) {
        // A damaged source keeps what was written for the caller to open.
        if (reported != kImportStatusDamaged)
            importwork::RemoveWorkFile(work);
        return 0;
    }
    return result;
}

int Decode3gpFile(LPCSTR source, std::string& workPath, int* status, HWND owner, bool showErrors,
                  std::string& errorText, const ImportMediaServices& services)
{
    int localStatus = kImportStatusNone;
    int* st = status ? status : &localStatus;
    const std::string work = importwork::NewWorkPath(".wav");
    if (work.empty())
        return 1;
    *st = kImportStatusNone;
    int result = 0;
    {
        ImportProgressScope progress(owner, IDS_IMPORT_DECODING, true);
        result = services.decode3gpp(source, work.c_str(), 0, 0, DecodeProgressCallback, st);
    }
    workPath = work;
    if (result == 0 && *st == kImportStatusNone)
        return 0;
    importwork::RemoveWorkFile(work);
    if (result != 0) {
        errorText = winui::LoadResourceString(result == -1 ? IDS_IMPORT_UNDECODABLE_AAC : IDS_IMPORT_DECODING_FAILED);
        if (showErrors)
            importwork::ShowError(errorText);
        *st = kImportStatusCancelled;
    }
    return 1;
}
