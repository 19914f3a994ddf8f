// NAD-Pflege's sheet is told by the system when the user's folder changes,
// in the program's event loop: a new annex file and an annex saved into in
// place show in its list at the next moment between events, without the
// look it makes about once a second where nothing tells it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "nad/nadfile.h"
#include "nad/nadlist.h"
#include "nad/tests/nadenv_fixture.h"
#include "nad/tests/nadrec_fixture.h"
#include "platform/kovfault.h"
#include "platform/kovscript.h"
#include "screen/kovevent.h"
#include "sheets/maskstate.h"
#include "test_support/kovtestutil.h"
#include "tools/nadpflege/nadpflege.h"
#include "tools/nadpflege/tests/scripteduser.h"

namespace {

using pflegetest::click_id;
using pflegetest::listed;
using pflegetest::then;

class Watch : public ::testing::Test {
public:
    void SetUp() override
    {
        pflegetest::start_script();
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        std::filesystem::create_directories(env.nads());
    }
    void TearDown() override { pflegetest::end_script(); }
    void store_user(int n, const char* name)
    {
        nadtest::RecordBox r;
        nadtest::Default_Blocks(r.get());
        r->flag_index = 5;
        r->na_de = 1;
        std::snprintf(r->name, sizeof r->name, "%s", name);
        ASSERT_EQ(Nad_Store_User_Nad(n, r.get()), 1);
    }
    nadtest::AnnexEnv env;
};

// Told, the sheet shows the change at once: the events the program's wait
// handles, then one moment between events.
TEST_F(Watch, TheListShowsAChangeItIsToldOfAtOnce)
{
    const struct {
        const char* what;
        std::function<void(Watch*)> change;
        std::vector<std::string> after;
    } cases[] = {
        {"a new annex", [](Watch* t) { t->store_user(2, "Zwei"); }, {"Eins", "Zwei"}},
        {"an annex saved into in place",
         [](Watch* t) {
             std::string bytes = kovtest::read_file(t->env.user_file(1));
             const size_t at = bytes.find("Eins");
             bytes.replace(at, 4, "Erst");
             std::FILE* f = std::fopen(t->env.user_file(1).c_str(), "r+b");
             ASSERT_NE(f, nullptr);
             std::fwrite(bytes.data(), 1, bytes.size(), f);
             std::fclose(f);
         },
         {"Erst"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(env.nads());
        std::filesystem::create_directories(env.nads());
        store_user(1, "Eins");
        Kov_Script_Reset();
        const std::vector<std::string> first = {"EC-Standardparameter", "Deutschland", "Eins"};
        std::vector<std::string> then_ = {"EC-Standardparameter", "Deutschland"};
        then_.insert(then_.end(), c.after.begin(), c.after.end());
        then([&] {
            EXPECT_EQ(listed(), first);
            c.change(this);
            // What the program's wait does between the sheet's looks.
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
            Kov_Ui_Push_Idle(100);
        });
        then([&] { EXPECT_EQ(listed(), then_); });
        click_id(NAD_PFLEGE_CLOSE);
        EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_UNCHANGED);
    }
}

} // namespace
