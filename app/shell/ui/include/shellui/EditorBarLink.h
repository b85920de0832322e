// What the frame's docking bars (marker list, undo history, beat settings)
// ask of a wave editor. The wave editor implements it; the bars hold one
// while they are bound and never own it.
#pragma once

#include "document/Markers.h"
#include "document/WaveUndo.h"
#include "winui/afxwin.h"

#include <cstdint>

class CQVTEditorBarLink {
public:
    virtual ~CQVTEditorBarLink() = default;

    // The document's markers and undo stack; null while it holds no document.
    virtual MarkInfoAry* GetMarkers() = 0;
    virtual const WaveUndoStack* GetUndoStack() const = 0;

    virtual int GetSampleRate() const = 0;
    virtual LONGLONG GetLength() const = 0;
    // The cursor in frames (the selection's start when one is set).
    virtual LONGLONG GetCursorFrame() const = 0;
    virtual BOOL HasSelection() const = 0;
    virtual BOOL IsPlaying() const = 0;
    virtual BOOL IsRecording() const = 0;
    virtual BOOL IsPreviewing() const = 0;
    virtual BOOL IsDsdDocument() const = 0;

    virtual void OnStop() = 0;
    virtual void OnPlay() = 0;
    virtual void GoToStart() = 0;
    virtual void OnGoToEnd() = 0;
    virtual void SetCursorIfNoSelection(LONGLONG frame) = 0;
    // The edit window's selection on its current channel; equal ends clear it.
    virtual void SetSelection(LONGLONG start, LONGLONG end) = 0;
    virtual void FrameToBeatPosition(LONGLONG frame, int* measure, int* beat, int* tick) const = 0;
    // The waveform drawn again from scratch (markers moved or changed).
    virtual void RedrawWaveform() = 0;
    virtual void SetModifiedFlag() = 0;
    // Where the marker list sends the transport keys typed into it.
    virtual CWnd* GetEditWindow() = 0;

    // count + 1 steps back or forward; the editor refreshes the bars itself.
    virtual void UndoTo(int count) = 0;
    virtual void RedoTo(int count) = 0;

    // Stores the beat settings, hands them to the document's ACID loop
    // information and gives the document to the views again (rulers repaint).
    virtual void ApplyBeatSettings(std::uint8_t beat, std::uint16_t tempo, std::int64_t startSample) = 0;
};
