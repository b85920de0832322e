#include "OpenDsd.h"

#include "document/FileKinds.h"
#include "document/ImportDsdConverter.h"
#include "editor/OpenFile.h"
#include "editor/WaveEditorModel.h"
#include "playback/MonitoringPause.h"
#include "resource_editor_model.h"
#include "resource_import.h"

#include "VxDSD/VxDSD.h"
#include "winui/WinApp.h"

#include <filesystem>

namespace {

constexpr std::uint32_t kDsdBlockSize = 4096;

} // namespace

int PcmRateForDsd(int dsdRate)
{
    return dsdRate % 44100 == 0 ? 44100 : 48000;
}

bool IsDsdKind(int kind)
{
    return kind == EDFILE_DSF || kind == EDFILE_DSDIFF || kind == EDFILE_WSD;
}

int ImportDsdFile(WaveEditorModel& model, const char* source, std::string* work, const OpenOptions& options,
                  bool* reported)
{
    DSD_INFO info{};
    if (DSDInfo(source, &info) != 0 || info.channels < 1 || info.sampleRate <= 0) {
        // The file's fault, not the work drive's.
        CString why;
        why.LoadString(IDS_HEADER_DSD_LAYOUT);
        CString message;
        message.Format(IDS_EDIT_FILE_DAMAGED_BECAUSE, why.GetString(), source);
        AfxMessageBox(message, MB_OK | MB_ICONERROR);
        *reported = true;
        return 0;
    }
    int rate = PcmRateForDsd(info.sampleRate);
    int bits = 16;
    int caption = IDS_EDIT_DSD_READING;
    if (AfxMessageBox(IDS_EDIT_DSD_DECODE_QUESTION, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        model.nativeDsd = false;
        bits = 24;
        if (options.chooseDecodeFormat && !options.chooseDecodeFormat(&rate, &bits)) {
            *reported = true; // cancelled in the dialog
            return 0;
        }
        caption = IDS_IMPORT_DECODING;
    } else {
        model.nativeDsd = true;
    }
    const double seconds = static_cast<double>(info.sampleCount) / info.sampleRate;
    // Above the classic limit the PCM work file takes the own 64-bit layout.
    const bool layout64 =
        info.channels * static_cast<double>(rate) * (bits / 8) * seconds > static_cast<double>(kClassicWaveByteLimit);
    int status = 0;
    // The converter tells its failures; a cancel is silent.
    *reported = true;
    const MonitoringPause pause(options.monitor);
    return DsdToPcmFile(source, *work, layout64, &status, nullptr, info.channels, rate, bits, caption, true);
}

bool TakeDsdSource(WaveEditorModel& model, const char* source, WaveSegmentDsdInfo* segmentDsd)
{
    DSD_INFO info{};
    if (DSDInfo(source, &info) != 0)
        return false;
    model.bitRate = static_cast<std::uint32_t>(info.sampleRate);
    if (model.fileKind == EDFILE_DSF && DSDTag(source, &model.Tags().dsd) != -1)
        model.Tags().FillTagRecords(EDFILE_DSF);
    WaveDocument& doc = model.Document();
    doc.Dsd() = WaveDocumentDsd{};
    if (!model.nativeDsd) {
        // The document is plain PCM from now on, named after its source.
        model.fileKind = EDFILE_WAVE;
        model.sourcePath = std::filesystem::path(source).replace_extension(".wav").string();
        return true;
    }
    WaveDocumentDsd& dsd = doc.Dsd();
    dsd.dsdRate = static_cast<DWORD>(info.sampleRate / 16);
    dsd.dsdLength = static_cast<std::uint64_t>(info.sampleCount);
    dsd.blockSize = kDsdBlockSize;
    dsd.channelCount = static_cast<DWORD>(info.channels);
    dsd.formatCode = static_cast<DWORD>(info.fileType);
    dsd.text = source;
    segmentDsd->dsdRate = static_cast<std::int32_t>(dsd.dsdRate);
    segmentDsd->dsdLength = dsd.dsdLength;
    segmentDsd->blockSize = kDsdBlockSize;
    segmentDsd->channelCount = dsd.channelCount;
    segmentDsd->formatCode = info.fileType;
    segmentDsd->text = source;
    return true;
}
