// What a listener would hear of a plug-in hosted through the raw interfaces, and its settings found by the numbers
// that they show. The audio runs on the host's audio thread; the rest on the calling thread, the host's UI thread.
#pragma once

#include "HostAudioThread.h"
#include "RawPlugIn.h"

#include "tests/support/Signals.h"

#include <cstddef>
#include <string>

/// `in` through a plug-in readied for blocks of `blockSize`, in each of its `channels`, block by block on the
/// audio thread: what comes out of the first channel.
Signal played (RawPlugIn&, HostAudioThread&, const Signal& in, int channels, int blockSize);

/// The plug-in's delay at `rate`, as a listener hears it: a second of silence first, so that the crossfades of
/// switches made before are over, then a burst of noise, found within a tenth of a second; -1 when nothing comes
/// out.
int measuredDelay (RawPlugIn&, HostAudioThread&, double rate, int channels, int blockSize);

/// Sets the parameter at `index`, by the host's set-values on this thread, to the value whose text shows
/// `number`, found by halving (the texts rise with the value); false when none shows it to within 1e-3.
bool setToNumber (RawPlugIn&, int index, double number);

/// The index of the parameter that "Name=value" sets; -1 when the plug-in has none.
int indexOf (RawPlugIn&, const std::string& setting);

/// Applies "Name=value" by the host's set-values on this thread: "On" and "Off" as a switch's ends, a number (with
/// or without its unit) as the value that shows it. False when the plug-in has no such parameter or no such value.
bool applySetting (RawPlugIn&, const std::string& setting);

/// Applies those of the settings that the plug-in has.
template <std::size_t n>
void applySettings (RawPlugIn& plugIn, const char* const (&settings)[n])
{
    for (const char* setting : settings)
        applySetting (plugIn, setting);
}
