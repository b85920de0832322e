// The playback bar's press-and-hold on the running program: the active wave
// editor and the application's audio controller.
#include "shellui/AppObject.h"
#include "shellui/MainFrame.h"
#include "shellui/ToolBars.h"
#include "shellui/WaveEditor.h"
#include "playback/WaveOperationController.h"

#include <utility>

namespace {

class ProgramHoldTarget : public PlaybackHoldTarget {
public:
    bool HasActiveEditor() override { return ::GetActiveWaveEditor() != nullptr; }
    bool IsEditorPlaying() override
    {
        CQVTWaveEditMan* editor = ::GetActiveWaveEditor();
        return editor != nullptr && editor->IsPlaying();
    }
    bool IsNativeDsd() override
    {
        CQVTWaveEditMan* editor = ::GetActiveWaveEditor();
        return editor != nullptr && editor->IsNativeDsd();
    }
    bool IsPlayerBusy() override { return ::IsPlayerBusy() != FALSE; }
    double GetRateScale() override
    {
        CWaveOperationController* controller = Controller();
        return controller ? controller->GetRateScale() : 1.0;
    }
    void SetRateScale(double rate) override
    {
        if (CWaveOperationController* controller = Controller())
            controller->SetRateScale(rate);
    }
    void StopEditor() override
    {
        if (CQVTWaveEditMan* editor = ::GetActiveWaveEditor())
            editor->OnStop();
    }
    void MoveCursorByPixels(int pixels) override
    {
        if (CQVTWaveEditMan* editor = ::GetActiveWaveEditor())
            editor->MoveCursorByPixels(pixels);
    }
    void StartPlayback() override
    {
        if (CQVTWaveEditMan* editor = ::GetActiveWaveEditor())
            editor->OnPlay();
    }
    void SetFromToolBar(bool set) override
    {
        if (CQVTWaveEditMan* editor = ::GetActiveWaveEditor())
            editor->SetFromToolBar(set ? TRUE : FALSE);
    }

private:
    static CWaveOperationController* Controller() { return AppAudioController(); }
};

PlaybackHoldTarget* installedTarget = nullptr;

} // namespace

PlaybackHoldTarget* SetPlaybackHoldTarget(PlaybackHoldTarget* target)
{
    return std::exchange(installedTarget, target);
}

PlaybackHoldTarget* GetPlaybackHoldTarget()
{
    static ProgramHoldTarget program;
    return installedTarget ? installedTarget : &program;
}
