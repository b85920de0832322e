#include "shellui/RecentFileMenu.h"

#include "shellui/AppObject.h"

#include <unistd.h>

void UpdateRecentFileMenu(CRecentFileList& list, CCmdUI* pCmdUI, LPCSTR lastEditorFolder, BOOL busy)
{
    // The list shows entries of the current folder without their folder.
    if (lastEditorFolder && *lastEditorFolder)
        (void)::chdir(lastEditorFolder);
    list.UpdateMenu(pCmdUI);
    if (!busy)
        return;
    if (pCmdUI->m_pMenu) {
        for (UINT id = kRecentFileFirstCommand; id <= kRecentFileLastCommand; ++id)
            pCmdUI->m_pMenu->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
    } else {
        pCmdUI->Enable(FALSE);
    }
}
