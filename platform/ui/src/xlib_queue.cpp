// Kept apart from the precompiled header: JUCE declares its X11 side only when
// asked before its GUI header is first read.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include "XlibQueue.h"

namespace winui::detail {

bool DispatchEventsXlibHolds()
{
    juce::XWindowSystem* system = juce::XWindowSystem::getInstanceWithoutCreating();
    ::Display* display = system ? system->getDisplay() : nullptr;
    if (!display)
        return false;
    {
        juce::XWindowSystemUtilities::ScopedXLock hold;
        if (XEventsQueued(display, QueuedAlready) == 0)
            return false;
    }
    // JUCE's own handler for the connection takes everything queued.
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(XConnectionNumber(display));
    return true;
}

} // namespace winui::detail
