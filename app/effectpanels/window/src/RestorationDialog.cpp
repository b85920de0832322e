#include "effectpanels/RestorationDialog.h"

#include "editor/WaveEditorModel.h"
#include "effectpanels/ChainApply.h"
#include "effectpanels/ChainEffects.h"
#include "effectpanels/ChainPresets.h"
#include "playback/OperationRequest.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/DeviceSettings.h"
#include "pluginhost/EditorWindows.h"
#include "pluginhost/PluginHost.h"
#include "pluginhostui/EditorWindow.h"
#include "pluginhostui/EditorWindows.h"
#include "resource_effectpanels.h"
#include "resource_import.h"
#include "shellui/FileDialogs.h"
#include "shellui/HelpTopics.h"
#include "shellui/ProgressDialogs.h"
#include "shellui/RenderWaitProgress.h"
#include "VxWaveCore/FormatRecord.h"

#include "winui/Session.h"
#include "winui/WinApp.h"

#include <filesystem>

namespace {

constexpr int kFullLevel = 204;
constexpr int kRestorationChain = 2;

RestorationEditorSource Source = nullptr;

// The switch's window rectangle: its bitmap's width and half its height.
CRect SwitchRect(int x, int y, CQVTBitmap& art)
{
    return CRect(x, y, x + GetBitmapWidth(art), y + GetBitmapHeight(art) / 2);
}

} // namespace

void SetRestorationEditorSource(RestorationEditorSource source)
{
    Source = source;
}

RestorationEditor* ActiveRestorationEditor()
{
    return Source ? Source() : nullptr;
}

BOOL CQVTKavlenNRDialog::CreatePanel(CWnd* frame)
{
    frame_ = frame;
    back_.LoadResource(IDB_RESTORATION_BACK);
    if (back_.GetSafeHandle())
        size_ = CSize(GetBitmapWidth(back_), GetBitmapHeight(back_));
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr), "",
                    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, size_.cx, size_.cy), frame, 0);
}

int CQVTKavlenNRDialog::OnCreatePanel()
{
    editArt_.LoadResource(IDB_RESTORATION_EDIT);
    applyArt_.LoadResource(IDB_RESTORATION_APPLY);
    applyOff_.LoadResource(IDB_RESTORATION_APPLY_OFF);
    previewArt_.LoadResource(IDB_RESTORATION_PREVIEW);
    previewOn_.LoadResource(IDB_RESTORATION_PREVIEW_ON);
    previewOff_.LoadResource(IDB_RESTORATION_PREVIEW_OFF);
    closeArt_.LoadResource(IDB_RESTORATION_CLOSE);
    loadArt_.LoadResource(IDB_RESTORATION_LOAD);
    loadOff_.LoadResource(IDB_RESTORATION_LOAD_OFF);
    saveArt_.LoadResource(IDB_RESTORATION_SAVE);
    saveOff_.LoadResource(IDB_RESTORATION_SAVE_OFF);
    helpArt_.LoadResource(IDB_RESTORATION_HELP);

    const auto make = [this](CQVTBitmapSwitch2& control, UINT id, int x, int y, CQVTBitmap& off, CQVTBitmap& on,
                             CQVTBitmap* disabled, UINT tip) {
        const CRect rect = SwitchRect(x, y, off);
        control.Create(rect, this, &off, &on, id, rect, FALSE, nullptr);
        if (disabled)
            control.SetDisabledBitmap(disabled);
        control.SetToolTip(tip, TRUE);
    };
    for (int i = 0; i < 4; ++i)
        make(edit_[static_cast<std::size_t>(i)], kEditFirst + static_cast<UINT>(i), 206, 55 + 55 * i, editArt_,
             editArt_, nullptr, IDS_RESTORATION_TIP_EDIT);
    make(apply_, kApply, 30, 304, applyArt_, applyArt_, &applyOff_, IDS_RESTORATION_TIP_APPLY);
    make(preview_, kPreview, 30, 267, previewArt_, previewOn_, &previewOff_, IDS_RESTORATION_TIP_PREVIEW);
    make(close_, kClose, 206, 304, closeArt_, closeArt_, nullptr, IDS_RESTORATION_TIP_CLOSE);
    make(load_, kLoad, 106, 267, loadArt_, loadArt_, &loadOff_, IDS_RESTORATION_TIP_LOAD);
    make(save_, kSave, 106, 304, saveArt_, saveArt_, &saveOff_, IDS_RESTORATION_TIP_SAVE);
    // Help comes with the Japanese help file only.
    if (::GetUserDefaultUILanguage() == MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT))
        make(help_, kHelp, 206, 267, helpArt_, helpArt_, nullptr, IDS_RESTORATION_TIP_HELP);

    CString none;
    none.LoadString(IDS_RESTORATION_NONE);
    for (int i = 0; i < 4; ++i) {
        CComboBox& combo = slots_[static_cast<std::size_t>(i)];
        combo.Create(CBS_DROPDOWNLIST | WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP,
                     CRect(29, 53 + 55 * i, 199, 53 + 55 * i + 120), this, kSlotFirst + static_cast<UINT>(i));
        combo.AddString(none);
        for (int e = 1; e < kRestorationEffectCount; ++e)
            combo.AddString(kRestorationEffectNames[e]);
        combo.SetCurSel(0);
    }
    UpdateSwitches();
    return 0;
}

int CQVTKavlenNRDialog::Choice(int position) const
{
    return slots_[static_cast<std::size_t>(position)].GetCurSel();
}

void CQVTKavlenNRDialog::Choose(int position, int effect)
{
    if (position < 0 || position > 3)
        return;
    slots_[static_cast<std::size_t>(position)].SetCurSel(effect < kRestorationEffectCount ? effect : -1);
    OnSlotChanged(position);
}

void CQVTKavlenNRDialog::OnSlotChanged(int position)
{
    const int index = Choice(position);
    if (index < 0 || index > 3)
        return;
    SelectRestorationEffect(position, index);
}

void CQVTKavlenNRDialog::ResetSlots()
{
    for (int i = 0; i < 4; ++i)
        Choose(i, 0);
}

void CQVTKavlenNRDialog::OpenEditor(int position)
{
    PluginHost* host = GetPluginHost();
    if (!host)
        return;
    OpenChainSlotEditor(*host, 0, position);
    // Beside the panel, level with the slot's edit switch.
    PluginSlot& slot = host->GetSlot(kFirstChainSlot + position);
    CWnd* window = slot.Loaded() ? static_cast<CWnd*>(FindEditorWindow(slot.instance.get())) : nullptr;
    if (!window || !window->m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    CPoint at(client.right + 5, 55 + 55 * position);
    ClientToScreen(&at);
    window->SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQVTKavlenNRDialog::UpdateSwitches()
{
    if (!m_hWnd)
        return;
    RestorationEditor* editor = ActiveRestorationEditor();
    bool may = false;
    if (editor) {
        WaveEditorModel& model = editor->RestorationModel();
        CWaveOperationController* controller = editor->RestorationController();
        const bool busy = controller && controller->IsAudioBusy();
        may = model.GetLength() > 0 && (!busy || previewing_);
    }
    preview_.EnableSwitch(may && available_ ? TRUE : FALSE);
    apply_.EnableSwitch(may && available_ && !previewing_ ? TRUE : FALSE);
    save_.EnableSwitch(previewing_ ? FALSE : TRUE);
    load_.EnableSwitch(previewing_ ? FALSE : TRUE);
    if (preview_.GetCheck() != (previewing_ ? 1 : 0))
        preview_.SetCheck(previewing_ ? 1 : 0, FALSE);
}

void CQVTKavlenNRDialog::TogglePreview()
{
    if (previewing_) {
        StopPreview();
        return;
    }
    RestorationEditor* editor = ActiveRestorationEditor();
    CWaveOperationController* controller = editor ? editor->RestorationController() : nullptr;
    if (!editor || !controller)
        return;
    WaveEditorModel& model = editor->RestorationModel();
    WaveDocument& doc = model.Document();
    if (const int refused = CheckRestorationRate(doc.GetRate())) {
        preview_.SetCheck(0, FALSE);
        if (refused == IDS_RESTORATION_RATE_TOO_LOW) {
            AfxMessageBox(IDS_RESTORATION_RATE_TOO_LOW, MB_OK | MB_ICONWARNING);
        } else {
            CString text;
            text.Format(IDS_RESTORATION_RATE_TOO_HIGH, 192000);
            AfxMessageBox(text, MB_OK);
        }
        return;
    }
    const DWORD rate = IsAsioOutputSelected() ? doc.GetRate() : static_cast<DWORD>(GetOutputSampleRateSetting());
    const CQVTWAVEFORMATEX format(static_cast<WORD>(doc.GetChannels()), rate,
                                  static_cast<WORD>(GetOutputBitsSetting()), 0);
    std::int64_t start = -1, end = -1;
    int channel = SELECT_BOTH;
    model.GetSelection(&start, &end, &channel);
    const bool selection = start >= 0 && end > start;
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.document = &doc;
    request.rangeStart = selection ? start : 0;
    request.rangeEnd = selection ? end : doc.GetLength();
    request.playEnd = kOpenEnd;
    request.loopCount = 1;
    const DWORD left = channel == SELECT_RIGHT ? 0 : kFullLevel;
    const DWORD right = channel == SELECT_LEFT ? 0 : kFullLevel;
    request.levels = right << 16 | left;
    request.useMainEffect = 1;
    request.hostChain = kRestorationChain;
    request.deviceIndex = GetOutputDeviceId();
    request.format = &format;
    request.notifyWindow = m_hWnd;
    const int result = controller->StartOutputOperation(&request, 1);
    if (result < 1) {
        preview_.SetCheck(0, FALSE);
        char text[256] = {};
        controller->GetOperationErrorText(result, text, sizeof text);
        AfxMessageBox(text, MB_OK);
        return;
    }
    previewing_ = true;
    previewEditor_ = editor;
    model.previewing = true;
    model.transportRunning = true;
    SetTimer(kPreviewTimer, 50, nullptr);
    editor->RestorationPreviewChanged(true);
    UpdateSwitches();
}

void CQVTKavlenNRDialog::StopPreview()
{
    if (!previewing_)
        return;
    KillTimer(kPreviewTimer);
    RestorationEditor* editor = previewEditor_;
    previewing_ = false;
    previewEditor_ = nullptr;
    if (editor) {
        if (CWaveOperationController* controller = editor->RestorationController())
            controller->StopOutputOperation(TRUE);
        WaveEditorModel& model = editor->RestorationModel();
        model.previewing = false;
        model.transportRunning = false;
        editor->RestorationPreviewChanged(false);
    }
    UpdateSwitches();
}

void CQVTKavlenNRDialog::OnOperationEnd(WPARAM wParam)
{
    if (wParam != kEndOfOutput)
        return;
    if (previewing_)
        KillTimer(kPreviewTimer);
    RestorationEditor* editor = previewEditor_ ? previewEditor_ : ActiveRestorationEditor();
    if (editor) {
        if (CWaveOperationController* controller = editor->RestorationController()) {
            int writeOk = 1;
            controller->StopOperationAndReport(0, kOutputSlot, &writeOk);
        }
        editor->RestorationModel().transportRunning = false;
        if (previewing_)
            editor->RestorationPreviewChanged(false);
    }
    previewing_ = false;
    previewEditor_ = nullptr;
    UpdateSwitches();
}

void CQVTKavlenNRDialog::Apply()
{
    if (previewing_)
        return;
    RestorationEditor* editor = ActiveRestorationEditor();
    CWaveOperationController* controller = editor ? editor->RestorationController() : nullptr;
    if (!editor || !controller)
        return;
    WaveEditorModel& model = editor->RestorationModel();
    std::int64_t start = -1, end = -1;
    int channel = SELECT_BOTH;
    model.GetSelection(&start, &end, &channel);
    ChainApplyRequest request;
    if (start >= 0 && end > start) {
        request.start = start;
        request.end = end;
    }
    request.channelMode = channel == SELECT_LEFT ? 1 : channel == SELECT_RIGHT ? 2 : 3;
    // Under the wait dialog the other renders use: its Cancel stops the render.
    CQVTWaitDlg wait(IDS_RESTORATION_PROGRESS, IDS_IMPORT_CLICK_CANCEL, this, TRUE);
    RenderWaitWatch watch(wait);
    winui::PumpPendingMessages();
    request.progress = RenderWaitProgress;
    request.progressContext = &watch;
    BeginWaitCursor();
    const int applied = ApplyRestorationChain(model, *controller, request);
    EndWaitCursor();
    wait.Close();
    if (applied == 1)
        editor->RestorationDocumentChanged();
}

void CQVTKavlenNRDialog::SetCaptionFromPath()
{
    if (!frame_ || !frame_->m_hWnd)
        return;
    CString caption;
    caption.LoadString(IDS_RESTORATION_CAPTION);
    std::string text = caption.GetString();
    if (!presetPath_.empty())
        text += " - " + std::filesystem::path(presetPath_).stem().string();
    frame_->SetWindowText(text.c_str());
}

void CQVTKavlenNRDialog::SavePresetTo(const std::string& path)
{
    presetPath_ = path;
    if (path.empty())
        return;
    std::array<int, 4> choices{};
    for (int i = 0; i < 4; ++i)
        choices[static_cast<std::size_t>(i)] = Choice(i);
    if (SaveChainPreset(path, choices) != ChainPresetResult::Ok) {
        AfxMessageBox(IDS_RESTORATION_SAVE_FAILED, MB_OK);
        return;
    }
    SetCaptionFromPath();
}

void CQVTKavlenNRDialog::LoadPresetFrom(const std::string& path)
{
    presetPath_ = path;
    switch (LoadChainPreset(path, [this](int position, int effect) { Choose(position, effect); })) {
    case ChainPresetResult::Ok:
        SetCaptionFromPath();
        break;
    case ChainPresetResult::Incompatible:
        AfxMessageBox("File incompatible", MB_OK);
        break;
    default:
        AfxMessageBox(IDS_RESTORATION_LOAD_FAILED, MB_OK);
        break;
    }
}

void CQVTKavlenNRDialog::PrepareToHide()
{
    if (PluginHost* host = GetPluginHost())
        for (int i = 0; i < 4; ++i)
            if (host->GetSlot(kFirstChainSlot + i).Loaded())
                ClosePluginEditor(host->GetSlot(kFirstChainSlot + i).instance.get());
    StopPreview();
}

void CQVTKavlenNRDialog::OnSwitch(UINT id)
{
    if (id >= kEditFirst && id < kEditFirst + 4) {
        OpenEditor(static_cast<int>(id - kEditFirst));
        return;
    }
    CString filter, title;
    switch (id) {
    case kPreview:
        TogglePreview();
        break;
    case kApply:
        Apply();
        break;
    case kClose:
        if (frame_)
            frame_->SendMessage(WM_CLOSE);
        break;
    case kHelp:
        // The manual has no topic per window: it opens, or the user hears why not.
        ShowProgramManual(this);
        break;
    case kSave: {
        filter.LoadString(IDS_RESTORATION_FILTER);
        title.LoadString(IDS_RESTORATION_SAVE_TITLE);
        CQVTFileDialog dialog(FALSE, "nrs", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this);
        dialog.m_ofn.lpstrTitle = title;
        if (dialog.DoModal() == IDOK)
            SavePresetTo(std::string(dialog.GetPathName()));
        break;
    }
    case kLoad: {
        filter.LoadString(IDS_RESTORATION_FILTER);
        title.LoadString(IDS_RESTORATION_LOAD_TITLE);
        const std::string folder =
            presetPath_.empty() ? std::string() : std::filesystem::path(presetPath_).parent_path().string();
        const std::string name =
            presetPath_.empty() ? std::string() : std::filesystem::path(presetPath_).filename().string();
        CQVTFileDialog dialog(TRUE, "nrs", name.c_str(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, this);
        dialog.m_ofn.lpstrTitle = title;
        dialog.m_ofn.lpstrInitialDir = folder.c_str();
        if (dialog.DoModal() == IDOK)
            LoadPresetFrom(std::string(dialog.GetPathName()));
        break;
    }
    default:
        break;
    }
    UpdateSwitches();
}

void CQVTKavlenNRDialog::Paint()
{
    CPaintDC dc(this);
    if (!back_.GetSafeHandle())
        return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&back_);
    dc.BitBlt(0, 0, size_.cx, size_.cy, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

LRESULT CQVTKavlenNRDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (CWnd::WindowProc(message, wParam, lParam) == -1)
            return -1;
        return OnCreatePanel();
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case UWM_SWITCH_STATE:
        OnSwitch(static_cast<UINT>(wParam));
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == CBN_SELCHANGE && LOWORD(wParam) >= kSlotFirst && LOWORD(wParam) < kSlotFirst + 4) {
            OnSlotChanged(LOWORD(wParam) - static_cast<int>(kSlotFirst));
            return 0;
        }
        break;
    case WM_TIMER:
        if (wParam == kPreviewTimer && previewEditor_)
            previewEditor_->RestorationPreviewChanged(true);
        return 0;
    case kWaveOperationEndMessage:
        OnOperationEnd(wParam);
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
