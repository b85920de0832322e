// The dialogs and windows of other subsystems that the main frame's
// commands open: each subsystem registers its own, and the frame greys a
// command whose dialog is not registered.
#pragma once

#include "shellui/MdiChildBase.h"
#include "winui/afxwin.h"

#include <cstdint>
#include <string>
#include <vector>


// The batch processing dialog, run modally by the frame's command once the
// dialogs library has registered it; the frame does nothing with its result.
using BatchProcessRunner = INT_PTR (*)(CWnd* parent);
void SetBatchProcessRunner(BatchProcessRunner runner);
bool IsBatchProcessBuilt();
INT_PTR RunBatchProcess(CWnd* parent);

// The plug-in settings dialog, run modally by the frame's command once the
// plug-in host's windows have registered it.
using PluginSettingsRunner = INT_PTR (*)(CWnd* parent);
void SetPluginSettingsRunner(PluginSettingsRunner runner);
bool IsPluginSettingsBuilt();
INT_PTR RunPluginSettings(CWnd* parent);

// The playlist window as the frame knows it. The CD subsystem registers a
// maker for its window; without one the frame gets this empty MDI child
// and greys the command.
class CQVTCDWriteWnd : public CQVTMDIChildWindow {
    DECLARE_DYNAMIC(CQVTCDWriteWnd)
public:
    // True once the CD subsystem has registered its window.
    static bool IsBuilt();
    LPCSTR GetClassName() override { return "QRLCDWrite"; }
    virtual BOOL CreateWithDrive(CMDIFrameWnd* frame, LPCSTR title);

protected:
    // Tells the frame the playlist window is gone.
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

using PlaylistWindowMaker = CQVTCDWriteWnd* (*)();
void SetPlaylistWindowMaker(PlaylistWindowMaker maker);
// The registered window, or the empty one.
CQVTCDWriteWnd* MakePlaylistWindow();

// The CD import dialog, run modally by the frame's command once the CD
// subsystem has registered it.
using CdImportRunner = INT_PTR (*)(CWnd* parent);
void SetCdImportRunner(CdImportRunner runner);
bool IsCdImportBuilt();
INT_PTR RunCdImport(CWnd* parent);

// The portable-player import dialog, likewise; after IDOK the files to open
// in wave editors (none when the user did not ask for it).
using PodImportRunner = INT_PTR (*)(CWnd* parent, std::vector<std::string>* filesToOpen);
void SetPodImportRunner(PodImportRunner runner);
bool IsPodImportBuilt();
INT_PTR RunPodImport(CWnd* parent, std::vector<std::string>* filesToOpen);

// The restoration chain's preview: the effect panels register their
// window's query; without it nothing previews.
using RestorationPreviewQuery = bool (*)();
void SetRestorationPreviewQuery(RestorationPreviewQuery query);
BOOL IsRestorationPreviewPlaying();
