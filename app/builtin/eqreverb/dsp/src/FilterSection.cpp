#include "eqreverb_dsp/FilterSection.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFactorA = 2.828427125;
constexpr double kFactorB = 1.25;
constexpr double kFactorC = 0.8;
constexpr double kGainLn = 0.1151292546497;
constexpr double kTwoPi = 6.2831853071796;
constexpr double kPiSquared = 9.8696044010894;
constexpr double kPiFourth = 97.40909103400327;
constexpr double kHalfPi = 1.5707963267949;

double Sq(double v)
{
    return v * v;
}

void PassThrough(double* c, double prescale)
{
    c[0] = prescale;
    c[1] = c[2] = c[3] = c[4] = 0.0;
}

// The shared result of the band designs from (D, F, E, N).
void BandResult(double D, double F, double E, double N, bool inverted, double prescale, double* c)
{
    double den;
    if (inverted) {
        const double Ni = 1.0 / N;
        F = F * Ni;
        den = 1.0 / (E * Ni + 1.0 + F);
        E = D * Ni;
        N = Ni;
    } else {
        den = 1.0 / (D + 1.0 + F);
    }
    c[3] = (1.0 - F) * den;
    c[4] = 0.5 - (F + 1.0) * den;
    const double s = den * prescale;
    c[0] = (F + N + E) * s;
    c[1] = 2.0 * (F - N) * s;
    c[2] = (F + N - E) * s;
}

} // namespace

CFilterSection::CFilterSection()
{
    Design();
    std::copy(target_, target_ + 5, current_);
    glideCount_ = -1;
}

void CFilterSection::UpdateBlockLength()
{
    blockLength_ = sampleRate > 100000.0 ? 2048 : sampleRate > 50000.0 ? 1024 : 512;
    glideStep_ = 1.0 / blockLength_;
}

void CFilterSection::SetSampleRate(double fs)
{
    sampleRate = fs;
    UpdateBlockLength();
}

void CFilterSection::SetTypeDefaults()
{
    current_[1] = current_[2] = current_[3] = current_[4] = 0.0;
    active_ = false;
    switch (type) {
    case 0: case 3: case 7: case 8: current_[0] = 0.125; break;
    case 1: frequency = 400.0; current_[0] = 0.35355339; break;
    case 2: frequency = 20000.0; current_[0] = 0.0390625; break;
    case 4: frequency = 600.0; current_[0] = 0.35355339; break;
    case 5: frequency = 6000.0; current_[0] = 0.125; break;
    case 6: frequency = 18000.0; current_[0] = 0.1; break;
    default: break;
    }
}

void CFilterSection::Design()
{
    const double fs = sampleRate;
    if (type == 7 && enabled) {
        slope_ = 12.0;
        double* c = target_;
        if (fs <= 0.0) {
            PassThrough(c, 0.125);
        } else {
            const double K = std::tan(frequency * 3.1415927 / fs);
            const double cc = K * 1.4142136;
            const double g = 0.5 / (cc + 1.0 + K * K);
            c[3] = -2.0 * (K * K - 1.0) * g;
            c[4] = -(1.0 - cc + K * K) * g;
            c[0] = c[2] = g / 4.0;
            c[1] = -g / 2.0;
        }
        for (int i = 0; i < 3; ++i)
            c[i] *= kFactorA;
    } else if (type == 8 && enabled) {
        slope_ = 12.0;
        double* c = target_;
        if (fs <= 0.0) {
            PassThrough(c, 0.5);
        } else {
            const double K = std::tan(frequency * 3.1415927 / fs);
            const double K2 = K * K;
            const double k = 1.4142136;
            const double n = 0.5 / (k * K + 1.0 + K2);
            c[0] = c[2] = n * K2;
            c[1] = 2.0 * n * K2;
            c[3] = -2.0 * (K2 - 1.0) * n;
            c[4] = -(1.0 - k * K + K2) * n;
        }
        for (int i = 0; i < 3; ++i)
            c[i] *= 0.0625 * 1.25;
    } else if (type == 1 || type == 7) {
        DesignBand(BandKind::LowBand, kFactorA);
    } else if (type == 2 || type == 8) {
        DesignBand(BandKind::HighBand, kFactorB);
    } else {
        DesignBand(BandKind::Band, type == 6 ? kFactorC : type == 5 ? 1.0 : kFactorA);
    }
    UpdateBlockLength();
    enabledAtDesign_ = enabled;
    active_ = enabled;
    glideCount_ = 8 * blockLength_;
}

void CFilterSection::DesignBand(BandKind kind, double factor)
{
    double* c = target_;
    const double prescale = kind == BandKind::HighBand ? 1.0 / 32.0 : 0.125;
    const bool shelving = shelf && kind != BandKind::Band;
    if (!enabled || sampleRate <= 0.0 || (!shelving && q == 0.0)) {
        PassThrough(c, prescale);
    } else if (!shelving) {
        if (!DesignPeaking(kind, prescale, c))
            PassThrough(c, prescale);
    } else if (kind == BandKind::LowBand) {
        DesignLowShelf(c);
    } else {
        DesignHighShelf(c);
    }
    for (int i = 0; i < 3; ++i)
        c[i] *= factor;
}

bool CFilterSection::DesignPeaking(BandKind kind, double prescale, double* c) const
{
    double A = std::exp(gainDb * kGainLn);
    if (std::fabs(A - 1.0) < 1e-4)
        A = 1.00000001;
    const double w = kTwoPi * frequency / sampleRate;
    const double h = w / 2.0;
    const double T = kind == BandKind::LowBand ? h : std::tan(h);
    double qq = q;
    if (qMode == 2)
        qq = qq / std::sqrt(A);
    const double M = std::max(A, 1.0 / A);
    const bool inverted = A < 1.0;
    if (qMode == 1)
        qq = qq / std::sqrt(M);
    else if (qMode == 3)
        qq = qq * 0.31622776601684;
    else if (qMode == 4)
        qq = qq * M * 0.031622776601684;
    const double w2 = w * w;
    const double M2 = M * M;
    double X = Sq(w2 - kPiSquared) * qq * qq;
    if (qMode != 5)
        X *= M;
    const double N2 = (M2 * w2 * kPiSquared + X) / (w2 * kPiSquared + X);
    const double N = std::sqrt(N2);
    const double T2 = T * T;

    double D, F, E;
    if (qMode != 5) {
        double e = w / qq;
        const double g = h + kHalfPi;
        double B = M;
        if (g < (std::sqrt(4.0 * qq * qq + 1.0) + 1.0) * e / 2.0) {
            const double G = g * g;
            const double H = Sq(G - w2) * qq * qq * M;
            B = (M2 * w2 * G + H) / (G * w2 + H);
            e = g - w2 / g;
        }
        if (M2 - B <= 0.0 || B - N2 <= 0.0)
            return false;
        F = std::sqrt((M2 - N2) / (M2 - 1.0)) * T2;
        const double I = (std::sqrt((B - 1.0) / (B - N2)) * F + 1.0) * 0.5 * e;
        const double K = I * I * (B - N2) - (B - N - std::sqrt((B - N2) * (B - 1.0))) * 2.0 * F;
        const double L = (M2 - N - std::sqrt((M2 - N2) * (M2 - 1.0))) * 2.0 * F;
        D = std::sqrt((L + K) / (M2 - B));
        E = std::sqrt((L * B + K * M2) / (M2 - B));
    } else if (w < 3.138320161 || kind == BandKind::LowBand) {
        const double S = std::sqrt(2.0 * qq * qq + M - std::sqrt((4.0 * qq * qq + M) * M));
        const double arg = S * h / (qq * 1.4142135623731);
        const double Gt = kind == BandKind::LowBand ? arg : std::tan(arg);
        const double G2 = Gt * Gt;
        const double J = (M2 - N2) / (M2 - 1.0);
        F = std::sqrt(J) * T2;
        E = std::sqrt(J * M * Sq(T2 - G2) / G2 + G2 * M2 * (1.0 - N2) / (M2 - 1.0)
                      + (N - std::sqrt(J)) * 2.0 * F);
        D = std::sqrt(((N2 - M) * G2 + 2.0 * (M2 - N2) * T2) / (M - M2) + J * T2 * T2 / (G2 * M)
                      + 2.0 * F);
    } else {
        const double P = 2.0 * qq * qq;
        const double Y = 4.0 * qq * qq;
        const double Z = std::sqrt(((N - M2) - Y * (N - 1.0)) * (N - M2));
        const double H1 = std::sqrt(1.0 - (Z + N - M2) / (P * (N - 1.0))) * h;
        const double J1 = std::tan(H1);
        const double K = std::sqrt(N);
        F = K * H1 * J1;
        const double I = H1 * J1 / K;
        const double Z2 = std::sqrt(((K - M2) - Y * (K - 1.0)) * (K - M2));
        const double H2 = std::sqrt(1.0 - (Z2 + K - M2) / (P * (K - 1.0)));
        const double Mt = std::tan(H2 * h);
        const double Nn = Mt * Mt;
        const double O = 1.0 / N;
        const double Pp = O / K;
        const double R = J1 * J1;
        const double S = R * Nn;
        const double Q1 = 1.0 / (Pp - O);
        E = std::sqrt(((F * F - S) * (Nn - R) * O * Pp + O * R * Sq(I - Nn) - Nn * Pp * Sq(I - R)) * Q1)
            * N / (Mt * J1);
        D = std::sqrt((O * Nn * Sq(F - R) - R * Pp * Sq(F - Nn) + (I * I - S) * (R - Nn)) * Q1)
            / (Mt * J1);
    }
    if (!std::isfinite(D) || !std::isfinite(E) || !std::isfinite(F))
        return false;
    BandResult(D, F, E, N, inverted, prescale, c);
    return true;
}

void CFilterSection::DesignLowShelf(double* c) const
{
    if (qMode != 5) {
        const double cg = std::exp(gainDb * 0.057564627);
        const double v = std::exp(gainDb * 0.11512925 * overshoot);
        const double e = std::min(cg, 1.0 / cg);
        const double K = std::tan(frequency * 3.1415927 / sampleRate);
        double g, f, dN, dD;
        if (cg > 1.0) {
            g = K;
            f = K / e;
            dN = 1.4142136 / v;
            dD = 1.4142136;
        } else {
            g = K / e;
            f = K;
            dN = 1.4142136;
            dD = 1.4142136 * v;
        }
        const double l = 0.5 / (g * g + dD * g + 1.0);
        c[3] = -2.0 * (g * g - 1.0) * l;
        c[4] = -(g * g - dD * g + 1.0) * l;
        const double lq = l / 4.0;
        c[0] = (f * f + dN * f + 1.0) * lq;
        c[1] = 2.0 * (f * f - 1.0) * lq;
        c[2] = (f * f - dN * f + 1.0) * lq;
        return;
    }
    double A = std::exp(gainDb * kGainLn);
    if (std::fabs(A - 1.0) < 1e-4)
        A = 1.00000001;
    const double M = std::max(A, 1.0 / A);
    const bool inverted = A < 1.0;
    const double w = kTwoPi * frequency / sampleRate;
    double l = std::sqrt(M);
    const double m = 0.31622776601684 * 0.685 * 0.685 * 0.31622776601684 * M;
    const double r = l * M + l + M;
    const double g = w * w / 8.0;
    const double u = ((std::sqrt((4.0 * m + M) * M) + M) / m + 2.0) * g;
    double v = ((std::sqrt((4.0 * m + r) * r) + r) / m + 2.0) * g;
    double W = u * l;
    double V = u / l;
    v = std::sqrt(((u - v) * (W * W - v * u) + v * M * Sq(V - u) - W * Sq(V - v)) / ((l - M) * v * u));
    l = l * v;
    double den;
    if (inverted) {
        den = 1.0 / (l + 1.0 + W);
        l = v;
        std::swap(W, V);
    } else {
        den = 1.0 / (v + 1.0 + V);
    }
    c[3] = (1.0 - V) * den;
    c[4] = 0.5 - (V + 1.0) * den;
    const double dq = den / 8.0;
    c[0] = (W + 1.0 + l) * dq;
    c[1] = 2.0 * (W - 1.0) * dq;
    c[2] = (W + 1.0 - l) * dq;
}

void CFilterSection::DesignHighShelf(double* c) const
{
    double A = std::exp(gainDb * kGainLn);
    if (std::fabs(A - 1.0) < 1e-4)
        A = 1.00000001;
    double g = std::max(A, 1.0 / A);
    const bool inverted = A < 1.0;
    const double W2 = g * g;
    const double L = gainDb * kGainLn;
    const double w = kTwoPi * frequency / sampleRate;
    const double h = w / 2.0;
    double o, m, r, t;
    if (qMode != 5) {
        const double J = std::pow(g, -0.25);
        const double d = w * w * J * J;
        const double B = std::sqrt((W2 * kPiFourth + d * d * g) / (d * d * g + kPiFourth));
        const double cc = w * J / 2.0;
        const double K = std::pow((1.0 - B) * g / (B - W2), 0.25) * cc;
        const double Dk = std::tan(K);
        const double E = std::sqrt(B);
        r = E * K * Dk;
        const double C = K * Dk / E;
        const double R = std::tan(std::pow((1.0 - E) * g / (E - W2), 0.25) * cc);
        const double F = R * R;
        const double G = 1.0 / B;
        const double H = G / E;
        const double S = 1.0 / (H - G);
        const double I = Dk * Dk;
        const double U = I * F;
        o = std::sqrt(((r * r - U) * (F - I) * G * H + G * I * Sq(C - F) - F * H * Sq(C - I)) * S) * B
            / (R * Dk);
        m = std::sqrt((G * F * Sq(r - I) - I * H * Sq(r - F) + (C * C - U) * (I - F)) * S) / (R * Dk);
        o *= inverted ? std::exp(L * overshoot) : std::exp(-L * overshoot);
        t = B;
    } else {
        const double C = 0.31622776601684 * 0.685 * 0.685 * 0.31622776601684 * g;
        const double w2 = w * w;
        const double X = Sq(w2 - kPiSquared) * C;
        const double B = (W2 * w2 * kPiSquared + X) / (w2 * kPiSquared + X);
        if (w >= 3.1415926535898)
            g = std::sqrt(B);
        const double I = std::sqrt((4.0 * C * (1.0 - g) + g - W2) * (g - W2));
        const double J = std::sqrt((I + g - W2) / (2.0 * C * (1.0 - g)) + 1.0) * h;
        const double l = std::tan(J);
        const double hh = std::sqrt(g);
        r = hh * J * l;
        const double u = J * l / hh;
        const double Ss = std::sqrt((4.0 * C * (1.0 - hh) + hh - W2) * (hh - W2));
        const double P = (Ss + hh - W2) / (2.0 * C * (1.0 - hh)) + 1.0;
        const double v = g;
        const double ad = std::tan(std::sqrt(P) * h);
        const double Hh = ad * ad;
        const double I1 = 1.0 / v;
        const double J2 = I1 / hh;
        const double ae = 1.0 / (J2 - I1);
        const double K2 = l * l;
        o = std::sqrt(((r * r - K2 * Hh) * (Hh - K2) * I1 * J2 + I1 * K2 * Sq(u - Hh) - Hh * J2 * Sq(u - K2))
                      * ae)
            * v / (ad * l);
        m = std::sqrt((I1 * Hh * Sq(r - K2) - K2 * J2 * Sq(r - Hh) + (u * u - K2 * Hh) * (K2 - Hh)) * ae)
            / (ad * l);
        t = v;
    }
    double den;
    if (inverted) {
        t = 1.0 / t;
        r = r * t;
        den = 1.0 / (o * t + 1.0 + r);
        o = m * t;
    } else {
        den = 1.0 / (m + 1.0 + r);
    }
    c[3] = (1.0 - r) * den;
    c[4] = 0.5 - (r + 1.0) * den;
    const double dq = den / 32.0;
    c[0] = (r + t + o) * dq;
    c[1] = 2.0 * (r - t) * dq;
    c[2] = (r + t - o) * dq;
}

void CFilterSection::Reset()
{
    glideCount_ = -1;
    z_ = {};
    zPlain_ = {};
    std::copy(target_, target_ + 5, current_);
}
