#include "shellui/ColourSettings.h"
#include "shellui/WaveEditor.h"

#include "shellui/MainFrame.h"

#include "resource_options.h"
#include "shell/SettingsStore.h"
#include "winui/Session.h"

#include <string>

namespace {

constexpr char kColourSection[] = "WINDOW_COLOR";
constexpr char kSettings[] = "Settings";
constexpr char kOverviewGradient[] = "BackGradFill";
constexpr char kEditGradientWrite[] = "BackGradFill_EDIT";
constexpr char kEditGradientRead[] = "BackGradFill_Edit"; // one key: profiles ignore case
constexpr UINT kRunScriptMessage = WM_APP + 0x51;

ColourChooserScript& ChooserScript()
{
    static ColourChooserScript script;
    return script;
}

std::array<COLORREF, kWaveColorCount> Defaults()
{
    std::array<COLORREF, kWaveColorCount> colours{};
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = kWaveColorEntries[i].defaultColour;
    return colours;
}

class CColourChooser : public CQVTDialog {
public:
    explicit CColourChooser(COLORREF colour) : CQVTDialog(IDD_CHOOSE_COLOR), colour_(colour) {}
    COLORREF colour_;

    BOOL OnInitDialog() override
    {
        CQVTDialog::OnInitDialog();
        SetDlgItemInt(IDC_CHOOSE_RED, GetRValue(colour_), FALSE);
        SetDlgItemInt(IDC_CHOOSE_GREEN, GetGValue(colour_), FALSE);
        SetDlgItemInt(IDC_CHOOSE_BLUE, GetBValue(colour_), FALSE);
        if (ChooserScript())
            PostMessage(kRunScriptMessage);
        else if (winui::IsHeadless())
            EndDialog(IDCANCEL);
        return TRUE;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kRunScriptMessage) {
            if (ChooserScript())
                ChooserScript()(*this);
            return 0;
        }
        return CQVTDialog::WindowProc(message, wParam, lParam);
    }

    void OnOK() override
    {
        // Each part is 0 to 255; more reads as full.
        auto part = [this](int id) { return static_cast<BYTE>(std::min<UINT>(GetDlgItemInt(id, nullptr, FALSE), 255)); };
        colour_ = RGB(part(IDC_CHOOSE_RED), part(IDC_CHOOSE_GREEN), part(IDC_CHOOSE_BLUE));
        CQVTDialog::OnOK();
    }
};

} // namespace

const std::array<WaveColorEntry, kWaveColorCount> kWaveColorEntries = {{
    {"LWAVE", 1000, 0x895F56},
    {"RWAVE", 1001, 0x895F56},
    {"CURSOR", 1002, 0x5AA05B},
    {"GUIDETEXT", 1003, 0},
    {"GUIDELINE", 1004, 0},
    {"GUIDEBACK", 1005, 0xCECCCA},
    {"CENTER", 1006, 0},
    {"WAVEBACK", 1007, 0xA7A7A7},
    {"WAVEOVERBACK", 1008, 0x7D7D7D},
    {"WAVEVALUE", 1009, 0xB8B4B0},
    {"WAVESELECTZOOM", 1010, 0xB4},
    {"LWAVE_EDIT", 1410, 0x895F56},
    {"RWAVE_EDIT", 1411, 0x895F56},
    {"CURSOR_EDIT", 1412, 0x5AA05B},
    {"GUIDETEXT_EDIT", 1413, 0},
    {"GUIDELINE_EDIT", 1414, 0},
    {"GUIDEBACK_EDIT", 1415, 0xCECCCA},
    {"CENTER_EDIT", 1416, 0},
    {"WAVEBACK_EDIT", 1417, 0xA7A7A7},
    {"WAVEOVERBACK_EDIT", 1418, 0x7D7D7D},
    {"WAVEVALUE_EDIT", 1419, 0xB8B4B0},
    {"WAVESELECTZOOM_EDIT", 1420, 0xB4},
    {"VOLUMECONTROL", 1011, 0x1515EE},
    {"PANCONTROL", 1012, 0x4271FD},
}};

std::array<COLORREF, kWaveColorCount> WaveColorTable = Defaults();
int ColorSettingsOpen = 0;

// ---- CColorWnd ----

BEGIN_MESSAGE_MAP(CColorWnd, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CColorWnd::SetColour(COLORREF colour)
{
    colour_ = colour;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CColorWnd::OnPaint()
{
    CPaintDC dc(this);
    RECT r{};
    GetClientRect(&r);
    dc.FillSolidRect(&r, colour_);
    CBrush black(RGB(0, 0, 0));
    dc.FrameRect(&r, &black);
}

void CColorWnd::OnLButtonUp(UINT, CPoint)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

// ---- CColorSettingDialog ----

BEGIN_MESSAGE_MAP(CColorSettingDialog, CQVTDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDC_COLOR_OVERVIEW_FIRST, IDC_COLOR_OVERVIEW_LAST, &CColorSettingDialog::OnColorCell)
ON_CONTROL_RANGE(BN_CLICKED, IDC_COLOR_EDIT_FIRST, IDC_COLOR_EDIT_LAST, &CColorSettingDialog::OnColorCell)
ON_BN_CLICKED(IDC_COLOR_DEFAULT, &CColorSettingDialog::OnDefault)
ON_BN_CLICKED(IDC_COLOR_APPLY, &CColorSettingDialog::OnApply)
END_MESSAGE_MAP()

CColorSettingDialog::CColorSettingDialog(CWnd* pParent) : CQVTDialog(IDD_COLOR_SETTINGS, pParent)
{
    ColorSettingsOpen = 1;
    if (!Create(IDD_COLOR_SETTINGS, pParent))
        ColorSettingsOpen = 0;
}

BOOL CColorSettingDialog::OnInitDialog()
{
    CQVTDialog::OnInitDialog();
    for (size_t i = 0; i < kWaveColorEntries.size(); ++i) {
        const WaveColorEntry& entry = kWaveColorEntries[i];
        WaveColorTable[i] = static_cast<COLORREF>(ReadIntSetting(
            kColourSection, entry.key, static_cast<int>(WaveColorTable[i]), kSettingsFileName, TRUE));
        // The template's placeholder gives way to the cell.
        CWnd* placeholder = GetDlgItem(entry.cell);
        RECT r{};
        placeholder->GetWindowRect(&r);
        ScreenToClient(&r);
        placeholder->DestroyWindow();
        cells_[i] = std::make_unique<CColorWnd>(WaveColorTable[i]);
        cells_[i]->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, r, this, static_cast<UINT>(entry.cell));
    }
    CheckDlgButton(IDC_COLOR_OVERVIEW_GRADIENT,
                   ReadIntSetting(kSettings, kOverviewGradient, 1, kSettingsFileName, TRUE) == 1 ? BST_CHECKED
                                                                                                : BST_UNCHECKED);
    CheckDlgButton(IDC_COLOR_EDIT_GRADIENT,
                   ReadIntSetting(kSettings, kEditGradientRead, 1, kSettingsFileName, TRUE) == 1 ? BST_CHECKED
                                                                                                : BST_UNCHECKED);
    return TRUE;
}

CColorWnd* CColorSettingDialog::GetCell(int id) const
{
    for (size_t i = 0; i < kWaveColorEntries.size(); ++i)
        if (kWaveColorEntries[i].cell == id)
            return cells_[i].get();
    return nullptr;
}

void CColorSettingDialog::OnColorCell(UINT nID)
{
    CColorWnd* cell = GetCell(static_cast<int>(nID));
    if (cell == nullptr || IsPlayerBusy())
        return;
    COLORREF colour = cell->GetColour();
    if (ChooseColour(colour))
        cell->SetColour(colour);
}

void CColorSettingDialog::OnDefault()
{
    for (size_t i = 0; i < kWaveColorEntries.size(); ++i)
        cells_[i]->SetColour(kWaveColorEntries[i].defaultColour);
    CheckDlgButton(IDC_COLOR_OVERVIEW_GRADIENT, BST_CHECKED);
    CheckDlgButton(IDC_COLOR_EDIT_GRADIENT, BST_CHECKED);
}

void CColorSettingDialog::OnApply()
{
    for (size_t i = 0; i < kWaveColorEntries.size(); ++i) {
        WaveColorTable[i] = cells_[i]->GetColour();
        WriteStringSetting(kColourSection, kWaveColorEntries[i].key,
                           std::to_string(static_cast<int>(WaveColorTable[i])).c_str(), kSettingsFileName, TRUE);
    }
    const BOOL overviewGradient = IsDlgButtonChecked(IDC_COLOR_OVERVIEW_GRADIENT) == BST_CHECKED;
    const BOOL editGradient = IsDlgButtonChecked(IDC_COLOR_EDIT_GRADIENT) == BST_CHECKED;
    WriteIntSetting(kSettings, kOverviewGradient, overviewGradient, kSettingsFileName, TRUE);
    WriteIntSetting(kSettings, kEditGradientWrite, editGradient, kSettingsFileName, TRUE);
    if (CQVTMDIFrame* frame = GetMainFrame())
        for (CQVTWaveEditMan* editor = frame->FindBottomWaveEditor(); editor;
             editor = frame->FindPreviousWaveEditor(editor))
            editor->ApplyWaveColours(overviewGradient, editGradient);
}

void CColorSettingDialog::OnOK()
{
    DestroyWindow();
}

void CColorSettingDialog::OnCancel()
{
    DestroyWindow();
}

void CColorSettingDialog::PostNcDestroy()
{
    ColorSettingsOpen = 0;
    delete this;
}

// ---- the chooser ----

ColourChooserScript SetColourChooserScript(ColourChooserScript script)
{
    ColourChooserScript previous = std::move(ChooserScript());
    ChooserScript() = std::move(script);
    return previous;
}

BOOL ChooseColour(COLORREF& colour)
{
    CColourChooser chooser(colour);
    if (chooser.DoModal() != IDOK)
        return FALSE;
    colour = chooser.colour_;
    return TRUE;
}
