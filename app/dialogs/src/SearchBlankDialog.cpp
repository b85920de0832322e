#include "dialogs/SearchBlankDialog.h"

#include "dialogs/SilenceDetector.h"
#include "resource_marker_search.h"

#include <cstdlib>
#include <string>

namespace {

// The level in tenths of a dB, the duration in tenths of a second.
constexpr int kLowestLevel = -700, kHighestLevel = -400;
constexpr int kShortest = 1, kLongest = 100;

int TextNumber(CWnd* dialog, int id)
{
    std::string text;
    dialog->GetDlgItemText(id, text);
    return std::atoi(text.substr(0, 19).c_str());
}

// The text broken into lines that fit the control: at the last blank
// before the edge, or between characters where a line has no blank.
std::string WrappedToWidth(CWnd& control, const std::string& text)
{
    CRect r;
    control.GetClientRect(&r);
    CClientDC dc(&control);
    CFont* font = control.GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    std::string out, line;
    std::size_t lastBlank = std::string::npos;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1; // whole UTF-8 characters only
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
            ++n;
        const std::string piece = text.substr(i, n);
        i += n;
        if (piece == " ")
            lastBlank = line.size();
        line += piece;
        if (dc.GetTextExtent(line).cx <= r.Width() || line.size() == piece.size())
            continue;
        const std::size_t cut = lastBlank != std::string::npos ? lastBlank : line.size() - piece.size();
        out += line.substr(0, cut) + "\n";
        line = line.substr(lastBlank != std::string::npos ? cut + 1 : cut);
        lastBlank = std::string::npos;
    }
    if (old)
        dc.SelectObject(old);
    return out + line;
}

} // namespace

BEGIN_MESSAGE_MAP(CQVTSearchBlankDlg, CQVTDialog)
ON_EN_CHANGE(IDC_BLANK_LEVEL, &CQVTSearchBlankDlg::OnLevelChanged)
ON_EN_CHANGE(IDC_BLANK_DURATION, &CQVTSearchBlankDlg::OnDurationChanged)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_CONTROL_RANGE(BN_CLICKED, IDC_BLANK_DIVISIONS, IDC_BLANK_REGIONS, &CQVTSearchBlankDlg::OnKindClicked)
END_MESSAGE_MAP()

CQVTSearchBlankDlg::CQVTSearchBlankDlg(CWnd* parent) : CQVTDialog(IDD_SEARCH_BLANK, parent) {}

int CQVTSearchBlankDlg::GetMarkerMode() const
{
    return regions_ ? SILENCE_MARK_REGIONS : position_;
}

BOOL CQVTSearchBlankDlg::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    SendDlgItemMessage(IDC_BLANK_LEVEL, EM_LIMITTEXT, 5);
    SendDlgItemMessage(IDC_BLANK_DURATION, EM_LIMITTEXT, 4);
    SendDlgItemMessage(IDC_BLANK_LEVEL_SPIN, UDM_SETRANGE32, kLowestLevel, kHighestLevel);
    SendDlgItemMessage(IDC_BLANK_LEVEL_SPIN, UDM_SETPOS32, 0, -600);
    SendDlgItemMessage(IDC_BLANK_LEVEL_SLIDER, TBM_SETRANGE, TRUE, MAKELPARAM(kLowestLevel, kHighestLevel));
    SendDlgItemMessage(IDC_BLANK_LEVEL_SLIDER, TBM_SETPOS, TRUE, -600);
    SendDlgItemMessage(IDC_BLANK_DURATION_SPIN, UDM_SETRANGE32, kShortest, kLongest);
    SendDlgItemMessage(IDC_BLANK_DURATION_SPIN, UDM_SETPOS32, 0, 20);
    CheckRadioButton(IDC_BLANK_DIVISIONS, IDC_BLANK_REGIONS, regions_ ? IDC_BLANK_REGIONS : IDC_BLANK_DIVISIONS);
    CheckRadioButton(IDC_BLANK_AT_BEGINNING, IDC_BLANK_AT_END, IDC_BLANK_AT_BEGINNING + position_);
    SetDlgItemText(IDC_BLANK_LEVEL, "-600");
    SetDlgItemText(IDC_BLANK_DURATION, "20");
    ready_ = true;
    ShowDescription();
    EnablePositions();
    return TRUE;
}

void CQVTSearchBlankDlg::ShowDescription()
{
    CString text;
    text.Format(IDS_BLANK_DESCRIPTION, thresholdDb_, durationSeconds_);
    CWnd* box = GetDlgItem(IDC_BLANK_DESCRIPTION);
    if (!box)
        return;
    box->SetWindowText(WrappedToWidth(*box, text.GetString()).c_str());
}

void CQVTSearchBlankDlg::EnablePositions()
{
    const BOOL divisions = IsDlgButtonChecked(IDC_BLANK_DIVISIONS) ? TRUE : FALSE;
    for (int id : {IDC_BLANK_AT_LABEL, IDC_BLANK_AT_BEGINNING, IDC_BLANK_AT_MIDDLE, IDC_BLANK_AT_END})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(divisions);
}

void CQVTSearchBlankDlg::TakeLevelText()
{
    const int value = TextNumber(this, IDC_BLANK_LEVEL);
    if (value < kLowestLevel || value > kHighestLevel)
        return;
    SendDlgItemMessage(IDC_BLANK_LEVEL_SLIDER, TBM_SETPOS, TRUE, value);
    thresholdDb_ = value / 10.0;
    ShowDescription();
}

void CQVTSearchBlankDlg::TakeDurationText()
{
    const int value = TextNumber(this, IDC_BLANK_DURATION);
    if (value < kShortest || value > kLongest)
        return;
    durationSeconds_ = value / 10.0;
    ShowDescription();
}

void CQVTSearchBlankDlg::OnLevelChanged()
{
    if (ready_)
        TakeLevelText();
}

void CQVTSearchBlankDlg::OnDurationChanged()
{
    if (ready_)
        TakeDurationText();
}

void CQVTSearchBlankDlg::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    if (ready_ && bar) {
        const int id = bar->GetDlgCtrlID();
        if (id == IDC_BLANK_LEVEL_SLIDER) {
            const int value = static_cast<int>(SendDlgItemMessage(IDC_BLANK_LEVEL_SLIDER, TBM_GETPOS));
            if (value >= kLowestLevel && value <= kHighestLevel) {
                SetDlgItemText(IDC_BLANK_LEVEL, std::to_string(value).c_str());
                thresholdDb_ = value / 10.0;
                ShowDescription();
            }
        } else if (id == IDC_BLANK_LEVEL_SPIN) {
            TakeLevelText();
        } else if (id == IDC_BLANK_DURATION_SPIN) {
            TakeDurationText();
        }
    }
    CQVTDialog::OnHScroll(code, position, bar);
}

// The spins are vertical: their steps come this way.
void CQVTSearchBlankDlg::OnVScroll(UINT code, UINT position, CScrollBar* bar)
{
    if (ready_ && bar) {
        const int id = bar->GetDlgCtrlID();
        if (id == IDC_BLANK_LEVEL_SPIN)
            TakeLevelText();
        else if (id == IDC_BLANK_DURATION_SPIN)
            TakeDurationText();
    }
    CQVTDialog::OnVScroll(code, position, bar);
}

void CQVTSearchBlankDlg::OnKindClicked(UINT)
{
    EnablePositions();
}

void CQVTSearchBlankDlg::OnOK()
{
    regions_ = IsDlgButtonChecked(IDC_BLANK_REGIONS) != FALSE;
    for (int i = 0; i < 3; ++i)
        if (IsDlgButtonChecked(IDC_BLANK_AT_BEGINNING + i))
            position_ = i;
    EndDialog(IDOK);
}
