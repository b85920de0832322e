#include "analyser/SpectrumAxes.h"

#include <algorithm>
#include <cmath>

namespace {

struct LinearRow {
    int rates[2];
    int step;
    std::vector<const char*> texts;
};

const std::vector<LinearRow>& Rows()
{
    static const std::vector<LinearRow> rows = {
        {{4000, 4000}, 250, {"250", "500", "750", "1k", "1.25k", "1.5k", "1.75k", "2k"}},
        {{8000, 8000}, 500, {"500", "1k", "1.5k", "2k", "2.5k", "3k", "3.5k", "4k"}},
        {{11025, 11025}, 625, {"630", "1.25k", "1.88k", "2.5k", "3.13k", "3.75k", "4.38k", "5k"}},
        {{16000, 16000}, 1000, {"1K", "2k", "3k", "4k", "5k", "6k", "7k", "8k"}},
        {{22050, 22050}, 1250, {"1.25k", "2.5k", "3.75k", "5k", "6.25k", "7.5k", "8.75k", "10k"}},
        {{24000, 24000}, 1500, {"1.5k", "3k", "4.5k", "6k", "7.5k", "9k", "10.5k", "12k"}},
        {{32000, 32000}, 2000, {"2K", "4k", "6k", "8k", "10k", "12k", "14k", "16k"}},
        {{44100, 48000}, 2500, {"2.5k", "5k", "7.5k", "10k", "12.5k", "15k", "17.5k", "20k", "22.5k"}},
        {{88200, 96000}, 5000, {"5k", "10k", "15k", "20k", "25k", "30k", "35k", "40k", "45k"}},
        {{176400, 192000}, 10000, {"10K", "20K", "30K", "40K", "50K", "60K", "70K", "80K", "90K", "100K"}},
        {{352800, 384000}, 20000, {"20k", "40k", "60k", "80k", "100k", "120k", "140k", "160k", "180k"}},
        {{705600, 768000}, 40000, {"40k", "80k", "120k", "160k", "200K", "240k", "280k", "320k", "360k"}},
    };
    return rows;
}

// Texts for rates outside the table, every 1000 Hz.
std::string KiloText(int hz)
{
    return std::to_string(hz / 1000) + "k";
}

} // namespace

SpectrumAxis LinearSpectrumAxis(int rate, int n, int width)
{
    SpectrumAxis axis;
    const int bins = n / 2;
    for (int i = 0; i < bins; ++i)
        axis.binX.push_back(static_cast<int>(static_cast<double>(i) * width / bins));
    const LinearRow* row = nullptr;
    for (const LinearRow& r : Rows())
        if (r.rates[0] == rate || r.rates[1] == rate)
            row = &r;
    const int step = row ? row->step : 1000;
    const double fmax = rate * 0.5;
    int count = rate > 0 ? rate / (2 * step) : 0;
    if (row)
        count = std::min(count, static_cast<int>(row->texts.size()));
    for (int k = 0; k < count; ++k) {
        const int x = static_cast<int>(static_cast<double>(step) * (k + 1) * width / fmax);
        axis.labels.push_back({x, row ? row->texts[static_cast<std::size_t>(k)] : KiloText(step * (k + 1))});
        axis.grid.push_back({x, static_cast<double>(step) * (k + 1), false});
    }
    return axis;
}

SpectrumAxis LogSpectrumAxis(int rate, int n, int width)
{
    SpectrumAxis axis;
    const double df = static_cast<double>(rate) / n;
    const double fmax = rate * 0.5;
    if (df <= 0)
        return axis;
    const double scale = width / (std::log10(fmax) - std::log10(df));
    const auto xOf = [&](double f) { return static_cast<int>((std::log10(f) - std::log10(df)) * scale); };
    for (int j = 0; j < n / 2; ++j)
        axis.binX.push_back(xOf((j + 1) * df));
    static const struct {
        double f;
        const char* text;
    } majors[] = {{10, "10"},       {20, "20"},       {40, "40"},       {100, "100"},      {200, "200"},
                  {400, "400"},     {1000, "1k"},     {2000, "2k"},     {4000, "4k"},      {10000, "10k"},
                  {20000, "20k"},   {40000, "40k"},   {80000, "80k"},   {100000, "100k"},  {200000, "200k"},
                  {400000, "400k"}};
    const double low = std::floor(df), high = std::floor(fmax);
    for (const auto& m : majors)
        if (m.f >= low && m.f < high)
            axis.labels.push_back({xOf(m.f), m.text});
    for (double decade = 10; decade <= 100000; decade *= 10)
        for (int k = 1; k <= 9; ++k) {
            const double f = decade * k;
            if (f > 400000)
                break;
            if (f >= low && f < high)
                axis.grid.push_back({xOf(f), f, k == 1});
        }
    return axis;
}

int LevelPage(int zoom)
{
    static const int pages[] = {141, 105, 79, 59, 44, 33, 25, 19};
    return pages[std::clamp(zoom, 0, 7)];
}

int ZoomedPosition(int position, int oldPage, int newPage)
{
    const int centre = position + oldPage / 2;
    return std::clamp(centre - newPage / 2, 0, 141 - newPage);
}
