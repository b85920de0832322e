#include "shellui/neighbours/HelpTopics.h"

BOOL OpenHelpTopic(HWND, UINT)
{
    return FALSE;
}
