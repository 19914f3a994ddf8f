#pragma once
// A call of a stand-in tool that the host never makes: said on standard error
// in German, with what is wrong and the form of the call; exit code 2.
#include <cstdio>
#include <string>

#include "platform/kovcp.h"

// "<tool>: <what>\nAufruf: <tool> <form>\n" on standard error; returns 2.
inline int Tool_Usage(const char* tool, const std::string& what, const char* form)
{
    std::fprintf(
        stderr, "%s",
        Kov_Utf8_To_Console(std::string(tool) + ": " + what + "\nAufruf: " + tool + " " + form + "\n").c_str());
    return 2;
}

// A call with another number of arguments than the tool takes (given, against
// the needed at least or at most): "zu wenige Argumente (n); <expected>" or
// "zu viele Argumente (n); <expected>", expected saying what the tool takes.
inline int Tool_Wrong_Count(const char* tool, int given, int needed, const char* expected, const char* form)
{
    return Tool_Usage(tool,
                      std::string(given < needed ? "zu wenige" : "zu viele") + " Argumente (" + std::to_string(given) +
                          "); " + expected,
                      form);
}
