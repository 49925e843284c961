/*
 * Checks how parameters turn values into text and back, map positions on linear, logarithmic and
 * stepped scales, clamp, wait for soft take-over and own their names. Tables drive the text tests,
 * and Bound gives a parameter an FxParam of its own, so that no effect is needed behind it. The
 * textOf helpers turn character buffers into strings, so that EXPECT_EQ compares the characters
 * and not the pointers. The last test covers the number scanner by itself.
 */
#include "dsp/FxUIParam.h"

#include "dsp/Tokenizer.h"

#include "tests/support/CommaLocale.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
struct Range
{
    float minimum, maximum, defaultValue;
};

/// A descriptor bound to an object of its own.
struct Bound
{
    Bound (const FxUIParamType& type, Range range, int flags = 0)
    {
        // Init is passed no range; it comes from the object, which is therefore set up first.
        FxParamInit (object, range.minimum, range.maximum, range.defaultValue);
        param.Init ("Test", &type, flags, &object);
    }

    // Declared before param, so it is destroyed after it and the binding stays valid for param's
    // whole life.
    FxParam object;
    FxUIParam param;
};

std::string textOf (const FxUIParamType& type, float value)
{
    char text[paramTextSize];
    type.GetText (value, text);
    return text;
}

std::string textOf (const FxUIParam& param, float value)
{
    char text[paramTextSize];
    param.GetText (value, text);
    return text;
}
} // namespace

TEST (FxUIParam, ShowsValuesAsTheTypeSays)
{
    // The format depends on the size of the value: 60 Hz shows three decimals and 150 Hz two,
    // while 0.999 ms rounds to "1.00 ms" but 2 ms shows as "2.0 ms". Choices outside their list
    // still give a text: knee 5 shows the last name, learn time -2 the first, and look-ahead 4
    // falls back to "Off". A switch is on from 0.5 upwards. Stereo width 0.3 is 60% because 0.5
    // stands for full stereo.
    const struct
    {
        const FxUIParamType& type;
        float value;
        const char* text;
    } cases[] = {
        { HumFreqType, 60.0f, "60.000 Hz" }, { HumFreqType, 150.0f, "150.00 Hz" }, { DbType, -3.0f, "-3.0 dB" },
        { FreqType, 40.0f, "40 Hz" },        { FreqType, 12500.0f, "12.5 kHz" },   { FreqType, 8000.0f, "8.00 kHz" },
        { TimeMsType, 0.5f, "0.50 ms" },     { TimeMsType, 0.999f, "1.00 ms" },    { TimeMsType, 10.0f, "10 ms" },
        { TimeMsType, 2.0f, "2.0 ms" },      { RatioType, 2.5f, "1:2.5" },         { LearnTimeType, 3.0f, "500 msec" },
        { LearnTimeType, 7.0f, "Manual" },   { LearnTimeType, -2.0f, "50 msec" },  { SwitchType, 0.5f, "On" },
        { SwitchType, 0.49f, "Off" },        { NoiseKneeType, 1.0f, "Medium" },    { NoiseKneeType, 5.0f, "Hard" },
        { GateKneeType, 9.0f, "Hard" },      { LookAheadType, 3.0f, "5 ms" },      { LookAheadType, 4.0f, "Off" },
        { WidthHzType, 40.0f, "40.0 Hz" },   { OctaveType, 0.1f, "0.100 oct" },    { CountType, 5.0f, "5" },
        { PercentType, 0.25f, "25 %" },      { MultiplierType, 1.5f, "x1.50" },    { SecondsAsMsType, 0.5f, "500 ms" },
        { StereoWidthType, 0.5f, "stereo" }, { StereoWidthType, 0.3f, "60%" },     { EqTypeType, 7.0f, "Notch" },
        { BypassModeType, 1.0f, "Bypass" },  { RatioToOneType, 4.0f, "4.0:1" },    { ScaleType, 1.0f, "1.000 x" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (textOf (c.type, c.value), c.text) << c.text;
}

TEST (FxUIParam, ReadsTextsAsTheTypeSays)
{
    // A number without a unit is read on the scale the type expects: "15" is 15000 for a frequency
    // but "200" stays 200, a threshold of "12" becomes -12, and "25" percent is 0.25. Choice names
    // match in any case and with spaces around them. A learn time also takes an index, "6",
    // whereas a switch reads "1" as 0. Text with no usable number, such as "-inf dB", gives 0, and
    // a stereo width of "300" stops at 1.
    const struct
    {
        const FxUIParamType& type;
        const char* text;
        float value;
    } cases[] = {
        { ThreshDbType, "12", -12.0f },
        { ThreshDbType, "-30 dB", -30.0f },
        { FreqType, "15", 15000.0f },
        { FreqType, "15 kHz", 15000.0f },
        { FreqType, "5k", 5000.0f },
        { FreqType, "200", 200.0f },
        { TimeMsType, "0.5 s", 500.0f },
        { TimeMsType, "20 ms", 20.0f },
        { RatioType, "1:4", 4.0f },
        { RatioType, "4", 4.0f },
        { SwitchType, "On", 1.0f },
        { SwitchType, "on", 1.0f },
        { SwitchType, "1", 0.0f },
        { DbType, "abc12.5xyz", 12.5f },
        { DbType, "+3", 3.0f },
        { DbType, "+3 dB", 3.0f },
        { DbType, "-inf dB", 0.0f },
        { DbType, "1e1", 10.0f },
        { LearnTimeType, "500 msec", 3.0f },
        { LearnTimeType, "2 sec", 5.0f },
        { LearnTimeType, "1 SEC", 4.0f },
        { LearnTimeType, "6", 6.0f },
        { NoiseKneeType, "Hard", 2.0f },
        { NoiseKneeType, "medium", 1.0f },
        { GateKneeType, " Soft ", 0.0f },
        { LookAheadType, "5 ms", 3.0f },
        { LookAheadType, "Off", 0.0f },
        { BypassModeType, "bypass", 1.0f },
        { PercentType, "25", 0.25f },
        { EqTypeType, "hipass", 6.0f },
        { StereoWidthType, "max", 1.0f },
        { StereoWidthType, "300", 1.0f },
        { StereoWidthType, "what", 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (c.type.ParseValue (c.text), c.value) << c.text;
}

TEST (FxUIParam, EveryTextShownReadsBackAsTheValueShown)
{
    const struct
    {
        const FxUIParamType& type;
        Range range;
        int flags;
    } types[] = {
        { SwitchType, { 0, 1, 0 }, 4 },           { DbType, { -160, 0, -60 }, 0 },
        { ThreshDbType, { -72, 0, -30 }, 0 },     { HumFreqType, { 20, 200, 60 }, 0 },
        { WidthHzType, { 10, 100, 40 }, 1 },      { FreqType, { 20, 20000, 40 }, 1 },
        { TimeMsType, { 0.1f, 1000, 2 }, 1 },     { TimeMsPlainType, { 1, 2000, 5 }, 1 },
        { OctaveType, { 0.05f, 0.2f, 0.1f }, 1 }, { ScaleType, { 0, 2, 1 }, 0 },
        { CountType, { 1, 10, 1 }, 4 },           { RatioType, { 1, 50, 2.5f }, 1 },
        { LearnTimeType, { 0, 7, 3 }, 4 },        { NoiseKneeType, { 0, 2, 0 }, 4 },
        { GateKneeType, { 0, 2, 1 }, 4 },         { LookAheadType, { 0, 3, 0 }, 4 },
    };
    for (const auto& t : types)
    {
        Bound b (t.type, t.range, t.flags);
        // Positions 0 to 1 in steps of 0.005, with both ends included.
        for (int step = 0; step <= 200; ++step)
        {
            const float shown = b.param.Denormalise (static_cast<float> (step) / 200.0f);
            const std::string text = textOf (b.param, shown);
            // Compares texts and not values, since display rounding loses digits: 12345 Hz shows
            // as "12.3 kHz", which reads back as 12300 but shows the same again.
            EXPECT_EQ (textOf (b.param, b.param.ParseText (text.c_str())), text);

            // What a host shows without the unit.
            char number[paramTextSize], again[paramTextSize];
            b.param.GetValueText (shown, number);
            // The parser gets the number alone here, so the type must find the scale from the
            // digits.
            b.param.GetValueText (b.param.ParseText (number), again);
            EXPECT_STREQ (again, number);
        }
    }
}

TEST (FxUIParam, NumbersUseThePointInAnyLocale)
{
    struct Restore
    {
        // The locale belongs to the whole process. The destructor puts "C" back on each way out,
        // including the skip and a failed ASSERT, which both return early.
        ~Restore() { std::setlocale (LC_ALL, "C"); }
    } restore;
    if (!useCommaLocale())
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    // Without this check the expectations below would also pass in a locale with a decimal point
    // and prove nothing.
    char comma[16];
    std::snprintf (comma, sizeof comma, "%.1f", 1.5);
    ASSERT_STREQ (comma, "1,5"); // the locale is in force
    EXPECT_EQ (textOf (DbType, -3.5f), "-3.5 dB");
    EXPECT_EQ (textOf (FreqType, 12500.0f), "12.5 kHz");
    EXPECT_FLOAT_EQ (DbType.ParseValue ("-3.5 dB"), -3.5f);
}

TEST (FxUIParam, MapsPositionsOnLinearLogAndSteppedScales)
{
    Bound freq (FreqType, { 20, 20000, 8000 }, ParamFlag::Log);
    // On a log scale the position is log (value / minimum) / log (maximum / minimum). With 8000 /
    // 20 = 400 and 20000 / 20 = 1000 that is about 0.867.
    EXPECT_NEAR (freq.param.Normalise (8000.0f), std::log (400.0) / std::log (1000.0), 1e-6);
    EXPECT_NEAR (freq.param.Denormalise (freq.param.Normalise (8000.0f)), 8000.0f, 0.01f);
    // Zero and negative values have no logarithm, so they must map to the bottom of the scale
    // instead of giving a NaN or an infinity.
    EXPECT_EQ (freq.param.Normalise (0.0f), 0.0f);
    EXPECT_EQ (freq.param.Normalise (-5.0f), 0.0f);

    Bound width (OctaveType, { 0.05f, 0.2f, 0.1f }, ParamFlag::Log);
    // The middle of a log scale is the geometric mean of its limits: the root of 0.05 * 0.2 = 0.01
    // is 0.1.
    EXPECT_NEAR (width.param.Denormalise (0.5f), 0.1f, 1e-6);

    Bound steps7 (CountType, { 0, 7, 3 }, ParamFlag::Stepped);
    Bound steps2 (CountType, { 0, 2, 0 }, ParamFlag::Stepped);
    // A range of 0 to 7 has eight steps, and the exact middle must land on 4, the upper of the two
    // central ones. With three steps, 0.55 stays on the middle one, 1.
    EXPECT_EQ (steps7.param.Denormalise (0.55f), 4.0f);
    EXPECT_EQ (steps7.param.Denormalise (0.5f), 4.0f);
    EXPECT_EQ (steps2.param.Denormalise (0.55f), 1.0f);

    Bound gain (DbType, { -12, 12, 0 });
    // 6 dB lies 18 dB above the minimum in a span of 24 dB, and 18 / 24 = 0.75.
    EXPECT_FLOAT_EQ (gain.param.Normalise (6.0f), 0.75f);
    EXPECT_EQ (gain.param.Normalise (99.0f), 1.0f);
    EXPECT_EQ (gain.param.Denormalise (-1.0f), -12.0f);
    // The power bends the linear scale: 0.5 squared is 0.25, and a quarter of 24 dB above -12 is
    // -6. Normalise takes the root to get back to 0.5.
    gain.param.power = 2.0f;
    EXPECT_FLOAT_EQ (gain.param.Denormalise (0.5f), -6.0f);
    EXPECT_FLOAT_EQ (gain.param.Normalise (-6.0f), 0.5f);
}

TEST (FxUIParam, SetValueClampsRunsTheCallbackOnceAndHandsTheValueOver)
{
    FxParam object;
    FxParamInit (object, 0.0f, 20.0f, 10.0f);
    FxUIParam param;
    // The callback captures nothing, so it reports through static locals. They outlive a run of
    // the test, hence the reset of calls.
    static int calls;
    static float seen;
    calls = 0;
    param.Init ("Level", &DbType, 0, &object, nullptr,
                [] (FxUIParam& p, void*, float v)
                {
                    ++calls;
                    seen = p.GetValue();
                    return v;
                });
    EXPECT_EQ (param.GetValue(), 10.0f);
    EXPECT_EQ (param.GetMaximum(), 20.0f);

    LogCapture log (LogLevel::Debug);
    param.SetValue (25.0f);
    EXPECT_EQ (param.GetValue(), 20.0f);
    EXPECT_EQ (calls, 1);
    EXPECT_EQ (seen, 20.0f); // stored before the callback
    EXPECT_EQ (object.changed.load(), 1);
    EXPECT_EQ (object.pending.load(), 20.0f);
    EXPECT_EQ (object.value, 10.0f); // the audio thread applies it

    // Clamps to the 20 already held, so the callback stays quiet although the line is logged
    // again.
    param.SetValue (25.0f);
    EXPECT_EQ (calls, 1);
    const std::string lines = log.text();
    // The first and the last match differ only if the text occurs at least twice.
    EXPECT_NE (lines.find ("Level 20.0 dB"), lines.rfind ("Level 20.0 dB")); // logged both times

    // A NaN compares false with both limits, so a plain comparison would let it through. Both
    // setters must drop it, whatever its sign, before it reaches the value or the callback.
    for (const float notANumber : { std::nanf (""), -std::nanf ("") })
    {
        param.SetValue (notANumber);
        param.SetNormalised (notANumber);
    }
    EXPECT_EQ (param.GetValue(), 20.0f);
    EXPECT_EQ (calls, 1);
}

TEST (FxUIParam, SoftTakeOverWaitsUntilTheControlReachesTheValue)
{
    FxParam object;
    FxParamInit (object, 0.0f, 1.0f, 0.5f);
    FxUIParam param;
    param.Init ("Soft", &PlainType, ParamFlag::SoftTakeOver, &object);
    EXPECT_EQ (param.pickup, PickUp::Undecided);

    // The range is 0 to 1, so positions and values are the same numbers here.
    param.SetNormalised (0.2f); // below: ignored until it comes up
    EXPECT_EQ (param.pickup, PickUp::Below);
    EXPECT_EQ (param.GetValue(), 0.5f);
    param.SetNormalised (0.4f);
    EXPECT_EQ (param.GetValue(), 0.5f);
    // Still just under 0.5, yet close enough to pick the value up. From then on the parameter
    // follows even the jump to 0.1.
    param.SetNormalised (0.499f);
    EXPECT_EQ (param.pickup, PickUp::Following);
    EXPECT_FLOAT_EQ (param.GetValue(), 0.499f);
    param.SetNormalised (0.1f);
    EXPECT_FLOAT_EQ (param.GetValue(), 0.1f);
}

TEST (FxUIParam, OwnsItsNameOnlyWhenFlagged)
{
    FxUIParam param;
    param.Init ("Static", &DbType, 0, nullptr);
    param.SetOwnedName ("Floor L 3");
    EXPECT_STREQ (param.name, "Floor L 3");
    EXPECT_NE (param.GetFlags() & ParamFlag::OwnsName, 0);
    param.ReleaseName();
    // Releasing leaves an empty string and not a null pointer, so the name can still be printed.
    EXPECT_STREQ (param.name, "");
    EXPECT_EQ (param.GetFlags() & ParamFlag::OwnsName, 0);
    param.SetOwnedName ("freed by the destructor");
}

TEST (FxUIParam, ClampsParsedTextsToTheRange)
{
    // The minimum is 0, the same value a text without a number gives, so those rows need no
    // clamping.
    Bound b (DbType, { 0, 40, 0 });
    EXPECT_EQ (b.param.ParseText ("-inf dB"), 0.0f);
    EXPECT_EQ (b.param.ParseText ("abc12.5xyz"), 12.5f);
    // Too large for a float; whatever the parser makes of the overflow has to end at the maximum.
    EXPECT_EQ (b.param.ParseText ("1e999"), 40.0f);
    EXPECT_EQ (b.param.ParseText (""), 0.0f);
}

TEST (Tokenizer, ScansNumbersWithSignPointAndExponent)
{
    // The scan skips leading spaces and stops at the first character that can't continue the
    // number, so "1e-3x" gives "1e-3". A sign or an exponent with no digit after it fails, and the
    // token is then empty.
    const struct
    {
        const char* text;
        bool found;
        const char* token;
    } cases[] = { { "  -12.5dB", true, "-12.5" }, { "+3", true, "+3" }, { ".5", true, ".5" },
                  { "5.", true, "5." },           { "-", false, "" },   { "1e", false, "" },
                  { "1e-3x", true, "1e-3" },      { "abc", false, "" } };
    for (const auto& c : cases)
    {
        Tokenizer tokenizer;
        const char* cursor = c.text;
        EXPECT_EQ (tokenizer.ScanNumber (cursor), c.found) << c.text;
        EXPECT_STREQ (tokenizer.Text(), c.token);
    }

    // Strict mode also minds what follows the number: "12dB" is refused but "12 dB" is accepted,
    // while the default scanner above takes "-12.5dB".
    Tokenizer strict (Tokenizer::Strict);
    const char* cursor = "12dB";
    float value = 0.0f;
    EXPECT_FALSE (strict.ReadFloat (cursor, value));
    cursor = "12 dB";
    EXPECT_TRUE (strict.ReadFloat (cursor, value));
    EXPECT_EQ (value, 12.0f);
}
