/*
 * Gives the products' shared configuration its effect host, a new object on each call, and its
 * manual path.
 */
#include "framework/TsProductConfig.h"

#include "dsp/TsfxC.h"
#include "framework/TsPaths.h"
#include "framework/TsProductInfo.h"

TsfxC* TsProductConfigCreateEffectHost()
{
    return new TsRestC;
}

juce::File TsProductConfigManualPath()
{
    return getCommonDataFile ("Tessoric")
        .getChildFile (juce::String::fromUTF8 (theProductInfo.name))
        .getChildFile ("Purlane Suite 6 Manual.pdf");
}
