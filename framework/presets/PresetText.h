// The preset text file: a header line for each preset, then its values six to a line.
//
//     ; a comment
//     preset name = "Vinyl Clean", plug = Purlane 6, version = 609, numparam = 157
//     1 0 0 1 0 0
//     ...
//
// A header is read in pieces of 127 characters, so one that does not fit in them is not read back; names are made
// fit before they are stored (PresetNameFit). Numbers use the decimal point whatever the locale. Message thread.
#pragma once

#include "framework/presets/PresetRecord.h"

#include <cstdio>
#include <string>

/// The longest line that is read in one piece, its newline included.
inline constexpr int presetLineMax = 127;

/// More values than any product has, and few enough that a broken count cannot exhaust memory.
inline constexpr int presetValuesMax = 65536;

/// Writes the header line and the value lines. False when a write failed.
bool PresetTextWrite (std::FILE*, const PresetRecord&);

/// Reads presets to the end of the file, appending each complete one to `out`. False after the first error, which
/// `error` names with its line number; the presets before it stay in `out`. A number too large for a float reads
/// as the largest float of its sign.
bool PresetTextRead (std::FILE*, PresetList& out, std::string& error);

/// The name as it can be stored in a preset of this plug and size: a double quote becomes an apostrophe, a control
/// character a space, and the name is cut at a character boundary until its header line fits.
std::string PresetNameFit (const std::string& name, const std::string& plug, int version, int numparam);
