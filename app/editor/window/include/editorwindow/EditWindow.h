// The wave editor's lower pane: the waveform at the user's zoom with the
// document's selection and markers drawn over it, the mouse that selects,
// places the cursor and works the pointer tools, and its context menus.
#pragma once

#include "editorviews/WaveEditorView.h"
#include "shellui/BitmapSlider.h"
#include "winui/ToolTipCtrl.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class WaveEditorModel;

// What a press into the edit window tells the frame besides the model.
class EditWindowHost {
public:
    virtual ~EditWindowHost() = default;
    // The edit window, not the envelope lane, takes the editing commands.
    virtual void TakeEditingCommands() = 0;
    // The window scrolled (the overview's strip follows).
    virtual void EditWindowScrolled() = 0;
    // "Display Position Information": the tip shows the position under the pointer.
    virtual bool ShowsPositionInfo() const = 0;
    // The selection, with its markers, in a new editor of its own.
    virtual void OpenSelectionInNewEditor() = 0;
};

class CQVTWaveEditWnd : public CQVTWaveEditor {
public:
    CQVTWaveEditWnd();

    void SetModel(WaveEditorModel* model) { model_ = model; }
    void SetHost(EditWindowHost* host) { host_ = host; }

    BOOL DrawWaveform(CDC* dc) override;
    int GetSelectedChannel() override;
    void GetSelection(std::int64_t* start, std::int64_t* end) override;

    // Moves a selection edge (the end, else the start) by pixel columns; without
    // a selection the end form selects from the cursor.
    void ExtendSelectionByPixels(bool forward, bool endEdge, int pixels);

    // The selection or cursor changed: the picture is drawn again.
    void ShowSelection();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    // The smallest power-of-two zoom (from one frame a pixel) at which the
    // range fits the wave area, scrolled to its start.
    void ZoomToRange(std::int64_t start, std::int64_t end);

    // Both zoom sliders from the zooms (after the zoom is held to its limit).
    void UpdateSideControls() override;
    CQVTBitmapZoomSliderCtrl& HorizontalSlider() { return horizontalSlider_; }
    CQVTBitmapZoomSliderCtrl& VerticalSlider() { return verticalSlider_; }

    // The pen draws only at 1/16 frame a pixel or finer (or in a selection zoom that fine).
    bool PenMayDraw() const;
    // The pen's hit test: the point lies within 5 pixels of the waveform line;
    // the line's point there, its frame and channel (0 left, 1 right).
    bool IsPointOnWaveLine(CPoint point, CPoint* linePoint, std::int64_t* frame, int* channel) const;
    void DrawOverlay(CDC* dc) override;

    // The position tip's text; empty while it is off.
    const std::string& TipText() const { return tipText_; }

    // The marker whose handle in the horizontal ruler is under a client
    // point (the first in order), -1 when none.
    int MarkerAt(CPoint point) const;
    // The marker the marker menu was opened on, -1 when none.
    int ContextMarker() const { return contextMarker_; }
    // The same, forgotten at once: a command of that menu acts on it once.
    int TakeContextMarker() { return std::exchange(contextMarker_, -1); }
    // 0 outside, 1 over the left-only band, 2 over the right-only band, 3 over the wave area.
    int PointerZone() const { return pointerZone_; }
    // The pointer shape for the cursor mode and the zone.
    HCURSOR PointerShape() const;

    // Touch gestures (positions in hundredths of a screen pixel): one finger
    // pans like the hand, two fingers zoom keeping the point between them, a
    // double tap zooms in keeping the point tapped.
    HRESULT OnManipulationStarted(float x, float y) override;
    HRESULT OnManipulationDelta(float x, float y, float translationDeltaX, float translationDeltaY, float scaleDelta,
                                float expansionDelta, float rotationDelta, float cumulativeTranslationX,
                                float cumulativeTranslationY, float cumulativeScale, float cumulativeExpansion,
                                float cumulativeRotation) override;
    HRESULT OnManipulationCompleted(float x, float y, float cumulativeTranslationX, float cumulativeTranslationY,
                                    float cumulativeScale, float cumulativeExpansion, float cumulativeRotation,
                                    int inertia) override;
    HRESULT OnPinchZoom(float downX, float downY, float currentX, float currentY, float scaleX,
                        float scaleY) override;
    int AdjustPinchScale(float* scaleX, float* scaleY) override;
    float GetInertiaDeceleration() override;
    HRESULT OnDoubleTap(float x, float y) override;
    int InertiaState() const { return inertiaState_; }

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnTouch(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSliderPosition(WPARAM id, LPARAM position);
    void PlaceScrollBars(int cx, int cy) override;
    DECLARE_MESSAGE_MAP()

private:
    // The document frame under a client x limited to the wave area, within the document.
    std::int64_t FrameAt(int x) const;
    bool InWaveArea(CPoint point) const;
    bool InTimeRuler(CPoint point) const;
    // The channel a press at y selects: the outer bands of a stereo document select one lane.
    int ChannelAt(int y) const;
    // The selection drag's end follows the point.
    void MoveDrag(CPoint point);
    // A press inside the selection starts a drag-out; true when it did.
    bool PressInSelection(CPoint point);
    void ReleaseDragOut(CPoint point);
    // A press becomes a drag after 300 ms or 10 pixels.
    bool Dragged(int x) const;
    // The frame plays, records, scrubs or previews.
    bool Busy() const;
    void DrawSelection(CDC* dc);
    // The wave area's frame and fill: white with gradients toward the lane
    // edges, or the background colour without "BackGradFill".
    void DrawBackground(CDC* dc);
    void DrawMarkers(CDC* dc);
    // The frames between the markers on either side of a ruler click.
    void SelectBetweenMarkers(int x);
    void TakeEditingCommands();
    void Scrolled();
    // The view started at first, drawn afresh, for a hand or a finger drag.
    void DragViewTo(std::int64_t first);

    // The pointer tools.
    void PressHand(CPoint point);
    void MoveHand(CPoint point);
    void PressMagnifier(CPoint point);
    void UpdatePointerZone(CPoint point);
    // A pen stroke: its points, newest last, each the frame it overwrites.
    struct PenPoint {
        int x, y;
        std::int64_t frame;
    };
    void PressPen(CPoint point);
    void MovePen(CPoint point);
    void CommitPen();
    // Full scale of a lane in pixels, and the y of a 16-bit value there.
    double LaneFullScale() const;
    int SampleY(int channel, int value) const;
    bool WritePenFile(const char* path, const std::vector<std::int16_t>& samples) const;
    // Marker names over their handles, else the position (when asked for).
    void UpdateTip(CPoint point);
    // A touch position in client pixels.
    CPoint TouchToClient(float x, float y) const;
    // The touch pans; each answers whether the view moved.
    bool PanTouchHorizontally(int x);
    bool PanTouchVertically(int dy);
    // The pinch's steps toward its count; a refused step ends them.
    void StepPinch(int steps, CPoint point);

    WaveEditorModel* model_ = nullptr;
    EditWindowHost* host_ = nullptr;
    std::int64_t anchor_ = -1;
    int channel_ = 3; // both
    int pressX_ = 0;
    DWORD pressTime_ = 0;
    bool dragging_ = false;
    // Pressed inside the selection: released outside the frame, it opens in a new editor.
    bool dragOut_ = false;
    bool handDrag_ = false;
    int handAnchorX_ = 0;
    int handAnchorY_ = 0;
    std::int64_t handOffset_ = 0;
    int pointerZone_ = 0;
    bool pointerSeen_ = false;
    int contextMarker_ = -1;
    int dragChannel_ = 3;
    CPoint lastPointer_;
    bool touchActive_ = false;
    CPoint touchAnchor_;
    double touchX_ = 0; // the finger in client pixels
    double touchY_ = 0;
    int touchZoomSteps_ = 0;
    int pinchAxis_ = 0; // 0 undecided, 1 horizontal, 2 vertical
    int inertiaState_ = 0;
    int autoScrollTicks_ = 0;
    bool penDrag_ = false;
    int penChannel_ = 0;
    std::int64_t penStart_ = 0;
    CPoint penStartPoint_;
    CPoint penCurrent_;
    std::vector<PenPoint> penPoints_;
    CToolTipCtrl tip_;
    std::string tipText_;
    CQVTBitmapZoomSliderCtrl horizontalSlider_;
    CQVTBitmapZoomSliderCtrl verticalSlider_;
};
