#include "pluginhostui/EffectApply.h"

#include "document/WorkFileNames.h"
#include "editor/MixerStateLink.h"
#include "editor/WaveEditorModel.h"
#include "editorviews/WaveEditorView.h"
#include "VxWaveCore/FormatRecord.h"
#include "pluginhost/PluginHost.h"
#include "document/WaveUndo.h"
#include "resource_pluginhost_ui.h"

#include "winui/WinApp.h"

#include <cstdio>

namespace {

constexpr int kFullLevel = 204;
constexpr int kIntegerPcm = 2;

bool PreviewPluginLost()
{
    PluginHost* host = GetPluginHost();
    if (!host)
        return false;
    PluginInstance* instance = host->GetSlot(kPreviewSlot).instance.get();
    return instance && instance->BridgeLost();
}

} // namespace

int ApplyPreviewEffect(WaveEditorModel& model, CWaveOperationController& controller, const EffectApplyRequest& request,
                       std::string* renderedPath)
{
    WaveDocument& doc = model.Document();
    const CQVTWAVEFORMATEX format(static_cast<WORD>(doc.GetChannels()), doc.GetRate(),
                                  static_cast<WORD>(doc.GetBits()), 0);
    char target[MAX_PATH] = {};
    // Without a target the render would run for nothing: say so and stop.
    if (MakeWorkTempFileName(target, 0) == 0xFFFFFFFFu || target[0] == '\0') {
        AfxMessageBox(IDS_EFFECT_NO_WORK_FILE, MB_OK | MB_ICONERROR);
        return 0;
    }
    const int left = request.channelMode == kEffectRightOnly ? 0 : kFullLevel;
    const int right = request.channelMode == kEffectLeftOnly ? 0 : kFullLevel;
    const std::int64_t start = request.start < 0 ? 0 : request.start;
    const std::int64_t end = request.end < 0 ? doc.GetLength() : request.end;

    if (PluginHost* host = GetPluginHost()) {
        host->StartPreviewProcessing();
        host->SetPreviewTotalSamples(end - start);
    }
    const int result = controller.RenderDocument(target, &format, &doc, 1, 1, start, end, left, right, nullptr,
                                                 kFullLevel, kFullLevel, doc.GetChannels(), 1, request.progress,
                                                 request.progressContext, nullptr, 0, 0, 1, 0, 0);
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
    // A bridge that died part-way rendered silence from there on: that is
    // no result to put into the document.
    if (PreviewPluginLost()) {
        CString message;
        message.Format(IDS_EFFECT_PLUGIN_LOST, request.pluginName.c_str());
        AfxMessageBox(message, MB_OK | MB_ICONERROR);
        std::remove(target);
        return 0;
    }

    CaptureMixerState(model);
    PushUndoRecord(&model.Undo(), &doc, &model.Markers(), start, end, static_cast<DWORD>(model.GetSelectionChannel()),
                   model.MixerBlob().empty() ? nullptr : model.MixerBlob().data(),
                   static_cast<int>(model.MixerBlob().size()), &model.Automation(), IDS_UNDO_EFFECT,
                   request.pluginName.c_str());

    std::uint32_t rate = 0;
    std::uint16_t channels = 0, bits = 0;
    std::int64_t frames = 0, offset = 0;
    const int kind = GetWaveFileFormat(target, &rate, &channels, &bits, &frames, &offset);
    // A shorter result of one channel of a stereo document keeps the length.
    const bool changeLength = !(kind == kIntegerPcm && doc.GetChannels() == 2 && frames < end - start);
    switch (request.channelMode) {
    case kEffectLeftOnly:
        doc.ReplaceRange(start, end, target, DOC_CHANNEL_LEFT, changeLength, true);
        break;
    case kEffectRightOnly:
        doc.ReplaceRange(start, end, target, DOC_CHANNEL_RIGHT, changeLength, true);
        break;
    default:
        doc.ReplaceRange(start, end, target, DOC_CHANNEL_LEFT, true, true);
        if (doc.GetChannels() == 2)
            doc.ReplaceRange(start, end, target, DOC_CHANNEL_RIGHT, false, true);
        break;
    }
    const std::int64_t newEnd = start + frames;
    model.RemapMarkers(start, end, newEnd);
    model.SetSelection(start, newEnd, SELECT_KEEP);
    doc.PadChannelsToLength();
    model.NotifyDocumentChanged(false);
    model.modified = true;
    if (PluginHost* host = GetPluginHost())
        host->ResetPreviewPlugin();
    if (renderedPath)
        *renderedPath = target;
    return 1;
}
