/*
 * Runs TextFormat and TextToNumber beside the C library's snprintf and atof, so text, returned
 * length and parsed value have to agree on the values listed here.
 */
#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (NumberText, PrintsWhatPrintfPrints)
{
    for (const char* format : { "%g", "%f", "%.0f Hz", "1:%.1f", "v%.02f", "%.3f%%", "%e" })
        for (const double value : { 0.0, -0.04, 0.999, 2.5, -53.8461, 1e-7, 123456789.0, 1e300 })
        {
            char ours[400], theirs[400];
            EXPECT_EQ (TextFormat (ours, sizeof ours, format, value),
                       std::snprintf (theirs, sizeof theirs, format, value));
            EXPECT_STREQ (ours, theirs);
        }
}

TEST (NumberText, CutsToTheBufferAndReportsTheWholeLength)
{
    char text[12];
    // The whole text is 1+1+8+1+3+1+2 = 17 characters; 11 of them fit in front of the terminator.
    EXPECT_EQ (TextFormat (text, sizeof text, "%s %08x %.1f %d", "a", 255u, 1.25, -7), 17);
    EXPECT_STREQ (text, "a 000000ff ");
}

TEST (NumberText, ReadsWhatAtofReads)
{
    for (const char* text : { "12.5 dB", " -3", "+3", "+-3", ".5", "5.", "1e3", "1e", "1e999", "-1e999", "1e-999", "" })
        EXPECT_EQ (TextToNumber (text), std::atof (text)) << text;
}
