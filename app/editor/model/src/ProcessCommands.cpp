#include "editor/ProcessCommands.h"

#include "WorkFileRewrite.h"
#include "document/EditClipboard.h"
#include "editor/DocumentRangeReader.h"
#include "editor/EditCommands.h"
#include "editor/MixerStateLink.h"
#include "editor/WaveEditorModel.h"
#include "resource_document.h"
#include "resource_editor_model.h"

#include "winui/WinApp.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool OrderedSelection(const WaveEditorModel& model, std::int64_t* s, std::int64_t* e)
{
    if (!model.HasSelection())
        return false;
    model.GetSelection(s, e, nullptr);
    return true;
}

// Undo record, then the splice of a written work file.
int CommitWorkFile(WaveEditorModel& model, std::int64_t s, std::int64_t e, const std::string& path, unsigned undoId)
{
    CaptureMixerState(model);
    model.PushUndo(undoId);
    SpliceByChannel(model, s, e, path);
    model.modified = true;
    model.NotifyDocumentChanged(false);
    return 1;
}

// A flattened copy of the selection rewritten block by block.
int RewriteSelection(WaveEditorModel& model, bool backwards, unsigned undoId, const BlockTransform& transform)
{
    std::int64_t s = 0, e = 0;
    if (!OrderedSelection(model, &s, &e))
        return 0;
    const std::string flat = NewWorkFileName(true);
    if (flat.empty() || FlattenSelection(model, flat, s, e, 100.0, 0, 0, -1, -1) != 1)
        return 0;
    const std::string rewritten = NewWorkFileName(true);
    if (rewritten.empty()) {
        std::remove(flat.c_str());
        return 0;
    }
    if (!RewriteWorkFile(flat, rewritten, backwards, transform))
        return 0;
    return CommitWorkFile(model, s, e, rewritten, undoId);
}

bool ReverseFrames(unsigned char* data, std::int64_t bytes, int frameBytes, int)
{
    const std::int64_t frames = bytes / frameBytes;
    std::vector<unsigned char> frame(static_cast<std::size_t>(frameBytes));
    for (std::int64_t a = 0, b = frames - 1; a < b; ++a, --b) {
        std::memcpy(frame.data(), data + a * frameBytes, frameBytes);
        std::memcpy(data + a * frameBytes, data + b * frameBytes, frameBytes);
        std::memcpy(data + b * frameBytes, frame.data(), frameBytes);
    }
    return true;
}

// Little-endian two's complement of width bytes, the most negative value
// going to the largest positive one.
void NegateSample(unsigned char* sample, int width)
{
    if (width == 1) {
        // Unsigned about 128.
        const int b = sample[0];
        sample[0] = static_cast<unsigned char>(b == 128 ? 128 : b == 0 ? 255 : 256 - b);
        return;
    }
    std::int64_t v = 0;
    for (int i = 0; i < width; ++i)
        v |= static_cast<std::int64_t>(sample[i]) << (8 * i);
    const int shift = 64 - 8 * width;
    v = static_cast<std::int64_t>(static_cast<std::uint64_t>(v) << shift) >> shift;
    const std::int64_t top = (std::int64_t{1} << (8 * width - 1)) - 1;
    const std::int64_t negated = v == -top - 1 ? top : -v;
    for (int i = 0; i < width; ++i)
        sample[i] = static_cast<unsigned char>(static_cast<std::uint64_t>(negated) >> (8 * i));
}

bool InvertSamples(unsigned char* data, std::int64_t bytes, int frameBytes, int channels)
{
    const int width = channels > 0 ? frameBytes / channels : 0;
    if (width < 1 || width > 4)
        return false;
    for (std::int64_t at = 0; at + width <= bytes; at += width)
        NegateSample(data + at, width);
    return true;
}

} // namespace

int ApplyGainToSelection(WaveEditorModel& model, double gain, unsigned undoId, double curve, int fadeOut,
                         int startLevel, int endLevel)
{
    std::int64_t s = 0, e = 0;
    if (!OrderedSelection(model, &s, &e))
        return 0;
    const std::string path = NewWorkFileName(false);
    if (path.empty() || FlattenSelection(model, path, s, e, gain, curve, fadeOut, startLevel, endLevel) != 1)
        return 0;
    return CommitWorkFile(model, s, e, path, undoId);
}

int NormalizeSelection(WaveEditorModel& model, double target)
{
    std::int64_t s = 0, e = 0;
    if (!OrderedSelection(model, &s, &e))
        return 0;
    const bool stereo = model.Document().GetChannels() >= 2;
    const int channel = model.GetSelectionChannel();
    const bool scanLeft = !stereo || channel != SELECT_RIGHT;
    const bool scanRight = stereo && channel != SELECT_LEFT;
    // Each segment is measured in the channel it delivers, not its source's first.
    DocumentRangeReader reader(&model.Document(), s, e);
    if (!reader.Open())
        return 0;
    constexpr std::int64_t kFrames = 4096;
    std::vector<std::int16_t> left(kFrames), right(kFrames);
    int peak = 0;
    while (reader.FramesRead() < e - s) {
        int lmax = 0, lmin = 0, rmax = 0, rmin = 0;
        const std::int64_t got = stereo ? reader.ReadFrames(kFrames, left.data(), &lmax, &lmin, right.data(), &rmax,
                                                            &rmin)
                                        : reader.ReadFrames(kFrames, left.data(), &lmax, &lmin, nullptr, nullptr,
                                                            nullptr);
        if (got <= 0)
            break;
        if (scanLeft)
            peak = std::max({peak, std::abs(lmax), std::abs(lmin)});
        if (scanRight)
            peak = std::max({peak, std::abs(rmax), std::abs(rmin)});
    }
    const bool sourceError = reader.HasSourceError();
    reader.Close();
    if (sourceError) {
        AfxMessageBox(IDS_EDIT_SOURCE_NOT_FOUND, MB_OK | MB_ICONERROR);
        return 0;
    }
    if (peak == 0) {
        AfxMessageBox(IDS_EDIT_NORMALIZE_SILENT, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    const double gain = target * 32768.0 / 100.0 * 100.0 / peak;
    return ApplyGainToSelection(model, gain, IDS_UNDO_NORMALIZE, 0, 0, -1, -1);
}

int ReverseSelection(WaveEditorModel& model)
{
    return RewriteSelection(model, true, IDS_UNDO_REVERSE, ReverseFrames);
}

int InvertSelectionPhase(WaveEditorModel& model)
{
    return RewriteSelection(model, false, IDS_UNDO_REVERSE_PHASE, InvertSamples);
}

int ExchangeChannels(WaveEditorModel& model)
{
    std::int64_t s = 0, e = 0;
    if (!OrderedSelection(model, &s, &e) || model.Document().GetChannels() < 2)
        return 0;
    CaptureMixerState(model);
    model.PushUndo(IDS_UNDO_EXCHANGE_CHANNELS);
    EditClipboard clip;
    const MarkInfoAry none;
    MarkInfoAry unused;
    WaveDocument& doc = model.Document();
    const bool done = clip.Cut(doc, &none, false, s, e, DOC_CHANNEL_BOTH) && clip.SwapChannels() &&
                      clip.Paste(doc, &unused, false, s, DOC_CHANNEL_BOTH);
    model.modified = true;
    model.NotifyDocumentChanged(false);
    return done ? 1 : 0;
}

namespace {

bool InsertSilenceOnce(WaveDocument& doc, std::int64_t at, std::int64_t frames, int channel)
{
    if (doc.GetChannels() < 2)
        return doc.InsertSilence(at, frames, DOC_CHANNEL_LEFT, true);
    if (channel == DOC_CHANNEL_BOTH)
        return doc.InsertSilence(at, frames, DOC_CHANNEL_LEFT, true) &&
               doc.InsertSilence(at, frames, DOC_CHANNEL_RIGHT, false);
    if (!doc.InsertSilence(at, frames, channel, true))
        return false;
    doc.PadChannelsToLength();
    return true;
}

} // namespace

int InsertSilence(WaveEditorModel& model, std::int64_t frames, int place, int channel)
{
    WaveDocument& doc = model.Document();
    if (frames <= 0)
        return 0;
    const bool stereo = doc.GetChannels() >= 2;
    if (!stereo || place == SILENCE_AT_END)
        channel = DOC_CHANNEL_BOTH;
    const bool movesMarkers = !stereo || channel == DOC_CHANNEL_BOTH;
    std::vector<int> at; // marker indices, in order
    if (place == SILENCE_AT_DIVISIONS || place == SILENCE_AT_MARKERS) {
        for (int i = 0; i < model.Markers().GetCount(); ++i) {
            if (place == SILENCE_AT_MARKERS || model.Markers().At(i)->type == MARK_DIVISION)
                at.push_back(i);
        }
        if (at.empty())
            return 0;
    }
    // The whole growth is checked first, so no marker moves for a refused insertion.
    const std::int64_t insertions = at.empty() ? 1 : static_cast<std::int64_t>(at.size());
    if (!doc.CanGrowBy(frames * insertions))
        return 0;
    PushInsertSilenceUndo(model);
    bool done = false;
    if (place == SILENCE_AT_CURSOR) {
        const std::int64_t cursor = model.GetCursorFrame();
        done = InsertSilenceOnce(doc, cursor, frames, channel);
        if (done && movesMarkers)
            model.ShiftMarkers(cursor, frames);
    } else if (place == SILENCE_AT_END) {
        done = InsertSilenceOnce(doc, doc.GetLength(), frames, channel);
    } else {
        for (int index : at) {
            const std::int64_t p = model.Markers().At(index)->position;
            done = InsertSilenceOnce(doc, p, frames, channel);
            if (done && movesMarkers)
                model.ShiftMarkers(p + 1, frames);
        }
    }
    if (done) {
        model.modified = true;
        model.NotifyDocumentChanged(false);
    }
    return done ? 1 : 0;
}
