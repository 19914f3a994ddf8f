// The start state of the cross-laminated timber tests: no annex published and
// the catalogue not built, before every test, so that each test's first use
// builds the catalogue from the annex it publishes.
#include "clt/cltcatalogue.h"
#include "nad/nadlist.h"
#include "test_support/eachtest.h"

namespace {

[[maybe_unused]] const bool kFresh = kovtest::reset_before_each_test([] {
    Nad_Reset_Annex_State();
    Clt_Catalogue_Reset();
});

} // namespace
