// The decoder of ITU-T G.726 (G.721 is its 32 kbit/s case) block by block, in
// the Recommendation's unsigned fixed-point words so every wrap and shift is
// the one it prescribes.
#include "document/G72xDecoders.h"

#include "document/G711.h"

#include <vector>

namespace {

// 32 kbit/s tables by |I|: log of the quantised difference (12-bit two's
// complement, 2048 standing for minus infinity), scale-factor multiplier
// (12-bit two's complement) and speed-control weight.
constexpr int kDqln[8] = {2048, 4, 135, 213, 273, 323, 373, 425};
constexpr int kWi[8] = {4084, 18, 41, 64, 112, 198, 355, 1122};
constexpr int kFi[8] = {0, 0, 0, 1, 1, 1, 3, 7};
// Quantiser decision levels on the normalised log difference (two's complement).
constexpr int kQuantLevels[7] = {-124, 80, 178, 246, 300, 349, 400};

int BitLength(int magnitude)
{
    int bits = 0;
    while (magnitude >> bits)
        ++bits;
    return bits;
}

// 11-bit floating format: sign, 4-bit exponent, 6-bit mantissa.
int ToFloat(int sign, int magnitude)
{
    const int exponent = BitLength(magnitude);
    const int mantissa = magnitude == 0 ? 32 : (magnitude << 6) >> exponent;
    return (sign << 10) + (exponent << 6) + mantissa;
}

// FMULT: a coefficient (16-bit) times a delayed value (floating), 16-bit result.
int FMult(int coefficient, int value)
{
    const int an = coefficient & 0xFFFF;
    const int anSign = an >> 15;
    const int anMag = anSign == 0 ? an >> 2 : (16384 - (an >> 2)) & 8191;
    const int anExp = BitLength(anMag);
    const int anMant = anMag == 0 ? 32 : (anMag << 6) >> anExp;
    const int srSign = (value >> 10) & 1;
    const int srExp = (value >> 6) & 15;
    const int srMant = value & 63;
    const int waSign = srSign ^ anSign;
    const int waExp = srExp + anExp;
    const int waMant = (srMant * anMant + 48) >> 4;
    const int waMag = waExp <= 26 ? (waMant << 7) >> (26 - waExp) : ((waMant << 7) << (waExp - 26)) & 32767;
    return waSign == 0 ? waMag : (65536 - waMag) & 65535;
}

// One decoded sample with what the log output needs as well.
struct Step {
    int sr;   // reconstructed signal, 16-bit word
    int se;   // signal estimate, 15-bit word
    int y;    // quantiser scale factor
};

Step DecodeCode(int code, G72xState& s)
{
    // Signal estimate (FMULT, ACCUM).
    int sezi = 0;
    for (int n = 0; n < 6; ++n)
        sezi += FMult(s.b[n], s.dq[n]);
    sezi &= 65535;
    const int sei = (sezi + FMult(s.a[0], s.sr[0]) + FMult(s.a[1], s.sr[1])) & 65535;
    const int sez = sezi >> 1;
    const int se = sei >> 1;

    // Scale factor (LIMA, MIX).
    const int ap = s.ap & 1023;
    const int al = ap >= 256 ? 64 : ap >> 2;
    const int yl = s.yl & 524287;
    const int yu = s.yu & 8191;
    const int dif = (yu + 16384 - (yl >> 6)) & 16383;
    const int difSign = dif >> 13;
    const int difMag = difSign == 0 ? dif : (16384 - dif) & 8191;
    const int prodMag = (difMag * al) >> 6;
    const int prod = difSign == 0 ? prodMag : (16384 - prodMag) & 16383;
    const int y = ((yl >> 6) + prod) & 8191;

    // Quantised difference (RECONST, ADDA, ANTILOG).
    const int sign = (code >> 3) & 1;
    const int magnitudeCode = sign ? 15 - (code & 15) : code & 15;
    const int dql = (kDqln[magnitudeCode] + (y >> 2)) & 4095;
    const int dqlSign = dql >> 11;
    const int dqt = 128 + (dql & 127);
    const int dqMag = dqlSign ? 0 : (dqt << 7) >> (14 - ((dql >> 7) & 15));
    const int dq = (sign << 15) + dqMag;

    // Reconstructed signal (ADDB) and the predictor's partial sign (ADDC).
    const int dqi = sign == 0 ? dq : (65536 - dqMag) & 65535;
    const int sei16 = (se >> 14) == 0 ? se : se + 32768;
    const int sr = (dqi + sei16) & 65535;
    const int sez16 = (sez >> 14) == 0 ? sez : sez + 32768;
    const int dqsez = (dqi + sez16) & 65535;
    const int pk0 = dqsez >> 15;
    const int sigpk = dqsez == 0 ? 1 : 0;

    // Transition detector (TRANS) on the old tone flag.
    const int ylInt = yl >> 15;
    const int ylFrac = (yl >> 10) & 31;
    const int thr1 = (32 + ylFrac) << ylInt;
    const int thr2 = ylInt > 9 ? 31 << 10 : thr1;
    const int dqThr = (thr2 + (thr2 >> 1)) >> 1;
    const int tr = (dqMag > dqThr && s.td == 1) ? 1 : 0;

    // Scale factor adaptation (FUNCTW, FILTD, LIMB, FILTE).
    const int wi = kWi[magnitudeCode];
    const int difD = ((wi << 5) + 131072 - y) & 131071;
    const int difDx = (difD >> 16) ? (difD >> 5) + 4096 : difD >> 5;
    const int yut = (y + difDx) & 8191;
    const int yup = yut < 544 ? 544 : (yut > 5120 ? 5120 : yut);
    const int difE = (yup + ((1048576 - yl) >> 6)) & 16383;
    const int difEx = (difE >> 13) ? difE + 507904 : difE;
    const int ylp = (yl + difEx) & 524287;

    // Speed control averages (FUNCTF, FILTA, FILTB).
    const int fi = kFi[magnitudeCode];
    const int dms = s.dms & 4095;
    const int dml = s.dml & 16383;
    const int difA = ((fi << 9) + 8192 - dms) & 8191;
    const int dmsp = (((difA >> 12) ? (difA >> 5) + 3840 : difA >> 5) + dms) & 4095;
    const int difB = ((fi << 11) + 32768 - dml) & 32767;
    const int dmlp = (((difB >> 14) ? (difB >> 7) + 16128 : difB >> 7) + dml) & 16383;

    // Pole predictor (UPA2, LIMC, UPA1, LIMD).
    const int a1 = s.a[0] & 65535;
    const int a2 = s.a[1] & 65535;
    const int pk1 = s.pk[0] & 1;
    const int pk2 = s.pk[1] & 1;
    const int a1Sign = a1 >> 15;
    const int a2Sign = a2 >> 15;
    int a2p = a2;
    int a1p = a1;
    {
        const int uga2a = (pk0 ^ pk2) == 0 ? 16384 : 114688;
        const int fa1 = a1Sign == 0 ? (a1 <= 8191 ? a1 << 2 : 8191 << 2)
                                    : (a1 >= 57345 ? (a1 << 2) & 131071 : 24577 << 2);
        const int fa = (pk0 ^ pk1) ? fa1 : (131072 - fa1) & 131071;
        const int uga2b = (uga2a + fa) & 131071;
        const int uga2 = sigpk ? 0 : ((uga2b >> 16) == 0 ? uga2b >> 7 : (uga2b >> 7) + 64512);
        const int ula2 = a2Sign == 0 ? (65536 - (a2 >> 7)) & 65535 : (65536 - ((a2 >> 7) + 65024)) & 65535;
        const int a2t = (a2 + ((uga2 + ula2) & 65535)) & 65535;
        if (a2t >= 32768 && a2t <= 53248)
            a2p = 53248;
        else if (a2t >= 12288 && a2t <= 32767)
            a2p = 12288;
        else
            a2p = a2t;

        const int uga1 = sigpk ? 0 : ((pk0 ^ pk1) == 0 ? 192 : 65344);
        const int ula1 = (65536 - ((a1 >> 8) + (a1Sign ? 65280 : 0))) & 65535;
        const int a1t = (a1 + ((uga1 + ula1) & 65535)) & 65535;
        const int a1ul = (15360 + 65536 - a2p) & 65535;
        const int a1ll = (a2p + 65536 - 15360) & 65535;
        if (a1t >= 32768 && a1t <= a1ll)
            a1p = a1ll;
        else if (a1t >= a1ul && a1t <= 32767)
            a1p = a1ul;
        else
            a1p = a1t;
    }

    // Zero predictor (XOR, UPB) against the old difference signs.
    int bp[6];
    for (int n = 0; n < 6; ++n) {
        const int bn = s.b[n] & 65535;
        const int dqnSign = (s.dq[n] >> 10) & 1;
        const int ugb = dqMag == 0 ? 0 : ((dqnSign ^ sign) ? 65408 : 128);
        const int ulb = (65536 - ((bn >> 8) + ((bn >> 15) ? 65280 : 0))) & 65535;
        bp[n] = (bn + ((ugb + ulb) & 65535)) & 65535;
    }

    // Tone detector (TONE) and speed control (SUBTC, FILTC, TRIGB).
    const int tdp = (a2p >= 32768 && a2p < 53760) ? 1 : 0;
    const int difC = ((dmsp << 2) + 32768 - dmlp) & 32767;
    const int difCMag = (difC >> 14) ? (32768 - difC) & 16383 : difC;
    const int ax = (y >= 1536 && difCMag < (dmlp >> 3) && tdp == 0) ? 0 : 1;
    const int difF = ((ax << 9) + 2048 - ap) & 2047;
    const int app = (((difF >> 10) ? (difF >> 4) + 896 : difF >> 4) + ap) & 1023;

    // Store the new state; a transition clears the predictor.
    s.yu = static_cast<std::int16_t>(yup);
    s.yl = ylp;
    s.dms = static_cast<std::int16_t>(dmsp);
    s.dml = static_cast<std::int16_t>(dmlp);
    s.ap = static_cast<std::int16_t>(tr ? 256 : app);
    s.a[0] = static_cast<std::int16_t>(tr ? 0 : a1p);
    s.a[1] = static_cast<std::int16_t>(tr ? 0 : a2p);
    for (int n = 0; n < 6; ++n)
        s.b[n] = static_cast<std::int16_t>(tr ? 0 : bp[n]);
    s.td = static_cast<std::int8_t>(tr ? 0 : tdp);
    s.pk[1] = static_cast<std::int16_t>(pk1);
    s.pk[0] = static_cast<std::int16_t>(pk0);
    for (int n = 5; n > 0; --n)
        s.dq[n] = s.dq[n - 1];
    s.dq[0] = static_cast<std::int16_t>(ToFloat(sign, dqMag));
    s.sr[1] = s.sr[0];
    const int srSign = sr >> 15;
    s.sr[0] = static_cast<std::int16_t>(ToFloat(srSign, srSign == 0 ? sr : (65536 - sr) & 32767));
    return {sr, se, y};
}

// QUAN on a 16-bit difference word: the code the encoder would send.
int Quantize(int difference, int y)
{
    const int d = difference & 65535;
    const int ds = d >> 15;
    const int dqm = ds ? (65536 - d) & 32767 : d;
    // LOG takes the exponent as floor(log2), unlike the floating format.
    const int exponent = dqm == 0 ? 0 : BitLength(dqm) - 1;
    const int dl = (exponent << 7) + (((dqm << 7) >> exponent) & 127);
    int dln = (dl + 4096 - (y >> 2)) & 4095;
    if (dln >= 2048)
        dln -= 4096;
    int level = 0;
    while (level < 7 && dln >= kQuantLevels[level])
        ++level;
    if (ds)
        return 15 - level;
    return level == 0 ? 15 : level;
}

// COMPRESS and SYNC: the A-law code of the reconstructed signal, moved by one
// level when re-encoding it would not give back the received code.
int AlawOutput(int code, const Step& step)
{
    const int srSign = step.sr >> 15;
    const int im = srSign == 0 ? step.sr : (65536 - step.sr) & 32767;
    const int imag = srSign == 0 ? im >> 1 : (im + 1) >> 1;
    const int sp = AlawCompress(srSign != 0, imag);

    const int sl = AlawExpand(static_cast<std::uint8_t>(sp)) >> 2;
    const int se = (step.se >> 14) ? step.se - 32768 : step.se;
    const int id = Quantize(sl - se, step.y);
    if (id == (code & 15))
        return sp;
    // Codes in order of the level they stand for: 8..15 negative, 0..7 positive.
    const int received = (code & 15) ^ 8;
    const int requantized = id ^ 8;
    const int value = sp ^ 0x55;
    const bool positive = (value & 0x80) != 0;
    if (requantized > received) {
        // One level lower.
        if (positive)
            return value == 0x80 ? 0x55 : ((value - 1) ^ 0x55);
        return value == 0x7F ? sp : ((value + 1) ^ 0x55);
    }
    // One level higher.
    if (positive)
        return value == 0xFF ? sp : ((value + 1) ^ 0x55);
    return value == 0x00 ? 0xD5 : ((value - 1) ^ 0x55);
}

} // namespace

void InitG72xState(G72xState* state)
{
    *state = G72xState{};
    state->yl = 34816;
    state->yu = 544;
    for (auto& dq : state->dq)
        dq = 32;
    for (auto& sr : state->sr)
        sr = 32;
}

int G721Decode(int code, G72xState* state)
{
    const Step step = DecodeCode(code, *state);
    return static_cast<std::int16_t>(step.sr) * 4;
}

std::size_t G721DecodeBuffer(const std::uint8_t* codes, std::int16_t* samples, std::size_t count,
                             G72xState* state)
{
    for (std::size_t i = 0; i < count; ++i) {
        samples[2 * i] = static_cast<std::int16_t>(G721Decode(codes[i] >> 4, state));
        samples[2 * i + 1] = static_cast<std::int16_t>(G721Decode(codes[i] & 0x0F, state));
    }
    return count * 4;
}

std::size_t G726Decode(const std::int16_t* codes, std::int16_t* logSamples, std::size_t count, char lawChar,
                       int rate, bool reset, G72xState* state)
{
    if (lawChar != '1' || rate != 4)
        return 0;
    if (reset)
        InitG72xState(state);
    for (std::size_t i = 0; i < count; ++i) {
        const int code = codes[i] & 15;
        logSamples[i] = static_cast<std::int16_t>(AlawOutput(code, DecodeCode(code, *state)));
    }
    return count;
}

std::size_t G726DecodeBuffer(const std::int16_t* codes, std::int16_t* samples, std::size_t count, bool reset,
                             G72xState* state)
{
    std::vector<std::int16_t> alaw(count);
    const std::size_t decoded = G726Decode(codes, alaw.data(), count, '1', 4, reset, state);
    AlawExpandBuffer(decoded, alaw.data(), samples);
    return decoded;
}
