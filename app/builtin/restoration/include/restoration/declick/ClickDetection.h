// The de-clicker's detection and repair maths on plain sample arrays: the
// prediction-error measure of an AR model, bursts in it, least-squares AR
// interpolation of a burst and the search for tonal peaks in a power spectrum.
#pragma once

class Percentile;

namespace declick {

struct ClickEvent {
    int start = 0;
    int end = 0; // inclusive
    int length = 0;
    int kind = 0; // -1 too short, 0 starts beyond the block, 1 candidate
    int selected = 0;
    double energy = 0.0;
};

struct TonalPeak {
    int bin = 0;
    double ratio = 0.0;
    double floor = 0.0;
};

struct DetectionLimits {
    double threshold = 0.0;
    int minGap = 0;
    int widenCap = 0;
    int maxLength = 0;
    int minLength = 0;
    bool popStage = false;
};

struct DetectionResult {
    int count = 0; // events written
    int candidates = 0;
    int largestCandidate = 0;
};

// e[t] for t < count from x[t - order .. t + order]; kind 0 sums the squares
// of the forward and backward errors, kind 1 squares the sum of their sizes.
void ComputeResidual(const double* x, int count, const double* a, int order, int kind, double* e);

// Bursts of e[0 .. length) starting inside the first block samples; the
// floor is the lower quartile of each half block. events has room for
// length / 2 + 1 records.
DetectionResult DetectEvents(const double* e, int length, int block, const DetectionLimits& limits,
                             Percentile& quartile, ClickEvent* events);

// The event cut to the stretch from the first to the last position whose
// measure is within 20 dB of the event's largest, widened again as the
// detection widens, within the event's own bounds.
ClickEvent TrimToPeak(const double* e, const ClickEvent& event, int widenCap);

// Sum of e^2 over an event, and over all positions.
double EventEnergy(const double* e, const ClickEvent& event);
double TotalEnergy(const double* e, int length);

// First row of the normal equations of the repair: the autocorrelation of
// the prediction-error filter (1, -a[0], ..., -a[order-1]).
void BuildInterpolationRow(const double* a, int order, int size, double* q);

// Factors the symmetric Toeplitz matrix whose first row is q[0 .. size) into
// rows (size (size + 1) / 2 values), regularising q[0] until it succeeds.
void FactorToeplitz(double* q, int size, double* rows, double* work);

// Replaces x[start .. start + length) by the least-squares AR interpolation
// from order samples either side. rows are FactorToeplitz's for a size at
// least length. work holds length + order + 2 x length values.
void RepairEvent(double* x, int start, int length, const double* a, int order, const double* rows, double* work);

// AR coefficients a[0 .. order) from autocorrelation r[0 .. order],
// regularising r[0] until the recursion succeeds.
void FitModel(double* r, int order, double* a);

// Tonal peaks of power[0 .. count); at most capacity are stored.
int FindTonalPeaks(const double* power, int count, TonalPeak* peaks, int capacity);

} // namespace declick
