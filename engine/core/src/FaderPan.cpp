#include "VxWaveCore/FaderPan.h"

namespace {

// Full weight up to the centre, then a straight fade to 0 at the far side.
float PanWeight(float position)
{
    return position < 0.5f ? 1.0f : 1.0f - 2.0f * (position - 0.5f);
}

}  // namespace

CFaderPan::CFaderPan()
{
    SetPan(0.5f);
}

void CFaderPan::SetFader(float gain)
{
    CQVTAutoLock hold(&m_lock);
    m_fader = gain;
    UpdateCrossGains();
}

void CFaderPan::SetPan(float position)
{
    CQVTAutoLock hold(&m_lock);
    m_leftPan = PanWeight(position);
    m_rightPan = PanWeight(1.0f - position);
    UpdateCrossGains();
}

void CFaderPan::process(float* const input, float* const output)
{
    CQVTAutoLock hold(&m_lock);
    const float left = input[0];
    const float right = input[1];
    output[0] = left * m_leftToLeft + right * m_rightToLeft;
    output[1] = left * m_leftToRight + right * m_rightToRight;
}

void CFaderPan::ProcessBlock(const float* left, const float* right, float* outLeft, float* outRight, int frames)
{
    float ll, lr, rl, rr;
    {
        CQVTAutoLock hold(&m_lock);
        ll = m_leftToLeft;
        lr = m_leftToRight;
        rl = m_rightToLeft;
        rr = m_rightToRight;
    }
    for (int i = 0; i < frames; ++i) {
        const float l = left[i];
        const float r = right[i];
        outLeft[i] = l * ll + r * rl;
        outRight[i] = l * lr + r * rr;
    }
}

void CFaderPan::UpdateCrossGains()
{
    m_leftToLeft = m_fader * m_leftPan;
    m_leftToRight = m_fader * (1.0f - m_leftPan);
    m_rightToRight = m_fader * m_rightPan;
    m_rightToLeft = m_fader * (1.0f - m_rightPan);
}
