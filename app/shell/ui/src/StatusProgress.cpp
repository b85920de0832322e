// The status bar's progress pane, when one is installed.
#include "shellui/StatusProgress.h"

#include <utility>

namespace {

StatusProgressPane* pane = nullptr;

} // namespace

StatusProgressPane* SetStatusProgressPane(StatusProgressPane* next)
{
    return std::exchange(pane, next);
}

void BeginStatusProgress(LONGLONG low, LONGLONG high, int style, const std::string& caption)
{
    if (pane)
        pane->Begin(low, high, style, caption);
}

void SetStatusProgressPos(LONGLONG pos)
{
    if (pane)
        pane->SetPos(pos);
}

void EndStatusProgress()
{
    if (pane)
        pane->End();
}
