#include "shellui/HelpTopics.h"

#include "shellui/DialogBases.h"
#include "shellui/MainFrame.h"
#include "shellui/ShellErrorText.h"
#include "resource_frame.h"
#include "winui/ContextHelp.h"
#include "winui/ShellApi.h"

#include <sys/stat.h>

#include <string>

std::intptr_t OpenProgramManual(HWND owner)
{
    const std::string folder = GetProgramFolder();
    // Without the program folder the name alone would be looked for in another one.
    if (folder.empty())
        return kNoManual;
    const std::string manual = folder + "Quor len! Ace User's Manual.pdf";
    struct stat info{};
    if (::stat(manual.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return kNoManual;
    return reinterpret_cast<std::intptr_t>(
        ::ShellExecute(owner, "open", manual.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL));
}

void ShowProgramManual(CWnd* owner)
{
    const std::intptr_t code = OpenProgramManual(owner ? owner->m_hWnd : nullptr);
    if (code == kNoManual) {
        ShowMessageBox(owner, IDS_MANUAL_NOT_INSTALLED, 0, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (code > 32)
        return;
    const std::string reason = ShellExecuteErrorText(static_cast<int>(code));
    if (!reason.empty())
        ShowMessageBox(owner, reason.c_str(), 0, MB_OK | MB_ICONERROR);
}

BOOL OpenHelpTopic(HWND window, UINT)
{
    return OpenProgramManual(window) > 32;
}

HWND HelpRequestControl(LPARAM helpInfo)
{
    const auto* info = reinterpret_cast<const HELPINFO*>(helpInfo);
    if (!info || info->iContextType != HELPINFO_WINDOW)
        return nullptr;
    return static_cast<HWND>(info->hItemHandle);
}
