// What a waveform pane asks of the editor frame that owns it: the selection
// zoom, the recording in progress, the beat grid, the peak-building flag and
// the pane below it. The wave editor frame implements it.
#pragma once

#include "winui/afxwin.h"

#include <cstdint>

struct ViewBeatInfo {
    std::uint16_t tempo = 12000; // hundredths of BPM
    std::uint8_t meter = 51;     // (beats per bar - 1) x 16 + (beat unit - 1): 4/4
    std::int64_t origin = 0;     // document frame of bar 1
};

class WaveViewFrame {
public:
    virtual ~WaveViewFrame() = default;
    // False when the frame holds no selection zoom.
    virtual bool GetSelectionZoom(std::int64_t* start, std::int64_t* end, double* framesPerPixel) const = 0;
    // The frame records, the recording runs and its waveform is drawn.
    virtual bool IsDrawingRecording() const = 0;
    // "Settings"/"OverRec": a recording overwrites instead of inserting.
    virtual bool RecordsOverwriting() const = 0;
    virtual std::int64_t GetTransportStart() const = 0;
    virtual void SetPeakBuilding(bool building) = 0;
    virtual ViewBeatInfo GetBeatInfo() const = 0;
    // The lower splitter pane, invalidated with the rulers; null when none.
    virtual CWnd* GetLowerPane() = 0;
    // The window message boxes are owned by.
    virtual CWnd* GetMessageOwner() = 0;
};
