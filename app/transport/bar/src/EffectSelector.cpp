#include "transportbar/EffectSelector.h"

#include "pluginhost/EffectsMenu.h"
#include "pluginhost/PluginHost.h"
#include "shellui/MainFrame.h"
#include "shellui/WaveEditor.h"

#include "resource_editor_window.h"
#include "resource_mainframe.h"
#include "resource_transport.h"

BOOL CWaveEffectWnd::CreateSelector(CWnd* parent, UINT id)
{
    const struct {
        CQVTBitmap* bitmap;
        UINT id;
    } pictures[] = {{&back_, IDB_FX_BACK},         {&panel_, IDB_FX_PANEL},       {&mixerOff_, IDB_FX_MIXER_OFF},
                    {&mixerOn_, IDB_FX_MIXER_ON},  {&mediaOff_, IDB_FX_MEDIA_OFF}, {&mediaOn_, IDB_FX_MEDIA_ON},
                    {&autoStop_, IDB_FX_AUTOSTOP}, {&timer_, IDB_FX_TIMER}};
    for (const auto& p : pictures)
        if (!p.bitmap->LoadResource(p.id))
            return FALSE;
    if (!Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, GetBitmapWidth(back_), GetBitmapHeight(back_)), parent,
                id))
        return FALSE;
    initialising_ = TRUE;
    const struct {
        CQVTBitmapSwitch2* item;
        UINT id;
        int x, y;
        CQVTBitmap *off, *on;
        UINT tip;
    } switches[] = {
        {&panelSwitch_, kEffectPanel, 139, 17, &panel_, &panel_, IDS_TIP_EFFECT_PANEL},
        {&mixerSwitch_, kMixer, 177, 17, &mixerOff_, &mixerOn_, IDS_TIP_OPEN_MIXER},
        {&mediaSwitch_, kMedia, 177, 56, &mediaOff_, &mediaOn_, IDS_TIP_OPEN_MEDIA},
        {&autoStopSwitch_, kAutoStop, 107, 56, &autoStop_, &autoStop_, IDS_TIP_AUTO_STOP},
        {&timerSwitch_, kTimer, 139, 56, &timer_, &timer_, IDS_TIP_TIMER_REC},
    };
    for (const auto& s : switches) {
        const CRect rect(s.x, s.y, s.x + GetBitmapWidth(*s.off), s.y + GetBitmapHeight(*s.off) / 2);
        if (!s.item->Create(rect, this, s.off, s.on, s.id, CRect(0, 0, 0, 0), FALSE, nullptr))
            return FALSE;
        s.item->SetToolTip(s.tip, TRUE);
    }
    panelSwitch_.EnableSwitch(FALSE);
    initialising_ = FALSE;
    return TRUE;
}

void CWaveEffectWnd::OnSelectEffect(UINT id)
{
    if (id == static_cast<UINT>(-1)) {
        noEffect_ = TRUE;
        selected_ = -1;
        name_ = "No Effect";
    } else {
        selected_ = static_cast<int>(id) - static_cast<int>(kFirstCommand);
        PluginListEntry entry;
        if (selected_ >= 0 && GetPluginListEntry(selected_, &entry) && !entry.loadFailed) {
            name_ = entry.name;
            CQVTWaveEditMan* editor = GetActiveWaveEditor();
            if (editor && editor->ApplyPluginToSelection(selected_)) {
                noEffect_ = FALSE;
            } else {
                noEffect_ = TRUE;
                selected_ = -1;
                name_ = "No Effect";
            }
        } else {
            noEffect_ = TRUE;
            selected_ = -1;
            name_ = "No Effect";
        }
    }
    if (m_hWnd) {
        InvalidateRect(&labelRect_, FALSE);
        UpdateWindow();
    }
}

void CWaveEffectWnd::ResetToNoEffect()
{
    name_ = "No Effect";
    if (m_hWnd)
        Invalidate(TRUE);
}

void CWaveEffectWnd::EnableSwitches(BOOL effectPanel, BOOL mixer)
{
    if (!m_hWnd)
        return;
    panelSwitch_.EnableSwitch(effectPanel && !noEffect_);
    mixerSwitch_.EnableSwitch(mixer);
}

void CWaveEffectWnd::SetMixerSwitch(BOOL on)
{
    if (m_hWnd)
        mixerSwitch_.SetCheck(on ? 1 : 0, FALSE);
}

void CWaveEffectWnd::SetMediaBrowserSwitch(BOOL on)
{
    if (m_hWnd)
        mediaSwitch_.SetCheck(on ? 1 : 0, FALSE);
}

void CWaveEffectWnd::ShowEffectMenu()
{
    CQVTWaveEditMan* editor = GetActiveWaveEditor();
    if (!editor || editor->IsDsdDocument() || IsPlayerBusy())
        return;
    CVSTFXMenu menu;
    if (!menu.Build())
        return;
    CPoint corner(labelRect_.left, labelRect_.bottom);
    ClientToScreen(&corner);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN, corner.x, corner.y, this);
}

void CWaveEffectWnd::OnSwitchChanged(UINT id, int)
{
    if (initialising_)
        return;
    CQVTMDIFrame* frame = GetMainFrame();
    switch (id) {
    case kMixer:
        if (frame)
            frame->SendMessage(WM_COMMAND, IDM_VIEW_MIXER, 0);
        break;
    case kMedia:
        if (frame)
            frame->ToggleMediaBrowser();
        break;
    case kAutoStop:
        if (CQVTWaveEditMan* editor = GetActiveWaveEditor())
            editor->SendMessage(WM_COMMAND, IDM_PLAY_AUTO_STOP_SETTINGS, 0);
        break;
    case kTimer:
        if (frame)
            frame->PostMessage(WM_COMMAND, IDM_PLAY_TIMER_RECORDING, 0);
        break;
    case kEffectPanel:
        if (selected_ >= 0)
            if (CQVTWaveEditMan* editor = GetActiveWaveEditor(); editor && !editor->IsDsdDocument() && !IsPlayerBusy())
                editor->ApplyPluginToSelection(selected_);
        break;
    default:
        break;
    }
}

LRESULT CWaveEffectWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(this);
        CDC source;
        source.CreateCompatibleDC(&dc);
        CBitmap* old = source.SelectObject(&back_);
        dc.BitBlt(0, 0, GetBitmapWidth(back_), GetBitmapHeight(back_), &source, 0, 0, SRCCOPY);
        source.SelectObject(old);
        return 0;
    }
    case WM_LBUTTONDOWN:
        if (labelRect_.PtInRect(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))))
            ShowEffectMenu();
        break;
    case UWM_SWITCH_STATE:
        OnSwitchChanged(static_cast<UINT>(wParam), static_cast<int>(LOWORD(lParam)));
        return 0;
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        if (id >= kFirstEffectCommand && id <= kLastEffectCommand) {
            OnSelectEffect(id);
            return 0;
        }
        break;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
