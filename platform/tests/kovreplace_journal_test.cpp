// What a series of changes that keeps a record of itself relies on: a
// folder's sync that did not happen is never answered "synced", a new name
// whose link fails keeps the link's error, and a series synced later syncs
// its folder once, not after every change.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>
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

const char kTooMany[] = "das Programm hat zu viele Dateien offen";

bool fill_new(FILE* f) { return std::fputs("neu", f) >= 0; }

// One way the service syncs a folder after a change: its result and errno,
// and what the folder holds afterwards.
struct Change {
    const char* what;
    std::function<int(const kovtest::TempDir&)> run;
    std::function<bool(const kovtest::TempDir&)> done; // the change stands
};

// Each way of changing a folder, in a folder holding "1.NAD" ("alt").
std::vector<Change> Changes()
{
    return {
        {"a replacement", [](const kovtest::TempDir& d) { return Kov_Replace_File((d / "1.NAD").c_str(), fill_new); },
         [](const kovtest::TempDir& d) { return read_file(d / "1.NAD") == "neu"; }},
        {"a new file", [](const kovtest::TempDir& d) { return Kov_Create_File((d / "2.NAD").c_str(), fill_new); },
         [](const kovtest::TempDir& d) { return read_file(d / "2.NAD") == "neu"; }},
        {"a replacement of the file read",
         [](const kovtest::TempDir& d) {
             KovFolderEntry read, now;
             if (!Kov_Entry_State((d / "1.NAD").c_str(), &read)) return -1;
             return Kov_Replace_Read_File((d / "1.NAD").c_str(), read, fill_new, &now);
         },
         [](const kovtest::TempDir& d) { return read_file(d / "1.NAD") == "neu"; }},
        {"a removal", [](const kovtest::TempDir& d) { return Kov_Remove_File((d / "1.NAD").c_str()); },
         [](const kovtest::TempDir& d) { return !exists(d / "1.NAD"); }},
        {"a rename",
         [](const kovtest::TempDir& d) { return Kov_Rename_File((d / "1.NAD").c_str(), (d / "2.NAD").c_str()); },
         [](const kovtest::TempDir& d) { return read_file(d / "2.NAD") == "alt" && !exists(d / "1.NAD"); }},
        {"the sync after a series", [](const kovtest::TempDir& d) { return Kov_Sync_Folder_Of((d / "1.NAD").c_str()); },
         [](const kovtest::TempDir& d) { return read_file(d / "1.NAD") == "alt"; }},
    };
}

// The folder that a change must sync cannot be opened for it (the process
// has too many files open), at every opening of a folder each change makes
// in turn: the change stands, but its result is "not synced" with that
// error, told as what it is, never "synced".
TEST(FolderSyncFault, AFolderThatCannotBeOpenedIsNotSynced)
{
    for (const Change& c : Changes()) {
        const auto prepare = [](const kovtest::TempDir& d) {
            std::filesystem::remove_all(d.path());
            std::filesystem::create_directory(d.path());
            return write_file(d / "1.NAD", "alt");
        };
        kovtest::TempDir d("kovjournal_");
        ASSERT_TRUE(prepare(d));
        const kovtest::FaultCounts counts = kovtest::Count_Faults([&] { EXPECT_EQ(c.run(d), KOV_REPLACE_OK); });
        ASSERT_EQ(counts[KOV_FAULT_DIROPEN], 1) << c.what;
        ASSERT_EQ(counts[KOV_FAULT_SYNC], 1) << c.what;
        for (const bool persistent : {false, true}) {
            const kovtest::Fault fault{KOV_FAULT_DIROPEN, 1, persistent};
            SCOPED_TRACE(std::string(c.what) + ", " + fault.name());
            ASSERT_TRUE(prepare(d));
            int rc = -1, err = 0;
            long synced = -1;
            {
                const kovtest::ArmedFault armed(fault);
                errno = 0;
                rc = c.run(d);
                err = errno;
                synced = Kov_Fault_Count(KOV_FAULT_SYNC);
            }
            EXPECT_EQ(rc, KOV_REPLACE_NOT_SYNCED);
            EXPECT_EQ(err, EMFILE);
            EXPECT_EQ(synced, 0) << "a folder not opened is synced";
            EXPECT_TRUE(c.done(d));
            const std::string text = Kov_Write_Failure_Text((d / "1.NAD").c_str(), rc, err);
            EXPECT_NE(text.find(kTooMany), std::string::npos) << text;
            EXPECT_NE(text.find("ist wom\u00F6glich nicht gespeichert"), std::string::npos) << text;
        }
    }
}

// A new file takes its name by a second name (link); where the link fails
// with the disk's error, on a local disk and on a share (which refuses the
// rename that replaces nothing with EINVAL), the new file does not take the
// name and the failure keeps the link's error, never the fall-back's. Only a
// file system without hard links (EPERM) falls back to that rename, which a
// local disk makes; on a share it too fails with the link's error. The same
// for a rename on a share, which makes the new name by a link.
TEST(NewNameFault, TheLinksErrorIsKept)
{
    const struct {
        const char* what;
        int share;
        int err; // the link's error
        bool created;
    } cases[] = {
        {"a local disk, the link's input/output error", KOV_SHARE_NONE, EIO, false},
        {"a share, the link's input/output error", KOV_SHARE_NFS, EIO, false},
        {"a local disk without hard links", KOV_SHARE_NONE, EPERM, true},
        {"a share without hard links", KOV_SHARE_NFS, EPERM, false},
        {"a full disk", KOV_SHARE_NFS, ENOSPC, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kovtest::TempDir d("kovjournal_");
        ASSERT_TRUE(d.ok());
        const std::string target = d / "Umnummerieren.NAD-Pflege";
        Kov_Fault_Set_Share(c.share);
        int rc = -1, err = 0;
        long links = 0;
        {
            const kovtest::ArmedFault armed(kovtest::Fault{KOV_FAULT_LINK, 1, false});
            Kov_Fault_Set_Error(c.err);
            errno = 0;
            rc = Kov_Create_File(target.c_str(), fill_new);
            err = errno;
            links = Kov_Fault_Count(KOV_FAULT_LINK);
        }
        EXPECT_EQ(links, 1);
        EXPECT_TRUE(kovtest::temporaries_beside(target).empty());
        if (c.created) {
            EXPECT_EQ(rc, KOV_REPLACE_OK);
            EXPECT_EQ(read_file(target), "neu");
        } else {
            EXPECT_EQ(rc, KOV_REPLACE_RENAME_FAILED);
            EXPECT_EQ(err, c.err);
            EXPECT_FALSE(exists(target));
            const std::string text = Kov_Write_Failure_Text(target.c_str(), rc, err);
            EXPECT_EQ(text.find("ung\u00FCltiges Argument"), std::string::npos) << text;
        }
        if (c.share == KOV_SHARE_NONE) continue;
        // A rename on the share: the second name fails, the file keeps its name.
        ASSERT_TRUE(write_file(d / "2.NAD", "zwei"));
        {
            const kovtest::ArmedFault armed(kovtest::Fault{KOV_FAULT_LINK, 1, false});
            Kov_Fault_Set_Error(c.err);
            errno = 0;
            rc = Kov_Rename_File((d / "2.NAD").c_str(), (d / "1.NAD").c_str());
            err = errno;
        }
        EXPECT_EQ(rc, KOV_REPLACE_RENAME_FAILED);
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(read_file(d / "2.NAD"), "zwei");
        EXPECT_FALSE(exists(d / "1.NAD"));
        Kov_Fault_Set_Share(KOV_SHARE_NONE);
    }
}

// A renumbering of N annexes (the first removed, every later one moved down
// by one) with its folder's sync left to the end syncs the folder once, not
// after every move; each change synced at once syncs it after each. Counted
// for a few sizes, so that a cost by the folder's size shows.
TEST(FolderSyncFault, ASeriesSyncedLaterSyncsItsFolderOnce)
{
    for (const int n : {2, 5, 40}) {
        for (const int sync : {KOV_SYNC_LATER, KOV_SYNC_EACH}) {
            SCOPED_TRACE(std::to_string(n) + (sync == KOV_SYNC_LATER ? " annexes, synced later" : " annexes, each"));
            kovtest::TempDir d("kovjournal_");
            ASSERT_TRUE(d.ok());
            const auto name = [&d](int i) { return d / (std::to_string(i) + ".NAD"); };
            for (int i = 1; i <= n; ++i) ASSERT_TRUE(write_file(name(i), "Anhang " + std::to_string(i)));
            long opened = 0, synced = 0;
            {
                const kovtest::ArmedFault counting;
                EXPECT_EQ(Kov_Remove_File(name(1).c_str(), nullptr, sync), KOV_REPLACE_OK);
                for (int i = 2; i <= n; ++i)
                    EXPECT_EQ(Kov_Rename_File(name(i).c_str(), name(i - 1).c_str(), sync), KOV_REPLACE_OK) << i;
                if (sync == KOV_SYNC_LATER) {
                    EXPECT_EQ(Kov_Fault_Count(KOV_FAULT_SYNC), 0) << "synced before the series ended";
                    EXPECT_EQ(Kov_Sync_Folder_Of(name(1).c_str()), KOV_REPLACE_OK);
                }
                opened = Kov_Fault_Count(KOV_FAULT_DIROPEN);
                synced = Kov_Fault_Count(KOV_FAULT_SYNC);
            }
            EXPECT_EQ(synced, sync == KOV_SYNC_LATER ? 1 : n);
            EXPECT_EQ(opened, synced);
            for (int i = 1; i < n; ++i) EXPECT_EQ(read_file(name(i)), "Anhang " + std::to_string(i + 1));
            EXPECT_FALSE(exists(name(n)));
        }
    }
}

} // namespace
