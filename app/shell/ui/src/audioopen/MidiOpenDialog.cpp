#include "shellui/MidiOpenDialog.h"

#include "resource_editing_dialogs.h"
#include "winui/FileDialogTemplate.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CQVTMidiOpenDialog, CQVTFileDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDC_MIDI_RATE_11K, IDC_MIDI_RATE_44K, &CQVTMidiOpenDialog::OnRateClicked)
END_MESSAGE_MAP()

CQVTMidiOpenDialog::CQVTMidiOpenDialog(LPCSTR defaultExtension, LPCSTR fileName, DWORD flags, LPCSTR filter,
                                       CWnd* parent)
    : CQVTFileDialog(TRUE, defaultExtension, fileName,
                     flags | OFN_ENABLESIZING | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_ENABLETEMPLATE |
                         OFN_HIDEREADONLY,
                     filter, parent)
{
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_MIDI_OPEN);
}

BOOL CQVTMidiOpenDialog::OnInitDialog()
{
    CQVTFileDialog::OnInitDialog();
    rate_ = rateChoice ? std::clamp(*rateChoice, 0, 2) : 0;
    CheckRadioButton(IDC_MIDI_RATE_11K, IDC_MIDI_RATE_44K, IDC_MIDI_RATE_11K + rate_);
    return TRUE;
}

// Kept at once, so that the choice stays when the open is cancelled.
void CQVTMidiOpenDialog::OnRateClicked(UINT id)
{
    rate_ = static_cast<int>(id) - IDC_MIDI_RATE_11K;
    if (rateChoice)
        *rateChoice = rate_;
}
