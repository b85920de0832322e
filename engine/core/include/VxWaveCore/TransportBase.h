// Transport bases of the program's audio operations, and the meter ring that
// every operation carries. The program derives its operations from these
// classes and relies on the order of their virtual functions.
#pragma once

#include <cstdint>

#include "VxWaveCore/Export.h"
#include "VxWaveCore/Locks.h"
#include "win32/mmreg.h"
#include "win32/types.h"

class CLibraryFilter;

// Left then right absolute peak; 1.0 is full scale.
struct QVTFLOATMETER {
    float left;
    float right;
};

// The meter ring: one peak pair per block of frames, about two seconds of
// them. The operation's worker thread writes it and the user-interface thread
// reads it, neither under the lock kept here for callers that want one.
struct TRANSSTRUCT {
    QVTFLOATMETER* writePointer;  // next entry to fill
    QVTFLOATMETER* ringStart;
    QVTFLOATMETER* ringEnd;       // one past the last entry
    QVTFLOATMETER lastValue;      // what the last float-meter read produced
    std::int32_t entryCount;
    std::int32_t written;         // entries written since InitMeters; only grows
    std::int32_t lastRead;        // block index where the last float-meter read stopped
    std::int32_t blockFill;       // bytes gathered into the current block
    float leftPeak;               // running peaks of the current block
    float rightPeak;
    std::int32_t blockBytes;      // bytes per sample x channels x frames per block
    std::int32_t channels;
    std::int32_t bytesPerSample;
    std::uint32_t framesPerBlock;
    CQVTCritSec* lock;
};

// How _GetFloatMeter64 picks its blocks.
enum FMMeterState : std::int32_t {
    FMPlayback = 0,   // blocks played since the last read, up to the play position
    FMLatest = 1,     // blocks written since the last read
    FMRecording = 2,  // blocks written since the last read, up to the recording position
};

class VXWAVECORE_API CQVTBaseFilterManager {
public:
    enum State : std::int32_t {
        StateClosed = 0,
        StateStopped = 1,
        StatePaused = 2,
        StateRunning = 3,
    };

    CQVTBaseFilterManager();
    CQVTBaseFilterManager(const CQVTBaseFilterManager&) = default;
    CQVTBaseFilterManager& operator=(const CQVTBaseFilterManager&) = default;

    // Position and meter queries: the base knows no position and answers 0;
    // the arguments mean what the derived operation makes them mean.
    virtual WORD GetMeter();
    virtual DWORD GetCurrentTick();
    virtual DWORD GetCurrentSample(int* out, int option1, int option2);
    virtual std::int64_t GetCurrentSample64(int* out, int option1, int option2);
    virtual DWORD GetCurrentRecSample(int* out, int option);
    virtual std::int64_t GetCurrentRecSample64(int* out, int option);

    // 1 and running from closed, stopped or paused; 0 when already running.
    int NewStart();
    // 1 and stopped from running or paused; otherwise 0 and no change.
    int NewStop();
    int CanPlay() const;
    int CanStop() const;
    int CanPause() const;
    int IsInitialized() const;
    State GetState() const;
    // For the derived operation and its worker thread, which poll the state.
    State* GetStatePointer();

    // The peak pair of `ring` for a position in frames; (0, 0) unless the
    // manager runs and the ring is set up. *valid is 1 for the latest and
    // recording modes, 0 otherwise.
    QVTFLOATMETER _GetFloatMeter64(TRANSSTRUCT* ring, std::int64_t position, int* valid, FMMeterState mode);
    QVTFLOATMETER _GetFloatMeter(TRANSSTRUCT* ring, std::int32_t position, int* valid, FMMeterState mode);

protected:
    // Not virtual: derived operations are deleted through their own bases.
    ~CQVTBaseFilterManager() = default;

private:
    State m_state;
};

// What the code that feeds an operation's meter ring is handed.
struct IMMWAVEOPERATIONINFOSTRUCT {
    TRANSSTRUCT* trans;
    WAVEFORMATEXTENSIBLE* format;
    std::uint32_t value;        // the operation's own; 0 after construction
    std::int32_t sampleRate;    // as given to InitMeters; 0 until then
};

// Base of one device, file or render operation.
class VXWAVECORE_API CQVTImmBaseFilterManager : public CQVTBaseFilterManager {
public:
    CQVTImmBaseFilterManager();
    // The ring and the information record point into the object itself, so
    // a copy would share (and free) the original's ring.
    CQVTImmBaseFilterManager(const CQVTImmBaseFilterManager&) = delete;
    CQVTImmBaseFilterManager& operator=(const CQVTImmBaseFilterManager&) = delete;
    virtual ~CQVTImmBaseFilterManager();

    virtual int IsInputOperation() = 0;
    virtual int IsOutputOperation() = 0;
    virtual int IsDeviceOperation() = 0;
    virtual int IsFileOperation() = 0;
    virtual int SetPlayRange(std::int64_t start, std::int64_t end, int immediately) = 0;
    virtual int GetFileName(char* buffer) = 0;
    virtual int GetWriteError(int* out) = 0;
    // The base keeps no effect and answers 0.
    virtual long SetLibraryEffect(CLibraryFilter* effect);
    // The base has no one to tell and answers 0.
    virtual int NotifyEnd();

    // (Re)allocates a zeroed ring of about two seconds of blocks of
    // `framesPerBlock` frames; the lock is only kept. Any earlier ring is freed.
    void InitMeters(int sampleRate, int bytesPerSample, int channels, CQVTCritSec* lock, std::uint32_t framesPerBlock);
    // Frees the ring; safe to call again.
    void FreeMeters();

    TRANSSTRUCT* GetTransStructPtr();
    IMMWAVEOPERATIONINFOSTRUCT* GetWaveOperationInfoStructPtr();

protected:
    // Filled by the derived operation.
    WAVEFORMATEXTENSIBLE m_format;

private:
    TRANSSTRUCT m_trans;
    IMMWAVEOPERATIONINFOSTRUCT m_info;
};

// Base of the sequencer-side manager, which the program fills in.
class VXWAVECORE_API CQVTBaseSeqFilterManager : public CQVTBaseFilterManager {
public:
    virtual void SetTrackFader(int track, int value) = 0;  // 0..255
    virtual int GetTrackFader(int track) = 0;
    virtual void SetTrackPan(int track, int value) = 0;    // 0..127, 64 centre
    virtual int GetTrackPan(int track) = 0;
    virtual void SetTrackGain(int track, int value) = 0;
    virtual int GetTrackGain(int track) = 0;
    virtual void* OnEffectChosen(int bank, int unused, int kind, void* effect) = 0;
    virtual void SetBusFader(int bus, int value) = 0;
    virtual int GetBusFader(int bus) = 0;
    virtual void SetMasterFader(int value) = 0;
    virtual int GetMasterFader() = 0;
    virtual void SetInputFaders(int left, int right) = 0;
    virtual int GetInputFaders(int* left, int* right) = 0;

protected:
    CQVTBaseSeqFilterManager() = default;
    ~CQVTBaseSeqFilterManager() = default;
};

// A gain as the ratio multiplier / divisor; a divisor of 0 is unity.
struct QVTFADERMULDIVSTRUCT {
    std::int32_t multiplier;
    std::int32_t divisor;
};

// The four gains of a fader with a pan: left out = L x leftToLeft + R x
// rightToLeft, right out = L x leftToRight + R x rightToRight.
struct QVTFADERPANPOTMULDIVSTRUCT {
    QVTFADERMULDIVSTRUCT leftToLeft;
    QVTFADERMULDIVSTRUCT leftToRight;
    QVTFADERMULDIVSTRUCT rightToLeft;
    QVTFADERMULDIVSTRUCT rightToRight;
};

// Copies `bytes` of 32-bit float samples (source and destination may be the
// same buffer) and feeds their peaks into the ring: `channels` 1 is mono, any
// other value interleaved stereo. The flag is not read. Without a ring set up
// by InitMeters the samples are only copied.
VXWAVECORE_API void MeterAndCopyMemory32(std::uint32_t channels, char* destination, char* source, int flag, int bytes,
                                         TRANSSTRUCT* ring);
// Feeds the peaks of `bytes` of float samples into the ring, changing nothing.
VXWAVECORE_API void MeterMemory(char* data, int channels, int bytes, TRANSSTRUCT* ring);
// destination += source, sample by sample, and meters the sums.
VXWAVECORE_API void MeterAndMergeMemory32(std::uint32_t channels, char* destination, char* source, int flag, int bytes,
                                          TRANSSTRUCT* ring);
// destination = source x the gain, metered after the gain.
VXWAVECORE_API void FaderMeterAndCopyMemory32(std::uint32_t channels, char* destination, char* source, int flag,
                                              int bytes, const QVTFADERMULDIVSTRUCT* gain, TRANSSTRUCT* ring);
// destination = source x the send level, unmetered: the copy a send takes.
VXWAVECORE_API void SendLevelAndCopyMemory32(std::uint32_t channels, char* destination, char* source, int flag,
                                             int bytes, const QVTFADERMULDIVSTRUCT* level);
// destination = the 2x2 gains applied to source (mono: the left-to-left gain);
// source and destination may be one buffer. A null record copies unchanged.
VXWAVECORE_API void FaderPanpotAndCopyMemory32(std::uint32_t channels, char* source, char* destination, int flag,
                                               int bytes, const QVTFADERPANPOTMULDIVSTRUCT* gains);
