// The recording tap: the block callback through which the recorder hands
// each new block of a recording to the peak cache, so that the waveform can
// be drawn while recording.
#pragma once

#include <atomic>

class CQVTAudioMemoryBufferManager;

// Context, the recording buffer and the frames of its newest block; 0 stops
// the tap for the rest of the recording.
using RecordTapFunc = int (*)(void* context, CQVTAudioMemoryBufferManager* buffer, int frames);

struct RecordTap {
    RecordTapFunc callback = nullptr;
    void* context = nullptr;
    int blockFrames = 0;
};

// Where the recorder finds the tap: a null callback turns it off.
void SetRecordTap(RecordTapFunc callback, void* context, int blockFrames);
RecordTap CurrentRecordTap();

// The peak cache's tap (context: the PeakCache). Appends the block's peaks;
// 0 once the buffer's memory is full, which also raises the memory-full
// notice.
int RecordPeakTap(void* cache, CQVTAudioMemoryBufferManager* buffer, int frames);

// Registers RecordPeakTap with the application's peak cache and blocks of
// 1024 frames, or (off) no callback with the same cache and block size.
void EnablePeakRecordTap(bool on);

// The application's memory-full notice: set by the tap, shown and cleared
// by the transport bar.
std::atomic<int>& RecordMemoryFullPending();
