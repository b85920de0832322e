#include "VxWaveCore/MixerVU.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr double kFloorDb = -37.0;
constexpr double kCeilingDb = 6.0;

unsigned char Reading(float peak)
{
    double dB = kFloorDb;
    if (peak > 0.0f)
        dB = std::clamp(6.0 * (std::log(static_cast<double>(peak)) / std::log(2.0)), kFloorDb, kCeilingDb);
    return static_cast<unsigned char>((dB - kFloorDb) * 255.0 / (kCeilingDb - kFloorDb));
}

}  // namespace

CMixerVU::CMixerVU() = default;

void CMixerVU::Init(std::uint32_t length, int /*latency*/)
{
    CQVTAutoLock hold(&m_lock);
    m_left.reset();
    m_right.reset();
    m_length = length;
    m_writeIndex = 0;
    if (length == 0)
        return;
    m_left.reset(new (std::nothrow) float[length]());
    m_right.reset(new (std::nothrow) float[length]());
    if (!m_left || !m_right) {
        m_left.reset();
        m_right.reset();
    }
}

void CMixerVU::Process(float left, float right)
{
    CQVTAutoLock hold(&m_lock);
    if (!m_left)
        return;
    m_left[m_writeIndex] = std::fabs(left);
    m_right[m_writeIndex] = std::fabs(right);
    if (++m_writeIndex >= m_length)
        m_writeIndex = 0;
}

void CMixerVU::ProcessBlock(const float* left, const float* right, int frames)
{
    CQVTAutoLock hold(&m_lock);
    if (!m_left)
        return;
    for (int done = 0; done < frames;) {
        const int n = static_cast<int>(std::min<std::uint32_t>(m_length - m_writeIndex, static_cast<std::uint32_t>(frames - done)));
        float* toLeft = m_left.get() + m_writeIndex;
        float* toRight = m_right.get() + m_writeIndex;
        for (int i = 0; i < n; ++i) {
            toLeft[i] = std::fabs(left[done + i]);
            toRight[i] = std::fabs(right[done + i]);
        }
        done += n;
        m_writeIndex += static_cast<std::uint32_t>(n);
        if (m_writeIndex >= m_length)
            m_writeIndex = 0;
    }
}

void CMixerVU::GetLevelMeter(unsigned char* left, unsigned char* right, std::int64_t position)
{
    // Locked although a torn reading would be harmless: Init may free the
    // rings while the user-interface thread reads them.
    CQVTAutoLock hold(&m_lock);
    float peakLeft = 0.0f;
    float peakRight = 0.0f;
    if (m_left) {
        std::uint32_t index = static_cast<std::uint32_t>(std::max<std::int64_t>(position, 0) % m_length);
        for (std::uint32_t n = m_length / 5 + 1; n > 0; --n) {
            peakLeft = std::max(peakLeft, m_left[index]);
            peakRight = std::max(peakRight, m_right[index]);
            index = index == 0 ? m_length - 1 : index - 1;
        }
    }
    *left = Reading(peakLeft);
    *right = Reading(peakRight);
}

float CMixerVU::dB2lin(float dB)
{
    return std::exp(dB * 0.115129255f);
}
