// The annex list read while another program renumbers the user's annexes
// (NAD-Pflege's removal, which exchanges the whole folder): every list holds
// the old annexes or the new ones, never some of each.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "nad/nadfile.h"
#include "nad/nadlist.h"
#include "nadenv_fixture.h"
#include "nadrec_fixture.h"
#include "platform/kovclock.h"
#include "platform/kovreplace.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"

namespace {

using nadtest::AnnexEnv;
using nadtest::RecordBox;

void store_user(int n, const char* name)
{
    RecordBox r;
    Nad_Default_Blocks(r.get());
    std::snprintf(r->name, sizeof r->name, "%s", name);
    ASSERT_EQ(Nad_Store_User_Nad(n, r.get()), 1);
}

// The user annexes the list holds now, in the order of their numbers.
std::vector<std::string> listed()
{
    Nad_Build_List();
    std::vector<std::string> names;
    for (int i = 2; i < NadList.count && i < NAD_LIST_MAX; ++i) names.push_back(NadList.names[i]);
    return names;
}

TEST(AnnexListAcrossAnExchange, HoldsTheOldAnnexesOrTheNewOnes)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    store_user(1, "Eins");
    store_user(2, "Zwei");
    store_user(3, "Drei");
    const std::vector<std::string> old_ones{"Eins", "Zwei", "Drei"}, new_ones{"Zwei", "Drei"};
    ASSERT_EQ(listed(), old_ones);
    // The bytes of each annex, for the folders written anew.
    std::map<std::string, std::string> bytes;
    for (int n = 1; n <= 3; ++n) bytes[old_ones[size_t(n - 1)]] = kovtest::read_file(env.user_file(n));

    // Another program: the folder exchanged again and again, the first annex
    // removed (the later ones moved down) and put back. It begins a new
    // exchange only once a list was read since it began the last, so that
    // exchanges fall into reads again and again (far more often than a person
    // removes annexes in NAD-Pflege), yet however slowly a loaded machine
    // runs both, no list meets more than two: reading again then ends with a
    // read that none met.
    struct Shared {
        std::atomic<int> lists{0};
        std::atomic<bool> stop{false};
    };
    void* mem = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mem, MAP_FAILED);
    Shared* shared = new (mem) Shared;
    const pid_t pid = kovtest::Fork_Alone();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        int seen = 0;
        for (int round = 0; !shared->stop; ++round) {
            while (shared->lists == seen && !shared->stop) ::usleep(50);
            seen = shared->lists;
            const std::vector<std::string>& names = round % 2 ? old_ones : new_ones;
            KovFolderReplacement r;
            if (Kov_Folder_Replace_Open(env.nads().c_str(), &r) != KOV_REPLACE_OK) ::_exit(1);
            for (int n = 1; n <= 3; ++n) // every annex the old folder holds is written anew
                (void)Kov_Folder_Replace_Take(&r, (std::to_string(n) + ".NAD").c_str());
            for (size_t i = 0; i < names.size(); ++i)
                if (!kovtest::write_file(r.temp + "/" + std::to_string(i + 1) + ".NAD", bytes[names[i]])) ::_exit(2);
            if (Kov_Folder_Replace_Close(&r, 1) != KOV_REPLACE_OK) ::_exit(3);
        }
        ::_exit(0);
    }
    // Read for a second and a half and until the list turned 20 times (each
    // turn a read across an exchange), on a slow machine for up to 20 s.
    // Counted: the turns, and the lists that hold some of each.
    const int64_t start = Kov_Clock_Ms();
    int reads = 0, turns = 0, mixed = 0;
    std::string first_mixed;
    std::vector<std::string> before = old_ones;
    int status = -1;
    for (;;) {
        const int64_t ms = Kov_Clock_Ms() - start;
        if ((turns >= 20 && ms >= 1500) || ms >= 20000 || ::waitpid(pid, &status, WNOHANG) != 0) break;
        const std::vector<std::string> now = listed();
        ++shared->lists;
        ++reads;
        if (now != old_ones && now != new_ones) {
            if (!mixed++)
                for (const std::string& n : now) first_mixed += n + " ";
        } else if (now != before) {
            ++turns;
            before = now;
        }
    }
    shared->stop = true;
    if (status == -1) ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_GE(turns, 20) << "of " << reads << " lists";
    EXPECT_EQ(mixed, 0) << "of " << reads << " lists, e.g. " << first_mixed;
    ::munmap(mem, sizeof(Shared));
}

} // namespace
