#include "dialogs/BatchProcDialog.h"

#include "dialogs/BatchConvertDialog.h"
#include "dialogs/BatchFadeDialog.h"
#include "dialogs/BatchFile.h"
#include "dialogs/BatchRun.h"
#include "dialogs/BatchStepText.h"
#include "dialogs/ChangeFormatDialog.h"
#include "dialogs/GainDialogs.h"
#include "playback/MonitoringPause.h"
#include "resource_batch.h"
#include "resource_editor_model.h"
#include "shell/AppFolders.h"
#include "shell/LastUsedFolders.h"
#include "shellui/AppObject.h"
#include "shellui/FileDialogs.h"
#include "shellui/FolderSelectDialog.h"
#include "shellui/PathParts.h"
#include "shellui/FrameDialogs.h"
#include "winui/Cursor.h"
#include "winui/Resources.h"
#include "winui/Session.h"

#include <cstdio>
#include <filesystem>
#include <strings.h>

namespace {

constexpr int kConvertKind = 6;

INT_PTR RunBatchDialog(CWnd* parent)
{
    CBatchProcDialog dialog(parent);
    return dialog.DoModal();
}

std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

void SetLabel(BatchStep& step, int index, const char* label)
{
    step.intLabels[static_cast<std::size_t>(index)] = label;
}

} // namespace

void RegisterBatchProcessing()
{
    SetBatchProcessRunner(RunBatchDialog);
}

BEGIN_MESSAGE_MAP(CBatchProcDialog, CQVTDialog)
ON_BN_CLICKED(IDC_BATCH_ADD, &CBatchProcDialog::OnAdd)
ON_BN_CLICKED(IDC_BATCH_INSERT, &CBatchProcDialog::OnInsert)
ON_BN_CLICKED(IDC_BATCH_REMOVE, &CBatchProcDialog::OnRemove)
ON_BN_CLICKED(IDC_BATCH_CLEAR, &CBatchProcDialog::OnClear)
ON_BN_CLICKED(IDC_BATCH_EDIT, &CBatchProcDialog::OnEdit)
ON_LBN_DBLCLK(IDC_BATCH_STEPS, &CBatchProcDialog::OnEdit)
ON_BN_CLICKED(IDC_BATCH_SAVE, &CBatchProcDialog::OnSaveChain)
ON_BN_CLICKED(IDC_BATCH_LOAD, &CBatchProcDialog::OnLoadChain)
ON_BN_CLICKED(IDC_BATCH_BROWSE_INPUT, &CBatchProcDialog::OnBrowseInput)
ON_BN_CLICKED(IDC_BATCH_BROWSE_OUTPUT, &CBatchProcDialog::OnBrowseOutput)
END_MESSAGE_MAP()

CBatchProcDialog::CBatchProcDialog(CWnd* parent)
    : CQVTDialog(IDD_BATCH_PROC, parent), monitoringPause_(std::make_unique<MonitoringPause>(AppAudioController())),
      names_(BatchStepKindNames())
{
}

CBatchProcDialog::~CBatchProcDialog() = default;

BOOL CBatchProcDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    std::error_code failure;
    const std::string input = GetBatchFolder();
    std::filesystem::current_path(input, failure);
    SetDlgItemText(IDC_BATCH_INPUT, failure || input.empty() ? DocumentsFolder().c_str() : input.c_str());
    SetDlgItemText(IDC_BATCH_OUTPUT, GetBatchConvertedFolder().c_str());

    SendDlgItemMessage(IDC_BATCH_STEPS, LB_RESETCONTENT);
    SendDlgItemMessage(IDC_BATCH_FUNCTIONS, LB_RESETCONTENT);
    for (int kind = 0; kind < kBatchStepKinds; ++kind) {
        const auto at = SendDlgItemMessage(IDC_BATCH_FUNCTIONS, LB_ADDSTRING, 0,
                                           reinterpret_cast<LPARAM>(names_[static_cast<std::size_t>(kind)].c_str()));
        SendDlgItemMessage(IDC_BATCH_FUNCTIONS, LB_SETITEMDATA, static_cast<WPARAM>(at), kind);
    }
    SendDlgItemMessage(IDC_BATCH_FUNCTIONS, LB_SETCURSEL, 0);

    chain_.clear();
    // The chain of the last session, when the user keeps one there.
    const std::string defaultChain = WithSlash(UserSettingsFolder()) + "Default.sib";
    if (std::filesystem::exists(defaultChain, failure) && ReadBatchFile(defaultChain) == 0) {
        RefreshStepList();
        SendDlgItemMessage(IDC_BATCH_STEPS, LB_SETCURSEL, 0);
    }
    return TRUE;
}

int CBatchProcDialog::SelectedKind() const
{
    auto* self = const_cast<CBatchProcDialog*>(this);
    const auto at = self->SendDlgItemMessage(IDC_BATCH_FUNCTIONS, LB_GETCURSEL);
    if (at < 0)
        return -1;
    return static_cast<int>(self->SendDlgItemMessage(IDC_BATCH_FUNCTIONS, LB_GETITEMDATA, static_cast<WPARAM>(at)));
}

int CBatchProcDialog::SelectedStep() const
{
    const auto at = const_cast<CBatchProcDialog*>(this)->SendDlgItemMessage(IDC_BATCH_STEPS, LB_GETCURSEL);
    return at >= 0 && at < static_cast<LRESULT>(chain_.size()) ? static_cast<int>(at) : -1;
}

void CBatchProcDialog::ShowNamed(UINT id, const std::string& name)
{
    const std::string pattern = winui::LoadResourceString(id);
    char text[512];
    std::snprintf(text, sizeof text, pattern.c_str(), name.c_str());
    ShowMessageBox(this, text, 0, MB_OK | MB_ICONWARNING);
}

BOOL CBatchProcDialog::IsLastStepConversion() const
{
    return !chain_.empty() && chain_.back().name == names_[kConvertKind];
}

BOOL CBatchProcDialog::EditStep(int kind, std::string* text, BatchStep& step, BOOL existing)
{
    BatchStep edited = step;
    switch (kind) {
    case 0: {
        double percent = 0;
        CQVTChangeGainBatchDialog dialog(&percent, this);
        if (existing)
            dialog.SetGainDecibels(step.reals[0]);
        if (dialog.DoModal() != IDOK)
            return FALSE;
        edited.realCount = 1;
        edited.reals[0] = dialog.CurrentDecibels();
        break;
    }
    case 1: {
        double percent = 0;
        CQVTNormalizeDialog dialog(this, &percent, true);
        if (existing)
            dialog.SetPeakDecibels(step.reals[0]);
        if (dialog.DoModal() != IDOK)
            return FALSE;
        edited.realCount = 1;
        edited.reals[0] = dialog.CurrentDecibels();
        break;
    }
    case 3: {
        CQVTWaveChangeFormattDialog dialog(this, true);
        if (existing) {
            dialog.sampleRate = static_cast<std::uint32_t>(step.ints[0]);
            dialog.bitsPerSample = static_cast<std::uint16_t>(step.ints[1]);
            dialog.channels = static_cast<std::uint16_t>(step.ints[2]);
        }
        if (dialog.DoModal() != IDOK)
            return FALSE;
        edited.intCount = 3;
        edited.ints[0] = static_cast<int>(dialog.sampleRate);
        edited.ints[1] = dialog.bitsPerSample;
        edited.ints[2] = dialog.channels;
        SetLabel(edited, 0, "Hz");
        SetLabel(edited, 1, "bit");
        SetLabel(edited, 2, "Ch");
        break;
    }
    case 4:
    case 5: {
        const int direction = kind == 5 ? FADE_OUT : FADE_IN;
        if (existing)
            SetLastBatchFade(direction, {step.ints[0], step.ints[1], step.ints[2]});
        double curve = 2.0;
        CQVTFadeInOutBatchDialog dialog(this, &curve, direction);
        if (dialog.DoModal() != IDOK)
            return FALSE;
        const BatchFadeSettings chosen = dialog.Settings();
        edited.intCount = 3;
        edited.ints[0] = chosen.start;
        edited.ints[1] = chosen.end;
        edited.ints[2] = chosen.durationMs;
        SetLabel(edited, 0, "%");
        SetLabel(edited, 1, "%");
        SetLabel(edited, 2, "ms");
        edited.realCount = 1;
        edited.reals[0] = curve;
        break;
    }
    case kConvertKind: {
        CQVTBatchFileConvDialog dialog(this);
        if (existing)
            dialog.PresetFromStep(step);
        if (dialog.DoModal() != IDOK)
            return FALSE;
        dialog.ResultIntoStep(edited);
        break;
    }
    case 2:
    case 7: edited.intCount = 0; break;
    default: return FALSE;
    }
    edited.name = names_[static_cast<std::size_t>(kind)];
    step = edited;
    *text = BatchStepListText(step, kind);
    return TRUE;
}

void CBatchProcDialog::RefreshStepList()
{
    SendDlgItemMessage(IDC_BATCH_STEPS, LB_RESETCONTENT);
    for (const BatchStep& step : chain_) {
        const std::string line = BatchStepListText(step, BatchStepKind(step, names_));
        SendDlgItemMessage(IDC_BATCH_STEPS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
}

void CBatchProcDialog::OnAdd()
{
    const int kind = SelectedKind();
    if (kind < 0)
        return;
    if (IsLastStepConversion()) {
        ShowNamed(kind == kConvertKind ? IDS_BATCH_ALREADY_ADDED : IDS_BATCH_NOT_AFTER, names_[kConvertKind]);
        return;
    }
    BatchStep step;
    std::string text;
    if (!EditStep(kind, &text, step, FALSE))
        return;
    chain_.push_back(step);
    const auto at = SendDlgItemMessage(IDC_BATCH_STEPS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendDlgItemMessage(IDC_BATCH_STEPS, LB_SETCURSEL, static_cast<WPARAM>(at));
}

void CBatchProcDialog::OnInsert()
{
    const int kind = SelectedKind();
    if (kind < 0)
        return;
    if (kind == kConvertKind) {
        ShowNamed(IDS_BATCH_CANNOT_INSERT, names_[kConvertKind]);
        return;
    }
    const int selected = SelectedStep();
    const int position = selected < 0 ? 0 : selected;
    BatchStep step;
    std::string text;
    if (!EditStep(kind, &text, step, FALSE))
        return;
    chain_.insert(chain_.begin() + position, step);
    SendDlgItemMessage(IDC_BATCH_STEPS, LB_INSERTSTRING, static_cast<WPARAM>(position),
                       reinterpret_cast<LPARAM>(text.c_str()));
    // The step that was selected moved down one line and stays selected.
    if (selected >= 0)
        SendDlgItemMessage(IDC_BATCH_STEPS, LB_SETCURSEL, static_cast<WPARAM>(selected + 1));
}

void CBatchProcDialog::OnRemove()
{
    const int selected = SelectedStep();
    if (selected < 0)
        return;
    SendDlgItemMessage(IDC_BATCH_STEPS, LB_DELETESTRING, static_cast<WPARAM>(selected));
    chain_.erase(chain_.begin() + selected);
    SendDlgItemMessage(IDC_BATCH_STEPS, LB_SETCURSEL, static_cast<WPARAM>(-1));
}

void CBatchProcDialog::OnClear()
{
    SendDlgItemMessage(IDC_BATCH_STEPS, LB_RESETCONTENT);
    chain_.clear();
}

void CBatchProcDialog::OnEdit()
{
    const int selected = SelectedStep();
    if (selected < 0)
        return;
    BatchStep copy = chain_[static_cast<std::size_t>(selected)];
    std::string text;
    if (!EditStep(BatchStepKind(copy, names_), &text, copy, TRUE))
        return;
    SendDlgItemMessage(IDC_BATCH_STEPS, LB_DELETESTRING, static_cast<WPARAM>(selected));
    SendDlgItemMessage(IDC_BATCH_STEPS, LB_INSERTSTRING, static_cast<WPARAM>(selected),
                       reinterpret_cast<LPARAM>(text.c_str()));
    chain_[static_cast<std::size_t>(selected)] = copy;
    SendDlgItemMessage(IDC_BATCH_STEPS, LB_SETCURSEL, static_cast<WPARAM>(selected));
}

int CBatchProcDialog::WriteBatchFile(const std::string& path)
{
    switch (::WriteBatchFile(path, chain_)) {
    case BatchFileResult::ok: return 0;
    case BatchFileResult::cannotOpen:
        ShowMessageBox(this, (winui::LoadResourceString(IDS_BATCH_CANNOT_OPEN) + path).c_str(), 0, MB_OK | MB_ICONWARNING);
        return -1;
    default: ShowMessageBox(this, IDS_BATCH_SAVE_ERROR, 0, MB_OK | MB_ICONWARNING); return -1;
    }
}

int CBatchProcDialog::ReadBatchFile(const std::string& path)
{
    switch (::ReadBatchFile(path, chain_, names_)) {
    case BatchFileResult::ok: return 0;
    case BatchFileResult::formatError: ShowMessageBox(this, IDS_BATCH_FORMAT_ERROR, 0, MB_OK | MB_ICONWARNING); return -1;
    default:
        ShowMessageBox(this, (winui::LoadResourceString(IDS_BATCH_CANNOT_OPEN) + path).c_str(), 0, MB_OK | MB_ICONWARNING);
        return -1;
    }
}

std::string CBatchProcDialog::ChooseBatchFile(bool save)
{
    const std::string filter = winui::LoadResourceString(IDS_BATCH_FILTER);
    CQVTFileDialog dialog(save ? FALSE : TRUE, "*.sib", "*.sib", 0x800806, filter.c_str(), this);
    const std::string title = winui::LoadResourceString(save ? IDS_BATCH_SAVE_TITLE : IDS_BATCH_LOAD_TITLE);
    dialog.m_ofn.lpstrTitle = title.c_str();
    // The folder of the batch file last saved or loaded.
    const std::string last = GetBatchFileFolder();
    std::error_code failure;
    const std::string folder =
        std::filesystem::is_directory(last, failure) ? last : std::filesystem::path(last).parent_path().string();
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    // The name field starts empty, not with the pattern.
    std::array<char, 520> name{};
    dialog.m_ofn.lpstrFile = name.data();
    dialog.m_ofn.nMaxFile = static_cast<DWORD>(name.size());
    if (dialog.DoModal() != IDOK)
        return {};
    const std::string path = static_cast<const char*>(dialog.GetPathName());
    return CheckPathLimits(path.c_str(), TRUE) ? path : std::string();
}

void CBatchProcDialog::OnSaveChain()
{
    const std::string path = ChooseBatchFile(true);
    if (path.empty())
        return;
    if (WriteBatchFile(path) == -1) {
        ShowMessageBox(this, IDS_EDIT_WRITE_FAILED, 0, MB_OK | MB_ICONWARNING);
        return;
    }
    SetBatchFileFolder(path);
}

void CBatchProcDialog::OnLoadChain()
{
    const std::string path = ChooseBatchFile(false);
    if (path.empty())
        return;
    // A failed read leaves the chain as it was.
    if (ReadBatchFile(path) == -1)
        return;
    RefreshStepList();
    SendDlgItemMessage(IDC_BATCH_STEPS, LB_SETCURSEL, 0);
    SetBatchFileFolder(path);
}

void CBatchProcDialog::BrowseFolder(int ownEdit, int otherEdit)
{
    std::string own, other;
    GetDlgItemText(ownEdit, own);
    GetDlgItemText(otherEdit, other);
    CQVTDirectorySelectDialog dialog(this, TRUE);
    dialog.SetSelectedPath(own);
    if (dialog.DoModal() != IDOK)
        return;
    const std::string chosen = dialog.GetSelectedPath();
    if (chosen.empty() || !CheckPathLimits(chosen.c_str(), TRUE))
        return;
    if (::strcasecmp(WithSlash(chosen).c_str(), WithSlash(other).c_str()) == 0) {
        ShowMessageBox(this, IDS_BATCH_SAME_FOLDER, 0, MB_OK | MB_ICONWARNING);
        return;
    }
    SetDlgItemText(ownEdit, chosen.c_str());
}

void CBatchProcDialog::OnBrowseInput()
{
    BrowseFolder(IDC_BATCH_INPUT, IDC_BATCH_OUTPUT);
}

void CBatchProcDialog::OnBrowseOutput()
{
    BrowseFolder(IDC_BATCH_OUTPUT, IDC_BATCH_INPUT);
}

void CBatchProcDialog::AddLogLine(const std::string& line)
{
    log_ += line;
    log_ += "\r\n";
    SetDlgItemText(IDC_BATCH_LOG, log_.c_str());
    // The newest line in view.
    SendDlgItemMessage(IDC_BATCH_LOG, EM_SETSEL, static_cast<WPARAM>(log_.size()), static_cast<LPARAM>(log_.size()));
    winui::PumpPendingMessages();
}

void CBatchProcDialog::OnOK()
{
    std::string input, output;
    GetDlgItemText(IDC_BATCH_INPUT, input);
    GetDlgItemText(IDC_BATCH_OUTPUT, output);
    log_.clear();
    CWaitCursor wait;
    const BatchRunResult result =
        RunBatch(chain_, names_, input, output, [this](const std::string& line) { AddLogLine(line); });
    // The next opening starts from the folders of the last run.
    if (result.started) {
        SetBatchFolder(input);
        SetBatchConvertedFolder(output);
    }
}
