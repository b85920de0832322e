#include "shellui/TabOrderList.h"

CWnd* TabOrderList::Step(const CWnd* control, int direction) const
{
    int at = -1;
    for (int i = 0; i < count_ && at < 0; ++i)
        if (control && controls_[i] && controls_[i]->m_hWnd == control->m_hWnd)
            at = i;
    if (at < 0)
        return nullptr;
    for (int step = 1; step < count_; ++step) {
        CWnd* candidate = controls_[((at + direction * step) % count_ + count_) % count_];
        if (candidate && candidate->IsWindowEnabled() && candidate->IsWindowVisible())
            return candidate;
    }
    return nullptr;
}
