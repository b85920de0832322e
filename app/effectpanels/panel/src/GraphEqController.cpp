#include "effectpanels/GraphEqController.h"

#include "effectpanels/EffectPanel.h"
#include "resource_effectpanels.h"
#include "shell/SettingsStore.h"
#include "shellui/AppObject.h"
#include "shellui/EffectPanelBitmaps.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kGainMin = -786432, kGainMax = 786432;
constexpr int kWidthMin = 65536, kWidthMax = 1310720;
constexpr int kOutputMax = 200 * 65536, kInputMax = 6553600;
constexpr int kGainTextY = 160, kWidthTextY = 295;

int ColumnEdge(int band)
{
    return 36 + 31 * band;
}

// A stored value: text of at most 13 characters read as atol does.
long ReadValue(const char* file, const char* key, const char* fallback)
{
    char text[14] = {};
    ReadStringSetting(kGraphEqSection, key, fallback, text, sizeof text, file, TRUE);
    return std::atol(text);
}

void WriteValue(const char* file, const char* key, long value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%ld", value);
    WriteStringSetting(kGraphEqSection, key, text, file, TRUE);
}

std::string Key(int n)
{
    return "Param" + std::to_string(n);
}

} // namespace

CQVTGraphEQrCtrller::CQVTGraphEQrCtrller(EffectPanelBitmaps* bitmaps, CQVTEffectPanelBase* panel)
    : CQVTEfectCtrllerBsse(bitmaps, panel)
{
    CQVTBitmap* track = bitmaps->Get(EffectPanelBitmaps::kSliderTrack);
    CQVTBitmap* thumb = bitmaps->Get(EffectPanelBitmaps::kSliderThumb);
    for (int k = 0; k < kBands; ++k) {
        const int x = ColumnEdge(k);
        gain_[k].Create(CRect(x - 20, 63, x - 7, 150), panel, track, thumb, kGainMin, kGainMax, CPoint(1, 75),
                        CPoint(1, 11), kGraphEqGainFirst + k, TRUE, CRect(x - 27, 157, x, 172), FALSE);
        gain_[k].SetToolTip(IDS_GRAPHEQ_TIP_GAIN, TRUE);
        width_[k].Create(CRect(x - 20, 198, x - 7, 285), panel, track, thumb, kWidthMin, kWidthMax, CPoint(1, 75),
                         CPoint(1, 11), kGraphEqWidthFirst + k, TRUE, CRect(x - 27, 292, x, 307), TRUE);
        width_[k].SetToolTip(IDS_GRAPHEQ_TIP_WIDTH, TRUE);
    }
    CQVTBitmapTumami::Look look;
    look.dotColour = RGB(255, 255, 255);
    look.dotRadius = 2;
    look.indicatorRadius = 6;
    look.dot = bitmaps->Get(EffectPanelBitmaps::kKnobDot);
    look.dotMask = bitmaps->Get(EffectPanelBitmaps::kKnobDotMask);
    look.faceMask = bitmaps->Get(EffectPanelBitmaps::kKnobMask);
    CQVTBitmap* face = bitmaps->Get(EffectPanelBitmaps::kKnobFace);
    output_.Create(CRect(509, 154, 540, 185), panel, face, kWidthMin, kOutputMax, 10, kGraphEqOutputLevel, CRect(),
                   50, 330, TRUE, look);
    output_.SetKeyStep(1);
    output_.SetToolTip(IDS_GRAPHEQ_TIP_OUTPUT, TRUE);
    input_.Create(CRect(509, 99, 540, 130), panel, face, kWidthMin, kInputMax, 10, kGraphEqInputLevel, CRect(), 50,
                  330, TRUE, look);
    input_.SetKeyStep(1);
    input_.SetToolTip(IDS_GRAPHEQ_TIP_INPUT, TRUE);
    power_.Create(CRect(20, 10, 63, 28), panel, bitmaps->Get(EffectPanelBitmaps::kPowerOff),
                  bitmaps->Get(EffectPanelBitmaps::kPowerOn), kGraphEqPower, CRect(), FALSE, nullptr);
    power_.SetToolTip(IDS_GRAPHEQ_TIP_POWER, TRUE);
    power_.m_focusOnClick = TRUE;
    // Tab order: the gains, the widths, the input knob, the output knob, round again.
    for (int k = 0; k + 1 < kBands; ++k) {
        gain_[k].SetNextControl(&gain_[k + 1]);
        width_[k].SetNextControl(&width_[k + 1]);
    }
    gain_[kBands - 1].SetNextControl(&width_[0]);
    width_[kBands - 1].SetNextControl(&input_);
    input_.SetNextControl(&output_);
    output_.SetNextControl(&gain_[0]);
}

CQVTGraphEQrCtrller::~CQVTGraphEQrCtrller()
{
    if (saveOnDestroy)
        SaveParameters();
    output_.DestroyWindow();
    input_.DestroyWindow();
    power_.DestroyWindow();
    for (int k = 0; k < kBands; ++k) {
        gain_[k].DestroyWindow();
        width_[k].DestroyWindow();
    }
}

int CQVTGraphEQrCtrller::GetProgramIndex()
{
    return ReadIntSetting(kGraphEqSection, "PGM", panel_->DefaultProgramIndex(), panel_->GetSettingsFileName(), TRUE);
}

void CQVTGraphEQrCtrller::LoadParameters()
{
    const char* file = panel_->GetSettingsFileName();
    power_.SetCheck(ReadValue(file, "Param0", "0") != 0 ? 1 : 0, 1);
    for (int k = 0; k < kBands; ++k)
        gain_[k].SetPos(static_cast<int>(ReadValue(file, Key(1 + k).c_str(), "0")), 1);
    for (int k = 0; k < kBands; ++k)
        width_[k].SetPos(static_cast<int>(ReadValue(file, Key(16 + k).c_str(), "327680")), 1);
    output_.SetPos(static_cast<int>(ReadValue(file, "Param31", "6553600")), 1);
    input_.SetPos(static_cast<int>(ReadValue(file, "Param32", "6553600")), 1);
    modified = ReadIntSetting(kGraphEqSection, "Modify", 0, file, TRUE) != 0 ? 1 : 0;
}

void CQVTGraphEQrCtrller::SaveParameters()
{
    const char* file = panel_->GetSettingsFileName();
    WriteValue(file, "PGM", programIndex);
    WriteValue(file, "Param0", power_.GetCheck());
    for (int k = 0; k < kBands; ++k)
        WriteValue(file, Key(1 + k).c_str(), gain_[k].GetPos());
    for (int k = 0; k < kBands; ++k)
        WriteValue(file, Key(16 + k).c_str(), width_[k].GetPos());
    WriteValue(file, "Param31", output_.GetPos());
    WriteValue(file, "Param32", input_.GetPos());
    WriteIntSetting(kGraphEqSection, "Modify", modified, file, TRUE);
}

void CQVTGraphEQrCtrller::ApplyProgramText(const char* text, const char* name, int index, int notify)
{
    programIndex = index;
    SetProgramName(name ? name : "");
    applying = 1;
    modified = 0;
    const auto fields = ReadProgramFields(text ? text : "", 2 * kBands);
    for (int k = 0; k < kBands; ++k) {
        if (fields[static_cast<std::size_t>(k)])
            gain_[k].SetPos(*fields[static_cast<std::size_t>(k)], notify);
        if (fields[static_cast<std::size_t>(kBands + k)])
            width_[k].SetPos(*fields[static_cast<std::size_t>(kBands + k)], notify);
    }
    applying = 0;
    CRect box(kProgramNameBox);
    panel_->InvalidateRect(&box, TRUE);
}

void CQVTGraphEQrCtrller::SetPowerSwitch(int on, int notify)
{
    power_.SetCheck(on != 0 ? 1 : 0, notify);
}

int CQVTGraphEQrCtrller::ValueTextX(int band, int width)
{
    return 31 * band + 11 + (27 - width) / 2;
}

void CQVTGraphEQrCtrller::Paint(CDC* dc)
{
    powerOn = power_.GetCheck();
    CQVTEfectCtrllerBsse::Paint(dc);
    if (!powerOn || !dc)
        return;
    CQVTMDIApp* app = GetQvtApp();
    CFont* font = app ? app->GetFont(UiFont12) : nullptr;
    CFont* old = font ? dc->SelectObject(font) : nullptr;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    char text[32];
    for (int k = 0; k < kBands; ++k) {
        for (const auto& [slider, y] : {std::pair{&gain_[k], kGainTextY}, std::pair{&width_[k], kWidthTextY}}) {
            std::snprintf(text, sizeof text, "%.1f", slider->GetPos() / 65536.0);
            const CSize size = dc->GetTextExtent(text);
            dc->TextOut(ValueTextX(k, static_cast<int>(size.cx)), y, text);
        }
    }
    if (old)
        dc->SelectObject(old);
}

void CQVTGraphEQrCtrller::HideValueTips(UINT except)
{
    for (int k = 0; k < kBands; ++k)
        for (CQVTBitmapSlider2KB* slider : {&gain_[k], &width_[k]}) {
            CWnd& entry = slider->GetValueEntry();
            if (slider->GetDlgCtrlID() != static_cast<int>(except) && ::IsWindow(entry.m_hWnd) && entry.IsWindowVisible())
                entry.ShowWindow(SW_HIDE);
        }
}
