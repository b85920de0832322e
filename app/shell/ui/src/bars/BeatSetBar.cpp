#include "shellui/BeatSetBar.h"

#include "shellui/ResourceText.h"
#include "shellui/MainFrame.h"
#include "shellui/TapDialog.h"
#include "shellui/MarkerListBar.h"
#include "shellui/WaveEditor.h"

#include "resource_bars.h"
#include "resource_frame.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

IMPLEMENT_DYNAMIC(CQVTBeatSetBar, CSizingControlBar)

BEGIN_MESSAGE_MAP(CQVTBeatSetBar, CSizingControlBar)
ON_WM_CREATE()
ON_COMMAND(CQVTBeatSetBar::kApply, &CQVTBeatSetBar::OnApply)
ON_COMMAND(CQVTBeatSetBar::kTapTempo, &CQVTBeatSetBar::OnTapTempo)
ON_UPDATE_COMMAND_UI(CQVTBeatSetBar::kApply, &CQVTBeatSetBar::OnUpdateNeedsEditor)
ON_UPDATE_COMMAND_UI(CQVTBeatSetBar::kTapTempo, &CQVTBeatSetBar::OnUpdateNeedsEditor)
END_MESSAGE_MAP()

namespace {

constexpr int kDenominators[] = {2, 4, 8, 16};
constexpr DWORD kSpinStyle = WS_CHILD | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_RIGHT;

// The bar's layout fits the English captions; longer ones (the Japanese) widen
// the label column or their button, and what lies right of them moves over.
constexpr int kLabelWidth = 64;
constexpr int kButtonWidth = 80;
constexpr int kButtonMargin = 6; // either side of a caption, clear of the rounded ends
constexpr int kBarWidth = 200, kBarHeight = 118;

struct CaptionRoom {
    int labels = 0; // extra width of the label column
    int tap = 0;    // extra width of the Tap tempo button
    int apply = 0;  // extra width of the Apply button
};

CaptionRoom MeasureCaptionRoom(CWnd& bar, CFont* font, std::initializer_list<const std::string*> labels,
                               const std::string& tap, const std::string& apply)
{
    CClientDC dc(&bar);
    CFont* old = dc.SelectObject(font);
    auto beyond = [&](const std::string& text, int width) {
        return std::max(0, static_cast<int>(dc.GetTextExtent(text).cx) - width);
    };
    CaptionRoom room;
    for (const std::string* label : labels)
        room.labels = std::max(room.labels, beyond(*label, kLabelWidth));
    room.tap = beyond(tap, kButtonWidth - 2 * kButtonMargin);
    room.apply = beyond(apply, kButtonWidth - 2 * kButtonMargin);
    dc.SelectObject(old);
    return room;
}

CRect Moved(int left, int top, int right, int bottom, int dx, int grow = 0)
{
    return CRect(left + dx, top, right + dx + grow, bottom);
}

} // namespace

CQVTBeatSetBar::CQVTBeatSetBar() = default;
CQVTBeatSetBar::~CQVTBeatSetBar() = default;

BOOL CQVTBeatSetBar::CreateBar(CWnd* frame)
{
    m_szMinHorz = m_szMinVert = m_szMinFloat = CSize(kBarWidth, kBarHeight);
    CString caption;
    caption.LoadString(IDS_BEAT_SETTINGS_TITLE);
    return Create(caption.GetString(), frame, CSize(kBarWidth, kBarHeight), TRUE, BeatSetBarId, WS_CHILD | CBRS_TOP);
}

int CQVTBeatSetBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CSizingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    return CreateControls() ? 0 : -1;
}

BOOL CQVTBeatSetBar::CreateControls()
{
    m_font = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    if (!m_font) {
        if (!m_ownFont.CreatePointFont(80, "MS Sans Serif"))
            return FALSE;
        m_font = &m_ownFont;
    }
    const std::string beats = LoadResourceText(IDS_BEAT_BEATS), start = LoadResourceText(IDS_BEAT_START_SAMPLE);
    const std::string tap = LoadResourceText(IDS_BEAT_TAP_TEMPO), apply = LoadResourceText(IDS_BEAT_APPLY);
    const std::string bpm = "BPM";
    const CaptionRoom room = MeasureCaptionRoom(*this, m_font, {&bpm, &beats, &start}, tap, apply);
    const int dx = room.labels; // the columns right of the labels

    const DWORD label = WS_CHILD | WS_VISIBLE;
    if (!m_bpmLabel.Create(bpm.c_str(), label, Moved(5, 7, 69, 21, 0, dx), this))
        return FALSE;
    if (!m_tempoEdit.Create(kEditStyle, Moved(116, 4, 184, 25, dx), this, kTempoEdit, TRUE, FALSE))
        return FALSE;
    m_tempoEdit.SetLimitText(6);
    m_tempoEdit.SetRange(20, 500);
    m_tempoEdit.SetWindowText("12000");
    // Made without a width, the up-down takes the standard one beside its buddy.
    if (!m_tempoSpin.Create(kSpinStyle, Moved(184, 4, 184, 25, dx), this, kTempoSpin))
        return FALSE;
    m_tempoSpin.SetBase(10);
    m_tempoSpin.SetBuddy(&m_tempoEdit);
    m_tempoSpin.SetRange32(2000, 50000);
    m_tempoSpin.SetPos32(12000);
    m_tempoSpin.ShowWindow(SW_SHOW);

    if (!m_beatsLabel.Create(beats.c_str(), label, Moved(5, 33, 69, 47, 0, dx), this))
        return FALSE;
    if (!m_numeratorEdit.Create(kEditStyle, Moved(80, 30, 124, 51, dx), this, kNumeratorEdit, TRUE, FALSE))
        return FALSE;
    m_numeratorEdit.SetLimitText(2);
    m_numeratorEdit.SetRange(1, 16);
    if (!m_numeratorSpin.Create(kSpinStyle, Moved(124, 30, 124, 51, dx), this, kNumeratorSpin))
        return FALSE;
    m_numeratorSpin.SetBase(10);
    m_numeratorSpin.SetBuddy(&m_numeratorEdit);
    m_numeratorSpin.SetRange(1, 16);
    m_numeratorSpin.SetPos(4);
    m_numeratorSpin.ShowWindow(SW_SHOW);

    if (!m_slashLabel.Create("/", label, Moved(130, 34, 135, 48, dx), this))
        return FALSE;
    if (!m_denominatorList.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                                  Moved(140, 30, 184, 118, dx), this, kDenominatorList))
        return FALSE;
    for (int d : kDenominators)
        m_denominatorList.AddString(std::to_string(d).c_str());
    m_denominatorList.SetCurSel(1);

    if (!m_startLabel.Create(start.c_str(), label, Moved(5, 59, 69, 73, 0, dx), this))
        return FALSE;
    if (!m_startEdit.Create(kEditStyle, Moved(80, 56, 184, 77, dx), this, kStartEdit, TRUE, FALSE))
        return FALSE;
    m_startEdit.SetLimitText(11);
    m_startEdit.SetWindowText("0");

    const DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    if (!m_tapButton.Create(tap.c_str(), button, Moved(4, 84, 84, 104, 0, room.tap), this, kTapTempo) ||
        !m_applyButton.Create(apply.c_str(), button, Moved(106, 84, 186, 104, room.tap, room.apply), this, kApply))
        return FALSE;
    // The bar grows by what the widest row grew.
    const CSize size(kBarWidth + std::max(dx, room.tap + room.apply), kBarHeight);
    m_szMinHorz = m_szMinVert = m_szMinFloat = size;
    m_szHorz = m_szVert = m_szFloat = size;
    for (CWnd* control : {static_cast<CWnd*>(&m_bpmLabel), static_cast<CWnd*>(&m_tempoEdit),
                          static_cast<CWnd*>(&m_beatsLabel), static_cast<CWnd*>(&m_numeratorEdit),
                          static_cast<CWnd*>(&m_slashLabel), static_cast<CWnd*>(&m_denominatorList),
                          static_cast<CWnd*>(&m_startLabel), static_cast<CWnd*>(&m_startEdit),
                          static_cast<CWnd*>(&m_tapButton), static_cast<CWnd*>(&m_applyButton)})
        control->SetFont(m_font);
    return TRUE;
}

void CQVTBeatSetBar::SetBeat(std::uint8_t beat, std::uint16_t tempo, std::int64_t startSample)
{
    m_numeratorSpin.SetPos(BeatNumerator(beat));
    for (int i = 0; i < 4; ++i)
        if (kDenominators[i] == BeatDenominator(beat))
            m_denominatorList.SetCurSel(i);
    m_tempoSpin.SetPos32(tempo);
    char text[24];
    std::snprintf(text, sizeof text, "%" PRId64, startSample);
    m_startEdit.SetWindowText(text);
}

std::uint8_t CQVTBeatSetBar::GetBeatByte() const
{
    std::string denominator;
    const int selected = m_denominatorList.GetCurSel();
    if (selected >= 0)
        m_denominatorList.GetLBText(selected, denominator);
    return PackBeatByte(LOWORD(m_numeratorSpin.GetPos()), std::atoi(denominator.c_str()));
}

std::uint16_t CQVTBeatSetBar::GetTempo() const
{
    char text[32] = {};
    m_tempoEdit.GetWindowText(text, sizeof text);
    return static_cast<std::uint16_t>(std::atoi(text));
}

std::int64_t CQVTBeatSetBar::GetStartSample() const
{
    char text[32] = {};
    m_startEdit.GetWindowText(text, sizeof text);
    return std::strtoll(text, nullptr, 10);
}

CQVTEditorBarLink* CQVTBeatSetBar::GetTargetEditor() const
{
    return GetActiveWaveEditor();
}

BOOL CQVTBeatSetBar::AskTappedTempo(double* tempo)
{
    CTapDialog dialog(this);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    *tempo = dialog.GetAverageTempo();
    return TRUE;
}

void CQVTBeatSetBar::OnApply()
{
    CQVTEditorBarLink* editor = GetTargetEditor();
    if (!editor)
        return;
    editor->ApplyBeatSettings(GetBeatByte(), GetTempo(), GetStartSample());
    if (CQVTMarkerListBar* markers = GetMarkerListBar(); markers && markers->m_hWnd)
        markers->RefreshRowsKeepingSelection();
}

void CQVTBeatSetBar::OnTapTempo()
{
    double tempo = 0.0;
    if (!AskTappedTempo(&tempo))
        return;
    char text[24];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(tempo * 100.0));
    m_tempoEdit.SetWindowText(text);
}

void CQVTBeatSetBar::OnUpdateNeedsEditor(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetTargetEditor() != nullptr);
}

void CQVTBeatSetBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CSizingControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    UpdateDialogControls(this, FALSE);
}
