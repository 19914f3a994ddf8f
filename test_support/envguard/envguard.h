// Runs a program under test with the guard of its environment (envguard.cpp)
// preloaded: the changes of the environment it makes are noted in a file.
#pragma once

#include <cstdlib>
#include <string>

#include "test_support/runtool.h"

namespace kovtest {

// Adds to o what preloads the guard (its library at guard) and names the
// file of its notes (log). A sanitizer's runtime would refuse a library
// preloaded before it: it is told to allow it.
inline void Guard_Environment(ToolOptions* o, const std::string& guard, const std::string& log)
{
    const char* asan = std::getenv("ASAN_OPTIONS");
    o->set.push_back("LD_PRELOAD=" + guard);
    o->set.push_back("ASAN_OPTIONS=" + std::string(asan && *asan ? std::string(asan) + ":" : "") +
                     "verify_asan_link_order=0");
    o->set.push_back("KOV_ENVGUARD_LOG=" + log);
}

} // namespace kovtest
