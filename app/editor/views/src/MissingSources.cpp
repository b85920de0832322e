#include "MissingSources.h"

#include "resource_shell_dialogs.h"
#include "shellui/DialogBases.h"

#include <set>
#include <vector>

namespace {

std::vector<std::string>& Pending()
{
    static std::vector<std::string> pending;
    return pending;
}

std::set<std::string>& Reported()
{
    static std::set<std::string> reported;
    return reported;
}

} // namespace

void NoteMissingSource(const std::string& path)
{
    if (Reported().count(path))
        return;
    for (const std::string& p : Pending())
        if (p == path)
            return;
    Pending().push_back(path);
}

void NoteSourceReadable(const std::string& path)
{
    Reported().erase(path);
}

bool HasMissingSourcesToReport()
{
    return !Pending().empty();
}

void ReportMissingSources(CWnd* owner)
{
    // Taken first: a box pumps messages, and a paint beneath it may note more.
    std::vector<std::string> due;
    due.swap(Pending());
    for (const std::string& path : due) {
        if (!Reported().insert(path).second)
            continue;
        const std::string text = "File not found:" + path;
        ShowMessageBox(owner, text.c_str(), IDS_PRODUCT_TITLE, MB_OK);
    }
}
