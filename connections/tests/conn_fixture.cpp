// The start state of the connection design tests: no annex published and the
// fastener catalogue not read, before every test, as a program finds them.
#include "materials/fastcat.h"
#include "nad/nadlist.h"
#include "test_support/eachtest.h"

namespace {

[[maybe_unused]] const bool kFresh = kovtest::reset_before_each_test([] {
    Nad_Reset_Annex_State();
    Catalogue_Reset();
});

} // namespace
