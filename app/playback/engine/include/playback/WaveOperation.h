// One running play, render or record job of the audio controller: the
// engine's device-operation base specialised with every buffer, position,
// range and target of the job. A worker thread runs the block pipeline while
// the user-interface thread reads positions and sets ranges.
#pragma once

#include "playback/LevelMatrix.h"
#include "playback/OperationRequest.h"

#include "VxWaveCore/FormatNegotiator.h"
#include "VxWaveCore/Locks.h"
#include "VxWaveCore/MultiFormatWriter.h"
#include "VxWaveCore/TransportBase.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CWaveOperationController;
class CLibraryFilter;
class DocumentSourceSlot;
class SongSource;
class StreamSource;
struct SharedSourceRead;
class OperationStart;
class CWaveOutDevice;
class CWaveInDevice;
class CAsioInputRing;
class CAsioDuplexStream;
struct AsioPositionMarks;
class OperationPluginHost;
class CFFTDataMonitor;
class DsdBlockReader;
class DsdInputMeter;
class AsioAheadQueue;
class FillTimes;
struct AsioAheadBlock;

// Inside an operation 0 is success and this failure.
inline constexpr int kOperationFailed = static_cast<int>(0x80004005u);

// How an operation's pipeline ends (see ProduceBlock).
enum class OperationEndState : int { Normal = 0, HostLatency = 1, EffectTail = 2, Finished = 3 };

class CQVTNewImmWaveOperation : public CQVTImmBaseFilterManager {
public:
    explicit CQVTNewImmWaveOperation(CWaveOperationController* controller);
    ~CQVTNewImmWaveOperation() override;

    int IsInputOperation() override { return output_ ? 0 : 1; }
    int IsOutputOperation() override { return output_ ? 1 : 0; }
    int IsDeviceOperation() override { return device_ ? 1 : 0; }
    int IsFileOperation() override { return file_ ? 1 : 0; }
    int SetPlayRange(std::int64_t start, std::int64_t end, int immediately) override;
    int GetFileName(char* buffer) override;
    int GetWriteError(int* out) override;
    long SetLibraryEffect(CLibraryFilter* effect) override;
    int NotifyEnd() override;

    bool IsMemoryOperation() const { return memory_; }
    bool IsCallbackOperation() const { return callback_; }
    bool IsOffline() const { return offline_; }
    void GetTargetFormat(WAVEFORMATEX* format) const;
    void SetEngineScalers(CLibraryFilter* rateScaler, CLibraryFilter* timeScaler);
    CLibraryFilter* GetLiveEffect() const { return liveEffect_; }
    CLibraryFilter* GetRateScalerSlot() const { return rateScaler_; }
    CLibraryFilter* GetTimeScalerSlot() const { return timeScaler_; }

    // Frames delivered to the target (renders) or played (device output).
    std::int64_t GetDevicePosition(int* state, int scaled, int raw, int addFlushed);
    std::int64_t GetSourcePosition(int* state, int scaled, int raw);
    // The range the play cursor is inside, as its last wrap saw it.
    void GetCursorRange(std::int64_t* start, std::int64_t* end);
    // The play cursor is inside the source: not before its start and, unless
    // the playback loops without end, before the document's end.
    bool PlaysInsideItsSource();
    // Playlist playback: the starts of tracks and gaps the device has played
    // past since the first track (0 in it, odd in a gap); -1 for other
    // operations.
    std::int64_t PlaylistStartsPassed();
    std::int64_t GetFramesWritten() const { return framesWritten_; }
    // Device frames the operation has taken in and handled; 0 for an output operation.
    std::int64_t GetInputFramesReceived() const;
    bool IsPaused() const { return paused_; }
    // Frames through the pipeline to the target (a device: queued to it).
    std::int64_t GetFramesPlayed() const { return framesProcessed_; }

    // Identifies this operation in its end message's lParam.
    std::uint32_t Serial() const { return serial_; }
    // Set by the progress display's cancel (1) or a full work drive (2).
    void Cancel(int reason) { cancel_ = reason; }
    int CancelState() const { return cancel_; }
    bool SourceFailed() const { return sourceFailed_; }
    // The recent processed blocks, for the spectrum analyser.
    CFFTDataMonitor* GetSpectrumMonitor() const { return spectrum_.get(); }
    bool WaitForCompletion(int milliseconds);
    // The device side is the controller's low-latency stream.
    bool UsesAsioStream() const { return asio_ && (device_ || !output_); }
    // Driver buffers whose block took longer to produce than the buffer lasts,
    // and input buffers dropped on a full ring.
    int GetAsioOverruns() const { return asioOverruns_; }
    // The longest time one driver buffer took to fill, in microseconds.
    int GetAsioLongestFillMicroseconds() const;
    // Every driver buffer's fill time; null without low-latency playback.
    const FillTimes* GetAsioFillTimes() const { return asioFillTimes_.get(); }
    // Tells the requester that the operation has ended (once).
    void PostEndMessage();
    // One-bit output of a DSD-native document on the low-latency stream: up
    // to bytesPerChannel bytes of each channel in play order, MSB first; the
    // bytes given, fewer once the range has played out (the rest idle
    // pattern), 0 for an operation without a DSD source.
    int ReadDsdBlock(unsigned char* left, unsigned char* right, int bytesPerChannel);

private:
    friend class OperationStart;
    friend class CWaveOperationController;

    // Worker and pipeline.
    int StartWorker();
    void WorkerMain();
    void StopWorker();
    // Waits for a device buffer to come back; false on the stop event.
    bool WaitForBlockEvent();
    // The input device's load after a block of blockMs.
    void MeasureInputLoad(DWORD start, int blockMs);

    // Devices: the wave-out and wave-in objects, or the low-latency stream's
    // sides; 0 or the start's error code.
    int OpenWaveOut(const WAVEOPERATIONREQUESTSTRUCT& request);
    int OpenAsioOutput(const WAVEOPERATIONREQUESTSTRUCT& request);
    int AllocateAsioOutputRing();
    int OpenWaveIn(const WAVEOPERATIONREQUESTSTRUCT& request);
    int OpenAsioInput();
    int AllocateAsioInputRing();
    // The one-bit input of a DSD-native document: the ring of raw slots, the
    // meter converter and the memory target's DSD format; 0 or the error code.
    int PrepareAsioDsdInput();
    bool StartAsioSide();
    void StopDevices();
    std::int64_t DeviceFramesPlayed();
    // The source frames heard so far, by the device's speed-aware clock.
    std::int64_t DeviceSourceFrames();
    // Device frames as a position in the document's range.
    // The loop a position stream last wrapped in: its range and the frames
    // of the passes before it.
    struct PositionWrap {
        std::int64_t start = 0;
        std::int64_t end = kOpenEnd;
        std::int64_t offset = 0;
    };
    std::int64_t PositionInRange(std::int64_t deviceFrames, int raw, PositionWrap& wrap);
    // The range the source plays now (it takes a pending range at its wrap).
    void CurrentSourceRange(std::int64_t* start, std::int64_t* end) const;
    static int AsioOutputCallback(float* block, void* context, AsioPositionMarks* marks);
    static void AsioInputCallback(void* left, void* right, void* context);
    int FillAsioOutput(float* block, AsioPositionMarks* marks);
    int FillAsioDsdOutput(float* block, AsioPositionMarks* marks);
    void NoteAsioBufferAfterEnd();
    // The worker of low-latency playback: keeps the queue of blocks ahead
    // of the driver full; primed is set once it first is (or the end came).
    void AsioAheadMain(std::promise<void>* primed);
    // One produced block into the slot; false when production gave nothing.
    bool ProduceAheadBlock(AsioAheadBlock& slot);
    bool ProcessOneBlock();
    const char* ProduceNextBlock(int* frames, bool* last);
    const char* ProduceBlock(int* frames, bool* last, bool* done);
    void ApplySpeedChange();
    void ReverseBlock(int frames);
    int RunLiveEffect(int frames);
    // The plug-in host stage: frames in the planes through the chains, the
    // host's latency cut from the front; the frames now in the planes.
    int RunPluginHost(int frames);
    void FlushPluginHost();

    // Sources.
    int ReadSourceBlock(char* destination, int bytesWanted, bool* sourceOk);
    int ReadDocumentBlock(char* destination, int bytesWanted);
    int ReadFileBlock(char* destination, int bytesWanted);
    int ReadPlaylistBlock(char* destination, int bytesWanted);
    int MergeOverlay(char* buffer, int slotIndex, int gainChannel, int frames, int framesHeld);
    bool OpenSourceFile(const char* path, bool playlistItem);
    bool OpenStreamSource(const char* path, std::int64_t start);
    void CloseSourceFile();
    bool OpenSources();
    // Source blocks of frames frames from here on, the buffers sized for them.
    bool EnlargeSourceBlock(int frames);
    void CloseSources();
    std::int64_t GetRangeEnd() const;
    void SeekSourceToRangeStart();
    bool AdvancePlaylist();

    // Recording input.
    int ReadInputBlock(char* destination, int bytes);
    // Pause ring, length limit and writer; false when the recording ends.
    bool DeliverRecordedBlock(const char* data, int frames);
    bool WriteRecorded(const char* data, int frames);
    // Cuts frames to what the length limit leaves; true when it was already reached.
    bool ApplyInputLengthLimit(int* frames);
    // Hands the newest frames of a memory recording to the recording tap.
    void FeedRecordTap(int frames);
    // One-bit input: one ring slot per block, its frames counted in bytes
    // of one channel; the planar bytes to the memory target.
    const char* ProduceDsdInputBlock(int* frames);
    bool WriteDsdRecorded(const char* steps, int bytes);
    void ConvertDsdInputForMeters(const unsigned char* steps);
    // The meters' PCM rate and the frames of one meter conversion.
    int DsdMeterRate() const;
    int DsdMeterFrames() const;
    std::int64_t DsdBytesToDocumentFrames(std::int64_t bytes) const;

    // Targets.
    bool DeliverBlock(const char* data, int frames);
    int WriteTargetFile(const char* data, int bytes);
    int CloseTargetFile();
    // Closes the file (deleting it when cancelled or failed offline) and ends the memory target.
    void FinishTargets();
    void FeedBlockCallback(const float* data, int frames);

    CWaveOperationController* controller_;
    std::uint32_t serial_;

    bool output_ = true;
    bool device_ = false;
    bool file_ = false;
    bool memory_ = false;
    bool callback_ = false;
    bool offline_ = false;
    bool waitForCompletion_ = false;
    bool openEnded_ = false;
    bool automation_ = false;

    // Formats: the source as read, the float working format, the target.
    WAVEFORMATEX sourceFormat_{};
    WAVEFORMATEX floatFormat_{};
    WAVEFORMATEX targetFormat_{};
    int blockFrames_ = 10240;
    int sourceBlockBytes_ = 0;

    // Buffers, all allocated at the start.
    std::vector<char> sourceBuffer_;
    std::vector<char> channelBuffers_[4];
    std::vector<float> planes_[2];
    std::vector<float> effectPlanes_[2];
    std::vector<float> interleaved_;
    std::vector<char> targetBuffer_;
    int targetCapacity_ = 0;
    CQVTWaveFormatNegotiator targetNegotiator_;
    bool negotiatorConverts_ = false;
    // An offline render that changes no sample copies source blocks through.
    bool passThrough_ = false;

    // Sources: document slots 0, 1 and overlay slots 2, 3, or a file, or a
    // playlist, or the song renderer.
    WaveDocument* document_ = nullptr;
    std::unique_ptr<DocumentSourceSlot> slots_[4];
    std::unique_ptr<SharedSourceRead> sharedReadHolder_;
    std::unique_ptr<SongSource> song_;
    std::unique_ptr<DsdBlockReader> dsdBlocks_;
    const WaveOverlayPair* overlay_ = nullptr;
    int overlayOffset_ = 0;
    int overlayMixMode_ = 2;
    float overlayGains_[2] = {1.0f, 1.0f};
    std::string sourcePath_;
    HFILE_D sourceFile_ = 0;
    // A compressed or movie source decoded forwards, in place of sourceFile_.
    std::unique_ptr<StreamSource> stream_;
    bool movie_ = false;
    // An immediate range change the reading thread has yet to seek to.
    bool sourceSeekPending_ = false;
    DWORD sourceSampleCode_ = 0;
    std::int64_t sourceDataOffset_ = 0;
    std::int64_t sourceLength_ = 0;
    std::int64_t readPosition_ = 0;
    std::int64_t totalRead_ = 0;
    int loopsDone_ = 0;
    WavePlaylistItem* playlistHead_ = nullptr;
    WavePlaylistItem* playlistItem_ = nullptr;
    const std::int32_t* playlistRepeat_ = nullptr;
    // Where the first item starts: the request's start frame; later items start at 0.
    std::int64_t playlistItemStart_ = 0;
    WAVEFORMATEX itemFormat_{};
    bool inGap_ = false;
    std::vector<char> itemBuffer_;
    // Where each track (even entries) and gap (odd) began, in frames since
    // the start: the worker writes ahead, positions read what was heard.
    std::vector<std::int64_t> trackStarts_;
    int trackWrite_ = 0;
    std::mutex trackReadLock_;
    int trackRead_ = 0;
    std::int64_t trackStartsPassed_ = 0;
    // A position since the start as a position inside the track heard (0 in a gap).
    std::int64_t PositionInTrack(std::int64_t position);
    void NoteTrackStart(std::int64_t frame);

    // Range and play state.
    std::int64_t rangeStart_ = 0;
    std::int64_t rangeEnd_ = kOpenEnd;
    std::int64_t documentLength_ = kOpenEnd;
    int loopCount_ = 1;
    bool continuePastEnd_ = false;
    double speed_ = 1.0;
    bool reverse_ = false;
    // Under the play-range lock.
    PositionWrap deviceWrap_;
    PositionWrap sourceWrap_;
    LevelMatrix levels_;

    // Live effects.
    CLibraryFilter* liveEffect_ = nullptr;
    bool liveEffectIsPlaylist_ = false;
    CLibraryFilter* rateScaler_ = nullptr;
    CLibraryFilter* timeScaler_ = nullptr;

    // Target side.
    std::string targetPath_;
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer_;
    bool writerOpen_ = false;
    bool rf64_ = false;
    bool compressedTarget_ = false;
    CQVTAudioMemoryBufferManager* memoryTarget_ = nullptr;
    WaveBlockCallback blockCallback_{};
    std::vector<float> chunkBuffer_;
    int chunkPending_ = 0;
    std::int64_t framesDelivered_ = 0;
    std::atomic<std::int64_t> framesProcessed_{0};
    // Source frames the last produced block was made of (the rate scaler
    // makes fewer or more device frames of them).
    int blockSourceFrames_ = 0;
    std::atomic<std::int64_t> framesWritten_{0};
    std::atomic<int> writeOk_{1};
    bool sourceFailed_ = false;

    // End and notification.
    OperationEndState endState_ = OperationEndState::Normal;
    bool endReached_ = false;
    HWND notifyWindow_ = nullptr;
    WPARAM notifyWParam_ = 0;
    bool notifyGuard_ = false;
    std::atomic<bool> notified_{false};
    std::atomic<int> cancel_{0};

    // Plug-in host.
    OperationPluginHost* pluginHost_ = nullptr;
    int chainMode_ = 0;
    bool useRack_ = false;
    int hostLatency_ = 0;
    int hostSkipped_ = 0;
    int hostTailFed_ = 0;

    // Device output: a wave-out device the worker feeds as its buffers come
    // back, or the low-latency stream whose driver thread pulls the blocks.
    std::unique_ptr<CWaveOutDevice> waveOut_;
    HANDLE blockEvent_ = nullptr;
    HANDLE stopEvent_ = nullptr;
    bool asio_ = false;
    CAsioDuplexStream* asioStream_ = nullptr;
    int asioBufferFrames_ = 0;
    std::vector<char> asioRing_;
    int asioRingFill_ = 0;
    bool asioEnd_ = false;
    std::unique_ptr<AsioAheadQueue> asioAhead_;
    // The driver has played out behind the last block; the worker tells the requester.
    std::atomic<bool> asioEndHeard_{false};
    std::atomic<bool> asioStartPending_{false};
    int asioBuffersWhilePending_ = 0;
    int asioBuffersAfterEnd_ = 0;
    std::int64_t asioDsdBytes_ = 0;
    std::atomic<int> asioOverruns_{0};
    std::unique_ptr<FillTimes> asioFillTimes_;
    std::vector<float> asioMeterScratch_;
    std::unique_ptr<CFFTDataMonitor> spectrum_;
    // Starts the spectrum monitor's run in the float format.
    void ResetSpectrumMonitor();

    // Device input and the recording path.
    std::unique_ptr<CWaveInDevice> waveIn_;
    std::unique_ptr<CAsioInputRing> asioInput_;
    // One-bit recording: bytes per step and per channel of one slot, the
    // bit rate and the document's PCM rate positions are counted in.
    bool dsdInput_ = false;
    int dsdBytesPerStep_ = 1;
    int dsdSlotBytes_ = 0;
    int dsdBitRate_ = 0;
    int dsdDocumentRate_ = 0;
    std::int64_t dsdBytesReceived_ = 0;
    std::vector<unsigned char> dsdPlanar_;
    std::unique_ptr<DsdInputMeter> dsdMeter_;
    // Device frames through the recording path (or the meters when monitoring).
    std::atomic<std::int64_t> inputFramesHandled_{0};
    std::int64_t inputFramesRead_ = 0;
    bool recordTapStopped_ = false;
    std::int64_t recordLimit_ = 0;
    std::int64_t countedFrames_ = 0;
    bool firstRead_ = true;
    std::atomic<bool> paused_{false};
    bool previousPaused_ = false;
    std::int64_t pauseOffset_ = 0;
    std::int64_t flushedFrames_ = 0;
    int ringEntryBytes_ = 0;
    int ringEntries_ = 0;
    std::int64_t ringWriteCounter_ = 0;
    int ringFilled_ = 0;
    std::vector<char> ring_;

    // Worker.
    std::thread worker_;
    std::atomic<bool> stopRequested_{false};
    std::mutex doneLock_;
    std::condition_variable doneSignal_;
    bool done_ = false;
    CQVTCritSec lock_;
};
