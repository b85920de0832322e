#include "AppWorkFolderPrompt.h"

#include "shellui/MainFrame.h"
#include "shellui/OptionsSheet.h"
#include "shellui/TransportPanel.h"

#include "resource_options.h"
#include "winui/Resources.h"

std::string AppWorkFolderPrompt::LoadText(UINT id)
{
    return winui::LoadResourceString(id);
}

bool AppWorkFolderPrompt::AskYesNo(const std::string& text)
{
    return AfxMessageBox(text.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void AppWorkFolderPrompt::ShowOk(const std::string& text)
{
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONINFORMATION);
}

void AppWorkFolderPrompt::OpenFolderOptions()
{
    // At start-up the frame exists before its window does.
    CQVTMDIFrame* frame = GetMainFrame();
    CWnd* owner = frame && ::IsWindow(frame->m_hWnd) ? frame : nullptr;
    CQVTAppOptionPropSheet sheet(IDS_OPTIONS_CAPTION, owner, kOptionsFolderPage);
    sheet.DoModal();
    if (frame && frame->GetTransportPanel())
        frame->GetTransportPanel()->UpdatePlayOptionSwitches();
}
