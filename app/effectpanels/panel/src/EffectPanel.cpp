#include "effectpanels/EffectPanel.h"

#include "dialogs/LevelConversions.h"
#include "playback/WaveOperationController.h"
#include "pluginhostui/EffectProgramStore.h"
#include "resource_effectpanels.h"
#include "shellui/AppObject.h"
#include "shellui/EffectPanelBitmaps.h"
#include "VxWaveCore/FileConversion.h"

#include "winui/WndClass.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

namespace {

constexpr UINT kSliderMoved = 0x704;
constexpr UINT kSwitchToggled = 0x705;
constexpr UINT kKnobMoved = 0x706;
constexpr UINT kKnobPressed = 0x707;
constexpr UINT kSliderPressed = 0x708;
constexpr UINT kKnobRightPressed = 0x709;
constexpr int kPlaylistEffect = 6;
constexpr UINT kHelpCommand = 57670;

constexpr GUID kGraphEqIdentifier = {0xF8F1AFCE, 0x56BA, 0x4B86, {0xBF, 0x19, 0x48, 0x23, 0xC2, 0x74, 0x72, 0x71}};
constexpr char kNotFound[] = "( Not Found )";

EffectProgramStore* Store()
{
    return TheEffectProgramStore();
}

int ProgramCount()
{
    return Store() ? Store()->GetProgramCount(kGraphEqCategory) : 0;
}

std::string ProgramName(int index)
{
    return Store() ? Store()->GetProgramName(kGraphEqCategory, index) : std::string();
}

// The engine's decibels of a level knob's percentage, in 16.16.
int LevelToEngine(int position)
{
    return static_cast<int>(std::trunc(PercentToDecibels(position / 65536.0) * 65536.0));
}

} // namespace

BEGIN_MESSAGE_MAP(CQVTEffectPanelBase, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_DESTROY()
ON_CBN_SELCHANGE(kPanelProgramList, &CQVTEffectPanelBase::OnProgramSelected)
ON_MESSAGE(kSliderMoved, &CQVTEffectPanelBase::OnValueChanged)
ON_MESSAGE(kKnobMoved, &CQVTEffectPanelBase::OnValueChanged)
ON_MESSAGE(kSwitchToggled, &CQVTEffectPanelBase::OnSwitchChanged)
ON_MESSAGE(kKnobPressed, &CQVTEffectPanelBase::OnControlPressed)
ON_MESSAGE(kSliderPressed, &CQVTEffectPanelBase::OnControlPressed)
ON_MESSAGE(kKnobRightPressed, &CQVTEffectPanelBase::OnControlPressed)
END_MESSAGE_MAP()

CQVTEffectPanelBase::CQVTEffectPanelBase() = default;

CQVTEffectPanelBase::~CQVTEffectPanelBase()
{
    DestroyControllers();
}

BOOL CQVTEffectPanelBase::CreatePanel(EffectPanelOwner* ownerDialog, const RECT& rect, int effectIndex,
                                      int programIndex)
{
    owner = ownerDialog;
    effectIndex_ = effectIndex;
    programIndex_ = programIndex;
    CQVTMDIApp* app = GetQvtApp();
    bitmaps_ = app ? app->GetEffectPanelBitmaps() : nullptr;
    if (!owner || !owner->PanelDialog() || !bitmaps_)
        return FALSE;
    const CSize size = GetBitmapSize(*bitmaps_->Get(EffectPanelBitmaps::kSizeSlot));
    const LPCSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS | CS_BYTEALIGNWINDOW, ::LoadCursor(nullptr, IDC_ARROW),
                                                   static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH)));
    return CreateEx(0, windowClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                    CRect(rect.left, rect.top, rect.left + size.cx, rect.top + size.cy), owner->PanelDialog(), 0);
}

int CQVTEffectPanelBase::OnCreate(LPCREATESTRUCT create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    close_.Create(CRect(412, 126, 475, 146), this, bitmaps_->Get(EffectPanelBitmaps::kCloseSwitch),
                  bitmaps_->Get(EffectPanelBitmaps::kCloseSwitch), kPanelCloseSwitch, CRect(), FALSE, nullptr);
    close_.SetDisabledBitmap(bitmaps_->Get(EffectPanelBitmaps::kCloseDisabled));
    close_.SetToolTip(IDS_PANEL_TIP_CLOSE, TRUE);
    close_.m_focusOnClick = TRUE;
    CQVTMDIApp* app = GetQvtApp();
    if (app && app->IsJapaneseUi()) {
        help_.Create(CRect(412, 148, 475, 168), this, bitmaps_->Get(EffectPanelBitmaps::kHelpSwitch),
                     bitmaps_->Get(EffectPanelBitmaps::kHelpSwitch), kPanelHelpSwitch, CRect(), FALSE, nullptr);
        help_.SetToolTip(IDS_PANEL_TIP_HELP, TRUE);
        help_.m_focusOnClick = TRUE;
    }
    programs_.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_GROUP | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_AUTOHSCROLL,
                     CRect(405, 32, 559, 227), this, kPanelProgramList);
    if (CFont* font = app ? app->GetFont(UiFont12) : nullptr)
        programs_.SetFont(font);
    programs_.ShowWindow(SW_HIDE);
    ShowEffectPage();
    ShowWindow(SW_SHOW);
    return 0;
}

void CQVTEffectPanelBase::DestroyControllers()
{
    // The controller's destructor stores the page.
    current_ = nullptr;
    graphEq_.reset();
}

void CQVTEffectPanelBase::ShowEffectPage()
{
    DestroyControllers();
    if (CWaveOperationController* controller = owner ? owner->PanelAudioController() : nullptr)
        controller->SetPlaylistEffect(kGraphEqIdentifier);
    graphEq_ = std::make_unique<CQVTGraphEQrCtrller>(bitmaps_, this);
    current_ = graphEq_.get();
    const CSize size = GetBitmapSize(*bitmaps_->Get(EffectPanelBitmaps::kGraphEqBackground));
    if (CWnd* dialog = owner ? owner->PanelDialog() : nullptr)
        dialog->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    close_.MoveWindow(489, 277, 63, 20);
    if (::IsWindow(help_.m_hWnd))
        help_.MoveWindow(489, 299, 63, 20);

    programs_.ResetContent();
    for (int i = 0; i < ProgramCount(); ++i)
        if (const std::string name = ProgramName(i); !name.empty())
            programs_.AddString(name.c_str());
    current_->modified = 0;
    const int p = current_->GetProgramIndex();
    current_->LoadParameters();
    current_->applying = 1;
    programs_.SetCurSel(p);
    current_->programIndex = p;
    const std::string name = ProgramName(p);
    current_->SetProgramName(name.empty() ? kNotFound : name.c_str());
    current_->applying = 0;
}

void CQVTEffectPanelBase::OnPaint()
{
    CPaintDC dc(this);
    CQVTBitmap* background = bitmaps_ ? bitmaps_->Get(EffectPanelBitmaps::kGraphEqBackground) : nullptr;
    if (background && background->GetSafeHandle()) {
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* old = memory.SelectObject(background);
        const CSize size = GetBitmapSize(*background);
        dc.BitBlt(0, 0, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
    }
    if (current_)
        current_->Paint(&dc);
}

void CQVTEffectPanelBase::HideProgramList()
{
    if (programs_.IsWindowVisible())
        programs_.ShowWindow(SW_HIDE);
}

void CQVTEffectPanelBase::OnLButtonDown(UINT, CPoint point)
{
    if (CRect(kProgramNameBox).PtInRect(point)) {
        if (programs_.GetCount() > 0) {
            programs_.ShowWindow(SW_SHOW);
            programs_.ShowDropDown(TRUE);
        }
    } else {
        HideProgramList();
        if (owner)
            owner->PanelDragStart(point);
    }
    if (graphEq_)
        graphEq_->HideValueTips(0);
}

void CQVTEffectPanelBase::OnMouseMove(UINT, CPoint point)
{
    if (owner)
        owner->PanelDragMove(point);
}

void CQVTEffectPanelBase::OnLButtonUp(UINT, CPoint point)
{
    if (owner)
        owner->PanelDragEnd(point);
}

void CQVTEffectPanelBase::OnProgramSelected()
{
    std::string chosen;
    const int selected = programs_.GetCurSel();
    if (selected >= 0)
        programs_.GetLBText(selected, chosen);
    for (int i = 0; i < ProgramCount(); ++i) {
        if (::strcasecmp(ProgramName(i).c_str(), chosen.c_str()) == 0) {
            ApplyProgram(i, 1);
            programIndex_ = i;
            break;
        }
    }
    HideProgramList();
}

int CQVTEffectPanelBase::ApplyProgram(int index, int notify)
{
    if (!current_)
        return 0;
    std::string name, text;
    const int r = Store() ? Store()->GetProgram(kGraphEqCategory, std::max(index, 0), &name, &text) : -1;
    if (r == -1) {
        current_->ApplyProgramText("", kNoProgram, 0, 1);
        return 0;
    }
    current_->ApplyProgramText(text.c_str(), name.c_str(), r, notify);
    return 1;
}

int CQVTEffectPanelBase::EngineParameter(int index)
{
    int value = 0;
    if (CWaveOperationController* controller = owner ? owner->PanelAudioController() : nullptr)
        controller->GetFilterParameter(-1, 0, kPlaylistEffect, kGraphEqEngineKind, index, &value, 0);
    return value;
}

void CQVTEffectPanelBase::OnGraphEQControl(UINT id, int value)
{
    if (!current_)
        return;
    int index = 0;
    bool marks = false;
    if (id >= kGraphEqGainFirst && id < kGraphEqOutputLevel) {
        index = static_cast<int>(id) - 596;
        marks = true;
    } else if (id == kGraphEqOutputLevel || id == kGraphEqInputLevel) {
        index = id == kGraphEqOutputLevel ? 2 : 1;
        value = LevelToEngine(value);
    } else if (id == kGraphEqPower) {
        Invalidate(TRUE);
        value = value != 0 ? 1 : 0;
    } else {
        return;
    }
    if (marks && !current_->applying && EngineParameter(index) != value)
        current_->modified = 1;
    CRect box(kProgramNameBox);
    InvalidateRect(&box, TRUE);
    if (CWaveOperationController* controller = owner ? owner->PanelAudioController() : nullptr)
        controller->SetFilterParameter(-1, 0, kPlaylistEffect, kGraphEqEngineKind, index, value, 1);
    if (owner)
        owner->PanelParameterChanged(kGraphEqEngineKind, index, value);
}

LRESULT CQVTEffectPanelBase::OnValueChanged(WPARAM id, LPARAM value)
{
    if (id >= kGraphEqGainFirst && id <= kGraphEqInputLevel)
        OnGraphEQControl(static_cast<UINT>(id), static_cast<int>(value));
    HideProgramList();
    return 0;
}

LRESULT CQVTEffectPanelBase::OnSwitchChanged(WPARAM id, LPARAM state)
{
    switch (id) {
    case kGraphEqPower:
        OnGraphEQControl(kGraphEqPower, static_cast<int>(state & 0xFFFF));
        break;
    case kPanelCloseSwitch:
        if (owner)
            owner->PanelClose();
        return 0;
    case kPanelHelpSwitch:
        if (CWnd* dialog = owner ? owner->PanelDialog() : nullptr)
            dialog->SendMessage(WM_COMMAND, kHelpCommand, 0);
        break;
    default:
        break;
    }
    HideProgramList();
    return 0;
}

LRESULT CQVTEffectPanelBase::OnControlPressed(WPARAM id, LPARAM)
{
    if (graphEq_)
        graphEq_->HideValueTips(static_cast<UINT>(id));
    HideProgramList();
    return 0;
}

void CQVTEffectPanelBase::UpdateClipLed()
{
    if (!current_)
        return;
    const int v = EngineParameter(kGraphEqClipParameter) != 0 ? 1 : 0;
    if (v == (current_->clipLedState == 1 ? 1 : 0))
        return;
    if (CQVTBitmap* led = bitmaps_->Get(EffectPanelBitmaps::kGraphEqLed); led && led->GetSafeHandle()) {
        CClientDC dc(this);
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* old = memory.SelectObject(led);
        const int half = GetBitmapHeight(*led) / 2;
        dc.BitBlt(kClipLedAt.x, kClipLedAt.y, GetBitmapWidth(*led), half, &memory, 0, v * half, SRCCOPY);
        memory.SelectObject(old);
    }
    current_->clipLedState = v;
}

void CQVTEffectPanelBase::OnDestroy()
{
    DestroyControllers();
    CWnd::OnDestroy();
}
