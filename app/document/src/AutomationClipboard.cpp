#include "document/Automation.h"

void AutomationClipboard::Append(int lane, const AutomationData& point)
{
    if (lane == AUTOMATION_VOLUME || lane == AUTOMATION_PAN)
        lanes[lane].push_back(point);
}

void AutomationClipboard::Prepend(int lane, const AutomationData& point)
{
    if (lane == AUTOMATION_VOLUME || lane == AUTOMATION_PAN)
        lanes[lane].insert(lanes[lane].begin(), point);
}

AutomationClipboard& GetAutomationClipboard()
{
    static AutomationClipboard clipboard;
    return clipboard;
}

void ClearAutomationClipboard()
{
    for (auto& lane : GetAutomationClipboard().lanes)
        lane.clear();
}

bool AutomationClipboardHasPoints()
{
    for (const auto& lane : GetAutomationClipboard().lanes) {
        if (!lane.empty())
            return true;
    }
    return false;
}
