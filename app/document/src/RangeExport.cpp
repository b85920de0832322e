#include "document/RangeExport.h"

#include "FrameRender.h"
#include "document/DocumentWriter.h"
#include "document/FadeGain.h"
#include "document/SegmentCursor.h"
#include "document/WaveDocument.h"

#include "shell/WorkFileNames.h"
#include "win32/files.h"

namespace {

constexpr std::int64_t kProgressInterval = 2000;

void DeletePeakFileOf(const char* path)
{
    char peak[MAX_PATH];
    if (MakePeakFilePath(peak, path))
        DeleteFileA(peak);
}

} // namespace

bool ExportRangeWithFades(const WaveDocument& document, const char* outputPath, std::uint32_t start, std::uint32_t end,
                          double gainPercent, int fileKind, double curve, int fadeOut, int levelD, int levelE,
                          RangeExportProgress progress, void* progressRecord, DocumentWriterHost* host)
{
    if (outputPath == nullptr || *outputPath == '\0' || end <= start)
        return false;
    const int bits = document.GetBits();
    const int channels = document.GetChannels() == 2 ? 2 : 1;
    const std::int64_t count = static_cast<std::int64_t>(end) - start;
    DocumentWriterHost quiet;
    DocumentWriterHost& checker = host ? *host : quiet;
    // Free space must stay above the range's bytes.
    if (!checker.CheckWorkSpaceForWrite(count * bits * channels / 8 + 1))
        return false;

    DeletePeakFileOf(outputPath);
    const std::int64_t total = count / kProgressInterval;

    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(channels);
    format.nSamplesPerSec = document.GetRate();
    format.wBitsPerSample = static_cast<WORD>(bits);
    format.nBlockAlign = static_cast<WORD>(bits * channels / 8);
    format.nAvgBytesPerSec = format.nBlockAlign * format.nSamplesPerSec;
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    if (CreateOutputWaveFile(outputPath, &format, &writer, fileKind, 0, FALSE, nullptr) != 1)
        return false;

    SampleFileBuffer out;
    out.Reset(0, TRUE);
    SegmentCursor left(document, DOC_CHANNEL_LEFT);
    SegmentCursor right(document, DOC_CHANNEL_RIGHT);
    bool failed = !left.Start(start, end) || (channels == 2 && !right.Start(start, end));
    bool cancelled = false;
    const int silence = bits == 8 ? 128 : 0;
    for (std::int64_t i = 0; !failed && i < count && left.HasFrame(); ++i) {
        const double factor = FadeGainPercent(i, count, curve, fadeOut != 0, levelD, levelE, gainPercent);
        WriteSample(out, writer, RenderSample(left, factor, GainRounding::TowardZero, bits, channels), bits);
        if (channels == 2) {
            const int value =
                right.HasFrame() ? RenderSample(right, factor, GainRounding::TowardZero, bits, channels) : silence;
            WriteSample(out, writer, value, bits);
        }
        failed = left.SourceFailed() || right.SourceFailed();
        if (!failed && (i + 1) % kProgressInterval == 0 && progress &&
            progress(progressRecord, (i + 1) / kProgressInterval, total) == 0) {
            cancelled = true;
            break;
        }
    }
    failed = failed || left.SourceFailed() || right.SourceFailed();
    left.Close();
    right.Close();
    out.Flush(&writer);
    const bool closed = CloseOutputWaveFile(&writer, nullptr, 0, nullptr, 0, nullptr) != 0;
    if (failed || out.HasWriteError() || !closed) {
        DeleteFileA(outputPath);
        return false;
    }
    return !cancelled;
}
