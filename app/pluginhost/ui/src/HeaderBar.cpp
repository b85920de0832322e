#include "pluginhostui/HeaderBar.h"

#include "pluginhost/PluginInstance.h"
#include "pluginhostui/HeaderBarFiles.h"
#include "pluginhostui/PresetBrowser.h"
#include "pluginhostui/Vst3HeaderPresets.h"
#include "resource_pluginhost_ui.h"
#include "shellui/AppObject.h"

#include <algorithm>

namespace {

constexpr COLORREF kBackground = RGB(61, 58, 63);
constexpr int kProgramNameBuffer = 256;

CFont* UiFont()
{
    CQVTMDIApp* app = GetQvtApp();
    return app ? app->GetFont(UiFont12) : nullptr;
}

std::string ProgramNameOf(PluginInstance* instance, int program)
{
    char name[kProgramNameBuffer] = {};
    instance->GetProgramName(program, name);
    name[kProgramNameBuffer - 1] = '\0';
    return name;
}

} // namespace

BOOL FillHeaderBackground(CDC* dc)
{
    CRect clip;
    dc->GetClipBox(&clip);
    dc->FillSolidRect(&clip, kBackground);
    return TRUE;
}

void PluginHeaderBar::CreateSwitch(CQVTBitmapSwitch2& control, CWnd* owner, UINT id, const CRect& rect,
                                   CQVTBitmap* off, CQVTBitmap* on, int state)
{
    control.Create(rect, owner, off, on, id, rect, FALSE, nullptr);
    if (state >= 0)
        control.SetCheck(state, FALSE);
}

void PluginHeaderBar::Create(CWnd* owner, PluginInstance* instance, const HeaderBarLayout& layout)
{
    owner_ = owner;
    instance_ = instance;
    layout_ = layout;
    rename_.Create(0, layout.nameArea, owner, layout.renameId);
    rename_.enterCommandId = static_cast<int>(layout.renameCommand);
    if (CFont* font = UiFont())
        rename_.SetFont(font, TRUE);
    rename_.ShowWindow(SW_HIDE);

    images_.fileLoad.LoadResource(IDB_FILE_LOAD);
    images_.fileSave.LoadResource(IDB_FILE_SAVE);
    images_.next.LoadResource(IDB_PROGRAM_NEXT);
    images_.previous.LoadResource(IDB_PROGRAM_PREVIOUS);
    images_.powerOn.LoadResource(IDB_POWER_ON);
    images_.powerOff.LoadResource(IDB_POWER_OFF);
    images_.presetBrowse.LoadResource(IDB_PRESET_BROWSE);
    images_.presetSave.LoadResource(IDB_PRESET_SAVE);
    CreateSwitch(bypass_, owner, kHeaderBypass, layout.bypass, &images_.powerOff, &images_.powerOn, 1);
    CreateSwitch(previousProgram_, owner, kHeaderPreviousProgram, layout.previous, &images_.previous,
                 &images_.previous, 0);
    CreateSwitch(nextProgram_, owner, kHeaderNextProgram, layout.next, &images_.next, &images_.next, 0);
    // A VST 3 plug-in has preset files where a VST 2 one has banks and programs.
    if (IsVst3()) {
        bar_.LoadResource(layout.vst3BarImage);
        CreateSwitch(loadBank_, owner, kHeaderLoadBank, layout.presetBrowse, &images_.presetBrowse,
                     &images_.presetBrowse, 1);
        CreateSwitch(saveBank_, owner, kHeaderSaveBank, layout.presetSave, &images_.presetSave, &images_.presetSave,
                     1);
    } else {
        bar_.LoadResource(layout.barImage);
        CreateSwitch(loadProgram_, owner, kHeaderLoadProgram, layout.loadProgram, &images_.fileLoad,
                     &images_.fileLoad, 1);
        CreateSwitch(saveProgram_, owner, kHeaderSaveProgram, layout.saveProgram, &images_.fileSave,
                     &images_.fileSave, 1);
        CreateSwitch(loadBank_, owner, kHeaderLoadBank, layout.loadBank, &images_.fileLoad, &images_.fileLoad, 1);
        CreateSwitch(saveBank_, owner, kHeaderSaveBank, layout.saveBank, &images_.fileSave, &images_.fileSave, 1);
    }
}

int PluginHeaderBar::Width() const
{
    return bar_.GetSafeHandle() ? GetBitmapWidth(bar_) : layout_.defaultWidth;
}

int PluginHeaderBar::Height() const
{
    return bar_.GetSafeHandle() ? GetBitmapHeight(bar_) : 30;
}

CQVTBitmapSwitch2* PluginHeaderBar::Switch(UINT id)
{
    for (CQVTBitmapSwitch2* s :
         {&loadProgram_, &saveProgram_, &loadBank_, &saveBank_, &bypass_, &previousProgram_, &nextProgram_})
        if (s->m_hWnd && static_cast<UINT>(s->GetDlgCtrlID()) == id)
            return s;
    return nullptr;
}

bool PluginHeaderBar::IsVst3() const
{
    return instance_ && instance_->vst3() != nullptr;
}

bool PluginHeaderBar::ShowsVst3Presets() const
{
    return IsVst3() && instance_->ProgramCount() == 0;
}

CVST3PresetBrowser* PluginHeaderBar::OpenBrowserAt(const CRect& clientRect)
{
    CRect at = clientRect;
    owner_->ClientToScreen(&at);
    return OpenPresetBrowser(instance_->vst3(), at);
}

bool PluginHeaderBar::ReadProgramName(bool redrawAlways)
{
    if (!instance_ || !instance_->loaded())
        return false;
    const std::string name = ShowsVst3Presets() ? CurrentVst3PresetName(instance_->vst3())
                                                : ProgramNameOf(instance_, instance_->CurrentProgram());
    const bool changed = name != programName_;
    programName_ = name;
    if (changed || redrawAlways)
        owner_->InvalidateRect(&layout_.nameArea, FALSE);
    return changed;
}

void PluginHeaderBar::HideRename()
{
    if (rename_.m_hWnd && rename_.IsWindowVisible())
        rename_.ShowWindow(SW_HIDE);
}

void PluginHeaderBar::BuildProgramMenu(CMenu& menu) const
{
    menu.CreatePopupMenu();
    if (!instance_)
        return;
    const int current = instance_->CurrentProgram();
    for (int i = 0; i < instance_->ProgramCount() && i <= static_cast<int>(kLastProgramCommand - kFirstProgramCommand);
         ++i)
        menu.AppendMenu(MF_STRING | (i == current ? MF_CHECKED : 0), kFirstProgramCommand + static_cast<UINT>(i),
                        ProgramNameOf(instance_, i).c_str());
}

bool PluginHeaderBar::ClickName(CPoint point)
{
    HideRename();
    if (!layout_.nameArea.PtInRect(point) || !instance_)
        return false;
    if (ShowsVst3Presets()) {
        OpenBrowserAt(layout_.nameArea);
        return true;
    }
    CMenu menu;
    BuildProgramMenu(menu);
    CPoint at(layout_.nameArea.left, layout_.nameArea.top);
    owner_->ClientToScreen(&at);
    CQVTMDIApp* app = GetQvtApp();
    const bool right = app && app->MenusRightAligned();
    menu.TrackPopupMenu((right ? TPM_RIGHTALIGN : TPM_LEFTALIGN) | TPM_RIGHTBUTTON, right ? at.x - 3 : at.x + 3,
                        at.y + 3, owner_);
    return true;
}

bool PluginHeaderBar::StartRename(CPoint point)
{
    if (!layout_.nameArea.PtInRect(point))
        return false;
    rename_.SetLimitText(24);
    rename_.SetWindowText(programName_.c_str());
    const int end = static_cast<int>(rename_.GetWindowTextLength());
    rename_.SetSel(end, end);
    rename_.SetFocus();
    rename_.ShowWindow(SW_SHOW);
    return true;
}

void PluginHeaderBar::EndRename()
{
    std::string text;
    rename_.GetWindowText(text);
    if (instance_)
        instance_->SetProgramName(instance_->CurrentProgram(), text.c_str());
    rename_.ShowWindow(SW_HIDE);
    if (CWnd::GetFocus() != owner_)
        owner_->SetFocus();
}

void PluginHeaderBar::SelectProgram(UINT command)
{
    if (instance_)
        instance_->SetCurrentProgram(static_cast<int32_t>(command - kFirstProgramCommand));
}

HeaderSwitchOutcome PluginHeaderBar::RunSwitch(UINT id, LPARAM state, bool filesRefused)
{
    HideRename();
    if (!instance_)
        return HeaderSwitchOutcome::NotABarSwitch;
    const bool fileSwitch = id == kHeaderLoadBank || id == kHeaderSaveBank ||
                            (!IsVst3() && (id == kHeaderLoadProgram || id == kHeaderSaveProgram));
    if (fileSwitch && filesRefused)
        return HeaderSwitchOutcome::Done;
    if (IsVst3() && id == kHeaderLoadBank) {
        CRect at;
        loadBank_.GetWindowRect(&at);
        owner_->ScreenToClient(&at);
        OpenBrowserAt(at);
        owner_->Invalidate(FALSE);
        return HeaderSwitchOutcome::Done;
    }
    if (IsVst3() && id == kHeaderSaveBank) {
        RunHeaderFileAction(owner_, instance_, HeaderFileAction::SavePreset);
        return HeaderSwitchOutcome::Done;
    }
    const auto file = [this](HeaderFileAction action) {
        return RunHeaderFileAction(owner_, instance_, action) ? HeaderSwitchOutcome::FileLoaded
                                                               : HeaderSwitchOutcome::Done;
    };
    const int count = instance_->ProgramCount();
    switch (id) {
    case kHeaderLoadBank:
        return file(HeaderFileAction::LoadBank);
    case kHeaderSaveBank:
        return file(HeaderFileAction::SaveBank);
    case kHeaderLoadProgram:
        return file(HeaderFileAction::LoadProgram);
    case kHeaderSaveProgram:
        return file(HeaderFileAction::SaveProgram);
    case kHeaderBypass:
        instance_->SetBypass((state & 0xFFFF) == 0 ? 1 : 0);
        return HeaderSwitchOutcome::Done;
    case kHeaderPreviousProgram:
    case kHeaderNextProgram: {
        const int step = id == kHeaderNextProgram ? 1 : -1;
        if (count > 0)
            instance_->SetCurrentProgram(std::clamp(instance_->CurrentProgram() + step, 0, count - 1));
        else if (IsVst3())
            StepVst3Preset(instance_->vst3(), step);
        return HeaderSwitchOutcome::ProgramChanged;
    }
    default:
        return HeaderSwitchOutcome::NotABarSwitch;
    }
}

void PluginHeaderBar::Paint(CDC& dc)
{
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&bar_);
    const int bw = Width(), bh = Height();
    dc.BitBlt(0, 0, bw, bh, &memory, 0, 0, SRCCOPY);
    CRect client;
    owner_->GetClientRect(&client);
    if (client.Width() > bw) {
        const int source = layout_.stripSource < 0 ? bw - 5 : layout_.stripSource;
        for (int x = bw - 5; x < client.Width(); x += layout_.stripWidth)
            dc.BitBlt(x, 0, layout_.stripWidth, bh, &memory, source, 0, SRCCOPY);
        dc.BitBlt(client.Width() - 5, 0, 5, bh, &memory, bw - 5, 0, SRCCOPY);
    }
    memory.SelectObject(old);
    CFont* font = UiFont();
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.TextOut(layout_.nameAt.x, layout_.nameAt.y, programName_);
    if (oldFont)
        dc.SelectObject(oldFont);
}
