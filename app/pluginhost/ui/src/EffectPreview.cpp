#include "pluginhostui/EffectPreview.h"

#include "editor/WaveEditorModel.h"
#include "playback/OperationRequest.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/DeviceSettings.h"
#include "pluginhost/PluginHost.h"
#include "resource_editor_window.h"
#include "resource_import.h"
#include "shellui/ProgressDialogs.h"
#include "shellui/RenderWaitProgress.h"
#include "VxWaveCore/FormatRecord.h"
#include "winui/Session.h"


namespace {

constexpr DWORD kFullLevel = 204;

void ClearPlaying(WaveEditorModel& model)
{
    model.previewing = false;
    model.transportRunning = false;
}

} // namespace

bool EffectPreviewRun::Start(EffectDialogOwner& owner, CWnd& window, const EffectRange& range)
{
    if (running_)
        return true;
    CWaveOperationController* controller = owner.EffectController();
    if (!controller)
        return false;
    WaveEditorModel& model = owner.EffectModel();
    WaveDocument& doc = model.Document();
    const CQVTWAVEFORMATEX format(doc.GetChannels(), static_cast<DWORD>(GetOutputSampleRateSetting()),
                                  static_cast<WORD>(GetOutputBitsSetting()), 0);
    const std::int64_t start = range.start < 0 ? 0 : range.start;
    const std::int64_t end = range.end < 0 ? doc.GetLength() : range.end;
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.document = &doc;
    request.rangeStart = start;
    request.rangeEnd = end;
    request.playEnd = kOpenEnd;
    request.loopCount = 1;
    const DWORD left = range.channelMode == kEffectRightOnly ? 0 : kFullLevel;
    const DWORD right = range.channelMode == kEffectLeftOnly ? 0 : kFullLevel;
    request.levels = right << 16 | left;
    request.useMainEffect = 1;
    request.hostChain = 1;
    request.deviceIndex = GetOutputDeviceId();
    request.format = &format;
    request.notifyWindow = window.m_hWnd;
    if (PluginHost* host = GetPluginHost()) {
        host->StartPreviewProcessing();
        host->SetPreviewTotalSamples(-1);
    }
    const int result = controller->StartOutputOperation(&request, 1);
    if (result < 1) {
        char text[200] = {};
        controller->GetOperationErrorText(result, text, sizeof text);
        AfxMessageBox(text, MB_OK);
        return false;
    }
    model.previewing = true;
    model.transportRunning = true;
    running_ = true;
    window.SetTimer(kCursorTimer, 50, nullptr);
    owner.EffectPreviewChanged(true, start);
    return true;
}

void EffectPreviewRun::Stop(EffectDialogOwner& owner, CWnd& window)
{
    const bool was = running_;
    if (was && window.m_hWnd)
        window.KillTimer(kCursorTimer);
    running_ = false;
    if (CWaveOperationController* controller = owner.EffectController())
        controller->StopOutputOperation(TRUE);
    ClearPlaying(owner.EffectModel());
    if (was)
        owner.EffectPreviewChanged(false, 0);
}

void EffectPreviewRun::Finish(EffectDialogOwner& owner, CWnd& window)
{
    const bool was = running_;
    if (was && window.m_hWnd)
        window.KillTimer(kCursorTimer);
    running_ = false;
    if (CWaveOperationController* controller = owner.EffectController()) {
        int writeOk = 1;
        controller->StopOperationAndReport(0, kOutputSlot, &writeOk);
    }
    ClearPlaying(owner.EffectModel());
    if (was)
        owner.EffectPreviewChanged(false, 0);
}

int ApplyEffectWithProgress(EffectDialogOwner& owner, CWnd* waitParent, const EffectRange& range,
                            const std::string& pluginName)
{
    CWaveOperationController* controller = owner.EffectController();
    if (!controller)
        return 0;
    CQVTWaitDlg wait(IDS_SAVE_PROCESS_EFFECT, IDS_IMPORT_CLICK_CANCEL, waitParent, TRUE);
    RenderWaitWatch watch(wait);
    winui::PumpPendingMessages();
    EffectApplyRequest request;
    request.start = range.start;
    request.end = range.end;
    request.channelMode = range.channelMode;
    request.pluginName = pluginName;
    request.progress = RenderWaitProgress;
    request.progressContext = &watch;
    const int result = ApplyPreviewEffect(owner.EffectModel(), *controller, request);
    wait.Close();
    return result;
}
