#include "dialogs/AcidPropertyDialog.h"

#include "resource_acid_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

constexpr const char* kTypes[] = {"Oneshot", "Loop", "Beatmap"};
constexpr const char* kNotes[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
constexpr int kFirstRoot = 60; // C of the list
constexpr int kLargestMeterPart = 16;

// One number of a time signature: digits only, 1 to 16.
bool ParsePart(const std::string& text, int* value)
{
    if (text.empty() || text.size() > 2)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    *value = std::atoi(text.c_str());
    return *value >= 1 && *value <= kLargestMeterPart;
}

int EditNumber(const CWnd* dialog, int id)
{
    std::string text;
    dialog->GetDlgItemText(id, text);
    return std::atoi(text.c_str());
}

} // namespace

bool ParseAcidBeat(const std::string& text, int* numerator, int* denominator)
{
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos)
        return false;
    int n = 0, d = 0;
    if (!ParsePart(text.substr(0, slash), &n) || !ParsePart(text.substr(slash + 1), &d))
        return false;
    *numerator = n;
    *denominator = d;
    return true;
}

BEGIN_MESSAGE_MAP(CQVTACIDPropertyDialog, CQVTDialog)
ON_CBN_SELCHANGE(IDC_ACID_TYPE, &CQVTACIDPropertyDialog::OnTypeChanged)
END_MESSAGE_MAP()

CQVTACIDPropertyDialog::CQVTACIDPropertyDialog(CWnd* parent) : CQVTDialog(IDD_ACID_PROPERTY, parent) {}

BOOL CQVTACIDPropertyDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    for (const char* name : kTypes)
        SendDlgItemMessage(IDC_ACID_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    SendDlgItemMessage(IDC_ACID_TYPE, CB_SETCURSEL, type >= 1 && type <= 3 ? type - 1 : 0);
    CString none;
    none.LoadString(IDS_ACID_NO_TRANSPOSE);
    SendDlgItemMessage(IDC_ACID_ROOT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(none.GetString()));
    for (const char* note : kNotes)
        SendDlgItemMessage(IDC_ACID_ROOT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(note));
    const bool listed = rootNote >= kFirstRoot && rootNote < kFirstRoot + static_cast<int>(std::size(kNotes));
    SendDlgItemMessage(IDC_ACID_ROOT, CB_SETCURSEL, listed ? rootNote - kFirstRoot + 1 : 0);
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d", numerator, denominator);
    SetDlgItemText(IDC_ACID_BEAT, text);
    SetDlgItemText(IDC_ACID_BEATS, std::to_string(beats).c_str());
    std::snprintf(text, sizeof text, "%.03f", tempo);
    SetDlgItemText(IDC_ACID_TEMPO, text);
    SetDlgItemText(IDC_ACID_OFFSET, std::to_string(downBeatOffset).c_str());
    UpdateTypeControls();
    return TRUE;
}

int CQVTACIDPropertyDialog::SelectedType() const
{
    const int item = static_cast<int>(SendDlgItemMessage(IDC_ACID_TYPE, CB_GETCURSEL));
    return item >= 0 && item <= 2 ? item + 1 : 1;
}

void CQVTACIDPropertyDialog::OnTypeChanged()
{
    UpdateTypeControls();
}

void CQVTACIDPropertyDialog::UpdateTypeControls()
{
    const int shown = SelectedType();
    const struct {
        int label, control;
        bool visible;
    } rows[] = {{IDC_ACID_ROOT_LABEL, IDC_ACID_ROOT, shown != 1},
                {IDC_ACID_BEATS_LABEL, IDC_ACID_BEATS, shown == 2},
                {IDC_ACID_TEMPO_LABEL, IDC_ACID_TEMPO, shown == 3},
                {IDC_ACID_OFFSET_LABEL, IDC_ACID_OFFSET, shown == 3}};
    for (const auto& row : rows)
        for (int id : {row.label, row.control})
            if (CWnd* w = GetDlgItem(id))
                w->ShowWindow(row.visible ? SW_SHOW : SW_HIDE);
}

void CQVTACIDPropertyDialog::OnOK()
{
    std::string beat;
    GetDlgItemText(IDC_ACID_BEAT, beat);
    if (!ParseAcidBeat(beat, &numerator, &denominator)) {
        AfxMessageBox(IDS_ACID_BAD_BEAT, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    type = SelectedType();
    const int root = static_cast<int>(SendDlgItemMessage(IDC_ACID_ROOT, CB_GETCURSEL));
    rootNote = static_cast<std::uint16_t>(root <= 0 ? 0 : root + kFirstRoot - 1);
    beats = EditNumber(this, IDC_ACID_BEATS);
    downBeatOffset = EditNumber(this, IDC_ACID_OFFSET);
    std::string tempoText;
    GetDlgItemText(IDC_ACID_TEMPO, tempoText);
    tempo = std::strtod(tempoText.c_str(), nullptr);
    EndDialog(IDOK);
}
