// A rate converter from one integer rate to another through a chain of
// rational L/M stages, each a polyphase equiripple low-pass. Diagnostics go to
// standard output as lines beginning with "ERROR:" or "WARNING:".
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vxdsd {

struct StageChain {
    std::vector<int> up, down;
};

struct StageFilter {
    int taps = 0; // K
    int l = 1, m = 1;
    int perPhase = 0; // P
    std::vector<double> coefficients; // L x P, each phase reversed and scaled by L
    int skip = 0;
};

struct MultistageConverter {
    int in = 0, out = 0;
    double band = 0, passEdge = 0, rp = 0, rs = 0;
    std::vector<StageFilter> stages;
};

struct MultistageState {
    struct Buffer {
        std::vector<double> data; // capacity = data.size()
        std::size_t count = 0;
    };
    std::vector<int> skipRemaining, phase;
    std::vector<Buffer> buffers; // stage inputs, then the output
    std::size_t flushStage = 0;
    bool flushPrepared = false;
    std::vector<double> flushBuffer;
    std::size_t flushPosition = 0;
};

// Chains of the table by reduced ratio, else from prime factors.
bool ParseStageChain(const std::string& text, StageChain& chain);
bool StageChainFromTable(int in, int out, StageChain& chain);
bool StageChainFromFactors(int in, int out, double tolerance, StageChain& chain);
// Interpolating stages first, then decimating ones, each by ascending ratio.
void StageChainSort(StageChain& chain);
// The Herrmann-Rabiner-Chan length estimate and the equiripple design; empty on failure.
std::vector<double> RemezLowpass(double fpass, double fstop, double rp, double rs, int stages, int m);

std::unique_ptr<MultistageConverter> MultistageCreate(int in, int out, double passFraction, double rp, double rs,
                                                      double tolerance);
std::size_t MultistageMaxOutput(const MultistageConverter& c, std::size_t n);
std::unique_ptr<MultistageState> MultistageStateCreate(const MultistageConverter& c);
void MultistageReset(const MultistageConverter& c, MultistageState& s);
std::size_t MultistageProcess(const MultistageConverter& c, MultistageState& s, const double* x, std::size_t count,
                              double* y, std::size_t capacity);
std::size_t MultistageFlush(const MultistageConverter& c, MultistageState& s, double* y, std::size_t capacity);

} // namespace vxdsd
