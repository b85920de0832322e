#include "editor/TransportPlan.h"

#include "document/EditClipboard.h"
#include "editor/WaveEditorModel.h"

PlayPlan PlanPlayback(WaveEditorModel& model, const PlaySettings& settings, bool jog, bool jogBackwards)
{
    PlayPlan plan;
    const std::int64_t cursor = model.GetCursorFrame();
    std::int64_t s = 0, e = 0;
    model.GetSelection(&s, &e, nullptr);
    if (model.HasSelection()) {
        plan.loop = settings.selectLoopPlay;
        plan.fromCursor = !settings.selectStartPlay && cursor != s && cursor != e;
        plan.start = s;
        plan.end = e;
    } else {
        std::int64_t rs = -1, re = -1;
        model.GetPlayRange(&rs, &re);
        if (rs == -1 || re == -1) {
            plan.start = cursor;
            plan.end = kPlayToEnd;
        } else {
            plan.end = re;
            plan.start = rs <= cursor && cursor <= re ? cursor : rs;
        }
    }
    model.lastAutomationWrite[0] = model.lastAutomationWrite[1] = -1;
    if (plan.start >= model.GetLength() && !jog && !jogBackwards)
        return plan;
    if (plan.start == plan.end)
        return plan;
    if (plan.fromCursor) {
        if (!BuildPlaybackDocument(model, plan.loop))
            return plan;
        plan.start = 0;
        plan.end = model.PlaybackDocument().GetLength();
        plan.transportStart = cursor;
    } else {
        plan.transportStart = plan.start;
    }
    switch (model.GetSelectionChannel()) {
    case SELECT_LEFT:
        plan.levels = kLevelsLeftOnly;
        break;
    case SELECT_RIGHT:
        plan.levels = kLevelsRightOnly;
        break;
    default:
        plan.levels = kLevelsBoth;
        break;
    }
    plan.passCount = plan.loop ? 0 : 1;
    plan.play = true;
    return plan;
}

bool BuildPlaybackDocument(WaveEditorModel& model, bool loop)
{
    if (!model.HasSelection())
        return false;
    std::int64_t s = 0, e = 0;
    model.GetSelection(&s, &e, nullptr);
    const std::int64_t cursor = model.GetCursorFrame();
    const WaveDocument& doc = model.Document();
    WaveDocument& playback = model.PlaybackDocument();
    playback.Reset("", doc.GetRate(), doc.GetBits(), 2);
    EditClipboard clip;
    MarkInfoAry none;
    if (!clip.Copy(doc, &none, false, cursor, e, model.EditChannel()) ||
        !clip.Paste(playback, &none, false, 0, DOC_CHANNEL_BOTH))
        return false;
    if (loop && cursor > s) {
        if (!clip.Copy(doc, &none, false, s, cursor, model.EditChannel()) ||
            !clip.Paste(playback, &none, false, e - cursor, DOC_CHANNEL_BOTH))
            return false;
    }
    model.playbackDocumentBuilt = true;
    model.playbackCursor = cursor;
    return true;
}

std::int64_t PlayCursorFor(const WaveEditorModel& model, std::int64_t polled, std::int64_t rangeStart, bool recording,
                           bool final)
{
    std::int64_t base = model.transportStart;
    std::int64_t s = 0, e = 0;
    model.GetSelection(&s, &e, nullptr);
    if (!recording && model.HasSelection()) {
        if (model.playbackDocumentBuilt)
            base = model.playbackCursor;
        else if (rangeStart >= 0)
            base = rangeStart;
    }
    if (final)
        return model.playbackDocumentBuilt ? s : base;
    std::int64_t p = base + polled;
    // The playback document goes on with the part from the selection start.
    if (model.playbackDocumentBuilt && model.HasSelection() && p > e)
        p += s - e;
    return p;
}

std::int64_t ScrubWindowFrames(std::uint32_t rate, int milliseconds)
{
    // MulDiv: the product in 64 bits, rounded half away from zero.
    const std::int64_t product = static_cast<std::int64_t>(rate) * milliseconds;
    return product >= 0 ? (product + 500) / 1000 : (product - 500) / 1000;
}
