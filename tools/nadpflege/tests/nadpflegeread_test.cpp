// "Neu" from a source whose read the disk breaks off midway (a bad sector,
// a share that drops): no new annex is made with what was read before the
// failure and the recommended values for the rest, and the failure is named
// with the disk's error. The read of the source fails from a given byte on:
// this test program takes fdopen through a wrapper of its own (the
// CMakeLists.txt of this area), which gives the stream of the one file armed
// a reader that fails there, and passes every other call on.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "nad/nadfile.h"
#include "nad/nadindex.h"
#include "nad/nadlist.h"
#include "nad/tests/nadenv_fixture.h"
#include "nad/tests/nadrec_fixture.h"
#include "platform/kovcp.h"
#include "platform/kovfault.h"
#include "platform/kovfilefailure.h"
#include "platform/kovscript.h"
#include "test_support/faultsweep.h"
#include "test_support/kovtestutil.h"
#include "tools/nadpflege/nadpflege.h"
#include "tools/nadpflege/tests/scripteduser.h"

namespace {

// The file whose reads fail from byte `from` on, as a bad sector there does
// (every read that reaches it, however often it is tried); none while dev
// and ino are 0.
struct BadSector {
    unsigned long long dev = 0, ino = 0;
    off_t from = 0;
};
BadSector g_bad;

// Reads from a stream whose file fails from g_bad.from on.
struct BrokenRead {
    int fd;
    off_t pos;
    off_t from;
};

ssize_t broken_read(void* cookie, char* buf, size_t size)
{
    BrokenRead* b = static_cast<BrokenRead*>(cookie);
    if (b->pos >= b->from) {
        errno = EIO;
        return -1;
    }
    const ssize_t n = ::pread(b->fd, buf, std::min(size, size_t(b->from - b->pos)), b->pos);
    if (n > 0) b->pos += n;
    return n;
}

int broken_seek(void* cookie, off64_t* offset, int whence)
{
    BrokenRead* b = static_cast<BrokenRead*>(cookie);
    struct stat st;
    const off_t base = whence == SEEK_SET         ? 0
                       : whence == SEEK_CUR       ? b->pos
                       : ::fstat(b->fd, &st) == 0 ? st.st_size
                                                  : -1;
    if (base < 0 || base + *offset < 0) {
        errno = EINVAL;
        return -1;
    }
    b->pos = base + *offset;
    *offset = b->pos;
    return 0;
}

// The streams made so and their descriptors (a stream of fopencookie has none
// of its own).
std::vector<std::pair<FILE*, int>> g_broken;

int broken_close(void* cookie)
{
    BrokenRead* b = static_cast<BrokenRead*>(cookie);
    g_broken.erase(std::remove_if(g_broken.begin(), g_broken.end(),
                                  [b](const std::pair<FILE*, int>& s) { return s.second == b->fd; }),
                   g_broken.end());
    const int rc = ::close(b->fd);
    delete b;
    return rc;
}

} // namespace

extern "C" FILE* __real_fdopen(int fd, const char* mode);
extern "C" int __real_fileno(FILE* f);

// A stream read from the armed file fails from its bad byte on; every other
// stream is the system's.
extern "C" FILE* __wrap_fdopen(int fd, const char* mode)
{
    struct stat st;
    if (g_bad.ino == 0 || !mode || mode[0] != 'r' || ::fstat(fd, &st) != 0 ||
        (unsigned long long)st.st_dev != g_bad.dev || (unsigned long long)st.st_ino != g_bad.ino)
        return __real_fdopen(fd, mode);
    cookie_io_functions_t io = {broken_read, nullptr, broken_seek, broken_close};
    FILE* f = ::fopencookie(new BrokenRead{fd, 0, g_bad.from}, mode, io);
    if (f) g_broken.emplace_back(f, fd);
    return f;
}

// The descriptor under such a stream, as the system's stream has it.
extern "C" int __wrap_fileno(FILE* f)
{
    for (const auto& b : g_broken)
        if (b.first == f) return b.second;
    return __real_fileno(f);
}

namespace {

using nadtest::AnnexEnv;
// The scripted user's steps (scripteduser.h).
using namespace pflegetest;

// The reads of the file fail from byte `from` on until disarm().
void arm(const std::string& file, off_t from)
{
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0) << file;
    g_bad = BadSector{(unsigned long long)st.st_dev, (unsigned long long)st.st_ino, from};
}

void disarm() { g_bad = BadSector(); }

const char kReadError[] = "Ein-/Ausgabefehler des Datentr\xC3\xA4gers";

class PflegeRead : public testing::Test {
protected:
    void SetUp() override
    {
        disarm();
        pflegetest::start_script();
        std::filesystem::remove_all(env.nads());
        std::filesystem::create_directories(env.nads());
        // "Eins" with a value of its own in each section, the last one too: a
        // copy that took the recommended values for what it did not read
        // differs from it.
        nadtest::RecordBox r;
        nadtest::Default_Blocks(r.get());
        r->flag_index = 5;
        r->na_de = 1;
        std::snprintf(r->name, sizeof r->name, "%s", "Eins");
        r->ec5.gamma_m_connections = 1.31;
        r->ec6.gamma_m_sls = 1.1;
        r->ec9.gamma_mp_ser = 1.2;
        ASSERT_EQ(Nad_Store_User_Nad(1, r.get()), 1);
        ASSERT_EQ(Nad_Store_User_Nad(1, nadtest::Load_User(1).get()), 1);
        source = kovtest::read_file(env.user_file(1));
        ASSERT_GT(source.size(), 1000u);
        Nad_Reset_Annex_State();
    }
    void TearDown() override
    {
        disarm();
        Kov_Fault_Disarm();
        pflegetest::end_script();
    }
    // The folder as SetUp made it, and the annex state as a program finds it.
    void again()
    {
        std::filesystem::remove_all(env.nads());
        std::filesystem::create_directories(env.nads());
        kovtest::write_file(env.user_file(1), source);
        Nad_Reset_Annex_State();
    }
    // The words of what failed: 1.NAD named with the disk's error, nothing
    // called removed, missing or damaged.
    void expect_disks_error(const std::string& said)
    {
        EXPECT_NE(said.find(env.user_file(1)), std::string::npos) << said;
        EXPECT_NE(said.find(kReadError), std::string::npos) << said;
        for (const char* untrue : {"entfernt", "gibt es nicht", "nicht verwendbar", "Zeile", "Abschnitt", "besch"})
            EXPECT_EQ(said.find(untrue), std::string::npos) << untrue << ": " << said;
    }
    // Nothing but "Eins", as it was.
    void expect_nothing_added()
    {
        EXPECT_EQ(kovtest::read_file(env.user_file(1)), source);
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(env.nads())) names.push_back(e.path().filename());
        EXPECT_EQ(names, std::vector<std::string>{"1.NAD"});
    }
    AnnexEnv env;
    std::string source; // the bytes of 1.NAD
};

// A script's "Neu" of a copy of "Eins" whose read fails at each place of
// its sections in turn (every 61st byte from the first section's line on,
// and the last byte): the run ends with 2, names the file and the disk's
// error, and adds nothing.
TEST_F(PflegeRead, AScriptsNewCopiesNothingOfASourceWhoseReadBreaksOff)
{
    std::vector<off_t> places;
    for (off_t at = off_t(source.find("#EC0")); at < off_t(source.size()); at += 61) places.push_back(at);
    places.push_back(off_t(source.size()) - 1);
    for (off_t at : places) {
        SCOPED_TRACE("read fails from byte " + std::to_string(at) + " of " + std::to_string(source.size()));
        arm(env.user_file(1), at);
        testing::internal::CaptureStderr();
        const int rc = Nad_Pflege_Instructions("Eins", nullptr, "Kopie", nullptr);
        const std::string err = testing::internal::GetCapturedStderr();
        disarm();
        EXPECT_EQ(rc, NAD_PFLEGE_FAILED) << err;
        EXPECT_NE(err.find(env.user_file(1)), std::string::npos) << err;
        EXPECT_NE(err.find(Kov_Utf8_To_Console(kReadError)), std::string::npos) << err;
        expect_nothing_added();
        std::filesystem::remove(env.user_file(2));
    }
    // Read whole, the copy is made: the places above were all inside the file.
    EXPECT_EQ(Nad_Pflege_Instructions("Eins", nullptr, "Kopie", nullptr), NAD_PFLEGE_CHANGED);
    nadtest::RecordBox copy;
    ASSERT_EQ(Nad_Read_Named("Kopie", copy.get()).loaded, 1);
    EXPECT_DOUBLE_EQ(copy->ec9.gamma_mp_ser, 1.2);
}

// A script's "Neu" of a copy of "Eins" with each read of the run failing
// with EIO in turn, once and from it on (the head's read by the list and by
// the index under the lock, the read of the values): the copy holds all of
// Eins's values, or the run ends with 2, names 1.NAD and the disk's error,
// and adds nothing; it never copies "Deutschland" for an annex it could not
// read, nor calls it removed.
TEST_F(PflegeRead, EveryReadTheDiskBreaksOffRefusesTheScriptsNew)
{
    const auto run = [](std::string* err) {
        testing::internal::CaptureStderr();
        const int rc = Nad_Pflege_Instructions("Eins", nullptr, "Kopie", nullptr);
        *err = testing::internal::GetCapturedStderr();
        return rc;
    };
    std::string err;
    const kovtest::FaultCounts counts = kovtest::Count_Faults([&] { EXPECT_EQ(run(&err), 0) << err; });
    ASSERT_GE(counts[KOV_FAULT_READ], 4);
    int refused = 0;
    for (long n = 1; n <= counts[KOV_FAULT_READ]; ++n)
        for (const bool persistent : {false, true}) {
            const kovtest::Fault fault{KOV_FAULT_READ, n, persistent};
            SCOPED_TRACE(fault.name());
            again();
            int rc = 0;
            kovtest::With_Fault(fault, [&] { rc = run(&err); });
            nadtest::RecordBox copy;
            const NadNamedRead got = Nad_Read_Named("Kopie", copy.get());
            if (rc == NAD_PFLEGE_CHANGED) {
                ASSERT_EQ(got.loaded, 1) << err;
                EXPECT_DOUBLE_EQ(copy->ec9.gamma_mp_ser, 1.2);
                EXPECT_DOUBLE_EQ(copy->ec5.gamma_m_connections, 1.31);
                continue;
            }
            ++refused;
            EXPECT_EQ(rc, NAD_PFLEGE_FAILED);
            expect_disks_error(Kov_Console_To_Utf8(err));
            expect_nothing_added();
        }
    EXPECT_GE(refused, 4);
}

// The sheet's "Neu" of "Eins" with each read after the name is typed
// failing with EIO in turn, once and from it on: the copy is made whole, or
// the sheet says that it was not made, naming 1.NAD and the disk's error,
// and nothing is added.
TEST_F(PflegeRead, EveryReadTheDiskBreaksOffRefusesTheSheetsNew)
{
    const auto sheet = [&](const kovtest::Fault& fault, long* counted) {
        pflegetest::end_script();
        pflegetest::start_script();
        again();
        click_id(NAD_PFLEGE_NEW);
        click_name_field();
        type("Kopie");
        then([fault] {
            if (fault.n > 0)
                Kov_Fault_Arm(fault.kind, fault.n, fault.persistent);
            else
                Kov_Fault_Count_Only();
        });
        type("\r");
        then([counted] {
            if (counted) *counted = Kov_Fault_Count(KOV_FAULT_READ);
            Kov_Fault_Disarm();
        });
        click_id(NAD_PFLEGE_CLOSE);
        return Nad_Pflege_Sheet("Eins");
    };
    long count = 0;
    ASSERT_EQ(sheet(kovtest::Fault{KOV_FAULT_READ, 0, false}, &count), NAD_PFLEGE_CHANGED);
    ASSERT_GE(count, 2);
    int refused = 0;
    for (long n = 1; n <= count; ++n)
        for (const bool persistent : {false, true}) {
            const kovtest::Fault fault{KOV_FAULT_READ, n, persistent};
            SCOPED_TRACE(fault.name());
            const int rc = sheet(fault, nullptr);
            const std::vector<std::string> said = messages();
            nadtest::RecordBox copy;
            // A read that fails after the copy was made (of the annex the
            // sheet shows then) is the sheet's own: the copy stands whole.
            if (std::filesystem::exists(env.user_file(2))) {
                EXPECT_EQ(rc, NAD_PFLEGE_CHANGED);
                ASSERT_EQ(Nad_Read_Named("Kopie", copy.get()).loaded, 1);
                EXPECT_DOUBLE_EQ(copy->ec9.gamma_mp_ser, 1.2);
                continue;
            }
            ++refused;
            EXPECT_EQ(rc, NAD_PFLEGE_FAILED);
            ASSERT_GE(said.size(), 2u) << Kov_Script_Log_Text();
            EXPECT_EQ(said[0], "Das Anwendungsdokument \"Kopie\" konnte nicht angelegt werden.");
            expect_disks_error(Kov_Cp_To_Utf8(KOV_CP850, said[1]));
            expect_nothing_added();
        }
    EXPECT_GE(refused, 2);
}

// The sheet's "Neu" of "Eins", whose read fails in its last section once
// the name is typed: the sheet says that the copy was not made and why, and
// nothing is added. The annex read again to show why fails as well: it is
// shown with the recommended values and not stored.
TEST_F(PflegeRead, TheSheetsNewCopiesNothingOfASourceWhoseReadBreaksOff)
{
    const off_t in_last_section = off_t(source.find("#EC9") + 10);
    click_id(NAD_PFLEGE_NEW);
    click_name_field();
    type("Kopie");
    then([&] { arm(env.user_file(1), in_last_section); });
    type("\r");
    then([] { disarm(); });
    click_id(NAD_PFLEGE_CLOSE);
    EXPECT_EQ(Nad_Pflege_Sheet("Eins"), NAD_PFLEGE_FAILED);
    const std::vector<std::string> said = messages();
    const std::string why =
        Kov_Utf8_To_Cp(KOV_CP850, "Die Datei " + env.user_file(1) + " kann nicht gelesen werden: " + kReadError + ".");
    EXPECT_EQ(said,
              (std::vector<std::string>{"Das Anwendungsdokument \"Kopie\" konnte nicht angelegt werden.", why, why,
                                        "Es werden die EC-Empfehlungswerte angezeigt; gespeichert wird nichts."}))
        << Kov_Script_Log_Text();
    expect_nothing_added();
}

} // namespace
