/*
 * Turns plain parameter values into text and 0..1 control positions and back, and passes changes
 * to the DSP. The static type tables pair each format with its parser, and where a type leaves a
 * formatter null, its unit text and printf format do the work. A parameter must be initialised,
 * and bound if a DSP object carries it, before it is set. Control movements go through the pick-up
 * rule and Denormalise into SetValue, which clamps, stores, runs the callback and then leaves the
 * value pending on the DSP object. Typed text goes through ParseText, which only returns a value;
 * the caller sets it.
 */
#include "dsp/FxUIParam.h"

#include "dsp/Tokenizer.h"
#include "dsp/toolbox/BiquadDesign.h"
#include "dsp/toolbox/Memory.h"
#include "dsp/toolbox/Numeric.h"
#include "platform/NumberText.h"
#include "platform/TsLog.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

// The formatter and parser work with the index into this table, not the seconds, so reordering the
// entries changes what an existing value means.
const ParamOption learnTimeOptions[numLearnTimes] = {
    { 0.05f, "50 msec" }, { 0.1f, "100 msec" }, { 0.2f, "200 msec" }, { 0.5f, "500 msec" },
    { 1.0f, "1 sec" },    { 2.0f, "2 sec" },    { 5.0f, "5 sec" },    { 0.0f, "Manual" },
};

// Shared by the noise knee and the gate knee, so a change here alters the text of both.
const ParamOption gateKneeOptions[numGateKnees] = { { 12.0f, "Soft" }, { 6.0f, "Medium" }, { 0.0f, "Hard" } };

// Index and milliseconds agree only up to 2: index 3 is 5 ms.
const ParamOption lookAheadOptions[numLookAheads] = {
    { 0.0f, "Off" }, { 1.0f, "1 ms" }, { 2.0f, "2 ms" }, { 5.0f, "5 ms" }
};

namespace
{
void copyText (char* buffer, std::size_t size, const char* text)
{
    // Passed as an argument, not as the format, so a percent sign in a name or label is copied as
    // it stands.
    TextFormat (buffer, size, "%s", text);
}

// The format must hold exactly one floating-point conversion, because one double is all that is
// passed.
void printNumber (char* buffer, std::size_t size, const char* format, double value)
{
    TextFormat (buffer, size, format, value);
}

/// The same word in any letter case, ignoring whitespace around the text.
bool namesLabel (const char* text, const char* label)
{
    Tokenizer::SkipWhitespace (text);
    const std::size_t length = std::strlen (label);
    // The test for the terminator comes first, so a text shorter than the label ends the loop
    // before anything behind it is read. The casts are needed because tolower is undefined for
    // negative char values.
    for (std::size_t i = 0; i < length; ++i)
        if (text[i] == '\0' ||
            std::tolower (static_cast<unsigned char> (text[i])) != std::tolower (static_cast<unsigned char> (label[i])))
            return false;
    text += length;
    Tokenizer::SkipWhitespace (text);
    // Nothing may follow the label: "one" does not match "On", although its first two letters do.
    return *text == '\0';
}

/// The number at the start of the text, 0 when there is none. The cursor ends behind it.
float numberAt (const char*& cursor)
{
    Tokenizer tokenizer;
    float value = 0.0f;
    return tokenizer.ReadFloat (cursor, value) ? value : 0.0f;
}

// The pointer is a copy, so the caller's own cursor stays where it was.
float numberAtStart (const char* text)
{
    return numberAt (text);
}

/// The first number anywhere in the text; what follows it is ignored.
float parseGeneric (const char* text)
{
    // Without a sign, digit or point this stops at the terminator and the result is 0. With
    // "x1.50" it steps over the x and gives 1.5.
    text += std::strcspn (text, "+-0123456789.");
    return numberAtStart (text);
}

float parseGenericType (const FxUIParamType&, const char* text)
{
    return parseGeneric (text);
}

/// A choice's own label first, so that "1 sec" is not read as 1.
template <int count>
float parseChoice (const ParamOption (&options)[count], const char* text)
{
    // The result is the index, not the option's value: "1 sec" gives 4. A bare number is taken as
    // an index too, and is not yet clamped to the table.
    for (int i = 0; i < count; ++i)
        if (namesLabel (text, options[i].label))
            return static_cast<float> (i);
    return parseGeneric (text);
}

void formatSwitch (const FxUIParamType&, float v, char* buffer, std::size_t size)
{
    copyText (buffer, size, v >= 0.5f ? "On" : "Off");
}

// Only the word "on" gives 1; other text, the digit 1 included, gives 0.
float parseSwitch (const FxUIParamType&, const char* text)
{
    return namesLabel (text, "ON") ? 1.0f : 0.0f;
}

// A threshold typed without its sign is taken as negative: 12 becomes -12, and -12 stays.
float parseThreshDb (const FxUIParamType&, const char* text)
{
    const float number = numberAtStart (text);
    return number > 0.0f ? -number : number;
}

float parseFrequency (const FxUIParamType&, const char* text)
{
    float number = numberAt (text);
    Tokenizer::SkipBlanks (text);
    Tokenizer tokenizer;
    // A number below 20 counts as kHz even without the k. The two conditions share one
    // multiplication, so both "5" and "5 kHz" give 5000, while "440" stays 440.
    if (tokenizer.ReadSpan (text, "kK") || number < 20.0f)
        number *= 1000.0f;
    return number;
}

float parseTime (const FxUIParamType&, const char* text)
{
    float number = numberAt (text);
    Tokenizer::SkipBlanks (text);
    Tokenizer tokenizer;
    // Looks only at what directly follows the number and its blanks: "1.5 s" becomes 1500, while
    // "20 ms" has its m there and stays 20.
    if (tokenizer.ReadSpan (text, "sS"))
        number *= 1000.0f;
    return number;
}

float parseRatio (const FxUIParamType&, const char* text)
{
    // Reads behind the colon, so that "1:4.0" gives 4 and not 1; without a colon the text itself
    // is the number.
    if (const char* colon = std::strchr (text, ':'))
        text = colon + 1;
    return numberAtStart (text);
}

void formatHumFreq (const FxUIParamType&, float v, char* buffer, std::size_t size)
{
    // Keeps five significant digits. Each limit lies where rounding would carry into another
    // digit: 9.99996 would print as "10.0000" with four decimals, so it gets three and reads
    // "10.000".
    const char* format = v < 9.99995f   ? "%.4f"
                         : v < 99.9995f ? "%.3f"
                         : v < 999.995f ? "%.2f"
                         : v < 9999.95f ? "%.1f"
                                        : "%.0f";
    printNumber (buffer, size, format, v);
}

void formatWidthHz (const FxUIParamType&, float v, char* buffer, std::size_t size)
{
    // Three significant digits below 99.95, with the limits again set at the rounding point: 9.996
    // prints as "10.0".
    printNumber (buffer, size, v < 9.995f ? "%.2f" : v < 99.95f ? "%.1f" : "%.0f", v);
}

void formatFreq (const FxUIParamType&, float v, char* buffer, std::size_t size)
{
    if (v < 1000.0f)
        printNumber (buffer, size, "%.0f Hz", v);
    else
        printNumber (buffer, size, v < 10000.0f ? "%.2f kHz" : "%.1f kHz", v / 1000.0f);
}

void formatTimeMs (const FxUIParamType&, float v, char* buffer, std::size_t size)
{
    printNumber (buffer, size, v < 1.0f ? "%.2f ms" : v < 10.0f ? "%.1f ms" : "%.0f ms", v);
}

void formatLearnTime (const FxUIParamType&, float v, char* buffer, std::size_t size)
{
    copyText (buffer, size, ParamOptionAt (learnTimeOptions, v).label);
}

float parseLearnTime (const FxUIParamType&, const char* text)
{
    return parseChoice (learnTimeOptions, text);
}

void formatNoiseKnee (const FxUIParamType&, float v, char* buffer, std::size_t size)
{
    // An index outside the table reads as the last entry, Hard. The gate knee clamps instead, so
    // -1 is Hard here and Soft there.
    const int i = static_cast<int> (v);
    copyText (buffer, size, gateKneeOptions[i == 0 || i == 1 ? i : 2].label);
}

void formatGateKnee (const FxUIParamType&, float v, char* buffer, std::size_t size)
{
    copyText (buffer, size, ParamOptionAt (gateKneeOptions, v).label);
}

float parseKnee (const FxUIParamType&, const char* text)
{
    return parseChoice (gateKneeOptions, text);
}

void formatLookAhead (const FxUIParamType&, float v, char* buffer, std::size_t size)
{
    // An index outside the table reads as Off, not as the nearest entry.
    const int i = static_cast<int> (v);
    copyText (buffer, size, lookAheadOptions[i >= 1 && i <= 3 ? i : 0].label);
}

float parseLookAhead (const FxUIParamType&, const char* text)
{
    return parseChoice (lookAheadOptions, text);
}

constexpr ParamOption bypassModes[] = { { 0.0f, "Off" }, { 1.0f, "Bypass" }, { 2.0f, "On" } };

void formatBypassMode (const FxUIParamType&, float v, char* buffer, std::size_t size)
{
    const int i = static_cast<int> (v);
    copyText (buffer, size, bypassModes[i == 1 || i == 2 ? i : 0].label);
}

float parseBypassMode (const FxUIParamType&, const char* text)
{
    // Names only: a typed "2" matches no label and gives 0, which is Off.
    for (int i = 0; i < 3; ++i)
        if (namesLabel (text, bypassModes[i].label))
            return static_cast<float> (i);
    return 0.0f;
}

void formatPercent (const FxUIParamType& type, float v, char* buffer, std::size_t size)
{
    // The value is a fraction and the text a percentage: 0.25 prints as 25, and parsePercent
    // divides by 100 to return.
    printNumber (buffer, size, type.printfFormat, v * 100.0);
}

float parsePercent (const FxUIParamType&, const char* text)
{
    return numberAtStart (text) / 100.0f;
}

void formatMultiplier (const FxUIParamType& type, float v, char* buffer, std::size_t size)
{
    char format[paramTextSize];
    // Builds the format at run time, "x" and "%.2f" becoming "x%.2f", so 1.5 prints as "x1.50".
    // The unit text becomes part of a printf format here and must not contain a percent sign.
    TextFormat (format, sizeof format, "%s%s", type.unitText, type.printfFormat);
    printNumber (buffer, size, format, v);
}

void formatEqType (const FxUIParamType&, float v, char* buffer, std::size_t size)
{
    // Negative values and NaN fail the comparison and select entry 0, so neither reaches the cast;
    // an index past the end selects the last entry.
    const int i = v > 0.0f ? static_cast<int> (v) : 0;
    copyText (buffer, size, EqTypeNames[i < numEqTypeNames ? i : numEqTypeNames - 1].name);
}

float parseEqType (const FxUIParamType&, const char* text)
{
    for (int i = 0; i < numEqTypeNames; ++i)
        if (namesLabel (text, EqTypeNames[i].name))
            return static_cast<float> (i);
    return 0.0f;
}

void formatSecondsAsMs (const FxUIParamType& type, float v, char* buffer, std::size_t size)
{
    printNumber (buffer, size, type.printfFormat, v * 1000.0);
}

float parseSecondsAsMs (const FxUIParamType&, const char* text)
{
    return numberAtStart (text) / 1000.0f;
}

constexpr ParamOption stereoWidths[] = { { 0.0f, "mono" }, { 0.5f, "stereo" }, { 1.0f, "max" } };

void formatStereoWidth (const FxUIParamType&, float v, char* buffer, std::size_t size)
{
    // Exact comparison works because 0, 0.5 and 1 have exact float representations. Other widths
    // print on a scale where stereo is 100 %: 0.25 gives "50%".
    for (const ParamOption& width : stereoWidths)
        if (v == width.value)
            return copyText (buffer, size, width.label);
    printNumber (buffer, size, "%.0f%%", v * 200.0);
}

float parseStereoWidth (const FxUIParamType&, const char* text)
{
    // ReadWord works on a copy, so the number below is still read from the start of the text.
    const char* cursor = text;
    Tokenizer::SkipWhitespace (cursor);
    if (Tokenizer word; word.ReadWord (cursor))
    {
        for (const ParamOption& width : stereoWidths)
            if (namesLabel (word.Text(), width.label))
                return width.value;
        // A word that names no width gives 0, the same as mono.
        return 0.0f;
    }
    const float number = numberAtStart (text);
    // Clamped on the percentage scale before the division: 100 gives 0.5, and 250 gives 1.
    return (number < 0.0f ? 0.0f : number > 200.0f ? 200.0f : number) / 200.0f;
}
} // namespace

// label formatter, value formatter, text formatter, parser, reserved, unit text, printf format
const FxUIParamType SwitchType { nullptr, formatSwitch, nullptr, parseSwitch, nullptr, "", "" };
const FxUIParamType DbType { nullptr, nullptr, nullptr, parseGenericType, nullptr, "dB", "%.1f" };
const FxUIParamType ThreshDbType { nullptr, nullptr, nullptr, parseThreshDb, nullptr, "dB", "%.1f" };
const FxUIParamType HumFreqType { nullptr, formatHumFreq, nullptr, parseGenericType, nullptr, "Hz", "%.3f" };
const FxUIParamType WidthHzType { nullptr, formatWidthHz, nullptr, parseGenericType, nullptr, "Hz", "%.3f" };
// Only the whole text switches to kHz. For 12345 GetText gives "12.3 kHz", while GetValueText
// gives "12345" and the label stays "Hz", so those two still agree when shown apart.
const FxUIParamType FreqType { nullptr, nullptr, formatFreq, parseFrequency, nullptr, "Hz", "%.0f" };
const FxUIParamType TimeMsType { nullptr, nullptr, formatTimeMs, parseTime, nullptr, "ms", "%.0f" };
const FxUIParamType TimeMsPlainType { nullptr, nullptr, nullptr, parseTime, nullptr, "ms", "%.0f" };
const FxUIParamType OctaveType { nullptr, nullptr, nullptr, parseGenericType, nullptr, "oct", "%.3f" };
const FxUIParamType ScaleType { nullptr, nullptr, nullptr, parseGenericType, nullptr, "x", "%.3f" };
const FxUIParamType CountType { nullptr, nullptr, nullptr, parseGenericType, nullptr, "", "%.0f" };
// The printed "1:" is why this type needs parseRatio; the generic parser would stop at the 1.
const FxUIParamType RatioType { nullptr, nullptr, nullptr, parseRatio, nullptr, "", "1:%.1f" };
const FxUIParamType LearnTimeType { nullptr, formatLearnTime, nullptr, parseLearnTime, nullptr, "", "" };
const FxUIParamType NoiseKneeType { nullptr, formatNoiseKnee, nullptr, parseKnee, nullptr, "", "" };
const FxUIParamType GateKneeType { nullptr, formatGateKnee, nullptr, parseKnee, nullptr, "", "" };
const FxUIParamType LookAheadType { nullptr, formatLookAhead, nullptr, parseLookAhead, nullptr, "", "" };

const FxUIParamType BypassModeType { nullptr, formatBypassMode, nullptr, parseBypassMode, nullptr, "", "" };
const FxUIParamType SecondsType { nullptr, nullptr, nullptr, parseGenericType, nullptr, "sec", "%.1f" };
const FxUIParamType PercentType { nullptr, formatPercent, nullptr, parsePercent, nullptr, "%", "%.0f" };
const FxUIParamType MultiplierType { nullptr, nullptr, formatMultiplier, parseGenericType, nullptr, "x", "%.2f" };
const FxUIParamType PreciseSecondsType { nullptr, nullptr, nullptr, parseGenericType, nullptr, "sec", "%.3f" };
const FxUIParamType PlainType { nullptr, nullptr, nullptr, parseGenericType, nullptr, "", "%.3f" };
const FxUIParamType CentsType { nullptr, nullptr, nullptr, parseGenericType, nullptr, "cents", "%.1f" };
const FxUIParamType EqTypeType { nullptr, formatEqType, nullptr, parseEqType, nullptr, "", "" };
// The ratio comes first in "4.0:1", so the generic parser, which takes the first number, reads it
// back.
const FxUIParamType RatioToOneType { nullptr, nullptr, nullptr, parseGenericType, nullptr, "", "%.1f:1" };
const FxUIParamType SecondsAsMsType { nullptr, formatSecondsAsMs, nullptr, parseSecondsAsMs, nullptr, "ms", "%.0f" };
// The value is itself a percentage, 25 for 25 %, where PercentType holds 0.25.
const FxUIParamType PercentPlainType { nullptr, nullptr, nullptr, parseGenericType, nullptr, "%", "%.0f" };
const FxUIParamType StereoWidthType { nullptr, formatStereoWidth, nullptr, parseStereoWidth, nullptr, "", "%.0f" };
const FxUIParamType DegreeType { nullptr, nullptr, nullptr, parseGenericType, nullptr, "deg", "%.0f" };

void FxUIParamTypeInit (FxUIParamType& type, const char* unitText, const char* printfFormat,
                        FxUIParamType::Formatter valueFormatter, FxUIParamType::Formatter textFormatter,
                        FxUIParamType::Parser parser)
{
    // The two texts are kept as pointers, not copied, so they must outlive the type. With no label
    // formatter, the label is the unit text.
    type = { nullptr,
             valueFormatter,
             textFormatter,
             parser,
             nullptr,
             unitText != nullptr ? unitText : "",
             printfFormat != nullptr ? printfFormat : "" };
}

void FxUIParamType::GetValueText (float v, char* buffer) const
{
    if (valueFormatter != nullptr)
        valueFormatter (*this, v, buffer, paramTextSize);
    else
        printNumber (buffer, paramTextSize, printfFormat, v);
}

void FxUIParamType::GetLabelText (float v, char* buffer) const
{
    if (labelFormatter != nullptr)
        labelFormatter (*this, v, buffer, paramTextSize);
    else
        copyText (buffer, paramTextSize, unitText);
}

void FxUIParamType::GetText (float v, char* buffer) const
{
    // A text formatter writes number and unit itself, so the value and label formatters are not
    // consulted.
    if (textFormatter != nullptr)
        return textFormatter (*this, v, buffer, paramTextSize);

    char number[paramTextSize], label[paramTextSize];
    GetValueText (v, number);
    GetLabelText (v, label);
    TextFormat (buffer, paramTextSize, label[0] != '\0' ? "%s %s" : "%s%s", number, label);
}

float FxUIParamType::ParseValue (const char* text) const
{
    return parser != nullptr ? parser (*this, text) : parseGeneric (text);
}

void FxUIParam::Init (const char* paramName, const FxUIParamType* type, int flagBits, FxParam* object)
{
    Init (paramName, type, flagBits, object, nullptr, nullptr);
}

void FxUIParam::Init (const char* paramName, const FxUIParamType* type, int flagBits, FxParam* object, void* data,
                      ChangeCallback callback)
{
    name = paramName != nullptr ? paramName : "";
    valueType = type;
    flags = flagBits;
    // With soft take-over the first control position decides the side from which the value must be
    // reached; otherwise the control takes effect at once.
    pickup = (flags & ParamFlag::SoftTakeOver) != 0 ? PickUp::Undecided : PickUp::Following;
    value = 0.0f;
    minimum = 0.0f;
    maximum = 1.0f;
    defaultValue = 0.0f;
    // Reset to a plain scale on each call, so a different power has to be set after Init.
    power = 1.0f;
    userData = data;
    changeCallback = callback;
    binding = nullptr;
    // Comes last because Bind replaces the value, range and default set above; without an object
    // they stay 0 in a range of 0 to 1.
    if (object != nullptr)
        Bind (object);
}

void FxUIParam::Bind (FxParam* object)
{
    binding = object;
    // Copied directly, not through SetValue, so binding neither runs the callback nor sends
    // anything to the object.
    value = object->value;
    minimum = object->minimum;
    maximum = object->maximum;
    defaultValue = object->defaultValue;
}

void FxUIParam::SetOwnedName (const char* text)
{
    // Frees an earlier copy first, so the text passed in must not be the name this parameter
    // already owns.
    ReleaseName();
    const std::size_t size = std::strlen (text) + 1;
    char* copy = static_cast<char*> (MemAlloc (size));
    std::memcpy (copy, text, size);
    name = copy;
    flags |= ParamFlag::OwnsName;
}

void FxUIParam::ReleaseName()
{
    // A name given to Init belongs to the caller and must not be freed.
    if ((flags & ParamFlag::OwnsName) == 0)
        return;
    MemFree (const_cast<char*> (name));
    // The empty name and the cleared flag make a second call harmless, as when the destructor
    // follows an explicit release.
    name = "";
    flags &= ~ParamFlag::OwnsName;
}

void FxUIParam::GetName (char* buffer) const
{
    copyText (buffer, paramTextSize, name);
}

void FxUIParam::GetLabel (char* buffer) const
{
    if (valueType != nullptr)
        valueType->GetLabelText (GetValue(), buffer);
    else
        buffer[0] = '\0';
}

void FxUIParam::GetText (float v, char* buffer) const
{
    if (valueType != nullptr)
        valueType->GetText (v, buffer);
    else
        printNumber (buffer, paramTextSize, "%g", v);
}

void FxUIParam::GetValueText (float v, char* buffer) const
{
    if (valueType != nullptr)
        valueType->GetValueText (v, buffer);
    else
        printNumber (buffer, paramTextSize, "%g", v);
}

float FxUIParam::Clamp (float plain) const
{
    // A NaN fails both comparisons and would come out as the maximum, which is why SetValue and
    // ParseText deal with it before they clamp.
    return plain < minimum ? minimum : std::min (maximum, plain);
}

float FxUIParam::Normalise (float plain) const
{
    float t = 0.0f;
    // The logarithmic scale measures ratios: in a range of 20 to 20000, 200 lies at log 10 / log
    // 1000, a third of the way. Bounds or values that are not positive have no logarithm and give
    // 0.
    if ((flags & ParamFlag::Log) != 0)
        t = minimum <= 0.0f || maximum <= 0.0f || !(plain > 0.0f)
                ? 0.0f
                : static_cast<float> (std::log (plain / minimum) / std::log (maximum / minimum));
    else
        t = maximum == minimum ? 0.0f : (plain - minimum) / (maximum - minimum);
    // The inverse of the power in Denormalise: with a power of 2, a linear 0.25 sits at position
    // 0.5, and 0.5 squared leads back to 0.25.
    if (power != 1.0f)
        t = std::pow (t, 1.0f / power);
    // The self-comparison fails only for NaN, which arises from a fractional power of a negative t
    // or from a logarithmic range with equal bounds; it becomes 0.
    return t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t == t ? t : 0.0f;
}

float FxUIParam::Denormalise (float position) const
{
    float t = position < 0.0f ? 0.0f : position > 1.0f ? 1.0f : position;
    if (power != 1.0f)
        t = std::pow (t, power);
    // Returns before the rounding below, so Stepped has no effect on a logarithmic parameter.
    if ((flags & ParamFlag::Log) != 0)
        return minimum <= 0.0f || maximum <= 0.0f
                   ? 0.0f
                   : static_cast<float> (minimum * std::pow (static_cast<double> (maximum / minimum), t));

    const float d = (maximum - minimum) * t;
    // Rounds the distance from the minimum, not the value, so steps are whole units counted from
    // the minimum: in a range of 1 to 5, position 0.6 gives 2.4, rounded to 2, and so 3.
    return (flags & ParamFlag::Stepped) != 0 ? static_cast<float> (RoundToInt (d)) + minimum : d + minimum;
}

void FxUIParam::SetValue (float plain)
{
    if (std::isnan (plain))
        return;

    const float clamped = Clamp (plain);
    // Setting the value it already has, also after clamping, neither runs the callback nor reaches
    // the DSP.
    if (clamped != GetValue())
    {
        // Stored before the callback runs, so that a callback reading the parameter finds the new
        // value.
        value = clamped;
        if (changeCallback != nullptr)
            changeCallback (*this, userData, clamped);
        if (binding != nullptr)
            FxParamSetPending (*binding, clamped);
    }

    // The level is checked first to spare the text formatting when debug logging is off.
    if (tsLogLevel.load (std::memory_order_relaxed) >= LogLevel::Debug)
    {
        char text[paramTextSize];
        GetText (text);
        TsLogDebug ("FxUIParam", "%.127s %s\n", name, text);
    }
}

void FxUIParam::SetNormalised (float position)
{
    if (std::isnan (position))
        return;

    constexpr float catchWidth = 1.0f / 256.0f;
    // Read afresh on each call, so the point to be reached moves along when the value is set by
    // other means.
    const float current = GetNormalised();
    if (pickup == PickUp::Undecided)
        pickup = position < current ? PickUp::Below : PickUp::Above;

    // With the value at 0.5, a control first seen at 0.2 is ignored until it reaches about 0.496.
    // Passing the point counts as well, so a fast movement from 0.2 to 0.9 is caught. The position
    // that catches also sets the value, and later ones follow freely.
    if (pickup == PickUp::Below && position >= current - catchWidth)
        pickup = PickUp::Following;
    else if (pickup == PickUp::Above && position <= current + catchWidth)
        pickup = PickUp::Following;
    else if (pickup != PickUp::Following)
        return;

    SetValue (Denormalise (position));
}

float FxUIParam::ParseText (const char* text) const
{
    const float parsed = valueType != nullptr ? valueType->ParseValue (text) : parseGeneric (text);
    // A text that parses to NaN leaves the parameter's current value as the result.
    return std::isnan (parsed) ? GetValue() : Clamp (parsed);
}

void FxUIParam::CallCallback()
{
    // Repeats the notification for the current value without a change and without sending it to
    // the DSP.
    if (changeCallback != nullptr)
        changeCallback (*this, userData, GetValue());
}
