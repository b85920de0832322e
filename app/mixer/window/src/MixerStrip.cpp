#include "mixerwindow/MixerStrip.h"

#include "mixerwindow/MixerValues.h"
#include "mixerwindow/StripControls.h"

#include "VxWaveCore/FaderPan.h"
#include "playback/WaveOperationController.h"
#include "pluginhost/EditorWindows.h"
#include "pluginhost/PluginHost.h"
#include "resource_editor_views.h"
#include "shellui/AppObject.h"
#include "shellui/MainFrame.h"

namespace {

constexpr int kKnobFrames = 61;

CFont* StripFont(int index)
{
    CQVTMDIApp* app = GetQvtApp();
    return app ? app->GetFont(index) : nullptr;
}

PluginInstance* SlotInstance(int slot)
{
    PluginHost* host = GetPluginHost();
    if (!host || slot < 0 || slot >= kRackSlots)
        return nullptr;
    PluginSlot& s = host->GetSlot(slot);
    return s.Loaded() ? s.instance.get() : nullptr;
}

} // namespace

void MixerMeterBar::Take(int source)
{
    if (source == value)
        return;
    value = source;
    litHeight = rect.Height() * value / 255;
}

void MixerMeterBar::Paint(CDC& target, CQVTBitmap& meter, bool force)
{
    if (!force && litHeight == drawnHeight)
        return;
    CDC picture;
    picture.CreateCompatibleDC(&target);
    CBitmap* old = picture.SelectObject(&meter);
    const int w = rect.Width(), h = rect.Height();
    target.BitBlt(rect.left, rect.top, w, h - litHeight, &picture, 0, 0, SRCCOPY);
    if (litHeight > 0)
        target.BitBlt(rect.left, rect.bottom - litHeight, w, litHeight, &picture, w, h - litHeight, SRCCOPY);
    picture.SelectObject(old);
    drawnHeight = litHeight;
}

CQVTAudioMixerUnit::CQVTAudioMixerUnit(int x, int y, MixerStripOwner* owner, bool input)
    : owner_(owner), input_(input), origin_(x, y)
{
    MixerSkins& skins = owner_->Skins();
    CWnd* window = owner_->StripWindow();
    CQVTBitmap& background = input_ ? skins.inBackground : skins.outBackground;
    stripRect_ = CRect(x, y, x + GetBitmapWidth(background), y + GetBitmapHeight(background));

    CQVTBitmap& track = input_ ? skins.inTrack : skins.outTrack;
    const int trackHeight = GetBitmapHeight(track);
    const int knobHeight = GetBitmapHeight(skins.faderKnob);
    CQVTDrawnSlider::Options options;
    options.vertical = TRUE;
    options.faderLaw = TRUE;
    options.alphaThumb = TRUE;
    const CRect faderRect = Owner({42, 248, 42 + GetBitmapWidth(track), 248 + trackHeight});
    fader_.Init(faderRect, GetFaderValueRect(), window, &track, nullptr, &skins.faderKnob, 0.0f, 2.0f,
                CPoint(0, trackHeight - knobHeight / 2), CPoint(0, knobHeight / 2), kFaderId, options,
                &ControlCallback, this);
    fader_.SetValue(1.0f, nullptr, 0);

    CQVTBitmap& panStrip = input_ ? skins.inPan : skins.outPan;
    const int frameW = GetBitmapWidth(panStrip), frameH = GetBitmapHeight(panStrip) / kKnobFrames;
    pan_.Init(Owner({8, 206, 8 + frameW, 206 + frameH}), GetPanValueRect(), window, &panStrip, 0.0f, 1.0f, kPanId,
              kKnobFrames, 30.0f, 330.0f, 0, &ControlCallback, this);
    pan_.m_showText = 0;
    pan_.SetValue(0.5f, nullptr, 0);

    const CRect none(0, 0, 0, 0);
    if (!input_) {
        for (int i = 0; i < 8; ++i) {
            const std::size_t s = static_cast<std::size_t>(i);
            bypass_[s].Init(Owner({6, 22 + 22 * i, 18, 39 + 22 * i}), window, &skins.bypassOff, &skins.bypassOn,
                            kBypassSwitch0 + i, none, FALSE, nullptr, &ControlCallback, this);
            bypass_[s].Enable(TRUE);
            bypass_[s].SetState(IsSlotActive(i) ? 1 : 0, 0);
            bypass_[s].Enable(IsSlotLoaded(i));
            editor_[s].Init(Owner({19, 22 + 22 * i, 32, 39 + 22 * i}), window, &skins.editorOff, &skins.editorOn,
                            kEditorSwitch0 + i, none, FALSE, nullptr, &ControlCallback, this);
            editor_[s].Enable(TRUE);
            editor_[s].SetState(IsSlotEditorOpen(i) ? 1 : 0, 0);
            editor_[s].Enable(IsSlotLoaded(i));
        }
        freeze_.Init(Owner({74, 264, 97, 280}), window, &skins.freezeOff, &skins.freezeOn, kFreezeId, none, FALSE,
                     nullptr, &ControlCallback, this);
        read_.Init(Owner({74, 286, 91, 301}), window, &skins.readOff, &skins.readOn, kReadId, none, FALSE, nullptr,
                   &ControlCallback, this);
        write_.Init(Owner({74, 304, 91, 319}), window, &skins.writeOff, &skins.writeOn, kWriteId, none, FALSE,
                    nullptr, &ControlCallback, this);
        for (CQVTDrawnSwitch* sw : {&freeze_, &read_, &write_})
            sw->Enable(TRUE);
        read_.SetState(1, 0);
    } else {
        const struct {
            CQVTDrawnSwitch* sw;
            RECT rect;
            CQVTBitmap* picture;
            int id;
        } buttons[] = {{&chainOn_, {9, 134, 37, 150}, &skins.chainOn, kChainOnId},
                       {&chainOff_, {37, 134, 66, 150}, &skins.chainOff, kChainOffId},
                       {&chainPrevious_, {9, 109, 37, 125}, &skins.chainPrevious, kChainPreviousId},
                       {&chainNext_, {37, 109, 65, 125}, &skins.chainNext, kChainNextId},
                       {&chainSave_, {65, 109, 94, 125}, &skins.chainSave, kChainSaveId}};
        for (const auto& b : buttons) {
            b.sw->Init(Owner(b.rect), window, b.picture, b.picture, b.id, none, FALSE, nullptr, &ControlCallback,
                       this);
            b.sw->Enable(TRUE);
        }
    }
    meter_[0].rect = Owner({7, 252, 15, 429});
    meter_[1].rect = Owner({16, 252, 24, 429});
    if (!input_) {
        const CQVTBitmap& trim = skins.trim;
        const int tw = GetBitmapWidth(trim), th = GetBitmapHeight(trim) / kKnobFrames;
        trim_.Init(Owner({67, 378, 67 + tw, 378 + th}), GetTrimValueRect(), window, &skins.trim, 0.0f, 2.0f, kTrimId,
                   kKnobFrames, 30.0f, 330.0f, 0, &ControlCallback, this);
        trim_.m_showText = 0;
        trim_.SetValue(1.0f, nullptr, 0);
    }
    ready_ = true;
}

CRect CQVTAudioMixerUnit::Owner(const RECT& r) const
{
    CRect out(r);
    out.OffsetRect(origin_);
    return out;
}

BOOL CQVTAudioMixerUnit::GetSlotNameRect(int slot, CRect* out) const
{
    if (slot < 0 || slot > 7)
        return FALSE;
    *out = Owner({33, 21 + 22 * slot, 103, 40 + 22 * slot});
    return TRUE;
}

BOOL CQVTAudioMixerUnit::GetSlotRowRect(int slot, CRect* out) const
{
    if (slot < 0 || slot > 7)
        return FALSE;
    *out = Owner({6, 21 + 22 * slot, 103, 40 + 22 * slot});
    return TRUE;
}

bool CQVTAudioMixerUnit::IsSlotLoaded(int slot)
{
    return SlotInstance(slot) != nullptr;
}

bool CQVTAudioMixerUnit::IsSlotActive(int slot)
{
    const PluginInstance* instance = SlotInstance(slot);
    return instance && !instance->bypassed();
}

bool CQVTAudioMixerUnit::IsSlotEditorOpen(int slot)
{
    const PluginInstance* instance = SlotInstance(slot);
    return instance && instance->editorOpen != 0;
}

std::string CQVTAudioMixerUnit::GetSlotName(int slot) const
{
    return SlotDisplayName(slot);
}

void CQVTAudioMixerUnit::ControlCallback(int id, float value, void* user)
{
    static_cast<CQVTAudioMixerUnit*>(user)->OnControlChanged(id, value);
}

void CQVTAudioMixerUnit::OnControlChanged(int id, float value)
{
    if (id >= kEditorSwitch0 && id < kEditorSwitch0 + 8) {
        if (PluginHost* host = GetPluginHost())
            ToggleSlotEditor(*host, id - kEditorSwitch0);
        return;
    }
    if (id >= kBypassSwitch0 && id < kBypassSwitch0 + 8) {
        if (PluginInstance* instance = SlotInstance(id - kBypassSwitch0))
            instance->SetBypass(static_cast<int>(value) == 0 ? 1 : 0);
        return;
    }
    switch (id) {
    case kFaderId:
    case kPanId:
        ApplyStripValue(input_, id == kPanId, value);
        owner_->StripValuesChanged();
        break;
    case kReadId:
    case kWriteId:
        SetAutomationSwitch(id == kWriteId, static_cast<int>(value) != 0);
        break;
    case kTrimId:
        if (CFaderPan* trim = wpGetFaderTrim())
            trim->SetFader(value);
        break;
    case kChainOnId:
    case kChainOffId:
        for (int i = 0; i < kRackSlots; ++i)
            if (PluginInstance* instance = SlotInstance(i))
                instance->SetBypass(id == kChainOffId ? 1 : 0);
        break;
    case kChainPreviousId:
        owner_->SelectPreviousChain();
        break;
    case kChainNextId:
        owner_->SelectNextChain();
        break;
    default:
        break;
    }
}

CQVTDrawnSwitch* CQVTAudioMixerUnit::SwitchOf(int id)
{
    if (id >= kEditorSwitch0 && id < kEditorSwitch0 + 8)
        return &editor_[static_cast<std::size_t>(id - kEditorSwitch0)];
    if (id >= kBypassSwitch0 && id < kBypassSwitch0 + 8)
        return &bypass_[static_cast<std::size_t>(id - kBypassSwitch0)];
    switch (id) {
    case kFreezeId: return &freeze_;
    case kReadId: return &read_;
    case kWriteId: return &write_;
    case kChainOnId: return &chainOn_;
    case kChainOffId: return &chainOff_;
    case kChainPreviousId: return &chainPrevious_;
    case kChainNextId: return &chainNext_;
    case kChainSaveId: return &chainSave_;
    default: return nullptr;
    }
}

int CQVTAudioMixerUnit::GetSwitchState(int id) const
{
    CQVTDrawnSwitch* sw = const_cast<CQVTAudioMixerUnit*>(this)->SwitchOf(id);
    return sw ? sw->GetState() : 0;
}

void CQVTAudioMixerUnit::SetControlValue(int id, float value, CDC* dc)
{
    if (id == kFaderId)
        fader_.SetValue(value, dc, 1);
    else if (id == kPanId)
        pan_.SetValue(value, dc, 1);
    else if (id == kTrimId && !input_)
        trim_.SetValue(value, dc, 1);
}

void CQVTAudioMixerUnit::ShowControlValue(int id, float value)
{
    if (id == kFaderId)
        fader_.SetValue(value, nullptr, 0);
    else if (id == kPanId)
        pan_.SetValue(value, nullptr, 0);
    else if (id == kTrimId && !input_)
        trim_.SetValue(value, nullptr, 0);
    CWnd* window = owner_->StripWindow();
    if (window && window->GetSafeHwnd())
        window->InvalidateRect(&stripRect_, FALSE);
}

float CQVTAudioMixerUnit::GetControlValue(int id) const
{
    if (id == kFaderId)
        return fader_.GetValue();
    if (id == kPanId)
        return pan_.GetValue();
    return id == kTrimId ? trim_.GetValue() : 0.0f;
}

void CQVTAudioMixerUnit::SetFreezeOff(CDC* dc)
{
    if (input_)
        return;
    freeze_.SetState(0, 0);
    freeze_.Release(nullptr);
    if (dc)
        freeze_.Draw(*dc);
}

void CQVTAudioMixerUnit::EnableSlotSwitch(int slot)
{
    if (!input_ && slot >= 0 && slot < 8)
        bypass_[static_cast<std::size_t>(slot)].Enable(IsSlotLoaded(slot));
}

void CQVTAudioMixerUnit::ToggleSwitch(CQVTDrawnSwitch& sw, CDC& dc)
{
    sw.SetState(sw.GetState() ? 0 : 1, 1);
    sw.Draw(dc);
}

int CQVTAudioMixerUnit::OnLButtonDown(CPoint point, CDC& dc)
{
    if (fader_.BeginDrag(point)) {
        fader_.DragTo(point, &dc);
        return kHitFader;
    }
    if (pan_.BeginDrag(point)) {
        pan_.DragTo(point, &dc);
        pan_.Draw(dc);
        return kHitPan;
    }
    if (GetFaderValueRect().PtInRect(point))
        return kHitFaderValue;
    if (GetPanValueRect().PtInRect(point))
        return kHitPanValue;
    if (!input_) {
        for (int i = 0; i < 8; ++i) {
            CRect name;
            GetSlotNameRect(i, &name);
            if (name.PtInRect(point))
                return kHitSlot0 + i;
        }
        for (int i = 0; i < 8; ++i) {
            const std::size_t s = static_cast<std::size_t>(i);
            if (bypass_[s].HitTest(point)) {
                ToggleSwitch(bypass_[s], dc);
                return kHitBypass;
            }
            if (editor_[s].HitTest(point)) {
                ToggleSwitch(editor_[s], dc);
                return kHitEditor0 + i;
            }
        }
        if (freeze_.HitTest(point)) {
            freeze_.SetState(1, 0);
            freeze_.Press(&dc);
            return kHitFreeze;
        }
        if (read_.HitTest(point)) {
            ToggleSwitch(read_, dc);
            return kHitRead;
        }
        if (write_.HitTest(point)) {
            ToggleSwitch(write_, dc);
            return kHitWrite;
        }
        if (trim_.BeginDrag(point))
            return kHitTrim;
        if (GetTrimValueRect().PtInRect(point))
            return kHitTrimValue;
        return kHitNothing;
    }
    const struct {
        CQVTDrawnSwitch* sw;
        int hit;
    } buttons[] = {{&chainOn_, kHitChainOn},
                   {&chainOff_, kHitChainOff},
                   {&chainPrevious_, kHitChainPrevious},
                   {&chainNext_, kHitChainNext},
                   {&chainSave_, kHitChainSave}};
    for (const auto& b : buttons) {
        if (b.sw->HitTest(point)) {
            b.sw->Press(&dc);
            pressedButton_ = b.sw;
            b.sw->SetState(b.sw->GetState() ? 0 : 1, 1);
            return b.hit;
        }
    }
    return GetChainNameRect().PtInRect(point) ? kHitChainName : kHitNothing;
}

int CQVTAudioMixerUnit::OnMouseMove(CPoint point, CDC& dc)
{
    if (fader_.IsDragging()) {
        fader_.DragTo(point, &dc);
        return 1;
    }
    CQVTDrawnKnob* knob = !input_ && trim_.IsDragging() ? &trim_ : pan_.IsDragging() ? &pan_ : nullptr;
    if (knob) {
        knob->DragTo(point, &dc);
        knob->Draw(dc);
        return 1;
    }
    if (!input_) {
        for (int i = 0; i < 8; ++i) {
            CRect name;
            GetSlotNameRect(i, &name);
            if (name.PtInRect(point))
                return kHitSlot0 + i;
        }
    }
    return 0;
}

int CQVTAudioMixerUnit::OnLButtonUp(CPoint point, CDC& dc)
{
    if (fader_.IsDragging()) {
        fader_.EndDrag(point, &dc);
        return 1;
    }
    CQVTDrawnKnob* knob = !input_ && trim_.IsDragging() ? &trim_ : pan_.IsDragging() ? &pan_ : nullptr;
    if (knob) {
        knob->EndDrag(point, &dc);
        knob->Draw(dc);
        return 1;
    }
    if (!input_) {
        freeze_.Release(&dc);
        return 1;
    }
    if (pressedButton_ && pressedButton_ != &chainSave_) {
        pressedButton_->Release(&dc);
        pressedButton_ = nullptr;
    }
    return 0;
}

void CQVTAudioMixerUnit::DrawValue(CDC& dc, const RECT& box, const std::string& text, bool minusInfinity)
{
    CRect area = Owner(box);
    area.OffsetRect(-stripRect_.left, -stripRect_.top);
    area.DeflateRect(2, 0);
    CFont* font = StripFont(minusInfinity ? UiFont12 : VerdanaFont9);
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    std::string shown = text;
    if (minusInfinity) {
        CString inf;
        shown = inf.LoadString(IDS_MINUS_INFINITY) ? inf.GetString() : "";
    }
    dc.DrawText(shown.c_str(), -1, &area, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    if (old)
        dc.SelectObject(old);
}

void CQVTAudioMixerUnit::DrawSlotNames(CDC& dc)
{
    CFont* font = StripFont(VerdanaFont9);
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    for (int i = 0; i < 8; ++i) {
        const std::size_t s = static_cast<std::size_t>(i);
        CRect area(33, 20 + 22 * i, 103, 39 + 22 * i);
        area.DeflateRect(4, 0);
        const std::string name = GetSlotName(i);
        const CSize extent = dc.GetTextExtent(name.c_str(), static_cast<int>(name.size()));
        tooWide_[s] = extent.cx > area.Width();
        const int top = area.top + (area.Height() - extent.cy) / 2 + 1;
        CRect text(area.left, top, area.right, area.bottom);
        if (tooWide_[s]) {
            CRect hint(area.left, area.top + 4, area.left + extent.cx + 2, area.bottom - 4);
            hint.OffsetRect(origin_);
            hintRects_[s] = hint;
            dc.DrawText(name.c_str(), -1, &text, DT_LEFT | DT_TOP | DT_SINGLELINE);
        } else {
            dc.DrawText(name.c_str(), -1, &text, DT_RIGHT | DT_TOP | DT_SINGLELINE);
        }
    }
    if (old)
        dc.SelectObject(old);
}

void CQVTAudioMixerUnit::DrawTexts(CDC& dc)
{
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    DrawValue(dc, kPanValueBox, PanText(pan_.GetValue()), false);
    const float gain = fader_.GetValue();
    DrawValue(dc, kFaderValueBox, GainText(gain), gain <= 0);
    if (!input_) {
        const float trim = trim_.GetValue();
        DrawValue(dc, kTrimValueBox, GainText(trim), trim <= 0);
        DrawSlotNames(dc);
        return;
    }
    const std::string chain = owner_->CurrentChainName();
    const std::string shown = chain.empty() ? "Reset" : chain;
    CFont* font = StripFont(VerdanaFont9);
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    CRect area(kChainNameBox);
    area.DeflateRect(4, 0);
    const CSize extent = dc.GetTextExtent(shown.c_str(), static_cast<int>(shown.size()));
    CRect text(area.left, area.top + (area.Height() - extent.cy) / 2 + 1, area.right, area.bottom);
    dc.DrawText(shown.c_str(), -1, &text, (extent.cx > area.Width() ? DT_LEFT : DT_RIGHT) | DT_TOP | DT_SINGLELINE);
    if (old)
        dc.SelectObject(old);
}

void CQVTAudioMixerUnit::PaintMeters(CDC& dc, bool force)
{
    for (MixerMeterBar& bar : meter_)
        bar.Paint(dc, owner_->Skins().meter, force);
}

void CQVTAudioMixerUnit::Paint(CDC& dc)
{
    MixerSkins& skins = owner_->Skins();
    CQVTBitmap& background = input_ ? skins.inBackground : skins.outBackground;
    CBitmap canvasBitmap;
    canvasBitmap.CreateBitmap(stripRect_.Width(), stripRect_.Height(), 1, 32, nullptr);
    CDC canvas;
    canvas.CreateCompatibleDC(&dc);
    CBitmap* oldCanvas = canvas.SelectObject(&canvasBitmap);
    CDC picture;
    picture.CreateCompatibleDC(&dc);
    CBitmap* oldPicture = picture.SelectObject(&background);
    canvas.BitBlt(0, 0, stripRect_.Width(), stripRect_.Height(), &picture, 0, 0, SRCCOPY);
    picture.SelectObject(oldPicture);
    DrawTexts(canvas);
    dc.BitBlt(stripRect_.left, stripRect_.top, stripRect_.Width(), stripRect_.Height(), &canvas, 0, 0, SRCCOPY);
    canvas.SelectObject(oldCanvas);

    if (!input_) {
        for (int i = 0; i < 8; ++i) {
            bypass_[static_cast<std::size_t>(i)].Draw(dc);
            editor_[static_cast<std::size_t>(i)].Draw(dc);
        }
        freeze_.Draw(dc);
    }
    pan_.Draw(dc);
    fader_.Draw(dc);
    if (!input_) {
        read_.Draw(dc);
        write_.Draw(dc);
        trim_.Draw(dc);
    } else {
        chainOn_.Draw(dc);
        chainOff_.Draw(dc);
    }
    PaintMeters(dc, true);
}

void CQVTAudioMixerUnit::DrawInsertSlots(CDC& dc)
{
    if (!ready_)
        return;
    if (!input_) {
        CWnd* window = owner_->StripWindow();
        for (int i = 0; i < 8; ++i) {
            const std::size_t s = static_cast<std::size_t>(i);
            const bool loaded = IsSlotLoaded(i);
            bool changed = false;
            if (bypass_[s].GetState() != (IsSlotActive(i) ? 1 : 0) || bypass_[s].IsEnabled() != loaded) {
                changed = true;
                bypass_[s].SetState(IsSlotActive(i) ? 1 : 0, 0);
                bypass_[s].Draw(dc);
            }
            bypass_[s].Enable(loaded);
            if (editor_[s].GetState() != (IsSlotEditorOpen(i) ? 1 : 0) || editor_[s].IsEnabled() != loaded) {
                changed = true;
                editor_[s].SetState(IsSlotEditorOpen(i) ? 1 : 0, 0);
            }
            editor_[s].Enable(loaded);
            if (changed) {
                CRect name;
                GetSlotNameRect(i, &name);
                if (window && window->GetSafeHwnd())
                    window->InvalidateRect(&name, TRUE);
                editor_[s].Draw(dc);
            }
        }
    }
    PaintMeters(dc, false);
}

void CQVTAudioMixerUnit::UpdateMeters(CDC& dc)
{
    if (!ready_)
        return;
    int left = 0, right = 0;
    CWaveOperationController* controller = AppAudioController();
    if (!input_) {
        // The engine's output meter of what plays; nothing while the player is idle.
        QVTFLOATMETER levels{};
        if (IsPlayerBusy() && controller && controller->GetOutputMeter(&levels)) {
            left = OutputMeterValue(levels.left);
            right = OutputMeterValue(levels.right);
        }
    } else if (controller) {
        QVTFLOATMETER levels{};
        if (controller->GetInputMeter(&levels)) {
            left = InputMeterValue(levels.left);
            right = InputMeterValue(levels.right);
        }
    }
    meter_[0].Take(left);
    meter_[1].Take(right);
    PaintMeters(dc, false);
}
