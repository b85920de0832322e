// The base of an effect panel page's controller: the current program with
// its "modified" mark, the bold name font, the clip LED's frame, and the
// operations through which the panel drives the page.
#pragma once

#include "effectpanels/ProgramText.h"

#include "winui/afxwin.h"

#include <string>

class CQVTEffectPanelBase;
class EffectPanelBitmaps;

// The graphic-equaliser page's name box and clip LED, in panel coordinates.
inline constexpr RECT kProgramNameBox = {405, 36, 559, 55};
inline constexpr POINT kClipLedAt = {518, 67};
inline constexpr char kNoProgram[] = "No Program";

class CQVTEfectCtrllerBsse {
public:
    CQVTEfectCtrllerBsse(EffectPanelBitmaps* bitmaps, CQVTEffectPanelBase* panel);
    virtual ~CQVTEfectCtrllerBsse();
    CQVTEfectCtrllerBsse(const CQVTEfectCtrllerBsse&) = delete;
    CQVTEfectCtrllerBsse& operator=(const CQVTEfectCtrllerBsse&) = delete;

    // The clip LED and the program name box.
    virtual void Paint(CDC* dc);
    virtual void LoadParameters() {}
    virtual int GetProgramIndex() { return 0; }
    virtual void ApplyProgramText(const char* /*text*/, const char* /*name*/, int /*index*/, int /*notify*/) {}
    virtual void SaveParameters() {}
    virtual void SetPowerSwitch(int /*on*/, int /*notify*/) {}

    // What the name box shows: "*" before a modified program's name, never
    // before "No Program".
    std::string NameBoxText() const;
    void SetProgramName(const char* name) { CopyProgramName(programName, name); }

    int clipLedState = 0;
    int powerOn = 0;
    char programName[kProgramNameSize] = {};
    int programIndex = 0;
    unsigned char applying = 0;
    unsigned char modified = 0;
    int saveOnDestroy = 1;

protected:
    CFont nameFont_;
    CQVTEffectPanelBase* panel_;
    EffectPanelBitmaps* bitmaps_;
};
