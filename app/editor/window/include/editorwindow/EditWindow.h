// The wave editor's lower pane: the waveform at the user's zoom with the
// document's selection drawn over it, and the mouse that selects and places
// the cursor.
#pragma once

#include "editorviews/WaveEditorView.h"

#include <cstdint>
#include <functional>

class WaveEditorModel;

class CQVTWaveEditWnd : public CQVTWaveEditor {
public:
    CQVTWaveEditWnd();

    void SetModel(WaveEditorModel* model) { model_ = model; }

    BOOL DrawWaveform(CDC* dc) override;
    int GetSelectedChannel() override;
    void GetSelection(std::int64_t* start, std::int64_t* end) override;

    // Moves a selection edge (the end, else the start) by pixel columns; without
    // a selection the end form selects from the cursor.
    void ExtendSelectionByPixels(bool forward, bool endEdge, int pixels);

    // The selection or cursor changed: the picture is drawn again.
    void ShowSelection();
    // Told after the user scrolled the pane.
    void SetOnScrolled(std::function<void()> onScrolled) { onScrolled_ = std::move(onScrolled); }
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // The document frame under a client x limited to the wave area, within the document.
    std::int64_t FrameAt(int x) const;
    bool InWaveArea(CPoint point) const;
    // The channel a press at y selects: the outer bands of a stereo document select one lane.
    int ChannelAt(int y) const;
    // A press becomes a drag after 300 ms or 10 pixels.
    bool Dragged(int x) const;
    // The frame plays, records, scrubs or previews.
    bool Busy() const;
    void DrawSelection(CDC* dc);

    WaveEditorModel* model_ = nullptr;
    std::int64_t anchor_ = -1;
    int channel_ = 3; // both
    int pressX_ = 0;
    DWORD pressTime_ = 0;
    bool dragging_ = false;
    std::function<void()> onScrolled_;
};
