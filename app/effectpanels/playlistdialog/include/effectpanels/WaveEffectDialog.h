// A dialog filled by an effect panel: it hands the panel the audio
// controller and moves itself while the left button drags the panel.
#pragma once

#include "effectpanels/EffectPanel.h"
#include "shellui/DialogBases.h"

class CQVTWaveEffectDialog : public CQVTDialog, public EffectPanelOwner {
public:
    CQVTWaveEffectDialog(int effectIndex, int programIndex);
    ~CQVTWaveEffectDialog() override;

    CQVTEffectPanelBase& Panel() { return panel_; }
    bool Dragging() const { return dragCursor_.x != -1 && dragCursor_.y != -1; }

    CWnd* PanelDialog() override { return this; }
    CWaveOperationController* PanelAudioController() override;
    void PanelClose() override { OnCancel(); }
    void PanelDragStart(CPoint point) override { OnLButtonDown(0, point); }
    void PanelDragMove(CPoint point) override { OnMouseMove(0, point); }
    void PanelDragEnd(CPoint point) override { OnLButtonUp(0, point); }

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CQVTEffectPanelBase panel_;
    int effectIndex_;
    int programIndex_;

private:
    CPoint dragOrigin_{0, 0};
    CPoint dragCursor_{-1, -1};
};
