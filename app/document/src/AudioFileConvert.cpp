// CAudioFile into PCM WAVE work files.
#include "document/AudioFiles.h"

#include "ImportWorkFile.h"
#include "PercentProgress.h"
#include "document/ImportProgress.h"
#include "resource_shell_dialogs.h"

namespace {

// Reads the header from the start of the stream and writes the wave; the
// target is removed again when that fails.
int ConvertInto(CAudioFile& file, std::FILE* stream, const std::string& target, AudioFileProgress progress,
                void* context)
{
    if (!stream || target.empty() || std::fseek(stream, 0, SEEK_SET) != 0 || file.ReadHeader() != 1)
        return 0;
    if (file.WriteWaveFile(target.c_str(), progress, context))
        return 1;
    importwork::RemoveWorkFile(target);
    return 0;
}

}  // namespace

int CAudioFile::ConvertToWorkWave(std::string& workPath)
{
    const std::string work = importwork::NewWorkPath("");
    importwork::PercentDialogProgress dialog(
        CreateImportPercentDialog(IDS_CONVERTING_AUDIO, importwork::MainWindowHandle()), nullptr, nullptr);
    if (!ConvertInto(*this, m_pFile, work, importwork::PercentDialogProgress::Callback, &dialog))
        return 0;
    workPath = work;
    return 1;
}

int CAudioFile::ConvertToWave(std::string& path, AudioFileProgress progress, void* context)
{
    const std::string target = path.empty() ? importwork::NewWorkPath("") : path;
    if (!ConvertInto(*this, m_pFile, target, progress, context))
        return 0;
    path = target;
    return 1;
}
