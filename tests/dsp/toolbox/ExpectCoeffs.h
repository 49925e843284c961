// A biquad's coefficients checked one by one against the ones expected, to the last bits of a double.
#pragma once

#include "dsp/toolbox/Biquad.h"

#include <gtest/gtest.h>

inline void expectCoeffs (const BiquadCoeffs& k, const BiquadCoeffs& expected)
{
    EXPECT_DOUBLE_EQ (k.b0, expected.b0);
    EXPECT_DOUBLE_EQ (k.b1, expected.b1);
    EXPECT_DOUBLE_EQ (k.b2, expected.b2);
    EXPECT_DOUBLE_EQ (k.a1, expected.a1);
    EXPECT_DOUBLE_EQ (k.a2, expected.a2);
}
