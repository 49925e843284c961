// Second-order filter designs chosen by an EQ type number, and the first-order high-pass. Frequencies in Hz, gains
// in dB, bandwidths in octaves. Pure functions: any thread. A design that would be unstable gives the identity.
#pragma once

#include <cstddef>

/// The input of every design.
struct EqSettings
{
    float sampleRate;
    float freq;   // centre or corner
    float q;      // Q of the shelves; bandwidth in octaves for the peaking, notch and band-pass types
    float gainDb; // peaking and shelves
    float scale;  // linear factor on the numerator; 1 for unity
};

/// H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
struct BiquadCoeffs
{
    double b0, b1, b2, a1, a2;
};

inline constexpr BiquadCoeffs biquadIdentity { 1.0, 0.0, 0.0, 0.0, 0.0 };

namespace EqType
{
enum : int
{
    Lopass,
    Lopass2, // two zeros at Nyquist; no name in the choice list
    Hipass,
    Peaking,
    Notch,
    Bandpass,
    LoShelf,
    HiShelf,
    VintLoShelf,
    VintHiShelf,
    ResLoShelf,
    ResHiShelf,
    Count
};
}

struct EqTypeName
{
    int type;
    const char* name;
};

/// The texts of an EQ-type choice. A choice value is the row, not the type.
inline constexpr EqTypeName EqTypeNames[] = {
    { EqType::Peaking, "P-metric" },    { EqType::LoShelf, "Lo Shelf" },    { EqType::HiShelf, "Hi Shelf" },
    { EqType::VintLoShelf, "Vint LS" }, { EqType::VintHiShelf, "Vint HS" }, { EqType::Lopass, "Lopass" },
    { EqType::Hipass, "Hipass" },       { EqType::Notch, "Notch" },         { EqType::Bandpass, "Bandp" },
    { EqType::ResLoShelf, "Res LS" },   { EqType::ResHiShelf, "Res HS" },
};
inline constexpr int numEqTypeNames = static_cast<int> (sizeof (EqTypeNames) / sizeof (EqTypeNames[0]));

/// Any type outside the table gives the identity.
BiquadCoeffs BiquadDesign (int type, const EqSettings&);

BiquadCoeffs BiquadDesignLopass (double fs, double f, double scale);
BiquadCoeffs BiquadDesignLopass2 (double fs, double f, double scale);
BiquadCoeffs BiquadDesignHipass (double fs, double f, double scale);
BiquadCoeffs BiquadDesignPeaking (double fs, double f, double bwOct, double gainDb, double scale);
BiquadCoeffs BiquadDesignNotch (double fs, double f, double bwOct, double scale);
/// Gain -scale at the centre.
BiquadCoeffs BiquadDesignBandpass (double fs, double f, double bwOct, double scale);
BiquadCoeffs BiquadDesignShelf (double fs, double f, double gainDb, double q, double scale, bool high);
BiquadCoeffs BiquadDesignShelf2Q (double fs, double f, double gainDb, double qNum, double qDen, double scale,
                                  bool high);
BiquadCoeffs BiquadDesignVintShelf (double fs, double f, double gainDb, double q, double scale, bool high);

BiquadCoeffs BiquadDesignLoShelf (double fs, double f, double gainDb, double scale);
BiquadCoeffs BiquadDesignHiShelf (double fs, double f, double gainDb, double scale);
BiquadCoeffs BiquadDesignResLoShelf (double fs, double f, double gainDb, double q, double scale);
BiquadCoeffs BiquadDesignResHiShelf (double fs, double f, double gainDb, double q, double scale);
BiquadCoeffs BiquadDesignVintLoShelf (double fs, double f, double gainDb, double q, double scale);
BiquadCoeffs BiquadDesignVintHiShelf (double fs, double f, double gainDb, double q, double scale);

/// H(z) = (b0 + b1 z^-1) / (1 + a1 z^-1).
struct FirstOrderCoeffs
{
    double b0, b1, a1;
};

FirstOrderCoeffs OnePoleDesignHipass (double fs, double f, double scale);
