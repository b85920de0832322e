#include "shellui/AudioOpenDialog.h"

#include "shell/SettingsStore.h"
#include "shellui/FileInfoLog.h"
#include "shellui/ResourceText.h"

#include "VxWaveCore/WindowsMediaRuntime.h"
#include "document/AutomationPlayer.h"
#include "document/FileKinds.h"
#include "document/WorkFileNames.h"
#include "playback/OperationRequest.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/DeviceSettings.h"
#include "winui/FileDialogTemplate.h"

#include "resource_app.h"
#include "resource_audio_open.h"

#include <cstdio>
#include <sys/stat.h>

namespace {

constexpr UINT_PTR kSelectionTimer = 101;
constexpr UINT kSelectionPollMs = 200;
// The shell view's details mode, the list's first look.
constexpr UINT kDetailsViewMode = 28716;

bool IsFile(const std::string& path)
{
    struct stat file {};
    return ::stat(path.c_str(), &file) == 0 && !S_ISDIR(file.st_mode);
}

} // namespace

BEGIN_MESSAGE_MAP(CWvImmFileDlg, CQVTSpecialListViewFileDialog)
ON_WM_DESTROY()
ON_WM_TIMER()
ON_BN_CLICKED(IDC_OPEN_PREVIEW, &CWvImmFileDlg::OnPreview)
ON_BN_CLICKED(IDC_OPEN_STOP, &CWvImmFileDlg::OnStop)
ON_MESSAGE(kWaveOperationEndMessage, &CWvImmFileDlg::OnOperationEnd)
END_MESSAGE_MAP()

CWvImmFileDlg::CWvImmFileDlg(LPCSTR defaultExtension, LPCSTR fileName, DWORD flags, LPCSTR filter, CWnd* parent,
                             BOOL adpcmAllowed)
    : CQVTSpecialListViewFileDialog(TRUE, defaultExtension, fileName,
                                    flags | OFN_ENABLESIZING | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST |
                                        OFN_ENABLETEMPLATE | OFN_HIDEREADONLY,
                                    filter, parent),
      adpcmAllowed_(adpcmAllowed)
{
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_AUDIO_OPEN);
    title_ = LoadResourceText(IDS_OPEN_AUDIO_TITLE);
    m_ofn.lpstrTitle = title_.c_str();
    device_ = GetOutputDeviceId();
    char work[MAX_PATH] = {};
    if (MakeWorkTempFileName(work, 0) != 0xFFFFFFFFu)
        workFile_ = work;
    SetViewModeKey(kDetailsViewMode, "Settings", "WaveOpenDialogListViewMode");
}

CWvImmFileDlg::~CWvImmFileDlg() = default;

void CWvImmFileDlg::SetPreviewOutput(int deviceId, CWaveOperationController* controller)
{
    device_ = deviceId;
    controller_ = controller;
}

std::string CWvImmFileDlg::CurrentPath() const
{
    CWnd* window = GetParent();
    if (!window)
        return {};
    std::string name;
    window->GetDlgItemText(IDC_FILEDLG_NAME, name);
    if (name.find_first_not_of(" \t") == std::string::npos)
        return {};
    if (name.front() == '/')
        return name;
    const std::string folder = GetFolderPath().GetString();
    return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string CWvImmFileDlg::Details() const
{
    std::string text;
    GetDlgItemText(IDC_OPEN_DETAILS, text);
    return text;
}

void CWvImmFileDlg::ShowDetails(const std::string& text)
{
    SetDlgItemText(IDC_OPEN_DETAILS, text.c_str());
}

bool CWvImmFileDlg::CanPreview() const
{
    const std::string line = Details();
    if (CurrentPath().empty() || line == LoadResourceText(IDS_OPEN_NOT_FOUND))
        return false;
    return wmaAvailable_ || line != LoadResourceText(IDS_OPEN_UNREADABLE);
}

void CWvImmFileDlg::EnablePreviewButtons(bool on)
{
    if (on)
        previewing_ = FALSE;
    if (CWnd* preview = GetDlgItem(IDC_OPEN_PREVIEW))
        preview->EnableWindow(on && CanPreview());
    if (CWnd* stop = GetDlgItem(IDC_OPEN_STOP))
        stop->EnableWindow(!on && previewing_);
}

BOOL CWvImmFileDlg::OnInitDialog()
{
    CQVTSpecialListViewFileDialog::OnInitDialog();
    wmaAvailable_ = wvIsWMAAvailable() != 0;
    // Nothing is named yet, so there is nothing to describe.
    ShowDetails("");
    // Without the media runtime ADPCM-family files are converted before
    // they are described; the box that says so stays hidden.
    const int stored = ReadIntSetting("OPEN_DLG", "ADPCM_PLAY", 0, kSettingsFileName, TRUE);
    WriteIntSetting("OPEN_DLG", "ADPCM_PLAY", stored, kSettingsFileName, TRUE);
    if (CWnd* box = GetDlgItem(IDC_OPEN_PREVIEW_ADPCM))
        box->ShowWindow(SW_HIDE);
    CheckDlgButton(IDC_OPEN_PREVIEW_ADPCM, wmaAvailable_ ? BST_UNCHECKED : BST_CHECKED);
    EnablePreviewButtons(true);
    lastPath_ = CurrentPath();
    timer_ = SetTimer(kSelectionTimer, kSelectionPollMs, nullptr);
    SetAutomationPlaybackEnabled(FALSE);
    return TRUE;
}

// The name field can change without a selection change (typing): the timer
// catches it.
void CWvImmFileDlg::OnTimer(UINT_PTR id)
{
    if (id == kSelectionTimer && !timerBusy_) {
        timerBusy_ = true;
        const std::string path = CurrentPath();
        if (path != lastPath_)
            OnFileNameChange();
        timerBusy_ = false;
    }
    CQVTSpecialListViewFileDialog::OnTimer(id);
}

bool CWvImmFileDlg::Many(const std::string& nameField) const
{
    return (m_ofn.Flags & OFN_ALLOWMULTISELECT) && nameField.find("\" \"") != std::string::npos;
}

void CWvImmFileDlg::OnFileNameChange()
{
    if (CurrentPath().empty()) {
        // An emptied name field names no file: nothing to describe or play.
        if (previewing_)
            OnStop();
        lastPath_.clear();
        ShowDetails("");
        EnablePreviewButtons(false);
        return;
    }
    StartFileInfoLog();
    WriteFileInfoLog("\r\nFILE INFO START");
    const bool wasPlaying = previewing_ != FALSE;
    if (previewing_)
        OnStop();
    const std::string path = CurrentPath();
    lastPath_ = path;
    const bool convert = IsDlgButtonChecked(IDC_OPEN_PREVIEW_ADPCM) == BST_CHECKED;
    ShowDetails(LoadResourceText(convert ? IDS_OPEN_CONVERTING : IDS_OPEN_GETTING_INFO));
    probe_ = ProbeAudioFile(path, convert, workFile_);
    bool restart = false;
    if (probe_.kind == -1) {
        std::string field;
        if (CWnd* window = GetParent())
            window->GetDlgItemText(IDC_FILEDLG_NAME, field);
        ShowDetails(LoadResourceText(Many(field)      ? IDS_OPEN_MANY_FILES
                                     : IsFile(path) ? IDS_OPEN_UNREADABLE
                                                    : IDS_OPEN_NOT_FOUND));
        EnablePreviewButtons(false);
    } else {
        const AudioDescription description = DescribeAudioFile(path, probe_, wmaAvailable_);
        ShowDetails(description.text);
        if (description.previewable)
            restart = true;
        else
            EnablePreviewButtons(false);
    }
    if (restart) {
        if (wasPlaying)
            OnPreview();
        else
            EnablePreviewButtons(true);
    }
    WriteFileInfoLog("\r\nFILE INFO EXIT");
    EndFileInfoLog();
}

void CWvImmFileDlg::OnPreview()
{
    const int kind = probe_.kind;
    if (!wmaAvailable_ && IsAdpcmFamily(kind)) {
        if (!adpcmAllowed_) {
            AfxMessageBox(IDS_OPEN_NO_ADPCM, MB_OK | MB_ICONINFORMATION);
            return;
        }
        if (IsDlgButtonChecked(IDC_OPEN_PREVIEW_ADPCM) != BST_CHECKED) {
            AfxMessageBox(IDS_OPEN_CHECK_ADPCM, MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    if (!controller_ || kind == -1)
        return;
    WAVEFORMATEX output{};
    output.wFormatTag = WAVE_FORMAT_PCM;
    output.nChannels = 2;
    output.nSamplesPerSec = static_cast<DWORD>(GetOutputSampleRateSetting());
    output.wBitsPerSample = static_cast<WORD>(GetOutputBitsSetting());
    output.nBlockAlign = static_cast<WORD>(output.nChannels * output.wBitsPerSample / 8);
    output.nAvgBytesPerSec = output.nSamplesPerSec * output.nBlockAlign;
    const std::string path = CurrentPath();
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.sourceFile = path.c_str();
    request.deviceIndex = device_;
    request.format = &output;
    request.rangeStart = 0;
    request.rangeEnd = kOpenEnd;
    request.loopCount = 1;
    request.notifyWindow = m_hWnd;
    WAVEFORMATEX raw{};
    switch (kind) {
    case EDFILE_WAVE:
    case EDFILE_G726:
    case EDFILE_G721:
    case EDFILE_MULAW:
    case EDFILE_ALAW: break;
    case EDFILE_MSADPCM:
    case EDFILE_IMAADPCM:
        if (wmaAvailable_)
            request.isMovie = 1;
        else
            request.sourceFile = workFile_.c_str();
        break;
    default:
        raw.wFormatTag = WAVE_FORMAT_PCM;
        raw.nChannels = probe_.channels;
        raw.nSamplesPerSec = probe_.rate;
        raw.wBitsPerSample = probe_.bits;
        raw.nBlockAlign = static_cast<WORD>(raw.nChannels * raw.wBitsPerSample / 8);
        raw.nAvgBytesPerSec = raw.nSamplesPerSec * raw.nBlockAlign;
        request.rawFormat = &raw;
        request.playStart = 0;
        request.playEnd = static_cast<std::int64_t>(probe_.frames);
        if (kind == EDFILE_MP3 || kind == EDFILE_WMA) {
            request.isMovie = 1;
            request.movieStream = -1;
        }
        // The probe reads no length of an MP3 file: to the stream's end.
        if (kind == EDFILE_MP3)
            request.playEnd = kOpenEnd;
        break;
    }
    const int result = controller_->StartOutputOperation(&request);
    if (result > 0) {
        previewing_ = TRUE;
        EnablePreviewButtons(false);
        return;
    }
    char text[201] = {};
    controller_->GetOperationErrorText(result, text, sizeof text);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

void CWvImmFileDlg::OnStop()
{
    if (controller_ && controller_->StopOutputOperation(TRUE))
        EnablePreviewButtons(true);
}

LRESULT CWvImmFileDlg::OnOperationEnd(WPARAM slot, LPARAM serial)
{
    if (slot != kOutputSlot || !controller_)
        return 0;
    // A late end of an earlier preview leaves the running one alone.
    if (!controller_->IsCurrentOperation(kOutputSlot, serial))
        return 0;
    controller_->StopOperationAndReport(0, kOutputSlot, nullptr);
    EnablePreviewButtons(true);
    return 0;
}

BOOL CWvImmFileDlg::OnFileNameOK()
{
    if (previewing_)
        OnStop();
    const std::string line = Details();
    if (line == LoadResourceText(IDS_OPEN_UNREADABLE) || line == LoadResourceText(IDS_OPEN_NOT_FOUND))
        return FALSE;
    for (POSITION position = GetStartPosition(); position != nullptr;) {
        const CString path = GetNextPathName(position);
        if (!CheckFileSizeForOpen(path.GetString(), -1)) {
            char text[1024];
            std::snprintf(text, sizeof text, LoadResourceText(IDS_FILE_TOO_BIG).c_str(), path.GetString());
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            return TRUE;
        }
    }
    return FALSE;
}

void CWvImmFileDlg::OnDestroy()
{
    WriteIntSetting("OPEN_DLG", "ADPCM_PLAY", IsDlgButtonChecked(IDC_OPEN_PREVIEW_ADPCM) == BST_CHECKED ? 1 : 0,
                    kSettingsFileName, TRUE);
    if (previewing_)
        OnStop();
    if (timer_)
        KillTimer(timer_);
    timer_ = 0;
    if (!workFile_.empty())
        std::remove(workFile_.c_str());
    CQVTSpecialListViewFileDialog::OnDestroy();
    DeleteFileInfoLog();
    SetAutomationPlaybackEnabled(TRUE);
}
