// Property sheets: the sheet is a dialog made in code (tabs, page area and
// buttons); each page is a child dialog made from its template when it is
// first shown, so only the pages the user saw are asked to apply.
#include "../DialogBuild.h"

#include "winui/Controls.h"
#include "winui/PropertySheet.h"
#include "winui/WinGdi.h"

#include "win32/timeapi.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

namespace {

constexpr int kMargin = 7, kButtonWidth = 75, kButtonHeight = 23, kButtonGap = 6;
constexpr UINT kTabId = 0x3020;

LRESULT NotifyPage(CPropertySheet& sheet, CPropertyPage& page, UINT code, LPARAM lParam = 0)
{
    PSHNOTIFY n{{sheet.m_hWnd, 0, code}, lParam};
    return page.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}

// The template as a child of the sheet: no frame, no caption, placed by the sheet.
void MakeChildTemplate(winui::res::Dialog& tpl)
{
    tpl.style &= ~static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE | WS_BORDER |
                                     WS_THICKFRAME | DS_CENTER);
    tpl.style |= WS_CHILD | DS_CONTROL;
    tpl.x = tpl.y = 0;
}

} // namespace

// ---- CPropertyPage ----

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate)
{
    m_psp.dwSize = sizeof m_psp;
    m_psp.nIDTemplate = nIDTemplate;
    if (nIDCaption != 0) {
        m_strCaption.LoadString(nIDCaption);
        m_psp.dwFlags |= PSP_USETITLE;
    }
}

CPropertyPage::~CPropertyPage()
{
    if (sheet_)
        sheet_->RemovePage(this);
}

CPropertySheet* CPropertyPage::GetSheet() const
{
    return sheet_;
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    if (m_hWnd && sheet_ && sheet_->m_hWnd)
        sheet_->SendMessage(bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd));
}

BOOL CPropertyPage::OnSetActive()
{
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return TRUE;
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

// A page never ends itself: the sheet closes.
void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!sheet_ || header->hwndFrom != sheet_->m_hWnd)
        return CDialog::OnNotify(wParam, lParam, pResult);
    switch (header->code) {
    case PSN_SETACTIVE:
        *pResult = OnSetActive() ? 0 : -1;
        return TRUE;
    case PSN_KILLACTIVE:
        *pResult = OnKillActive() ? FALSE : TRUE;
        return TRUE;
    case PSN_APPLY:
        *pResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        return TRUE;
    case PSN_RESET:
        OnReset();
        *pResult = 0;
        return TRUE;
    case PSN_QUERYCANCEL:
        *pResult = OnQueryCancel() ? FALSE : TRUE;
        return TRUE;
    default:
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
}

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Escape belong to the sheet's buttons: the sheet, next up
    // from the page, takes them; the rest belongs to the page.
    if (sheet_ && sheet_->m_hWnd && pMsg->message == WM_KEYDOWN &&
        (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return FALSE;
    return CDialog::PreTranslateMessage(pMsg);
}

// ---- CPropertySheet ----

BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
ON_MESSAGE(PSM_CHANGED, &CPropertySheet::OnChanged)
ON_MESSAGE(PSM_UNCHANGED, &CPropertySheet::OnUnchanged)
ON_MESSAGE(PSM_GETTABCONTROL, &CPropertySheet::OnGetTabControl)
ON_MESSAGE(PSM_SETCURSEL, &CPropertySheet::OnSetCurSel)
ON_MESSAGE(PSM_PRESSBUTTON, &CPropertySheet::OnPressButton)
ON_MESSAGE(PSM_GETCURRENTPAGEHWND, &CPropertySheet::OnGetCurrentPageHwnd)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    if (nIDCaption != 0)
        caption_.LoadString(nIDCaption);
    Init(iSelectPage, pParentWnd);
}

CPropertySheet::CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) : caption_(pszCaption)
{
    Init(iSelectPage, pParentWnd);
}

void CPropertySheet::Init(UINT iSelectPage, CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
    m_psh.dwSize = sizeof m_psh;
    m_psh.dwFlags = PSH_DEFAULT;
    m_psh.nStartPage = iSelectPage;
    m_psh.pszCaption = caption_;
}

CPropertySheet::~CPropertySheet()
{
    if (m_hWnd)
        DestroyWindow();
    for (CPropertyPage* page : pages_)
        page->sheet_ = nullptr;
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (!pPage || GetPageIndex(pPage) >= 0)
        return;
    pages_.push_back(pPage);
    changed_.push_back(false);
    pPage->sheet_ = this;
    if (m_hWnd)
        tab_.InsertItem(GetPageCount() - 1, pPage->m_strCaption);
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    RemovePage(GetPageIndex(pPage));
}

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    CPropertyPage* page = pages_[static_cast<size_t>(nPage)];
    if (m_hWnd && nPage == active_) {
        // Another page takes its place first, when there is one.
        const int next = nPage + 1 < GetPageCount() ? nPage + 1 : nPage - 1;
        if (next >= 0) {
            tab_.SetCurSel(next);
            Activate(next);
        }
    }
    if (page->m_hWnd)
        page->DestroyWindow();
    page->sheet_ = nullptr;
    pages_.erase(pages_.begin() + nPage);
    changed_.erase(changed_.begin() + nPage);
    if (active_ > nPage)
        --active_;
    else if (active_ == nPage)
        active_ = -1;
    if (tab_.m_hWnd)
        tab_.DeleteItem(nPage);
    UpdateApply();
}

int CPropertySheet::GetPageCount() const
{
    return static_cast<int>(pages_.size());
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? pages_[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    const auto it = std::find(pages_.begin(), pages_.end(), pPage);
    return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(m_hWnd ? active_ : static_cast<int>(m_psh.nStartPage));
}

int CPropertySheet::GetActiveIndex() const
{
    return m_hWnd ? active_ : static_cast<int>(m_psh.nStartPage);
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    return tab_.m_hWnd ? const_cast<CTabCtrl*>(&tab_) : nullptr;
}

void CPropertySheet::SetTitle(LPCSTR lpszText, UINT)
{
    caption_ = lpszText;
    m_psh.pszCaption = caption_;
    if (m_hWnd)
        SetWindowText(caption_);
}

void CPropertySheet::BuildPropPageArray()
{
    records_.clear();
    for (CPropertyPage* page : pages_) {
        page->template_ = std::make_unique<CDialogTemplate>();
        if (page->m_psp.dwFlags & PSP_DLGINDIRECT)
            page->template_->SetTemplate(page->m_psp.pResource);
        else
            page->template_->Load(page->m_psp.nIDTemplate);
        PROPSHEETPAGE record = page->m_psp;
        record.dwFlags |= PSP_DLGINDIRECT;
        record.pResource = page->template_->Get();
        record.pszTitle = page->m_strCaption;
        records_.push_back(record);
    }
    m_psh.ppsp = records_.data();
    m_psh.nPages = static_cast<UINT>(records_.size());
}

BOOL CPropertySheet::Prepare()
{
    if (pages_.empty())
        return FALSE;
    BuildPropPageArray();
    for (size_t i = 0; i < pages_.size(); ++i) {
        CPropertyPage* page = pages_[i];
        winui::res::Dialog* tpl = page->template_->Get();
        if (!tpl)
            return FALSE;
        if (page->m_strCaption.IsEmpty() && tpl->caption)
            page->m_strCaption = tpl->caption;
        MakeChildTemplate(*tpl);
    }
    // The sheet speaks in the first page's font unless the callback says otherwise.
    const winui::res::Dialog* first = pages_.front()->template_->Get();
    sheetTemplate_ = winui::res::Dialog{DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                        0,
                                        0,
                                        0,
                                        100,
                                        50,
                                        caption_,
                                        nullptr,
                                        0,
                                        first->pointSize,
                                        first->weight,
                                        first->italic,
                                        first->face,
                                        nullptr,
                                        0};
    if ((m_psh.dwFlags & PSH_USECALLBACK) && m_psh.pfnCallback)
        m_psh.pfnCallback(nullptr, PSCB_PRECREATE, reinterpret_cast<LPARAM>(&sheetTemplate_));
    std::fill(changed_.begin(), changed_.end(), false);
    buttons_.clear();
    active_ = -1;
    return TRUE;
}

INT_PTR CPropertySheet::DoModal()
{
    if (m_hWnd || !Prepare())
        return -1;
    modeless_ = false;
    InitModalIndirect(&sheetTemplate_, m_pParentWnd);
    const INT_PTR result = CDialog::DoModal();
    active_ = -1;
    return result;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    if (m_hWnd || !Prepare())
        return FALSE;
    modeless_ = true;
    sheetTemplate_.style = dwStyle == static_cast<DWORD>(-1) ? (sheetTemplate_.style | WS_VISIBLE) : dwStyle;
    sheetTemplate_.exStyle |= dwExStyle;
    return CreateIndirect(&sheetTemplate_, pParentWnd ? pParentWnd : m_pParentWnd);
}

SIZE CPropertySheet::PageSize(int index) const
{
    const winui::res::Dialog* tpl = pages_[static_cast<size_t>(index)]->template_->Get();
    HFONT font = nullptr;
    if (tpl->pointSize != 0 && tpl->face) {
        LOGFONT lf{};
        lf.lfHeight = -MulDiv(tpl->pointSize, 96, 72);
        lf.lfWeight = tpl->weight ? tpl->weight : FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        std::strncpy(lf.lfFaceName, tpl->face, LF_FACESIZE - 1);
        font = CreateFontIndirect(&lf);
    }
    const SIZE base = winui::detail::DialogBaseUnits(font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    if (font)
        DeleteObject(font);
    const RECT r = winui::detail::DialogUnitsToPixels(RECT{0, 0, tpl->cx, tpl->cy}, base);
    return SIZE{r.right, r.bottom};
}

BOOL CPropertySheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    SIZE page{0, 0};
    for (int i = 0; i < GetPageCount(); ++i) {
        const SIZE s = PageSize(i);
        page.cx = std::max(page.cx, s.cx);
        page.cy = std::max(page.cy, s.cy);
    }
    tab_.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, CRect(0, 0, 10, 10), this, kTabId);
    tab_.SetFont(GetFont(), FALSE);
    for (int i = 0; i < GetPageCount(); ++i)
        tab_.InsertItem(i, pages_[static_cast<size_t>(i)]->m_strCaption);
    RECT tabRect{0, 0, page.cx, page.cy};
    tab_.AdjustRect(TRUE, &tabRect);
    OffsetRect(&tabRect, kMargin - tabRect.left, kMargin - tabRect.top);
    tab_.MoveWindow(&tabRect, FALSE);

    struct ButtonSpec {
        int id;
        const char* text;
        bool shown;
    };
    // Labelled in the user's interface language, as the system's sheets are.
    const bool japanese = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
    const ButtonSpec specs[] = {{IDOK, "OK", true},
                                {IDCANCEL, japanese ? "キャンセル" : "Cancel", true},
                                {ID_APPLY_NOW, japanese ? "適用(&A)" : "&Apply", !(m_psh.dwFlags & PSH_NOAPPLYNOW)},
                                {IDHELP, japanese ? "ヘルプ" : "Help", (m_psh.dwFlags & PSH_HASHELP) != 0}};
    int shown = 0;
    for (const ButtonSpec& b : specs)
        shown += b.shown ? 1 : 0;
    const int clientWidth = std::max<int>(tabRect.right + kMargin, shown * (kButtonWidth + kButtonGap) + kMargin);
    const int buttonsTop = tabRect.bottom + kMargin;
    const int clientHeight = buttonsTop + kButtonHeight + kMargin;
    int x = clientWidth - kMargin - shown * kButtonWidth - (shown - 1) * kButtonGap;
    for (const ButtonSpec& b : specs) {
        if (!b.shown)
            continue;
        auto button = std::make_unique<CButton>();
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (b.id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        button->Create(b.text, style, CRect(x, buttonsTop, x + kButtonWidth, buttonsTop + kButtonHeight), this,
                       static_cast<UINT>(b.id));
        button->SetFont(GetFont(), FALSE);
        if (b.id == ID_APPLY_NOW)
            button->EnableWindow(FALSE); // until a page changes
        x += kButtonWidth + kButtonGap;
        buttons_.push_back(std::move(button));
    }
    SetDefID(IDOK);

    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    SetWindowPos(nullptr, 0, 0, window.Width() - client.Width() + clientWidth,
                 window.Height() - client.Height() + clientHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (modeless_)
        CenterWindow();

    const int start = std::clamp(static_cast<int>(m_psh.nStartPage), 0, GetPageCount() - 1);
    tab_.SetCurSel(start);
    Activate(start);
    if ((m_psh.dwFlags & PSH_USECALLBACK) && m_psh.pfnCallback)
        m_psh.pfnCallback(m_hWnd, PSCB_INITIALIZED, 0);
    return TRUE;
}

bool CPropertySheet::MakePage(int index)
{
    CPropertyPage* page = pages_[static_cast<size_t>(index)];
    if (page->m_hWnd)
        return true;
    if (!page->template_) {
        // Added after the sheet was made.
        page->template_ = std::make_unique<CDialogTemplate>();
        if (!page->template_->Load(page->m_psp.nIDTemplate))
            return false;
        MakeChildTemplate(*page->template_->Get());
    }
    if (!page->CreateIndirect(page->template_->Get(), this))
        return false;
    RECT area;
    tab_.GetWindowRect(&area);
    ScreenToClient(&area);
    tab_.AdjustRect(FALSE, &area);
    // Over the tab control: siblings are not clipped by style here, so the
    // page must stack above the tab's display area to be seen.
    ::SetWindowPos(page->m_hWnd, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                   SWP_NOACTIVATE);
    return true;
}

bool CPropertySheet::Activate(int index)
{
    if (index < 0 || index >= GetPageCount())
        return false;
    if (index == active_)
        return true;
    if (!MakePage(index))
        return false;
    CPropertyPage* page = pages_[static_cast<size_t>(index)];
    if (NotifyPage(*this, *page, PSN_SETACTIVE) == -1)
        return false;
    if (active_ >= 0)
        if (CPropertyPage* old = GetPage(active_); old && old->m_hWnd)
            old->ShowWindow(SW_HIDE);
    active_ = index;
    page->ShowWindow(SW_SHOW);
    if (tab_.GetCurSel() != index)
        tab_.SetCurSel(index);
    return true;
}

bool CPropertySheet::LeaveActive()
{
    CPropertyPage* page = GetPage(active_);
    return !page || !page->m_hWnd || NotifyPage(*this, *page, PSN_KILLACTIVE) == FALSE;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (!m_hWnd) {
        if (nPage < 0 || nPage >= GetPageCount())
            return FALSE;
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    if (nPage == active_)
        return TRUE;
    if (!LeaveActive())
        return FALSE;
    const int previous = active_;
    if (Activate(nPage))
        return TRUE;
    tab_.SetCurSel(previous);
    return FALSE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    return SetActivePage(GetPageIndex(pPage));
}

bool CPropertySheet::ApplyAll(bool closing)
{
    if (!LeaveActive())
        return false;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = pages_[static_cast<size_t>(i)];
        if (!page->m_hWnd)
            continue; // never shown: nothing of it changed
        const LRESULT answer = NotifyPage(*this, *page, PSN_APPLY, closing ? TRUE : FALSE);
        if (answer == PSNRET_INVALID_NOCHANGEPAGE || answer == PSNRET_INVALID) {
            if (i != active_)
                Activate(i);
            return false;
        }
    }
    std::fill(changed_.begin(), changed_.end(), false);
    UpdateApply();
    return true;
}

void CPropertySheet::DoOk()
{
    if (ApplyAll(true))
        EndDialog(IDOK);
}

void CPropertySheet::DoCancel()
{
    if (CPropertyPage* page = GetPage(active_); page && page->m_hWnd)
        if (NotifyPage(*this, *page, PSN_QUERYCANCEL) != FALSE)
            return;
    for (CPropertyPage* page : pages_)
        if (page->m_hWnd)
            NotifyPage(*this, *page, PSN_RESET);
    EndDialog(IDCANCEL);
}

void CPropertySheet::EndDialog(int nEndID)
{
    if (modeless_)
        DestroyWindow();
    else
        CDialog::EndDialog(nEndID);
}

BOOL CPropertySheet::PressButton(int nButton)
{
    if (!m_hWnd)
        return FALSE;
    switch (nButton) {
    case PSBTN_OK:
        DoOk();
        return TRUE;
    case PSBTN_APPLYNOW:
        ApplyAll(false);
        return TRUE;
    case PSBTN_CANCEL:
        DoCancel();
        return TRUE;
    default:
        return FALSE;
    }
}

void CPropertySheet::UpdateApply()
{
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW))
        apply->EnableWindow(std::find(changed_.begin(), changed_.end(), true) != changed_.end());
}

BOOL CPropertySheet::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND && pHandlerInfo == nullptr && m_hWnd) {
        switch (nID) {
        case IDOK:
            DoOk();
            return TRUE;
        case IDCANCEL:
            DoCancel();
            return TRUE;
        case ID_APPLY_NOW:
            ApplyAll(false);
            return TRUE;
        case IDHELP:
            if (CPropertyPage* page = GetPage(active_); page && page->m_hWnd)
                NotifyPage(*this, *page, PSN_HELP);
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (tab_.m_hWnd && header->hwndFrom == tab_.m_hWnd) {
        if (header->code == TCN_SELCHANGING) {
            *pResult = LeaveActive() ? FALSE : TRUE;
            return TRUE;
        }
        if (header->code == TCN_SELCHANGE) {
            const int previous = active_;
            if (!Activate(tab_.GetCurSel()))
                tab_.SetCurSel(previous);
            *pResult = 0;
            return TRUE;
        }
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    // Ctrl+Tab and Ctrl+Shift+Tab go through the pages.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0 && GetPageCount() > 0) {
        const int step = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
        SetActivePage((active_ + step + GetPageCount()) % GetPageCount());
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CPropertySheet::OnChanged(WPARAM wParam, LPARAM)
{
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i]->m_hWnd == reinterpret_cast<HWND>(wParam))
            changed_[i] = true;
    UpdateApply();
    return 0;
}

LRESULT CPropertySheet::OnUnchanged(WPARAM wParam, LPARAM)
{
    for (size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i]->m_hWnd == reinterpret_cast<HWND>(wParam))
            changed_[i] = false;
    UpdateApply();
    return 0;
}

LRESULT CPropertySheet::OnGetTabControl(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(tab_.m_hWnd);
}

LRESULT CPropertySheet::OnSetCurSel(WPARAM wParam, LPARAM)
{
    return SetActivePage(static_cast<int>(wParam));
}

LRESULT CPropertySheet::OnPressButton(WPARAM wParam, LPARAM)
{
    PressButton(static_cast<int>(wParam));
    return 0;
}

LRESULT CPropertySheet::OnGetCurrentPageHwnd(WPARAM, LPARAM)
{
    CPropertyPage* page = GetPage(active_);
    return reinterpret_cast<LRESULT>(page ? page->m_hWnd : nullptr);
}
