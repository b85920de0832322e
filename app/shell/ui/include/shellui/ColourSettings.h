// The waveform colours of the wave editor's two views ("WINDOW_COLOR" of the
// settings file, decimal COLORREF values) and the modeless "Color Settings"
// dialog that edits them.
#pragma once

#include "shellui/DialogBases.h"

#include <array>
#include <functional>
#include <memory>

struct WaveColorEntry {
    const char* key;
    int cell; // the dialog control showing it
    COLORREF defaultColour;
};

inline constexpr int kWaveColorCount = 24;
// In the order they are written: the overview keys, the edit-window keys,
// then the volume and pan lines.
extern const std::array<WaveColorEntry, kWaveColorCount> kWaveColorEntries;
// The colours in use, in the order of kWaveColorEntries.
extern std::array<COLORREF, kWaveColorCount> WaveColorTable;
// 1 while the dialog exists.
extern int ColorSettingsOpen;

// One colour cell: its colour with a one-pixel black frame; a click is a
// BN_CLICKED command to its parent.
class CColorWnd : public CWnd {
public:
    explicit CColorWnd(COLORREF colour) : colour_(colour) {}
    COLORREF GetColour() const { return colour_; }
    void SetColour(COLORREF colour);

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    COLORREF colour_;
};

class CColorSettingDialog : public CQVTDialog {
public:
    // Creates the modeless window; the object deletes itself when it goes.
    // Allocate it with new; when the window could not be made (m_hWnd is
    // null) the caller deletes it.
    explicit CColorSettingDialog(CWnd* pParent);

    BOOL OnInitDialog() override;
    CColorWnd* GetCell(int id) const;

protected:
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    afx_msg void OnColorCell(UINT nID);
    afx_msg void OnDefault();
    afx_msg void OnApply();
    DECLARE_MESSAGE_MAP()

private:
    std::array<std::unique_ptr<CColorWnd>, kWaveColorCount> cells_;
};

// Our colour chooser: TRUE with the chosen colour after OK. Without a
// display a script answers (SetColourChooserScript); with neither it cancels.
BOOL ChooseColour(COLORREF& colour);
using ColourChooserScript = std::function<void(CDialog&)>;
ColourChooserScript SetColourChooserScript(ColourChooserScript script);
