// The common base of the wave editor's two waveform panes (the overview and
// the edit window): the view state of one document at the pane's own zoom,
// its two scroll bars, the back buffer and the cursor's save-under column,
// the rulers, the waveform drawing and the cursor. What a derived pane does
// differently goes through the virtual operations.
#pragma once

#include "editorviews/PaneLayout.h"
#include "editorviews/ViewCoordinates.h"
#include "editorviews/ViewScrollBar.h"
#include "editorviews/ViewZoom.h"
#include "editorviews/WaveColours.h"
#include "shellui/TouchInput.h"
#include "winui/afxwin.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class WaveDocument;
class WaveSegment;
class WaveViewFrame;

inline constexpr UINT kHorizontalBarId = 100;
inline constexpr UINT kVerticalBarId = 200;
inline constexpr UINT kEditToolCommand = 32891;

class CQVTWaveEditor : public CQVTTouchWnd {
public:
    CQVTWaveEditor();
    ~CQVTWaveEditor() override;

    // The owner deletes the object.
    void PostNcDestroy() override {}
    // Without a class name the panes' own: double clicks, the arrow, a light grey background.
    using CWnd::CreateEx;
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr) override;
    static LPCSTR PaneClassName();

    // Virtual operations of the derived panes.
    virtual void UpdateSideControls() {}
    virtual BOOL DrawWaveform(CDC* dc);
    virtual BOOL DrawWaveformLines(CDC* dc);
    virtual BOOL DrawWaveformAdaptive(CDC* dc);
    virtual void AttachDocument(WaveDocument* document);
    virtual void ScrollToFrame(std::int64_t frame, BOOL redraw);
    virtual void SetHighlightRange(std::int64_t start, std::int64_t end);
    virtual void FitToWindow();
    // 0 both lanes, 1 the upper, 2 the lower.
    virtual int GetSelectedChannel() { return 0; }
    virtual void GetSelection(std::int64_t* start, std::int64_t* end) { (void)start, (void)end; }
    // Drawn over the back buffer's picture on every paint (what changes too
    // often to be kept in it), before the cursor.
    virtual void DrawOverlay(CDC* dc) { (void)dc; }

    void SetFrame(WaveViewFrame* frame) { frame_ = frame; }
    WaveViewFrame* GetFrame() const { return frame_; }
    WaveDocument* GetDocument() const { return document_; }
    void SetLaneMargin(int pixels) { laneMargin_ = pixels; }
    int laneMargin() const { return laneMargin_; }
    void GetWaveFormat(std::uint32_t* rate, std::int16_t* bits, std::int64_t* length, std::uint16_t* channels) const;
    // The engine's open status: 2 usable.
    int OpenFile(LPCSTR path);
    int ReadFileFormat();
    void DiscardBackBuffer();
    void InvalidateWaveAndRulers();
    void SetRulerHighlight(BOOL on);
    void RefreshWhileRecording();

    // Coordinates (the selection zoom included while it is active here).
    std::int64_t FrameToX(std::int64_t frame) const { return Map().FrameToX(frame); }
    std::int64_t XToFrame(std::int64_t x, bool ceiling = false, bool rounding = false) const
    {
        return Map().XToFrame(x, ceiling, rounding);
    }
    std::int64_t FrameToScrollPos(std::int64_t frame) const { return Map().FrameToScrollPos(frame); }
    std::int64_t ScrollPosToFrame(std::int64_t position) const { return Map().ScrollPosToFrame(position); }
    HorizontalMap Map() const;
    std::int64_t GetDisplayLength() const;
    // Frames of a DSD document's own rate per frame shown (its DSD rate over
    // the rate, in 32-bit arithmetic); 0 for other documents.
    std::uint32_t DsdFactor() const;
    // A position as the pointer's tips write it, by the ruler mode.
    std::string TipPositionText(std::int64_t frame) const;

    // Zoom and scrolling; the zoom calls answer whether a further step is possible.
    double ClampZoom();
    BOOL ZoomIn();
    BOOL ZoomOut();
    BOOL ZoomInAt(std::int64_t frame, std::int64_t x);
    BOOL ZoomOutAt(std::int64_t frame, std::int64_t x);
    BOOL ZoomInVertical();
    BOOL ZoomOutVertical();
    // FALSE at the limit without change; else the step, keeping the amplitude under the point's y.
    BOOL ZoomInVerticalAt(double amplitude, CPoint point);
    BOOL ZoomOutVerticalAt(double amplitude, CPoint point);
    void ScrollToKeepAmplitude(double amplitude, CPoint point);
    void UpdateVerticalScrollRange();
    void UpdateHorizontalScrollRange();
    void ScrollFrameToX(std::int64_t frame, std::int64_t x);
    // -1: the cursor.
    void CenterOnFrame(std::int64_t frame);
    void SyncToHorizontalScrollBar();
    void UpdateVisibleRange();
    AmplitudeMap Amplitudes();

    // Cursor.
    void SetCursorFrame(std::int64_t frame) { cursorFrame_ = frame < 0 ? 0 : frame; }
    std::int64_t GetCursorFrame() const { return cursorFrame_; }
    void DrawCursor(CDC* dc, std::int64_t frame, BOOL opaque, BOOL inverted);
    void DrawCursorInClient(std::int64_t frame, BOOL opaque, BOOL inverted);
    void MoveInvertedCursor(std::int64_t frame, BOOL draw);
    void EraseInvertedCursor(std::int64_t frame);
    void PaintInvertedCursor(CDC* dc);
    void RestoreCursorBackground(CDC* dc);
    void ShiftCursorColumn(int delta);

    // Rulers.
    void DrawRulers(CDC* dc);
    void DrawVerticalRuler(CDC* dc);
    void DrawGuideLines(CDC* dc);
    // The tick at y, and the level's text beside it when withText.
    void DrawAmplitudeLabel(CDC* dc, int y, double percent, bool integerForm, bool withText);

    // View state, read by the frame, the rulers and the tests.
    double framesPerPixel() const { return framesPerPixel_; }
    void SetFramesPerPixel(double f) { framesPerPixel_ = f; }
    std::int64_t maxFramesPerPixel() const { return maxFramesPerPixel_; }
    std::int64_t firstVisibleFrame() const { return firstVisibleFrame_; }
    std::int64_t lastVisibleFrame() const { return lastVisibleFrame_; }
    // Frames across the wave area, past the end of the data too.
    std::int64_t visibleFrames() const { return visibleFrames_; }
    const VerticalZoom& verticalZoom() const { return vertical_; }
    const PaneLayout& layout() const { return layout_; }
    int rulerWidth() const { return rulerWidth_; }
    int charHeight() const { return charHeight_; }
    int charWidth() const { return charWidth_; }
    std::int64_t lengthFrames() const { return lengthFrames_; }
    std::uint32_t sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::int64_t drawnCursorX() const { return drawnCursorX_; }
    bool cursorInverted() const { return cursorInverted_; }
    CQVTScrollBar& HorizontalBar() { return horizontalBar_; }
    CQVTScrollBar& VerticalBar() { return verticalBar_; }
    const int* labelY() const { return labelY_; }
    // "Settings"/"BackGradFill": the wave area's background is white with gradients.
    BOOL BackGradFill() const { return backGradFill_; }

    // Set by the derived panes.
    int colourSet = 0;
    BOOL showSelectionZoom = FALSE;
    BOOL pointerInWave = FALSE;
    BOOL backBufferValid = FALSE;
    BOOL leftLaneDimmed = FALSE;
    BOOL rightLaneDimmed = FALSE;
    int centreLineLeft = 0;
    UINT toolCommand = kEditToolCommand;
    std::int64_t highlightStart = -1;
    std::int64_t highlightEnd = -1;

    // Scroll messages, also sent by the derived panes (a null bar: the pane's own).
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    // Draws the background, the rulers and the waveform (what the back buffer holds).
    void RenderPane(CDC* dc);
    // The first frame and the vertical offset from the bars, then the layout.
    void TakeScrollPositions();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnReportMissingSources(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    // The edit window puts its zoom sliders beside the bars.
    virtual void PlaceScrollBars(int cx, int cy);
    void Relayout();

    COLORREF Colour(WaveColour which) const { return PaneColour(colourSet, which); }
    // A pane whose content runs past the document (the overview's lane) widens the limit.
    void SetMaxFramesPerPixel(std::int64_t limit) { maxFramesPerPixel_ = limit; }
    // The client rectangle without the two scroll bars.
    RECT ClientWithoutBars() const;
    CBitmap backBuffer_;

private:
    friend class WaveformPainter;
    bool SelectionZoomActive(std::int64_t* start, std::int64_t* end, double* z) const;
    // The selection zoom takes part in the time ruler: shown here, not empty, and in view.
    bool RulerZoom(std::int64_t* start, std::int64_t* end, double* z) const;
    bool DrawingRecording() const;
    void AnchorZoom(double oldFramesPerPixel);
    BOOL FinishZoomStep(const ZoomStep& step, const std::function<void()>& anchor);
    BOOL StepVertical(bool in);
    BOOL StepVerticalAt(bool in, double amplitude, CPoint point);
    void SetHorizontalPosition(std::int64_t position, BOOL redraw);
    std::int64_t HorizontalPosition();
    RECT LaneColumn(int x) const;
    void InvertLaneColumn(CDC* dc, const RECT& column);
    void ShowInversion(CDC* dc);
    void HideInversion(CDC* dc);
    void DrawTimeRuler(CDC* dc, int major, int half, int minor);
    void DrawTimeModeRuler(CDC* dc, int major, int half, int minor, int units);
    void DrawSampleModeRuler(CDC* dc, int major, int half, int minor);
    void DrawBeatModeRuler(CDC* dc);
    void DrawTick(CDC* dc, std::int64_t x, int height);

    std::string filePath_;
    WaveViewFrame* frame_ = nullptr;
    WaveDocument* document_ = nullptr;
    std::uint32_t sampleRate_ = 44100;
    int channels_ = 1;
    int bitsPerSample_ = 16;
    std::int64_t lengthFrames_ = 0;
    std::int64_t dataOffset_ = 0;
    VerticalZoom vertical_;
    double framesPerPixel_ = 4096;
    std::int64_t maxFramesPerPixel_ = 1;
    std::int64_t firstVisibleFrame_ = 0;
    std::int64_t lastVisibleFrame_ = 0;
    std::int64_t visibleFrames_ = 0;
    std::int64_t firstVisibleMs_ = 0;
    std::int64_t lastVisibleMs_ = 0;
    int waveWidth_ = 0;
    int rulerWidth_ = 0;
    PaneLayout layout_;
    RECT drawnWaveRect_{};
    int laneMargin_ = 0;
    std::int64_t cursorFrame_ = 0;
    std::int64_t displayEndFrame_ = 0;
    int labelY_[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    BOOL backGradFill_ = TRUE;
    BOOL rulerHighlight_ = FALSE;
    int charHeight_ = 0;
    int charWidth_ = 0;

    // Cursor state.
    CBitmap cursorColumn_;
    bool cursorBackgroundSaved_ = false;
    std::int64_t drawnCursorFrame_ = -1;
    std::int64_t drawnCursorX_ = -1;
    bool cursorInverted_ = false;
    // The column at cursorRect_ is inverted on screen now.
    bool inversionDrawn_ = false;
    RECT cursorRect_{};

    CQVTScrollBar horizontalBar_;
    CQVTScrollBar verticalBar_;
};

// The engine's open status of a wave file (2 usable); 32-bit float data is
// not usable (1). The outputs change only on success.
int GetWaveFileFormat(LPCSTR path, std::uint32_t* rate, std::uint16_t* channels, std::uint16_t* bits,
                      std::int64_t* frames, std::int64_t* dataOffset);

// The application's UI font; the stock GUI font when the program's fonts are not there.
CFont* ViewUiFont();
