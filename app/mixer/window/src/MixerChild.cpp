#include "mixerwindow/MixerChild.h"

#include "mixer/HostMixerState.h"
#include "mixerwindow/InsertMenuItems.h"
#include "mixerwindow/MixerFrame.h"
#include "mixerwindow/MixerValues.h"
#include "mixerwindow/StripControls.h"

#include "pluginhost/EditorWindows.h"
#include "pluginhost/PluginHost.h"
#include "shellui/AppObject.h"
#include "shellui/MainFrame.h"
#include "shellui/WaveEditor.h"

#include <cstdlib>

CQVTAudioChMixerChild90::~CQVTAudioChMixerChild90() = default;

BOOL CQVTAudioChMixerChild90::CreateClient(CQVTAudioChMixerFrame* owner, const RECT& rect)
{
    owner_ = owner;
    return CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rect, owner, AFX_IDW_PANE_FIRST);
}

CSize CQVTAudioChMixerChild90::StripsExtent() const
{
    if (!strips_[0])
        return {0, 0};
    const CRect& first = strips_[0]->StripRect();
    return {first.Width() * 2, first.Height()};
}

int CQVTAudioChMixerChild90::OnCreateClient()
{
    if (!skins_.Load())
        return -1;
    if (!insertPopup_.Create(CRect(0, 0, 0, 0), this, FALSE, FALSE, WS_POPUP | WS_CLIPCHILDREN, FALSE, TRUE))
        return -1;
    valuePopup_.Create(this, this, "", CRect(0, 0, 0, 0), 6, TRUE);
    strips_[0] = std::make_unique<CQVTAudioMixerUnit>(0, 0, this, false);
    strips_[1] = std::make_unique<CQVTAudioMixerUnit>(strips_[0]->StripRect().Width(), 0, this, true);
    currentStrip_ = capturedStrip_ = -1;
    capturing_ = false;
    hint_.SetColors(RGB(62, 66, 66), RGB(215, 215, 215), RGB(255, 255, 255));
    CQVTMDIApp* app = GetQvtApp();
    hint_.Create(CRect(0, 0, 0, 0), this, "", app ? app->GetFont(VerdanaFont9) : nullptr, nullptr);
    SyncStripsFromState();
    // The meters move at the transport bar's rate, idle or not.
    SetTimer(kMeterTimer, 25, nullptr);
    return 0;
}

void CQVTAudioChMixerChild90::OnPaintClient()
{
    CPaintDC dc(this);
    for (const auto& strip : strips_)
        if (strip)
            strip->Paint(dc);
}

int CQVTAudioChMixerChild90::StripAt(CPoint point) const
{
    if (!strips_[0])
        return -1;
    const int index = std::max(0L, static_cast<long>(point.x)) / strips_[0]->StripRect().Width();
    return index >= 0 && index < 2 && strips_[static_cast<std::size_t>(index)] ? index : -1;
}

void CQVTAudioChMixerChild90::HidePopups()
{
    if (valuePopup_.GetSafeHwnd() && valuePopup_.IsWindowVisible())
        valuePopup_.ShowWindow(SW_HIDE);
    SetFocus();
}

void CQVTAudioChMixerChild90::OpenValuePopup(int kind, CRect box, int value, int minimum, int maximum, int digits)
{
    editedKind_ = kind;
    valuePopup_.SetDigits(digits, TRUE);
    valuePopup_.SetAllowNegative(TRUE);
    valuePopup_.SetWindowPos(nullptr, box.left + 1, box.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    valuePopup_.ShowWindow(SW_SHOW);
    valuePopup_.SetRangeAndValue(value, minimum, maximum);
}

void CQVTAudioChMixerChild90::OnButtonDown(CPoint point)
{
    HidePopups();
    const int index = StripAt(point);
    currentStrip_ = index;
    if (index < 0)
        return;
    CQVTAudioMixerUnit& strip = *strips_[static_cast<std::size_t>(index)];
    CClientDC dc(this);
    const int hit = strip.OnLButtonDown(point, dc);
    if (hit == kHitNothing)
        return;
    capturedStrip_ = index;
    if (hit >= kHitSlot0 && hit < kHitSlot0 + 8) {
        ShowInsertMenu(hit - kHitSlot0);
        return;
    }
    const int shift = index == 1 ? 1 : 0;
    switch (hit) {
    case kHitFaderValue: {
        CRect box = strip.GetFaderValueRect();
        box.OffsetRect(-13 * shift, 0);
        OpenValuePopup(kFaderId, box, GainToDecibelTenths(strip.GetControlValue(kFaderId)), -600, 60, 5);
        break;
    }
    case kHitPanValue: {
        CRect box = strip.GetPanValueRect();
        box.OffsetRect(-18 * shift, 0);
        OpenValuePopup(kPanId, box, PanToTenths(strip.GetControlValue(kPanId)), -1000, 1000, 6);
        break;
    }
    case kHitTrimValue:
        OpenValuePopup(kTrimId, strip.GetTrimValueRect(), GainToDecibelTenths(strip.GetControlValue(kTrimId)), -600,
                       60, 5);
        break;
    case kHitFreeze:
        Freeze();
        break;
    case kHitChainSave:
        if (owner_)
            owner_->SaveChainAs();
        Invalidate(FALSE);
        break;
    case kHitChainName:
        if (owner_) {
            CPoint corner = strip.GetChainNameRect().TopLeft();
            ClientToScreen(&corner);
            owner_->ShowChainMenu(corner);
        }
        break;
    default:
        if (hit >= kHitEditor0 && hit < kHitEditor0 + 8)
            break;
        SetCapture();
        capturing_ = true;
        break;
    }
}

void CQVTAudioChMixerChild90::OnMouseMoved(CPoint point)
{
    if (capturing_ && capturedStrip_ >= 0) {
        CClientDC dc(this);
        strips_[static_cast<std::size_t>(capturedStrip_)]->OnMouseMove(point, dc);
        return;
    }
    CPoint clamped(std::max(0L, static_cast<long>(point.x)), point.y);
    const int index = StripAt(clamped);
    if (index < 0)
        return;
    CClientDC dc(this);
    CQVTAudioMixerUnit& strip = *strips_[static_cast<std::size_t>(index)];
    const int hit = strip.OnMouseMove(clamped, dc);
    if (hit >= kHitSlot0 && hit < kHitSlot0 + 8 && strip.IsSlotNameTooWide(hit - kHitSlot0)) {
        CRect rect = strip.SlotHintRect(hit - kHitSlot0);
        ClientToScreen(&rect);
        const std::string name = strip.GetSlotName(hit - kHitSlot0);
        CQVTMDIApp* app = GetQvtApp();
        hint_.Show(rect, nullptr, name.c_str(), app ? app->GetFont(VerdanaFont9) : nullptr);
    } else if (hint_.GetSafeHwnd()) {
        hint_.Hide();
    }
}

void CQVTAudioChMixerChild90::OnButtonUp(CPoint point)
{
    if (capturedStrip_ < 0)
        return;
    CClientDC dc(this);
    strips_[static_cast<std::size_t>(capturedStrip_)]->OnLButtonUp(point, dc);
    if (capturing_)
        ::ReleaseCapture();
    capturing_ = false;
    capturedStrip_ = -1;
}

void CQVTAudioChMixerChild90::OnValueEntered()
{
    std::string text;
    valuePopup_.GetEdit().GetWindowText(text);
    if (text.size() > 50)
        text.resize(50);
    const int tenths = std::atoi(text.c_str());
    valuePopup_.ShowWindow(SW_HIDE);
    if (currentStrip_ < 0)
        return;
    const float value = editedKind_ == kPanId ? TenthsToPan(tenths) : DecibelTenthsToGain(tenths);
    CClientDC dc(this);
    strips_[static_cast<std::size_t>(currentStrip_)]->SetControlValue(editedKind_, value, &dc);
    Invalidate(FALSE);
    SetFocus();
}

void CQVTAudioChMixerChild90::ShowInsertMenu(int slot)
{
    CRect area;
    if (!strips_[0] || !strips_[0]->GetSlotNameRect(slot, &area))
        return;
    currentSlot_ = slot;
    CPoint corner = area.TopLeft();
    ClientToScreen(&corner);
    insertPopup_.SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    insertPopup_.ResetTree();
    InsertSlotIdentity identity;
    PluginHost* host = GetPluginHost();
    if (host && host->GetSlot(slot).Loaded()) {
        const PluginInstance& instance = *host->GetSlot(slot).instance;
        identity.path = instance.path();
        identity.name = instance.listName.empty() ? host->GetSlot(slot).name : instance.listName;
        identity.shellId = instance.shellSubId();
    }
    static const std::deque<PluginListEntry> noList;
    for (const InsertMenuItem& item : BuildInsertMenuItems(host ? host->PluginList() : noList, identity))
        insertPopup_.InsertPath(item.current ? kPopupTreeSelect : 0, item.command,
                                item.command == kInsertNoneCommand ? EmptySlotName() : item.path, 0, FALSE,
                                kPopupTreeLast);
    insertPopup_.FitToContent(TRUE, TRUE);
    insertPopup_.ShowWindow(SW_SHOW);
    // The tree takes the focus itself: the popup closes when it loses it.
    insertPopup_.GetTree().SetFocus();
}

void CQVTAudioChMixerChild90::OnInsertCommand(UINT command)
{
    PluginHost* host = GetPluginHost();
    if (!host)
        return;
    CQVTWaveEditMan* editor = GetActiveWaveEditor();
    const std::uint32_t rate = editor ? static_cast<std::uint32_t>(editor->GetSampleRate()) : 44100;
    if (command == kInsertNoneCommand) {
        host->LoadSlotPlugin("None", "", rate, currentSlot_, -1);
    } else {
        PluginListEntry entry;
        if (GetPluginListEntry(static_cast<int>(command - kInsertFirstCommand), &entry) && !entry.loadFailed &&
            host->LoadSlotPlugin(entry.path, entry.name, rate, currentSlot_, entry.uniqueId))
            ToggleSlotEditor(*host, currentSlot_);
    }
    if (strips_[0]) {
        strips_[0]->EnableSlotSwitch(currentSlot_);
        CRect row;
        strips_[0]->GetSlotRowRect(currentSlot_, &row);
        InvalidateRect(&row, TRUE);
    }
}

void CQVTAudioChMixerChild90::RefreshSlots()
{
    CClientDC dc(this);
    for (const auto& strip : strips_)
        if (strip)
            strip->DrawInsertSlots(dc);
}

void CQVTAudioChMixerChild90::RefreshMeters()
{
    CClientDC dc(this);
    for (const auto& strip : strips_)
        if (strip)
            strip->UpdateMeters(dc);
}

void CQVTAudioChMixerChild90::SyncStripsFromState()
{
    HostMixerState* state = GetHostMixerState();
    if (!state || !strips_[0] || !strips_[1])
        return;
    const MixerStrips& values = state->Strips();
    const struct {
        int strip, id;
        float value;
    } wanted[] = {{0, kFaderId, values.outputFader},
                  {0, kPanId, values.outputPan},
                  {1, kFaderId, values.inputFader},
                  {1, kPanId, values.inputPan}};
    for (const auto& w : wanted) {
        CQVTAudioMixerUnit& strip = *strips_[static_cast<std::size_t>(w.strip)];
        if (strip.GetControlValue(w.id) != w.value)
            strip.ShowControlValue(w.id, w.value);
    }
}

void CQVTAudioChMixerChild90::StripValuesChanged()
{
    HostMixerState* state = GetHostMixerState();
    if (!state || !strips_[0] || !strips_[1])
        return;
    MixerStrips values;
    values.outputFader = strips_[0]->GetControlValue(kFaderId);
    values.outputPan = strips_[0]->GetControlValue(kPanId);
    values.inputFader = strips_[1]->GetControlValue(kFaderId);
    values.inputPan = strips_[1]->GetControlValue(kPanId);
    state->SetStrips(values);
}

std::string CQVTAudioChMixerChild90::CurrentChainName() const
{
    return owner_ ? owner_->GetChainName() : std::string();
}

void CQVTAudioChMixerChild90::SelectPreviousChain()
{
    if (owner_)
        owner_->SelectPreviousChain();
}

void CQVTAudioChMixerChild90::SelectNextChain()
{
    if (owner_)
        owner_->SelectNextChain();
}

void CQVTAudioChMixerChild90::Freeze()
{
    if (owner_)
        owner_->RunFreeze();
    CClientDC dc(this);
    if (strips_[0])
        strips_[0]->SetFreezeOff(&dc);
    Invalidate(FALSE);
}

LRESULT CQVTAudioChMixerChild90::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_CREATE:
        if (CWnd::WindowProc(message, wParam, lParam) == -1)
            return -1;
        return OnCreateClient();
    case WM_PAINT:
        OnPaintClient();
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(point);
        break;
    case WM_MOUSEMOVE:
        OnMouseMoved(point);
        break;
    case WM_LBUTTONUP:
        OnButtonUp(point);
        break;
    case WM_TIMER:
        if (wParam == kMeterTimer) {
            if (IsWindowVisible())
                RefreshMeters();
            return 0;
        }
        break;
    case UWM_EDIT_ENTER:
        OnValueEntered();
        return 0;
    case UWM_EDIT_CANCEL:
        HidePopups();
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) >= kInsertNoneCommand && LOWORD(wParam) <= 42999) {
            OnInsertCommand(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_DESTROY:
        KillTimer(kMeterTimer);
        if (insertPopup_.GetSafeHwnd())
            insertPopup_.DestroyWindow();
        strips_[0].reset();
        strips_[1].reset();
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
