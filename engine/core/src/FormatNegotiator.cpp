// Set-up and release of the format negotiator.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "NegotiatorReshape.h"
#include "VxWaveCore/FormatNegotiator.h"

using negotiate::IsFloat;

namespace {

bool SameLayout(const WAVEFORMATEX& a, const WAVEFORMATEX& b)
{
    return a.nChannels == b.nChannels && a.wBitsPerSample == b.wBitsPerSample && a.wFormatTag == b.wFormatTag;
}

// The frames the converter still owes at the end of a stream: its half
// window of input, at the destination rate, plus rounding.
int DrainFrames(int points, const WAVEFORMATEX& source, const WAVEFORMATEX& destination)
{
    const int half = std::min(points, 512) / 2;
    return static_cast<int>(std::ceil(static_cast<double>(half) * destination.nSamplesPerSec /
                                      source.nSamplesPerSec)) +
           2;
}

}  // namespace

CQVTWaveFormatNegotiator::CQVTWaveFormatNegotiator() = default;

CQVTWaveFormatNegotiator::~CQVTWaveFormatNegotiator()
{
    Stop();
}

void CQVTWaveFormatNegotiator::CopyFormats(const WAVEFORMATEX* source, const WAVEFORMATEX* destination,
                                           int copyFlag)
{
    m_firstBlock = 1;
    m_copyFlag = copyFlag;
    static_cast<WAVEFORMATEX&>(m_source) = *source;
    static_cast<WAVEFORMATEX&>(m_destination) = *destination;
    m_source.cbSize = 0;
    m_destination.cbSize = 0;
    m_virtualSource = m_source;
    m_virtualDestination = m_destination;
    m_virtualSource.wFormatTag = WAVE_FORMAT_PCM;
    m_virtualDestination.wFormatTag = WAVE_FORMAT_PCM;
}

bool CQVTWaveFormatNegotiator::CreateConverter(std::uint16_t pointsMode, int points)
{
    m_info = FFC_CALLBACKINFO{};
    m_info.nCommand = FFC_CREATE;
    m_info.dRatio = 1.0;
    m_info.wPointsMode = pointsMode;
    m_info.wPoints = static_cast<std::uint16_t>(pointsMode == FFC_POINTS_BASE ? 0 : points);
    wvFormatConverterCallbackFunc(&m_info);
    m_hasConverter = m_info.lpState != nullptr;
    return m_hasConverter;
}

bool CQVTWaveFormatNegotiator::Prepare(const WAVEFORMATEX* source, const WAVEFORMATEX* destination, int copyFlag,
                                       QVTWaveFormatNegotiatorMode mode)
{
    Stop();
    if (!source || !destination || !negotiate::Supported(*source) || !negotiate::Supported(*destination) ||
        source->nSamplesPerSec == 0 || destination->nSamplesPerSec == 0)
        return false;
    CopyFormats(source, destination, copyFlag);
    m_mode = mode;
    // Asking for the points loads the outside converter: only a rate change needs it.
    m_points = m_source.nSamplesPerSec == m_destination.nSamplesPerSec
                   ? 0
                   : wvGetIPPoints(static_cast<int>(m_destination.nSamplesPerSec));
    return true;
}

int CQVTWaveFormatNegotiator::Start(const WAVEFORMATEX* source, const WAVEFORMATEX* destination, int blockFrames,
                                    int useBitConvertor, QVTWaveFormatNegotiatorMode mode, int copyFlag,
                                    int trimAndMeter, int spare)
{
    if (blockFrames <= 0)
        return Start_Old(source, destination, copyFlag, spare);
    if (!Prepare(source, destination, copyFlag, mode))
        return 0;
    const bool floatToInt = IsFloat(m_source) && !IsFloat(m_destination);

    if (m_source.nSamplesPerSec == m_destination.nSamplesPerSec) {
        if (floatToInt && useBitConvertor)
            m_bitConvertor.Reset(&m_source, &m_destination, trimAndMeter, spare);
        if (!m_bitConvertor.IsInitialized())
            m_needConversion = !SameLayout(m_source, m_destination);
        return Converting();
    }

    if (!CreateConverter(0, m_points)) {
        Stop();
        return 0;
    }
    const double srcRate = m_source.nSamplesPerSec;
    const double dstRate = m_destination.nSamplesPerSec;
    const double g = srcRate > dstRate ? m_points * 0.5 : m_points * 0.5 * dstRate / srcRate;
    const int lookAhead = static_cast<int>(std::floor(g));
    const int drain = DrainFrames(m_points, m_source, m_destination);
    m_srcExtraBytes = lookAhead * m_source.nBlockAlign;
    m_dstExtraBytes =
        std::max(wvGetBaseIPPoints(static_cast<int>(m_destination.nSamplesPerSec)), drain) * m_destination.nBlockAlign;

    const bool intToFloat = !IsFloat(m_source) && IsFloat(m_destination);
    if (!floatToInt && !intToFloat)
        return Converting();
    m_middleKind = floatToInt ? Middle::FloatSource : Middle::IntegerSource;
    m_middle.Set(2, floatToInt ? m_destination.nSamplesPerSec : m_source.nSamplesPerSec, 32, 1);
    m_blockFrames = blockFrames;
    m_middleLength = blockFrames + lookAhead;
    m_convertedMiddleLength = static_cast<int>(ConvertSamplingRate(static_cast<double>(m_middleLength), srcRate, dstRate));
    if (floatToInt && useBitConvertor)
        m_bitConvertor.Reset(&m_middle, &m_destination, trimAndMeter, spare);
    // Planes on the destination side also take the drain.
    const int planeFrames = floatToInt ? std::max(m_convertedMiddleLength, drain) : m_middleLength;
    if (!AllocateMiddle(planeFrames)) {
        Stop();
        return 0;
    }
    return Converting();
}

int CQVTWaveFormatNegotiator::Start_Old(const WAVEFORMATEX* source, const WAVEFORMATEX* destination, int copyFlag,
                                        int /*unused*/)
{
    if (!Prepare(source, destination, copyFlag, QVTWFN_MODE_PLAIN))
        return 0;
    m_needConversion = !SameLayout(m_source, m_destination);
    if (m_source.nSamplesPerSec != m_destination.nSamplesPerSec) {
        if (!CreateConverter(FFC_POINTS_BASE, 0)) {
            Stop();
            return 0;
        }
        const int base = wvGetBaseIPPoints(static_cast<int>(m_destination.nSamplesPerSec));
        m_srcExtraBytes = base * m_source.nBlockAlign;
        m_dstExtraBytes = std::max(base, DrainFrames(base, m_source, m_destination)) * m_destination.nBlockAlign;
    }
    return Converting();
}

bool CQVTWaveFormatNegotiator::AllocateMiddle(int planeFrames)
{
    // Each plane starts 16-byte aligned.
    const int stride = (planeFrames + 3) / 4 * 4;
    m_middleRaw = new (std::nothrow) float[static_cast<std::size_t>(stride) * 2 + 4];
    if (!m_middleRaw)
        return false;
    const auto address = reinterpret_cast<std::uintptr_t>(m_middleRaw);
    m_middleLeft = reinterpret_cast<float*>((address + 15) & ~static_cast<std::uintptr_t>(15));
    m_middleRight = m_middleLeft + stride;
    m_middlePlaneFrames = planeFrames;
    return true;
}

void CQVTWaveFormatNegotiator::Stop()
{
    if (!m_middleRaw) {
        Stop_Old();
        return;
    }
    delete[] m_middleRaw;
    m_middleRaw = nullptr;
    m_middleLeft = nullptr;
    m_middleRight = nullptr;
    m_middlePlaneFrames = 0;
    m_middleKind = Middle::None;
    m_middleLength = 0;
    m_convertedMiddleLength = 0;
    m_blockFrames = 0;
    Stop_Old();
}

void CQVTWaveFormatNegotiator::Stop_Old()
{
    if (m_hasConverter) {
        m_info.nCommand = FFC_DESTROY;
        wvFormatConverterCallbackFunc(&m_info);
    }
    m_info = FFC_CALLBACKINFO{};
    m_hasConverter = 0;
    m_bitConvertor.End();
    m_needConversion = 0;
    m_srcExtraBytes = 0;
    m_dstExtraBytes = 0;
    m_mode = QVTWFN_MODE_NONE;
}

int CQVTWaveFormatNegotiator::Converting() const
{
    return m_hasConverter || m_bitConvertor.IsInitialized() || m_needConversion ? 1 : 0;
}

double CQVTWaveFormatNegotiator::ConvertByteSize(int sourceBytes) const
{
    if (m_source.nAvgBytesPerSec == 0)
        return 0.0;
    return std::ceil(static_cast<double>(sourceBytes) * m_destination.nAvgBytesPerSec / m_source.nAvgBytesPerSec);
}
