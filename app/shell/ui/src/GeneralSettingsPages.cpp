#include "shellui/GeneralSettingsPages.h"

#include "shellui/AppObject.h"
#include "shellui/MainFrame.h"
#include "shellui/OptionsAppAccess.h"
#include "shellui/OptionsMessages.h"

#include "document/PeakRecordTap.h"
#include "resource_options.h"
#include "shell/SettingsStore.h"

namespace {

constexpr char kSection[] = "Settings";
constexpr int kMaxPreRollSeconds = 10;

void WriteSetting(LPCSTR key, int value)
{
    WriteIntSetting(kSection, key, value, kSettingsFileName, TRUE);
}

// The ids of a radio group in the order of its values.
constexpr int kScrollRadios[] = {IDC_GEN_SCROLL_EDGE, IDC_GEN_SCROLL_AUTO};
constexpr int kZoomRadios[] = {IDC_GEN_ZOOM_LEFT, IDC_GEN_ZOOM_CENTER, IDC_GEN_ZOOM_CURSOR};
constexpr int kNewFileRadios[] = {IDC_GEN_NEWFILE_ASK, IDC_GEN_NEWFILE_SAME};

template <size_t N>
void SetRadio(CWnd& page, const int (&ids)[N], int value)
{
    for (size_t i = 0; i < N; ++i)
        page.CheckDlgButton(ids[i], static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
}

template <size_t N>
int GetRadio(const CWnd& page, const int (&ids)[N], int unchanged)
{
    for (size_t i = 0; i < N; ++i)
        if (page.IsDlgButtonChecked(ids[i]) == BST_CHECKED)
            return static_cast<int>(i);
    return unchanged;
}

int Checked(const CWnd& page, int id)
{
    return page.IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0;
}

void SetChecked(CWnd& page, int id, int value)
{
    page.CheckDlgButton(id, value ? BST_CHECKED : BST_UNCHECKED);
}

} // namespace

// ---- general page ----

BEGIN_MESSAGE_MAP(CQVTGeneralSettingPage, CQVTPropertyPage)
ON_CONTROL_RANGE(BN_CLICKED, IDC_GEN_SCROLL_EDGE, IDC_GEN_ZOOM_CURSOR, &CQVTGeneralSettingPage::OnControlClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_GEN_NEWFILE_SAME, IDC_GEN_NEWFILE_ASK, &CQVTGeneralSettingPage::OnControlClicked)
ON_CONTROL_RANGE(BN_CLICKED, IDC_GEN_TOOLTIPS, IDC_GEN_NO_DISPLAY_SLEEP, &CQVTGeneralSettingPage::OnControlClicked)
ON_BN_CLICKED(IDC_GEN_DELETE_HISTORY, &CQVTGeneralSettingPage::OnDeleteFileHistory)
END_MESSAGE_MAP()

CQVTGeneralSettingPage::CQVTGeneralSettingPage() : CQVTPropertyPage(IDD_GENERAL_SETTINGS)
{
    const StartupSettings& s = OptionsStartupSettings();
    playScrollMode_ = s.PlayScrollMode;
    zoomBase_ = s.ZoomBase;
    newFileSkip_ = s.NewFileSkip;
    toolTipText_ = s.ToolTipText;
    noDisplaySleep_ = s.NoDisplaySleep;
    noMakeSes_ = s.NoMkaeSES;
}

BOOL CQVTGeneralSettingPage::OnInitDialog()
{
    CQVTPropertyPage::OnInitDialog();
    SetRadio(*this, kScrollRadios, playScrollMode_);
    SetRadio(*this, kZoomRadios, zoomBase_);
    SetRadio(*this, kNewFileRadios, newFileSkip_);
    SetChecked(*this, IDC_GEN_TOOLTIPS, toolTipText_);
    SetChecked(*this, IDC_GEN_NO_SES, noMakeSes_);
    SetChecked(*this, IDC_GEN_NO_DISPLAY_SLEEP, noDisplaySleep_);
    return TRUE;
}

void CQVTGeneralSettingPage::OnControlClicked(UINT)
{
    SetModified(TRUE);
}

BOOL CQVTGeneralSettingPage::ApplyPage()
{
    playScrollMode_ = GetRadio(*this, kScrollRadios, playScrollMode_);
    zoomBase_ = GetRadio(*this, kZoomRadios, zoomBase_);
    newFileSkip_ = GetRadio(*this, kNewFileRadios, newFileSkip_);
    toolTipText_ = Checked(*this, IDC_GEN_TOOLTIPS);
    noMakeSes_ = Checked(*this, IDC_GEN_NO_SES);
    noDisplaySleep_ = Checked(*this, IDC_GEN_NO_DISPLAY_SLEEP);

    StartupSettings& s = OptionsStartupSettings();
    s.PlayScrollMode = playScrollMode_;
    WriteSetting("PlayScrollMode", playScrollMode_);
    s.ZoomBase = zoomBase_;
    WriteSetting("ZoomBase", zoomBase_);
    s.NewFileSkip = newFileSkip_;
    WriteSetting("NewFileSkip", newFileSkip_);
    s.ToolTipText = toolTipText_;
    WriteSetting("ToolTipText", toolTipText_);
    s.NoDisplaySleep = noDisplaySleep_;
    WriteSetting("NoDisplaySleep", noDisplaySleep_);
    s.NoMkaeSES = noMakeSes_;
    WriteSetting("NoMkaeSES", noMakeSes_);
    return CQVTPropertyPage::ApplyPage();
}

void RemoveRecentFileMenuItems(HMENU menu, int capacity)
{
    CMenu* bar = menu ? CMenu::FromHandle(menu) : nullptr;
    CMenu* file = bar ? bar->GetSubMenu(0) : nullptr;
    if (file == nullptr)
        return;
    for (int n = capacity - 1; n >= 1; --n)
        file->DeleteMenu(kRecentFileFirstCommand + n, MF_BYCOMMAND);
}

void CQVTGeneralSettingPage::OnDeleteFileHistory()
{
    if (OptionsMessage(IDS_CLEAR_FILE_HISTORY, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (CWinApp* app = AfxGetApp(); app && app->m_pRecentFileList)
        for (int i = app->m_pRecentFileList->GetSize() - 1; i >= 0; --i)
            app->m_pRecentFileList->Remove(i);
    CQVTMDIFrame* frame = GetMainFrame();
    if (frame == nullptr)
        return;
    RemoveRecentFileMenuItems(frame->GetDefaultMenu(), kRecentFileCount);
    for (HWND child = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (auto* mdi = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(child)))
            RemoveRecentFileMenuItems(mdi->m_hMenuShared, kRecentFileCount);
}

// ---- recording page ----

BEGIN_MESSAGE_MAP(CQVTRecModeSettingPage, CQVTPropertyPage)
ON_CONTROL_RANGE(BN_CLICKED, IDC_REC_DRAW_WAVE, IDC_REC_SAVE_BACKGROUND, &CQVTRecModeSettingPage::OnControlClicked)
ON_BN_CLICKED(IDC_REC_START_AT_SELECTION, &CQVTRecModeSettingPage::OnChanged)
ON_EN_CHANGE(IDC_REC_PREROLL, &CQVTRecModeSettingPage::OnChanged)
END_MESSAGE_MAP()

CQVTRecModeSettingPage::CQVTRecModeSettingPage() : CQVTPropertyPage(IDD_RECMODE_SETTINGS)
{
    const StartupSettings& s = OptionsStartupSettings();
    drawWaveAtRec_ = s.DrawWaveAtRec;
    preRollSeconds_ = s.RecPauseMilliSec / 1000;
    selectLoopPlay_ = s.SelectLoopPlay;
    selectStartPlay_ = s.SelectStartPlay;
    saveBackground_ = s.SaveBackground;
}

BOOL CQVTRecModeSettingPage::OnInitDialog()
{
    CQVTPropertyPage::OnInitDialog();
    SendDlgItemMessage(IDC_REC_PREROLL, EM_LIMITTEXT, 2);
    SendDlgItemMessage(IDC_REC_PREROLL_SPIN, UDM_SETRANGE32, 0, kMaxPreRollSeconds);
    // Filling the controls is no change of the user's.
    reportModified_ = FALSE;
    SetChecked(*this, IDC_REC_DRAW_WAVE, drawWaveAtRec_);
    SetDlgItemInt(IDC_REC_PREROLL, static_cast<UINT>(preRollSeconds_), TRUE);
    SetChecked(*this, IDC_REC_LOOP_PLAY, selectLoopPlay_);
    SetChecked(*this, IDC_REC_START_AT_SELECTION, selectStartPlay_);
    SetChecked(*this, IDC_REC_SAVE_BACKGROUND, saveBackground_);
    reportModified_ = TRUE;
    return TRUE;
}

void CQVTRecModeSettingPage::OnControlClicked(UINT)
{
    SetModified(TRUE);
}

void CQVTRecModeSettingPage::OnChanged()
{
    SetModified(TRUE);
}

BOOL CQVTRecModeSettingPage::ApplyPage()
{
    drawWaveAtRec_ = Checked(*this, IDC_REC_DRAW_WAVE);
    const UINT seconds = GetDlgItemInt(IDC_REC_PREROLL, nullptr, TRUE);
    selectLoopPlay_ = Checked(*this, IDC_REC_LOOP_PLAY);
    selectStartPlay_ = Checked(*this, IDC_REC_START_AT_SELECTION);
    saveBackground_ = Checked(*this, IDC_REC_SAVE_BACKGROUND);
    // As unsigned, a negative count is out of range too.
    if (seconds > static_cast<UINT>(kMaxPreRollSeconds)) {
        OptionsMessage(IDS_PREROLL_RANGE, MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    preRollSeconds_ = static_cast<int>(seconds);

    StartupSettings& s = OptionsStartupSettings();
    s.DrawWaveAtRec = drawWaveAtRec_;
    WriteSetting("DrawWaveAtRec", drawWaveAtRec_);
    EnablePeakRecordTap(drawWaveAtRec_ != 0);
    s.RecPauseMilliSec = preRollSeconds_ * 1000;
    WriteSetting("RecPauseMilliSec", s.RecPauseMilliSec);
    s.SelectLoopPlay = selectLoopPlay_;
    WriteSetting("SelectLoopPlay", selectLoopPlay_);
    s.SelectStartPlay = selectStartPlay_;
    WriteSetting("SelectStartPlay", selectStartPlay_);
    s.SaveBackground = saveBackground_;
    WriteSetting("SaveBackground", saveBackground_);
    return CQVTPropertyPage::ApplyPage();
}

int GetDrawWaveAtRec()
{
    return OptionsStartupSettings().DrawWaveAtRec;
}
