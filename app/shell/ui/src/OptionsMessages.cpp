#include "shellui/OptionsMessages.h"

#include "resource_shell_dialogs.h"
#include "winui/afxwin.h"

int OptionsMessage(UINT textId, UINT type)
{
    const std::string text = winui::LoadResourceString(textId);
    if (AfxGetApp())
        return AfxMessageBox(text.c_str(), type, textId);
    return OptionsMessageText(text, type);
}

int OptionsMessageText(const std::string& text, UINT type)
{
    if (AfxGetApp())
        return AfxMessageBox(text.c_str(), type);
    CWnd* main = AfxGetMainWnd();
    return ::MessageBox(main ? main->m_hWnd : nullptr, text.c_str(),
                        winui::LoadResourceString(IDS_APP_TITLE).c_str(), type);
}

std::string FormatStringId(UINT textId, const std::string& argument)
{
    std::string text = winui::LoadResourceString(textId);
    for (const char* token : {"%s", "%c", "%d"})
        if (const size_t at = text.find(token); at != std::string::npos)
            return text.replace(at, 2, argument);
    return text;
}
