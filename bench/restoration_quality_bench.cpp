// Restoration quality on generated music: chords with envelopes at 44.1 kHz
// under white or pink noise at -30 and -45 dBFS.
//
// De-noiser: the engine as the effect prepares it, at Attenuation -6, -12
// and -18 dB (Sensitivity 0 and +6 dB), beside sox noisered (amounts 0.1,
// 0.2, 0.3; profile from two seconds of the same noise alone) on the same
// file. Figures: SNR gain, music loss (the output's projection on the clean
// music) and the noise taken off below 600 Hz, 600 Hz-16 kHz and above.
//
// De-clicker: 50 single-sample clicks of +-0.8 in the music under noise at
// -30 and -45 dBFS and in digital silence, at the defaults, with the pop
// stage off, and click-only,
// at Click Sensitivity 30 (default), 50 and 70: clicks repaired (within 0.08
// of the clean signal and its noise; in brackets: within 0.2, 12 dB down)
// and samples changed by more than 0.05 farther than 20 samples from every
// click.
//
// Usage: restoration_quality_bench [seconds in all, default 15]
#include "restoration/declick/Declick.h"
#include "restoration_dsp/Denoise.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kRate = 44100.0;
constexpr int kBlock = 512;

using Signal = std::vector<double>;

constexpr double kLeadIn = 3.0; // seconds of noise alone before the music

// Chords of four notes with six harmonics each, a 10 ms attack, a decay to a
// sustain and a release, one every 1.5 s after the lead-in; peaks near -6 dBFS.
Signal Music(int frames)
{
    const double roots[] = {220.0, 261.63, 196.0, 174.61, 246.94, 293.66};
    const double shape[] = {1.0, 1.25992, 1.49831, 1.88775};
    Signal x(static_cast<size_t>(frames), 0.0);
    const int step = static_cast<int>(1.5 * kRate);
    const int first = static_cast<int>(kLeadIn * kRate);
    for (int c = 0; first + c * step < frames; ++c) {
        const int start = first + c * step;
        const int length = std::min(frames - start, static_cast<int>(1.4 * kRate));
        for (double ratio : shape) {
            const double f0 = roots[c % 6] * ratio;
            for (int h = 1; h <= 6 && f0 * h < kRate / 2; ++h) {
                const double amp = 0.06 / h;
                for (int i = 0; i < length; ++i) {
                    const double t = i / kRate;
                    const double env = t < 0.01 ? t / 0.01 : t < 0.2 ? 1.0 - 0.5 * (t - 0.01) / 0.19
                                                 : t < 1.2        ? 0.5
                                                                  : 0.5 * (1.4 - t) / 0.2;
                    x[static_cast<size_t>(start + i)] += amp * env * std::sin(2 * std::numbers::pi * f0 * h * t);
                }
            }
        }
    }
    return x;
}

Signal Noise(int frames, double rmsDb, bool pink, unsigned seed)
{
    std::mt19937 gen(seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    Signal n(static_cast<size_t>(frames));
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
    for (double& v : n) {
        const double w = normal(gen);
        if (!pink) {
            v = w;
            continue;
        }
        // Paul Kellet's refined pink filter.
        b0 = 0.99886 * b0 + w * 0.0555179;
        b1 = 0.99332 * b1 + w * 0.0750759;
        b2 = 0.96900 * b2 + w * 0.1538520;
        b3 = 0.86650 * b3 + w * 0.3104856;
        b4 = 0.55000 * b4 + w * 0.5329522;
        b5 = -0.7616 * b5 - w * 0.0168980;
        v = b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362;
        b6 = w * 0.115926;
    }
    double power = 0.0;
    for (double v : n)
        power += v * v;
    const double scale = std::pow(10.0, rmsDb / 20.0) / std::sqrt(power / frames);
    for (double& v : n)
        v *= scale;
    return n;
}

bool WriteWave(const std::string& path, const Signal& x)
{
    SF_INFO info{};
    info.samplerate = static_cast<int>(kRate);
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f)
        return false;
    sf_write_double(f, x.data(), static_cast<sf_count_t>(x.size()));
    sf_close(f);
    return true;
}

Signal ReadWave(const std::string& path)
{
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f)
        return {};
    Signal x(static_cast<size_t>(info.frames));
    sf_read_double(f, x.data(), info.frames);
    sf_close(f);
    return x;
}

// Mono through the engine in host blocks, the latency taken off the front.
template <class Engine>
Signal Run(Engine& engine, const Signal& in)
{
    const int latency = engine.GetReportedLatency();
    Signal padded = in;
    padded.resize(in.size() + static_cast<size_t>(latency) + kBlock, 0.0);
    Signal out;
    out.reserve(padded.size());
    std::vector<float> block(kBlock);
    for (size_t at = 0; at + kBlock <= padded.size(); at += kBlock) {
        for (int i = 0; i < kBlock; ++i)
            block[static_cast<size_t>(i)] = static_cast<float>(padded[at + static_cast<size_t>(i)]);
        engine.ProcessMono(block.data(), block.data(), kBlock, false);
        out.insert(out.end(), block.begin(), block.end());
    }
    out.erase(out.begin(), out.begin() + latency);
    out.resize(in.size());
    return out;
}

Signal Denoise(const Signal& in, double attenuationDb, double sensitivityDb, bool flatWeights = false)
{
    CDenoise engine;
    engine.Configure(kRate, 1, kBlock);
    engine.StopBandStage();
    engine.SetSmoothing(50.0);
    engine.SetGainCurve(6.0);
    engine.SetWeightExponents(flatWeights ? 0.0 : 0.5, flatWeights ? 0.0 : 1.0);
    engine.SetProfilesValid();
    engine.Reset();
    engine.ClearLinkDisplay();
    engine.SetEffectIn(true);
    engine.SetSensitivity(sensitivityDb);
    engine.SetAttenuation(attenuationDb);
    engine.SetHFLimit(22050.0);
    engine.SetTrack(true);
    return Run(engine, in);
}

// Power of x in three bands (Hann frames of 4096, hop 2048).
void BandPowers(const Signal& x, size_t from, double bands[3])
{
    constexpr int n = 4096;
    bands[0] = bands[1] = bands[2] = 0.0;
    std::vector<std::complex<double>> twiddle(n);
    for (size_t at = from; at + n <= x.size(); at += n / 2) {
        std::vector<std::complex<double>> a(n);
        for (int i = 0; i < n; ++i)
            a[static_cast<size_t>(i)] = x[at + static_cast<size_t>(i)] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / n));
        // Radix-2 in place.
        for (int i = 1, j = 0; i < n; ++i) {
            int bit = n >> 1;
            for (; j & bit; bit >>= 1)
                j ^= bit;
            j ^= bit;
            if (i < j)
                std::swap(a[static_cast<size_t>(i)], a[static_cast<size_t>(j)]);
        }
        for (int len = 2; len <= n; len <<= 1) {
            const std::complex<double> w = std::polar(1.0, -2 * std::numbers::pi / len);
            for (int i = 0; i < n; i += len) {
                std::complex<double> wk = 1.0;
                for (int k = 0; k < len / 2; ++k, wk *= w) {
                    const auto u = a[static_cast<size_t>(i + k)], v = a[static_cast<size_t>(i + k + len / 2)] * wk;
                    a[static_cast<size_t>(i + k)] = u + v;
                    a[static_cast<size_t>(i + k + len / 2)] = u - v;
                }
            }
        }
        for (int k = 1; k < n / 2; ++k) {
            const double f = k * kRate / n;
            bands[f < 600 ? 0 : f < 16000 ? 1 : 2] += std::norm(a[static_cast<size_t>(k)]);
        }
    }
}

struct Quality {
    double snrGain, musicLossDb, noiseOff[3];
};

// SNR gain and music loss over the music; the noise taken off per band
// over the last 1.5 s of the lead-in, when the engines have learnt it.
Quality Measure(const Signal& music, const Signal& noise, const Signal& out)
{
    const size_t from = static_cast<size_t>(kLeadIn * kRate);
    double mm = 0, ym = 0, nn = 0;
    for (size_t i = from; i < music.size(); ++i) {
        mm += music[i] * music[i];
        ym += out[i] * music[i];
        nn += noise[i] * noise[i];
    }
    const double g = ym / mm;
    double rr = 0;
    for (size_t i = from; i < out.size(); ++i)
        rr += (out[i] - g * music[i]) * (out[i] - g * music[i]);
    Quality q{};
    q.snrGain = 10 * std::log10(g * g * mm / rr) - 10 * std::log10(mm / nn);
    q.musicLossDb = 20 * std::log10(g);
    const size_t quiet = static_cast<size_t>(1.5 * kRate);
    const Signal noiseAlone(noise.begin() + static_cast<long>(quiet), noise.begin() + static_cast<long>(from));
    const Signal outAlone(out.begin() + static_cast<long>(quiet), out.begin() + static_cast<long>(from));
    double in[3], left[3];
    BandPowers(noiseAlone, 0, in);
    BandPowers(outAlone, 0, left);
    for (int b = 0; b < 3; ++b)
        q.noiseOff[b] = 10 * std::log10(in[b] / left[b]);
    return q;
}

std::string Folder()
{
    char pattern[] = "/tmp/restoration_quality_XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? made : "/tmp";
}

void PrintQuality(const char* who, const char* setting, const Quality& q)
{
    std::printf("  %-10s %-22s SNR gain %6.2f dB  music %6.2f dB  noise off: <600 Hz %5.1f  mid %5.1f  >16 kHz %5.1f dB\n",
                who, setting, q.snrGain, q.musicLossDb, q.noiseOff[0], q.noiseOff[1], q.noiseOff[2]);
}

void DenoiserTable(const Signal& music, const std::string& dir)
{
    const int frames = static_cast<int>(music.size());
    for (const bool pink : {false, true})
        for (const double level : {-30.0, -45.0}) {
            const Signal noise = Noise(frames, level, pink, 7);
            Signal in(music.size());
            for (size_t i = 0; i < in.size(); ++i)
                in[i] = music[i] + noise[i];
            std::printf("%s noise at %.0f dBFS RMS\n", pink ? "pink" : "white", level);
            const std::string inPath = dir + "/in.wav", noisePath = dir + "/noise.wav", profile = dir + "/noise.prof";
            WriteWave(inPath, in);
            WriteWave(noisePath, Noise(static_cast<int>(2 * kRate), level, pink, 99));
            const std::string learn = "sox " + noisePath + " -n noiseprof " + profile + " 2>/dev/null";
            const bool sox = std::system(learn.c_str()) == 0;
            const double attenuations[] = {-6.0, -12.0, -18.0};
            const char* amounts[] = {"0.1", "0.2", "0.3"};
            for (int k = 0; k < 3; ++k) {
                char setting[64];
                std::snprintf(setting, sizeof setting, "Att %.0f dB", attenuations[k]);
                PrintQuality("ours", setting, Measure(music, noise, Denoise(in, attenuations[k], 0.0)));
                std::snprintf(setting, sizeof setting, "Att %.0f dB, Sens +6", attenuations[k]);
                PrintQuality("ours", setting, Measure(music, noise, Denoise(in, attenuations[k], 6.0)));
                // Diagnostic: the same without the frequency weights of the profile.
                std::snprintf(setting, sizeof setting, "Att %.0f dB, flat wts", attenuations[k]);
                PrintQuality("ours", setting, Measure(music, noise, Denoise(in, attenuations[k], 0.0, true)));
                if (!sox)
                    continue;
                const std::string outPath = dir + "/out.wav";
                const std::string run = "sox " + inPath + " " + outPath + " noisered " + profile + " " + amounts[k] + " 2>/dev/null";
                if (std::system(run.c_str()) != 0)
                    continue;
                Signal out = ReadWave(outPath);
                out.resize(music.size(), 0.0);
                std::snprintf(setting, sizeof setting, "noisered %s", amounts[k]);
                PrintQuality("sox", setting, Measure(music, noise, out));
            }
        }
}

struct ClickCounts {
    int repaired, reduced, changedElsewhere;
    double largestChange;
};

ClickCounts Declick(const Signal& clean, const Signal& noise, bool pop, bool crackle, double clickSensitivity)
{
    // 50 clicks, alternating in sign, at seeded places at least 0.1 s apart.
    std::vector<size_t> at;
    std::mt19937 gen(3);
    const size_t first = static_cast<size_t>(kLeadIn * kRate);
    std::uniform_int_distribution<size_t> pick(first, clean.size() - static_cast<size_t>(kRate));
    while (at.size() < 50) {
        const size_t p = pick(gen);
        bool clear = true;
        for (size_t q : at)
            clear = clear && (p > q ? p - q : q - p) > static_cast<size_t>(0.1 * kRate);
        if (clear)
            at.push_back(p);
    }
    Signal base(clean.size()), in;
    for (size_t i = 0; i < base.size(); ++i)
        base[i] = clean[i] + noise[i];
    in = base;
    for (size_t k = 0; k < at.size(); ++k)
        in[at[k]] += k % 2 ? -0.8 : 0.8;

    CDeclick engine;
    engine.Configure(kRate, 1, kBlock);
    engine.SetPopThreshold(10);
    engine.SetClickThreshold(30);
    engine.SetCrackleThreshold(30);
    engine.SetPopRatio(30.0 * std::sqrt(20.0 / 100.0));
    engine.SetClickRatio(clickSensitivity);
    engine.SetCrackleRatio(30.0);
    engine.SetPopOn(pop);
    engine.SetClickOn(true);
    engine.SetCrackleOn(crackle);
    const Signal out = Run(engine, in);

    ClickCounts c{};
    std::vector<bool> near(in.size(), false);
    for (size_t p : at) {
        c.repaired += std::fabs(out[p] - base[p]) < 0.08;
        c.reduced += std::fabs(out[p] - base[p]) < 0.2;
        for (size_t i = p > 20 ? p - 20 : 0; i < std::min(in.size(), p + 20); ++i)
            near[i] = true;
    }
    for (size_t i = 0; i < in.size(); ++i) {
        if (near[i])
            continue;
        const double change = std::fabs(out[i] - in[i]);
        c.changedElsewhere += change > 0.05;
        c.largestChange = std::max(c.largestChange, change);
    }
    return c;
}

void DeclickerTable(const Signal& music)
{
    const int frames = static_cast<int>(music.size());
    const Signal silence(music.size(), 0.0);
    struct Case {
        const char* what;
        const Signal* clean;
        double noiseDb;
    };
    const Case cases[] = {{"music, white noise -30 dBFS", &music, -30.0},
                          {"music, white noise -45 dBFS", &music, -45.0},
                          {"digital silence", &silence, -400.0}};
    std::printf("de-clicker, 50 clicks of +-0.8 (changed: samples off by more than 0.05 beyond 20 of a click)\n");
    for (const Case& k : cases) {
        const Signal noise = k.noiseDb < -300 ? Signal(music.size(), 0.0) : Noise(frames, k.noiseDb, false, 5);
        std::printf("  %s\n", k.what);
        for (const double sensitivity : {30.0, 50.0, 70.0}) {
            const ClickCounts d = Declick(*k.clean, noise, true, true, sensitivity);
            const ClickCounts p = Declick(*k.clean, noise, false, true, sensitivity);
            const ClickCounts c = Declick(*k.clean, noise, false, false, sensitivity);
            std::printf("    Click Sensitivity %2.0f%s  defaults: %2d (%2d) repaired, %5d changed (largest %.3f)"
                        "   pop off: %2d (%2d), %5d (%.3f)   click-only: %2d (%2d), %5d (%.3f)\n",
                        sensitivity, sensitivity == 30.0 ? " (default)" : "          ", d.repaired, d.reduced,
                        d.changedElsewhere, d.largestChange, p.repaired, p.reduced, p.changedElsewhere, p.largestChange,
                        c.repaired, c.reduced, c.changedElsewhere, c.largestChange);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 15.0;
    const Signal music = Music(static_cast<int>(seconds * kRate));
    const std::string dir = Folder();
    std::printf("de-noiser (Sensitivity 0 dB unless said) beside sox noisered, %.0f s, chords after %.0f s of noise alone\n", seconds, kLeadIn);
    DenoiserTable(music, dir);
    DeclickerTable(music);
    for (const char* name : {"/in.wav", "/noise.wav", "/noise.prof", "/out.wav"})
        std::remove((dir + name).c_str());
    rmdir(dir.c_str());
    return 0;
}
