#include "transportbar/PositionEntry.h"

#include "transportbar/PositionDisplay.h"

#include "resource_transport.h"
#include "winui/WinKeys.h"

namespace {

constexpr COLORREF kFieldBack = RGB(0x10, 0x20, 0x1a);
constexpr int kCell = 17;
constexpr int kCellHeight = 27;

// Cells of the time field: minutes, seconds, milliseconds, point, decimals.
constexpr int kTimeCells[] = {0, 17, 34, 51, 82, 99, 125, 142, 159, 183, 200};
constexpr int kTimeTextIndex[] = {0, 1, 2, 3, 5, 6, 8, 9, 10, 12, 13};
constexpr RECT kTimeGroups[] = {{0, 0, 68, 27}, {82, 0, 116, 27}, {125, 0, 217, 27}};

bool DigitKey(UINT key, int* digit)
{
    if (key >= '0' && key <= '9') {
        *digit = static_cast<int>(key - '0');
        return true;
    }
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) {
        *digit = static_cast<int>(key - VK_NUMPAD0);
        return true;
    }
    return false;
}

} // namespace

CWaveInfoEntryField::CWaveInfoEntryField(UINT id, const std::string& text) : id_(id)
{
    if (id_ == CWaveInfoWnd::kTimeField)
        time_.text = text;
    else
        samples_.text = text;
}

BOOL CWaveInfoEntryField::CreateField(CWnd* parent, const CRect& rect)
{
    parent_ = parent;
    digits_.LoadResource(IDB_INFO_DIGITS);
    mLabel_.LoadResource(IDB_INFO_M);
    sLabel_.LoadResource(IDB_INFO_S);
    return Create(nullptr, "", WS_CHILD | WS_VISIBLE, rect, parent, id_);
}

std::string CWaveInfoEntryField::GetText() const
{
    if (cleared_)
        return {};
    return id_ == CWaveInfoWnd::kTimeField ? time_.text : samples_.text;
}

void CWaveInfoEntryField::OnKey(UINT virtualKey)
{
    int digit = 0;
    EntryKey key;
    if (DigitKey(virtualKey, &digit))
        key = EntryKey::Digit;
    else if (virtualKey == VK_DECIMAL || virtualKey == VK_OEM_PERIOD)
        key = EntryKey::Point;
    else if (virtualKey == VK_BACK)
        key = EntryKey::Backspace;
    else if (virtualKey == VK_LEFT)
        key = EntryKey::Left;
    else if (virtualKey == VK_RIGHT)
        key = EntryKey::Right;
    else if (virtualKey == VK_UP)
        key = EntryKey::Up;
    else if (virtualKey == VK_DOWN)
        key = EntryKey::Down;
    else {
        if (virtualKey == VK_RETURN && parent_)
            parent_->PostMessage(WM_COMMAND, id_, 0);
        else if (virtualKey == VK_ESCAPE && parent_)
            parent_->PostMessage(WM_COMMAND, CWaveInfoWnd::kCancelEntry, 0);
        return;
    }
    if (id_ == CWaveInfoWnd::kTimeField)
        TimeFieldKey(time_, key, digit);
    else
        SampleFieldKey(samples_, key, digit);
    Invalidate(FALSE);
}

CRect CWaveInfoEntryField::SelectionRect() const
{
    if (id_ == CWaveInfoWnd::kTimeField)
        return CRect(kTimeGroups[time_.group]);
    if (samples_.selection < 0)
        return CRect(0, 0, 221, kCellHeight);
    return CRect(kCell * samples_.selection, 0, kCell * samples_.selection + kCell, kCellHeight);
}

void CWaveInfoEntryField::Draw(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kFieldBack);
    CDC strip;
    strip.CreateCompatibleDC(&dc);
    CBitmap* old = strip.SelectObject(&digits_);
    auto cell = [&](char c, int x) {
        const int source = c >= '0' && c <= '9' ? kCell * (c - '0') : c == '.' ? 170 : 177;
        dc.BitBlt(x, 0, c == '.' ? 7 : kCell, kCellHeight, &strip, source, 0, SRCCOPY);
    };
    if (id_ == CWaveInfoWnd::kTimeField) {
        const std::string& t = time_.text;
        for (std::size_t i = 0; i < std::size(kTimeCells); ++i)
            cell(t[static_cast<std::size_t>(kTimeTextIndex[i])], kTimeCells[i]);
        cell('.', 176);
        strip.SelectObject(&mLabel_);
        dc.BitBlt(70, 18, 12, 9, &strip, 0, 0, SRCCOPY);
        strip.SelectObject(&sLabel_);
        dc.BitBlt(117, 18, 8, 9, &strip, 0, 0, SRCCOPY);
    } else {
        const std::string& t = samples_.text;
        const std::size_t first = std::min(t.find_first_not_of('0'), t.size() - 1);
        for (std::size_t i = 0; i < t.size(); ++i)
            cell(i < first ? ' ' : t[i], kCell * static_cast<int>(i));
    }
    strip.SelectObject(old);
    const CRect selection = SelectionRect();
    dc.InvertRect(&selection);
}

void CWaveInfoEntryField::ClickAt(CPoint point)
{
    if (id_ == CWaveInfoWnd::kTimeField) {
        time_.fresh = true;
        for (int g = 0; g < 3; ++g)
            if (point.x >= kTimeGroups[g].left && point.x <= kTimeGroups[g].right)
                time_.group = g;
        SetFocus();
    } else if (GetFocus() == this) {
        samples_.selection = std::clamp(static_cast<int>(point.x) / kCell, 0, 12);
    } else {
        samples_.selection = -1;
        SetFocus();
    }
    Invalidate(FALSE);
}

LRESULT CWaveInfoEntryField::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(this);
        Draw(dc);
        return 0;
    }
    case WM_KEYDOWN:
        OnKey(static_cast<UINT>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        ClickAt(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        break;
    case WM_KILLFOCUS:
        cleared_ = true;
        if (parent_)
            parent_->PostMessage(WM_COMMAND, id_, 0);
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
