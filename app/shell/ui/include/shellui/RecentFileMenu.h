// The recent-file entries of the File menu.
#pragma once

#include "winui/afxwin.h"

// Rebuilds the entries from the update's item on, shown relative to the
// folder of the file a wave editor opened last; while busy every one of the
// sixteen recent-file commands is greyed.
void UpdateRecentFileMenu(CRecentFileList& list, CCmdUI* pCmdUI, LPCSTR lastEditorFolder, BOOL busy);
