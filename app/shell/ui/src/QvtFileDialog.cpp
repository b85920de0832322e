// The file dialogs' UI font: given once, when the dialog's window has all
// its standard controls and before it shows.
#include "shellui/FileDialogs.h"

#include "shellui/AppObject.h"

#include <cstring>

namespace {

// The labels that get the font, and grow to fit it.
const char* const kLabels[] = {"Look &in:", "File &name:", "Files of &type:", "Save &in:", "Save as &type:"};
constexpr int kLabelGrowth = 5;

bool HasClass(HWND window, const char* name)
{
    char found[64] = {};
    return ::GetClassName(window, found, sizeof found) > 0 && std::strcmp(found, name) == 0;
}

bool HasText(HWND window, const char* text)
{
    char found[64] = {};
    ::GetWindowText(window, found, sizeof found);
    return std::strcmp(found, text) == 0;
}

} // namespace

IMPLEMENT_DYNAMIC(CQVTFileDialog, CFileDialog)

CQVTFileDialog::CQVTFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                               LPCSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd)
{
}

INT_PTR CQVTFileDialog::DoModal()
{
    fontPending_ = true;
    const INT_PTR result = CFileDialog::DoModal();
    fontPending_ = false;
    return result;
}

BOOL CQVTFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (fontPending_ && header && header->code == CDN_INITDONE) {
        fontPending_ = false;
        ApplyUiFont();
    }
    return CFileDialog::OnNotify(wParam, lParam, pResult);
}

void CQVTFileDialog::ApplyUiFont()
{
    CWnd* dialog = GetParent();
    CQVTMDIApp* app = GetQvtApp();
    CFont* font = app ? app->GetFont(UiPointFont) : nullptr;
    if (!dialog || !font)
        return;
    const auto give = [font](HWND window) {
        ::SendMessage(window, WM_SETFONT, reinterpret_cast<WPARAM>(font->m_hObject), FALSE);
    };
    bool firstComboEx = true;
    for (HWND child = ::GetWindow(dialog->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (HasClass(child, "ComboBox"))
            give(child);
        else if (firstComboEx && HasClass(child, "ComboBoxEx32")) {
            give(child);
            firstComboEx = false;
        }
    }
    for (const char* label : kLabels)
        for (HWND child = ::GetWindow(dialog->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (HasText(child, label)) {
                give(child);
                CRect place;
                ::GetWindowRect(child, &place);
                dialog->ScreenToClient(&place);
                ::MoveWindow(child, place.left, place.top, place.Width(), place.Height() + kLabelGrowth, TRUE);
                break;
            }
    for (int id : {IDOK, IDCANCEL})
        if (CWnd* button = dialog->GetDlgItem(id))
            give(button->m_hWnd);
}
