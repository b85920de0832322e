#include "ImportWorkFile.h"
#include "SystemErrorText.h"

#include "document/ImportConverters.h"
#include "document/ImportProgress.h"
#include "resource_import.h"

#include "qvtExtractAudioFile/qvtExtractAudioFile.h"
#include "winui/Resources.h"

bool ExtractVideoAudio(const char* source, std::string& workPath, int* status, HWND owner, bool showErrors,
                       std::string& errorText)
{
    const std::string work = importwork::NewWorkPath(".wav");
    if (work.empty())
        return false;
    if (status)
        *status = kImportStatusNone;
    int result = 0;
    {
        ImportProgressScope progress(owner, IDS_IMPORT_DECODING, true);
        result = qvtExtractAudioFileA(source, work.c_str(), 0, 0, 16, ExtractProgressCallback, status);
    }
    if (status && *status != kImportStatusNone) {
        importwork::RemoveWorkFile(work);
        return false;
    }
    if (result != 0) {
        importwork::RemoveWorkFile(work);
        errorText = result < 0 ? winui::LoadResourceString(IDS_IMPORT_NO_CODEC) : importwork::SystemErrorText(result);
        if (errorText.empty())
            errorText = "Error " + std::to_string(result);
        if (showErrors)
            importwork::ShowError(errorText);
        return false;
    }
    workPath = work;
    return true;
}
