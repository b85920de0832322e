#include "RenderedSamples.h"
#include "WorkFileRewrite.h"
#include "document/SampleFileBuffer.h"
#include "editor/DocumentRangeReader.h"
#include "editor/MixerStateLink.h"
#include "editor/ProcessCommands.h"
#include "editor/WaveEditorModel.h"
#include "resource_document.h"
#include "resource_editor_model.h"

#include "VxWaveCore/FormatRecord.h"
#include "VxWaveCore/MultiFormatWriter.h"
#include "winui/CString.h"
#include "winui/WinApp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The largest positive value and the magnitude of the most negative one.
std::int64_t PositiveTop(int bits)
{
    switch (bits) {
    case 8:
        return 127;
    case 16:
        return 32767;
    case 24:
        return 8388607;
    case 32:
        return 2147483647;
    default:
        return 0;
    }
}

std::int64_t NegativeTop(int bits) { return PositiveTop(bits) ? PositiveTop(bits) + 1 : 0; }

// The percentage of a channel's mean (16-bit units) worth reporting in the
// document's bits, 0 when it is below one unit of them.
void OffsetOfMean(double mean, int bits, double* percent, bool* positive)
{
    *percent = 0.0;
    *positive = true;
    if (mean >= 1.0) {
        const double p = mean / 32767.0 * 100.0;
        if (std::trunc(static_cast<double>(PositiveTop(bits)) * p / 100.0) > 0)
            *percent = p;
    } else if (mean <= -1.0) {
        const double p = mean * std::ldexp(1.0, -15) * 100.0;
        *positive = false;
        if (std::trunc(static_cast<double>(NegativeTop(bits)) * p / 100.0) < 0)
            *percent = p;
    }
}

// A copy of 0 .. length of the document with each channel's offset (percent
// of its full scale, signed) added and clamped.
bool WriteDcCorrectedFile(const WaveEditorModel& model, const std::string& path, const DcOffset& offset)
{
    const WaveDocument& doc = model.Document();
    const int bits = doc.GetBits();
    const int channels = doc.GetChannels() >= 2 ? 2 : 1;
    const std::int64_t length = doc.GetLength();
    const int slot = RenderedSlotBytes(bits);
    const int fileWidth = bits / 8;
    std::int64_t add[2];
    for (int c = 0; c < 2; ++c) {
        // The offset removed is the measured one, negated.
        const double p = -offset.percent[c];
        const std::int64_t top = offset.positive[c] ? PositiveTop(bits) : NegativeTop(bits);
        add[c] = static_cast<std::int64_t>(std::trunc(static_cast<double>(top) * p / 100.0));
    }
    CQVTWAVEFORMATEX format(static_cast<WORD>(channels), doc.GetRate(), static_cast<WORD>(bits), 0);
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    if (!CreateOutputWaveFile(path.c_str(), &format, &writer, 0, 1, FALSE, nullptr))
        return false;
    constexpr std::int64_t kFrames = 4096;
    std::vector<unsigned char> rendered(static_cast<std::size_t>(kFrames * slot * channels));
    std::vector<unsigned char> out;
    const std::int64_t low = -NegativeTop(bits), high = PositiveTop(bits);
    bool ok = true;
    for (std::int64_t from = 0; ok && from < length; from += kFrames) {
        const std::int64_t n = std::min(kFrames, length - from);
        ok = doc.ReadFrames(from, from + n, rendered.data(), static_cast<std::int64_t>(rendered.size()), 3);
        out.clear();
        for (std::int64_t i = 0; ok && i < n * channels; ++i) {
            const int c = static_cast<int>(i % channels);
            AppendFileSample(out, bits, std::clamp(LoadRenderedSample(&rendered[i * slot], bits) + add[c], low, high));
        }
        const std::int64_t bytes = n * fileWidth * channels;
        ok = ok && wvWriteMultiFile_D(&writer, out.data(), bytes) == bytes;
    }
    ok = CloseOutputWaveFile(&writer, nullptr, 0, nullptr, 0, nullptr) != 0 && ok;
    if (!ok)
        std::remove(path.c_str());
    return ok;
}

} // namespace

bool MeasureDcOffset(const WaveEditorModel& model, DcOffset* offset)
{
    const WaveDocument& doc = model.Document();
    const std::int64_t length = doc.GetLength();
    *offset = DcOffset{};
    if (length <= 0)
        return false;
    const bool stereo = doc.GetChannels() >= 2;
    DocumentRangeReader reader(&doc, 0, length);
    if (!reader.Open())
        return false;
    constexpr std::int64_t kFrames = 4096;
    std::vector<std::int16_t> left(kFrames), right(kFrames);
    std::int64_t sum[2] = {0, 0};
    while (reader.FramesRead() < length) {
        int a = 0, b = 0, c = 0, d = 0;
        const std::int64_t got = stereo ? reader.ReadFrames(kFrames, left.data(), &a, &b, right.data(), &c, &d)
                                        : reader.ReadFrames(kFrames, left.data(), &a, &b, nullptr, nullptr, nullptr);
        if (got <= 0)
            break;
        for (std::int64_t i = 0; i < got; ++i) {
            sum[0] += left[static_cast<std::size_t>(i)];
            if (stereo)
                sum[1] += right[static_cast<std::size_t>(i)];
        }
    }
    reader.Close();
    for (int c = 0; c < (stereo ? 2 : 1); ++c)
        OffsetOfMean(static_cast<double>(sum[c]) / static_cast<double>(length), doc.GetBits(), &offset->percent[c],
                     &offset->positive[c]);
    return true;
}

int RemoveDcOffset(WaveEditorModel& model)
{
    DcOffset offset;
    if (!MeasureDcOffset(model, &offset))
        return 0;
    if (!offset.Any()) {
        AfxMessageBox(IDS_EDIT_NO_DC_OFFSET, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    const bool stereo = model.Document().GetChannels() >= 2;
    CString question;
    if (stereo)
        question.Format(IDS_EDIT_DC_OFFSET_STEREO, offset.percent[0], offset.percent[1]);
    else
        question.Format(IDS_EDIT_DC_OFFSET_MONO, offset.percent[0]);
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    const std::string path = NewWorkFileName(false);
    CaptureMixerState(model);
    if (path.empty() || !WriteDcCorrectedFile(model, path, offset)) {
        AfxMessageBox(IDS_EDIT_WRITE_FAILED, MB_OK);
        return 0;
    }
    const std::int64_t length = model.GetLength();
    model.modified = true;
    PushUndoRecord(&model.Undo(), &model.Document(), &model.Markers(), -1, -1,
                   static_cast<DWORD>(model.GetSelectionChannel()),
                   model.MixerBlob().empty() ? nullptr : model.MixerBlob().data(),
                   static_cast<int>(model.MixerBlob().size()), &model.Automation(), IDS_UNDO_REMOVE_DC);
    model.Document().ReplaceRange(0, length, path.c_str(), DOC_CHANNEL_LEFT, true, true);
    if (stereo)
        model.Document().ReplaceRange(0, length, path.c_str(), DOC_CHANNEL_RIGHT, false, true);
    model.NotifyDocumentChanged(false);
    return 1;
}
