#include "dsp/toolbox/FirFilter.h"

#include "platform/TsLog.h"

#include <algorithm>

static const char* const logTag = "FirFilter";

Owned<FirFilter> FirFilterCreate (int order, const float* coeffs)
{
    auto f = MemNew<FirFilter>();
    f->order = std::max (order, 0);
    f->coeffs = Buffer<float> (static_cast<std::size_t> (f->order) + 1);
    f->history = Buffer<float> (2 * static_cast<std::size_t> (std::max (f->order, 1)));
    if (coeffs != nullptr)
        FirFilterSetCoeff (f.get(), coeffs);
    return f;
}

void FirFilterSetCoeff (FirFilter* f, const float* coeffs)
{
    if (f == nullptr || f->coeffs.data() == nullptr || coeffs == nullptr)
    {
        TS_LOG_ERROR (logTag, "FirFilterSetCoeff: f %p b %p order %d", static_cast<void*> (f),
                      static_cast<const void*> (coeffs), f != nullptr ? f->order : 0);
        return;
    }
    std::copy (coeffs, coeffs + f->order + 1, f->coeffs.begin());
}

void FirFilterProcess (FirFilter& f, const float* src, float* dst, std::size_t n)
{
    const int order = f.order;
    const float* c = f.coeffs;
    float* h = f.history;
    for (std::size_t i = 0; i < n; ++i)
    {
        const float x = src[i];
        float y = c[0] * x;
        const float* past = h + f.pos;
        for (int k = 1; k <= order; ++k)
            y += c[k] * past[k - 1];
        dst[i] = y;

        if (order > 0)
        {
            f.pos = f.pos == 0 ? order - 1 : f.pos - 1;
            h[f.pos] = h[f.pos + order] = x;
        }
    }
}

void FirFilterReset (FirFilter& f)
{
    f.history.zero();
    f.pos = 0;
}
