// Touch input: the start-up probe of the digitizer, the touch values of
// "TouchSettings", the router that hands each raw touch record to a
// manipulation unit, and the window base whose hooks receive pans, pinches,
// flings and double taps. UI thread only.
#pragma once

#include "shellui/TouchGestures.h"
#include "winui/afxwin.h"

#include <list>
#include <map>
#include <memory>

constexpr UINT_PTR kInertiaTimerId = 5001;

// Set once by ProbeTouchInput.
extern int TouchInputEnabled;

void ProbeTouchInput();
// Writes the four values and destroys the touch point map.
void SaveTouchSettings();

void GetTouchZoomRatios(float* x, float* y);
void SetTouchZoomRatios(float x, float y);
float GetTouchDeceleration();
void SetTouchDeceleration(float deceleration);
int GetTouchZoomTimesAtTap();
void SetTouchZoomTimesAtTap(int times);
void LoadTouchZoomRatios();
void LoadTouchDeceleration();
void LoadTouchZoomTimesAtTap();
void SaveTouchZoomRatios(float x, float y);
void SaveTouchDeceleration(float deceleration);
void SaveTouchZoomTimesAtTap(int times);

// The line "DigitizerInfo" gets for the digitizer bits and touch points.
std::string DescribeDigitizer(int digitizer, int maximumTouches);

// The window base of touch windows: the hooks get screen positions in
// hundredths of a pixel; each answer goes back to the processor.
class CQVTTouchWnd : public CWnd {
public:
    virtual HRESULT OnManipulationStarted(float x, float y);
    virtual HRESULT OnManipulationDelta(float x, float y, float translationDeltaX, float translationDeltaY,
                                        float scaleDelta, float expansionDelta, float rotationDelta,
                                        float cumulativeTranslationX, float cumulativeTranslationY,
                                        float cumulativeScale, float cumulativeExpansion, float cumulativeRotation);
    virtual HRESULT OnManipulationCompleted(float x, float y, float cumulativeTranslationX,
                                            float cumulativeTranslationY, float cumulativeScale,
                                            float cumulativeExpansion, float cumulativeRotation, int inertia);
    virtual HRESULT OnPinchZoom(float downX, float downY, float currentX, float currentY, float scaleX,
                                float scaleY);
    virtual int AdjustPinchScale(float* scaleX, float* scaleY);
    virtual float GetInertiaDeceleration();
    // Two quick taps at one place (where the second came down).
    virtual HRESULT OnDoubleTap(float x, float y);

    // Registers (or unregisters) the window for touch records.
    BOOL EnableTouch(BOOL enable, ULONG flags);
    BOOL IsTouchRegistered() const { return m_registration != 0; }

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_registration = 0;
};

BOOL CallGetTouchInputInfo(HANDLE input, UINT count, TOUCHINPUT* inputs, int size);
void CallCloseTouchInputHandle(HANDLE input);
// Each record, in order, to the touch point map while one exists.
void DispatchTouchInputs(UINT count, const TOUCHINPUT* inputs);

// One slot of a contact's position; empty when all three are -1.
struct CTouchPoint {
    LONG x = -1;
    LONG y = -1;
    DWORD id = static_cast<DWORD>(-1);
    void Reset() { *this = CTouchPoint{}; }
    bool IsEmpty() const { return x == -1 && y == -1 && id == static_cast<DWORD>(-1); }
};

class CTouchManipulation;

// Turns one processor's events into the target window's hooks.
class CManipulationEventSink : public ManipulationEvents {
public:
    enum Kind { Manipulation = 0, Inertia = 1 };
    CManipulationEventSink(CTouchManipulation* owner, UINT_PTR timerId, Kind kind, CQVTTouchWnd* target);

    void SetTarget(CQVTTouchWnd* target) { m_target = target; }
    HRESULT ManipulationStarted(float x, float y) override;
    HRESULT ManipulationDelta(const ManipulationDeltaValues& d) override;
    HRESULT ManipulationCompleted(const ManipulationTotals& t) override;

private:
    HRESULT SetupInertia();

    CTouchManipulation* m_owner;
    UINT_PTR m_timerId;
    Kind m_kind;
    CQVTTouchWnd* m_target;
};

// One manipulation unit: its processors, sinks, state and point slots.
class CTouchManipulation {
public:
    CTouchManipulation(UINT_PTR timerId, CQVTTouchWnd* target);

    void SetTarget(CQVTTouchWnd* target);
    ManipulationProcessor& Processor() { return m_manipulation; }
    InertiaProcessor& Inertia() { return m_inertia; }
    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    UINT_PTR GetTimerId() const { return m_timerId; }
    CTouchPoint m_down[2];
    CTouchPoint m_current[2];

private:
    CManipulationEventSink m_manipulationSink;
    CManipulationEventSink m_inertiaSink;
    ManipulationProcessor m_manipulation;
    InertiaProcessor m_inertia;
    int m_state = 0; // 0 idle, 1 inertia running
    UINT_PTR m_timerId;
};

class CTouchPointMap {
public:
    CTouchPointMap();
    CTouchPointMap(const CTouchPointMap&) = delete;
    CTouchPointMap& operator=(const CTouchPointMap&) = delete;

    // The one unit, timer 5001, with the current target.
    BOOL CreateManipulations();
    void SetTargetWindow(CQVTTouchWnd* target);
    CQVTTouchWnd* GetTargetWindow() const { return m_target; }
    void ProcessTouchInput(const TOUCHINPUT& input);
    // Each unit running inertia takes one step.
    void ProcessInertia();

    int GetContactsDown() const { return m_contactsDown; }
    CTouchManipulation* FrontUnit() { return m_units.empty() ? nullptr : m_units.front().get(); }

private:
    BOOL OnTouchDown(CTouchManipulation& unit, const TOUCHINPUT& input);
    void OnTouchMove(const TOUCHINPUT& input);
    void OnTouchUp(const TOUCHINPUT& input);

    std::map<DWORD, CTouchManipulation*> m_contacts;
    std::list<std::unique_ptr<CTouchManipulation>> m_units;
    int m_contactsDown = 0;
    CQVTTouchWnd* m_target = nullptr;
    DoubleTapRecogniser m_taps;
};

// The process-wide map, null while touch input is off.
CTouchPointMap* GetTouchPointMap();
