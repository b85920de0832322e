// The realtime effect selector at the right of the transport bar: the Effect
// label drops down the installed effects by category, and the choice becomes
// the active editor's realtime effect; beside it the effect-panel, mixer,
// media browser, auto-stop and timer-recording switches.
#pragma once

#include "shellui/BitmapButtons.h"
#include "shellui/QvtBitmap.h"
#include "winui/afxwin.h"

#include <string>

class CWaveEffectWnd : public CWnd {
public:
    enum : UINT { kEffectPanel = 3001, kMixer = 3008, kMedia = 3009, kAutoStop = 3010, kTimer = 3011 };
    static constexpr UINT kFirstCommand = 38000;
    static constexpr int kLastEntry = 4998;

    BOOL CreateSelector(CWnd* parent, UINT id);
    // An effect command (38000 + entry), or -1 for none.
    void OnSelectEffect(UINT id);
    void ResetToNoEffect();
    void EnableSwitches(BOOL effectPanel, BOOL mixer);
    void SetMixerSwitch(BOOL on);
    BOOL IsMixerSwitchOn() const { return mixerSwitch_.GetCheck(); }
    void SetMediaBrowserSwitch(BOOL on);
    int GetSelectedIndex() const { return selected_; }
    const std::string& GetEffectName() const { return name_; }
    BOOL HasNoEffect() const { return noEffect_; }
    // The effects menu as it would drop down: command ids and paths.
    void ShowEffectMenu();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnSwitchChanged(UINT id, int state);

    CQVTBitmap back_, panel_, mixerOff_, mixerOn_, mediaOff_, mediaOn_, autoStop_, timer_;
    int selected_ = -1;
    std::string name_ = "No Effect";
    CRect labelRect_{38, 17, 139, 50};
    CQVTBitmapSwitch2 panelSwitch_, mixerSwitch_, mediaSwitch_, autoStopSwitch_, timerSwitch_;
    BOOL noEffect_ = TRUE;
    BOOL initialising_ = FALSE;
};
