// A live effect slot handed to an operation: the effect's filter kind and,
// for kinds 11 (graphic equaliser), 18 (rate scaler) and 19 (time scaler),
// the unit that processes it.
#pragma once

#include "win32/mmreg.h"
#include "win32/types.h"

#include <memory>

class CGraphEQ;
class CRateScaler;
class CTimeScaler;

class CLibraryFilter {
public:
    CLibraryFilter();
    ~CLibraryFilter();
    CLibraryFilter(const CLibraryFilter&) = delete;
    CLibraryFilter& operator=(const CLibraryFilter&) = delete;

    // 0 when a kind is already set; else 1.
    int CreateByKind(int kind);
    // 1 when the identifier names kind 11, 18 or 19 and the unit was made.
    int CreateByIdentifier(const GUID& identifier);
    // Frees the unit; the kind stays.
    void Release();

    int GetKind() const { return kind_; }
    void Prepare(const WAVEFORMATEX& format);
    int SetBlockFrames(int frames);
    // The rate scaler resampling by speed; 0 for other kinds.
    int ProcessScaled(float speed, float* const* in, int frames, float* const* out, int* produced);
    // The graphic equaliser or the rate scaler; 0 for other kinds.
    int Process(float speed, float* const* in, int frames, float* const* out, int* produced);

    // Parameter access by index (16.16 fixed point where fractional). The
    // rate and time factors live with the controller, which routes index 1.
    int SetParameter(int kind, int index, int value);
    int GetParameter(int kind, int index, int* out);

    CGraphEQ* GraphEQ() const { return eq_.get(); }
    CRateScaler* RateScaler() const { return rate_.get(); }
    CTimeScaler* TimeScaler() const { return time_.get(); }

private:
    int kind_ = 0;
    std::unique_ptr<CGraphEQ> eq_;
    std::unique_ptr<CRateScaler> rate_;
    std::unique_ptr<CTimeScaler> time_;
};
