// Opening documents and links with the desktop's own handler (xdg-open).
#pragma once

#include "winui/Export.h"
#include "winui/WinTypes.h"

// Results of ShellExecute at or below 32 are failures.
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

// Verb "open" (or none) hands the file or link to the desktop's opener as
// one argument, never through a shell; the opener runs in the folder when
// one is given. Parameters are not passed: documents take none. Any other
// verb has no handler here (SE_ERR_NOASSOC). Returns a value above 32 once
// the opener started; it is not waited for.
WINUI_API HINSTANCE ShellExecute(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                                 LPCSTR lpDirectory, int nShowCmd);
