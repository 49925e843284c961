// What the VST3 side of the host shares between its files: its objects answer for themselves only and live as
// long as the program, so that a plug-in's late call never meets a host object that has gone.
#pragma once

#include <pluginterfaces/base/funknown.h>
#include <pluginterfaces/gui/iplugview.h>

#include <cstring>

namespace vst3host
{
inline bool sameId (const Steinberg::TUID a, const Steinberg::TUID b)
{
    return std::memcmp (a, b, sizeof (Steinberg::TUID)) == 0;
}

/// Answers a query for `own` or for FUnknown with `self`, and any other with no interface.
template <typename Self>
Steinberg::tresult answer (Self* self, const Steinberg::TUID asked, const Steinberg::TUID own, void** object)
{
    if (sameId (asked, own) || sameId (asked, Steinberg::FUnknown_iid))
    {
        *object = self;
        return Steinberg::kResultOk;
    }
    *object = nullptr;
    return Steinberg::kNoInterface;
}

/// The host's loop, as the format's Linux run loop: it runs on the host's UI thread when `runHostLoop` runs it.
Steinberg::Linux::IRunLoop& runLoop();
} // namespace vst3host

#define HOST_OWNED_REFERENCES                                                                                          \
    Steinberg::uint32 PLUGIN_API addRef() override                                                                     \
    {                                                                                                                  \
        return 1;                                                                                                      \
    }                                                                                                                  \
    Steinberg::uint32 PLUGIN_API release() override                                                                    \
    {                                                                                                                  \
        return 1;                                                                                                      \
    }
