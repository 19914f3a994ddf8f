// Replacing a file through a complete temporary copy beside it.
#include "platform/kovreplace.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/kovclock.h"
#include "platform/kovfault.h"
#include "platform/kovhost.h"
#include "platform/kovpath.h"

namespace {

// The folder of a path ("." for a bare name), for syncing the rename.
std::string folder_of(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Forces the folder's entries (a rename into it) to the disk. False when the
// disk reports a failure (EIO: what the rename did may not be on the disk);
// where a file system cannot sync a folder at all the rename still stands.
bool sync_folder(const std::string& path)
{
    const int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    bool synced = true;
    if (Kov_Fault_Fails(KOV_FAULT_SYNC)) {
        synced = false;
    } else if (::fsync(fd) != 0) {
        synced = errno == EINVAL || errno == EROFS || errno == ENOTSUP || errno == EBADF;
    }
    const int err = errno;
    ::close(fd);
    errno = err;
    return synced;
}

// The temporary files and folders of a target are "<target>.~kovtmp~XXXXXX":
// a marker that no user types, then mkstemp's (mkdtemp's) six letters and
// digits. A user's own copies beside the target ("<target>.bak001",
// "<target>.v2cop1", a folder "NADS.old123") never bear the marker, so they
// are never taken for the service's.
const char kTempMarker[] = ".~kovtmp~";
const char kTempPattern[] = ".~kovtmp~XXXXXX";
const size_t kTempSuffix = 6;
const time_t kStaleSeconds = 24 * 60 * 60;

// A name this service made for the target named `base` in its folder: the
// base, the marker and six letters or digits, nothing else.
bool is_own_temp_name(const char* name, const std::string& base)
{
    if (std::strncmp(name, base.c_str(), base.size()) != 0) return false;
    const char* p = name + base.size();
    const size_t marker = sizeof kTempMarker - 1;
    if (std::strncmp(p, kTempMarker, marker) != 0) return false;
    p += marker;
    if (std::strlen(p) != kTempSuffix) return false;
    for (; *p; ++p) {
        const unsigned char c = (unsigned char)*p;
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

// What crashed replacements of this target left beside it: of the service's
// own names, what the service makes there (a regular file with no other name,
// or a folder; never a link), of this user, not touched for a day. A writer at
// work touches its file while it writes, and a folder replacement fills its
// folder within seconds. Nothing else beside the target is ever named here,
// whatever its age.
long long ns_of(const struct timespec& t) { return (long long)t.tv_sec * 1000000000LL + t.tv_nsec; }

void fill_entry(const struct stat& st, KovFolderEntry* e)
{
    e->dev = (unsigned long long)st.st_dev;
    e->ino = (unsigned long long)st.st_ino;
    e->size = (unsigned long long)st.st_size;
    e->mode = (unsigned)st.st_mode;
    e->mtime_ns = ns_of(st.st_mtim);
    e->ctime_ns = ns_of(st.st_ctim);
}

// Each as it was when found, its name the path.
std::vector<KovFolderEntry> stale_beside(const std::string& target, bool folders)
{
    const size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    const std::string base = target.substr(slash == std::string::npos ? 0 : slash + 1);
    std::vector<KovFolderEntry> stale;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return stale;
    const time_t now = std::time(nullptr);
    while (const struct dirent* e = ::readdir(d)) {
        if (!is_own_temp_name(e->d_name, base)) continue;
        const std::string path = (dir == "." ? std::string() : dir) + e->d_name;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || st.st_uid != ::geteuid() || now - st.st_mtime < kStaleSeconds) continue;
        if (!(folders ? S_ISDIR(st.st_mode) : (S_ISREG(st.st_mode) && st.st_nlink == 1))) continue;
        KovFolderEntry found;
        fill_entry(st, &found);
        found.name = path;
        stale.push_back(found);
    }
    ::closedir(d);
    return stale;
}

// The temporary files and folders that the service could not remove (an
// unlink or rmdir refused), for the caller to name.
std::vector<std::string>& left_behind()
{
    static std::vector<std::string>* names = new std::vector<std::string>;
    return *names;
}

std::mutex g_left_mutex;

void note_left_behind(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_left_mutex);
    left_behind().push_back(path);
}

// What a folder replacement kept with the folder that holds it.
std::vector<KovKept>& kept_entries()
{
    static std::vector<KovKept>* kept = new std::vector<KovKept>;
    return *kept;
}

void note_kept(const std::string& path, const std::string& folder, bool exchanged, bool unfinished = false,
               const char* displaced_from = "")
{
    std::lock_guard<std::mutex> lock(g_left_mutex);
    KovKept k;
    k.path = path;
    k.folder = folder;
    k.exchanged = exchanged;
    k.unfinished = unfinished;
    k.displaced_from = displaced_from;
    kept_entries().push_back(k);
}

// ---- the removal of a checked entry ----

// The private names under which the service looks at an entry it removes:
// "<name>.~kovweg~XXXXXX", a marker no user types (no clean-up takes it).
const char kAsideMarker[] = ".~kovweg~";

// "<folder>/<name>" into buf (cut to its size); no memory is taken.
void join_path(const char* folder, const char* name, char* buf, size_t size)
{
    size_t n = 0;
    const auto put = [&](const char* s) {
        for (; *s != '\0' && n + 1 < size; ++s) buf[n++] = *s;
    };
    put(folder);
    if (std::strcmp(folder, "/") != 0) put("/");
    put(name);
    buf[n] = '\0';
}

// A private name for entry `name` into buf: the name, the marker and six
// letters or digits; only the marker and the six where the name is too long.
void private_name(const char* name, char* buf, size_t size)
{
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static unsigned long long counter = 0;
    struct timespec t;
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    unsigned long long x =
        (unsigned long long)t.tv_nsec ^ ((unsigned long long)::getpid() << 24) ^ (++counter * 0x9E3779B97F4A7C15ULL);
    const size_t marker = sizeof kAsideMarker - 1;
    const bool whole = std::strlen(name) + marker + kTempSuffix < std::min(size, size_t(NAME_MAX));
    size_t n = 0;
    const auto put = [&](const char* s) {
        for (; *s != '\0' && n + 1 < size; ++s) buf[n++] = *s;
    };
    if (whole) put(name);
    put(kAsideMarker);
    for (size_t i = 0; i < kTempSuffix && n + 1 < size; ++i) {
        buf[n++] = kChars[x % 62];
        x = x / 62 + (x << 7);
    }
    buf[n] = '\0';
}

// Whether the file system refuses to rename without replacing (a share, or
// as a test pretends one).
bool no_noreplace(bool tried) { return !tried || errno == EINVAL || errno == ENOSYS || errno == ENOTSUP; }

// Moves entry `name` of the folder open as dirfd to a private name in it
// (into priv), replacing nothing: where the file system cannot rename so, the
// private name is first made as an empty file of the service's own, which the
// rename then replaces. False (errno; ENOENT: nothing of that name) when
// it cannot.
bool move_to_private(int dirfd, const char* name, char* priv, size_t size)
{
    const bool share = Kov_Fault_Share() != KOV_SHARE_NONE;
    for (int attempt = 0; attempt < 64; ++attempt) {
        private_name(name, priv, size);
        if (!share && ::renameat2(dirfd, name, dirfd, priv, RENAME_NOREPLACE) == 0) return true;
        if (!share && errno == EEXIST) continue;
        if (!no_noreplace(!share)) return false;
        const int fd = ::openat(dirfd, priv, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return false;
        ::close(fd);
        if (::renameat(dirfd, name, dirfd, priv) == 0) return true;
        const int err = errno;
        ::unlinkat(dirfd, priv, 0);
        errno = err;
        return false;
    }
    errno = EEXIST;
    return false;
}

// Gives the entry under the private name its name back, replacing nothing;
// false when the name is taken again meanwhile (it stays under priv).
bool move_back(int dirfd, const char* priv, const char* name)
{
    const bool share = Kov_Fault_Share() != KOV_SHARE_NONE;
    if (!share && ::renameat2(dirfd, priv, dirfd, name, RENAME_NOREPLACE) == 0) return true;
    if (!no_noreplace(!share)) return false;
    if (::linkat(dirfd, priv, dirfd, name, 0) != 0) return false;
    ::unlinkat(dirfd, priv, 0);
    return true;
}

// Whether the entry is the one checked: the same file, of the same kind,
// size and last change (the rename to the private name moved its inode's own
// last change).
bool is_as_checked(const struct stat& st, const KovFolderEntry& checked)
{
    return (unsigned long long)st.st_dev == checked.dev && (unsigned long long)st.st_ino == checked.ino &&
           (st.st_mode & S_IFMT) == (checked.mode & S_IFMT) && (unsigned long long)st.st_size == checked.size &&
           ns_of(st.st_mtim) == checked.mtime_ns;
}

enum Removal { REMOVED, REMOVAL_GONE, NOT_AS_CHECKED, REMOVAL_FAILED };

// The one way the service removes an entry (a file or a link): entry `name`
// of the folder open as dirfd (its path `folder`) goes only when it is the
// one checked (`checked`: what it was then), never a name after the check.
// It is moved to a private name in the same folder, replacing nothing,
// looked at there, and only then removed. Another entry found there (a file
// a program put in its place after the check) goes back under its name,
// replacing nothing, and so does one whose removal fails; where its name was
// taken again meanwhile it stays under the private name, noted when `note`.
// hooked: the removal counts as an unlink under the test hook. Takes no
// memory unless it notes (a fatal stop removes so too).
Removal remove_checked(int dirfd, const char* folder, const char* name, const KovFolderEntry& checked, bool hooked,
                       bool note)
{
    if (S_ISDIR(checked.mode)) { // the service removes no folder this way
        errno = EISDIR;
        return REMOVAL_FAILED;
    }
    char path[PATH_MAX];
    join_path(folder, name, path, sizeof path);
    Kov_Fault_Removal_Step(path);
    char priv[NAME_MAX + 1];
    if (!move_to_private(dirfd, name, priv, sizeof priv)) return errno == ENOENT ? REMOVAL_GONE : REMOVAL_FAILED;
    struct stat st;
    const bool as_checked = ::fstatat(dirfd, priv, &st, AT_SYMLINK_NOFOLLOW) == 0 && is_as_checked(st, checked);
    if (as_checked && !(hooked && Kov_Fault_Fails(KOV_FAULT_UNLINK)) && ::unlinkat(dirfd, priv, 0) == 0) return REMOVED;
    const int err = as_checked ? errno : ESTALE;
    if (!move_back(dirfd, priv, name) && note) {
        char aside[PATH_MAX];
        join_path(folder, priv, aside, sizeof aside);
        note_kept(aside, folder, false, false, path);
    }
    errno = err;
    return as_checked ? REMOVAL_FAILED : NOT_AS_CHECKED;
}

// remove_checked of the entry at path; no memory is taken.
Removal remove_checked_path(const char* path, const KovFolderEntry& checked, bool hooked, bool note)
{
    char folder[PATH_MAX];
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    const size_t len = !slash ? 0 : slash == path ? 1 : std::min(size_t(slash - path), sizeof folder - 1);
    std::memcpy(folder, slash ? path : ".", slash ? len : 1);
    folder[slash ? len : 1] = '\0';
    const int dirfd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirfd < 0) return errno == ENOENT ? REMOVAL_GONE : REMOVAL_FAILED;
    const Removal done = remove_checked(dirfd, folder, name, checked, hooked, note);
    const int err = errno;
    ::close(dirfd);
    errno = err;
    return done;
}

// Removes a temporary file of this service; what cannot be removed is noted.
// Under the test hook an unlink.
void remove_temp(const std::string& path)
{
    const int err = errno;
    if ((Kov_Fault_Fails(KOV_FAULT_UNLINK) || ::unlink(path.c_str()) != 0) && errno != ENOENT) note_left_behind(path);
    errno = err;
}

// Removes the temporary file of a replacement while it is the file `made`
// (what the name named when it was checked); what cannot be removed is noted.
void remove_own_temp(const std::string& path, const struct stat& made)
{
    const int err = errno;
    KovFolderEntry checked;
    fill_entry(made, &checked);
    if (remove_checked_path(path.c_str(), checked, true, true) == REMOVAL_FAILED) note_left_behind(path);
    errno = err;
}

void remove_stale_temps(const std::string& target)
{
    for (const KovFolderEntry& e : stale_beside(target, false))
        (void)remove_checked_path(e.name.c_str(), e, false, true);
}

// Whether the name still names the file this replacement made. A writer that
// wrote by the name (a PDF writer, which may also replace the file by a
// complete new one of the same name) leaves whatever regular file it made.
// *st: what the name names now.
bool still_ours(const KovReplacement* r, bool by_name, struct stat* st)
{
    if (::lstat(r->temp.c_str(), st) != 0 || !S_ISREG(st->st_mode)) return false;
    return by_name || ((unsigned long long)st->st_dev == r->dev && (unsigned long long)st->st_ino == r->ino);
}

mode_t usual_mode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The temporary file of a replacement under way and the file mkstemp made
// under its name: a fatal stop removes the name only while it names that file.
struct TempUnderWay {
    std::string path;
    unsigned long long dev, ino;
};

// The temporary files of the replacements under way, for a fatal stop. Never
// freed: a stop may come while the program's statics are torn down.
std::mutex g_under_way_mutex;
std::vector<TempUnderWay>& under_way()
{
    static std::vector<TempUnderWay>* temps = new std::vector<TempUnderWay>;
    return *temps;
}

void note_under_way(const KovReplacement* r)
{
    std::lock_guard<std::mutex> lock(g_under_way_mutex);
    under_way().push_back(TempUnderWay{r->temp, r->dev, r->ino});
}

void note_done(const std::string& temp)
{
    std::lock_guard<std::mutex> lock(g_under_way_mutex);
    std::vector<TempUnderWay>& temps = under_way();
    const auto it = std::find_if(temps.begin(), temps.end(), [&temp](const TempUnderWay& t) { return t.path == temp; });
    if (it != temps.end()) temps.erase(it);
}

// The new folder of a folder replacement under way and what the service made
// in it (the caller's files, written through the service, and the links the
// caller noted), each as it was when made.
struct FolderUnderWay {
    std::string folder;
    std::vector<KovFolderEntry> made;
};

// The new folders of the folder replacements under way, as the files above.
std::vector<FolderUnderWay>& folders_under_way()
{
    static std::vector<FolderUnderWay>* folders = new std::vector<FolderUnderWay>;
    return *folders;
}

std::vector<FolderUnderWay>::iterator folder_under_way(const std::string& folder)
{
    std::vector<FolderUnderWay>& folders = folders_under_way();
    return std::find_if(folders.begin(), folders.end(),
                        [&folder](const FolderUnderWay& f) { return f.folder == folder; });
}

void note_folder(const std::string& folder, bool under_way_now)
{
    std::lock_guard<std::mutex> lock(g_under_way_mutex);
    std::vector<FolderUnderWay>& folders = folders_under_way();
    const auto it = folder_under_way(folder);
    if (under_way_now && it == folders.end()) folders.push_back(FolderUnderWay{folder, {}});
    if (!under_way_now && it != folders.end()) folders.erase(it);
}

// The made entries of a folder under way (a copy: the list may change).
std::vector<KovFolderEntry> made_in(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(g_under_way_mutex);
    const auto it = folder_under_way(folder);
    return it == folders_under_way().end() ? std::vector<KovFolderEntry>() : it->made;
}

// Whether an entry is still what the service made under its name: the same
// file (device and inode), of the same kind, size and last change. Its
// permissions may have changed since (the caller gives a copy those of the
// file it copies), which changes nothing of what it holds.
bool made_as_is(const std::vector<KovFolderEntry>& made, const char* name, const struct stat& st)
{
    for (const KovFolderEntry& e : made) {
        if (std::strcmp(e.name.c_str(), name) != 0) continue;
        return e.dev == (unsigned long long)st.st_dev && e.ino == (unsigned long long)st.st_ino &&
               (e.mode & S_IFMT) == (st.st_mode & S_IFMT) && e.size == (unsigned long long)st.st_size &&
               e.mtime_ns == (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    }
    return false;
}

// Moves a folder that keeps what is not the service's out of the left-over
// pattern of target, so that no later clean-up takes it for a crash's
// left-over: to a name of its own beside target ("<target>.~kovalt~XXXXXX",
// which an empty folder holds until the rename takes its place), into kept.
// False (kept empty) when that fails and the folder stays where it is.
// Takes no memory: a fatal stop may move one too.
bool move_aside(const char* folder, const char* target, char* kept, size_t size)
{
    static const char pattern[] = ".~kovalt~XXXXXX";
    const size_t len = std::strlen(target);
    kept[0] = '\0';
    if (len + sizeof pattern > size) return false;
    std::memcpy(kept, target, len);
    std::memcpy(kept + len, pattern, sizeof pattern);
    if (!::mkdtemp(kept)) {
        kept[0] = '\0';
        return false;
    }
    if (std::rename(folder, kept) == 0) return true;
    ::rmdir(kept);
    kept[0] = '\0';
    return false;
}

// One look at the new folder of a replacement that did not take the old
// one's place: what the service made there and is still as made is removed
// (when `remove`; else only found); anything else is noted in *others, an
// own entry that stays in *stays (each when given). True when anything else
// is there.
bool sweep_new_folder(const char* folder, const std::vector<KovFolderEntry>& made, bool remove, bool hooked,
                      std::vector<std::string>* others, std::vector<std::string>* stays, bool* own_stays)
{
    bool foreign = false;
    DIR* d = ::opendir(folder);
    if (!d) return false;
    while (const struct dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        struct stat st;
        if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue; // gone meanwhile
        Removal done = NOT_AS_CHECKED;
        if (made_as_is(made, e->d_name, st)) {
            KovFolderEntry checked;
            fill_entry(st, &checked);
            done = remove ? remove_checked(::dirfd(d), folder, e->d_name, checked, hooked, others != nullptr)
                          : REMOVAL_FAILED;
        }
        if (done == NOT_AS_CHECKED) {
            foreign = true;
            if (others) others->push_back(e->d_name);
        } else if (done == REMOVAL_FAILED) {
            // One that cannot be removed keeps the folder, which is noted.
            *own_stays = true;
            if (stays) stays->push_back(e->d_name);
        }
    }
    ::closedir(d);
    return foreign;
}

// Removes from the new folder of a replacement that did not take the old
// one's place what the service made there, each entry while it is still as
// made, and then the folder. Anything else (a file another writer saved into
// the folder meanwhile, or one that replaced a made one, or one that came in
// after the look at it) stays, and the folder with it, moved aside out of the
// left-over pattern. The names of what stays go to *others, the own entries
// that could not be removed to *stays, when given (a fatal stop takes no
// memory and names nothing); *kept is where the folder is then. False when
// the folder stays.
bool remove_new_folder(const char* folder, const std::vector<KovFolderEntry>& made, bool hooked,
                       std::vector<std::string>* others, std::vector<std::string>* stays, char* kept, size_t kept_size)
{
    bool own_stays = false;
    kept[0] = '\0';
    bool foreign = sweep_new_folder(folder, made, true, hooked, others, stays, &own_stays);
    if (!foreign) {
        if (::rmdir(folder) == 0 || errno == ENOENT) return true;
        // Something came in after the look, or an own entry stayed: which,
        // the folder tells now.
        if (stays) stays->clear();
        foreign = sweep_new_folder(folder, made, false, hooked, others, stays, &own_stays);
    }
    if (!foreign) return false;
    // The new folder is "<target>" and the marker with six letters or digits.
    char target[4096];
    const size_t len = std::strlen(folder), marker = sizeof kTempPattern - 1;
    const bool named = len > marker && len - marker < sizeof target;
    if (named) {
        std::memcpy(target, folder, len - marker);
        target[len - marker] = '\0';
    }
    if (!named || !move_aside(folder, target, kept, kept_size)) {
        const size_t n = std::min(len, kept_size - 1);
        std::memcpy(kept, folder, n);
        kept[n] = '\0';
    }
    return false;
}

// The names in a folder, without "." and "..", sorted; false (errno the
// reason) when it cannot be read.
bool names_in(const std::string& folder, std::vector<std::string>* names)
{
    DIR* d = ::opendir(folder.c_str());
    if (!d) return false;
    while (const struct dirent* e = ::readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names->push_back(e->d_name);
    ::closedir(d);
    std::sort(names->begin(), names->end());
    return true;
}

// The files of a folder (device and inode), sorted.
std::vector<std::pair<unsigned long long, unsigned long long>> files_of(const std::string& folder)
{
    std::vector<std::pair<unsigned long long, unsigned long long>> files;
    std::vector<std::string> names;
    if (!names_in(folder, &names)) return files;
    for (const std::string& name : names) {
        struct stat st;
        if (::lstat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            files.emplace_back((unsigned long long)st.st_dev, (unsigned long long)st.st_ino);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Judges a crash's left-over folder by its contents: an entry is the
// service's when it is what a folder replacement puts into its new folder, a
// regular file with no other name or a link, of this user and untouched for
// a day, or a second name of a file the target folder holds (an entry carried
// by a link, whose removal loses nothing). A writer at work touches what it
// writes, and a folder replacement fills its folder within seconds. The
// service's go to *own as they are now, the others' names to *others.
void judge_left_over(const std::string& folder, const std::string& target, time_t now, std::vector<KovFolderEntry>* own,
                     std::vector<std::string>* others)
{
    std::vector<std::string> names;
    if (!names_in(folder, &names)) return;
    std::vector<std::pair<unsigned long long, unsigned long long>> carried;
    bool carried_read = false;
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) continue; // gone meanwhile
        bool made = (S_ISLNK(st.st_mode) || (S_ISREG(st.st_mode) && st.st_nlink == 1)) && st.st_uid == ::geteuid() &&
                    now - st.st_mtime >= kStaleSeconds;
        if (!made && S_ISREG(st.st_mode) && st.st_nlink == 2) {
            if (!carried_read) carried = files_of(target);
            carried_read = true;
            made = std::binary_search(carried.begin(), carried.end(),
                                      std::make_pair((unsigned long long)st.st_dev, (unsigned long long)st.st_ino));
        }
        if (!made) {
            others->push_back(name);
            continue;
        }
        KovFolderEntry e;
        fill_entry(st, &e);
        e.name = name;
        own->push_back(e);
    }
}

// Moves a folder that keeps what is not the service's out of the left-over
// pattern (move_aside), and names what it keeps. Where the folder is then
// (its old name when that fails).
std::string keep_folder(const std::string& folder, const std::string& target, const std::vector<std::string>& others,
                        bool exchanged)
{
    std::vector<char> kept(target.size() + 32);
    const std::string where =
        move_aside(folder.c_str(), target.c_str(), kept.data(), kept.size()) ? std::string(kept.data()) : folder;
    for (const std::string& name : others) note_kept(where + "/" + name, where, exchanged);
    return where;
}

// Removes the new folders that a crashed replacement of this folder left
// beside it, with the files and links in them, where they are the service's
// by their contents. A folder that holds anything else (or comes to, while
// it is removed) stays whole, moved out of the left-over pattern, and what
// is not the service's in it is named.
void remove_stale_folders(const std::string& target)
{
    const time_t now = std::time(nullptr);
    for (const KovFolderEntry& left : stale_beside(target, true)) {
        const std::string& folder = left.name;
        std::vector<KovFolderEntry> own;
        std::vector<std::string> others;
        judge_left_over(folder, target, now, &own, &others);
        if (others.empty()) {
            const int dirfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            for (const KovFolderEntry& e : own)
                if (dirfd >= 0 &&
                    remove_checked(dirfd, folder.c_str(), e.name.c_str(), e, false, true) == NOT_AS_CHECKED)
                    others.push_back(e.name);
            if (dirfd >= 0) ::close(dirfd);
        }
        if (others.empty()) {
            if (::rmdir(folder.c_str()) == 0 || errno == ENOENT) continue;
            // What came in meanwhile keeps it; what is left of the service's
            // own alone leaves it removable.
            own.clear();
            judge_left_over(folder, target, now, &own, &others);
            if (others.empty()) {
                note_left_behind(folder);
                continue;
            }
        }
        std::sort(others.begin(), others.end());
        others.erase(std::unique(others.begin(), others.end()), others.end());
        (void)keep_folder(folder, target, others, false);
    }
}

// What an entry is now (not through a link); false when nothing is there.
bool state_of(const std::string& path, KovFolderEntry* e)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return false;
    fill_entry(st, e);
    return true;
}

bool same_entry(const KovFolderEntry& a, const KovFolderEntry& b)
{
    return a.dev == b.dev && a.ino == b.ino && a.size == b.size && a.mode == b.mode && a.mtime_ns == b.mtime_ns &&
           a.ctime_ns == b.ctime_ns;
}

// What the service made in the new folder of a folder replacement under way:
// the entry at path, while it is still the file (dev, ino) made.
void note_made(const std::string& path, unsigned long long dev, unsigned long long ino)
{
    KovFolderEntry e;
    if (!state_of(path, &e) || e.dev != dev || e.ino != ino) return;
    const std::string folder = folder_of(path);
    e.name = path.substr(folder.size() + 1);
    std::lock_guard<std::mutex> lock(g_under_way_mutex);
    const auto it = folder_under_way(folder);
    if (it == folders_under_way().end()) return;
    const auto same =
        std::find_if(it->made.begin(), it->made.end(), [&e](const KovFolderEntry& m) { return m.name == e.name; });
    if (same != it->made.end()) {
        *same = e;
    } else {
        it->made.push_back(e);
    }
}

// The entries of the old folder after the exchange that are not taken, or
// not as taken, into *others; the taken ones as taken into *own (when given).
void judge_old_folder(const std::string& old, const std::vector<KovFolderEntry>& taken,
                      std::vector<KovFolderEntry>* own, std::vector<std::string>* others)
{
    std::vector<std::string> names;
    if (!names_in(old, &names)) return;
    for (const std::string& name : names) {
        KovFolderEntry now;
        if (!state_of(old + "/" + name, &now)) continue; // gone meanwhile
        const auto it =
            std::find_if(taken.begin(), taken.end(), [&name](const KovFolderEntry& e) { return e.name == name; });
        if (it == taken.end() || !same_entry(*it, now)) {
            others->push_back(name);
        } else if (own) {
            now.name = name;
            own->push_back(now);
        }
    }
}

// After the exchange the old folder bears the new one's name: only what the
// caller took is removed from it, each entry while it is still as taken.
// Anything else (also what comes in while it is removed) stays with the
// folder, moved out of the left-over pattern, and is named; a taken entry
// that cannot be removed is named with the folder, or alone where the folder
// is kept for another's.
void drop_old_folder(const std::string& old, const std::string& target, const std::vector<KovFolderEntry>& taken)
{
    std::vector<KovFolderEntry> own;
    std::vector<std::string> others, stays;
    errno = 0;
    judge_old_folder(old, taken, &own, &others);
    if (own.empty() && others.empty() && errno == ENOENT) return;
    const int dirfd = ::open(old.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const KovFolderEntry& e : own) {
        const Removal done =
            dirfd >= 0 ? remove_checked(dirfd, old.c_str(), e.name.c_str(), e, false, true) : REMOVAL_FAILED;
        if (done == NOT_AS_CHECKED) others.push_back(e.name);
        if (done == REMOVAL_FAILED) stays.push_back(e.name);
    }
    if (dirfd >= 0) ::close(dirfd);
    if (others.empty()) {
        if (::rmdir(old.c_str()) == 0 || errno == ENOENT) return;
        own.clear();
        judge_old_folder(old, taken, &own, &others);
        if (others.empty()) {
            note_left_behind(old);
            return;
        }
        stays.clear();
        for (const KovFolderEntry& e : own) stays.push_back(e.name);
    }
    std::sort(others.begin(), others.end());
    others.erase(std::unique(others.begin(), others.end()), others.end());
    const std::string kept = keep_folder(old, target, others, true);
    for (const std::string& name : stays) note_left_behind(kept + "/" + name);
}

// The new folder of a replacement that did not take the old one's place:
// what the service made in it goes (remove_new_folder); what another writer
// put there stays with the folder, each such entry noted. Only what the
// service alone made is named as left behind: the folder when it holds
// nothing else, else each of its own entries that could not be removed.
void drop_new_folder(const std::string& folder)
{
    std::vector<std::string> others, stays;
    std::vector<char> kept(folder.size() + 32);
    if (remove_new_folder(folder.c_str(), made_in(folder), true, &others, &stays, kept.data(), kept.size())) return;
    const std::string where = kept[0] ? std::string(kept.data()) : folder;
    for (std::vector<std::string>* names : {&others, &stays}) {
        std::sort(names->begin(), names->end());
        names->erase(std::unique(names->begin(), names->end()), names->end());
    }
    if (others.empty()) {
        note_left_behind(where);
        return;
    }
    for (const std::string& name : stays) note_left_behind(where + "/" + name);
    for (const std::string& name : others) note_kept(where + "/" + name, where, false, true);
}

// The stream of a replacement while the fault hook is armed: the temporary
// file's descriptor, written in pieces that the hook counts and may fail. A
// failed piece is half written, as on a disk that becomes full.
ssize_t hooked_write(void* cookie, const char* buf, size_t size)
{
    const int fd = int(intptr_t(cookie));
    size_t done = 0;
    while (done < size) {
        const size_t piece = std::min(size - done, size_t(KOV_FAULT_PIECE));
        const bool fails = Kov_Fault_Fails(KOV_FAULT_WRITE);
        const int err = errno;
        const size_t want = fails ? piece / 2 : piece;
        for (size_t put = 0; put < want;) {
            const ssize_t n = ::write(fd, buf + done, want - put);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return ssize_t(done);
            put += size_t(n);
            done += size_t(n);
        }
        if (fails) {
            errno = err;
            return ssize_t(done);
        }
    }
    return ssize_t(done);
}

int hooked_close(void* cookie) { return ::close(int(intptr_t(cookie))); }

FILE* stream_of(int fd)
{
    if (!Kov_Fault_Armed()) return ::fdopen(fd, "wb");
    cookie_io_functions_t io = {nullptr, hooked_write, nullptr, hooked_close};
    FILE* f = ::fopencookie(reinterpret_cast<void*>(intptr_t(fd)), "wb", io);
    if (f) std::setvbuf(f, nullptr, _IOFBF, KOV_FAULT_PIECE);
    return f;
}

} // namespace

int Kov_Replace_Open(const char* name, KovReplacement* r)
{
    if (!r) return KOV_REPLACE_NO_NAME;
    r->f = nullptr;
    r->target.clear();
    r->temp.clear();
    if (!name || !*name) return KOV_REPLACE_NO_NAME;

    std::string path = Kov_Path_Exact(name);
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* named = ::realpath(path.c_str(), nullptr)) {
            path = named;
            std::free(named);
        }
    }
    mode_t mode = usual_mode();
    if (::stat(path.c_str(), &st) == 0) {
        // Only a regular file is replaced: a rename over a device node, a FIFO
        // or a socket (a link to /dev/zero in the file's place) would remove
        // it for every program, where the process may do so.
        if (!S_ISREG(st.st_mode)) return KOV_REPLACE_NO_NAME;
        if ((st.st_mode & 0222) == 0) return KOV_REPLACE_READ_ONLY;
        mode = st.st_mode & 07777;
    }
    r->target = path;
    remove_stale_temps(path);

    // A name of its own, made and opened in one step: no other writer's file
    // is ever taken, removed or written through.
    std::vector<char> name_buf(path.begin(), path.end());
    name_buf.insert(name_buf.end(), kTempPattern, kTempPattern + sizeof kTempPattern);
    const int fd = Kov_Fault_Fails(KOV_FAULT_OPEN) ? -1 : ::mkostemp(name_buf.data(), O_CLOEXEC);
    if (fd < 0) return KOV_REPLACE_NO_TEMP;
    r->temp = name_buf.data();
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        remove_temp(r->temp);
        r->temp.clear();
        return KOV_REPLACE_NO_TEMP;
    }
    r->dev = (unsigned long long)st.st_dev;
    r->ino = (unsigned long long)st.st_ino;
    ::fchmod(fd, mode);
    r->f = stream_of(fd);
    if (!r->f) {
        ::close(fd);
        remove_temp(r->temp);
        r->temp.clear();
        return KOV_REPLACE_NO_TEMP;
    }
    r->fd = fd;
    note_under_way(r);
    return KOV_REPLACE_OK;
}

namespace {

// Kov_Replace_Close; exclusive: the new file takes the name only when no file
// has it (a link to it is made under the name, then its own name is removed).
int close_replacement(KovReplacement* r, int keep, bool exclusive)
{
    if (!r || r->temp.empty()) return KOV_REPLACE_NO_TEMP;
    int rc = keep ? KOV_REPLACE_OK : KOV_REPLACE_FILL_FAILED;
    const bool by_name = r->f == nullptr;
    if (r->f) {
        if (rc == KOV_REPLACE_OK &&
            (std::fflush(r->f) != 0 || std::ferror(r->f) || Kov_Fault_Fails(KOV_FAULT_FLUSH) || ::fsync(r->fd) != 0))
            rc = KOV_REPLACE_WRITE_FAILED;
        // The error of a write or sync that failed is the reason, not what
        // the close meets afterwards.
        const bool failed = rc != KOV_REPLACE_OK;
        const int err = errno;
        if (std::fclose(r->f) != 0 && rc == KOV_REPLACE_OK) rc = KOV_REPLACE_WRITE_FAILED;
        if (failed) errno = err;
        r->f = nullptr;
    } else if (rc == KOV_REPLACE_OK) {
        // Closed by the writer: the data still has to reach the disk.
        const int fd =
            Kov_Fault_Fails(KOV_FAULT_FLUSH) ? -1 : ::open(r->temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) rc = KOV_REPLACE_WRITE_FAILED;
        if (fd >= 0) ::close(fd);
    }
    r->fd = -1;
    // Only the file this replacement wrote takes the target's place; a name
    // that meanwhile names another file is neither renamed nor removed.
    struct stat made;
    const bool ours = still_ours(r, by_name, &made);
    if (rc == KOV_REPLACE_OK && !ours) rc = KOV_REPLACE_RENAME_FAILED;
    bool linked = false;
    if (rc == KOV_REPLACE_OK && Kov_Fault_Fails(KOV_FAULT_RENAME)) rc = KOV_REPLACE_RENAME_FAILED;
    if (rc == KOV_REPLACE_OK && exclusive) {
        // A file system without hard links may still rename without replacing.
        linked = ::link(r->temp.c_str(), r->target.c_str()) == 0;
        if (!linked && (errno == EEXIST ||
                        ::renameat2(AT_FDCWD, r->temp.c_str(), AT_FDCWD, r->target.c_str(), RENAME_NOREPLACE) != 0))
            rc = errno == EEXIST ? KOV_REPLACE_EXISTS : KOV_REPLACE_RENAME_FAILED;
    }
    if (rc == KOV_REPLACE_OK && !exclusive && std::rename(r->temp.c_str(), r->target.c_str()) != 0)
        rc = KOV_REPLACE_RENAME_FAILED;
    if (rc != KOV_REPLACE_OK) {
        const int err = errno;
        if (ours) remove_own_temp(r->temp, made);
        note_done(r->temp);
        r->temp.clear();
        errno = err;
        return rc;
    }
    if (linked) remove_own_temp(r->temp, made); // the file stays under its new name
    note_done(r->temp);
    r->temp.clear();
    // A file put into the new folder of a folder replacement is the service's
    // to remove again when that replacement fails.
    note_made(r->target, (unsigned long long)made.st_dev, (unsigned long long)made.st_ino);
    // The new file stands in the target's place; whether that is on the disk
    // only the folder's sync tells.
    return sync_folder(r->target) ? KOV_REPLACE_OK : KOV_REPLACE_NOT_SYNCED;
}

} // namespace

int Kov_Replace_Close(KovReplacement* r, int keep) { return close_replacement(r, keep, false); }

namespace {

// Runs the caller's fill on the open replacement. A fill that throws has its
// temporary file closed and removed at once, and the exception goes on.
bool fill_or_drop(KovReplacement* r, const std::function<bool(FILE*)>& fill)
{
    try {
        return fill ? fill(r->f) : false;
    } catch (...) {
        (void)Kov_Replace_Close(r, 0);
        throw;
    }
}

} // namespace

int Kov_Replace_File(const char* name, const std::function<bool(FILE*)>& fill)
{
    KovReplacement r;
    const int rc = Kov_Replace_Open(name, &r);
    if (rc != KOV_REPLACE_OK) return rc;
    const bool ok = fill_or_drop(&r, fill);
    return Kov_Replace_Close(&r, ok ? 1 : 0);
}

int Kov_Create_File(const char* name, const std::function<bool(FILE*)>& fill)
{
    if (name && *name) {
        struct stat st;
        if (::lstat(Kov_Path_Exact(name).c_str(), &st) == 0) {
            errno = EEXIST;
            return KOV_REPLACE_EXISTS;
        }
    }
    KovReplacement r;
    const int rc = Kov_Replace_Open(name, &r);
    if (rc != KOV_REPLACE_OK) return rc;
    const bool ok = fill_or_drop(&r, fill);
    return close_replacement(&r, ok ? 1 : 0, true);
}

int Kov_Replace_By_Copy(const char* from, const char* to, size_t limit)
{
    if (!from || !*from) return KOV_REPLACE_FILL_FAILED;
    FILE* in = Kov_Fopen_Within(from, limit); // a larger file is refused before a byte is read
    if (!in) return KOV_REPLACE_FILL_FAILED;
    struct stat st;
    if (::fstat(::fileno(in), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(in);
        return KOV_REPLACE_FILL_FAILED;
    }
    const int rc = Kov_Replace_File(to, [in](FILE* out) {
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
            if (std::fwrite(buf, 1, n, out) != n) return false;
        return !std::ferror(in);
    });
    std::fclose(in);
    return rc;
}

int Kov_Folder_Replace_Open(const char* name, KovFolderReplacement* r)
{
    if (!r) return KOV_REPLACE_NO_NAME;
    r->target.clear();
    r->temp.clear();
    r->taken.clear();
    if (!name || !*name) return KOV_REPLACE_NO_NAME;
    std::string path = Kov_Path(name); // the folder itself, as the host names it
    if (char* named = ::realpath(path.c_str(), nullptr)) {
        path = named; // a link is replaced where it leads
        std::free(named);
    }
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return KOV_REPLACE_NO_NAME;
    if ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0) {
        errno = EACCES;
        return KOV_REPLACE_READ_ONLY;
    }
    remove_stale_folders(path);
    std::vector<char> name_buf(path.begin(), path.end());
    name_buf.insert(name_buf.end(), kTempPattern, kTempPattern + sizeof kTempPattern);
    if (Kov_Fault_Fails(KOV_FAULT_OPEN) || !::mkdtemp(name_buf.data())) return KOV_REPLACE_NO_TEMP;
    ::chmod(name_buf.data(), st.st_mode & 07777);
    r->target = path;
    r->temp = name_buf.data();
    note_folder(r->temp, true);
    return KOV_REPLACE_OK;
}

int Kov_Folder_Replace_Close(KovFolderReplacement* r, int keep)
{
    if (!r || r->temp.empty()) return KOV_REPLACE_NO_TEMP;
    int rc = keep ? KOV_REPLACE_OK : KOV_REPLACE_FILL_FAILED;
    if (rc == KOV_REPLACE_OK) {
        // The new folder's own entries (its files synced themselves): a folder
        // not surely on the disk does not take the old one's place.
        if (!sync_folder(r->temp + "/.")) {
            rc = KOV_REPLACE_WRITE_FAILED;
        } else if (Kov_Fault_Fails(KOV_FAULT_RENAME)) {
            rc = KOV_REPLACE_RENAME_FAILED;
        } else if (Kov_Fault_Share() != KOV_SHARE_NONE
                       ? (errno = EINVAL, true)
                       : ::renameat2(AT_FDCWD, r->temp.c_str(), AT_FDCWD, r->target.c_str(), RENAME_EXCHANGE) != 0) {
            if (errno == EINVAL || errno == ENOSYS) errno = ENOTSUP; // the file system cannot exchange
            rc = KOV_REPLACE_RENAME_FAILED;
        }
    }
    // Either way the name of the new folder now names the folder to drop: the
    // new one that did not take the place, or the old one that gave it up.
    const bool exchanged = rc == KOV_REPLACE_OK;
    int err = errno;
    if (rc == KOV_REPLACE_OK && !sync_folder(r->target)) {
        rc = KOV_REPLACE_NOT_SYNCED;
        err = errno;
    }
    if (exchanged) {
        drop_old_folder(r->temp, r->target, r->taken);
    } else {
        drop_new_folder(r->temp);
    }
    note_folder(r->temp, false);
    r->temp.clear();
    r->taken.clear();
    errno = err;
    return rc;
}

int Kov_Folder_Replace_Made(KovFolderReplacement* r, const char* name)
{
    if (!r || r->temp.empty() || !name || !*name || std::strchr(name, '/') || std::strcmp(name, ".") == 0 ||
        std::strcmp(name, "..") == 0)
        return KOV_REPLACE_NO_NAME;
    const std::string path = r->temp + "/" + name;
    KovFolderEntry e;
    if (!state_of(path, &e)) return KOV_REPLACE_NO_NAME;
    note_made(path, e.dev, e.ino);
    return KOV_REPLACE_OK;
}

int Kov_Folder_Replace_Take(KovFolderReplacement* r, const char* name)
{
    if (!r || r->temp.empty() || !name || !*name || std::strchr(name, '/') || std::strcmp(name, ".") == 0 ||
        std::strcmp(name, "..") == 0)
        return KOV_REPLACE_NO_NAME;
    KovFolderEntry e;
    if (!state_of(r->target + "/" + name, &e)) return KOV_REPLACE_NO_NAME;
    e.name = name;
    const auto it =
        std::find_if(r->taken.begin(), r->taken.end(), [name](const KovFolderEntry& t) { return t.name == name; });
    if (it != r->taken.end()) {
        *it = e;
    } else {
        r->taken.push_back(e);
    }
    return KOV_REPLACE_OK;
}

namespace {

// A copy of the entry at from (a file or a link, st what it is) at to, given
// its permissions, times and, where the process may, its owner and group;
// what it could not keep into *lost, in words.
int copy_entry(const std::string& from, const std::string& to, const struct stat& st, std::vector<std::string>* lost)
{
    if (S_ISLNK(st.st_mode)) {
        std::vector<char> named(4096);
        const ssize_t n = ::readlink(from.c_str(), named.data(), named.size() - 1);
        if (n < 0 || size_t(n) >= named.size() - 1) return KOV_REPLACE_FILL_FAILED;
        named[size_t(n)] = '\0';
        if (::symlink(named.data(), to.c_str()) != 0)
            return errno == EEXIST ? KOV_REPLACE_EXISTS : KOV_REPLACE_WRITE_FAILED;
    } else {
        const int rc = Kov_Replace_By_Copy(from.c_str(), to.c_str());
        if (rc != KOV_REPLACE_OK && rc != KOV_REPLACE_NOT_SYNCED) return rc;
    }
    // The owner first: a change of owner takes special permission bits.
    if (::lchown(to.c_str(), st.st_uid, st.st_gid) != 0) (void)::lchown(to.c_str(), (uid_t)-1, st.st_gid);
    struct stat now;
    if (::lstat(to.c_str(), &now) == 0 && now.st_uid != st.st_uid)
        lost->push_back("der Eigent\xC3\xBCmer (Benutzer " + std::to_string((unsigned long)st.st_uid) + ")");
    if (::lstat(to.c_str(), &now) == 0 && now.st_gid != st.st_gid)
        lost->push_back("die Gruppe (" + std::to_string((unsigned long)st.st_gid) + ")");
    if (!S_ISLNK(st.st_mode) && ::chmod(to.c_str(), st.st_mode & 07777) != 0) lost->push_back("die Zugriffsrechte");
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::utimensat(AT_FDCWD, to.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        lost->push_back("die Zeit der letzten \xC3\x84nderung");
    // Made by the service as it is now: removed again when the replacement fails.
    KovFolderEntry e;
    if (state_of(to, &e)) note_made(to, e.dev, e.ino);
    return KOV_REPLACE_OK;
}

bool plain_name(const char* name)
{
    return name && *name && !std::strchr(name, '/') && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

} // namespace

int Kov_Folder_Replace_Carry(KovFolderReplacement* r, const char* name, const char* as, std::string* not_kept)
{
    if (not_kept) not_kept->clear();
    if (!r || r->temp.empty() || !plain_name(name) || !plain_name(as)) return KOV_REPLACE_NO_NAME;
    const std::string from = r->target + "/" + name, to = r->temp + "/" + as;
    struct stat st;
    if (::lstat(from.c_str(), &st) != 0) return KOV_REPLACE_NO_NAME;
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
        return KOV_REPLACE_NO_NAME;
    }
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return KOV_REPLACE_EXISTS;
    }
    // Taken before it is carried: a change meanwhile keeps it.
    int rc = Kov_Folder_Replace_Take(r, name);
    if (rc != KOV_REPLACE_OK) return rc;
    const auto it =
        std::find_if(r->taken.begin(), r->taken.end(), [name](const KovFolderEntry& t) { return t.name == name; });
    KovFolderEntry linked, now;
    if (!Kov_Fault_Fails(KOV_FAULT_LINK) && ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) == 0) {
        // A second name of the same file keeps all it is. The link changed
        // the entry's own last change: taken anew while it is the file taken.
        if (state_of(to, &linked) && state_of(from, &now) && now.dev == it->dev && now.ino == it->ino &&
            linked.dev == now.dev && linked.ino == now.ino) {
            now.name = name;
            *it = now;
        }
        note_made(to, linked.dev, linked.ino);
        return KOV_REPLACE_OK;
    }
    if (errno == EEXIST) return KOV_REPLACE_EXISTS;
    // The folder refuses a second name (another file system, another user's
    // file where the system protects links, a share without them): a copy.
    if (::lstat(from.c_str(), &st) != 0) return KOV_REPLACE_NO_NAME;
    std::vector<std::string> lost;
    rc = copy_entry(from, to, st, &lost);
    if (rc == KOV_REPLACE_OK && not_kept) {
        for (size_t i = 0; i < lost.size(); ++i)
            *not_kept += (i == 0 ? "" : i + 1 == lost.size() ? " und " : ", ") + lost[i];
    }
    return rc;
}

bool Kov_Entry_State(const char* name, KovFolderEntry* e)
{
    if (!name || !*name || !e) return false;
    e->name = Kov_Path_Exact(name);
    return state_of(e->name, e);
}

bool Kov_Same_Entry(const KovFolderEntry& a, const KovFolderEntry& b) { return same_entry(a, b); }

int Kov_Remove_Entry(const char* name, const KovFolderEntry* as_seen)
{
    if (!name || !*name) return KOV_REPLACE_NO_NAME;
    const std::string path = Kov_Path_Exact(name);
    KovFolderEntry now;
    if (!state_of(path, &now)) return KOV_REPLACE_NO_NAME;
    if (S_ISDIR(now.mode)) {
        errno = EISDIR;
        return KOV_REPLACE_NO_NAME;
    }
    if (as_seen && !same_entry(*as_seen, now)) {
        errno = ESTALE;
        return KOV_REPLACE_EXISTS;
    }
    switch (remove_checked_path(path.c_str(), now, false, true)) {
        case REMOVED: return KOV_REPLACE_OK;
        case REMOVAL_GONE: errno = ENOENT; return KOV_REPLACE_NO_NAME;
        case NOT_AS_CHECKED: errno = ESTALE; return KOV_REPLACE_EXISTS;
        default: return KOV_REPLACE_RENAME_FAILED;
    }
}

int Kov_Remove_File(const char* name, const KovFolderEntry* as_seen)
{
    if (!name || !*name) return KOV_REPLACE_NO_NAME;
    const std::string path = Kov_Path_Exact(name);
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return KOV_REPLACE_NO_NAME;
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return KOV_REPLACE_NO_NAME;
    }
    if (Kov_Fault_Fails(KOV_FAULT_RENAME)) return KOV_REPLACE_RENAME_FAILED;
    const int rc = Kov_Remove_Entry(path.c_str(), as_seen);
    if (rc != KOV_REPLACE_OK) return rc;
    return sync_folder(path) ? KOV_REPLACE_OK : KOV_REPLACE_NOT_SYNCED;
}

int Kov_Rename_File(const char* from, const char* to)
{
    if (!from || !*from || !to || !*to) return KOV_REPLACE_NO_NAME;
    const std::string source = Kov_Path_Exact(from), target = Kov_Path_Exact(to);
    struct stat st;
    if (::lstat(source.c_str(), &st) != 0) return KOV_REPLACE_NO_NAME;
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return KOV_REPLACE_NO_NAME;
    }
    if (::lstat(target.c_str(), &st) == 0) {
        errno = EEXIST;
        return KOV_REPLACE_EXISTS;
    }
    if (Kov_Fault_Fails(KOV_FAULT_RENAME)) return KOV_REPLACE_RENAME_FAILED;
    const bool share = Kov_Fault_Share() != KOV_SHARE_NONE;
    if (share || ::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
        if (!share && errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
            return errno == EEXIST ? KOV_REPLACE_EXISTS : KOV_REPLACE_RENAME_FAILED;
        // A file system that cannot rename without replacing (a network
        // share) still makes a name only where none is: a second name, then
        // the first one goes while it is still that file (one another program
        // put there meanwhile stays: the file has its new name all the same).
        // Where that fails, the second name goes again.
        if (::link(source.c_str(), target.c_str()) != 0)
            return errno == EEXIST ? KOV_REPLACE_EXISTS : KOV_REPLACE_RENAME_FAILED;
        KovFolderEntry linked;
        const bool made = state_of(target, &linked);
        if ((made ? remove_checked_path(source.c_str(), linked, false, true) : REMOVAL_FAILED) == REMOVAL_FAILED) {
            const int err = errno;
            if (!made || remove_checked_path(target.c_str(), linked, false, true) != REMOVED) note_left_behind(target);
            errno = err;
            return KOV_REPLACE_RENAME_FAILED;
        }
    }
    return sync_folder(target) ? KOV_REPLACE_OK : KOV_REPLACE_NOT_SYNCED;
}

std::vector<std::string> Kov_Replace_Take_Left_Behind()
{
    std::lock_guard<std::mutex> lock(g_left_mutex);
    std::vector<std::string> names;
    names.swap(left_behind());
    return names;
}

std::vector<KovKept> Kov_Replace_Take_Kept()
{
    std::lock_guard<std::mutex> lock(g_left_mutex);
    std::vector<KovKept> kept;
    kept.swap(kept_entries());
    return kept;
}

void Kov_Replace_Abandon_All()
{
    // The stop may come from inside a replacement that holds the lock: the
    // list is then read without it, as the process ends anyway.
    // Each is removed only as far as it is still what the service made: no
    // memory is taken, and nothing is named, as the process ends next.
    const bool locked = g_under_way_mutex.try_lock();
    for (const TempUnderWay& temp : under_way()) {
        struct stat st;
        if (::lstat(temp.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (unsigned long long)st.st_dev != temp.dev ||
            (unsigned long long)st.st_ino != temp.ino)
            continue;
        KovFolderEntry checked;
        fill_entry(st, &checked);
        (void)remove_checked_path(temp.path.c_str(), checked, false, false);
    }
    for (const FolderUnderWay& folder : folders_under_way()) {
        char kept[4096];
        (void)remove_new_folder(folder.folder.c_str(), folder.made, false, nullptr, nullptr, kept, sizeof kept);
    }
    if (locked) g_under_way_mutex.unlock();
}

const char* Kov_Replace_Text(int rc)
{
    switch (rc) {
        case KOV_REPLACE_OK: return "ersetzt";
        case KOV_REPLACE_NO_NAME:
            return "es ist kein Dateiname angegeben, oder unter dem Namen steht ein Ordner oder keine gewöhnliche "
                   "Datei";
        case KOV_REPLACE_READ_ONLY: return "die Datei ist schreibgeschützt";
        case KOV_REPLACE_NO_TEMP: return "neben der Datei kann keine temporäre Datei angelegt werden";
        case KOV_REPLACE_FILL_FAILED: return "der neue Inhalt konnte nicht erstellt werden";
        case KOV_REPLACE_WRITE_FAILED: return "die neue Datei konnte nicht vollständig geschrieben werden";
        case KOV_REPLACE_RENAME_FAILED: return "die neue Datei konnte nicht an die Stelle der alten treten";
        case KOV_REPLACE_EXISTS: return "eine Datei dieses Namens gibt es schon";
        case KOV_REPLACE_BUSY: return "ein anderes Fenster oder Programm speichert gerade im selben Ordner";
        case KOV_REPLACE_NOT_SYNCED:
            return "die neue Datei steht an der Stelle der alten, doch der Datenträger meldet beim Sichern des "
                   "Ordners einen Fehler: sie ist womöglich nicht auf dem Datenträger";
        case KOV_REPLACE_STOPPED: return "das Warten auf ein anderes Fenster oder Programm wurde abgebrochen";
        default: return "der Grund ist nicht bekannt";
    }
}

// ---- the lock of a folder ------------------------------------------------------------

namespace {

const int kLockWaitMs = 10000;
const int kLockPollMs = 5;
int g_lock_wait_ms = kLockWaitMs;
KovFolderLockWaiter* g_waiter = nullptr; // never freed: a stop may come while statics are torn down
std::vector<std::string>* g_told_unguarded = nullptr;

// The lock file of a folder where the folder itself takes no lock: a name of
// the service's own that no user gives and the service never removes (two
// writers could then lock two different files of that name).
const char kLockFileName[] = ".~kovsperre~";

// The folder, from the root, in which the service replaces the file `name`.
std::string replaced_folder(const std::string& name)
{
    std::string path = Kov_Path_Exact(name.c_str());
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* named = ::realpath(path.c_str(), nullptr)) {
            path = named;
            std::free(named);
        }
    }
    char* folder = ::realpath(folder_of(path).c_str(), nullptr);
    if (!folder) return std::string();
    const std::string canonical(folder);
    std::free(folder);
    return canonical;
}

// One try of the lock on fd: 0 when taken, EWOULDBLOCK while another writer
// holds it, else the error of a file system that refuses it. The first try
// on a descriptor meets the share a test pretends (kovfault.h).
int try_lock(int fd, bool first, bool folder_fd)
{
    if (first && Kov_Fault_Share() == KOV_SHARE_NO_LOCKS) return ENOLCK;
    if (first && Kov_Fault_Share() == KOV_SHARE_NFS && folder_fd) return EBADF;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    return errno == EINTR ? EWOULDBLOCK : errno;
}

// A descriptor on which the folder's lock is taken, with its first try in
// *tried: the folder itself (opened for reading), or where that is refused (a
// network share, where flock needs a file open for writing) the service's
// lock file in it. -1 when the folder takes no lock either way.
int lock_descriptor(const std::string& folder, int* tried)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    *tried = fd >= 0 ? try_lock(fd, true, true) : errno;
    if (fd >= 0 && (*tried == 0 || *tried == EWOULDBLOCK)) return fd;
    if (fd >= 0) ::close(fd);
    // Never truncated, never followed through a link, never written: a file
    // of that name that is not a plain file is no lock.
    const std::string lock_file = folder + "/" + kLockFileName;
    fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        fd = -1;
        errno = EINVAL;
    }
    *tried = fd >= 0 ? try_lock(fd, true, false) : errno;
    if (fd >= 0 && (*tried == 0 || *tried == EWOULDBLOCK)) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

} // namespace

bool Kov_Folder_Lock_Waited_Whole(int64_t start_ms, int64_t now_ms, int wait_ms)
{
    // The clock counts whole milliseconds: a reading past start + wait is the
    // first one after which the whole wait has surely passed.
    return now_ms > start_ms + wait_ms;
}

KovFolderLock::KovFolderLock(const std::vector<std::string>& files, int wait_ms)
{
    if (wait_ms < 0) wait_ms = g_lock_wait_ms;
    std::vector<std::string> folders;
    for (const std::string& file : files) {
        const std::string folder = replaced_folder(file);
        if (!folder.empty()) folders.push_back(folder);
    }
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const std::string& folder : folders) {
        int tried = 0;
        const int fd = lock_descriptor(folder, &tried);
        if (fd < 0) {
            unguarded_.push_back(folder);
            continue;
        }
        if (tried == EWOULDBLOCK && !wait_for(fd, folder, wait_ms)) {
            ::close(fd);
            for (const int held : fds_) ::close(held); // releases them
            fds_.clear();
            unguarded_.clear();
            busy_folder_ = folder;
            return;
        }
        fds_.push_back(fd);
    }
}

bool KovFolderLock::wait_for(int fd, const std::string& folder, int wait_ms)
{
    const int64_t start = Kov_Clock_Ms();
    KovFolderLockWaiter* waiter = g_waiter && *g_waiter ? g_waiter : nullptr;
    bool go_on = waiter ? (*waiter)(folder, 0, wait_ms) : true;
    bool locked = false;
    while (go_on && !locked) {
        if (Kov_Folder_Lock_Waited_Whole(start, Kov_Clock_Ms(), wait_ms)) break;
        KOVSleep(kLockPollMs);
        const int tried = try_lock(fd, false, false);
        if (tried == 0) {
            locked = true;
        } else if (tried != EWOULDBLOCK) {
            break; // the holder's lock changed under the share: no more to wait for
        } else if (waiter) {
            go_on = (*waiter)(folder, int(Kov_Clock_Ms() - start), wait_ms);
        }
    }
    if (waiter) (*waiter)(folder, -1, wait_ms);
    stopped_ = !go_on;
    return locked;
}

KovFolderLock::~KovFolderLock()
{
    for (const int fd : fds_) ::close(fd); // releases the lock
}

std::string KovFolderLock::unguarded_to_tell() const
{
    if (!g_told_unguarded) g_told_unguarded = new std::vector<std::string>;
    std::string text;
    for (const std::string& folder : unguarded_) {
        if (std::find(g_told_unguarded->begin(), g_told_unguarded->end(), folder) != g_told_unguarded->end()) continue;
        g_told_unguarded->push_back(folder);
        if (!text.empty()) text += " ";
        text += "Im Ordner \xE2\x80\x9E" + folder +
                "\xE2\x80\x9C l\xC3\xA4sst sich keine Sperre setzen (ein Netzlaufwerk ohne Sperren?): zwei "
                "Fenster oder Programme, die dort zugleich speichern, sind nicht gegeneinander gesch\xC3\xBCtzt, "
                "und eines kann ersetzen, was das andere eben gespeichert hat.";
    }
    return text;
}

void Kov_Folder_Lock_Set_Wait(int ms) { g_lock_wait_ms = ms < 0 ? kLockWaitMs : ms; }

void Kov_Folder_Lock_Set_Waiter(KovFolderLockWaiter waiter)
{
    if (!g_waiter) g_waiter = new KovFolderLockWaiter;
    *g_waiter = std::move(waiter);
}

namespace {

// Never freed, as the waiter: a wait may come while statics are torn down.
std::string& act_title()
{
    static std::string* title = new std::string("Speichern");
    return *title;
}

std::string& act_subject()
{
    static std::string* subject = new std::string("Das Speichern");
    return *subject;
}

} // namespace

KovFolderLockAct::KovFolderLockAct(std::string title, std::string subject)
    : title_before_(std::move(act_title())), subject_before_(std::move(act_subject()))
{
    act_title() = std::move(title);
    act_subject() = std::move(subject);
}

KovFolderLockAct::~KovFolderLockAct()
{
    act_title() = std::move(title_before_);
    act_subject() = std::move(subject_before_);
}

const std::string& KovFolderLockAct::title() { return act_title(); }

const std::string& KovFolderLockAct::subject() { return act_subject(); }

void Kov_Folder_Lock_Reset_Told()
{
    if (g_told_unguarded) g_told_unguarded->clear();
}
