// The main frame's placement in the registry profile: restored at start-up,
// written when the program closes.
#include "shellui/AppObject.h"

#include "shellui/MainFrame.h"
#include "shellui/WindowUtilities.h"

#include "shell/StartupSettings.h"

namespace {

constexpr char kPlacementSection[] = "WindowSettings";
constexpr char kPlacementEntry[] = "QVTWaveEditApp";

} // namespace

void CQVTMDIApp::RestoreFramePlacement(CQVTMDIFrame* frame)
{
    const CString text = GetProfileString(kPlacementSection, kPlacementEntry, "");
    const std::optional<WindowPlacementText> placement = ParseWindowPlacement(static_cast<LPCSTR>(text));
    if (placement) {
        // A placement from another arrangement of monitors is brought back
        // onto the present ones, as the system's placement call does.
        RECT rect{placement->left, placement->top, placement->right, placement->bottom};
        FitRectToScreens(&rect, TRUE, TRUE);
        // The frame is not shown yet: its rectangle now is the one it restores to.
        if (::MoveWindow(frame->m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE))
            m_nCmdShow = placement->showCmd;
    }
    NoteFrameNormalRect();
}

void CQVTMDIApp::NoteFrameNormalRect()
{
    const CWnd* frame = m_pMainWnd;
    if (frame == nullptr || !::IsWindow(frame->m_hWnd) || frame->IsZoomed() || frame->IsIconic())
        return;
    frame->GetWindowRect(&frameNormalRect_);
    frameNormalRectKnown_ = true;
}

std::string CQVTMDIApp::FormatFramePlacement()
{
    const CWnd* frame = m_pMainWnd;
    if (frame == nullptr || !::IsWindow(frame->m_hWnd))
        return {};
    NoteFrameNormalRect();
    if (!frameNormalRectKnown_)
        return {};
    WindowPlacementText placement{};
    placement.flags = 0;
    placement.showCmd = frame->IsZoomed() ? SW_SHOWMAXIMIZED : (frame->IsIconic() ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
    placement.minX = placement.minY = placement.maxX = placement.maxY = -1;
    placement.left = frameNormalRect_.left;
    placement.top = frameNormalRect_.top;
    placement.right = frameNormalRect_.right;
    placement.bottom = frameNormalRect_.bottom;
    return FormatWindowPlacement(placement);
}

BOOL CQVTMDIApp::SaveAllModified()
{
    CQVTMDIFrame* frame = GetMainFrame();
    if (frame && !frame->PrepareToClose())
        return FALSE;
    if (const std::string text = FormatFramePlacement(); !text.empty())
        WriteProfileString(kPlacementSection, kPlacementEntry, text.c_str());
    return TRUE;
}
