#include "AppInterruptedSaves.h"

#include "resource_editor_window.h"
#include "winui/WinApp.h"

#include <cstring>

void TellInterruptedSaves(const std::vector<MendedSave>& saves)
{
    for (const MendedSave& save : saves) {
        CString message;
        if (save.error == 0)
            message.Format(IDS_EDITOR_SAVE_FINISHED, save.target.c_str());
        else
            message.Format(IDS_EDITOR_SAVE_NOT_FINISHED, std::strerror(save.error), save.target.c_str(),
                           save.copy.c_str());
        AfxMessageBox(message, MB_OK | (save.error == 0 ? MB_ICONINFORMATION : MB_ICONERROR));
    }
}
