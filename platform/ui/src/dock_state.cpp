// The bar layout in the application's registry profile: a summary section
// with the number of bars, and one section per bar.
#include "winui/DockState.h"
#include "winui/WinApp.h"

#include <string>

namespace {

std::string BarSection(LPCSTR name, size_t index)
{
    return std::string(name) + "-Bar" + std::to_string(index);
}

std::string SummarySection(LPCSTR name)
{
    return std::string(name) + "-Summary";
}

int ReadInt(CWinApp* app, const std::string& section, const char* entry, int fallback)
{
    return static_cast<int>(app->GetProfileInt(section.c_str(), entry, fallback));
}

} // namespace

CDockState::~CDockState()
{
    Clear();
}

void CDockState::Clear()
{
    for (CControlBarInfo* info : m_arrBarInfo)
        delete info;
    m_arrBarInfo.clear();
}

void CDockState::LoadState(LPCSTR lpszProfileName)
{
    Clear();
    CWinApp* app = AfxGetApp();
    if (app == nullptr || lpszProfileName == nullptr)
        return;
    const int count = ReadInt(app, SummarySection(lpszProfileName), "Bars", 0);
    for (int i = 0; i < count; ++i) {
        const std::string s = BarSection(lpszProfileName, static_cast<size_t>(i));
        const int id = ReadInt(app, s, "BarID", 0);
        if (id == 0)
            continue; // a section lost or never written
        auto* info = new CControlBarInfo;
        info->m_nBarID = static_cast<UINT>(id);
        info->m_bVisible = ReadInt(app, s, "Visible", TRUE) != 0;
        info->m_bHorz = ReadInt(app, s, "Horz", TRUE) != 0;
        info->m_bFloating = ReadInt(app, s, "Floating", FALSE) != 0;
        info->m_bDockBar = ReadInt(app, s, "DockBar", FALSE) != 0;
        info->m_pointPos = CPoint(ReadInt(app, s, "XPos", -1), ReadInt(app, s, "YPos", -1));
        info->m_uMRUDockID = static_cast<UINT>(ReadInt(app, s, "MRUDockID", 0));
        info->m_ptMRUFloatPos = CPoint(ReadInt(app, s, "MRUFloatXPos", -1), ReadInt(app, s, "MRUFloatYPos", -1));
        const int bars = ReadInt(app, s, "Bars", 0);
        for (int b = 0; b < bars; ++b)
            info->m_arrBarID.push_back(static_cast<UINT>(ReadInt(app, s, ("Bar#" + std::to_string(b)).c_str(), 0)));
        m_arrBarInfo.push_back(info);
    }
}

void CDockState::SaveState(LPCSTR lpszProfileName) const
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr || lpszProfileName == nullptr)
        return;
    const std::string summary = SummarySection(lpszProfileName);
    const int old = ReadInt(app, summary, "Bars", 0);
    for (int i = static_cast<int>(m_arrBarInfo.size()); i < old; ++i)
        app->WriteProfileString(BarSection(lpszProfileName, static_cast<size_t>(i)).c_str(), nullptr, nullptr);
    app->WriteProfileInt(summary.c_str(), "Bars", static_cast<int>(m_arrBarInfo.size()));
    for (size_t i = 0; i < m_arrBarInfo.size(); ++i) {
        const CControlBarInfo& info = *m_arrBarInfo[i];
        const std::string s = BarSection(lpszProfileName, i);
        app->WriteProfileString(s.c_str(), nullptr, nullptr); // no entries of an earlier bar stay
        auto put = [&](const std::string& entry, int value) { app->WriteProfileInt(s.c_str(), entry.c_str(), value); };
        put("BarID", static_cast<int>(info.m_nBarID));
        put("Visible", info.m_bVisible ? 1 : 0);
        put("Horz", info.m_bHorz ? 1 : 0);
        put("Floating", info.m_bFloating ? 1 : 0);
        put("DockBar", info.m_bDockBar ? 1 : 0);
        put("XPos", info.m_pointPos.x);
        put("YPos", info.m_pointPos.y);
        put("MRUDockID", static_cast<int>(info.m_uMRUDockID));
        put("MRUFloatXPos", info.m_ptMRUFloatPos.x);
        put("MRUFloatYPos", info.m_ptMRUFloatPos.y);
        put("Bars", static_cast<int>(info.m_arrBarID.size()));
        for (size_t b = 0; b < info.m_arrBarID.size(); ++b)
            put("Bar#" + std::to_string(b), static_cast<int>(info.m_arrBarID[b]));
    }
}
