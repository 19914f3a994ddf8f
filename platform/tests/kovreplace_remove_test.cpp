// What the file service removes is the entry it checked, never a name after
// the check: a file another program puts in an entry's place between the
// check and the removal stays, on every path that removes. What a removal
// leaves under its private name is named, with the disk's error where the
// removal itself failed, and named again by every later change beside it. A
// fill that throws leaves nothing behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/kovfault.h"
#include "platform/kovfilefailure.h"
#include "platform/kovreplace.h"
#include "test_support/faultsweep.h"
#include "test_support/kovtestutil.h"

namespace {

using kovtest::exists;
using kovtest::read_file;
using kovtest::write_file;

const char kOthers[] = "die Datei eines anderen Programms";

// Sets the times of an entry (not through a link) back by days.
void Age(const std::string& path, int days)
{
    struct timespec t[2];
    ::clock_gettime(CLOCK_REALTIME, &t[0]);
    t[0].tv_sec -= days * 24L * 3600L + 60;
    t[1] = t[0];
    ::utimensat(AT_FDCWD, path.c_str(), t, AT_SYMLINK_NOFOLLOW);
}

// Another program saves by a rename: its complete file takes the name.
void Put_In_Place(const std::string& path, const std::string& text)
{
    ASSERT_TRUE(write_file(path + ".andere", text));
    ASSERT_EQ(std::rename((path + ".andere").c_str(), path.c_str()), 0);
}

// The regular files under a folder that hold the text, every level.
std::vector<std::string> Holding(const std::string& folder, const std::string& text)
{
    std::vector<std::string> found;
    for (const auto& kv : kovtest::Files_Under(folder))
        if (kv.second == text) found.push_back(kv.first);
    return found;
}

// The names of a folder's entries beginning with prefix, from the root.
std::vector<std::string> Beginning(const std::string& folder, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path().string());
    std::sort(found.begin(), found.end());
    return found;
}

// One path of the service that removes an entry: what it prepares in the
// test's folder d, the entry it will remove (its name ends so), and the act.
struct RemovalPath {
    const char* what;
    std::function<void(const std::string& d)> prepare;
    const char* entry; // the end of the removed entry's path
    std::function<void(const std::string& d)> act;
};

std::vector<RemovalPath> Removal_Paths()
{
    return {
        {"a file removed as seen", [](const std::string& d) { ASSERT_TRUE(write_file(d + "/3.NAD", "drei")); },
         "/3.NAD",
         [](const std::string& d) {
             KovFolderEntry seen;
             ASSERT_TRUE(Kov_Entry_State((d + "/3.NAD").c_str(), &seen));
             EXPECT_EQ(Kov_Remove_File((d + "/3.NAD").c_str(), &seen), KOV_REPLACE_EXISTS);
         }},
        {"a file removed by its name", [](const std::string& d) { ASSERT_TRUE(write_file(d + "/3.NAD", "drei")); },
         "/3.NAD", [](const std::string& d) { EXPECT_NE(Kov_Remove_File((d + "/3.NAD").c_str()), KOV_REPLACE_OK); }},
        {"a file renamed on a share", [](const std::string& d) { ASSERT_TRUE(write_file(d + "/3.NAD", "drei")); },
         "/3.NAD",
         [](const std::string& d) {
             Kov_Fault_Set_Share(KOV_SHARE_NFS);
             (void)Kov_Rename_File((d + "/3.NAD").c_str(), (d + "/2.NAD").c_str());
             Kov_Fault_Set_Share(KOV_SHARE_NONE);
             EXPECT_EQ(read_file(d + "/2.NAD"), "drei");
         }},
    };
}

// Between the check of an entry and its removal another program puts its
// complete file in the entry's place (it saves by a rename): on every path
// that file stays, and where it is not under its own name it is named.
TEST(RemovalOfACheckedEntry, AFilePutInItsPlaceMeanwhileStays)
{
    for (const RemovalPath& p : Removal_Paths()) {
        SCOPED_TRACE(p.what);
        kovtest::TempDir tmp("kovrm_");
        ASSERT_TRUE(tmp.ok());
        p.prepare(tmp.path());
        const std::string entry = p.entry;
        std::string raced;
        Kov_Fault_On_Removal([&](const char* path) {
            const std::string s(path);
            if (!raced.empty() || s.size() < entry.size() || s.compare(s.size() - entry.size(), entry.size(), entry))
                return;
            raced = s;
            Put_In_Place(s, kOthers);
        });
        p.act(tmp.path());
        Kov_Fault_On_Removal(nullptr);
        ASSERT_FALSE(raced.empty()) << "the removal was not reached";
        const std::vector<std::string> holding = Holding(tmp.path(), kOthers);
        if (holding.size() != 1) {
            ADD_FAILURE() << "the other program's file is lost";
            continue;
        }
        const std::string at = tmp.path() + "/" + holding[0];
        if (at != raced) {
            bool named = false;
            for (const KovKept& k : Kov_Left_Over_Take()) named = named || k.path == at;
            // A fatal stop names nothing: the process ends next.
            EXPECT_TRUE(named || std::string(p.what).find("fatal") != std::string::npos) << at;
        }
        for (const std::string& left : Kov_Replace_Take_Left_Behind())
            EXPECT_TRUE(Holding(left, kOthers).empty() && left != at) << left << " is called removable";
    }
}

// A fill that throws: the exception goes on to the caller, and the
// temporary file is closed and removed at once, the old file as it was.
TEST(ReplacementFill, AFillThatThrowsLeavesNoTemporaryFile)
{
    kovtest::TempDir tmp("kovrm_");
    ASSERT_TRUE(tmp.ok());
    const std::string target = tmp / "Pos.inp";
    const struct {
        const char* what;
        std::function<int(const std::function<bool(FILE*)>&)> write;
    } ways[] = {
        {"a replacement",
         [&](const std::function<bool(FILE*)>& fill) { return Kov_Replace_File(target.c_str(), fill); }},
        {"a new file",
         [&](const std::function<bool(FILE*)>& fill) { return Kov_Create_File((tmp / "Neu.inp").c_str(), fill); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        ASSERT_TRUE(write_file(target, "alt"));
        bool thrown = false;
        try {
            (void)way.write([](FILE* f) -> bool {
                std::fputs("halb", f);
                throw std::runtime_error("voll");
            });
        } catch (const std::runtime_error&) {
            thrown = true;
        }
        EXPECT_TRUE(thrown);
        EXPECT_EQ(read_file(target), "alt");
        EXPECT_FALSE(exists(tmp / "Neu.inp"));
        EXPECT_TRUE(kovtest::temporaries_beside(target).empty());
        EXPECT_TRUE(kovtest::temporaries_beside(tmp / "Neu.inp").empty());
    }
}

// A copy takes a file only up to its bound: a file beyond it (a sparse file
// of 2 GB) is refused at once, before a byte is read; the target stays.
TEST(ReplacementByCopy, AFileBeyondTheBoundIsRefusedAtOnceWithItsName)
{
    kovtest::TempDir tmp("kovrm_");
    ASSERT_TRUE(tmp.ok());
    const std::string from = tmp / "2.NAD", to = tmp / "1.NAD";
    ASSERT_TRUE(write_file(to, "eins"));
    const int fd = ::open(from.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t(2) << 30), 0);
    ::close(fd);
    const std::clock_t start = std::clock();
    errno = 0;
    EXPECT_EQ(Kov_Replace_By_Copy(from.c_str(), to.c_str()), KOV_REPLACE_FILL_FAILED);
    EXPECT_EQ(errno, EFBIG);
    EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 1.0) << "read before it was refused";
    EXPECT_EQ(read_file(to), "eins");
    EXPECT_TRUE(kovtest::temporaries_beside(to).empty());
}

// Where the service writes, removes or renames, a name is the exact name:
// "notes.txt" is never taken for a "NOTES.TXT" beside it.
TEST(CaseTwins, ANameIsNeverMatchedWithoutItsCase)
{
    kovtest::TempDir tmp("kovrm_");
    ASSERT_TRUE(tmp.ok());
    const std::string d = tmp.path();
    const auto fill = [](FILE* f) { return std::fputs("neu", f) >= 0; };
    ASSERT_TRUE(write_file(d + "/NOTES.TXT", "UPPER-CASE NOTES"));
    EXPECT_EQ(Kov_Remove_File((d + "/notes.txt").c_str()), KOV_REPLACE_NO_NAME);
    EXPECT_EQ(Kov_Rename_File((d + "/notes.txt").c_str(), (d + "/n.txt").c_str()), KOV_REPLACE_NO_NAME);
    KovFolderEntry e;
    EXPECT_FALSE(Kov_Entry_State((d + "/notes.txt").c_str(), &e));
    EXPECT_EQ(Kov_Create_File((d + "/notes.txt").c_str(), fill), KOV_REPLACE_OK);
    EXPECT_EQ(read_file(d + "/notes.txt"), "neu");
    ASSERT_TRUE(write_file(d + "/Quelle.txt", "lower-case notes"));
    EXPECT_EQ(Kov_Replace_By_Copy((d + "/Quelle.txt").c_str(), (d + "/notes.txt").c_str()), KOV_REPLACE_OK);
    EXPECT_EQ(read_file(d + "/notes.txt"), "lower-case notes");
    EXPECT_EQ(read_file(d + "/NOTES.TXT"), "UPPER-CASE NOTES");
}

// A copy within a bound the caller gives: one byte more is refused at once.
TEST(ReplacementByCopy, HoldsToTheBoundGiven)
{
    kovtest::TempDir tmp("kovrm_");
    ASSERT_TRUE(tmp.ok());
    const std::string from = tmp / "2.NAD", to = tmp / "1.NAD";
    ASSERT_TRUE(write_file(from, std::string(100, 'x')));
    ASSERT_TRUE(write_file(to, "eins"));
    errno = 0;
    EXPECT_EQ(Kov_Replace_By_Copy(from.c_str(), to.c_str(), 99), KOV_REPLACE_FILL_FAILED);
    EXPECT_EQ(errno, EFBIG);
    EXPECT_EQ(read_file(to), "eins");
    EXPECT_EQ(Kov_Replace_By_Copy(from.c_str(), to.c_str(), 100), KOV_REPLACE_OK);
    EXPECT_EQ(read_file(to), std::string(100, 'x'));
}

// The last step of a removal fails (the disk refuses the unlink). Where the
// entry can go back under its name it does, and nothing is named; where
// another program saved under that name meanwhile, the entry stays under its
// private name and is named as what it is, the entry that could not be
// removed, with the disk's error: never as another program's file.
TEST(RemovalOfACheckedEntry, AFailedRemovalIsToldAsWhatItLeaves)
{
    for (const bool name_taken : {false, true}) {
        SCOPED_TRACE(name_taken ? "its name taken meanwhile" : "its name free");
        kovtest::TempDir tmp("kovrm_");
        ASSERT_TRUE(tmp.ok());
        const std::string file = tmp / "3.NAD";
        ASSERT_TRUE(write_file(file, "drei"));
        Kov_Fault_Arm(KOV_FAULT_UNLINK, 1, false);
        Kov_Fault_On_Step([&](int kind) {
            if (kind == KOV_FAULT_UNLINK && name_taken) Put_In_Place(file, kOthers);
        });
        errno = 0;
        const int rc = Kov_Remove_File(file.c_str());
        const int err = errno;
        Kov_Fault_Disarm();
        EXPECT_EQ(rc, KOV_REPLACE_RENAME_FAILED);
        EXPECT_EQ(err, EBUSY);
        const std::vector<KovKept> kept = Kov_Left_Over_Take();
        if (!name_taken) {
            EXPECT_EQ(read_file(file), "drei");
            EXPECT_TRUE(kept.empty());
            EXPECT_EQ(Beginning(tmp.path(), "3.NAD.").size(), 0u);
            continue;
        }
        EXPECT_EQ(read_file(file), kOthers);
        const std::vector<std::string> aside = Beginning(tmp.path(), "3.NAD.~kovweg~");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(read_file(aside[0]), "drei");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].path, aside[0]);
        EXPECT_EQ(kept[0].displaced_from, file);
        EXPECT_EQ(kept[0].error, EBUSY);
        EXPECT_FALSE(kept[0].found);
        const std::string text = Kov_Kept_Text(kept[0]);
        EXPECT_NE(text.find("konnte nicht entfernt werden (" + Kov_System_Error_Text(EBUSY) + ")"), std::string::npos)
            << text;
        EXPECT_NE(text.find(aside[0]), std::string::npos) << text;
        EXPECT_EQ(text.find("durch eine andere Datei ersetzt"), std::string::npos) << text;
    }
}

// What a removal left under its private name (a run stopped between its
// two steps) is named, with the name it had, by every later change of a
// file of that name: a save, a new file, a removal, a renaming from and to
// it; and in the message every program tells. It is never removed, and an
// entry left beside another name is not named there.
TEST(RemovalOfACheckedEntry, WhatARemovalLeftIsNamedByEveryLaterChangeBesideIt)
{
    const auto fill = [](FILE* f) { return std::fputs("neu", f) >= 0; };
    const struct {
        const char* what;
        std::function<int(const std::string& d)> act;
    } ways[] = {
        {"a save", [&](const std::string& d) { return Kov_Replace_File((d + "/Pos.inp").c_str(), fill); }},
        {"a new file",
         [&](const std::string& d) {
             ::unlink((d + "/Pos.inp").c_str());
             return Kov_Create_File((d + "/Pos.inp").c_str(), fill);
         }},
        {"a removal", [](const std::string& d) { return Kov_Remove_File((d + "/Pos.inp").c_str()); }},
        {"a renaming from it",
         [](const std::string& d) { return Kov_Rename_File((d + "/Pos.inp").c_str(), (d + "/Neu.inp").c_str()); }},
        {"a renaming to it",
         [](const std::string& d) {
             ::unlink((d + "/Pos.inp").c_str());
             EXPECT_TRUE(write_file(d + "/Alt.inp", "alt"));
             return Kov_Rename_File((d + "/Alt.inp").c_str(), (d + "/Pos.inp").c_str());
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        kovtest::TempDir tmp("kovrm_");
        ASSERT_TRUE(tmp.ok());
        const std::string d = tmp.path(), left = d + "/Pos.inp.~kovweg~a1B2c3";
        ASSERT_TRUE(write_file(d + "/Pos.inp", "alt"));
        ASSERT_TRUE(write_file(left, "der Benutzerin Datei"));
        ASSERT_TRUE(write_file(d + "/Anders.inp.~kovweg~Zz9Yy8", "eine andere"));
        EXPECT_EQ(way.act(d), KOV_REPLACE_OK);
        const std::vector<KovKept> kept = Kov_Left_Over_Take();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].path, left);
        EXPECT_EQ(kept[0].folder, d);
        EXPECT_EQ(kept[0].displaced_from, d + "/Pos.inp");
        EXPECT_TRUE(kept[0].found);
        EXPECT_EQ(read_file(left), "der Benutzerin Datei");
        EXPECT_EQ(read_file(d + "/Anders.inp.~kovweg~Zz9Yy8"), "eine andere");
        // The message every program tells of what the service left.
        (void)way.act(d);
        const std::string text = Kov_Left_Behind_Text();
        EXPECT_NE(text.find("\u201E" + left + "\u201C steht neben \u201E" + d + "/Pos.inp\u201C"), std::string::npos)
            << text;
        // A program that looks at the whole folder names both.
        Kov_Left_Over_Note_Folder(d.c_str());
        EXPECT_EQ(Kov_Left_Over_Take().size(), 2u);
    }
}

// A removal whose unlink fails while another program saves under its name
// meanwhile: the entry stays under its private name (returned), noted with
// the disk's error.
std::string Fail_Removal_Of(const std::string& file)
{
    Kov_Fault_Arm(KOV_FAULT_UNLINK, 1, false);
    Kov_Fault_On_Step([&](int kind) {
        if (kind == KOV_FAULT_UNLINK) Put_In_Place(file, kOthers);
    });
    EXPECT_EQ(Kov_Remove_File(file.c_str()), KOV_REPLACE_RENAME_FAILED);
    Kov_Fault_Disarm();
    const std::string folder = file.substr(0, file.rfind('/'));
    std::vector<std::string> aside = Beginning(folder, file.substr(folder.size() + 1) + ".~kovweg~");
    if (aside.empty()) aside = Beginning(folder, ".~kovweg~");
    EXPECT_EQ(aside.size(), 1u);
    return aside.empty() ? std::string() : aside[0];
}

// A later change that finds what a failed removal kept aside, before the
// caller named it, leaves its note as it was: the entry whose removal
// failed, with the disk's error, never another program's file.
TEST(RemovalOfACheckedEntry, ALaterChangeKeepsTheFailedRemovalsError)
{
    const auto fill = [](FILE* f) { return std::fputs("neu", f) >= 0; };
    const struct {
        const char* what;
        std::function<void(const std::string& d)> act;
    } later[] = {
        {"a save of its name", [&](const std::string& d) { (void)Kov_Replace_File((d + "/3.NAD").c_str(), fill); }},
        {"a look at the whole folder", [](const std::string& d) { Kov_Left_Over_Note_Folder(d.c_str()); }},
        {"a removal of its name", [](const std::string& d) { (void)Kov_Remove_File((d + "/3.NAD").c_str()); }},
    };
    for (const auto& l : later) {
        SCOPED_TRACE(l.what);
        kovtest::TempDir tmp("kovrm_");
        ASSERT_TRUE(tmp.ok());
        const std::string file = tmp / "3.NAD";
        ASSERT_TRUE(write_file(file, "das Anwendungsdokument"));
        const std::string aside = Fail_Removal_Of(file);
        l.act(tmp.path());
        const std::string text = Kov_Left_Behind_Text();
        EXPECT_NE(
            text.find("\u201E" + file + "\u201C konnte nicht entfernt werden (" + Kov_System_Error_Text(EBUSY) + ")"),
            std::string::npos)
            << text;
        EXPECT_NE(text.find(aside), std::string::npos) << text;
        EXPECT_EQ(text.find("durch eine andere Datei ersetzt"), std::string::npos) << text;
        EXPECT_EQ(read_file(aside), "das Anwendungsdokument");
    }
}

// A file whose name is too long to keep beside the marker is looked at
// under the marker and its six characters alone. Its failed removal names
// that entry; it stays the service's own name, found and named by every
// later change in its folder, and by a look at the whole folder.
TEST(RemovalOfACheckedEntry, APrivateNameWithoutItsNameIsStillTheServices)
{
    kovtest::TempDir tmp("kovrm_");
    ASSERT_TRUE(tmp.ok());
    const std::string d = tmp.path(), file = d + "/" + std::string(236, 'L') + ".NAD";
    ASSERT_TRUE(write_file(file, "das Anwendungsdokument"));
    const std::string aside = Fail_Removal_Of(file);
    ASSERT_EQ(aside.substr(d.size()).size(), 1 + 9 + 6u) << aside;
    std::vector<KovKept> kept = Kov_Left_Over_Take();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].path, aside);
    EXPECT_EQ(kept[0].displaced_from, file);
    EXPECT_EQ(kept[0].error, EBUSY);
    const auto fill = [](FILE* f) { return std::fputs("neu", f) >= 0; };
    const struct {
        const char* what;
        std::function<void()> act;
    } later[] = {
        {"a save beside it", [&] { EXPECT_EQ(Kov_Replace_File((d + "/Pos.inp").c_str(), fill), KOV_REPLACE_OK); }},
        {"a removal beside it", [&] { EXPECT_EQ(Kov_Remove_File((d + "/Pos.inp").c_str()), KOV_REPLACE_OK); }},
        {"a look at the whole folder", [&] { Kov_Left_Over_Note_Folder(d.c_str()); }},
    };
    for (const auto& l : later) {
        SCOPED_TRACE(l.what);
        l.act();
        kept = Kov_Left_Over_Take();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].path, aside);
        EXPECT_EQ(kept[0].displaced_from, d);
        EXPECT_TRUE(kept[0].found);
        EXPECT_NE(Kov_Kept_Text(kept[0]).find("\u201E" + aside + "\u201C steht neben"), std::string::npos);
        EXPECT_EQ(read_file(aside), "das Anwendungsdokument");
    }
}

// What a kill left beside a file under the service's names (a temporary
// file of any age, the private name of a removal of a backup's temporary
// file, a private name too long to keep a name) is named, by every later
// save of that file, in the message every program tells, and kept with what
// it holds. Another file's left-overs are not named there.
TEST(LeftOvers, AKillsLeftOverIsNamedByEveryLaterSaveAndKept)
{
    kovtest::TempDir tmp("kovrm_");
    ASSERT_TRUE(tmp.ok());
    const std::string d = tmp.path(), target = d + "/VERSATZ_01.inp";
    ASSERT_TRUE(write_file(target, "alt"));
    const struct {
        const char* name;
        int days;
        const char* had; // "": not named
        bool temp;
    } beside[] = {
        {"VERSATZ_01.inp.~kovtmp~a1B2c3", 3, "VERSATZ_01.inp", true},
        {"VERSATZ_01.inp.~kovtmp~Zz9Yy8", 0, "VERSATZ_01.inp", true},
        {"VERSATZ_01.inp.bak2.~kovtmp~X1y2Z3.~kovweg~Q1w2E3", 1, "VERSATZ_01.inp.bak2.~kovtmp~X1y2Z3", false},
        {"VERSATZ_01.inp.~kovweg~k3Xq9Z", 5, "VERSATZ_01.inp", false},
        {".~kovweg~a1B2c3", 1, ".", false},
        {"VERSATZ_02.inp.~kovtmp~a1B2c3", 3, "", false},
        {"VERSATZ_01.inpX.~kovtmp~a1B2c3", 3, "", false},
        {"VERSATZ_01.inp.bak2", 3, "", false},
        {"VERSATZ_01.inp.~kovtmp~a1B2c", 3, "", false},
    };
    for (const auto& b : beside) {
        ASSERT_TRUE(write_file(d + "/" + b.name, std::string("Inhalt von ") + b.name));
        Age(d + "/" + b.name, b.days);
    }
    for (int save = 1; save <= 4; ++save) {
        SCOPED_TRACE("save " + std::to_string(save));
        EXPECT_EQ(Kov_Replace_File(target.c_str(), [](FILE* f) { return std::fputs("neu", f) >= 0; }), KOV_REPLACE_OK);
        const std::string text = Kov_Left_Behind_Text();
        for (const auto& b : beside) {
            const std::string path = d + "/" + b.name;
            EXPECT_EQ(read_file(path), std::string("Inhalt von ") + b.name) << b.name;
            const bool named = text.find("\u201E" + path + "\u201C") != std::string::npos;
            EXPECT_EQ(named, *b.had != '\0') << b.name << ": " << text;
            if (!*b.had) continue;
            const std::string had = std::string(b.had) == "." ? d : d + "/" + b.had;
            EXPECT_NE(text.find("\u201E" + path + "\u201C steht neben \u201E" + had +
                                "\u201C: " + (b.temp ? "ein Speichern" : "es stand unter diesem Namen")),
                      std::string::npos)
                << b.name << ": " << text;
        }
        EXPECT_EQ(read_file(target), "neu");
    }
}

// The folders an earlier way of renumbering left beside a folder are found
// by their exact pattern, whatever they hold, and nothing else beside it: a
// file of that name is none of them.
TEST(RemovalOfACheckedEntry, FoldersLeftBesideAFolderAreFoundByTheirPattern)
{
    kovtest::TempDir tmp("kovrm_");
    ASSERT_TRUE(tmp.ok());
    const std::string d = tmp.path();
    std::filesystem::create_directory(d + "/NADS");
    const struct {
        const char* name;
        bool found;
    } beside[] = {
        {"NADS.~kovtmp~a1B2c3", true},   {"NADS.~kovalt~Zz9Yy8", true},   {"NADS.~kovweg~a1B2c3", false},
        {"NADS.~kovtmp~a1B2c", false},   {"NADS.~kovalt~a1B2c3d", false}, {"NADS.bak001", false},
        {"NADSX.~kovalt~a1B2c3", false}, {"Other.~kovtmp~a1B2c3", false}, {"NADS.~KOVALT~a1B2c3", false},
    };
    std::vector<std::string> expected;
    for (const auto& b : beside) {
        std::filesystem::create_directory(d + "/" + b.name);
        ASSERT_TRUE(write_file(d + "/" + b.name + "/Notiz.txt", "meine"));
        if (b.found) expected.push_back(d + "/" + b.name);
    }
    // A user's plain file whose name has the pattern is no folder left by a
    // renumbering.
    ASSERT_TRUE(write_file(d + "/NADS.~kovalt~mine12", "meine"));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Kov_Left_Over_Folders((d + "/NADS").c_str()), expected);
    EXPECT_EQ(read_file(d + "/NADS.~kovalt~mine12"), "meine");
    for (const auto& b : beside) EXPECT_EQ(read_file(d + "/" + b.name + "/Notiz.txt"), "meine") << b.name;
}

} // namespace
