// The document side of the editor's 10 ms cursor timer while playback or a
// recording runs: the one-time buffer-overflow message, the tenth-tick
// refresh of the heavier displays, the play cursor, and the watchdog that
// stops a recording whose device delivers nothing. The window owns the
// timer itself and draws what a tick asks for.
#pragma once

class CWaveOperationController;
class WaveEditorModel;

struct CursorTimerState {
    int refreshCounter = 0;
    int recordingWatchdog = 0; // kWatchdogDone once it has fired
    bool overflowMessageShown = false;

    // A recording starts: the watchdog and the overflow message anew.
    void RecordingStarted()
    {
        recordingWatchdog = 0;
        overflowMessageShown = false;
    }
};

inline constexpr int kWatchdogDone = 0x7FFFFFFF;
// Ticks of recording (one second) after which no received frame stops it.
inline constexpr int kWatchdogTicks = 100;

struct CursorTick {
    bool refreshDisplays = false; // the envelope lane check and the recording display
    bool cursorMoved = false;
    bool stopRecording = false;   // post Stop to the frame (the device message was shown)
};

// One tick; bufferOverflowed: the engine reports an overrun of the running transport's buffers.
CursorTick TickCursorTimer(WaveEditorModel& model, const CWaveOperationController& controller,
                           bool bufferOverflowed);
