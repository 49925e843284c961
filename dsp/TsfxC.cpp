/*
 * Runs an effect over audio blocks and measures how long they take. The descriptors live as long
 * as the host, while the effect and its context come and go: a subclass's CreateEffect supplies
 * them, and DeleteEffect drops them and unhooks the descriptors. Without an effect Process returns
 * early. The block statistics carry on from one effect to the next and are logged on destruction.
 */
#include "dsp/TsfxC.h"

#include "dsp/toolbox/Memory.h"
#include "platform/Clock.h"
#include "platform/DenormalGuard.h"
#include "platform/TsLog.h"

#include <cmath>
#include <new>

bool TsfxContext::Equals (const TsfxContext* other) const
{
    return other != nullptr && numIn == other->numIn && numSc == other->numSc && numOut == other->numOut &&
           sampRate == other->sampRate;
}

TsfxC::TsfxC (int count) : numParams (count)
{
    TS_LOG_INFO ("TsfxC", "TsfxC constructor");
    // The objects are built by hand in raw memory, so DestroyParams must run each destructor
    // itself and return the block through MemFree.
    params = static_cast<FxUIParam*> (MemAllocZero (sizeof (FxUIParam) * static_cast<std::size_t> (numParams)));
    for (int i = 0; i < numParams; ++i)
        new (params + i) FxUIParam();
}

TsfxC::~TsfxC()
{
    const Stats& times = blockTimer.stats;
    TS_LOG_INFO ("TsfxC", "~TsfxC()");
    TS_LOG_INFO ("TsfxC", "buffer lengths: count %d min %g max %g avg %g", static_cast<int> (blockLengths.count),
                 blockLengths.min, blockLengths.max, StatsGetMean (blockLengths));
    TS_LOG_INFO ("TsfxC", "buffer times: count %d min %g max %g avg %g ms numOver %d", static_cast<int> (times.count),
                 times.min * 1000.0, times.max * 1000.0, StatsGetMean (times) * 1000.0, numOverruns);
    if (m_fx != nullptr)
        TsfxC::DeleteEffect();
    // Comes last, because DeleteEffect still writes to every descriptor.
    DestroyParams();
}

void TsfxC::DestroyParams()
{
    for (int i = 0; i < numParams; ++i)
        params[i].~FxUIParam();
    MemFree (params);
    params = nullptr;
}

std::unique_ptr<TsfxContext> TsfxC::NewContext()
{
    return std::make_unique<TsfxContext>();
}

bool TsfxC::ContextChanged (const TsfxContext& candidate) const
{
    return !candidate.Equals (context.get());
}

bool TsfxC::ContextSupported (const TsfxContext& c) const
{
    // Below 4 kHz the modules' shortest windows hold no samples.
    constexpr float lowestRate = 4000.0f, highestRate = 192000.0f;
    return c.numIn >= 1 && c.numIn <= 2 && c.numOut >= 1 && c.numOut <= 2 && std::isfinite (c.sampRate) &&
           c.sampRate >= lowestRate && c.sampRate <= highestRate;
}

void TsfxC::DeleteEffect()
{
    TS_LOG_INFO ("TsfxC", "DeleteEffect()");
    m_fx.reset();
    for (int i = 0; i < numParams; ++i)
    {
        params[i].ReleaseName();
        // The binding pointed to a parameter object of the effect that is now gone.
        params[i].binding = nullptr;
    }
    context.reset();
}

void TsfxC::Process (InChannels in, OutChannels out, std::size_t n, int numChannels)
{
    DenormalGuard flushDenormals;
    const std::int64_t start = ClockTicks();
    if (m_fx == nullptr || n == 0)
        return;

    // A host may hand over fewer channels than it announced: they pass as they are.
    if (numChannels < m_fx->GetNumIn() || numChannels < m_fx->GetNumOut())
    {
        for (int c = 0; c < numChannels; ++c)
            if (in[c] != out[c])
                std::copy (in[c], in[c] + n, out[c]);
        return;
    }

    m_fx->Run (in, out, n);

    const double elapsed = ClockTicksToSeconds (ClockTicks() - start);
    // Only blocks the effect has run are counted; the early returns above leave the statistics
    // alone.
    StatsAdd (blockTimer.stats, elapsed);
    // The time the block lasts is its budget: 480 samples at 48 kHz allow 10 ms.
    const float expected = static_cast<float> (n) / context->sampRate;
    if (elapsed > expected)
    {
        TS_LOG_DETAILED ("TsfxC", "overrun detected: %d samps took %g ms, expected < %g ms", static_cast<int> (n),
                         elapsed * 1000.0, static_cast<double> (n) * 1000.0 / context->sampRate);
        ++numOverruns;
    }
    StatsAdd (blockLengths, static_cast<double> (n));
}

void TsfxC::Reset()
{
    TS_LOG_INFO ("TsfxC", "Reset()");
    if (m_fx != nullptr)
        m_fx->Reset();
}

int TsfxC::Dispatcher (int, int, std::intptr_t, void*, int*)
{
    return 0;
}

void TsfxC::SetNumSidechain (int channels)
{
    // The context follows too, so that a later ContextChanged compares against the count now in
    // use.
    if (context != nullptr)
        context->numSc = channels;
    if (m_fx != nullptr)
        m_fx->SetNumSc (channels);
}

FxUIParam* TsfxC::GetParam (int index)
{
    return index >= 0 && index < numParams ? params + index : nullptr;
}

const FxUIParam* TsfxC::GetParam (int index) const
{
    return index >= 0 && index < numParams ? params + index : nullptr;
}
