// The application's single audio controller: it accepts every play, preview,
// render, record and monitor request, runs at most one output and one input
// operation, and owns the live effect slots, the input faders, the rate and
// time factors and the monitoring state. Called on the user-interface thread.
#pragma once

#include "playback/OperationRequest.h"

#include "VxWaveCore/TransportBase.h"
#include "win32/mmreg.h"
#include "win32/types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

class CQVTNewImmWaveOperation;
class CQVTSeqFilterManager50;
class CLibraryFilter;
class WaveDocument;
class OperationStart;
class CAsioDuplexStream;

enum WaveOperationSlot : int { kOutputSlot = 0, kInputSlot = 1 };

// Start results: 1 started (or finished), 2 cancelled, 0 and below errors,
// shown as string 21301 - code.
enum WaveOperationResult : int {
    kOperationStarted = 1,
    kOperationCancelled = 2,
    kOperationError = 0,
    kOperationSlotBusy = -1,
    kOperationWriteFailed = -4,
    kOperationNoMemory = -5,
    kOperationInputFormat = -6,
    kOperationNoInputDevice = -7,
    kOperationInputBusy = -8,
    kOperationOutputFormat = -9,
    kOperationNoOutputDevice = -10,
    kOperationOutputBusy = -11,
    kOperationAsioOutputFailed = -12,
    kOperationFileFailed = -13,
    kOperationAsioFailed = -14,
    kOperationNoSpace = -15,
    kOperationRecordWriteFailed = -16,
    kOperationTooLongForEffect = -17,
    kOperationNoSongRenderer = -18,
    kOperationNoSynthesizer = -19,
    // E_FAIL of the parameter calls.
    kOperationFailedResult = static_cast<int>(0x80004005u),
};

inline constexpr int kOperationErrorStringBase = 21301;

class CWaveOperationController {
public:
    CWaveOperationController();
    ~CWaveOperationController();
    CWaveOperationController(const CWaveOperationController&) = delete;
    CWaveOperationController& operator=(const CWaveOperationController&) = delete;

    // Start calls; the request may live on the caller's stack.
    int StartOutputOperation(WAVEOPERATIONREQUESTSTRUCT* request, int mode = 0);
    int StartInputOperation(WAVEOPERATIONREQUESTSTRUCT* request, int mode);

    // Wrappers that fill a request and start it.
    // A file rendered through the main effect (PlayFile) or the playlist
    // effect (PlayFileEx); the two differ in nothing else.
    int PlayFile(const char* target, const WAVEFORMATEX* format, const char* source, int useMainEffect, int wait,
                 std::int64_t start, std::int64_t end, int leftLevel, int rightLevel, int wideFile,
                 WaveProgressFunction progress, WaveProgressContext* context, const WaveBlockCallback* block,
                 int showProgress, int /*ignored*/, int hostChain)
    {
        return PlayFileThrough(&WAVEOPERATIONREQUESTSTRUCT::useMainEffect, target, format, source, useMainEffect,
                               wait, start, end, leftLevel, rightLevel, wideFile, progress, context, block,
                               showProgress, hostChain);
    }
    int PlayFileEx(const char* target, const WAVEFORMATEX* format, const char* source, int usePlaylistEffect,
                   int wait, std::int64_t start, std::int64_t end, int leftLevel, int rightLevel, int wideFile,
                   WaveProgressFunction progress, WaveProgressContext* context, const WaveBlockCallback* block,
                   int showProgress, int /*ignored*/, int hostChain)
    {
        return PlayFileThrough(&WAVEOPERATIONREQUESTSTRUCT::usePlaylistEffect, target, format, source,
                               usePlaylistEffect, wait, start, end, leftLevel, rightLevel, wideFile, progress,
                               context, block, showProgress, hostChain);
    }
    int RenderDocument(const char* target, const WAVEFORMATEX* format, WaveDocument* document, int useMainEffect,
                       int wait, std::int64_t start, std::int64_t end, int leftLevel, int rightLevel,
                       const WaveOverlayPair* overlay, int overlayLeft, int overlayRight, int overlayMixMode,
                       int wideFile, WaveProgressFunction progress, WaveProgressContext* context,
                       const WaveBlockCallback* block, int showProgress, int ignored, int hostChain, int automation,
                       int automation2);
    int RenderThroughCallback(WaveBlockFunction function, void* user, WaveDocument* document, int framesPerCall,
                              std::int64_t start, std::int64_t end);
    int StartScrubPlayback(int device, const WAVEFORMATEX* format, WaveDocument* document, int useMainEffect,
                           int playOnce, std::int64_t start, std::int64_t end, int ignored, int hostChain);
    int StartPlaylistPlayback(int device, const WAVEFORMATEX* format, WavePlaylistItem* playlist, int startIndex,
                              int usePlaylistEffect, std::int64_t start, HWND notifyWindow, int hostChain);
    int StartRecording(CQVTAudioMemoryBufferManager* memoryTarget, int device, const WAVEFORMATEX* format,
                       std::int64_t recordLimit, WaveDocument* document, std::int64_t start, std::int64_t end,
                       HWND notifyWindow, int startPaused, int preRecordMs);

    // Stops the slot's operation, reports a failed write (warnOnWriteError)
    // and restarts monitoring. writeOk receives the write-OK flag.
    int StopOperationAndReport(int warnOnWriteError, int slot, int* writeOk);
    int StopOperation(int slot);
    int StopOutputOperation(BOOL restartMonitoring);
    int StopInputOperation(BOOL restartMonitoring);
    // For receivers of the end message: TRUE when lParam names the operation
    // now in the slot, so a late message cannot stop a newer operation.
    BOOL IsCurrentOperation(int slot, LPARAM serial) const;

    // Monitoring.
    void RegisterMonitorWindow(HWND window, BOOL on);
    int SetMonitoring(BOOL on, int rate, int tag);
    BOOL IsMonitorWindowSet() const { return monitorWindow_ != nullptr; }
    BOOL IsMonitoringRequested() const { return monitoring_; }
    void SuspendMonitoring();
    void ResumeMonitoring();

    // State.
    BOOL IsAudioBusy() const;
    CQVTNewImmWaveOperation* GetOutputOperation() const { return operations_[kOutputSlot]; }
    CQVTNewImmWaveOperation* GetInputOperation() const { return operations_[kInputSlot]; }
    // The input operation when it records rather than only monitors.
    CQVTNewImmWaveOperation* GetRecordingOperation() const;
    BOOL IsMidiPlaying() const { return songRenderWindow_ != nullptr; }
    LONGLONG GetPosition(CQVTNewImmWaveOperation* operation) const;
    LONGLONG GetSourcePosition(CQVTNewImmWaveOperation* operation) const;
    // The sequencer manager's current tick.
    LONGLONG GetSequencerTick() const;
    // Playlist playback: the track heard (from 1; a gap counts as the pause
    // before its track) and whether that is its pause; 0 without one.
    int GetPlaylistTrack(BOOL* inPause) const;
    // The track changes heard since the start, and whether a pause plays.
    int GetPlaylistTrackOffset(BOOL* transition) const;
    void UpdatePlayRange(std::int64_t start, std::int64_t end, BOOL immediate);
    BOOL GetPlayRange(std::int64_t* start, std::int64_t* end) const;
    // An operation's levels by mode: FMPlayback at its play position (zero
    // once that lies outside the source), FMLatest the input's newest
    // blocks, FMRecording the blocks up to its recording position. Zero and
    // FALSE without an operation or for an offline render's playback meter.
    BOOL GetOperationMeter(QVTFLOATMETER* meter, CQVTNewImmWaveOperation* operation, int mode) const;
    BOOL GetOutputMeter(QVTFLOATMETER* meter) const;
    // The input's newest levels (monitoring or recording); zero and FALSE without one.
    BOOL GetInputMeter(QVTFLOATMETER* meter) const;

    // The spectrum analyser's view of the slot's recent blocks: their format,
    // and a run of samples per channel at a running position. FALSE without
    // an operation.
    BOOL GetOutputFormat(WAVEFORMATEX* format) const;
    BOOL GetInputFormat(WAVEFORMATEX* format) const;
    BOOL ReadOutputAnalysisSamples(std::int64_t position, int count, float* left, float* right) const;
    BOOL ReadInputAnalysisSamples(std::int64_t position, int count, float* left, float* right) const;
    // A processed stereo block handed over by the low-latency engine: 1 when
    // an output operation took it.
    int FeedSpectrum(const float* left, const float* right, int frames);

    // Live effects and factors.
    void SetMainEffect(const GUID& identifier);
    void SetPlaylistEffect(const GUID& identifier);
    int GetMainEffectId(GUID* identifier) const;
    int GetPlaylistEffectId(GUID* identifier) const;
    // The sequencer-side transport object the controller keeps.
    CQVTBaseSeqFilterManager* Sequencer() const;
    CLibraryFilter* GetMainEffect() const { return mainEffect_; }
    // Off refuses while an operation holds the slot.
    void EnableRateScaler(BOOL on);
    void EnableTimeScaler(BOOL on);
    void SetRateScale(double factor);
    void SetTimeScale(double factor);
    double GetRateScale() const { return rateFactor_; }
    double GetTimeScale() const { return timeFactor_; }
    void SetInputLevels(int left, int right);
    void GetInputLevels(int* left, int* right) const;
    void SetPlaylistLoopMode(int mode) { playlistLoopMode_ = mode; }

    // Live effect parameters by bank, rack index and type.
    int SetFilterParameter(int bank, int rackIndex, int type, int kind, int index, int value, int notify);
    int GetFilterParameter(int bank, int rackIndex, int type, int kind, int index, int* out, int flag);
    int LocateFilter(int bank, int rackIndex, int type, CLibraryFilter** slot, int* kind, int* access);

    // Recording.
    int SetRecordPause(BOOL pause);
    BOOL IsRecordPaused() const;
    // Frames an input operation has received; 0 for none or an output operation.
    std::int64_t GetInputFramesReceived(CQVTNewImmWaveOperation* operation) const;
    // The recording's length limit in frames; 0 without a recording.
    std::int64_t GetRecordingEndFrame() const;
    BOOL GetRecordingFormat(WAVEFORMATEX* format) const;

    // Error text of a start result: string 21301 - code with the work drive.
    int GetOperationErrorText(int code, char* buffer, int size) const;

    // String id formatted with the work folder's drive letter as its only argument.
    static int FormatWorkDriveText(UINT id, char* buffer, int size);
    // Shows that text in a message box of the given type.
    static void ShowWorkDriveMessage(UINT id, UINT type);

    // The controller's lock: operations are deleted and factors written under it.
    std::recursive_mutex& Lock() const { return lock_; }
    // The one low-latency stream the output and the input operation share.
    CAsioDuplexStream* AsioStream() const { return asioStream_.get(); }
    // A driver asked for new buffers: operations on the stream are told they
    // ended (monitoring is stopped), and once none is left the buffers are
    // rebuilt and monitoring resumes. TRUE when rebuilt; the UI thread calls it
    // from a timer.
    BOOL ServiceAsioReset();

private:
    friend class OperationStart;

    int PlayFileThrough(std::int32_t WAVEOPERATIONREQUESTSTRUCT::*effect, const char* target,
                        const WAVEFORMATEX* format, const char* source, int useEffect, int wait, std::int64_t start,
                        std::int64_t end, int leftLevel, int rightLevel, int wideFile, WaveProgressFunction progress,
                        WaveProgressContext* context, const WaveBlockCallback* block, int showProgress,
                        int hostChain);
    // retry 0 the request's formats, i >= 1 fallback format i of the slot's side.
    int StartOperation(int slot, WAVEOPERATIONREQUESTSTRUCT* request, int retry);
    // A result after which no further format is tried.
    static bool RetryEnds(int result);
    // Fallback formats 1.. of kind after result, until one ends the retries.
    int TryFallbackFormats(int slot, WAVEOPERATIONREQUESTSTRUCT* request, int kind, int result);
    void StopMonitoringForStart();
    int StartInput(int slot, WAVEOPERATIONREQUESTSTRUCT* request, int retry);
    // The one-bit input of a DSD-native document on the low-latency stream.
    int StartDsdInput(int slot, CQVTNewImmWaveOperation* op, const WAVEOPERATIONREQUESTSTRUCT* request);
    // A new operation put into the slot at once; a failed start takes it out again.
    CQVTNewImmWaveOperation* PlaceNewOperation(int slot);
    int FailStart(int slot, int code);
    int StopAndDeleteOperation(int slot);
    // Worker, sources and devices stopped; the slot's side's overrun cleared.
    void HaltOperation(CQVTNewImmWaveOperation* operation);
    // The host flushed, the meters freed, the operation deleted from its slot.
    void RetireOperation(int slot);
    void DeleteOperation(int slot);
    bool SlotHeldByOperation(const CLibraryFilter* slot) const;
    void ReplaceEffect(CLibraryFilter** slot, GUID* identifier, const GUID& wanted);

    mutable std::recursive_mutex lock_;
    std::unique_ptr<CAsioDuplexStream> asioStream_;
    CQVTSeqFilterManager50* sequencer_;
    std::array<CQVTNewImmWaveOperation*, 2> operations_{nullptr, nullptr};
    GUID mainEffectId_{};
    GUID playlistEffectId_{};
    CLibraryFilter* mainEffect_ = nullptr;
    CLibraryFilter* playlistEffect_ = nullptr;
    int inputMode_ = 1;
    HWND songRenderWindow_ = nullptr;
    WAVEFORMATEX inputFormat_{};
    double rateFactor_ = 1.0;
    double timeFactor_ = 1.0;
    CLibraryFilter* rateScaler_ = nullptr;
    CLibraryFilter* timeScaler_ = nullptr;
    std::int32_t playlistLoopMode_ = 1;
    BOOL monitoring_ = FALSE;
    HWND monitorWindow_ = nullptr;
    int suspendCount_ = 0;
};

// TRUE while an operation plays, records (beyond monitoring) or renders.
BOOL IsAudioBusy(const CWaveOperationController* controller);
