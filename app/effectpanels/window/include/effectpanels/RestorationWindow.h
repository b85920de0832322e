// The one restoration chain window: a small tool frame around its panel,
// created by the editor's restoration command and afterwards only hidden
// and shown again.
#pragma once

#include "effectpanels/RestorationDialog.h"

class CQVTKavlenNRWindow : public CWnd {
public:
    LPCSTR GetClassName() const { return "QVTKavlenNRWnd"; }
    BOOL CreateFor(CWnd* owner);
    CQVTKavlenNRDialog& Panel() { return panel_; }
    void Hide();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    CQVTKavlenNRDialog panel_;
};

// Command 33093: creates the window on first use, then centres it on its owner and shows it.
CQVTKavlenNRWindow* ShowRestorationWindow(CWnd* owner);
// Null until the command first ran, and after the window is gone.
CQVTKavlenNRWindow* TheRestorationWindow();
bool IsRestorationChainPreviewing();
// The editor is going away: a preview it runs stops.
void StopRestorationPreviewOf(RestorationEditor* editor);
// Documents below 44.1 kHz: every position emptied.
void ResetRestorationSlots();
// Tells the main frame's preview query about the window.
void RegisterRestorationWindow();
