#include "VxWaveCore/AveDetector.h"

#include <cmath>

AveDetector::AveDetector() : AveDetector(1.0, 44100.0) {}

AveDetector::AveDetector(double timeConstant, double sampleRate) : m_tc(timeConstant), m_sampleRate(sampleRate)
{
    setCoef();
}

AveDetector::~AveDetector() = default;

void AveDetector::setTc(double timeConstant)
{
    m_tc = timeConstant;
    setCoef();
}

double AveDetector::getTc()
{
    return m_tc;
}

void AveDetector::setSampleRate(double sampleRate)
{
    m_sampleRate = sampleRate;
    setCoef();
}

double AveDetector::getSampleRate()
{
    return m_sampleRate;
}

void AveDetector::setCoef()
{
    m_coef = std::exp(-1000.0 / (m_tc * 1.44 * m_sampleRate));
}

void AveDetector::run(double input, double& state)
{
    state = (state - input) * m_coef + input;
}
