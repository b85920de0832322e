#include "playback/LibraryFilter.h"

#include "playback/GraphEQ.h"
#include "playback/RateScaler.h"

#include "VxWaveCore/FileConversion.h"

#include <new>

CLibraryFilter::CLibraryFilter() = default;
CLibraryFilter::~CLibraryFilter() = default;

int CLibraryFilter::CreateByKind(int kind)
{
    if (kind_ != 0)
        return 0;
    try {
        if (kind == FILTERKIND_GRAPHIC_EQ)
            eq_ = std::make_unique<CGraphEQ>();
        else if (kind == FILTERKIND_RATE_SCALER)
            rate_ = std::make_unique<CRateScaler>();
        else if (kind == FILTERKIND_TIME_SCALER)
            time_ = std::make_unique<CTimeScaler>();
    } catch (const std::bad_alloc&) {
        return 0;
    }
    kind_ = kind;
    return 1;
}

int CLibraryFilter::CreateByIdentifier(const GUID& identifier)
{
    const int kind = CheckInternalFilterKind(identifier);
    if (kind != FILTERKIND_GRAPHIC_EQ && kind != FILTERKIND_RATE_SCALER && kind != FILTERKIND_TIME_SCALER)
        return 0;
    return CreateByKind(kind);
}

void CLibraryFilter::Release()
{
    eq_.reset();
    rate_.reset();
    time_.reset();
}

void CLibraryFilter::Prepare(const WAVEFORMATEX& format)
{
    if (eq_)
        eq_->SetFormat(format);
    else if (rate_)
        rate_->SetFormat(format);
    else if (time_)
        time_->SetFormat(format);
}

int CLibraryFilter::SetBlockFrames(int frames)
{
    if (!time_)
        return 0;
    time_->SetBlockBytes(frames * 8);
    return 1;
}

int CLibraryFilter::ProcessScaled(float speed, float* const* in, int frames, float* const* out, int* produced)
{
    return rate_ ? rate_->Process(speed, in, frames, out, produced) : 0;
}

int CLibraryFilter::Process(float speed, float* const* in, int frames, float* const* out, int* produced)
{
    if (eq_)
        return eq_->Process(in, frames, out, produced);
    if (rate_)
        return rate_->Process(speed, in, frames, out, produced);
    return 0;
}

int CLibraryFilter::SetParameter(int kind, int index, int value)
{
    if (kind != kind_ || (!eq_ && !rate_ && !time_))
        return 1;
    if (eq_) {
        if (index == 0)
            eq_->SetEnabled(value);
        else if (index == 1)
            eq_->SetInputGain(value);
        else if (index == 2)
            eq_->SetOutputGain(value);
        else if (index >= 4 && index <= 18)
            eq_->SetBandGain(index - 4, value);
        else if (index >= 19 && index <= 33)
            eq_->SetBandQ(index - 19, value);
        else if (index != 35)
            return 0;
        return 1;
    }
    if (rate_) {
        if (index == 0)
            rate_->SetEnabled(value);
        else if (index == 2)
            rate_->SetQuality(value);
        else
            return 0;
        return 1;
    }
    if (index == 0)
        time_->SetEnabled(value);
    else if (index == 2)
        time_->SetMode(value);
    else
        return 0;
    return 1;
}

int CLibraryFilter::GetParameter(int kind, int index, int* out)
{
    if (kind != kind_ || (!eq_ && !rate_ && !time_) || !out)
        return 1;
    if (eq_) {
        if (index == 0)
            *out = eq_->GetEnabled();
        else if (index == 1)
            *out = eq_->GetInputGain();
        else if (index == 2)
            *out = eq_->GetOutputGain();
        else if (index >= 4 && index <= 18)
            *out = eq_->GetBandGain(index - 4);
        else if (index >= 19 && index <= 33)
            *out = eq_->GetBandQ(index - 19);
        else if (index == 34)
            *out = eq_->ReadClipFlag();
        else if (index == 35)
            *out = eq_->GetClipThreshold();
        else
            return 0;
        return 1;
    }
    if (rate_) {
        if (index == 0)
            *out = rate_->GetEnabled();
        else if (index == 2)
            *out = rate_->GetQuality();
        else
            return 0;
        return 1;
    }
    if (index == 0)
        *out = time_->GetEnabled();
    else if (index == 2)
        *out = time_->GetMode();
    else
        return 0;
    return 1;
}
