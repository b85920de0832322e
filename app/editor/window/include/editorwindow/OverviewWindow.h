// The wave editor's upper pane: the whole document at a glance, with the
// stretch the edit window shows drawn as a strip; a click there brings that
// place into the edit window. The magnifier, the vertical magnifier and the
// hand work on the overview's own view, and a shown automation lane is
// drawn over the waveform and edited there.
#pragma once

#include "editorviews/DragAutoScroll.h"
#include "editorviews/EnvelopeEditor.h"
#include "editorviews/PointerTip.h"
#include "editorviews/ViewScrollBar.h"
#include "editorviews/WaveEditorView.h"

#include <cstdint>
#include <functional>

class CQVTWaveDispWnd : public CQVTWaveEditor {
public:
    BOOL DrawWaveform(CDC* dc) override;
    void DrawOverlay(CDC* dc) override;
    void AttachDocument(WaveDocument* document) override;
    void ScrollToFrame(std::int64_t frame, BOOL redraw) override;
    void FitToWindow() override;

    // The pane whose shown stretch the strip marks.
    void SetShownBy(const CQVTWaveEditor* edit) { edit_ = edit; }
    void SetOnClick(std::function<void(std::int64_t frame)> onClick) { onClick_ = std::move(onClick); }
    // A range dragged in the wave area, for the edit window to show.
    void SetOnRange(std::function<void(std::int64_t start, std::int64_t end)> onRange) { onRange_ = std::move(onRange); }
    // The mark dragged along the strip: the edit window's new first frame.
    void SetOnMarkDrag(std::function<void(std::int64_t first)> onMarkDrag) { onMarkDrag_ = std::move(onMarkDrag); }
    // Where the mark of the edit window's stretch stands (client pixels; the
    // hit area reaches from the window's top to the wave area's).
    const RECT& MarkRect() const { return markRect_; }
    // A press: true when the envelope lane takes it (and the editing commands).
    void SetOnPress(std::function<void(bool envelope)> onPress) { onPress_ = std::move(onPress); }
    // Where the envelope's undo, cursor and levels come from, and its track.
    void SetEnvelopeSource(EnvelopeHost* host, CAutomationTrack* track)
    {
        envelopeHost_ = host;
        track_ = track;
    }

    // -1 none, 0 volume, 1 pan.
    void ShowLane(int lane);
    int GetShownLane() const { return shownLane_; }
    EnvelopeEditor& Envelope() { return envelope_; }
    // The cursor mode's command id, also handed to the envelope.
    void SetCursorMode(UINT mode);
    // The envelope's geometry from the pane's, and a relayout.
    void SetupEnvelope();
    HCURSOR PointerShape() const;
    // The four zoom buttons enabled but at their limits.
    void UpdateSideControls() override;
    // Whether the horizontal "+" or "-" button is enabled.
    bool CanZoomIn() const;
    bool CanZoomOut() const;
    // The zoom buttons' steps (also View > Overview Window > Zoom in and out).
    afx_msg void OnZoomInButton();
    afx_msg void OnZoomOutButton();
    afx_msg void OnVerticalZoomInButton();
    afx_msg void OnVerticalZoomOutButton();
    // The position (or envelope) tip.
    const PointerTip& Tip() const { return tip_; }
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void PlaceScrollBars(int cx, int cy) override;
    DECLARE_MESSAGE_MAP()

private:
    std::int64_t FrameUnder(int x) const;
    void ApplyTool(CPoint point);
    void EnvelopeFollowsView();
    // After a scroll: the envelope's first frame, and a drag's origin moved with it.
    void EnvelopeFollowsScroll();
    void UpdateTip(CPoint point);
    // The running drag (envelope, mark or range) follows the mouse to the point.
    void DragTo(CPoint point);
    // The widest zoom holds the longer of the document and the lane.
    void UpdateZoomLimit();

    const CQVTWaveEditor* edit_ = nullptr;
    std::function<void(std::int64_t)> onClick_;
    std::function<void(bool)> onPress_;
    std::function<void(std::int64_t, std::int64_t)> onRange_;
    std::function<void(std::int64_t)> onMarkDrag_;
    RECT markRect_{};
    CPoint lastPointer_;
    bool markDrag_ = false;
    int markGrab_ = 0;
    void DrawVisibleRangeStrip(CDC* dc);
    void MoveMark(int x);
    // The dragged range's frames; -1 when none.
    std::int64_t rangeStart_ = -1;
    std::int64_t rangeCurrent_ = -1;
    void DrawRangeBand(CDC* dc);
    EnvelopeHost* envelopeHost_ = nullptr;
    CAutomationTrack* track_ = nullptr;
    EnvelopeEditor envelope_;
    int shownLane_ = -1;
    bool envelopeDrag_ = false;
    UINT envelopeDragKeys_ = 0;
    DragAutoScroll autoScroll_;
    PointerTip tip_;
    bool handDrag_ = false;
    int handPressX_ = 0;
    std::int64_t handFrames_ = 0;
    bool pointerInWave_ = false;
    bool handleUnderPointer_ = false;
    // Horizontal "-" and "+", vertical "-" and "+".
    CQVTZoomButton zoomButtons_[4];
};
