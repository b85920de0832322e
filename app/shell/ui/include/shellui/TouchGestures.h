// Our own recogniser of touch manipulations: contacts go in, and out come a
// start, deltas (translation, scale, expansion, rotation, each also summed
// since the start) and a completion, with the velocities at the end. An
// inertia processor then carries a fling on, slowing at a set deceleration.
// Positions are in whatever unit the contacts come in (hundredths of a
// pixel for touch records), times in milliseconds.
#pragma once

#include "win32/types.h"

#include <map>

#ifndef S_OK
#define S_OK static_cast<HRESULT>(0)
#endif
#ifndef E_FAIL
#define E_FAIL static_cast<HRESULT>(0x80004005L)
#endif
#ifndef E_INVALIDARG
#define E_INVALIDARG static_cast<HRESULT>(0x80070057L)
#endif

struct ManipulationDeltaValues {
    float x = 0, y = 0;
    float translationDeltaX = 0, translationDeltaY = 0;
    float scaleDelta = 1, expansionDelta = 0, rotationDelta = 0;
    float cumulativeTranslationX = 0, cumulativeTranslationY = 0;
    float cumulativeScale = 1, cumulativeExpansion = 0, cumulativeRotation = 0;
};

struct ManipulationTotals {
    float x = 0, y = 0;
    float cumulativeTranslationX = 0, cumulativeTranslationY = 0;
    float cumulativeScale = 1, cumulativeExpansion = 0, cumulativeRotation = 0;
};

// What a processor reports; the result goes back as the processor call's.
class ManipulationEvents {
public:
    virtual HRESULT ManipulationStarted(float x, float y) = 0;
    virtual HRESULT ManipulationDelta(const ManipulationDeltaValues& delta) = 0;
    virtual HRESULT ManipulationCompleted(const ManipulationTotals& totals) = 0;

protected:
    ~ManipulationEvents() = default;
};

class ManipulationProcessor {
public:
    void SetEvents(ManipulationEvents* events) { events_ = events; }

    // The first contact down starts a manipulation, the last one up completes it.
    HRESULT ProcessDownWithTime(DWORD id, float x, float y, DWORD time);
    HRESULT ProcessMoveWithTime(DWORD id, float x, float y, DWORD time);
    HRESULT ProcessUpWithTime(DWORD id, float x, float y, DWORD time);
    // Ends the manipulation at once, as if every contact were lifted.
    HRESULT CompleteManipulation();

    // Units per millisecond (radians per millisecond) over the last moves.
    float GetVelocityX() const { return velocityX_; }
    float GetVelocityY() const { return velocityY_; }
    float GetAngularVelocity() const { return angularVelocity_; }
    int ContactCount() const { return static_cast<int>(contacts_.size()); }

private:
    struct Shape {
        float cx = 0, cy = 0, spread = 0, angle = 0;
    };
    Shape Measure() const;
    HRESULT Complete();

    ManipulationEvents* events_ = nullptr;
    std::map<DWORD, std::pair<float, float>> contacts_;
    Shape reference_;
    ManipulationDeltaValues totals_;
    DWORD lastTime_ = 0;
    float velocityX_ = 0, velocityY_ = 0, angularVelocity_ = 0;
};

class InertiaProcessor {
public:
    void SetEvents(ManipulationEvents* events) { events_ = events; }

    // Units per square millisecond; must be above 0.
    HRESULT put_DesiredDeceleration(float deceleration);
    HRESULT put_DesiredAngularDeceleration(float deceleration);
    HRESULT put_InitialOriginX(float x);
    HRESULT put_InitialOriginY(float y);
    HRESULT put_InitialVelocityX(float v);
    HRESULT put_InitialVelocityY(float v);
    HRESULT put_InitialAngularVelocity(float v);

    // One step at the time: the first call starts the fling, later ones move
    // it on by what the velocity covers since the last, slowing it; the step
    // where it comes to rest completes it. completed tells whether it did.
    HRESULT Process(DWORD time, BOOL* completed);
    BOOL IsRunning() const { return running_; }

private:
    ManipulationEvents* events_ = nullptr;
    float deceleration_ = 0, angularDeceleration_ = 0;
    float originX_ = 0, originY_ = 0;
    float velocityX_ = 0, velocityY_ = 0, angularVelocity_ = 0;
    BOOL running_ = FALSE;
    DWORD lastTime_ = 0;
    ManipulationDeltaValues totals_;
};

// Two quick taps at one place. A tap is one finger alone on the screen,
// lifted within the interval and moved no further than the slop; the second
// tap comes down within the interval after the first came down, within the
// slop of it. The double tap is reported when the second finger lifts.
class DoubleTapRecogniser {
public:
    DoubleTapRecogniser(DWORD interval, float slop) : interval_(interval), slop_(slop) {}

    void Down(DWORD id, float x, float y, DWORD time);
    void Move(DWORD id, float x, float y);
    // True when this up ends a double tap; *x and *y where the second tap came down.
    bool Up(DWORD id, DWORD time, float* x, float* y);

private:
    struct Tap {
        bool valid = false;
        DWORD id = 0;
        float x = 0, y = 0;
        DWORD time = 0;
    };
    bool Near(const Tap& tap, float x, float y) const;

    DWORD interval_;
    float slop_;
    int contacts_ = 0;
    Tap current_;  // the finger on the screen, while it can still be a tap
    Tap previous_; // the last tap, while a second can follow it
};
