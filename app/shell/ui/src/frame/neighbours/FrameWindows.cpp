#include "shellui/neighbours/FrameWindows.h"

IMPLEMENT_DYNAMIC(CQVTAudioChMixer60, CFrameWnd)
IMPLEMENT_DYNAMIC(CFFTWindow, CWnd)
IMPLEMENT_DYNAMIC(CWaveCutPasteCrossfadeDlg, CWnd)

BOOL CQVTAudioChMixer60::Create(CWnd* owner, LPCSTR className, LPCSTR title, DWORD style, const RECT& rect)
{
    return CFrameWnd::Create(className, title, style, rect, owner);
}
