#include "WorkFileRewrite.h"

#include "document/DocumentWriter.h"
#include "document/SampleFileBuffer.h"
#include "document/WorkFileNames.h"
#include "editor/WaveEditorModel.h"
#include "resource_editor_model.h"

#include "VxWaveCore/MultiFormatWriter.h"
#include "VxWaveCore/WaveFile.h"
#include "winui/WinApp.h"

#include <cstdio>
#include <vector>

namespace {

// A whole number of frames for every frame size up to 4 channels of 32 bits.
constexpr std::int64_t kBlockBytes = 2400;

} // namespace

std::string NewWorkFileName(bool withWav)
{
    char name[MAX_PATH] = {};
    MakeWorkTempFileName(name, static_cast<DWORD>(-1));
    if (!name[0]) {
        AfxMessageBox(IDS_EDIT_TEMP_FILE_FAILED, MB_OK | MB_ICONERROR);
        return {};
    }
    return withWav ? std::string(name) + ".wav" : std::string(name);
}

int FlattenSelection(const WaveEditorModel& model, const std::string& path, std::int64_t s, std::int64_t e,
                     double gain, double curve, int fadeOut, int startLevel, int endLevel)
{
    DocumentWriteSource source;
    source.document = &model.Document();
    const int result = FlattenDocumentToFile(source, path.c_str(), s, e, gain, curve, fadeOut, 1, startLevel,
                                             endLevel, 1, 1);
    if (result == FLATTEN_FAILED)
        AfxMessageBox(IDS_EDIT_WRITE_FAILED, MB_OK);
    return result;
}

bool RewriteWorkFile(const std::string& source, const std::string& target, bool backwards,
                     const BlockTransform& transform)
{
    WAVEFORMATEX format{};
    std::int64_t frames = 0;
    std::int64_t dataOffset = 0;
    DWORD sampleCode = 0;
    const HFILE_D in = wvOpenFileAndSeek_D(source.c_str(), 0, &format, &frames, &dataOffset, 0, nullptr, nullptr,
                                           &sampleCode, nullptr);
    if (!in)
        return false;
    const int frameBytes = format.nChannels * (format.wBitsPerSample / 8);
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    if (frameBytes <= 0 || !CreateOutputWaveFile(target.c_str(), &format, &writer, 0, 1, FALSE, nullptr)) {
        mmioClose_D(in, 0);
        return false;
    }
    const std::int64_t total = frames * frameBytes;
    std::vector<unsigned char> block(static_cast<std::size_t>(kBlockBytes));
    bool ok = true;
    // The first block is the partial one: the last in file order.
    const std::int64_t firstBytes = total > 0 ? (total - 1) % kBlockBytes + 1 : 0;
    std::int64_t position = backwards ? total - firstBytes : 0;
    std::int64_t bytes = firstBytes;
    if (!backwards)
        mmioSeek_D(in, dataOffset, 0);
    for (std::int64_t done = 0; ok && done < total; done += bytes) {
        if (done > 0) {
            bytes = kBlockBytes;
            position = backwards ? position - kBlockBytes : position;
        }
        if (backwards)
            mmioSeek_D(in, dataOffset + position, 0);
        int widened = 0;
        ok = _wvRead_D(in, sampleCode, nullptr, block.data(), &widened, bytes) == bytes &&
             transform(block.data(), bytes, frameBytes, format.nChannels) &&
             wvWriteMultiFile_D(&writer, block.data(), bytes) == bytes;
    }
    mmioClose_D(in, 0);
    ok = CloseOutputWaveFile(&writer, nullptr, 0, nullptr, 0, nullptr) != 0 && ok;
    std::remove(source.c_str());
    if (!ok)
        std::remove(target.c_str());
    return ok;
}

bool SpliceByChannel(WaveEditorModel& model, std::int64_t s, std::int64_t e, const std::string& path)
{
    WaveDocument& doc = model.Document();
    const char* file = path.c_str();
    if (doc.GetChannels() < 2 || model.GetSelectionChannel() == SELECT_LEFT)
        return doc.ReplaceRange(s, e, file, DOC_CHANNEL_LEFT, true, true);
    if (model.GetSelectionChannel() == SELECT_RIGHT)
        return doc.ReplaceRange(s, e, file, DOC_CHANNEL_RIGHT, true, true);
    return doc.ReplaceRange(s, e, file, DOC_CHANNEL_LEFT, true, true) &&
           doc.ReplaceRange(s, e, file, DOC_CHANNEL_RIGHT, false, true);
}
