// The one record that describes an audio operation to start: what to read,
// where to write, in which format and range, with which live effect and
// levels, and how to report progress and the end. Callers clear it to zero
// (InitOperationRequest) and set fields; the start call copies what it needs.
#pragma once

#include "win32/mmreg.h"
#include "win32/types.h"

#include <cstdint>
#include <limits>

class WaveDocument;
class WaveSegment;
class CQVTAudioMemoryBufferManager;

inline constexpr std::int64_t kOpenEnd = std::numeric_limits<std::int64_t>::max();
// deviceIndex of an offline operation.
inline constexpr int kNoDevice = 0x7FFFFFFF;
// Posted to the notify window when an operation ends; lParam carries the
// operation's serial (see CWaveOperationController::IsCurrentOperation).
inline constexpr UINT kWaveOperationEndMessage = 0x840;
// Posted to the registered monitor window: wParam 3 started / no device,
// 4 failed, 5 stopped; lParam the caller's tag.
inline constexpr UINT kMonitorStateMessage = 0x742;
inline constexpr WPARAM kEndOfOutput = 0;
inline constexpr WPARAM kEndOfLoneInput = 1;
inline constexpr WPARAM kPlaylistTrackChange = 2;

inline constexpr DWORD kUnityLevels = 0x00CC00CC;
inline constexpr int kDefaultProgressTitleId = 20401; // "Processing..."

// Two segment lists mixed over the document, after overlayOffset frames.
struct WaveOverlayPair {
    WaveSegment* lists[2] = {nullptr, nullptr};
    std::int64_t length = 0;
};

// One entry of a playlist chain.
struct WavePlaylistItem {
    const char* path = nullptr;
    int gapMs = 0;
    int lengthMs = 0;
    WavePlaylistItem* next = nullptr;
};

// The processed output in chunks of framesPerCall frames: interleaved 32-bit
// floats on the 2^31 integer scale, channels and rate of the source.
using WaveBlockFunction = void (*)(void* user, const float* samples, int frames);
struct WaveBlockCallback {
    WaveBlockFunction function = nullptr;
    void* user = nullptr;
    int framesPerCall = 0;
};

// Called with (position, total) while a waiting render runs; 0 stops it
// (the render then ends as cancelled).
using WaveProgressFunction = int (*)(std::int64_t position, std::int64_t total, void* context);
// Whose first virtual function hears (read position, range end) during a wait.
class WaveProgressContext {
public:
    virtual void OnProgress(std::int64_t position, std::int64_t end) = 0;

protected:
    ~WaveProgressContext() = default;
};

struct WAVEOPERATIONREQUESTSTRUCT {
    WaveDocument* document;
    const WaveOverlayPair* overlay;
    std::int32_t overlayOffset;
    WavePlaylistItem* playlist;
    std::int32_t playlistStartIndex;
    std::int32_t* playlistLoopMode;
    const char* sourceFile;
    const char* targetFile;
    CQVTAudioMemoryBufferManager* memoryTarget;
    std::int32_t wideFile;
    std::int32_t startPaused;
    std::int32_t preRecordMs;
    std::int32_t continuePastEnd;
    std::int32_t deviceIndex;
    const WAVEFORMATEX* format;
    const WAVEFORMATEX* recordFormat;
    std::int64_t rangeStart;
    std::int64_t rangeEnd;
    std::int64_t recordLimit;
    std::int32_t isInput;
    std::int32_t useMainEffect;
    std::int32_t usePlaylistEffect;
    std::int32_t waitUntilDone;
    std::int32_t loopCount;
    HWND notifyWindow;
    std::int32_t progressTitleId;
    DWORD levels; // right << 16 | left
    const void* rawFormat;
    std::int64_t playStart;
    std::int64_t playEnd;
    DWORD overlayLevels;
    std::int32_t overlayMixMode;
    std::int32_t renderSong;
    std::int32_t songRate;
    std::int32_t fallbackRate;
    std::int32_t isMovie;
    std::int32_t movieStream;
    WaveProgressFunction progressCallback;
    WaveProgressContext* progressContext;
    const WaveBlockCallback* blockCallback;
    std::int32_t showProgress;
    std::int32_t checkSpaceFirst;
    std::int32_t hostChain;
    std::int32_t applyAutomation;
    std::int32_t applyAutomation2;
    std::int32_t isDsd;
    std::int32_t dsdBlockSize;
    std::int32_t dsdChannels;
};

// Clears the record and writes the defaults every filler writes.
void InitOperationRequest(WAVEOPERATIONREQUESTSTRUCT* request);
// No device, and a target file, a memory target or a block callback.
bool IsOfflineRequest(const WAVEOPERATIONREQUESTSTRUCT& request);

inline DWORD PackLevels(int left, int right)
{
    return (static_cast<DWORD>(right & 0xFFFF) << 16) | static_cast<DWORD>(left & 0xFFFF);
}
