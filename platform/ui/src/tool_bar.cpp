// Tool bars: buttons laid out in a row (or a column when docked at a side),
// drawn from the image lists, clicked with the mouse into commands sent to
// the frame, and kept in step with the commands' CCmdUI handlers.
#include "winui/Dc.h"
#include "winui/FrameWnd.h"
#include "winui/ToolBar.h"

IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

constexpr int kSeparatorWidth = 8;

class CToolCmdUI : public CCmdUI {
public:
    CToolBar* bar = nullptr;
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        const int i = static_cast<int>(m_nIndex);
        UINT style = bar->GetButtonStyle(i) & ~TBBS_DISABLED;
        if (!bOn)
            style |= TBBS_DISABLED;
        bar->SetButtonStyle(i, style);
    }
    void SetCheck(int nCheck) override
    {
        const int i = static_cast<int>(m_nIndex);
        UINT style = bar->GetButtonStyle(i) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1)
            style |= TBBS_CHECKED;
        else if (nCheck == 2)
            style |= TBBS_INDETERMINATE;
        bar->SetButtonStyle(i, style | TBBS_CHECKBOX);
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCSTR) override {} // buttons show no text
};

} // namespace

// The control's calls act on the bar behind the same window.
CToolBar* CToolBarCtrl::Bar() const
{
    return dynamic_cast<CToolBar*>(CWnd::FromHandlePermanent(m_hWnd));
}

CImageList* CToolBarCtrl::SetImageList(CImageList* pImageList)
{
    CToolBar* bar = Bar();
    if (bar == nullptr)
        return nullptr;
    if (bar->m_hImages)
        ImageList_Destroy(bar->m_hImages);
    bar->m_hImages = pImageList ? ImageList_Duplicate(pImageList->m_hImageList) : nullptr;
    bar->Invalidate();
    return nullptr;
}

CImageList* CToolBarCtrl::SetDisabledImageList(CImageList* pImageList)
{
    CToolBar* bar = Bar();
    if (bar == nullptr)
        return nullptr;
    if (bar->m_hDisabledImages)
        ImageList_Destroy(bar->m_hDisabledImages);
    bar->m_hDisabledImages = pImageList ? ImageList_Duplicate(pImageList->m_hImageList) : nullptr;
    bar->Invalidate();
    return nullptr;
}

HIMAGELIST CToolBarCtrl::GetImageList() const
{
    CToolBar* bar = Bar();
    return bar ? bar->m_hImages : nullptr;
}

HIMAGELIST CToolBarCtrl::GetDisabledImageList() const
{
    CToolBar* bar = Bar();
    return bar ? bar->m_hDisabledImages : nullptr;
}

int CToolBarCtrl::HitTest(LPPOINT ppt) const
{
    CToolBar* bar = Bar();
    if (bar == nullptr || ppt == nullptr)
        return -1;
    const int count = static_cast<int>(bar->m_buttons.size());
    for (int i = 0; i < count; ++i) {
        const auto& b = bar->m_buttons[static_cast<size_t>(i)];
        if (!(b.style & TBBS_HIDDEN) && b.rect.PtInRect(*ppt))
            return (b.style & TBBS_SEPARATOR) ? -1 - i : i;
    }
    return -1 - count;
}

int CToolBarCtrl::GetButtonCount() const
{
    CToolBar* bar = Bar();
    return bar ? bar->GetCount() : 0;
}

BOOL CToolBarCtrl::EnableButton(int nID, BOOL bEnable)
{
    CToolBar* bar = Bar();
    const int i = bar ? bar->CommandToIndex(static_cast<UINT>(nID)) : -1;
    if (i < 0)
        return FALSE;
    bar->SetState(i, TBBS_DISABLED, !bEnable);
    return TRUE;
}

BOOL CToolBarCtrl::CheckButton(int nID, BOOL bCheck)
{
    CToolBar* bar = Bar();
    const int i = bar ? bar->CommandToIndex(static_cast<UINT>(nID)) : -1;
    if (i < 0)
        return FALSE;
    bar->SetState(i, TBBS_CHECKED, bCheck != FALSE);
    return TRUE;
}

BOOL CToolBarCtrl::PressButton(int nID, BOOL bPress)
{
    CToolBar* bar = Bar();
    const int i = bar ? bar->CommandToIndex(static_cast<UINT>(nID)) : -1;
    if (i < 0)
        return FALSE;
    bar->SetState(i, TBBS_PRESSED, bPress != FALSE);
    return TRUE;
}

BOOL CToolBarCtrl::IsButtonEnabled(int nID) const
{
    CToolBar* bar = Bar();
    const int i = bar ? bar->CommandToIndex(static_cast<UINT>(nID)) : -1;
    return i >= 0 && !(bar->GetButtonStyle(i) & TBBS_DISABLED);
}

BOOL CToolBarCtrl::IsButtonChecked(int nID) const
{
    CToolBar* bar = Bar();
    const int i = bar ? bar->CommandToIndex(static_cast<UINT>(nID)) : -1;
    return i >= 0 && (bar->GetButtonStyle(i) & TBBS_CHECKED);
}

BOOL CToolBarCtrl::IsButtonPressed(int nID) const
{
    CToolBar* bar = Bar();
    const int i = bar ? bar->CommandToIndex(static_cast<UINT>(nID)) : -1;
    return i >= 0 && (bar->GetButtonStyle(i) & TBBS_PRESSED);
}

BOOL CToolBarCtrl::GetItemRect(int nIndex, LPRECT lpRect) const
{
    CToolBar* bar = Bar();
    if (bar == nullptr || nIndex < 0 || nIndex >= bar->GetCount() || lpRect == nullptr)
        return FALSE;
    bar->GetItemRect(nIndex, lpRect);
    return TRUE;
}

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CToolBar::CToolBar()
{
    SetBorders(1, 2, 1, 2);
}

CToolBar::~CToolBar()
{
    if (m_hImages)
        ImageList_Destroy(m_hImages);
    if (m_hDisabledImages)
        ImageList_Destroy(m_hDisabledImages);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder),
                    nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    SetBorders(rcBorders.left, rcBorders.top, rcBorders.right, rcBorders.bottom);
    m_dwStyle = dwStyle & CBRS_ALL;
    m_pDockSite = dynamic_cast<CFrameWnd*>(pParentWnd);
    const CRect empty;
    if (!CWnd::Create("ToolbarWindow32", nullptr, (dwStyle & ~CBRS_ALL) | dwCtrlStyle, empty, pParentWnd, nID))
        return FALSE;
    m_ctrl.m_hWnd = m_hWnd;
    return TRUE;
}

CToolBarCtrl& CToolBar::GetToolBarCtrl() const
{
    m_ctrl.m_hWnd = m_hWnd;
    return m_ctrl;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0)
        return FALSE;
    m_buttons.clear();
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        const UINT id = lpIDArray ? lpIDArray[i] : 0;
        if (lpIDArray && id == ID_SEPARATOR)
            m_buttons.push_back({0, TBBS_SEPARATOR, kSeparatorWidth, CRect()});
        else
            m_buttons.push_back({id, TBBS_BUTTON, image++, CRect()});
    }
    m_nCount = static_cast<int>(m_buttons.size());
    LayoutButtons(m_bLayoutHorz);
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    // The image must fit inside the button's face.
    if (sizeButton.cx < sizeImage.cx + 2 || sizeButton.cy < sizeImage.cy + 2)
        return;
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    LayoutButtons(m_bLayoutHorz);
    if (m_hWnd)
        Invalidate();
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (!(m_buttons[i].style & TBBS_SEPARATOR) && m_buttons[i].id == nIDFind)
            return static_cast<int>(i);
    return -1;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nCount ? m_buttons[static_cast<size_t>(nIndex)].id : 0;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    *lpRect = nIndex >= 0 && nIndex < m_nCount ? m_buttons[static_cast<size_t>(nIndex)].rect : CRect();
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nCount ? m_buttons[static_cast<size_t>(nIndex)].style : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return;
    Button& b = m_buttons[static_cast<size_t>(nIndex)];
    if (b.style == nStyle)
        return;
    const bool relayout = ((b.style ^ nStyle) & (TBBS_SEPARATOR | TBBS_HIDDEN)) != 0;
    b.style = nStyle;
    if (relayout)
        LayoutButtons(m_bLayoutHorz);
    if (m_hWnd)
        InvalidateRect(&b.rect, TRUE);
}

void CToolBar::SetState(int nIndex, UINT nStateBit, bool on)
{
    const UINT style = GetButtonStyle(nIndex);
    SetButtonStyle(nIndex, on ? (style | nStateBit) : (style & ~nStateBit));
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    if (nIndex < 0 || nIndex >= m_nCount) {
        nID = 0, nStyle = 0, iImage = 0;
        return;
    }
    const Button& b = m_buttons[static_cast<size_t>(nIndex)];
    nID = b.id, nStyle = b.style, iImage = b.image;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return;
    Button& b = m_buttons[static_cast<size_t>(nIndex)];
    b.id = nID, b.style = nStyle, b.image = iImage; // a separator's image is its width
    LayoutButtons(m_bLayoutHorz);
    if (m_hWnd)
        Invalidate();
}

void CToolBar::LayoutButtons(BOOL bHorz)
{
    m_bLayoutHorz = bHorz != FALSE;
    CRect inside(0, 0, 32767, 32767);
    CalcInsideRect(inside, bHorz);
    int pos = bHorz ? inside.left : inside.top;
    for (Button& b : m_buttons) {
        if (b.style & TBBS_HIDDEN) {
            b.rect.SetRectEmpty();
            continue;
        }
        const int length = (b.style & TBBS_SEPARATOR) ? std::max(0, b.image) : (bHorz ? m_sizeButton.cx : m_sizeButton.cy);
        if (bHorz)
            b.rect = CRect(pos, inside.top, pos + length, inside.top + m_sizeButton.cy);
        else
            b.rect = CRect(inside.left, pos, inside.left + m_sizeButton.cx, pos + length);
        pos += length;
    }
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    LayoutButtons(bHorz);
    int end = 0;
    for (const Button& b : m_buttons)
        if (!(b.style & TBBS_HIDDEN))
            end = std::max(end, static_cast<int>(bHorz ? b.rect.right : b.rect.bottom));
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, bHorz);
    // What the borders take on either side of the buttons.
    const int before = bHorz ? inside.left : inside.top, after = bHorz ? -inside.right : -inside.bottom;
    const int across = bHorz ? m_sizeButton.cy + inside.top - inside.bottom : m_sizeButton.cx + inside.left - inside.right;
    const int length = std::max(end, before) + after;
    if (bHorz)
        return CSize(bStretch ? 32767 : length, across);
    return CSize(across, bStretch ? 32767 : length);
}

CSize CToolBar::CalcDynamicLayout(int, DWORD nMode)
{
    // Docked at a side, the buttons form a column; anywhere else a row.
    const bool horz = (nMode & LM_HORZ) != 0 || (nMode & LM_VERTDOCK) == 0;
    return CalcFixedLayout((nMode & LM_STRETCH) != 0 && !(m_dwStyle & CBRS_SIZE_DYNAMIC), horz);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    state.bar = this;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_nCount);
    for (int i = 0; i < m_nCount; ++i) {
        const Button& b = m_buttons[static_cast<size_t>(i)];
        if ((b.style & TBBS_SEPARATOR) || b.id == 0)
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = b.id;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

INT_PTR CToolBar::OnToolHitTest(CPoint point, CRect* pRect) const
{
    const int i = ButtonAt(point);
    if (i < 0)
        return -1;
    const Button& b = m_buttons[static_cast<size_t>(i)];
    if (pRect)
        *pRect = b.rect;
    return b.id != 0 ? static_cast<INT_PTR>(b.id) : -1;
}

int CToolBar::ButtonAt(CPoint point) const
{
    const int i = GetToolBarCtrl().HitTest(&point);
    return i >= 0 && i < m_nCount ? i : -1;
}

void CToolBar::DoPaint(CDC* pDC)
{
    CControlBar::DoPaint(pDC);
    const bool flat = (GetStyle() & TBSTYLE_FLAT) != 0;
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW), light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    int imageWidth = m_sizeImage.cx, imageHeight = m_sizeImage.cy;
    if (m_hImages)
        ImageList_GetIconSize(m_hImages, &imageWidth, &imageHeight);
    for (const Button& b : m_buttons) {
        if (b.style & TBBS_HIDDEN)
            continue;
        const CRect& r = b.rect;
        if (b.style & TBBS_SEPARATOR) {
            if (m_bLayoutHorz)
                pDC->Draw3dRect(r.left + r.Width() / 2 - 1, r.top + 1, 2, r.Height() - 2, shadow, light);
            else
                pDC->Draw3dRect(r.left + 1, r.top + r.Height() / 2 - 1, r.Width() - 2, 2, shadow, light);
            continue;
        }
        const bool down = (b.style & (TBBS_PRESSED | TBBS_CHECKED)) != 0;
        if (b.style & TBBS_CHECKED)
            pDC->FillSolidRect(r.left + 1, r.top + 1, r.Width() - 2, r.Height() - 2, ::GetSysColor(COLOR_3DLIGHT));
        if (down)
            pDC->Draw3dRect(&r, shadow, light);
        else if (!flat)
            pDC->Draw3dRect(&r, light, shadow);
        const bool disabled = (b.style & TBBS_DISABLED) != 0;
        const HIMAGELIST list = disabled && m_hDisabledImages ? m_hDisabledImages : m_hImages;
        const int x = r.left + (r.Width() - imageWidth) / 2 + (down ? 1 : 0);
        const int y = r.top + (r.Height() - imageHeight) / 2 + (down ? 1 : 0);
        if (list)
            ImageList_Draw(list, b.image, pDC->m_hDC, x, y, ILD_TRANSPARENT);
    }
}

void CToolBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int i = ButtonAt(point);
    if (i < 0 || (m_buttons[static_cast<size_t>(i)].style & TBBS_DISABLED)) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    m_nPressed = i;
    SetState(i, TBBS_PRESSED, true);
    SetCapture();
}

void CToolBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A double click on a button is a second click; off the buttons it floats or docks the bar.
    if (ButtonAt(point) >= 0)
        OnLButtonDown(nFlags, point);
    else
        CControlBar::OnLButtonDblClk(nFlags, point);
}

void CToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_nPressed >= 0)
        SetState(m_nPressed, TBBS_PRESSED, ButtonAt(point) == m_nPressed);
    CWnd::OnMouseMove(nFlags, point);
}

void CToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    const int pressed = std::exchange(m_nPressed, -1);
    if (pressed < 0) {
        CWnd::OnLButtonUp(nFlags, point);
        return;
    }
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    SetState(pressed, TBBS_PRESSED, false);
    if (ButtonAt(point) != pressed)
        return;
    Button& b = m_buttons[static_cast<size_t>(pressed)];
    if (b.style & TBBS_CHECKBOX) {
        if ((b.style & TBBS_CHECKGROUP) == TBBS_CHECKGROUP) {
            // One of a group: the others of the run of group buttons come up.
            int first = pressed, last = pressed;
            while (first > 0 && (GetButtonStyle(first - 1) & TBBS_CHECKGROUP) == TBBS_CHECKGROUP)
                --first;
            while (last + 1 < m_nCount && (GetButtonStyle(last + 1) & TBBS_CHECKGROUP) == TBBS_CHECKGROUP)
                ++last;
            for (int k = first; k <= last; ++k)
                SetState(k, TBBS_CHECKED, k == pressed);
        } else {
            SetState(pressed, TBBS_CHECKED, !(b.style & TBBS_CHECKED));
        }
    }
    // The command runs before the release returns, as the control sends it.
    const UINT id = m_buttons[static_cast<size_t>(pressed)].id;
    if (id != 0 && m_pDockSite && ::IsWindow(m_pDockSite->m_hWnd))
        m_pDockSite->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

void CToolBar::OnCaptureChanged(CWnd* pWnd)
{
    if (m_nPressed >= 0 && (pWnd == nullptr || pWnd->m_hWnd != m_hWnd)) {
        SetState(m_nPressed, TBBS_PRESSED, false);
        m_nPressed = -1;
    }
    CWnd::OnCaptureChanged(pWnd);
}
