#include "dialogs/DialogPreview.h"

#include "VxWaveCore/FormatRecord.h"
#include "playback/WaveOperationController.h"
#include "playbackdevices/DeviceSettings.h"
#include "shellui/AppObject.h"
#include "winui/afxwin.h"

namespace {

CWaveOperationController* Controller()
{
    CQVTMDIApp* app = GetQvtApp();
    return app ? app->GetAudioController() : nullptr;
}

} // namespace

bool DialogPreview::Start(CWnd* owner, const PreviewRequest& preview)
{
    CWaveOperationController* controller = Controller();
    if (!controller || running_)
        return false;
    const CQVTWAVEFORMATEX format(2, static_cast<DWORD>(GetOutputSampleRateSetting()),
                                  static_cast<WORD>(GetOutputBitsSetting()), 0);
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.document = preview.document;
    request.sourceFile = preview.sourceFile;
    request.deviceIndex = GetOutputDeviceId();
    request.format = preview.sourceFormat ? preview.sourceFormat : &format;
    request.rangeStart = preview.start;
    request.rangeEnd = preview.end;
    request.loopCount = preview.loopCount;
    request.notifyWindow = owner ? owner->m_hWnd : nullptr;
    request.levels = preview.levels;
    request.overlay = preview.overlay;
    request.overlayOffset = preview.overlayOffset;
    request.overlayLevels = preview.overlayLevels;
    request.overlayMixMode = preview.overlayChannel;
    const int result = controller->StartOutputOperation(&request);
    if (result <= 0) {
        char text[200] = {};
        controller->GetOperationErrorText(result, text, sizeof text);
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        return false;
    }
    running_ = true;
    return true;
}

void DialogPreview::Stop()
{
    if (!running_)
        return;
    running_ = false;
    if (CWaveOperationController* controller = Controller())
        controller->StopOutputOperation(TRUE);
}

bool DialogPreview::Ended(LPARAM serial)
{
    CWaveOperationController* controller = Controller();
    if (!running_ || !controller || !controller->IsCurrentOperation(kOutputSlot, serial))
        return false;
    running_ = false;
    int writeOk = 0;
    controller->StopOperationAndReport(0, kOutputSlot, &writeOk);
    return true;
}
