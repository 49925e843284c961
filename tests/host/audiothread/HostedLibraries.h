// The libraries of this build as the tests of the raw host take them, each a product in one format, and what the
// host's record of calls means in either format.
#pragma once

#include "BuiltProducts.h"
#include "HostCalls.h"

#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

struct Library
{
    const char* deliverable;
    const char* format; // "VST3" or "VST2"

    bool vst3() const { return std::strcmp (format, "VST3") == 0; }
};

inline void PrintTo (const Library& library, std::ostream* out)
{
    *out << library.deliverable << " " << library.format;
}

inline std::string nameOfLibrary (const testing::TestParamInfo<Library>& info)
{
    return std::string (info.param.deliverable) + "_" + info.param.format;
}

/// The libraries that this build makes of `deliverables` (of every product when none is given) in `formats`.
inline std::vector<Library> librariesOf (const std::vector<const char*>& formats,
                                         const std::vector<const char*>& deliverables = {})
{
    std::vector<Library> all;
    for (const auto* p = builtProducts; p->deliverable != nullptr; ++p)
    {
        const bool wanted =
            deliverables.empty() || std::any_of (deliverables.begin(), deliverables.end(),
                                                 [p] (const char* d) { return std::strcmp (d, p->deliverable) == 0; });
        for (const char* format : formats)
            if (wanted && (std::strcmp (format, "VST3") == 0 ? p->vst3 : p->vst2))
                all.push_back ({ p->deliverable, format });
    }
    return all;
}

/// A host being told a new latency: VST3 a restart for it, VST2 a change of its inputs and outputs.
inline bool tellsTheLatency (const HostCall& call)
{
    if (std::strcmp (call.what, "IComponentHandler::restartComponent") == 0)
        return (call.code & Steinberg::Vst::kLatencyChanged) != 0;
    return std::strcmp (call.what, "audioMasterIOChanged") == 0;
}
