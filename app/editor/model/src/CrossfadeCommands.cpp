#include "editor/CrossfadeCommands.h"

#include "WorkFileRewrite.h"
#include "document/EditClipboard.h"
#include "editor/EditCommands.h"
#include "editor/MixerStateLink.h"
#include "editor/WaveEditorModel.h"
#include "resource_document.h"
#include "resource_editor_model.h"

#include "winui/WinApp.h"

#include <algorithm>
#include <cstdio>

namespace {

std::int64_t JointFrames(const WaveEditorModel& model, const CrossfadeSettings& settings)
{
    return static_cast<std::int64_t>(settings.milliseconds) * model.GetSampleRate() / 1000;
}

// The joint file in place of from .. to in the edited channels; a single
// channel of a stereo document keeps the length, its list padded with silence.
void SpliceJoint(WaveEditorModel& model, std::int64_t from, std::int64_t to, const std::string& path)
{
    WaveDocument& doc = model.Document();
    const int channel = model.EditChannel();
    if (channel == DOC_CHANNEL_BOTH || doc.GetChannels() < 2) {
        doc.ReplaceRange(from, to, path.c_str(), DOC_CHANNEL_LEFT, true, true);
        if (doc.GetChannels() >= 2)
            doc.ReplaceRange(from, to, path.c_str(), DOC_CHANNEL_RIGHT, false, true);
        return;
    }
    doc.ReplaceRange(from, to, path.c_str(), channel, false, true);
    doc.PadChannelsToLength();
}

// Markers of an overlap of before frames ahead of at and after frames
// behind it: the shorter side's markers keep their place from the joint's
// start, later markers move left by the overlap.
void FoldOverlapMarkers(WaveEditorModel& model, std::int64_t at, std::int64_t before, std::int64_t after)
{
    MarkInfoAry moved;
    std::int64_t start = at - before;
    if (before < after) {
        model.CopyMarkersInRange(at - before, at - 1, &moved);
        model.RemoveMarkersInRange(at - before, at - 1);
    } else {
        model.CopyMarkersInRange(at, at + after - 1, &moved);
        model.RemoveMarkersInRange(at, at + after - 1);
        start = at - after;
    }
    model.InsertMarkersAt(start, 0, moved);
}

bool RenderJoint(const WaveDocument& a, std::int64_t aFrom, std::int64_t aTo, const WaveDocument& b,
                 std::int64_t bFrom, std::int64_t bTo, double curve, std::string* path)
{
    *path = NewWorkFileName(false);
    if (path->empty())
        return false;
    if (!RenderCrossfadeToFile(*path, a, aFrom, aTo, curve, b, bFrom, bTo, curve)) {
        AfxMessageBox(IDS_EDIT_WRITE_FAILED, MB_OK);
        return false;
    }
    return true;
}

} // namespace

int CutWithCrossfade(WaveEditorModel& model, const CrossfadeSettings& settings)
{
    if (!model.HasSelection())
        return 0;
    std::int64_t s = 0, e = 0;
    model.GetSelection(&s, &e, nullptr);
    WaveDocument& doc = model.Document();
    const std::int64_t joint = JointFrames(model, settings);
    const std::int64_t l = std::min(joint, s);
    const std::int64_t g = std::min(joint, doc.GetLength() - e);
    std::string path;
    if ((l > 0 || g > 0) && !RenderJoint(doc, s - l, s, doc, e, e + g, settings.Curve(), &path))
        return 0;
    model.modified = true;
    CaptureMixerState(model);
    model.PushUndo(IDS_UNDO_CUT);
    const bool both = model.EditsBothChannels();
    MarkInfoAry travelling;
    model.CopyMarkersInRange(s, e - 1, &travelling);
    GetEditorClipboard().Cut(doc, &travelling, both, s, e, model.EditChannel());
    if (both)
        model.RemoveMarkersInRange(s, e - 1);
    model.ClearSelection();
    if (l > 0 || g > 0)
        SpliceJoint(model, s - l, s + g, path);
    if (l > 0 && g > 0 && both)
        FoldOverlapMarkers(model, s, l, g);
    model.NotifyDocumentChanged(false);
    return 1;
}

int PasteWithCrossfade(WaveEditorModel& model, const CrossfadeSettings& settings, bool overwrite)
{
    EditClipboard& clip = GetEditorClipboard();
    PasteStart start;
    if (!BeginPaste(model, overwrite, &start))
        return 0;
    WaveDocument& doc = model.Document();
    const bool wasEmpty = start.wasEmpty;
    const std::int64_t cursor = start.cursor;
    const std::int64_t s = start.selectionStart, e = start.selectionEnd;
    const int channel = start.channel;
    const std::int64_t n = start.clipLength;
    const bool selection = start.HasSelection();
    WaveDocument clipDoc("", 0, doc.GetRate(), doc.GetBits(), doc.GetChannels());
    MarkInfoAry none;
    clip.Paste(clipDoc, &none, false, 0, doc.GetChannels() >= 2 ? DOC_CHANNEL_BOTH : DOC_CHANNEL_LEFT);
    const std::int64_t joint = JointFrames(model, settings);
    const std::int64_t h = selection ? s : cursor;
    const std::int64_t tailAt = selection ? e : cursor;
    const std::int64_t l1 = std::min(joint, h);
    const std::int64_t k = std::min(joint, n / 2);
    const std::int64_t t = std::min(joint, doc.GetLength() - tailAt);
    std::string head, tail;
    if ((l1 > 0 || k > 0) && !RenderJoint(doc, h - l1, h, clipDoc, 0, k, settings.Curve(), &head))
        return 0;
    if ((k > 0 || t > 0) && !RenderJoint(clipDoc, n - k, n, doc, tailAt, tailAt + t, settings.Curve(), &tail)) {
        if (!head.empty())
            std::remove(head.c_str());
        return 0;
    }
    CaptureMixerState(model);
    if (!doc.CanGrowBy(n))
        return 0;
    model.PushUndo(IDS_UNDO_PASTE);
    model.modified = true;
    const bool both = model.EditsBothChannels();
    MarkInfoAry pasted;
    std::int64_t p = 0;
    if (selection) {
        if (both)
            model.RemoveMarkersInRange(s, e - 1);
        DeleteDocumentRange(&doc, s, e, model.EditChannel());
        clip.Paste(doc, &pasted, both, s, model.EditChannel());
        if (both)
            model.InsertMarkersAt(s, n, pasted);
        model.SetSelection(s, s + n, channel);
        p = s + n;
    } else {
        clip.Paste(doc, &pasted, both, cursor, model.EditChannel());
        if (both)
            model.InsertMarkersAt(cursor, n, pasted);
        p = cursor + n;
    }
    if (!head.empty()) {
        SpliceJoint(model, h - l1, h + k, head);
        if (l1 > 0 && k > 0 && both)
            FoldOverlapMarkers(model, h, l1, k);
        p -= std::min(l1, k);
    }
    if (!tail.empty()) {
        SpliceJoint(model, p - k, p + t, tail);
        if (k > 0 && t > 0 && both)
            FoldOverlapMarkers(model, p, k, t);
    }
    model.NotifyDocumentChanged(wasEmpty);
    return 1;
}
