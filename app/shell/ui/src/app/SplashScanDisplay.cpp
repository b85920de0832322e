#include "SplashScanDisplay.h"

#include "resource_pluginscan.h"
#include "shellui/MainFrame.h"
#include "shellui/SplashAndAbout.h"
#include "winui/Resources.h"
#include "winui/Session.h"

void SplashScanDisplay::Begin()
{
    CQVTMDIFrame* frame = GetMainFrame();
    disabledFrame_ = frame && frame->m_hWnd && frame->IsWindowEnabled();
    if (disabledFrame_)
        frame->EnableWindow(FALSE);
}

void SplashScanDisplay::End()
{
    CQVTMDIFrame* frame = GetMainFrame();
    if (disabledFrame_ && frame && frame->m_hWnd)
        frame->EnableWindow(TRUE);
    disabledFrame_ = false;
    if (frame) {
        if (CQVTOpeningDialog* splash = frame->GetOpeningDialog(); splash && splash->m_hWnd)
            splash->SetStatusText("", "");
    }
}

void SplashScanDisplay::ShowFile(const std::string& path)
{
    CQVTMDIFrame* frame = GetMainFrame();
    CQVTOpeningDialog* splash = frame ? frame->GetOpeningDialog() : nullptr;
    if (!splash || !splash->m_hWnd)
        return;
    // Above the main window, which was shown after it.
    splash->BringWindowToTop();
    splash->SetStatusText(winui::LoadResourceString(IDS_PLUGIN_UPDATE_INFO).c_str(), path.c_str());
    frame->UpdateOpeningDialog();
}

void SplashScanDisplay::KeepPainted()
{
    // The main window is disabled: what waits in the queue is painting and timers.
    winui::PumpPendingMessages();
}
