#include "HostMessages.h"

#include "resource_pluginhost.h"

#include "winui/afxwin.h"

#include <cstdio>

void ShowRateLimitMessage(unsigned id, int limit)
{
    char format[512] = {};
    LoadString(nullptr, id, format, sizeof format);
    char text[600] = {};
    std::snprintf(text, sizeof text, format, limit);
    AfxMessageBox(text, MB_OK, 0);
}

void ShowLoadFailedMessage(const std::string& what)
{
    char text[512] = {};
    LoadString(nullptr, IDS_PLUGIN_LOAD_FAILED, text, sizeof text);
    AfxMessageBox((std::string(text) + "-" + what).c_str(), MB_OK, 0);
}
