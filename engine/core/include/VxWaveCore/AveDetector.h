// One-pole averaging detector with a time constant.
#pragma once

#include "VxWaveCore/Export.h"

class VXWAVECORE_API AveDetector {
public:
    AveDetector();
    AveDetector(double timeConstant, double sampleRate);
    virtual ~AveDetector();

    virtual void setTc(double timeConstant);
    virtual double getTc();
    virtual void setSampleRate(double sampleRate);
    virtual double getSampleRate();
    virtual void setCoef();

    // state = (state - input) x coefficient + input
    void run(double input, double& state);

private:
    double m_tc;
    double m_sampleRate;
    double m_coef = 0.0;
};
