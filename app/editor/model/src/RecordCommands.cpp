#include "editor/RecordCommands.h"

#include "OpenDsd.h"
#include "WorkFileRewrite.h"
#include "document/FileKinds.h"
#include "document/ImportDsdConverter.h"
#include "document/PeakFormat.h"
#include "document/WorkFileNames.h"
#include "editor/MixerStateLink.h"
#include "editor/WaveEditorModel.h"
#include "playback/MonitoringPause.h"
#include "playback/WaveOperationController.h"
#include "playback/WorkDriveSpace.h"
#include "playbackdevices/AsioDeviceEngine.h"
#include "playbackdevices/DeviceSettings.h"
#include "resource_document.h"
#include "resource_editor_model.h"
#include "resource_playback.h"
#include "resource_import.h"
#include "shell/WorkFolder.h"

#include "VxWaveCore/FormatRecord.h"
#include "VxWaveCore/RecordingBuffer.h"
#include "VxDSD/VxDSD.h"
#include "VxWaveCore/WaveFile.h"
#include "win32/files.h"
#include "winui/WinApp.h"

#include <algorithm>
#include <limits>
#include <sys/stat.h>

namespace {

constexpr int kFramesPerBlock = 0x40000;
constexpr std::int64_t kReservedBytes = 10240;

std::int64_t FileFrames(const std::string& path)
{
    DWORD rate = 0;
    WORD channels = 0;
    WORD bits = 0;
    WORD tag = 0;
    std::int64_t frames = 0;
    std::int64_t position = 0;
    DWORD code = 0;
    const int status = GetWaveAttr_D(path.c_str(), &rate, &channels, &bits, &frames, &position, &tag, &code);
    return status == 2 || status == 3 ? frames : 0;
}

bool FileExists(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

// Consecutive free work names: the first record file, the spill file and,
// when asked for, the DSF file (the next name with ".dsf" added).
bool TakeWorkNames(std::string* first, std::string* spill, std::string* dsf)
{
    char name[MAX_PATH] = {};
    const DWORD number = MakeWorkTempFileName(name, static_cast<DWORD>(-1));
    *first = name;
    char next[MAX_PATH] = {};
    const DWORD second = number != 0xFFFFFFFFu ? MakeWorkTempFileName(next, number + 1) : number;
    *spill = next;
    if (dsf) {
        char third[MAX_PATH] = {};
        if (second != 0xFFFFFFFFu)
            MakeWorkTempFileName(third, second + 1);
        *dsf = third[0] ? std::string(third) + ".dsf" : std::string();
    }
    if (first->empty() || spill->empty() || (dsf && dsf->empty())) {
        AfxMessageBox(IDS_EDIT_TEMP_FILE_FAILED, MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

bool InsertByChannel(WaveEditorModel& model, std::int64_t at, const std::string& path)
{
    WaveDocument& doc = model.Document();
    const char* file = path.c_str();
    if (doc.GetChannels() < 2 || model.GetSelectionChannel() == SELECT_LEFT)
        return doc.InsertFile(at, file, DOC_CHANNEL_LEFT, true, true);
    if (model.GetSelectionChannel() == SELECT_RIGHT)
        return doc.InsertFile(at, file, DOC_CHANNEL_RIGHT, true, true);
    return doc.InsertFile(at, file, DOC_CHANNEL_BOTH, true, true);
}

// The recorded DSF file decoded into the first record file, the document's
// PCM proxy of it; the document then plays the DSF file itself.
bool DecodeDsfRecording(WaveDocument& doc, const std::string& dsfPath, std::string& firstPath,
                        CWaveOperationController& controller)
{
    DSD_INFO info{};
    if (DSDInfo(dsfPath.c_str(), &info) != 0 || info.sampleRate <= 0 || info.channels < 1)
        return false;
    const int rate = PcmRateForDsd(info.sampleRate);
    const double seconds = static_cast<double>(info.sampleCount) / info.sampleRate;
    // Above the classic limits the PCM proxy takes the own 64-bit layout.
    const bool layout64 = info.channels * static_cast<double>(rate) * 2.0 * seconds >
                              static_cast<double>(kClassicWaveByteLimit) ||
                          rate * seconds > static_cast<double>(kClassicWaveFrameLimit);
    int status = 0;
    const MonitoringPause pause(&controller);
    if (!DsdToPcmFile(dsfPath.c_str(), firstPath, layout64, &status, nullptr, info.channels, rate, 16,
                      IDS_IMPORT_DECODING, false)) {
        DeleteFileA(firstPath.c_str());
        return false;
    }
    doc.Dsd().text = dsfPath;
    doc.Dsd().dsdLength = static_cast<std::uint64_t>(info.sampleCount);
    return true;
}

} // namespace

std::int64_t RecordingByteLimit(std::int64_t freeBytes, std::int64_t documentFrames, int channels, int bits,
                                int dsdRate, int rate)
{
    const std::int64_t frameBytes = std::int64_t{bits} * channels / 8;
    if (frameBytes <= 0)
        return 0;
    const std::int64_t documentBytes = (dsdRate ? documentFrames : std::int64_t{bits} * documentFrames) * channels / 8;
    std::int64_t half = (freeBytes - documentBytes) / 2;
    if (dsdRate && rate > 0)
        half = static_cast<std::int64_t>(static_cast<double>(half) / ((16.0 * dsdRate / rate) / 16.0 + 1.0));
    if (half <= 0)
        return 0;
    const std::int64_t frames = FramesFittingWithPeakData(half / frameBytes, channels, 16);
    return frames * frameBytes - kReservedBytes;
}

DocumentRecording::DocumentRecording() = default;

DocumentRecording::~DocumentRecording() = default;

int DocumentRecording::Start(WaveEditorModel& model, CWaveOperationController& controller,
                             const RecordSettings& settings, HWND notifyWindow)
{
    WaveDocument& doc = model.Document();
    // A DSD-native document records one-bit input, which only the low-latency driver delivers.
    const int dsdRate = static_cast<int>(doc.Dsd().dsdRate);
    if (dsdRate != 0 && !IsAsioOutputSelected()) {
        AfxMessageBox(IDS_RECORD_DSD_NEEDS_NATIVE_DRIVER, MB_OK | MB_ICONERROR);
        return 0;
    }
    if (dsdRate != 0 && !HasAsioInputChannels()) {
        AfxMessageBox(IDS_RECORD_DSD_NO_INPUT_PAIR, MB_OK | MB_ICONERROR);
        return 0;
    }
    if (buffer_ || controller.GetRecordingOperation())
        return 0;

    const int channels = doc.GetChannels();
    const int bits = doc.GetBits();
    const int rate = static_cast<int>(doc.GetRate());
    const std::int64_t byteLimit =
        RecordingByteLimit(WorkDriveFreeBytes(), doc.GetLength(), channels, bits, dsdRate, rate);
    if (byteLimit <= 0) {
        CString text;
        const std::string folder = AppWorkFolder().Path();
        text.Format(IDS_RECORD_NO_WORK_SPACE, folder.empty() ? '?' : folder[0]);
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        return 0;
    }

    const std::int64_t maxFrames = doc.GetMaxEditableFrames();
    std::int64_t start = model.GetCursorFrame();
    std::int64_t length = maxFrames;
    std::int64_t selStart = -1;
    std::int64_t selEnd = -1;
    model.GetSelection(&selStart, &selEnd, nullptr);
    const bool selected = model.HasSelection();
    if (selected) {
        start = selStart;
        length = selEnd - selStart;
    } else if (settings.autoStopMilliseconds > 0) {
        length = settings.autoStopMilliseconds * doc.GetRate() / 1000;
    }
    // The recording may not take the document past its editable length.
    if (maxFrames < length + doc.GetLength())
        length = maxFrames - doc.GetLength();
    if (length <= 0) {
        doc.CheckEditableLength(maxFrames + 1);
        return 0;
    }

    dsfPath_.clear();
    if (!TakeWorkNames(&firstPath_, &spillPath_, dsdRate ? &dsfPath_ : nullptr))
        return 0;

    model.transportStart = start;
    CaptureMixerState(model);
    model.PushUndo(IDS_UNDO_RECORD);
    model.modified = true;

    const CQVTWAVEFORMATEX format(static_cast<WORD>(channels), doc.GetRate(), static_cast<WORD>(bits), 0);
    buffer_ = std::make_unique<CQVTAudioMemoryBufferManager>();
    if (!buffer_->Create(&format, spillPath_.c_str(), 1, kFramesPerBlock, settings.memoryFrames,
                         doc.GetLock(), dsfPath_.c_str())) {
        buffer_.reset();
        AfxMessageBox(IDS_EDIT_TEMP_FILE_FAILED, MB_OK | MB_ICONERROR);
        return 0;
    }
    std::int64_t rangeStart = 0;
    std::int64_t rangeEnd = kOpenEnd;
    WaveDocument* target = nullptr;
    if (settings.intoDocument) {
        target = &doc;
        rangeStart = selected ? selStart : start;
        rangeEnd = selected ? selEnd : kOpenEnd;
    } else if (dsdRate) {
        // The controller takes its DSD rate from the document.
        target = &doc;
    }
    frameLimit_ = std::min(byteLimit / format.nBlockAlign, length);
    // One-bit input is limited in bytes of one channel.
    if (dsdRate)
        frameLimit_ = frameLimit_ * (16 * std::int64_t{dsdRate} / rate) / 8;
    inserting_ = !settings.overRecord && !selected && !settings.intoDocument;

    const int result = controller.StartRecording(buffer_.get(), settings.inputDevice, &format, frameLimit_, target,
                                                 rangeStart, rangeEnd, notifyWindow, controller.IsRecordPaused(),
                                                 settings.preRecordMilliseconds);
    if (result <= 0) {
        char text[200] = {};
        controller.GetOperationErrorText(result, text, sizeof text);
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        buffer_.reset();
        return 0;
    }
    newRecording_ = doc.GetLength() == 0;
    model.transportRunning = true;
    model.recording = true;
    model.cursorTimer.RecordingStarted();
    return 1;
}

std::int64_t DocumentRecording::Finish(WaveEditorModel& model, CWaveOperationController& controller)
{
    if (!buffer_)
        return 0;
    model.transportRunning = false;
    model.recording = false;
    WaveDocument& doc = model.Document();
    buffer_->AdjustPutSample();
    std::int64_t first = 0;
    std::int64_t spill = 0;
    if (!dsfPath_.empty()) {
        // The one-bit input went to the DSF file; the converter tells its own failures.
        buffer_.reset();
        if (!DecodeDsfRecording(doc, dsfPath_, firstPath_, controller))
            return 0;
        first = FileFrames(firstPath_);
    } else {
        const bool written = buffer_->CreateWavFile(firstPath_.c_str(), nullptr) != 0;
        // Deleting the buffer closes the spill file, which stays for the splice.
        buffer_.reset();
        // A full work drive leaves what fit before it as a whole file, kept.
        first = FileExists(firstPath_) ? FileFrames(firstPath_) : 0;
        spill = FileExists(spillPath_) ? FileFrames(spillPath_) : 0;
        if (!written)
            CWaveOperationController::ShowWorkDriveMessage(IDS_RECORD_WRITE_FAILED, MB_OK | MB_ICONEXCLAMATION);
    }
    if (first + spill == 0)
        return 0;

    const std::int64_t s = model.transportStart;
    bool done = true;
    if (inserting_) {
        done = (first == 0 || InsertByChannel(model, s, firstPath_)) &&
               (spill == 0 || InsertByChannel(model, s + first, spillPath_));
    } else {
        // What starts at the document's end replaces nothing there and is appended.
        const auto overwrite = [&](std::int64_t at, std::int64_t frames, const std::string& path) {
            return at >= doc.GetLength() ? InsertByChannel(model, at, path)
                                         : SpliceByChannel(model, at, at + frames, path);
        };
        done = (first == 0 || overwrite(s, first, firstPath_)) &&
               (spill == 0 || overwrite(s + first, spill, spillPath_));
    }
    doc.PadChannelsToLength();
    if (inserting_ && done)
        model.Markers().ShiftFrom(s, first + spill, true);
    model.Markers().ClearStates();
    model.NotifyMarkersChanged();
    model.NotifyDocumentChanged(newRecording_);
    return done ? first + spill : 0;
}

std::int64_t DocumentRecording::Stop(WaveEditorModel& model, CWaveOperationController& controller)
{
    if (!buffer_)
        return 0;
    int writeOk = 0;
    controller.StopOperationAndReport(1, kInputSlot, &writeOk);
    return Finish(model, controller);
}
