// One lane of the frame's automation track drawn as a polyline over the
// overview's waveform, and edited there with the mouse and the editing
// commands. The overview window owns it, hands it its geometry and forwards
// its mouse messages while a lane is shown.
#pragma once

#include "document/Automation.h"
#include "editor/BeatGrid.h"
#include "winui/afxwin.h"

#include <cstdint>
#include <string>
#include <vector>

// What the envelope editor asks of the wave editor frame.
class EnvelopeHost {
public:
    virtual ~EnvelopeHost() = default;
    // An undo snapshot with the track, titled by the string id formatted
    // with the lane name.
    virtual void PushEnvelopeUndo(unsigned textId, const char* laneName) = 0;
    virtual void SetEnvelopeModified() = 0;
    virtual std::int64_t GetCursorFrame() const = 0;
    virtual void SetCursorFrame(std::int64_t frame) = 0;
    // The mixer's master fader (0.0 .. 2.0) and pan (0.0 .. 1.0).
    virtual void GetMasterFaderAndPan(float* fader, float* pan) const = 0;
    // For the positions of the tooltip.
    virtual int GetSampleRate() const = 0;
    virtual BeatInfo GetBeatInfo() const = 0;
};

// A vertex of the drawn polyline, relative to the layout's top-left.
struct CEnvelopePoint {
    int x = 0, y = 0;
    int handle = 0;  // a point of the lane, drawn with a box and hit-testable
    int connect = 0; // a line from the previous vertex
    int pointIndex = -1;
    int selected = 0;
};

inline constexpr unsigned kEnvelopeInputUndo = 21044;
inline constexpr unsigned kEnvelopeMoveUndo = 21045;
inline constexpr unsigned kEnvelopeCutUndo = 21046;
inline constexpr unsigned kEnvelopePasteUndo = 21047;
inline constexpr unsigned kEnvelopeEraseUndo = 21048;
inline constexpr unsigned kEnvelopeTrimUndo = 21049;

class EnvelopeEditor {
public:
    enum Mode { kIgnoreMouse = 0, kEditMode = 1, kInputMode = 2 };

    EnvelopeEditor() { Reset(); }
    void Reset();
    // Everything at once, value and axis ranges from the lane, then a relayout.
    void Setup(CWnd* hostWindow, EnvelopeHost* frame, CAutomationTrack* track, const RECT& area,
               const RECT& labelRect, int charWidth, int textHeight, std::int64_t viewStart,
               std::int64_t length, double framesPerPixel, int lane);

    void SetRect(const RECT& area, bool relayout);
    void SetLabelRect(const RECT& r) { label_ = r; }
    void SetCharWidth(int w) { charWidth_ = w; }
    void SetTextHeight(int h, bool relayout);
    void SetViewStart(std::int64_t frame, bool relayout);
    void SetFramesPerPixel(double fpp, bool relayout);
    // Stores the larger of the length and the last point of either lane.
    void SetLength(std::int64_t length, bool relayout);
    std::int64_t GetLength() const { return length_; }
    void SetLane(int lane);
    void SetTrack(CAutomationTrack* track) { track_ = track; }
    CAutomationTrack* GetTrack() const { return track_; }
    void SetHostWindow(CWnd* w) { host_ = w; }
    void SetFrame(EnvelopeHost* f) { frame_ = f; }
    void SetCursorMode(int mode) { mode_ = mode; }
    // The overview scrolled during a drag; false when not tracking.
    bool ShiftDragOrigin(int pixels);
    bool IsTracking() const { return tracking_; }

    void Relayout();
    void Refresh();
    // On the frame's timer: redraws when the lane changed elsewhere.
    void CheckRevision();
    int OnMasterLevelChanged(int lane);

    const RECT& LayoutRect() const { return layoutRect_; }
    const std::vector<CEnvelopePoint>& Layout() const { return layout_; }

    int FrameToX(std::int64_t frame) const;
    std::int64_t XToFrame(int x) const;
    bool IsLinearAxis() const;
    float ValueToAxis(float value) const;
    float AxisToValue(float axis) const;
    // y relative to the layout's top of a lane value.
    int ValueToY(float value) const;
    // The lane value at a y relative to the layout's top, unlimited.
    float YToValue(int y) const;
    float YToDelta(int y) const;
    std::int64_t FrameOffsetAt(int x) const;
    std::string FormatValue(float value, bool withUnit) const;

    // Commands of the overview while a lane is shown.
    void SelectAll();
    void SelectFrameRange(std::int64_t start, std::int64_t end);
    void ClearSelection();
    void Cut();
    void Trim();
    void CopySelection();
    void Paste(std::int64_t frame);
    void Erase();
    bool HasPoints() const;
    bool HasSelection() const;
    static bool CanPaste() { return AutomationClipboardHasPoints(); }

    BOOL OnLButtonDown(UINT flags, CPoint point, BOOL* capture);
    BOOL OnMouseMove(UINT flags, CPoint point);
    BOOL OnLButtonUp(UINT flags, CPoint point);
    // In the value scale: the vertical ruler's menu opens there (TRUE).
    BOOL OnRButtonDown(UINT flags, CPoint point);
    // Relative to the layout; the handle's point and layout index.
    BOOL HitTest(CPoint point, int* pointIndex, int* layoutIndex) const;
    BOOL HitTestWindowPoint(CPoint point, int* pointIndex, int* layoutIndex) const;
    void Draw(CDC* dc);
    // The value scale in the label rectangle and its guide lines across the layout.
    void DrawScale(CDC* dc);
    // Position, " : ", value of the handle under the point, else of the mouse.
    std::string GetTipText(CPoint point, bool withPosition, bool withUnit) const;
    // A point at frame 0 at the master level when the lane has none there.
    void EnsurePointAtZero();

private:
    const char* LaneName() const { return lane_ == AUTOMATION_PAN ? "Pan" : "Volume"; }
    int LaneBit() const { return 1 << lane_; }
    float MasterLevel() const;
    float Limit(float value) const;
    int LayoutHeight() const { return layoutRect_.bottom - layoutRect_.top; }
    double Scale() const;
    // Height above the bottom of the value range, in the axis's own units.
    float Units(float value) const;
    int UnitsToY(float units) const;
    float UnitsAt(const AutomationData& a, const AutomationData& b, std::int64_t frame) const;
    void BuildLayout();
    // The polyline of points over the view; handles only where the mask is
    // set (every point without one).
    void BuildVertices(const std::vector<AutomationData>& points, const std::vector<char>* handles,
                       std::vector<CEnvelopePoint>* out) const;
    void Add(std::vector<CEnvelopePoint>* out, int x, float units, bool connect, int pointIndex = -1,
             int selected = 0) const;
    // The lane as it will be after the drag, for the dotted preview.
    void BuildDragPreview(std::int64_t offset, float delta, bool copy);
    // The band outline and the unselected handles inside it, inverted on
    // screen by the difference from what is already shown.
    void UpdateBand(CPoint current);
    void InvertBandDifference(CDC* dc, const std::vector<char>& next);
    void DrawPolyline(CDC* dc, const std::vector<CEnvelopePoint>& vertices) const;
    void DrawPreview(CDC* dc);
    void DrawMark(CDC* dc, float value, bool withText);
    void PushUndo(unsigned textId);
    // Undo snapshot, the edit under the player's lock, the point at frame 0.
    void EditTrack(unsigned undoText, void (*edit)(CAutomationTrack&, std::int64_t), std::int64_t frame = 0);
    void Invalidate();
    void Changed();
    std::int64_t LimitOffset(std::int64_t offset) const;
    void SelectInRect(std::int64_t a, std::int64_t b, float lo, float hi, bool replace);
    void SelectInBand(const RECT& band);
    void PressOnHandle(UINT flags, int index, CPoint at, BOOL* capture);
    // Ctrl on a selected point: out of the selection, the range narrowed.
    void Deselect(int index, AutomationData point, int first, int last);
    void FinishPointDrag(UINT flags, CPoint at);
    CPoint Locked(CPoint p) const;

    RECT area_{}, layoutRect_{}, label_{};
    int charWidth_ = 0, textHeight_ = 0;
    std::int64_t viewStart_ = -1, length_ = -1;
    double framesPerPixel_ = 1;
    float valueMin_ = 0, valueMax_ = 1, axisBottom_ = 0, axisTop_ = 1;
    bool inverted_ = false;
    CWnd* host_ = nullptr;
    EnvelopeHost* frame_ = nullptr;
    int lane_ = AUTOMATION_VOLUME;
    CAutomationTrack* track_ = nullptr;
    int seenRevision_ = -1;
    std::vector<CEnvelopePoint> layout_;
    bool tracking_ = false;
    CPoint press_, current_;
    AutomationData pressed_;
    int pressedIndex_ = -1;
    bool moved_ = false;
    int axisLock_ = 0;
    std::int64_t anchor_ = -1;
    int mode_ = kIgnoreMouse;
    bool relayoutPending_ = false;
    std::vector<CEnvelopePoint> preview_;
    // One flag per pixel of the area: inverted by the band on screen.
    std::vector<char> band_;
};
