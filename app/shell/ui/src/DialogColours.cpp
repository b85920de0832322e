#include "shellui/DialogColours.h"

int UseWindowsDialogColor = 0;

HBRUSH ProgramControlColour(CDC* dc, UINT nCtlColor, HBRUSH white, HBRUSH grey, bool greyButtons)
{
    switch (nCtlColor) {
    case CTLCOLOR_EDIT:
        dc->SetBkColor(RGB(255, 255, 255));
        dc->SetTextColor(RGB(0, 0, 0));
        return white;
    case CTLCOLOR_MSGBOX:
        return white;
    case CTLCOLOR_STATIC:
        dc->SetTextColor(RGB(0, 0, 0));
        dc->SetBkColor(kDialogGrey);
        return grey;
    case CTLCOLOR_BTN:
        return greyButtons ? grey : nullptr;
    case CTLCOLOR_DLG:
        return grey;
    default:
        return nullptr;
    }
}
