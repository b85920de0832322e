#include "VxWaveCore/SmoothPitchShift.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr float kFixedOne = 65536.0f;

int ToFixed(float value) { return static_cast<int>(value * kFixedOne); }

}  // namespace

CSmoothPitchShift::CSmoothPitchShift()
{
    m_mediaType.nSamplesPerSec = 44100;
    for (auto& unit : m_units) {
        unit.Init(m_fftSize, 44100.0f, m_overlap);
        unit.SetBypassMode(m_bypassMode);
    }
    SetDefaultProp();
}

CSmoothPitchShift::~CSmoothPitchShift() = default;

void CSmoothPitchShift::SetDefaultProp()
{
    set_Activate(1);
    set_InputLevel(0);
    set_OutputLevel(0);
    set_OverLevelThreshold(2147483647);
    set_Quality(1);
    set_ShiftCent(0);
    set_BypassMode(0);
    m_overLevel = 0;
}

int CSmoothPitchShift::SetMediaType(const WAVEFORMATEX* format)
{
    CQVTAutoLock hold(&m_lock);
    if (format == nullptr)
        return 1;
    std::memcpy(&m_mediaType, format, 18);
    InitInternalFilters();
    return 1;
}

void CSmoothPitchShift::InitInternalFilters()
{
    const int channels = m_mediaType.nChannels == 1 ? 1 : m_mediaType.nChannels == 2 ? 2 : 0;
    for (int c = 0; c < channels; ++c)
        m_units[c].Init(m_fftSize, static_cast<float>(m_mediaType.nSamplesPerSec), m_overlap);
}

int CSmoothPitchShift::Transform(const float* input, int bytes, float* output, int* writtenBytes)
{
    CQVTAutoLock hold(&m_lock);
    if (input == nullptr) {
        Flush(bytes, output, writtenBytes);
        return 1;
    }
    if (m_activate == 0)
        std::memmove(output, input, static_cast<std::size_t>(bytes > 0 ? bytes : 0));
    else
        OperateSmoothPitchShift(input, bytes, output);
    *writtenBytes = bytes;
    return 1;
}

void CSmoothPitchShift::Flush(int bytes, float* output, int* writtenBytes)
{
    const int align = m_mediaType.nBlockAlign;
    const int channels = m_mediaType.nChannels;
    *writtenBytes = 0;
    if (align <= 0 || bytes <= 0 || (channels != 1 && channels != 2))
        return;
    const int frames = bytes / align;
    std::vector<float> left(static_cast<std::size_t>(frames)), right(static_cast<std::size_t>(frames));
    int written = 0;
    m_units[0].Flush(frames, left.data(), &written);
    if (channels == 1) {
        std::memcpy(output, left.data(), sizeof(float) * static_cast<unsigned>(written));
    } else {
        m_units[1].Flush(frames, right.data(), &written);
        for (int i = 0; i < written; ++i) {
            output[2 * i] = left[static_cast<std::size_t>(i)];
            output[2 * i + 1] = right[static_cast<std::size_t>(i)];
        }
    }
    *writtenBytes = written * align;
}

void CSmoothPitchShift::OperateSmoothPitchShift(const float* input, int bytes, float* output)
{
    const int align = m_mediaType.nBlockAlign;
    const int channels = m_mediaType.nChannels;
    if (align <= 0 || bytes <= 0 || (channels != 1 && channels != 2))
        return;
    const auto frames = static_cast<std::size_t>(bytes / align);
    std::vector<float> x[2] = {std::vector<float>(frames), std::vector<float>(frames)};
    std::vector<float> y[2] = {std::vector<float>(frames), std::vector<float>(frames)};
    for (int c = 0; c < channels; ++c) {
        for (std::size_t i = 0; i < frames; ++i)
            x[c][i] = input[i * static_cast<unsigned>(channels) + static_cast<unsigned>(c)] * m_inputGain;
        m_units[c].PitchShift(m_ratio, static_cast<int>(frames), x[c].data(), y[c].data());
        for (std::size_t i = 0; i < frames; ++i) {
            const float v = static_cast<float>(static_cast<double>(y[c][i] * m_outputGain) * 0.4);
            output[i * static_cast<unsigned>(channels) + static_cast<unsigned>(c)] = v;
            if (std::fabs(v) > m_overLevelThreshold)
                m_overLevel = 1;
        }
    }
}

int CSmoothPitchShift::GetCurrentLatencySample()
{
    CQVTAutoLock hold(&m_lock);
    return m_fftSize;
}

int CSmoothPitchShift::set_Activate(int value)
{
    CQVTAutoLock hold(&m_lock);
    m_activate = value;
    return 1;
}

int CSmoothPitchShift::get_Activate(int* value)
{
    CQVTAutoLock hold(&m_lock);
    *value = m_activate;
    return 1;
}

int CSmoothPitchShift::set_InputLevel(int value)
{
    CQVTAutoLock hold(&m_lock);
    m_inputLevelDb = static_cast<float>(value) / kFixedOne;
    m_inputGain = std::pow(10.0f, m_inputLevelDb / 20.0f);
    return 1;
}

int CSmoothPitchShift::get_InputLevel(int* value)
{
    CQVTAutoLock hold(&m_lock);
    *value = ToFixed(m_inputLevelDb);
    return 1;
}

int CSmoothPitchShift::set_OutputLevel(int value)
{
    CQVTAutoLock hold(&m_lock);
    m_outputLevelDb = static_cast<float>(value) / kFixedOne;
    m_outputGain = std::pow(10.0f, m_outputLevelDb / 20.0f);
    return 1;
}

int CSmoothPitchShift::get_OutputLevel(int* value)
{
    CQVTAutoLock hold(&m_lock);
    *value = ToFixed(m_outputLevelDb);
    return 1;
}

int CSmoothPitchShift::set_OverLevelThreshold(int value)
{
    CQVTAutoLock hold(&m_lock);
    m_overLevelThreshold = static_cast<float>(value);
    return 1;
}

int CSmoothPitchShift::get_OverLevelThreshold(int* value)
{
    CQVTAutoLock hold(&m_lock);
    // The default 2147483647 is stored as 2^31, one above the int range.
    *value = m_overLevelThreshold >= 2147483647.0f ? 2147483647 : static_cast<int>(m_overLevelThreshold);
    return 1;
}

int CSmoothPitchShift::get_OverLevel(int* value)
{
    CQVTAutoLock hold(&m_lock);
    *value = m_overLevel;
    m_overLevel = 0;
    return 1;
}

int CSmoothPitchShift::set_Quality(int value)
{
    CQVTAutoLock hold(&m_lock);
    m_quality = value;
    m_overlap = value != 0 ? 8 : 4;
    return 1;
}

int CSmoothPitchShift::get_Quality(int* value)
{
    CQVTAutoLock hold(&m_lock);
    *value = m_quality;
    return 1;
}

int CSmoothPitchShift::set_ShiftCent(int value)
{
    CQVTAutoLock hold(&m_lock);
    m_shiftCent = static_cast<float>(value) / kFixedOne;
    m_ratio = std::pow(1.0005778f, m_shiftCent);
    return 1;
}

int CSmoothPitchShift::get_ShiftCent(int* value)
{
    CQVTAutoLock hold(&m_lock);
    *value = ToFixed(m_shiftCent);
    return 1;
}

int CSmoothPitchShift::set_BypassMode(int value)
{
    CQVTAutoLock hold(&m_lock);
    m_bypassMode = value;
    for (auto& unit : m_units)
        unit.SetBypassMode(value);
    return 1;
}

int CSmoothPitchShift::get_BypassMode(int* value)
{
    CQVTAutoLock hold(&m_lock);
    *value = m_bypassMode;
    return 1;
}
