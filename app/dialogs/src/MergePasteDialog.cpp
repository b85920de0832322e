#include "dialogs/MergePasteDialog.h"

#include "document/AutomationPlayer.h"
#include "document/EditClipboard.h"
#include "document/WaveDocument.h"
#include "playback/LevelCurves.h"
#include "playback/LevelMatrix.h"
#include "resource_editing_dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kBars[2] = {IDC_MERGE_LEFT_BAR, IDC_MERGE_RIGHT_BAR};
constexpr int kEdits[2] = {IDC_MERGE_LEFT, IDC_MERGE_RIGHT};
constexpr int kSpins[2] = {IDC_MERGE_LEFT_SPIN, IDC_MERGE_RIGHT_SPIN};

} // namespace

int FaderPositionForPercent(double percent)
{
    const double wanted = std::trunc(percent * 10.0);
    for (int p = 0; p <= 255; ++p)
        if (std::round(FaderPositionToGain(p) * 1000.0) >= wanted)
            return p;
    return 255;
}

BEGIN_MESSAGE_MAP(CQVTMergePasteDialog, CQVTDialog)
ON_WM_DESTROY()
ON_EN_CHANGE(IDC_MERGE_LEFT, &CQVTMergePasteDialog::OnLeftChanged)
ON_EN_CHANGE(IDC_MERGE_RIGHT, &CQVTMergePasteDialog::OnRightChanged)
ON_WM_VSCROLL()
ON_BN_CLICKED(IDC_MERGE_PREVIEW, &CQVTMergePasteDialog::OnPreview)
ON_MESSAGE(kWaveOperationEndMessage, &CQVTMergePasteDialog::OnOperationEnd)
END_MESSAGE_MAP()

CQVTMergePasteDialog::CQVTMergePasteDialog(CWnd* parent, int* leftLevel, int* rightLevel, std::int64_t cursor,
                                           WaveDocument* document, const EditClipboard& clipboard, int channelMode)
    : CQVTDialog(IDD_MERGE_PASTE, parent), out_{leftLevel, rightLevel}, cursor_(cursor), document_(document),
      clipboard_(clipboard), channelMode_(channelMode)
{
    GetMergePasteLevels(&level_[0], &level_[1]);
    *leftLevel = level_[0];
    *rightLevel = level_[1];
}

BOOL CQVTMergePasteDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    for (int side = 0; side < 2; ++side) {
        SendDlgItemMessage(kSpins[side], UDM_SETRANGE32, 0, 255);
        SendDlgItemMessage(kSpins[side], UDM_SETPOS32, 0, level_[side]);
        SendDlgItemMessage(kBars[side], TBM_SETRANGE, TRUE, MAKELPARAM(0, 255));
        SendDlgItemMessage(kBars[side], TBM_SETTICFREQ, 10);
        SendDlgItemMessage(kBars[side], TBM_SETPAGESIZE, 0, 8);
        SendDlgItemMessage(kBars[side], TBM_SETPOS, TRUE, 255 - level_[side]);
        SendDlgItemMessage(kEdits[side], EM_LIMITTEXT, 5);
        WritePercent(side);
    }
    SendDlgItemMessage(IDC_MERGE_LEAD_SPIN, UDM_SETRANGE32, 0, 10);
    SendDlgItemMessage(IDC_MERGE_LEAD_SPIN, UDM_SETPOS32, 0, GetMergePastePreviewSeconds());
    SetDlgItemText(IDC_MERGE_LEAD, std::to_string(GetMergePastePreviewSeconds()).c_str());
    // The preview hears the document as it is, without its envelopes.
    SetAutomationPlaybackEnabled(0);
    ready_ = true;
    return TRUE;
}

void CQVTMergePasteDialog::WritePercent(int side)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", FaderPositionToGain(level_[side]) * 100.0);
    const bool was = updating_;
    updating_ = true;
    SetDlgItemText(kEdits[side], text);
    updating_ = was;
}

void CQVTMergePasteDialog::SetLevel(int side, int level, bool writeText)
{
    level = std::clamp(level, 0, 255);
    const int distance = level_[1 - side] - level_[side];
    const bool was = updating_;
    updating_ = true;
    level_[side] = level;
    SendDlgItemMessage(kBars[side], TBM_SETPOS, TRUE, 255 - level);
    SendDlgItemMessage(kSpins[side], UDM_SETPOS32, 0, level);
    if (writeText)
        WritePercent(side);
    if (IsDlgButtonChecked(IDC_MERGE_LINK)) {
        const int other = 1 - side;
        level_[other] = std::clamp(level + distance, 0, 255);
        SendDlgItemMessage(kBars[other], TBM_SETPOS, TRUE, 255 - level_[other]);
        SendDlgItemMessage(kSpins[other], UDM_SETPOS32, 0, level_[other]);
        WritePercent(other);
    }
    updating_ = was;
    ApplyLiveLevels();
}

void CQVTMergePasteDialog::OnPercentChanged(int side)
{
    if (!ready_ || updating_)
        return;
    std::string text;
    GetDlgItemText(kEdits[side], text);
    const int level = FaderPositionForPercent(std::strtod(text.substr(0, 20).c_str(), nullptr));
    if (level != level_[side])
        SetLevel(side, level, false);
}

void CQVTMergePasteDialog::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (!updating_ && pScrollBar) {
        const int id = pScrollBar->GetDlgCtrlID();
        for (int side = 0; side < 2; ++side) {
            if (id == kBars[side])
                SetLevel(side, 255 - static_cast<int>(SendDlgItemMessage(id, TBM_GETPOS)), true);
            else if (id == kSpins[side])
                SetLevel(side, static_cast<int>(SendDlgItemMessage(id, UDM_GETPOS32)), true);
        }
    }
    CQVTDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CQVTMergePasteDialog::ApplyLiveLevels()
{
    SetMergePasteLevels(channelMode_ == 2 ? 0 : level_[0], channelMode_ == 1 ? 0 : level_[1]);
}

void CQVTMergePasteDialog::OnPreview()
{
    if (preview_.Running())
        return StopPreview();
    *out_[0] = level_[0];
    *out_[1] = level_[1];
    if (!document_)
        return;
    const int lead = static_cast<int>(SendDlgItemMessage(IDC_MERGE_LEAD_SPIN, UDM_GETPOS32));
    const std::int64_t start = std::max<std::int64_t>(0, cursor_ - static_cast<std::int64_t>(document_->GetRate()) * lead);
    overlay_.lists[0] = const_cast<WaveSegment*>(clipboard_.GetList(DOC_CHANNEL_LEFT));
    overlay_.lists[1] = const_cast<WaveSegment*>(clipboard_.GetList(DOC_CHANNEL_RIGHT));
    overlay_.length = clipboard_.GetLength();
    PreviewRequest request;
    request.document = document_;
    request.start = start;
    request.overlay = &overlay_;
    request.overlayOffset = static_cast<std::int32_t>(cursor_ - start);
    request.levels = channelMode_ == 1 ? 0x000000CC : channelMode_ == 2 ? 0x00CC0000 : kUnityLevels;
    request.overlayLevels = PackLevels(level_[0], level_[1]);
    request.overlayChannel = document_->GetChannels() == 2 ? (channelMode_ == 1 ? 0 : channelMode_ == 2 ? 1 : 2) : 0;
    if (preview_.Start(this, request))
        SetDlgItemText(IDC_MERGE_PREVIEW, winui::LoadResourceString(IDS_PREVIEW_STOP).c_str());
}

void CQVTMergePasteDialog::StopPreview()
{
    if (!preview_.Running())
        return;
    preview_.Stop();
    SetDlgItemText(IDC_MERGE_PREVIEW, winui::LoadResourceString(IDS_PREVIEW_PLAY).c_str());
}

LRESULT CQVTMergePasteDialog::OnOperationEnd(WPARAM wParam, LPARAM lParam)
{
    if (wParam == kEndOfOutput && preview_.Ended(lParam))
        SetDlgItemText(IDC_MERGE_PREVIEW, winui::LoadResourceString(IDS_PREVIEW_PLAY).c_str());
    return 0;
}

void CQVTMergePasteDialog::Close(int result)
{
    StopPreview();
    if (result == IDOK) {
        *out_[0] = level_[0];
        *out_[1] = level_[1];
    }
    SetMergePastePreviewSeconds(static_cast<int>(SendDlgItemMessage(IDC_MERGE_LEAD_SPIN, UDM_GETPOS32)));
    SetAutomationPlaybackEnabled(1);
    EndDialog(result);
}

void CQVTMergePasteDialog::OnOK()
{
    Close(IDOK);
}

void CQVTMergePasteDialog::OnCancel()
{
    Close(IDCANCEL);
}

void CQVTMergePasteDialog::OnDestroy()
{
    preview_.Stop();
    SetAutomationPlaybackEnabled(1);
    CQVTDialog::OnDestroy();
}
