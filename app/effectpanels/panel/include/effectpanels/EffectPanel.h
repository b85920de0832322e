// The effect panel: a child window of the playlist effect dialog showing
// the graphic-equaliser page over its background, with the program list,
// the clip LED and the Close and Help switches; every control change goes
// to the audio controller's playlist effect slot.
#pragma once

#include "effectpanels/GraphEqController.h"
#include "shellui/BitmapButtons.h"

#include "winui/afxwin.h"

#include <memory>

class CWaveOperationController;
class EffectPanelBitmaps;

// What the panel needs of the dialog that holds it.
class EffectPanelOwner {
public:
    virtual ~EffectPanelOwner() = default;
    virtual CWnd* PanelDialog() = 0;
    virtual CWaveOperationController* PanelAudioController() = 0;
    // The Close switch.
    virtual void PanelClose() = 0;
    // Clicks outside the name box drag the dialog.
    virtual void PanelDragStart(CPoint) {}
    virtual void PanelDragMove(CPoint) {}
    virtual void PanelDragEnd(CPoint) {}
    // A parameter went to the engine (for the CD playlist window).
    virtual void PanelParameterChanged(int /*kind*/, int /*index*/, int /*value*/) {}
};

inline constexpr UINT kPanelCloseSwitch = 509;
inline constexpr UINT kPanelHelpSwitch = 510;
inline constexpr UINT kPanelProgramList = 520;
inline constexpr int kGraphEqEffectIndex = 9;
inline constexpr int kGraphEqEngineKind = 11;
inline constexpr int kGraphEqClipParameter = 34;
inline constexpr char kGraphEqCategory[] = "GraphEQ";

class CQVTEffectPanelBase : public CWnd {
public:
    CQVTEffectPanelBase();
    ~CQVTEffectPanelBase() override;

    EffectPanelOwner* owner = nullptr; // set before CreatePanel

    BOOL CreatePanel(EffectPanelOwner* ownerDialog, const RECT& rect, int effectIndex, int programIndex);
    virtual void ShowEffectPage();
    virtual void OnGraphEQControl(UINT id, int value);
    int ApplyProgram(int index, int notify);
    void UpdateClipLed();
    const char* GetSettingsFileName() const { return "PlaylistEffect.ini"; }
    int DefaultProgramIndex() const { return programIndex_; }

    CQVTEfectCtrllerBsse* CurrentController() { return current_; }
    CQVTGraphEQrCtrller* GraphEq() { return graphEq_.get(); }
    CComboBox& ProgramList() { return programs_; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnProgramSelected();
    afx_msg LRESULT OnValueChanged(WPARAM id, LPARAM value);
    afx_msg LRESULT OnSwitchChanged(WPARAM id, LPARAM state);
    afx_msg LRESULT OnControlPressed(WPARAM id, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void DestroyControllers();
    void HideProgramList();
    int EngineParameter(int index);

    CQVTBitmapSwitch2 close_;
    CQVTBitmapSwitch2 help_;
    CComboBox programs_;
    std::unique_ptr<CQVTGraphEQrCtrller> graphEq_;
    CQVTEfectCtrllerBsse* current_ = nullptr;
    int programIndex_ = 0;
    int effectIndex_ = kGraphEqEffectIndex;
    EffectPanelBitmaps* bitmaps_ = nullptr;
};
