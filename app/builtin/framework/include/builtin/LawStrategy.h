// Laws between a parameter's value in its units and its normalised value
// (0..1): clamping to the range, the curve of the law's kind, falling ranges,
// steps and the optional dead zone at both ends. All arithmetic is in floats.
#pragma once

#include "builtin/Properties.h"

namespace Soup {

enum LawKind : int {
    kLawSquare = 0,
    kLawLog = 1,
    kLawLinear = 2,
    kLawBinary = 3,
    kLawOneMinusSquare = 4,
    kLawOneOver = 5,
    kLawOneOverLegacy = 6,
    kLawMultiSlope = 7,
    kLawAsymSquare = 8,
    kLawAsymLinear = 9,
    kLawReversedOneMinusSquare = 10,
    kLawGentleExpansionRight = 11,
    kLawGentleExpansionLeft = 12,
};

class ILawStrategy : public IProperties {
public:
    virtual int GetKind() const = 0;
    virtual float GetLowest() const = 0;
    virtual float GetHighest() const = 0;
    virtual bool IsInverted() const = 0;
    virtual bool IsEdgeMarginEnabled() const = 0;
    virtual void SetEdgeMarginEnabled(bool enabled) = 0;
    virtual int GetSteps() const = 0;
    virtual void SetSteps(int steps) = 0;
    virtual void SetRange(float first, float second) = 0;
    virtual float ToNormalised(float value, bool useMargin) = 0;
    virtual float FromNormalised(float normalised, bool useMargin) = 0;
    virtual float ExpandNormalised(float x) = 0;
    virtual float CompressNormalised(float x) = 0;
    virtual ILawStrategy* Self() = 0;
    virtual float ExpandNormalisedImpl(float x) = 0;
    virtual float CompressNormalisedImpl(float x) = 0;
    virtual float CurveToNormalised(float value, float lo, float hi) = 0;
    virtual float CurveFromNormalised(float normalised, float lo, float hi) = 0;
};

class LawStrategyBase : public ILawStrategy {
public:
    LawStrategyBase(int kind, float first, float second);

    const IProperty* GetPropertyInfo(int* tagOut) const override;
    int GetKind() const override { return kind_; }
    float GetLowest() const override;
    float GetHighest() const override;
    bool IsInverted() const override { return inverted_; }
    bool IsEdgeMarginEnabled() const override { return edgeMarginEnabled_; }
    void SetEdgeMarginEnabled(bool enabled) override { edgeMarginEnabled_ = enabled; }
    int GetSteps() const override { return steps_; }
    void SetSteps(int steps) override { steps_ = steps; }
    void SetRange(float first, float second) override;
    float ToNormalised(float value, bool useMargin) override;
    float FromNormalised(float normalised, bool useMargin) override;
    float ExpandNormalised(float x) override { return ExpandNormalisedImpl(x); }
    float CompressNormalised(float x) override { return CompressNormalisedImpl(x); }
    ILawStrategy* Self() override { return this; }
    float ExpandNormalisedImpl(float x) override;
    float CompressNormalisedImpl(float x) override;

protected:
    bool MarginActive() const { return edgeMarginActive_; }
    float MarginFactor() const { return marginFactor_; }

private:
    float RoundToSteps(float x) const;

    float firstEnd_;
    float secondEnd_;
    float marginFactor_ = 1.01f;
    bool edgeMarginEnabled_ = false;
    bool edgeMarginActive_ = false;
    int kind_;
    int steps_ = 0;
    bool inverted_ = false;
};

// A new law of the kind with those ends (steps 0, no edge margin), or null
// for a kind outside 0..12. The caller owns it.
ILawStrategy* CreateLaw(int kind, float first, float second);

} // namespace Soup
