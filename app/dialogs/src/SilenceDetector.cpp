#include "dialogs/SilenceDetector.h"

#include "document/Markers.h"
#include "document/WaveDocument.h"
#include "editor/DocumentRangeReader.h"

#include "VxWaveCore/FFTEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The spectral peak that counts as 0 dB: a full-scale 16-bit window.
constexpr float kReferencePeak = 94906264.0f;
constexpr int kOrder = 11; // 2^11 = kSilenceWindow
constexpr int kHalf = kSilenceWindow / 2;

double WindowLevel(CFFTEngine& fft, const std::int16_t* samples)
{
    float re[kSilenceWindow], im[kSilenceWindow] = {};
    for (int i = 0; i < kSilenceWindow; ++i)
        re[i] = samples[i];
    fft.CutDC(re, kSilenceWindow);
    fft.CalcFFT(re, im, kOrder, 0);
    fft.CalcAmplitudeSpectrum(re, im, kSilenceWindow);
    float peak = 0.0f;
    for (int i = 0; i < kHalf; ++i)
        peak = std::max(peak, re[i]);
    if (!(peak > 0.0f))
        return -std::numeric_limits<double>::infinity();
    return 20.0 * static_cast<double>(std::log10(peak / kReferencePeak));
}

// The mono mix read on in steps: each window keeps the overlap of the last
// and reads only what is new; past the document's end the rest of a window
// takes the mean of what it read.
class WindowReader {
public:
    WindowReader(const WaveDocument& document, std::int64_t start) : reader_(&document, start, -1)
    {
        opened_ = reader_.Open() == 1;
    }

    // The window at position (positions rise by kSilenceStep or start fresh).
    const std::int16_t* At(std::int64_t position)
    {
        const std::int64_t keep = have_ > 0 ? std::max<std::int64_t>(0, first_ + have_ - position) : 0;
        if (keep > 0) {
            std::copy(window_ + (position - first_), window_ + have_, window_);
            have_ = static_cast<int>(keep);
        } else {
            have_ = 0;
        }
        first_ = position;
        while (have_ < kSilenceWindow && opened_ && !ended_) {
            const std::int64_t got =
                reader_.ReadFrames(kSilenceWindow - have_, window_ + have_, nullptr, nullptr, nullptr, nullptr, nullptr);
            if (got <= 0)
                ended_ = true;
            have_ += static_cast<int>(std::max<std::int64_t>(0, got));
        }
        std::copy(window_, window_ + have_, padded_);
        std::int64_t sum = 0;
        for (int i = 0; i < have_; ++i)
            sum += window_[i];
        const auto mean = static_cast<std::int16_t>(have_ > 0 ? static_cast<int>(sum / have_ + 0.5) : 0);
        std::fill(padded_ + have_, padded_ + kSilenceWindow, mean);
        return padded_;
    }

private:
    DocumentRangeReader reader_;
    bool opened_ = false;
    bool ended_ = false;
    std::int64_t first_ = 0;
    int have_ = 0;
    std::int16_t window_[kSilenceWindow] = {};
    std::int16_t padded_[kSilenceWindow] = {};
};

std::string Numbered(const char* format, int n, const char* tail = "")
{
    char text[64];
    std::snprintf(text, sizeof text, format, n);
    return std::string(text) + tail;
}

} // namespace

double SilenceWindowLevel(const std::int16_t* samples)
{
    CFFTEngine fft;
    if (!fft.MakeSinCosTable(kSilenceWindow, 0))
        return 0.0;
    return WindowLevel(fft, samples);
}

std::int64_t MinimumSilenceFrames(std::uint32_t rate, double seconds)
{
    return static_cast<std::int64_t>(static_cast<double>(static_cast<float>(rate) * static_cast<float>(seconds)) + 0.9);
}

bool FindSilences(const WaveDocument& document, double thresholdDb, double minimumSeconds, std::int64_t start,
                  std::int64_t end, const std::function<bool(int)>& progress, std::vector<SilenceEdge>* edges)
{
    edges->clear();
    CFFTEngine fft;
    if (!fft.MakeSinCosTable(kSilenceWindow, 0))
        return false;
    if (start < 0)
        start = 0;
    if (end < 0)
        end = document.GetLength();
    const std::int64_t span = std::max<std::int64_t>(1, end - start);
    const std::int64_t least = MinimumSilenceFrames(document.GetRate(), minimumSeconds);
    WindowReader reader(document, start);
    bool inSilence = false;
    std::int64_t silenceStart = 0, silenceEnd = 0;
    auto add = [&](std::int64_t from, std::int64_t to) {
        if (to - from >= least) {
            edges->push_back({true, from});
            edges->push_back({false, to});
        }
    };
    for (std::int64_t p = start; p < end; p += kSilenceStep) {
        const double level = WindowLevel(fft, reader.At(p));
        if (level <= thresholdDb) {
            silenceEnd = p + kHalf;
            if (!inSilence) {
                silenceStart = p;
                inSilence = true;
            }
        } else if (inSilence) {
            inSilence = false;
            add(silenceStart, silenceEnd);
        }
        const int percent = static_cast<int>((p - start + kSilenceStep) * 100 / span);
        if (progress && !progress(std::min(percent, 100))) {
            inSilence = false;
            break;
        }
    }
    if (inSilence)
        add(silenceStart, end);
    return true;
}

std::vector<PlannedMarker> SilenceMarkers(std::vector<SilenceEdge> edges, int mode, std::int64_t start,
                                          std::int64_t end, std::int64_t length)
{
    // A silence that begins where the previous one ended continues it.
    std::vector<bool> dropped(edges.size(), false);
    int laterStart = -1;
    for (int i = static_cast<int>(edges.size()) - 1; i >= 0; --i) {
        if (edges[i].start) {
            laterStart = i;
        } else if (laterStart >= 0 && edges[laterStart].position <= edges[i].position) {
            dropped[laterStart] = dropped[i] = true;
            laterStart = -1;
        }
    }
    std::vector<SilenceEdge> kept;
    for (std::size_t i = 0; i < edges.size(); ++i)
        if (!dropped[i])
            kept.push_back(edges[i]);

    std::vector<PlannedMarker> markers;
    if (mode == SILENCE_MARK_REGIONS) {
        // Before the first silence of a scan that started later nothing is marked.
        bool open = start == 0;
        std::int64_t begin = 0;
        int k = 0;
        auto region = [&](std::int64_t from, std::int64_t to) {
            ++k;
            markers.push_back({from, MARK_REGION_START, Numbered("Track%02d", k, " : Start")});
            markers.push_back({to, MARK_REGION_END, Numbered("Track%02d", k, " : End")});
        };
        for (const SilenceEdge& e : kept) {
            if (e.start) {
                if (open && e.position > begin)
                    region(begin, e.position);
                open = false;
            } else {
                begin = e.position;
                open = true;
            }
        }
        if (end == length && open && begin < end)
            region(begin, end);
        return markers;
    }
    std::int64_t silenceStart = 0;
    int n = 0;
    for (const SilenceEdge& e : kept) {
        if (e.start) {
            silenceStart = e.position;
            continue;
        }
        if (silenceStart <= 0 || e.position >= length)
            continue;
        const std::int64_t at = mode == SILENCE_MARK_BEGINNING ? silenceStart
                                : mode == SILENCE_MARK_END     ? e.position
                                                               : (silenceStart + e.position) / 2;
        markers.push_back({at, MARK_DIVISION, Numbered("Divide%02d", ++n)});
    }
    return markers;
}
