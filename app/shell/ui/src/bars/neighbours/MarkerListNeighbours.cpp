#include "shellui/neighbours/MarkerListNeighbours.h"

BOOL RunMarkerEditDialog(MarkerEditRequest&, CWnd*)
{
    return FALSE;
}

BOOL IsTransportShortcutKeyMessage(const MSG*)
{
    return FALSE;
}
