#include "effectpanels/EffectController.h"

#include "resource_shell_dialogs.h"
#include "shellui/EffectPanelBitmaps.h"

#include "winui/Resources.h"

#include <strings.h>

CQVTEfectCtrllerBsse::CQVTEfectCtrllerBsse(EffectPanelBitmaps* bitmaps, CQVTEffectPanelBase* panel)
    : panel_(panel), bitmaps_(bitmaps)
{
    SetProgramName(kNoProgram);
    nameFont_.CreateFont(-12, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, winui::LoadResourceString(IDS_UI_FACE).c_str());
}

CQVTEfectCtrllerBsse::~CQVTEfectCtrllerBsse() = default;

std::string CQVTEfectCtrllerBsse::NameBoxText() const
{
    if (modified && ::strcasecmp(programName, kNoProgram) != 0)
        return std::string("*") + programName;
    return programName;
}

void CQVTEfectCtrllerBsse::Paint(CDC* dc)
{
    if (!dc)
        return;
    if (CQVTBitmap* led = bitmaps_ ? bitmaps_->Get(EffectPanelBitmaps::kGraphEqLed) : nullptr;
        led && led->GetSafeHandle()) {
        CDC memory;
        memory.CreateCompatibleDC(dc);
        CBitmap* old = memory.SelectObject(led);
        const int frame = GetBitmapHeight(*led) / 2;
        dc->BitBlt(kClipLedAt.x, kClipLedAt.y, GetBitmapWidth(*led), frame, &memory, 0, clipLedState * frame, SRCCOPY);
        memory.SelectObject(old);
    }
    CFont* oldFont = dc->SelectObject(&nameFont_);
    dc->SetTextColor(RGB(0, 0, 0));
    dc->SetBkMode(TRANSPARENT);
    // Centred on the box and cut at its edges when wider.
    CRect box(kProgramNameBox);
    dc->DrawText(NameBoxText(), &box, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    dc->SelectObject(oldFont);
}
