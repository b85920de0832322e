#include "AppHandOver.h"

#include "shellui/AppObject.h"
#include "shellui/DialogBases.h"
#include "shellui/FrameHandOver.h"
#include "shellui/MainFrame.h"
#include "shellui/WaveEditor.h"

#include "resource_app.h"
#include "shell/HandOver.h"

void HandOverToRunningInstance(const std::vector<std::string>& paths)
{
    std::vector<std::string> refused;
    const HandOverResult result = HandOverToFirstInstance(paths, &refused);
    // Told here as a first start tells it: the running instance never sees them.
    for (const std::string& path : refused)
        ShowErrorWithText(IDS_OPEN_PATH_TOO_LONG, path.c_str());
    if (result == HandOverResult::NoFirstInstance)
        ShowMessageBox(nullptr, IDS_SECOND_INSTANCE_IN_USE, 0, MB_OK | MB_ICONEXCLAMATION);
    else if (result == HandOverResult::NotAnswering)
        ShowMessageBox(nullptr, IDS_FIRST_INSTANCE_NOT_ANSWERING, 0, MB_OK | MB_ICONEXCLAMATION);
}

void CQVTMDIApp::StartHandOverReceiver(CQVTMDIFrame* frame)
{
    handOverSink_ = std::make_unique<MainFrameHandOverSink>(frame->m_hWnd);
    handOverReceiver_ = std::make_unique<HandOverReceiver>();
    // Without the endpoint later starts find no instance and say so.
    handOverReceiver_->Start(instanceMutex_, *handOverSink_);
}

void CQVTMDIApp::StopHandOverReceiver()
{
    if (handOverReceiver_)
        handOverReceiver_->Stop();
    handOverReceiver_.reset();
    handOverSink_.reset();
}
