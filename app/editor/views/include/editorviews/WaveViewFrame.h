// What a waveform pane asks of the editor frame that owns it: the selection
// zoom, the recording in progress, the beat grid, the peak-building flag and
// the pane below it. The wave editor frame implements it.
#pragma once

#include "editor/BeatGrid.h"
#include "editorviews/InfoLine.h"
#include "winui/afxwin.h"

#include <cstdint>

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
    virtual BeatInfo GetBeatInfo() const = 0;
    // The lower splitter pane, invalidated with the rulers; null when none.
    virtual CWnd* GetLowerPane() = 0;
    // The window message boxes are owned by.
    virtual CWnd* GetMessageOwner() = 0;

    // The information line: the document-side state (format, DSD, beats,
    // selection zoom, recording); the pane adds the edit window's selection,
    // cursor and zoom.
    virtual void GatherInfoLine(InfoLineState* state) = 0;
    // Audio plays (not jog play): the line is drawn on every third request only.
    virtual bool ThrottlesInfoLine() const = 0;
    // The transport bar's position display, under the same rule.
    virtual void RefreshTransportPosition() = 0;
    // The frame's wheel step, for wheels turned over the information line.
    virtual BOOL OnWheel(UINT flags, short delta, CPoint point) = 0;
};
