// Sets a variable of the test program's own environment, on every platform the tests run on.
#pragma once

#include <cstdlib>
#include <list>
#include <string>

inline void setEnvironment (const std::string& name, const std::string& value)
{
    // putenv keeps the text it is given, so each one lives as long as the program.
    static std::list<std::string> texts;
    texts.push_back (name + "=" + value);
    putenv (texts.back().data());
}
