// The About box's logo: the bytes of a PNG file of 254 x 114 pixels, built into the program.
#pragma once

namespace AboutLogo
{
extern const unsigned char png[];
extern const int size;
} // namespace AboutLogo
