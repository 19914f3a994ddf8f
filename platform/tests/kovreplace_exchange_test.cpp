// A replacement of the file a caller read (Kov_Replace_Read_File) meets
// another program at its every step: an edit in place before it or while it
// runs, a file removed or renamed into the name, an exchange back the disk
// refuses, a kill between the exchange and the exchange back, a file system
// that cannot exchange. The other program's work is never written over
// unasked, and what the exchange put out of the name stands under a name
// that says it stood there, named as what it is, in this run and the next.
// The test program is linked with renameat2 wrapped (platform/CMakeLists.txt),
// so that a test can have the exchange refused as a file system does that
// has none.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/kovfault.h"
#include "platform/kovfilefailure.h"
#include "platform/kovleftover.h"
#include "platform/kovreplace.h"
#include "test_support/faultsweep.h"
#include "test_support/filetime.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"

extern "C" {
int __real_renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, unsigned int flags);
int __wrap_renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, unsigned int flags);
}

namespace {

using kovtest::read_file;
using kovtest::write_file;

bool g_no_exchange = false;  // renameat2 answers an exchange with EINVAL
bool g_no_noreplace = false; // renameat2 answers a rename that replaces nothing with EINVAL
// Runs once right after the next exchange renameat2 made.
std::function<void()> g_after_exchange;

} // namespace

int __wrap_renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, unsigned int flags)
{
    if ((g_no_exchange && (flags & RENAME_EXCHANGE) != 0) || (g_no_noreplace && (flags & RENAME_NOREPLACE) != 0)) {
        errno = EINVAL;
        return -1;
    }
    const int rc = __real_renameat2(olddirfd, oldpath, newdirfd, newpath, flags);
    if (rc == 0 && (flags & RENAME_EXCHANGE) != 0 && g_after_exchange) {
        const std::function<void()> after = std::move(g_after_exchange);
        g_after_exchange = nullptr;
        after();
    }
    return rc;
}

namespace {

// A folder with "2.NAD" ("old two") read by the caller, and the other
// program's own file "Zwei.neu" ready beside it; every hook reset after.
class Exchange : public testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.ok());
        folder = tmp / "NADS";
        target = folder + "/2.NAD";
        others = folder + "/Zwei.neu";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        ASSERT_TRUE(write_file(target, "old two"));
        ASSERT_TRUE(write_file(others, "others!"));
        ASSERT_TRUE(Kov_Entry_State(target.c_str(), &read));
        (void)Kov_Left_Over_Take();
        (void)Kov_Replace_Take_Left_Behind();
    }
    void TearDown() override
    {
        Kov_Fault_Disarm();
        Kov_Fault_On_Step(nullptr);
        Kov_Fault_On_Removal(nullptr);
        Kov_Fault_On_Aside(nullptr);
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
        g_no_exchange = false;
        g_no_noreplace = false;
        g_after_exchange = nullptr;
        (void)Kov_Left_Over_Take();
        (void)Kov_Replace_Take_Left_Behind();
    }
    // The save of "mine!!!" over the file read; *now its result's identity.
    int save(KovFolderEntry* now)
    {
        return Kov_Replace_Read_File(
            target.c_str(), read, [](FILE* f) { return std::fputs("mine!!!", f) >= 0; }, now);
    }
    // Runs act at the n-th rename the armed hook counts (the first: the
    // save's own, after it looked at the name).
    void at_rename(long n, std::function<void()> act)
    {
        Kov_Fault_On_Step([n, act, seen = 0L](int kind) mutable {
            if (kind == KOV_FAULT_RENAME && ++seen == n) act();
        });
    }
    void rename_in() { ASSERT_EQ(::rename(others.c_str(), target.c_str()), 0); }
    // The names in the folder but the target, each with what it holds.
    std::vector<std::pair<std::string, std::string>> beside() const
    {
        std::vector<std::pair<std::string, std::string>> found;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.path().string() != target) found.emplace_back(e.path().string(), read_file(e.path().string()));
        return found;
    }
    kovtest::TempDir tmp{"kovexchange_"};
    std::string folder, target, others;
    KovFolderEntry read;
};

bool same_identity(const KovFolderEntry& a, const KovFolderEntry& b)
{
    return a.dev == b.dev && a.ino == b.ino && a.size == b.size && a.mtime_ns == b.mtime_ns && a.ctime_ns == b.ctime_ns;
}

// Another program renames its file into the name after the save looked at
// it; the disk then refuses the exchange back (a broken disk, a full one, a
// folder that moved to another file system). The new file stands under the
// name and the save says so (KOV_REPLACE_OK, the identity of the file it
// wrote, against which the next save goes through without a word); the
// other program's file stands under a removal's private name beside it,
// named in this run as another program's file with the disk's reason, and
// by the next run as what stood under the name.
TEST_F(Exchange, AFailedExchangeBackIsToldAsItStands)
{
    for (const int err : {EIO, ENOSPC, EXDEV}) {
        SCOPED_TRACE(err);
        TearDown();
        SetUp();
        Kov_Fault_Arm(KOV_FAULT_RENAME, 2, false);
        Kov_Fault_Set_Error(err);
        at_rename(1, [this] { rename_in(); });
        KovFolderEntry now;
        EXPECT_EQ(save(&now), KOV_REPLACE_OK);
        Kov_Fault_Disarm();
        EXPECT_EQ(read_file(target), "mine!!!");
        const auto left = beside();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_NE(left[0].first.find("/2.NAD.~kovweg~"), std::string::npos) << left[0].first;
        EXPECT_EQ(left[0].second, "others!");
        const std::vector<KovKept> kept = Kov_Left_Over_Take();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].path, left[0].first);
        EXPECT_EQ(kept[0].displaced_from, target);
        EXPECT_EQ(kept[0].displaced, KOV_DISPLACED_OTHERS);
        EXPECT_EQ(Kov_Kept_Text(kept[0]),
                  "Ein anderes Programm hat eine Datei unter den Namen \xE2\x80\x9E" + target +
                      "\xE2\x80\x9C gelegt, w\xC3\xA4hrend dort gespeichert wurde; die gespeicherte Datei steht nun "
                      "unter diesem Namen. Die Datei des anderen Programms konnte nicht an ihren Platz zur\xC3\xBC"
                      "ck (" +
                      Kov_System_Error_Text(err) + ") und steht als \xE2\x80\x9E" + left[0].first +
                      "\xE2\x80\x9C daneben; sie wurde nicht gel\xC3\xB6scht.");
        KovFolderEntry stands;
        ASSERT_TRUE(Kov_Entry_State(target.c_str(), &stands));
        EXPECT_TRUE(same_identity(now, stands));
        // The next save, against the file written: nothing to ask.
        read = now;
        EXPECT_EQ(save(&now), KOV_REPLACE_OK);
        // The next run names the other program's file as what stood there.
        Kov_Left_Over_Note_Folder(folder.c_str());
        const std::vector<KovKept> found = Kov_Left_Over_Take();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_NE(Kov_Kept_Text(found[0]).find("es stand unter diesem Namen"), std::string::npos)
            << Kov_Kept_Text(found[0]);
        EXPECT_EQ(read_file(left[0].first), "others!");
    }
}

// A kill between the exchange and the exchange back leaves the new file
// under the name and the other program's file under a removal's private
// name, which the next run names as what stood under the name, never as a
// save that was stopped.
TEST_F(Exchange, AKillBetweenTheExchangeAndTheExchangeBackLeavesWhatTheNextRunNames)
{
    const pid_t pid = kovtest::Fork_Alone();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        Kov_Fault_Count_Only();
        Kov_Fault_On_Step([this, seen = 0L](int kind) mutable {
            if (kind != KOV_FAULT_RENAME) return;
            if (++seen == 1 && ::rename(others.c_str(), target.c_str()) != 0) ::_exit(3);
            if (seen == 2) ::_exit(9);
        });
        KovFolderEntry now;
        (void)save(&now);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 9);
    EXPECT_EQ(read_file(target), "mine!!!");
    const auto left = beside();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].second, "others!");
    Kov_Left_Over_Note_Folder(folder.c_str());
    const std::vector<KovKept> found = Kov_Left_Over_Take();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, left[0].first);
    EXPECT_FALSE(found[0].temp);
    EXPECT_EQ(found[0].displaced_from, target);
    EXPECT_EQ(Kov_Kept_Text(found[0]),
              "\xE2\x80\x9E" + left[0].first + "\xE2\x80\x9C steht neben \xE2\x80\x9E" + target +
                  "\xE2\x80\x9C: es stand unter diesem Namen, bis ein Speichern oder Entfernen, das abgebrochen "
                  "wurde oder scheiterte, es beiseitelegte; es ist wom\xC3\xB6glich die Datei eines anderen "
                  "Programms und wurde nicht gel\xC3\xB6scht.");
}

// Another program holds the file read open and writes its edit into it in
// place right after the exchange put it out of the name, before the save
// removes it: the new file stands, the edit is kept beside it under the
// private name and named in this run as written into after the exchange.
TEST_F(Exchange, AnEditCaughtAfterTheExchangeIsKeptAndNamed)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    Kov_Fault_On_Removal([fd](const char* path) {
        if (std::string(path).find(".~kovweg~") != std::string::npos) {
            ASSERT_EQ(::pwrite(fd, "EDITED!", 7, 0), 7);
            ::close(fd);
        }
    });
    KovFolderEntry now;
    EXPECT_EQ(save(&now), KOV_REPLACE_OK);
    Kov_Fault_On_Removal(nullptr);
    EXPECT_EQ(read_file(target), "mine!!!");
    const auto left = beside();
    ASSERT_EQ(left.size(), 2u) << left[0].first; // the edit and the other program's own file
    const auto edit = left[0].second == "EDITED!" ? left[0] : left[1];
    EXPECT_EQ(edit.second, "EDITED!");
    const std::vector<KovKept> kept = Kov_Left_Over_Take();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].path, edit.first);
    EXPECT_EQ(kept[0].displaced, KOV_DISPLACED_EDITED);
    EXPECT_EQ(Kov_Kept_Text(kept[0]),
              "\xE2\x80\x9E" + edit.first + "\xE2\x80\x9C stand unter dem Namen \xE2\x80\x9E" + target +
                  "\xE2\x80\x9C, bis die gespeicherte Datei an ihre Stelle trat; ein anderes Programm hat danach "
                  "noch hinein geschrieben, darum wurde sie nicht gel\xC3\xB6scht und steht nun unter diesem Namen "
                  "daneben.");
}

// Another program holds the file read open and writes its edit into it in
// place, as long as before and with its time set back, at each call right
// after the exchange put it out of the name: before the save looks at what
// came out, and after that look, as its removal begins. The edit is never
// removed: seen at the look, it goes back under the name (the save is
// refused, naming what stands there); seen later, the new file stands and
// the edit is kept beside it, named.
TEST_F(Exchange, AnEditWithItsTimeSetBackRightAfterTheExchangeIsKept)
{
    enum When { kAtTheLook, kAsItsRemovalBegins };
    const struct {
        const char* what;
        When when;
        int rc;
    } cases[] = {
        {"before the look at what came out", kAtTheLook, KOV_REPLACE_EXISTS},
        {"after the look, as its removal begins", kAsItsRemovalBegins, KOV_REPLACE_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        bool edited = false;
        const auto edit = [&] {
            if (edited) return;
            edited = true;
            // Written until the system gives the file a change time of its
            // own (a clock's tick after the exchange's on a coarse one).
            struct stat before, after;
            ASSERT_EQ(::fstat(fd, &before), 0);
            for (int i = 0; i < 1000000; ++i) {
                ASSERT_EQ(::pwrite(fd, "EDITED!", 7, 0), 7);
                struct timespec t[2];
                t[0].tv_nsec = UTIME_OMIT;
                t[1].tv_sec = read.mtime_ns / 1000000000LL;
                t[1].tv_nsec = read.mtime_ns % 1000000000LL;
                ASSERT_EQ(::futimens(fd, t), 0);
                ASSERT_EQ(::fstat(fd, &after), 0);
                if (after.st_ctim.tv_sec != before.st_ctim.tv_sec || after.st_ctim.tv_nsec != before.st_ctim.tv_nsec)
                    break;
            }
            EXPECT_EQ(after.st_mtim.tv_sec * 1000000000LL + after.st_mtim.tv_nsec, read.mtime_ns);
        };
        if (c.when == kAtTheLook) g_after_exchange = edit;
        if (c.when == kAsItsRemovalBegins)
            Kov_Fault_On_Removal([&](const char* path) {
                if (std::string(path).find(".~kovweg~") != std::string::npos) edit();
            });
        KovFolderEntry now;
        EXPECT_EQ(save(&now), c.rc);
        Kov_Fault_On_Removal(nullptr);
        Kov_Fault_On_Aside(nullptr);
        ::close(fd);
        EXPECT_TRUE(edited);
        const auto left = beside();
        const std::vector<KovKept> kept = Kov_Left_Over_Take();
        if (c.rc == KOV_REPLACE_EXISTS) {
            EXPECT_EQ(read_file(target), "EDITED!");
            ASSERT_EQ(left.size(), 1u);
            EXPECT_EQ(left[0].first, others);
            continue;
        }
        EXPECT_EQ(read_file(target), "mine!!!");
        ASSERT_EQ(left.size(), 2u) << left[0].first; // the edit and the other program's own file
        const auto kept_edit = left[0].second == "EDITED!" ? left[0] : left[1];
        EXPECT_EQ(kept_edit.second, "EDITED!");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].path, kept_edit.first);
        EXPECT_EQ(kept[0].displaced, KOV_DISPLACED_EDITED);
    }
}

// Every removal the save makes refused in turn (the hook's unlink, n = 1,
// 2, ... as long as the save meets it): the new file stands, and what stays
// beside it, the file read that the exchange put out under its private
// name, is named by its path, never left without a word.
TEST_F(Exchange, WhatASaveCannotRemoveIsNamed)
{
    long count = 0;
    {
        const kovtest::ArmedFault counting;
        KovFolderEntry now;
        ASSERT_EQ(save(&now), KOV_REPLACE_OK);
        count = Kov_Fault_Count(KOV_FAULT_UNLINK);
    }
    ASSERT_GE(count, 1);
    int old_kept = 0;
    for (long n = 1; n <= count; ++n) {
        SCOPED_TRACE("unlink " + std::to_string(n));
        TearDown();
        SetUp();
        {
            const kovtest::ArmedFault armed(kovtest::Fault{KOV_FAULT_UNLINK, n, false});
            KovFolderEntry now;
            EXPECT_EQ(save(&now), KOV_REPLACE_OK);
        }
        EXPECT_EQ(read_file(target), "mine!!!");
        // What the user is told of what the service left.
        const std::string told = Kov_Left_Behind_Text();
        for (const auto& e : beside()) {
            if (e.first == others) continue;
            EXPECT_NE(told.find("\xE2\x80\x9E" + e.first + "\xE2\x80\x9C"), std::string::npos)
                << e.first << " stays unnamed: " << told;
            EXPECT_NE(e.first.find("/2.NAD.~kovweg~"), std::string::npos) << e.first;
            if (e.second == "old two") ++old_kept;
        }
    }
    EXPECT_EQ(old_kept, 1) << "no removal of the file read was refused";
}

// Another program does something to the file read, before the save or
// after the save looked at the name, in a folder that exchanges, on a share
// and on a file system that answers the exchange with EINVAL, or the
// rename that replaces nothing (which puts the new file aside before the
// exchange): its work is never written over. The save writes nothing, says what stands now
// (KOV_REPLACE_EXISTS; ESTALE and its identity, or ENOENT and none where it
// removed the file) and leaves nothing beside it. Untouched, every kind of
// file system saves.
TEST_F(Exchange, AnotherProgramsWorkIsNeverWrittenOverUnasked)
{
    enum Fs { kExchanges, kShare, kNoExchange, kNoNoreplace };
    const struct Case {
        const char* what;
        Fs fs;
        bool before; // done before the save, else after its look
        std::function<void(Exchange*)> act;
        int rc, err;
        const char* stays; // nullptr: nothing stands under the name
    } cases[] = {
        {"nothing", kExchanges, true, [](Exchange*) {}, KOV_REPLACE_OK, 0, "mine!!!"},
        {"nothing, on a share", kShare, true, [](Exchange*) {}, KOV_REPLACE_OK, 0, "mine!!!"},
        {"nothing, without an exchange", kNoExchange, true, [](Exchange*) {}, KOV_REPLACE_OK, 0, "mine!!!"},
        {"an edit of the same size, its time set back", kExchanges, true,
         [](Exchange* t) {
             ASSERT_TRUE(write_file(t->target, "edit!!!"));
             ASSERT_TRUE(kovtest::set_mtime(t->target, t->read.mtime_ns));
         },
         KOV_REPLACE_EXISTS, ESTALE, "edit!!!"},
        {"an edit of the same size", kExchanges, false,
         [](Exchange* t) { ASSERT_TRUE(write_file(t->target, "edit!!!")); }, KOV_REPLACE_EXISTS, ESTALE, "edit!!!"},
        {"removed", kExchanges, false, [](Exchange* t) { ASSERT_EQ(::unlink(t->target.c_str()), 0); },
         KOV_REPLACE_EXISTS, ENOENT, nullptr},
        {"renamed in", kExchanges, false, [](Exchange* t) { t->rename_in(); }, KOV_REPLACE_EXISTS, ESTALE, "others!"},
        {"renamed in, on a share", kShare, false, [](Exchange* t) { t->rename_in(); }, KOV_REPLACE_EXISTS, ESTALE,
         "others!"},
        {"renamed in, without an exchange", kNoExchange, false, [](Exchange* t) { t->rename_in(); }, KOV_REPLACE_EXISTS,
         ESTALE, "others!"},
        {"nothing, without a rename that replaces nothing", kNoNoreplace, true, [](Exchange*) {}, KOV_REPLACE_OK, 0,
         "mine!!!"},
        {"renamed in, without a rename that replaces nothing", kNoNoreplace, false, [](Exchange* t) { t->rename_in(); },
         KOV_REPLACE_EXISTS, ESTALE, "others!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Kov_Fault_Set_Share(c.fs == kShare ? KOV_SHARE_NFS : KOV_SHARE_NONE);
        g_no_exchange = c.fs == kNoExchange;
        g_no_noreplace = c.fs == kNoNoreplace;
        if (c.before) c.act(this);
        if (testing::Test::HasFatalFailure()) return;
        Kov_Fault_Count_Only();
        if (!c.before) at_rename(1, [&c, this] { c.act(this); });
        KovFolderEntry now;
        errno = 0;
        EXPECT_EQ(save(&now), c.rc);
        if (c.rc != KOV_REPLACE_OK) {
            EXPECT_EQ(errno, c.err);
        }
        Kov_Fault_Disarm();
        KovFolderEntry stands;
        EXPECT_EQ(Kov_Entry_State(target.c_str(), &stands), c.stays != nullptr);
        if (c.stays) {
            EXPECT_EQ(read_file(target), c.stays);
            EXPECT_TRUE(same_identity(now, stands));
        } else {
            EXPECT_EQ(now.ino, 0u);
        }
        for (const auto& b : beside()) EXPECT_EQ(b.first, others);
        EXPECT_TRUE(Kov_Left_Over_Take().empty());
        EXPECT_TRUE(Kov_Replace_Take_Left_Behind().empty());
    }
}

} // namespace
