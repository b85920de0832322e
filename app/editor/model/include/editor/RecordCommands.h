// Recording from the input device into a wave editor's document through the
// audio controller: at the cursor (inserting), over the selection, or over
// the rest of the document (overwriting). The input goes into a memory
// buffer that spills to a work file; when the input operation has stopped,
// Finish writes it out and splices both files into the document.
#pragma once

#include "win32/types.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

class CQVTAudioMemoryBufferManager;
class CWaveOperationController;
class WaveEditorModel;

struct RecordSettings {
    bool overRecord = false;             // "Settings"/"OverRec"
    bool intoDocument = false;           // the transport bar's record-into-document switch
    int preRecordMilliseconds = 0;       // "Settings"/"RecPauseMilliSec"
    std::int64_t autoStopMilliseconds = 0; // 0: none
    int inputDevice = 0;
    // Frames kept in memory (whole blocks) before the rest spills to a work file.
    std::int64_t memoryFrames = std::numeric_limits<std::int64_t>::max();
};

class DocumentRecording {
public:
    DocumentRecording();
    ~DocumentRecording();
    DocumentRecording(const DocumentRecording&) = delete;
    DocumentRecording& operator=(const DocumentRecording&) = delete;

    // 1 started; 0 refused (told, nothing changed) or refused by the
    // controller (its text told; the "Record" undo record stays).
    int Start(WaveEditorModel& model, CWaveOperationController& controller, const RecordSettings& settings,
              HWND notifyWindow);
    // After the input operation stopped: writes the recording out and splices
    // it in (input monitoring pauses while a one-bit recording is decoded).
    // The recorded frames; 0 when nothing was recording or recorded.
    std::int64_t Finish(WaveEditorModel& model, CWaveOperationController& controller);
    // Stops the controller's input operation, then Finish.
    std::int64_t Stop(WaveEditorModel& model, CWaveOperationController& controller);

    bool IsRecording() const { return buffer_ != nullptr; }
    // The controller's frame limit of the running recording.
    std::int64_t FrameLimit() const { return frameLimit_; }
    const std::string& FirstFilePath() const { return firstPath_; }
    const std::string& SpillFilePath() const { return spillPath_; }
    const std::string& DsfFilePath() const { return dsfPath_; }

private:
    std::unique_ptr<CQVTAudioMemoryBufferManager> buffer_;
    std::string firstPath_;
    std::string spillPath_;
    // A DSD-native document records into this DSF file; empty otherwise.
    std::string dsfPath_;
    std::int64_t frameLimit_ = 0;
    bool inserting_ = false;
    bool newRecording_ = false;
};

// The most bytes a recording may take on the work drive with freeBytes
// free, for the document's present size (0 or less: no room). A DSD-native
// document (its DSD rate field, the bit rate / 16, over its PCM rate) also
// needs room for the DSF file beside the PCM proxy.
std::int64_t RecordingByteLimit(std::int64_t freeBytes, std::int64_t documentFrames, int channels, int bits,
                                int dsdRate = 0, int rate = 0);
