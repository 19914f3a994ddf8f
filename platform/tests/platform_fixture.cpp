// The start state of the platform tests, before every test: the host services
// as a program finds them, and the file service with no fault, share or racer
// set, the folder lock's wait as configured and nothing told of it, and
// nothing noted as left behind or kept under a private name.
#include "platform/kovfault.h"
#include "platform/kovreplace.h"
#include "test_support/eachtest.h"
#include "test_support/hostfresh.h"

namespace {

[[maybe_unused]] const bool kFresh = kovtest::reset_before_each_test([] {
    kovtest::reset_host_services();
    Kov_Fault_Set_Share(KOV_SHARE_NONE);
    Kov_Fault_On_Removal(nullptr);
    Kov_Folder_Lock_Set_Wait(-1);
    Kov_Folder_Lock_Set_Waiter(nullptr);
    Kov_Folder_Lock_Reset_Told();
    (void)Kov_Replace_Take_Left_Behind();
    (void)Kov_Left_Over_Take();
});

} // namespace
