#include "shellui/FrameDialogs.h"

#include "shellui/MainFrame.h"
#include "shellui/FrameServices.h"

IMPLEMENT_DYNAMIC(CQVTCDWriteWnd, CQVTMDIChildWindow)

namespace {
PlaylistWindowMaker g_playlistMaker = nullptr;
CdImportRunner g_cdImportRunner = nullptr;
PodImportRunner g_podImportRunner = nullptr;
BOOL g_cdBurning = FALSE;
BOOL g_cdRipping = FALSE;
} // namespace

BOOL IsCdBurnInProgress()
{
    return g_cdBurning;
}

BOOL IsCdRipInProgress()
{
    return g_cdRipping;
}

void SetCdBurnInProgress(BOOL on)
{
    g_cdBurning = on;
}

void SetCdRipInProgress(BOOL on)
{
    g_cdRipping = on;
}

void SetPlaylistWindowMaker(PlaylistWindowMaker maker)
{
    g_playlistMaker = maker;
}

bool CQVTCDWriteWnd::IsBuilt()
{
    return g_playlistMaker != nullptr;
}

CQVTCDWriteWnd* MakePlaylistWindow()
{
    return g_playlistMaker != nullptr ? g_playlistMaker() : new CQVTCDWriteWnd;
}

void SetCdImportRunner(CdImportRunner runner)
{
    g_cdImportRunner = runner;
}

bool IsCdImportBuilt()
{
    return g_cdImportRunner != nullptr;
}

INT_PTR RunCdImport(CWnd* parent)
{
    return g_cdImportRunner != nullptr ? g_cdImportRunner(parent) : IDCANCEL;
}

void SetPodImportRunner(PodImportRunner runner)
{
    g_podImportRunner = runner;
}

bool IsPodImportBuilt()
{
    return g_podImportRunner != nullptr;
}

INT_PTR RunPodImport(CWnd* parent, std::vector<std::string>* filesToOpen)
{
    return g_podImportRunner != nullptr ? g_podImportRunner(parent, filesToOpen) : IDCANCEL;
}

namespace {
BatchProcessRunner g_batchProcessRunner = nullptr;
PluginSettingsRunner g_pluginSettingsRunner = nullptr;
} // namespace

void SetBatchProcessRunner(BatchProcessRunner runner)
{
    g_batchProcessRunner = runner;
}

bool IsBatchProcessBuilt()
{
    return g_batchProcessRunner != nullptr;
}

INT_PTR RunBatchProcess(CWnd* parent)
{
    return g_batchProcessRunner != nullptr ? g_batchProcessRunner(parent) : IDCANCEL;
}

void SetPluginSettingsRunner(PluginSettingsRunner runner)
{
    g_pluginSettingsRunner = runner;
}

bool IsPluginSettingsBuilt()
{
    return g_pluginSettingsRunner != nullptr;
}

INT_PTR RunPluginSettings(CWnd* parent)
{
    return g_pluginSettingsRunner != nullptr ? g_pluginSettingsRunner(parent) : IDCANCEL;
}

BEGIN_MESSAGE_MAP(CQVTCDWriteWnd, CQVTMDIChildWindow)
ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CQVTCDWriteWnd::CreateWithDrive(CMDIFrameWnd* frame, LPCSTR title)
{
    return Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, rectDefault, frame);
}

void CQVTCDWriteWnd::OnDestroy()
{
    if (CQVTMDIFrame* frame = GetMainFrame(); frame && frame->GetPlaylistWindow() == this)
        frame->ForgetPlaylistWindow();
    CQVTMDIChildWindow::OnDestroy();
}

namespace {
RestorationPreviewQuery PreviewQuery = nullptr;
} // namespace

void SetRestorationPreviewQuery(RestorationPreviewQuery query)
{
    PreviewQuery = query;
}

BOOL IsRestorationPreviewPlaying()
{
    return PreviewQuery && PreviewQuery() ? TRUE : FALSE;
}
