// "Beat Settings": the docking bar where the tempo, time signature and start
// sample of the active wave editor's beat grid are typed or tapped, and
// applied to the editor.
#pragma once

#include "shellui/EditorBarLink.h"
#include "shellui/NumericEdits.h"
#include "winui/SizingControlBar.h"

#include <cstdint>

constexpr UINT BeatSetBarId = 137;

// The packed time signature: (numerator - 1) x 16 + (denominator - 1).
constexpr std::uint8_t PackBeatByte(int numerator, int denominator)
{
    return static_cast<std::uint8_t>((numerator - 1) * 16 + denominator - 1);
}
constexpr int BeatNumerator(std::uint8_t beat) { return beat / 16 + 1; }
constexpr int BeatDenominator(std::uint8_t beat) { return (beat & 15) + 1; }

class CQVTBeatSetBar : public CSizingControlBar {
    DECLARE_DYNAMIC(CQVTBeatSetBar)
public:
    // Control ids.
    static constexpr UINT kTempoEdit = 33111;
    static constexpr UINT kNumeratorEdit = 33112;
    static constexpr UINT kDenominatorList = 33113;
    static constexpr UINT kStartEdit = 33114;
    static constexpr UINT kTempoSpin = 33115;
    static constexpr UINT kNumeratorSpin = 33116;
    static constexpr UINT kApply = 33117;
    static constexpr UINT kTapTempo = 33118;

    CQVTBeatSetBar();
    ~CQVTBeatSetBar() override;

    // "Beat Settings", 200 x 118, id 137.
    BOOL CreateBar(CWnd* frame);
    // Shows an editor's settings; a denominator other than 2, 4, 8 or 16
    // leaves the list as it is.
    void SetBeat(std::uint8_t beat, std::uint16_t tempo, std::int64_t startSample);
    // What Apply would hand over: the values as shown.
    std::uint8_t GetBeatByte() const;
    std::uint16_t GetTempo() const;
    std::int64_t GetStartSample() const;

    // Runs the bar's own enable rules for its buttons as well.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    // The active, visible wave editor, or none.
    virtual CQVTEditorBarLink* GetTargetEditor() const;
    // The tap-tempo dialog's average; FALSE when it was cancelled.
    virtual BOOL AskTappedTempo(double* tempo);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnApply();
    afx_msg void OnTapTempo();
    afx_msg void OnUpdateNeedsEditor(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateControls();

    CFont* m_font = nullptr;
    CFont m_ownFont;
    CStatic m_bpmLabel, m_beatsLabel, m_slashLabel, m_startLabel;
    CNormalFloatEdit2 m_tempoEdit;
    CSpinButtonCtrl m_tempoSpin;
    CNormalNumEdit m_numeratorEdit;
    CSpinButtonCtrl m_numeratorSpin;
    CComboBox m_denominatorList;
    CNormalLonglongNumEdit m_startEdit;
    CButton m_tapButton, m_applyButton;
};
