#include "ImportWorkFile.h"

#include "document/ImportConverters.h"
#include "document/ImportProgress.h"
#include "resource_import.h"

#include "VxOggVorbis/VxOggVorbis.h"

int DecodeOggFile(const char* source, std::string& workPath, int* status, HWND owner)
{
    const std::string work = importwork::NewWorkPath(".wav");
    if (work.empty())
        return 0;
    if (status)
        *status = kImportStatusNone;
    int result = 0;
    {
        // The Ogg converter shows no status-bar progress.
        ImportProgressScope progress(owner, IDS_IMPORT_DECODING, false);
        SetOggProgressCallbackFunc(OggProgressCallback);
        result = OggDecode(source, work.c_str(), status);
        SetOggProgressCallbackFunc(nullptr);
    }
    workPath = work;
    if (!result || (status && *status != kImportStatusNone)) {
        importwork::RemoveWorkFile(work);
        return 0;
    }
    return result;
}

int DecodeFlacFile(const char* source, std::string& workPath, FLACVorbisComment* comment, int* status, HWND owner)
{
    const std::string work = importwork::NewWorkPath(".wav");
    if (work.empty())
        return 0;
    if (status)
        *status = kImportStatusNone;
    int result = 0;
    {
        ImportProgressScope progress(owner, IDS_IMPORT_DECODING, true);
        result = FLAC_Decode(source, work.c_str(), comment, status, DecodeProgressCallback);
    }
    workPath = work;
    if (!result)
        importwork::RemoveWorkFile(work);
    return result;
}
