// The annex list read while another program renumbers the user's annexes
// (NAD-Pflege's removal, which moves the later annexes down one by one under
// the folder's lock): every list holds the old annexes or the new ones, never
// some of each, however slowly the moves go.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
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

// The user annexes the list holds now, each with its file's number, in the
// order of their numbers.
std::vector<std::string> listed()
{
    Nad_Build_List();
    std::vector<std::string> names;
    for (int i = 2; i < NadList.count && i < NAD_LIST_MAX; ++i)
        names.push_back(std::to_string(NadList.user_number[i]) + ":" + NadList.names[i]);
    return names;
}

// Another program removes the first annex and moves the later ones down,
// then puts them back, again and again, as NAD-Pflege does: each round under
// the lock of the folder that holds NADS, its moves some milliseconds apart
// (a slow disk, a loaded machine), far longer than a list takes to read again
// and again. It begins a round only once a list was read since the last, so
// that rounds fall into reads. Every list holds the old annexes or the new
// ones, each under the number it has before or after the round, never a
// state between two moves.
TEST(AnnexListAcrossARenumbering, HoldsTheOldAnnexesOrTheNewOnes)
{
    AnnexEnv env;
    std::filesystem::create_directories(env.nads());
    store_user(1, "Eins");
    store_user(2, "Zwei");
    store_user(3, "Drei");
    const std::vector<std::string> old_ones{"1:Eins", "2:Zwei", "3:Drei"}, new_ones{"1:Zwei", "2:Drei"};
    ASSERT_EQ(listed(), old_ones);
    const std::string first = kovtest::read_file(env.user_file(1));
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
        const auto file = [&](int n) { return env.user_file(n); };
        const auto move = [&](int from, int to) {
            ::usleep(30000);
            return std::rename(file(from).c_str(), file(to).c_str()) == 0;
        };
        int seen = 0;
        for (int round = 0; !shared->stop; ++round) {
            while (shared->lists == seen && !shared->stop) ::usleep(50);
            seen = shared->lists;
            const KovFolderLock lock({env.nads()}, 5000);
            if (lock.busy() || !lock.unguarded().empty()) ::_exit(1);
            const bool done = round % 2 == 0 ? ::unlink(file(1).c_str()) == 0 && move(2, 1) && move(3, 2)
                                             : move(2, 3) && move(1, 2) && kovtest::write_file(file(1), first);
            if (!done) ::_exit(2);
        }
        ::_exit(0);
    }
    // Twenty turns of the list, on a slow machine for up to 30 s.
    const int64_t start = Kov_Clock_Ms();
    int reads = 0, turns = 0, mixed = 0;
    std::string first_mixed;
    std::vector<std::string> before = old_ones;
    int status = -1;
    while (turns < 20 && Kov_Clock_Ms() - start < 30000 && ::waitpid(pid, &status, WNOHANG) == 0) {
        const std::vector<std::string> now = listed();
        ++shared->lists;
        ++reads;
        // A reader that lists again at once would keep the writer from the
        // lock it polls for; a person's program lists now and then.
        ::usleep(3000);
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
