#include "shellui/ShellErrorText.h"

#include "resource_frame.h"
#include "winui/CString.h"

std::string ShellExecuteErrorText(int code)
{
    static const struct {
        int code;
        unsigned text;
    } reasons[] = {
        {0, IDS_SHELL_NO_MEMORY},           {2, IDS_SHELL_FILE_NOT_FOUND},   {3, IDS_SHELL_PATH_NOT_FOUND},
        {5, IDS_SHELL_ACCESS_DENIED},       {8, IDS_SHELL_NO_MEMORY},        {11, IDS_SHELL_BAD_PROGRAM},
        {26, IDS_SHELL_SHARING_VIOLATION},  {27, IDS_SHELL_ASSOCIATION_INCOMPLETE}, {28, IDS_SHELL_DDE_TIMEOUT},
        {29, IDS_SHELL_DDE_FAILED},         {30, IDS_SHELL_DDE_BUSY},        {31, IDS_SHELL_NO_ASSOCIATION},
        {32, IDS_SHELL_LIBRARY_NOT_FOUND},
    };
    for (const auto& reason : reasons)
        if (reason.code == code) {
            CString text;
            text.LoadString(reason.text);
            return text.GetString();
        }
    return {};
}
