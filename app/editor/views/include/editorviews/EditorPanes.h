// The client of a wave editor frame: a two-row splitter with 5-pixel bars;
// the upper pane holds the overview, the lower one the edit window and,
// below it, the information line two text lines high.
#pragma once

#include "editorviews/InfoLine.h"
#include "shellui/PlayWnd.h"
#include "shellui/SplitterWnd.h"

#include <cstdint>
#include <string>

class CQVTWaveEditor;
class WaveViewFrame;

class CQVTWaveEditorSplitterWnd : public CQVTSplitterWnd {
    DECLARE_DYNCREATE(CQVTWaveEditorSplitterWnd)
public:
    CQVTWaveEditorSplitterWnd();

protected:
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()
};

// Stores the frame and the highlight range in the view and creates its window
// as a child (id 0) of the parent; nonzero on success.
BOOL CreateManagerWindow(CQVTWaveEditor* view, WaveViewFrame* frame, CWnd* parent, std::int64_t start,
                         std::int64_t end);

class CQVTWaveEditorManagerWindow1 : public CQVTWnd {
    DECLARE_DYNCREATE(CQVTWaveEditorManagerWindow1)
public:
    // The overview pane it fills itself with; the caller keeps it.
    void SetView(CQVTWaveEditor* view) { view_ = view; }
    CQVTWaveEditor* GetView() const { return view_; }
    BOOL Attach(WaveViewFrame* frame, std::int64_t start, std::int64_t end);
    // Made by the splitter from the run-time class: goes with its window.
    void PostNcDestroy() override { delete this; }

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CQVTWaveEditor* view_ = nullptr;
};

class CQVTWaveEditorManagerWindow2 : public CQVTWnd {
    DECLARE_DYNCREATE(CQVTWaveEditorManagerWindow2)
public:
    CQVTWaveEditorManagerWindow2();
    void SetView(CQVTWaveEditor* view) { view_ = view; }
    CQVTWaveEditor* GetView() const { return view_; }
    BOOL Attach(WaveViewFrame* frame, std::int64_t start, std::int64_t end);
    // Draws the information line now, when its texts changed.
    void RedrawInfo();
    // The main text the information line shows.
    const std::string& ShownInfo() const { return shown_.main; }
    int TextHeight() const { return textHeight_; }
    void PostNcDestroy() override { delete this; }
    const RECT& InfoRect() const { return infoRect_; }

protected:
    // A paint draws the texts whatever they are; a redraw only when they changed.
    void DrawInfoLine(CDC* dc, bool paint);
    // With the texts shown before, only what changed is drawn again.
    void PaintInfoTexts(CDC* dc, const InfoLineTexts& texts, const InfoLineTexts* before);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

private:
    CRect ChangedInfoArea(CDC& dc, const InfoLineTexts& before, const InfoLineTexts& after) const;

    int textWidth_ = 0;
    int textHeight_ = 0;
    RECT infoRect_{};
    std::uint16_t paintCounter_ = 0;
    InfoLineTexts shown_;
    WaveViewFrame* frame_ = nullptr;
    CQVTWaveEditor* view_ = nullptr;
};

// Recording text colour of the information line.
inline constexpr COLORREF kInfoRecordingColour = RGB(255, 51, 51);
