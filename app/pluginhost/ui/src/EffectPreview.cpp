#include "pluginhostui/EffectPreview.h"

#include "editor/TransportPlan.h"
#include "editor/WaveEditorModel.h"
#include "playback/OperationRequest.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/DeviceSettings.h"
#include "pluginhost/PluginHost.h"
#include "resource_editor_window.h"
#include "resource_import.h"
#include "shellui/OptionsAppAccess.h"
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
    model.playbackDocumentBuilt = false;
}

} // namespace

EffectPreviewPlan PlanEffectPreview(WaveEditorModel& model, const EffectRange& range, bool selectStartPlay)
{
    WaveDocument& doc = model.Document();
    EffectPreviewPlan plan;
    plan.source = &doc;
    plan.start = range.start < 0 ? 0 : range.start;
    plan.end = range.end < 0 ? doc.GetLength() : range.end;
    plan.origin = plan.start;
    plan.rate = IsAsioOutputSelected() ? doc.GetRate() : static_cast<DWORD>(GetOutputSampleRateSetting());
    const std::int64_t cursor = model.GetCursorFrame();
    // A failed build plays the plain range.
    if (!selectStartPlay && cursor > plan.start && cursor < plan.end && BuildPlaybackDocument(model, true)) {
        plan.source = &model.PlaybackDocument();
        plan.start = 0;
        plan.end = plan.source->GetLength();
        plan.origin = cursor;
    }
    return plan;
}

bool EffectPreviewRun::Start(EffectDialogOwner& owner, CWnd& window, const EffectRange& range)
{
    if (running_)
        return true;
    CWaveOperationController* controller = owner.EffectController();
    if (!controller)
        return false;
    WaveEditorModel& model = owner.EffectModel();
    const EffectPreviewPlan plan = PlanEffectPreview(model, range, OptionsStartupSettings().SelectStartPlay != 0);
    const CQVTWAVEFORMATEX format(plan.source->GetChannels(), plan.rate, static_cast<WORD>(GetOutputBitsSetting()),
                                  0);
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.document = plan.source;
    request.rangeStart = plan.start;
    request.rangeEnd = plan.end;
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
        model.playbackDocumentBuilt = false;
        return false;
    }
    model.previewing = true;
    model.transportRunning = true;
    running_ = true;
    window.SetTimer(kCursorTimer, 50, nullptr);
    owner.EffectPreviewChanged(true, plan.origin);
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
