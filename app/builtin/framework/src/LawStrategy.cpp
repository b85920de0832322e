#include "builtin/LawStrategy.h"

#include <cmath>

namespace Soup {

namespace {

float ClampUnit(float x)
{
    return x > 1.0f ? 1.0f : (x < 0.0f ? 0.0f : x);
}

float ClampTo(float v, float lo, float hi)
{
    if (v > hi)
        return hi;
    if (v < lo)
        return lo;
    return v;
}

} // namespace

LawStrategyBase::LawStrategyBase(int kind, float first, float second) : firstEnd_(first), secondEnd_(second), kind_(kind)
{
    inverted_ = first > second;
}

const IProperty* LawStrategyBase::GetPropertyInfo(int* tagOut) const
{
    static const FixedSizeProperty<int> descriptor(kPropertiesTypeTag);
    if (tagOut)
        *tagOut = static_cast<int>(kPropertiesTypeTag);
    return &descriptor;
}

float LawStrategyBase::GetLowest() const
{
    return inverted_ ? secondEnd_ : firstEnd_;
}

float LawStrategyBase::GetHighest() const
{
    return inverted_ ? firstEnd_ : secondEnd_;
}

void LawStrategyBase::SetRange(float first, float second)
{
    firstEnd_ = first;
    secondEnd_ = second;
    inverted_ = first > second;
}

float LawStrategyBase::RoundToSteps(float x) const
{
    const float n = static_cast<float>(steps_ - 1);
    return std::floor(n * x + 0.5f) / n;
}

float LawStrategyBase::ToNormalised(float value, bool useMargin)
{
    const float lo = GetLowest(), hi = GetHighest();
    value = ClampTo(value, lo, hi);
    edgeMarginActive_ = edgeMarginEnabled_ && useMargin;
    float x = CurveToNormalised(value, lo, hi);
    if (inverted_)
        x = 1.0f - x;
    if (steps_ != 0)
        x = RoundToSteps(x);
    return ClampUnit(x);
}

float LawStrategyBase::FromNormalised(float x, bool useMargin)
{
    if (inverted_)
        x = 1.0f - x;
    x = ClampUnit(x);
    if (steps_ != 0)
        x = RoundToSteps(x);
    edgeMarginActive_ = edgeMarginEnabled_ && useMargin;
    const float lo = GetLowest(), hi = GetHighest();
    return ClampTo(CurveFromNormalised(x, lo, hi), lo, hi);
}

float LawStrategyBase::ExpandNormalisedImpl(float x)
{
    if (!edgeMarginEnabled_)
        return x;
    return ClampUnit(((2.0f * x - 1.0f) * marginFactor_ + 1.0f) * 0.5f);
}

float LawStrategyBase::CompressNormalisedImpl(float x)
{
    if (!edgeMarginEnabled_)
        return x;
    return ((2.0f * x - 1.0f) / marginFactor_ + 1.0f) * 0.5f;
}

class LawStrategy_Linear : public LawStrategyBase {
public:
    LawStrategy_Linear(float first, float second) : LawStrategyBase(kLawLinear, first, second) {}
    float CurveFromNormalised(float x, float lo, float hi) override { return lo + x * (hi - lo); }
    float CurveToNormalised(float v, float lo, float hi) override { return (v - lo) / (hi - lo); }
};

class LawStrategy_Log : public LawStrategyBase {
public:
    LawStrategy_Log(float first, float second) : LawStrategyBase(kLawLog, first, second) { ComputeRatio(); }
    void SetRange(float first, float second) override
    {
        LawStrategyBase::SetRange(first, second);
        ComputeRatio();
    }
    float CurveFromNormalised(float x, float lo, float) override
    {
        const float expanded = MarginActive() ? ExpandNormalised(x) : x;
        return lo * std::exp(expanded * ratio_);
    }
    float CurveToNormalised(float v, float lo, float) override
    {
        const float n = std::log(v / lo) / ratio_;
        return MarginActive() ? CompressNormalised(n) : n;
    }

private:
    void ComputeRatio() { ratio_ = std::log(GetHighest() / GetLowest()); }
    float ratio_ = 0.0f;
};

// The square curve about a centre, each side reaching its own end.
float SquareFrom(float x, float margin, bool active, float lowSide, float highSide, float centre)
{
    float d = 2.0f * x - 1.0f;
    if (active)
        d *= margin;
    return d < 0.0f ? d * d * (lowSide - centre) + centre : d * d * (highSide - centre) + centre;
}

float SquareTo(float v, float margin, bool active, float lowSide, float highSide, float centre)
{
    float e = v < centre ? -std::sqrt((v - centre) / (lowSide - centre)) : std::sqrt((v - centre) / (highSide - centre));
    if (active)
        e /= margin;
    return (e + 1.0f) * 0.5f;
}

class LawStrategy_Square : public LawStrategyBase {
public:
    LawStrategy_Square(float first, float second) : LawStrategyBase(kLawSquare, first, second) {}
    float CurveFromNormalised(float x, float lo, float hi) override
    {
        return SquareFrom(x, MarginFactor(), MarginActive(), lo, hi, (lo + hi) * 0.5f);
    }
    float CurveToNormalised(float v, float lo, float hi) override
    {
        return SquareTo(v, MarginFactor(), MarginActive(), lo, hi, (lo + hi) * 0.5f);
    }
};

class LawStrategy_AsymSquare : public LawStrategyBase {
public:
    LawStrategy_AsymSquare(float first, float second) : LawStrategyBase(kLawAsymSquare, first, second) {}
    float CurveFromNormalised(float x, float lo, float hi) override
    {
        return SquareFrom(x, MarginFactor(), MarginActive(), lo, hi, 0.0f);
    }
    float CurveToNormalised(float v, float lo, float hi) override
    {
        return SquareTo(v, MarginFactor(), MarginActive(), lo, hi, 0.0f);
    }
};

class LawStrategy_AsymLinear : public LawStrategyBase {
public:
    LawStrategy_AsymLinear(float first, float second) : LawStrategyBase(kLawAsymLinear, first, second) {}
    float CurveFromNormalised(float x, float lo, float hi) override
    {
        return x >= 0.5f ? (x - 0.5f) * 2.0f * hi : (0.5f - x) * 2.0f * lo;
    }
    float CurveToNormalised(float v, float lo, float hi) override
    {
        return v > 0.0f ? v / hi * 0.5f + 0.5f : 0.5f - v / lo * 0.5f;
    }
};

class LawStrategy_Binary : public LawStrategyBase {
public:
    LawStrategy_Binary(float first, float second) : LawStrategyBase(kLawBinary, first, second) {}
    float CurveFromNormalised(float x, float, float) override { return x > 0.5f ? 1.0f : 0.0f; }
    float CurveToNormalised(float v, float, float) override { return v > 0.5f ? 1.0f : 0.0f; }
};

class LawStrategy_OneMinusSquare : public LawStrategyBase {
public:
    LawStrategy_OneMinusSquare(float first, float second) : LawStrategyBase(kLawOneMinusSquare, first, second) {}
    float CurveFromNormalised(float x, float lo, float hi) override
    {
        return lo + (1.0f - (x - 1.0f) * (x - 1.0f)) * (hi - lo);
    }
    float CurveToNormalised(float v, float lo, float hi) override
    {
        return 1.0f - std::sqrt(1.0f - (v - lo) / (hi - lo));
    }
};

class LawStrategy_ReversedOneMinusSquare : public LawStrategyBase {
public:
    LawStrategy_ReversedOneMinusSquare(float first, float second)
        : LawStrategyBase(kLawReversedOneMinusSquare, first, second)
    {
    }
    float CurveFromNormalised(float x, float lo, float hi) override { return lo + x * x * (hi - lo); }
    float CurveToNormalised(float v, float lo, float hi) override { return std::sqrt((v - lo) / (hi - lo)); }
};

class LawStrategy_OneOver : public LawStrategyBase {
public:
    LawStrategy_OneOver(float first, float second)
        : LawStrategyBase(kLawOneOver, first, second), scale_(1.0f / (1.0f - 1.0f / second))
    {
    }
    float CurveFromNormalised(float x, float, float hi) override { return x >= 1.0f ? hi : 1.0f / (1.0f - x / scale_); }
    float CurveToNormalised(float v, float, float) override { return (1.0f - 1.0f / v) * scale_; }

private:
    float scale_;
};

class LawStrategy_OneOverLegacy : public LawStrategyBase {
public:
    LawStrategy_OneOverLegacy(float first, float second) : LawStrategyBase(kLawOneOverLegacy, first, second) {}
    float CurveFromNormalised(float x, float, float hi) override { return x >= 1.0f ? hi : 1.0f / (1.0f - x); }
    float CurveToNormalised(float v, float, float) override { return 1.0f - 1.0f / v; }
};

class LawStrategy_GentleExpansionRight : public LawStrategyBase {
public:
    LawStrategy_GentleExpansionRight(float first, float second)
        : LawStrategyBase(kLawGentleExpansionRight, first, second)
    {
    }
    float CurveFromNormalised(float x, float lo, float hi) override
    {
        return lo + (1.0f - std::pow(1.0f - x, 1.6f)) * (hi - lo);
    }
    float CurveToNormalised(float v, float lo, float hi) override
    {
        return 1.0f - std::pow(1.0f - (v - lo) / (hi - lo), 0.625f);
    }
};

class LawStrategy_GentleExpansionLeft : public LawStrategyBase {
public:
    LawStrategy_GentleExpansionLeft(float first, float second) : LawStrategyBase(kLawGentleExpansionLeft, first, second)
    {
    }
    float CurveFromNormalised(float x, float lo, float hi) override { return lo + std::pow(x, 1.6f) * (hi - lo); }
    float CurveToNormalised(float v, float lo, float hi) override { return std::pow((v - lo) / (hi - lo), 0.625f); }
};

// The fader law in dB: straight segments between -100, -60, -40, -30 and
// -10 dB and the top end, with the bottom end below -100.
class LawStrategy_MultiSlope : public LawStrategyBase {
public:
    LawStrategy_MultiSlope(float first, float second) : LawStrategyBase(kLawMultiSlope, first, second) {}
    float CurveFromNormalised(float x, float lo, float hi) override
    {
        const float d = 2.0f * x - 1.0f;
        if (d >= 1.0f)
            return hi;
        if (d >= 0.0104f)
            return ((hi + 10.0f) * d - 10.0f - 0.0104f * hi) / 0.9896f;
        if (d >= -0.4846f)
            return 40.40404f * d - 10.420202f;
        if (d >= -0.6908f)
            return 48.496605f * d - 6.4985456f;
        if (d >= -0.8762f)
            return 107.87486f * d + 34.519962f;
        if (d >= -0.96f)
            return 477.3272f * d + 358.23413f;
        if (d >= -1.0f)
            return ((-100.0f - lo) * d + (-0.96f * lo - 100.0f)) / kBottomSpan;
        return lo;
    }
    float CurveToNormalised(float v, float lo, float) override
    {
        float d = -1.0f;
        if (v >= 0.0f)
            d = 1.0f;
        else if (v >= -10.0f)
            d = 1.0f + (0.9896f / 10.0f) * v;
        else if (v >= -30.0f)
            d = 0.02475f * v + 0.2579f;
        else if (v >= -40.0f)
            d = 0.02062f * v + 0.13400002f;
        else if (v >= -60.0f)
            d = 0.00927f * v - 0.32000008f;
        else if (v >= -100.0f)
            d = 0.002094999f * v - 0.7505001f;
        else if (v >= lo)
            d = (100.0f + 0.96f * lo + kBottomSpan * v) / (-100.0f - lo);
        return (d + 1.0f) * 0.5f;
    }

private:
    // 1 - 0.96 as single-precision arithmetic leaves it.
    static constexpr float kBottomSpan = 1.0f - 0.96f;
};

ILawStrategy* CreateLaw(int kind, float first, float second)
{
    switch (kind) {
    case kLawSquare: return new LawStrategy_Square(first, second);
    case kLawLog: return new LawStrategy_Log(first, second);
    case kLawLinear: return new LawStrategy_Linear(first, second);
    case kLawBinary: return new LawStrategy_Binary(first, second);
    case kLawOneMinusSquare: return new LawStrategy_OneMinusSquare(first, second);
    case kLawOneOver: return new LawStrategy_OneOver(first, second);
    case kLawOneOverLegacy: return new LawStrategy_OneOverLegacy(first, second);
    case kLawMultiSlope: return new LawStrategy_MultiSlope(first, second);
    case kLawAsymSquare: return new LawStrategy_AsymSquare(first, second);
    case kLawAsymLinear: return new LawStrategy_AsymLinear(first, second);
    case kLawReversedOneMinusSquare: return new LawStrategy_ReversedOneMinusSquare(first, second);
    case kLawGentleExpansionRight: return new LawStrategy_GentleExpansionRight(first, second);
    case kLawGentleExpansionLeft: return new LawStrategy_GentleExpansionLeft(first, second);
    default: return nullptr;
    }
}

} // namespace Soup
