#include "shellui/IDPushButton.h"

#include <array>

namespace {

constexpr std::array<int, 3> kSheetButtons = {IDOK, IDCANCEL, 12321};

} // namespace

void CQVTIDPushButton::CenterSheetButtons()
{
    if (owner_ == nullptr || owner_->m_hWnd == nullptr)
        return;
    std::array<CWnd*, 3> buttons{};
    std::array<RECT, 3> rects{};
    RECT joined{};
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i] = owner_->GetDlgItem(kSheetButtons[i]);
        if (buttons[i] == nullptr)
            return;
        buttons[i]->GetWindowRect(&rects[i]);
        owner_->ScreenToClient(&rects[i]);
        if (i == 0)
            joined = rects[i];
        else
            UnionRect(&joined, &joined, &rects[i]);
    }
    RECT client{};
    owner_->GetClientRect(&client);
    const int shift = (client.right + joined.left - joined.right - client.left) / 2 - joined.left;
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->SetWindowPos(nullptr, rects[i].left + shift, rects[i].top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
