#pragma once
// The start state of a test program's libraries, put back before every test.
// ctest runs one test per process, so each test finds the libraries' statics as
// a program finds them at its start; run whole (in a debugger, or shuffled by
// the test command) a test would find what the tests before it left. A suite
// registers what its libraries keep once, at namespace scope of its fixture:
//
//     [[maybe_unused]] const bool kFresh = kovtest::reset_before_each_test([] { Oli_Reset_Writers(); });
//
// and every test of the program, plain TEST or fixture, starts from it (before
// its fixture's SetUp).
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace kovtest {

class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
public:
    explicit ResetBeforeEachTest(std::function<void()> reset) : reset_(std::move(reset)) {}
    void OnTestStart(const ::testing::TestInfo&) override { reset_(); }

private:
    std::function<void()> reset_;
};

// Registers reset to run before every test of this program; several
// registrations run in the order they were made. Returns true, for a
// namespace-scope constant that registers it before main.
inline bool reset_before_each_test(std::function<void()> reset)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest(std::move(reset)));
    return true;
}

} // namespace kovtest
