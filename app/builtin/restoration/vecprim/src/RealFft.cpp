#include "vecprim/RealFft.h"

#include <fftw3.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>

namespace vecprim {

namespace {

struct PlanPair {
    fftw_plan forward = nullptr;
    fftw_plan inverse = nullptr;
};

// FFTW's planner is not thread-safe; executing a finished plan is. Plans
// are kept until exit so every object of a size shares them.
class PlanCache {
public:
    static PlanCache& Get()
    {
        static PlanCache cache;
        return cache;
    }

    PlanPair Find(int size)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = plans_.find(size);
        if (it != plans_.end())
            return it->second;
        PlanPair pair;
        double* in = fftw_alloc_real(static_cast<size_t>(size) + 2);
        double* out = fftw_alloc_real(static_cast<size_t>(size) + 2);
        if (in && out) {
            pair.forward = fftw_plan_dft_r2c_1d(size, in, reinterpret_cast<fftw_complex*>(out), FFTW_ESTIMATE);
            pair.inverse = fftw_plan_dft_c2r_1d(size, reinterpret_cast<fftw_complex*>(in), out, FFTW_ESTIMATE);
        }
        fftw_free(in);
        fftw_free(out);
        if (!pair.forward || !pair.inverse) {
            if (pair.forward)
                fftw_destroy_plan(pair.forward);
            if (pair.inverse)
                fftw_destroy_plan(pair.inverse);
            return {};
        }
        plans_[size] = pair;
        return pair;
    }

    ~PlanCache()
    {
        for (auto& [size, pair] : plans_) {
            fftw_destroy_plan(pair.forward);
            fftw_destroy_plan(pair.inverse);
        }
    }

private:
    std::mutex mutex_;
    std::map<int, PlanPair> plans_;
};

bool Aligned(const double* p) { return fftw_alignment_of(const_cast<double*>(p)) == 0; }

bool Overlaps(const double* a, std::size_t na, const double* b, std::size_t nb)
{
    const auto pa = reinterpret_cast<std::uintptr_t>(a);
    const auto pb = reinterpret_cast<std::uintptr_t>(b);
    return pa < pb + nb * sizeof(double) && pb < pa + na * sizeof(double);
}

} // namespace

RealFft::~RealFft() { Free(); }

bool RealFft::Init(int order)
{
    Free();
    if (order < 1 || order > kMaxOrder)
        return false;
    const int size = 1 << order;
    const PlanPair pair = PlanCache::Get().Find(size);
    if (!pair.forward)
        return false;
    if (!in_.Allocate(static_cast<size_t>(size) + 2) || !out_.Allocate(static_cast<size_t>(size) + 2)) {
        Free();
        return false;
    }
    order_ = order;
    size_ = size;
    forward_ = pair.forward;
    inverse_ = pair.inverse;
    return true;
}

void RealFft::Free()
{
    forward_ = inverse_ = nullptr;
    order_ = size_ = 0;
    in_.Free();
    out_.Free();
}

void RealFft::Forward(const double* time, double* spectrum)
{
    const auto n = static_cast<size_t>(size_);
    const double* src = time;
    if (!Aligned(time) || Overlaps(time, n, spectrum, n + 2)) {
        std::memcpy(in_.data(), time, n * sizeof(double));
        src = in_.data();
    }
    double* dst = Aligned(spectrum) ? spectrum : out_.data();
    fftw_execute_dft_r2c(static_cast<fftw_plan>(forward_), const_cast<double*>(src),
                         reinterpret_cast<fftw_complex*>(dst));
    if (dst != spectrum)
        std::memcpy(spectrum, dst, (n + 2) * sizeof(double));
}

void RealFft::Inverse(const double* spectrum, double* time)
{
    // The complex-to-real transform destroys its input: the scaled copy keeps
    // the caller's spectrum and costs no extra pass for the 1/size.
    const auto n = static_cast<size_t>(size_);
    const double scale = 1.0 / static_cast<double>(size_);
    double* in = in_.data();
    for (size_t i = 0; i < n + 2; ++i)
        in[i] = spectrum[i] * scale;
    double* dst = Aligned(time) ? time : out_.data();
    fftw_execute_dft_c2r(static_cast<fftw_plan>(inverse_), reinterpret_cast<fftw_complex*>(in), dst);
    if (dst != time)
        std::memcpy(time, dst, n * sizeof(double));
}

} // namespace vecprim
