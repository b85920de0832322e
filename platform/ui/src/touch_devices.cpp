// The display's touch screens, asked of the X input extension once: a
// direct touch device makes the digitizer ready, one tracking more than a
// single contact makes it take several at once.
#include "Session.h"
#include "TouchDevices.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <algorithm>
#include <mutex>

namespace {

std::mutex g_lock;
std::optional<winui::Digitizer> g_reported; // set by tests
std::optional<winui::Digitizer> g_display;  // asked once

bool HasTouchEvents(Display* display)
{
    int opcode = 0, event = 0, error = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error))
        return false;
    int major = 2, minor = 2; // touch events came with 2.2
    return XIQueryVersion(display, &major, &minor) == Success && (major > 2 || (major == 2 && minor >= 2));
}

std::vector<winui::TouchDevice> DisplayTouchDevices()
{
    std::vector<winui::TouchDevice> devices;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return devices;
    if (HasTouchEvents(display)) {
        int count = 0;
        XIDeviceInfo* info = XIQueryDevice(display, XIAllDevices, &count);
        for (int i = 0; i < count; ++i) {
            // The physical devices; a master device repeats its slaves' classes.
            if (info[i].use != XISlavePointer && info[i].use != XIFloatingSlave)
                continue;
            for (int c = 0; c < info[i].num_classes; ++c)
                if (info[i].classes[c]->type == XITouchClass) {
                    const auto* touch = reinterpret_cast<const XITouchClassInfo*>(info[i].classes[c]);
                    devices.push_back({touch->mode == XIDirectTouch, touch->num_touches});
                }
        }
        if (info)
            XIFreeDeviceInfo(info);
    }
    XCloseDisplay(display);
    return devices;
}

} // namespace

namespace winui {

Digitizer DigitizerOf(const std::vector<TouchDevice>& devices)
{
    Digitizer digitizer;
    for (const TouchDevice& device : devices) {
        if (!device.direct || device.touches <= 0)
            continue;
        digitizer.flags |= NID_INTEGRATED_TOUCH | NID_READY;
        if (device.touches > 1)
            digitizer.flags |= NID_MULTI_INPUT;
        digitizer.maximumTouches = std::max(digitizer.maximumTouches, device.touches);
    }
    return digitizer;
}

void SetReportedDigitizer(std::optional<Digitizer> digitizer)
{
    const std::lock_guard<std::mutex> guard(g_lock);
    g_reported = digitizer;
}

} // namespace winui

namespace winui::detail {

Digitizer ReportedDigitizer()
{
    const std::lock_guard<std::mutex> guard(g_lock);
    if (g_reported)
        return *g_reported;
    // Without a display nothing can be touched.
    if (Headless())
        return {};
    if (!g_display)
        g_display = DigitizerOf(DisplayTouchDevices());
    return *g_display;
}

} // namespace winui::detail
