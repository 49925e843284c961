# cmake -DIN=file.png -DOUT=file.cpp -P Embed.cmake: the bytes of IN as the array of skin/AboutLogo.h.
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    "
    bytes "${bytes}")
file(WRITE "${OUT}" "// Made from the logo's PNG file at build time.
#include \"skin/AboutLogo.h\"

namespace AboutLogo
{
const unsigned char png[] = {
    ${bytes}
};
const int size = ${size};
} // namespace AboutLogo
")
