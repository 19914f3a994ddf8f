// The start state of the platform tests, before every test: the host services
// as a program finds them.
#include "test_support/eachtest.h"
#include "test_support/hostfresh.h"

namespace {

[[maybe_unused]] const bool kFresh = kovtest::reset_before_each_test(kovtest::reset_host_services);

} // namespace
