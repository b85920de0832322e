#include "effectpanels/ChainApply.h"

#include "document/WaveUndo.h"
#include "document/WorkFileNames.h"
#include "editor/MixerStateLink.h"
#include "editor/WaveEditorModel.h"
#include "editorviews/WaveEditorView.h"
#include "VxWaveCore/FormatRecord.h"
#include "resource_effectpanels.h"
#include "resource_pluginhost_ui.h"

#include "winui/WinApp.h"

#include <cstdio>

namespace {

constexpr int kFullLevel = 204;
constexpr int kIntegerPcm = 2;
constexpr int kRestorationChain = 2;

} // namespace

int CheckRestorationRate(std::uint32_t rate)
{
    if (rate < 44100)
        return IDS_RESTORATION_RATE_TOO_LOW;
    if (rate > 192000)
        return IDS_RESTORATION_RATE_TOO_HIGH;
    return 0;
}

int ApplyRestorationChain(WaveEditorModel& model, CWaveOperationController& controller,
                          const ChainApplyRequest& request)
{
    WaveDocument& doc = model.Document();
    switch (CheckRestorationRate(doc.GetRate())) {
    case IDS_RESTORATION_RATE_TOO_LOW:
        AfxMessageBox(IDS_RESTORATION_RATE_TOO_LOW, MB_OK | MB_ICONWARNING);
        return 0;
    case IDS_RESTORATION_RATE_TOO_HIGH: {
        CString text;
        text.Format(IDS_RESTORATION_RATE_TOO_HIGH, 192000);
        AfxMessageBox(text, MB_OK);
        return 0;
    }
    default:
        break;
    }
    const CQVTWAVEFORMATEX format(static_cast<WORD>(doc.GetChannels()), doc.GetRate(),
                                  static_cast<WORD>(doc.GetBits()), 0);
    char target[MAX_PATH] = {};
    if (MakeWorkTempFileName(target, 0) == 0xFFFFFFFFu || target[0] == '\0') {
        AfxMessageBox(IDS_EFFECT_NO_WORK_FILE, MB_OK | MB_ICONERROR);
        return 0;
    }
    const int left = request.channelMode == 2 ? 0 : kFullLevel;
    const int right = request.channelMode == 1 ? 0 : kFullLevel;
    const bool selection = request.start >= 0 && request.end >= 0;
    const std::int64_t start = request.start < 0 ? 0 : request.start;
    const std::int64_t end = request.end < 0 ? doc.GetLength() : request.end;

    // The caller's progress function shows the render (the window's wait
    // dialog); the controller's own display would be a second one.
    const int result = controller.RenderDocument(target, &format, &doc, 1, 1, start, end, left, right, nullptr,
                                                 kFullLevel, kFullLevel, doc.GetChannels(), 1, request.progress,
                                                 request.progressContext, nullptr, 0, 0, kRestorationChain, 0, 0);
    if (result == kOperationCancelled) {
        std::remove(target);
        return 2;
    }
    if (result <= 0) {
        char text[256] = {};
        controller.GetOperationErrorText(result, text, sizeof text);
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        std::remove(target);
        return 0;
    }

    CaptureMixerState(model);
    PushUndoRecord(&model.Undo(), &doc, &model.Markers(), start, end, static_cast<DWORD>(model.GetSelectionChannel()),
                   model.MixerBlob().empty() ? nullptr : model.MixerBlob().data(),
                   static_cast<int>(model.MixerBlob().size()), &model.Automation(), IDS_UNDO_RESTORATION);

    std::uint32_t rate = 0;
    std::uint16_t channels = 0, bits = 0;
    std::int64_t frames = 0, offset = 0;
    const int kind = GetWaveFileFormat(target, &rate, &channels, &bits, &frames, &offset);
    const bool shorter = selection && kind == kIntegerPcm && doc.GetChannels() == 2 && frames < end - start;
    const bool changeLength = selection ? !shorter : true;
    switch (request.channelMode) {
    case 1:
        doc.ReplaceRange(start, end, target, DOC_CHANNEL_LEFT, changeLength, true);
        break;
    case 2:
        doc.ReplaceRange(start, end, target, DOC_CHANNEL_RIGHT, changeLength, true);
        break;
    default:
        doc.ReplaceRange(start, end, target, DOC_CHANNEL_LEFT, true, true);
        if (doc.GetChannels() == 2)
            doc.ReplaceRange(start, end, target, DOC_CHANNEL_RIGHT, false, true);
        break;
    }
    doc.PadChannelsToLength();
    model.NotifyDocumentChanged(false);
    model.modified = true;
    return 1;
}
