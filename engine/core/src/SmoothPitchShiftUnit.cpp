#include "VxWaveCore/SmoothPitchShiftUnit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kPi = 3.141592f;
constexpr float kTwoPi = 6.283184f;

std::unique_ptr<float[]> Zeroed(int n) { return std::unique_ptr<float[]>(new float[static_cast<unsigned>(n)]()); }

}  // namespace

CSmoothPitchShiftUnit::CSmoothPitchShiftUnit() = default;
CSmoothPitchShiftUnit::~CSmoothPitchShiftUnit() = default;

void CSmoothPitchShiftUnit::Init(int n, float sampleRate, int overlap)
{
    m_sampleRate = sampleRate;
    m_frameSize = n < 2 ? 2 : n;
    m_log2FrameSize = 0;
    while ((1 << m_log2FrameSize) < m_frameSize)
        ++m_log2FrameSize;
    m_overlapFactor = overlap < 1 ? 1 : overlap;
    m_fft.Init(m_frameSize);
    m_readPosition = m_fillCount = 0;
    m_flushPosition = 0;
    m_flushRemaining = m_frameSize;
    m_hop = std::max(1, m_frameSize / m_overlapFactor);
    const int bins = m_frameSize / 2;
    m_window = Zeroed(m_frameSize);
    m_frameRe = Zeroed(m_frameSize);
    m_frameIm = Zeroed(m_frameSize);
    m_lastPhase = Zeroed(bins);
    m_analysisMagnitude = Zeroed(bins);
    m_analysisFrequency = Zeroed(bins);
    m_synthesisMagnitude = Zeroed(bins);
    m_synthesisFrequency = Zeroed(bins);
    m_phaseSum = Zeroed(bins);
    m_synthesisSource.reset(new int[static_cast<unsigned>(bins)]());
    m_inputFifo = Zeroed(m_frameSize + m_hop);
    m_outputAccumulator = Zeroed(m_frameSize + m_hop);
    for (int i = 0; i < m_frameSize; ++i)
        m_window[i] = static_cast<float>(0.5 - 0.5 * std::cos(i * 6.283184051513672 / m_frameSize));
    m_firstFrame = 1;
}

void CSmoothPitchShiftUnit::PitchShift(float ratio, int count, const float* input, float* output)
{
    if (!m_window)
        return;
    for (int i = 0; i < count; ++i) {
        m_inputFifo[m_fillCount] = input[i];
        output[i] = m_outputAccumulator[m_readPosition];
        ++m_fillCount;
        ++m_readPosition;
        if (m_fillCount >= m_frameSize)
            ProcessFrame(ratio);
    }
}

void CSmoothPitchShiftUnit::ProcessFrame(float ratio)
{
    const int n = m_frameSize;
    for (int j = 0; j < n; ++j)
        m_frameRe[j] = m_inputFifo[j] * m_window[j];
    if (m_bypassMode == 0 || ratio != 1.0f) {
        std::fill_n(m_frameIm.get(), n, 0.0f);
        m_fft.OperateFFT(m_frameRe.get(), m_frameIm.get(), 1);
        AnalyzeMagnitudeAndFreq(m_frameRe.get(), m_frameIm.get());
        ScalePitch(ratio);
        CreateShiftedVector();
        m_fft.OperateFFT(m_frameRe.get(), m_frameIm.get(), 0);
    }
    // The hop already read leaves before the new frame is added, so every
    // sample read next has all its overlapping frames; shifting after the
    // add would drop each frame's first hop and ripple the level.
    if (m_firstFrame != 0)
        m_firstFrame = 0;
    else
        std::memmove(m_outputAccumulator.get(), m_outputAccumulator.get() + m_hop, sizeof(float) * static_cast<unsigned>(n));
    for (int j = 0; j < n; ++j)
        m_outputAccumulator[j] += m_frameRe[j] * 8.0f * m_window[j] / static_cast<float>(m_overlapFactor);
    std::memmove(m_inputFifo.get(), m_inputFifo.get() + m_hop, sizeof(float) * static_cast<unsigned>(n));
    m_readPosition = 0;
    m_fillCount -= m_hop;
}

void CSmoothPitchShiftUnit::AnalyzeMagnitudeAndFreq(const float* re, const float* im)
{
    const float binWidth = m_sampleRate / static_cast<float>(m_frameSize);
    const float expected = static_cast<float>(m_hop) * kTwoPi / static_cast<float>(m_frameSize);
    for (int k = 0; k < m_frameSize / 2; ++k) {
        m_analysisMagnitude[k] = 3.0f * std::sqrt(re[k] * re[k] + im[k] * im[k]);
        const float phase = std::atan2(im[k], re[k]);
        float d = phase - m_lastPhase[k];
        m_lastPhase[k] = phase;
        d -= static_cast<float>(k) * expected;
        int q = static_cast<int>(d / kPi);
        q = q >= 0 ? q + (q & 1) : q - (q & 1);
        d -= static_cast<float>(q) * kPi;
        m_analysisFrequency[k] = d * static_cast<float>(m_overlapFactor) / kTwoPi * binWidth + static_cast<float>(k) * binWidth;
    }
}

void CSmoothPitchShiftUnit::ScalePitch(float ratio)
{
    const int bins = m_frameSize / 2;
    std::fill_n(m_synthesisMagnitude.get(), bins, 0.0f);
    std::fill_n(m_synthesisFrequency.get(), bins, 0.0f);
    std::fill_n(m_synthesisSource.get(), bins, 0);
    for (int i = 0; i < bins; ++i) {
        const float source = static_cast<float>(i) / ratio;
        if (source >= 0.0f && source < static_cast<float>(bins)) {
            const int src = static_cast<int>(source);
            m_synthesisMagnitude[i] = ratio < 1.0f ? GatheredMagnitude(i, ratio) : m_analysisMagnitude[src];
            m_synthesisFrequency[i] = ratio * m_analysisFrequency[src];
            m_synthesisSource[i] = src;
        }
        if (m_synthesisFrequency[i] == 0.0f && i > 0) {
            m_synthesisMagnitude[i] = m_synthesisMagnitude[i - 1];
            m_synthesisFrequency[i] = m_synthesisFrequency[i - 1];
            m_synthesisSource[i] = m_synthesisSource[i - 1];
        }
    }
}

// Lowering the pitch folds several analysis bins onto one; taking only the
// first would drop part of each partial's lobe and its level with it.
float CSmoothPitchShiftUnit::GatheredMagnitude(int bin, float ratio) const
{
    const int bins = m_frameSize / 2;
    const int first = static_cast<int>(static_cast<float>(bin) / ratio);
    const int end = std::min(bins, static_cast<int>(static_cast<float>(bin + 1) / ratio));
    float sum = 0.0f;
    for (int s = first; s < std::max(end, first + 1); ++s)
        sum += m_analysisMagnitude[s];
    return sum;
}

void CSmoothPitchShiftUnit::CreateShiftedVector()
{
    const float binWidth = m_sampleRate / static_cast<float>(m_frameSize);
    const float expected = static_cast<float>(m_hop) * kTwoPi / static_cast<float>(m_frameSize);
    const int bins = m_frameSize / 2;
    for (int k = 0; k < bins; ++k) {
        const float kf = static_cast<float>(k);
        const float d = (m_synthesisFrequency[k] - kf * binWidth) / binWidth * kTwoPi / static_cast<float>(m_overlapFactor) + kf * expected;
        // Accumulating from zero would leave the first frame's bins with
        // unrelated phases, spreading each grain to the frame's edges where
        // the window removes it; start from the analysed phase instead,
        // alternating by bin as a centred windowed partial does.
        if (m_firstFrame != 0)
            m_phaseSum[k] = m_lastPhase[m_synthesisSource[k]] + kPi * static_cast<float>(k - m_synthesisSource[k]);
        else
            m_phaseSum[k] += d;
        m_frameRe[k] = std::cos(m_phaseSum[k]) * m_synthesisMagnitude[k];
        m_frameIm[k] = std::sin(m_phaseSum[k]) * m_synthesisMagnitude[k];
    }
    std::fill(m_frameRe.get() + bins, m_frameRe.get() + m_frameSize, 0.0f);
    std::fill(m_frameIm.get() + bins, m_frameIm.get() + m_frameSize, 0.0f);
}

void CSmoothPitchShiftUnit::Flush(int count, float* output, int* written)
{
    if (m_flushRemaining <= 0 || !m_outputAccumulator || count <= 0) {
        *written = 0;
        return;
    }
    const int n = std::min(m_flushRemaining, count);
    m_flushRemaining -= count;
    std::memcpy(output, m_outputAccumulator.get() + m_flushPosition, sizeof(float) * static_cast<unsigned>(n));
    m_flushPosition += n;
    *written = n;
}
