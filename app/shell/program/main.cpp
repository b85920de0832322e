// The program's entry. With QUORLENACE_QUIT_AFTER_STARTUP=1 in the
// environment it closes itself as soon as the start-up is done (the start
// and quit test); the windows go on the display when there is one, else
// the program runs without one.
#include "cdui/CdWriteWindow.h"
#include "dialogs/BatchProcDialog.h"
#include "dialogs/CutPasteCrossfadeDialog.h"
#include "document/ImportPcmConverters.h"
#include "editorwindow/MessageDialogs.h"
#include "editorwindow/WaveEditorFrame.h"
#include "effectpanels/RestorationWindow.h"
#include "mixer/HostMixerState.h"
#include "analyser/SpectrumWindow.h"
#include "mixerwindow/MixerFrame.h"
#include "pluginhostui/EditorWindows.h"
#include "shellui/AppObject.h"
#include "shellui/FormatDialogs.h"
#include "shellui/MainFrame.h"
#include "shellui/WavePortSetting.h"
#include "transportbar/TransportBar.h"

#include <cstdlib>
#include <cstring>

namespace {

bool QuitAfterStartup()
{
    const char* value = std::getenv("QUORLENACE_QUIT_AFTER_STARTUP");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

class ProgramApp final : public CQVTMDIApp {
public:
    BOOL InitInstance() override
    {
        if (!CQVTMDIApp::InitInstance())
            return FALSE;
        InstallPluginEditorWindows();
        if (QuitAfterStartup() && m_pMainWnd)
            m_pMainWnd->PostMessage(WM_COMMAND, kAppExitCommand, 0);
        return TRUE;
    }
};

} // namespace

int main(int argc, char** argv)
{
    // Made on entry rather than as a global, so that the resource tables it
    // reads in its constructor have registered themselves first.
    RegisterWaveEditorFrame();
    RegisterTransportBar();
    RegisterCutPasteCrossfadeWindow();
    RegisterBatchProcessing();
    RegisterCdWriting();
    RegisterHostMixerState([] { return IsPlayerBusy() != FALSE; });
    RegisterMixerWindow();
    RegisterSpectrumAnalyser();
    RegisterRestorationWindow();
    SetDeviceBufferSettingsRunner(RunWaveOffsetDialog);
    SetRawFormatDialog(RunAudioFormatDialog);
    static ProgramApp theApp;
    return AfxWinMain(argc, argv);
}
