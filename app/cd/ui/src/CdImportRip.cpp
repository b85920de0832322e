// The import dialog's rip: the first-rip notice, the destination in its two
// forms (a base folder for names from the disc, or one file path), the rip
// with its progress and what it reports, and "Open Folder".
#include "cdui/CdImportDialog.h"

#include "resource_cd.h"
#include "shell/SettingsStore.h"
#include "shellui/CdFileNameDialog.h"
#include "shellui/FileDialogs.h"
#include "shellui/FolderSelectDialog.h"
#include "shellui/ShellErrorText.h"

#include "winui/Resources.h"
#include "winui/Controls.h"
#include "winui/Session.h"
#include "winui/ShellApi.h"

#include <cstdio>
#include <filesystem>

namespace {

std::string WithoutTrailingSlash(std::string folder)
{
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace

void CWMPRippingDialog::UpdateSaveFolderDisplay()
{
    const UINT label = nameFromCdInfo_ ? IDS_CDIMP_OUTPUT_FOLDER : IDS_CDIMP_SAVE_FILENAME;
    SetDlgItemText(IDC_CDIMP_FOLDER_LABEL, winui::LoadResourceString(label).c_str());
    const std::string shown = nameFromCdInfo_ ? saveFolder_ : saveFolder_ + "/" + saveFileName_;
    SetDlgItemText(IDC_CDIMP_FOLDER, shown.c_str());
    static_cast<CEdit*>(GetDlgItem(IDC_CDIMP_FOLDER))->SetReadOnly(nameFromCdInfo_ ? TRUE : FALSE);
}

void CWMPRippingDialog::TakeTypedPath()
{
    std::string typed;
    GetDlgItemText(IDC_CDIMP_FOLDER, typed);
    const std::filesystem::path path(typed);
    if (!path.has_filename())
        return;
    saveFolder_ = WithoutTrailingSlash(path.parent_path().string());
    saveFileName_ = path.filename().string();
}

void CWMPRippingDialog::OnNameSettings()
{
    if (!nameFromCdInfo_)
        TakeTypedPath();
    CCDRippingSaveFilenameSettingDlg settings(this);
    settings.m_nNameChoice = nameFromCdInfo_ ? 0 : 1;
    settings.m_bAddTrackNumber = addTrackNumber_ ? TRUE : FALSE;
    if (settings.DoModal() != IDOK)
        return;
    nameFromCdInfo_ = settings.m_nNameChoice == 0;
    addTrackNumber_ = settings.m_bAddTrackNumber != FALSE;
    UpdateSaveFolderDisplay();
}

void CWMPRippingDialog::OnBrowse()
{
    if (nameFromCdInfo_) {
        CQVTDirectorySelectDialog chooser(this, FALSE);
        chooser.SetCaption(winui::LoadResourceString(IDS_CDIMP_SELECT_FOLDER));
        chooser.SetSelectedPath(saveFolder_);
        if (chooser.DoModal() != IDOK || chooser.GetSelectedPath().empty())
            return;
        saveFolder_ = WithoutTrailingSlash(chooser.GetSelectedPath());
        UpdateSaveFolderDisplay();
        return;
    }
    TakeTypedPath();
    CQVTFileDialog dialog(FALSE, "wav", saveFileName_.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                          "AudioFile|*.wav||", this);
    dialog.m_ofn.lpstrInitialDir = saveFolder_.c_str();
    if (dialog.DoModal() != IDOK)
        return;
    const std::filesystem::path chosen(dialog.GetPathName().GetString());
    saveFolder_ = WithoutTrailingSlash(chosen.parent_path().string());
    saveFileName_ = chosen.filename().string();
    UpdateSaveFolderDisplay();
}

void CWMPRippingDialog::OnOpenFolder()
{
    if (lastOutputFolder_.empty())
        return;
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecute(GetSafeHwnd(), "open", lastOutputFolder_.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result <= 32)
        ShowMessageBox(this, (lastOutputFolder_ + "\n\n" + ShellExecuteErrorText(static_cast<int>(result))).c_str(), 0,
                       MB_OK | MB_ICONWARNING);
}

// Shown before the first rip of this user, whatever the answer.
void CWMPRippingDialog::ShowFirstRipNotice()
{
    if (ReadIntSetting("CDRSettings", "CDFirstCopyV10", 1, kSettingsFileName, TRUE) == 0)
        return;
    ShowMessageBox(this, IDS_CDIMP_FIRST_RIP, 0, MB_OKCANCEL | MB_ICONQUESTION);
    WriteIntSetting("CDRSettings", "CDFirstCopyV10", 0, kSettingsFileName, TRUE);
}

int CWMPRippingDialog::RipProgress(int percent, VxCDR_CBFuncParam* record)
{
    auto* dialog = record != nullptr ? static_cast<CWMPRippingDialog*>(record->userData) : nullptr;
    if (dialog == nullptr)
        return 1;
    if (percent >= 0 && percent <= 100) {
        dialog->SendDlgItemMessage(IDC_CDIMP_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
        char text[16];
        std::snprintf(text, sizeof text, "%d%%", percent);
        dialog->SetDlgItemText(IDC_CDIMP_PERCENT, text);
    }
    dialog->SetDlgItemText(IDC_CDIMP_STATUS, record->message);
    winui::PumpPendingMessages();
    if (dialog->cancelRequested_) {
        record->cancelled = 1;
        return 0;
    }
    return 1;
}

int CWMPRippingDialog::StartRip()
{
    RipRequest request;
    for (int row = list_.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list_.GetNextItem(row, LVNI_SELECTED))
        request.tracks.push_back(row);
    if (request.tracks.empty()) {
        ShowMessageBox(this, IDS_CDIMP_NONE_SELECTED, 0, MB_OK | MB_ICONWARNING);
        return 0;
    }
    // The table again: the disc may have gone since the last pass, and a rip
    // after names typed by the user leaves the writer's track list cut short.
    if (reader_.ReadAudioDiscTable(1) != 1) {
        RefreshDisc();
        return 0;
    }
    ShowFirstRipNotice();
    SetRefresh(false);
    reader_.SetReadSetting_Speed(ChosenSpeed());
    std::string destination;
    GetDlgItemText(IDC_CDIMP_FOLDER, destination);
    request.namesFromDisc = nameFromCdInfo_;
    request.addTrackNumber = addTrackNumber_;
    request.baseFolder = destination;
    if (nameFromCdInfo_)
        defaultSaveFolder_ = destination;
    else
        TakeTypedPath();
    cancelRequested_ = false;
    SetRipping(true);
    lastRip_ = RipDisc(reader_, text_, request, RipProgress, this);
    SetRipping(false);
    ReportRip();
    ResetRipProgress();
    SetRefresh(true);
    return lastRip_.ok && !lastRip_.cancelled ? 1 : 0;
}

void CWMPRippingDialog::ReportRip()
{
    if (lastRip_.ok && !lastRip_.cancelled) {
        ShowMessageBox(this, IDS_CDIMP_DONE, 0, MB_OK | MB_ICONINFORMATION);
        lastOutputFolder_ = lastRip_.folder;
        if (!nameFromCdInfo_)
            defaultSaveFolder_ = lastOutputFolder_;
        GetDlgItem(IDC_CDIMP_OPEN_FOLDER)->EnableWindow(TRUE);
    } else if (lastRip_.cancelled) {
        ShowMessageBox(this, IDS_CDIMP_CANCELLED, 0, MB_OK | MB_ICONINFORMATION);
    } else {
        ShowMessageBox(this, (winui::LoadResourceString(IDS_CDIMP_FAILED) + "\n\n" + lastRip_.failure).c_str(), 0, MB_OK | MB_ICONWARNING);
    }
}

void CWMPRippingDialog::OnStart()
{
    StartRip();
}

void CWMPRippingDialog::OnPause()
{
    cancelRequested_ = true;
}
