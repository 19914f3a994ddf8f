// The order in which a replacement reaches the disk: the temporary file is
// synced, then it takes the target's name, then the folder is synced, so that
// after a power cut the name holds either the old file or the whole new one.
// A failed flush of the fault hook would not show a sync that is missing (the
// hook stands before it): the test program is linked with the system's
// fsync, rename and link wrapped (--wrap, platform/CMakeLists.txt), and the
// wrappers below note each call on a file of the test's folder and can fail
// the sync of one file as a broken disk would.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/kovreplace.h"
#include "test_support/kovtestutil.h"

extern "C" {
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);
int __real_link(const char* from, const char* to);
int __wrap_fsync(int fd);
int __wrap_rename(const char* from, const char* to);
int __wrap_link(const char* from, const char* to);
}

namespace {

namespace fs = std::filesystem;

// What the wrappers note while a test watches: calls on the watched folder
// and the files in it, each as "fsync <path>", "rename <from> <to>" or
// "link <from> <to>", with the paths made canonical.
struct Watch {
    std::mutex lock;
    std::string folder;       // canonical; empty: nothing is noted
    std::string failing_sync; // canonical path whose sync fails (EIO)
    std::vector<std::string> steps;
};

Watch& watch()
{
    static Watch w;
    return w;
}

bool watching()
{
    Watch& w = watch();
    std::lock_guard<std::mutex> guard(w.lock);
    return !w.folder.empty();
}

std::string canonical_of(const std::string& path)
{
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? path : p.string();
}

std::string path_of_descriptor(int fd)
{
    char link[64], target[PATH_MAX + 1] = {};
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, target, PATH_MAX);
    return n > 0 ? std::string(target, size_t(n)) : std::string();
}

bool in_folder(const Watch& w, const std::string& path)
{
    return !w.folder.empty() && (path == w.folder || path.rfind(w.folder + "/", 0) == 0);
}

// Notes the step when it concerns the watched folder; true when the call is
// to fail.
bool note(const std::string& what, const std::string& path, const std::string& to = std::string())
{
    Watch& w = watch();
    std::lock_guard<std::mutex> guard(w.lock);
    if (!in_folder(w, path)) return false;
    w.steps.push_back(what + " " + path + (to.empty() ? "" : " " + to));
    return what == "fsync" && path == w.failing_sync;
}

// Watches a folder of the test's own for the scope, from an empty list.
class Watching {
public:
    explicit Watching(const std::string& folder, const std::string& failing_sync = std::string())
    {
        Watch& w = watch();
        std::lock_guard<std::mutex> guard(w.lock);
        w.folder = canonical_of(folder);
        w.failing_sync = failing_sync.empty() ? std::string() : canonical_of(failing_sync);
        w.steps.clear();
    }
    ~Watching()
    {
        Watch& w = watch();
        std::lock_guard<std::mutex> guard(w.lock);
        w.folder.clear();
        w.failing_sync.clear();
    }
    Watching(const Watching&) = delete;
    Watching& operator=(const Watching&) = delete;

    // The steps noted so far, with the target's temporary files named TEMP,
    // the target TARGET and its folder FOLDER.
    std::vector<std::string> steps(const std::string& target) const
    {
        Watch& w = watch();
        std::lock_guard<std::mutex> guard(w.lock);
        const std::string t = canonical_of(target);
        std::vector<std::string> out;
        for (const std::string& step : w.steps) {
            std::string named;
            size_t from = 0;
            for (size_t end = 0; end != std::string::npos; from = end + 1) {
                end = step.find(' ', from);
                const std::string word = step.substr(from, end == std::string::npos ? end : end - from);
                std::string as = word;
                if (word == t)
                    as = "TARGET";
                else if (word == w.folder)
                    as = "FOLDER";
                else if (word.size() == t.size() + 15 && word.rfind(t + ".~kovtmp~", 0) == 0)
                    as = "TEMP";
                named += (named.empty() ? "" : " ") + as;
            }
            out.push_back(named);
        }
        return out;
    }
};

std::string joined(const std::vector<std::string>& steps)
{
    std::string s;
    for (const std::string& step : steps) s += step + "\n";
    return s;
}

} // namespace

extern "C" int __wrap_fsync(int fd)
{
    if (watching() && note("fsync", canonical_of(path_of_descriptor(fd)))) {
        errno = EIO;
        return -1;
    }
    return __real_fsync(fd);
}

extern "C" int __wrap_rename(const char* from, const char* to)
{
    if (from && to && watching()) note("rename", canonical_of(from), canonical_of(to));
    return __real_rename(from, to);
}

extern "C" int __wrap_link(const char* from, const char* to)
{
    if (from && to && watching()) note("link", canonical_of(from), canonical_of(to));
    return __real_link(from, to);
}

// Each way of writing a file: the temporary file is synced before it takes
// the name (by a rename, or for a new file by a link), and the folder is
// synced after that, once the name is the new file's.
TEST(ReplaceSync, TheFileIsSyncedThenNamedThenTheFolderSynced)
{
    const std::vector<std::string> renamed = {"fsync TEMP", "rename TEMP TARGET", "fsync FOLDER"};
    const std::vector<std::string> linked = {"fsync TEMP", "link TEMP TARGET", "fsync FOLDER"};
    const auto fill = [](FILE* f) { return std::fputs("neu\n", f) >= 0; };
    const struct {
        const char* what;
        bool old_file;
        std::function<int(const std::string&)> write;
        const std::vector<std::string>& steps;
    } cases[] = {
        {"a file replaced", true, [&](const std::string& t) { return Kov_Replace_File(t.c_str(), fill); }, renamed},
        {"a new file", false, [&](const std::string& t) { return Kov_Replace_File(t.c_str(), fill); }, renamed},
        {"a new file that may not replace one", false,
         [&](const std::string& t) { return Kov_Create_File(t.c_str(), fill); }, linked},
        {"a file written by its temporary name", true,
         [](const std::string& t) {
             KovReplacement r;
             if (Kov_Replace_Open(t.c_str(), &r) != KOV_REPLACE_OK) return -1;
             std::fclose(r.f);
             r.f = nullptr;
             if (!kovtest::write_file(r.temp, "neu\n")) return -1;
             return Kov_Replace_Close(&r, 1);
         },
         renamed},
        {"a copy", true,
         [](const std::string& t) {
             const std::string from = fs::path(t).parent_path().parent_path() / "quelle.txt";
             if (!kovtest::write_file(from, "neu\n")) return -1;
             return Kov_Replace_By_Copy(from.c_str(), t.c_str());
         },
         renamed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kovtest::TempDir tmp("kovsync_");
        ASSERT_TRUE(tmp.ok());
        fs::create_directory(tmp / "pos");
        const std::string target = tmp / "pos/VERSATZ_01.inp";
        if (c.old_file) {
            ASSERT_TRUE(kovtest::write_file(target, "alt\n"));
        }
        std::vector<std::string> steps;
        {
            Watching watching(tmp / "pos");
            ASSERT_EQ(c.write(target), KOV_REPLACE_OK);
            steps = watching.steps(target);
        }
        EXPECT_EQ(steps, c.steps) << joined(steps);
        EXPECT_EQ(kovtest::read_file(target), "neu\n");
    }
}

// A sync of the new file that the disk refuses fails the replacement before
// the new file takes the name: the old file stays, nothing is left beside it.
TEST(ReplaceSync, ASyncThatFailsKeepsTheOldFile)
{
    kovtest::TempDir tmp("kovsync_");
    ASSERT_TRUE(tmp.ok());
    const std::string target = tmp / "VERSATZ_01.oli";
    ASSERT_TRUE(kovtest::write_file(target, "alt\n"));
    for (bool by_name : {false, true}) {
        SCOPED_TRACE(by_name ? "written by its temporary name" : "written through the stream");
        KovReplacement r;
        ASSERT_EQ(Kov_Replace_Open(target.c_str(), &r), KOV_REPLACE_OK);
        if (by_name) {
            std::fclose(r.f);
            r.f = nullptr;
            ASSERT_TRUE(kovtest::write_file(r.temp, "neu\n"));
        } else {
            std::fputs("neu\n", r.f);
        }
        std::vector<std::string> steps;
        int rc = -1, error = 0;
        {
            Watching watching(tmp.path(), r.temp);
            rc = Kov_Replace_Close(&r, 1);
            error = errno; // the reason the message names
            steps = watching.steps(target);
        }
        EXPECT_EQ(rc, KOV_REPLACE_WRITE_FAILED);
        EXPECT_EQ(error, EIO);
        EXPECT_EQ(steps, std::vector<std::string>{"fsync TEMP"}) << joined(steps);
        EXPECT_EQ(kovtest::read_file(target), "alt\n");
        EXPECT_EQ(kovtest::temporaries_beside(target).size(), 0u);
    }
}
