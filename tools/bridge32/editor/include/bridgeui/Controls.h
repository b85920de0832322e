// The rules of the bridge's own controls, apart from their windows: the
// two-state bitmap switch and the bitmap knob with its keyboard form. They
// tell their parent through a callback with the bridge's private messages.
#pragma once

#include <cstdint>
#include <functional>

namespace bridge {

constexpr uint32_t kSwitchToggled = 0x713;   // (id, state; + 0x10000 when toggled with the right button)
constexpr uint32_t kKnobValue = 0x715;       // (id, value)
constexpr uint32_t kKnobPressed = 0x716;     // (id)
constexpr uint32_t kKnobRightClicked = 0x717; // (id)
constexpr int32_t kRightButtonToggle = 0x10000;

using ControlNotify = std::function<void(uint32_t message, int32_t id, int32_t value)>;

class BitmapSwitch {
public:
    // Which image the switch shows.
    enum Face { kOffNormal, kOffPressed, kOnNormal, kOnPressed, kDisabledImage, kNothing };

    BitmapSwitch(int32_t id, ControlNotify notify, bool oneWay = false, bool focusOnPress = false)
        : id_(id), notify_(std::move(notify)), oneWay_(oneWay), focusOnPress_(focusOnPress)
    {
    }

    // An unchanged state does nothing; else it is stored and told when notify is set.
    void SetCheck(int32_t state, bool notify);
    void Enable(bool enabled) { enabled_ = enabled; }
    void SetHasDisabledImage(bool has) { hasDisabledImage_ = has; }

    // A press of either button (double clicks too); false when ignored, else
    // the window captures the mouse (and takes the focus when focusOnPress()).
    bool ButtonDown();
    // A release flips the state wherever it happens and tells the parent.
    void ButtonUp(bool right);

    Face face() const;
    int32_t state() const { return state_; }
    bool pressed() const { return pressed_; }
    bool enabled() const { return enabled_; }
    bool focusOnPress() const { return focusOnPress_; }
    int32_t id() const { return id_; }

private:
    bool Inert() const { return !enabled_ || (oneWay_ && state_ == 1); }

    int32_t id_;
    ControlNotify notify_;
    bool oneWay_;
    bool focusOnPress_;
    bool enabled_ = true;
    bool hasDisabledImage_ = false;
    int32_t state_ = 0;
    bool pressed_ = false;
};

struct KnobShape {
    int width;  // of the face
    int height;
    int32_t minAngle; // degrees: 0 straight down, growing clockwise
    int32_t maxAngle;
    int32_t radius; // from the face's centre to the pointer
};

class BitmapKnob {
public:
    enum Key { kUp, kDown, kLeft, kRight };

    BitmapKnob(int32_t id, ControlNotify notify, KnobShape shape, bool fixedPoint, bool keyboardForm)
        : id_(id), notify_(std::move(notify)), shape_(shape), fixedPoint_(fixedPoint), keyboardForm_(keyboardForm)
    {
    }

    // -1 keeps the current minimum or maximum. (The step count of the
    // range moves nothing: the arrow keys step by tenths.)
    void SetRange(int32_t minimum, int32_t maximum, bool twoState);
    // Clamped into the range; told when it changed, or always when notify is set.
    void SetPos(int32_t value, bool notify);

    // The value at a point of the face, which the knob then shows.
    int32_t PointToValue(int x, int y);
    void LeftButtonDown(int x, int y);
    void MouseMove(int x, int y);
    void LeftButtonUp(int x, int y);
    void RightButtonDown() { Tell(kKnobRightClicked, 0); }

    // Keyboard form: an arrow key moves by one step, faster the longer it is held.
    void KeyDown(Key key, bool repeat);
    void KeyUp() { repeating_ = false; }

    // Where the pointer is drawn: its centre, in face pixels.
    void PointerCentre(int* x, int* y) const;

    int32_t value() const { return value_; }
    double angle() const { return angle_; }
    bool dragging() const { return dragging_; }
    int32_t minimum() const { return minimum_; }
    int32_t maximum() const { return maximum_; }

private:
    void Tell(uint32_t message, int32_t value) const
    {
        if (notify_)
            notify_(message, id_, value);
    }
    double AngleOf(int32_t value) const;
    int32_t BaseStep() const;
    int32_t RepeatStep() const;

    int32_t id_;
    ControlNotify notify_;
    KnobShape shape_;
    bool fixedPoint_;
    bool keyboardForm_;
    bool twoState_ = false;
    int32_t minimum_ = 0;
    int32_t maximum_ = 65536;
    int32_t value_ = -1; // so that the first SetPos is a change
    double angle_ = 0.0;
    bool dragging_ = false;
    static constexpr int32_t stepMultiplier_ = 1; // no window of the bridge changes it
    bool repeating_ = false;
    int32_t repeatStart_ = 0;
};

} // namespace bridge
