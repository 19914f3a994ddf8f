// Replacing a file through a complete temporary copy beside it, and the
// checked removal and rename of a file.
#include "platform/kovreplace.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/kovfault.h"
#include "platform/kovhost.h"
#include "platform/kovpath.h"

namespace {

// Forces the folder's entries (a rename into it) to the disk. False (errno
// the error) when the disk reports a failure, and when the folder cannot be
// opened for the sync (too many files open, no rights): what the rename did
// may not be on the disk, and a sync that did not happen is never called
// done. Only where the file system cannot sync a folder at all (fsync refuses
// it: EINVAL, EROFS, ENOTSUP, EBADF) is there nothing more to do, and the
// rename stands. Under the test hook opening the folder is a "diropen", the
// sync a "dirsync".
bool sync_folder(const std::string& path)
{
    const int fd = Kov_Fault_Fails(KOV_FAULT_DIROPEN)
                       ? -1
                       : ::open(Kov_Folder_Of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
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

// A replacement's temporary file is "<target>.~kovtmp~XXXXXX": a marker
// that no user types, then mkstemp's six letters and digits. A user's own
// copies beside the target ("<target>.bak001", "<target>.v2cop1") never bear
// the marker.
const char kTempPattern[] = ".~kovtmp~XXXXXX";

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

// ---- the removal of a checked entry ----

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
    const size_t marker = sizeof KOV_ASIDE_MARKER - 1;
    const bool whole = std::strlen(name) + marker + KOV_OWN_SUFFIX < std::min(size, size_t(NAME_MAX));
    size_t n = 0;
    const auto put = [&](const char* s) {
        for (; *s != '\0' && n + 1 < size; ++s) buf[n++] = *s;
    };
    if (whole) put(name);
    put(KOV_ASIDE_MARKER);
    for (size_t i = 0; i < KOV_OWN_SUFFIX && n + 1 < size; ++i) {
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
    if (Kov_Fault_Fails(KOV_FAULT_LINK) || ::linkat(dirfd, priv, dirfd, name, 0) != 0) return false;
    ::unlinkat(dirfd, priv, 0);
    return true;
}

// Whether the entry st, which a rename of ours just moved within the folder
// (folder: the folder as it is now), was changed since: the rename gave the
// entry and its folder one change time, and a write into the entry (an edit
// in place with its time set back too) moves the entry's past it. A change
// of the folder after that edit hides it again; it never makes an entry
// look changed that was not.
bool changed_since_moved(const struct stat& st, const struct stat& folder)
{
    return ns_of(st.st_ctim) > ns_of(folder.st_ctim);
}

// Whether the entry is the one checked: the same file, of the same kind,
// size and last write, not written into since the rename to the private
// name (dirfd: its folder), which moved its own change time.
bool is_as_checked(int dirfd, const struct stat& st, const KovFolderEntry& checked)
{
    struct stat folder;
    return (unsigned long long)st.st_dev == checked.dev && (unsigned long long)st.st_ino == checked.ino &&
           (st.st_mode & S_IFMT) == (checked.mode & S_IFMT) && (unsigned long long)st.st_size == checked.size &&
           ns_of(st.st_mtim) == checked.mtime_ns && !(::fstat(dirfd, &folder) == 0 && changed_since_moved(st, folder));
}

enum Removal { REMOVED, REMOVAL_GONE, NOT_AS_CHECKED, REMOVAL_FAILED };

// The one way the service removes an entry (a file or a link): entry `name`
// of the folder open as dirfd (its path `folder`) goes only when it is the
// one checked (`checked`: what it was then), never a name after the check.
// It is moved to a private name in the same folder, replacing nothing,
// looked at there, and only then removed. Another entry found there (a file
// a program put in its place after the check) goes back under its name,
// replacing nothing, and so does one whose removal fails; where its name was
// taken again meanwhile it stays under the private name, noted when `note`
// with the name it had (and, where it is the entry checked, the removal's
// error: it is not another file, and it was not removed).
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
    Kov_Fault_Aside_Step(path);
    struct stat st;
    const bool as_checked = ::fstatat(dirfd, priv, &st, AT_SYMLINK_NOFOLLOW) == 0 && is_as_checked(dirfd, st, checked);
    if (as_checked && !(hooked && Kov_Fault_Fails(KOV_FAULT_UNLINK)) && ::unlinkat(dirfd, priv, 0) == 0) return REMOVED;
    const int err = as_checked ? errno : ESTALE;
    if (!move_back(dirfd, priv, name) && note) {
        char aside[PATH_MAX];
        join_path(folder, priv, aside, sizeof aside);
        Kov_Note_Kept(aside, folder, path, as_checked ? err : 0);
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
    if ((Kov_Fault_Fails(KOV_FAULT_UNLINK) || ::unlink(path.c_str()) != 0) && errno != ENOENT)
        Kov_Note_Left_Behind(path);
    errno = err;
}

// Removes the temporary file of a replacement while it is the file `made`
// (what the name named when it was checked); what cannot be removed is noted.
void remove_own_temp(const std::string& path, const struct stat& made)
{
    const int err = errno;
    KovFolderEntry checked;
    fill_entry(made, &checked);
    if (remove_checked_path(path.c_str(), checked, true, true) == REMOVAL_FAILED) Kov_Note_Left_Behind(path);
    errno = err;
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

// The temporary file of a replacement under way took another name of its own.
void note_renamed_under_way(const std::string& temp, const std::string& now)
{
    std::lock_guard<std::mutex> lock(g_under_way_mutex);
    for (TempUnderWay& t : under_way())
        if (t.path == temp) t.path = now;
}

void note_done(const std::string& temp)
{
    std::lock_guard<std::mutex> lock(g_under_way_mutex);
    std::vector<TempUnderWay>& temps = under_way();
    const auto it = std::find_if(temps.begin(), temps.end(), [&temp](const TempUnderWay& t) { return t.path == temp; });
    if (it != temps.end()) temps.erase(it);
}

// The folder whose left-overs a caller named and holds (KovLeftOverNamed),
// under g_under_way_mutex as the rest of the service's process-wide state.
std::string g_named_folder;

// Names what stands under the service's names beside the entry at path
// (platform/kovleftover.h), but for the temporary files of this process's
// replacements under way; not in a folder a caller named so already.
void note_left_over_of(const std::string& path)
{
    std::vector<std::string> made_here;
    {
        std::lock_guard<std::mutex> lock(g_under_way_mutex);
        if (!g_named_folder.empty() && Kov_Folder_Of(path) == g_named_folder) return;
        for (const TempUnderWay& t : under_way()) made_here.push_back(t.path);
    }
    Kov_Note_Left_Over_Beside(path, made_here);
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
    note_left_over_of(path);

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

// Whether st is the file e describes: the same file, size and last change;
// with ctime also the same change of its inode. An edit in place whose
// writer sets the modification time back keeps the size and that time, but
// not the change time, which no program sets. Any rename moves the change
// time too, so it is compared only on a file that no rename of ours moved,
// and only where the caller knows it (an identity without one, 0, is of a
// caller whose files another run may rename, as a renumbering does).
bool same_file(const struct stat& st, const KovFolderEntry& e, bool ctime)
{
    return (unsigned long long)st.st_dev == e.dev && (unsigned long long)st.st_ino == e.ino &&
           (unsigned long long)st.st_size == e.size && ns_of(st.st_mtim) == e.mtime_ns &&
           (!ctime || e.ctime_ns == 0 || ns_of(st.st_ctim) == e.ctime_ns);
}

// Moves the complete new file of r (r->temp) to a private name of the target
// ("<target>.~kovweg~XXXXXX", replacing nothing) right before the exchange,
// so that what the exchange puts out of the name stands at once under a
// name that says it stood under the target, however the run ends next: a
// kill after the exchange leaves another program's file named as what stood
// there, never as a save of ours. Only a kill in the microseconds between
// this move and the exchange leaves the new file itself under that name,
// which says more of it than it is but keeps it. False (errno) when the file
// system cannot rename without replacing: the exchange is then not tried.
bool put_aside_for_exchange(KovReplacement* r)
{
    const std::string folder = Kov_Folder_Of(r->target);
    const std::string base = r->target.substr(r->target.rfind('/') + 1);
    char priv[NAME_MAX + 1];
    for (int attempt = 0; attempt < 64; ++attempt) {
        private_name(base.c_str(), priv, sizeof priv);
        const std::string aside = (folder == "/" ? std::string() : folder) + "/" + priv;
        if (::renameat2(AT_FDCWD, r->temp.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            note_renamed_under_way(r->temp, aside);
            r->temp = aside;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

// What an exchange put out of the target and under r->temp (`out` as it was
// looked at there) is the file read: it goes, while it is still as looked at,
// its change time too (no rename of ours moved it since the look, which
// asked for it, so a write after the look moves it visibly). It already
// stands under a private name of the service's, and is removed there. An
// edit another program wrote into it in place after the exchange, with its
// time set back too, is kept under that name and named in this run.
void drop_displaced(const KovReplacement* r, const struct stat& out)
{
    Kov_Fault_Removal_Step(r->temp.c_str());
    KovFolderEntry old;
    fill_entry(out, &old);
    struct stat st;
    if (::lstat(r->temp.c_str(), &st) != 0) return; // gone meanwhile
    if (!same_file(st, old, true) || !S_ISREG(st.st_mode)) {
        Kov_Note_Kept(r->temp, Kov_Folder_Of(r->target), r->target, 0, KOV_DISPLACED_EDITED);
        return;
    }
    // Under the test hook an unlink: one refused leaves it there, named.
    if ((Kov_Fault_Fails(KOV_FAULT_UNLINK) || ::unlink(r->temp.c_str()) != 0) && errno != ENOENT)
        Kov_Note_Left_Behind(r->temp);
}

// The exchange put another program's file out of the target (under r->temp,
// `out` as it was looked at there): the two change places again, and what
// the exchange back brought out is looked at. KOV_REPLACE_EXISTS (ESTALE,
// *now what stands under the name) when the other program's file is back
// and the new file out again (removed while it is still the new file; a
// third file that came out instead stays there, named). Where the exchange
// back fails, the new file stands under the name and the result is
// KOV_REPLACE_OK: the other program's file stays under the private name,
// named as what it is with the reason of the failure.
int exchange_back(KovReplacement* r, const struct stat& out, KovFolderEntry* now, bool* temp_ours)
{
    const std::string folder = Kov_Folder_Of(r->target);
    if (Kov_Fault_Fails(KOV_FAULT_RENAME) ||
        ::renameat2(AT_FDCWD, r->temp.c_str(), AT_FDCWD, r->target.c_str(), RENAME_EXCHANGE) != 0) {
        Kov_Note_Kept(r->temp, folder, r->target, errno, KOV_DISPLACED_OTHERS);
        return KOV_REPLACE_OK;
    }
    struct stat back;
    if (::lstat(r->temp.c_str(), &back) == 0 && (unsigned long long)back.st_dev == r->dev &&
        (unsigned long long)back.st_ino == r->ino) {
        *temp_ours = true; // the new file, removed by the caller
    } else if (::lstat(r->temp.c_str(), &back) == 0) {
        // A third program renamed its file into the name meanwhile (over the
        // new file): it came out instead and stays, named.
        Kov_Note_Kept(r->temp, folder, r->target, 0, KOV_DISPLACED_OTHERS);
    }
    *now = KovFolderEntry();
    struct stat st;
    if (::lstat(r->target.c_str(), &st) == 0)
        fill_entry(st, now);
    else
        fill_entry(out, now);
    errno = ESTALE;
    return KOV_REPLACE_EXISTS;
}

// The complete new file of r takes the target's place only where the target
// is still the file read (Kov_Replace_Read_File): the name is looked at, then
// the two change places in one step and what came out is looked at; another
// program's file goes back. *temp_ours: r->temp still names the new file (to
// be removed on a failure). *now: the identity of what stands under the name
// when it is not the file read.
int exchange_into(KovReplacement* r, const KovFolderEntry& read, KovFolderEntry* now, bool* temp_ours)
{
    const char* target = r->target.c_str();
    struct stat out;
    const auto changed = [&](int err) {
        *now = KovFolderEntry();
        if (::lstat(target, &out) == 0) fill_entry(out, now);
        errno = err;
        return KOV_REPLACE_EXISTS;
    };
    // The file read, edited in place since with its time set back, is seen
    // here by its change time; only an edit in the microseconds from here to
    // the exchange would pass, which no editor's save fits into.
    if (::lstat(target, &out) != 0) return changed(ENOENT);
    if (!S_ISREG(out.st_mode) || !same_file(out, read, true)) return changed(ESTALE);
    if (Kov_Fault_Fails(KOV_FAULT_RENAME)) return KOV_REPLACE_RENAME_FAILED;
    const bool share = Kov_Fault_Share() != KOV_SHARE_NONE;
    if (!share && put_aside_for_exchange(r)) {
        const char* temp = r->temp.c_str();
        if (::renameat2(AT_FDCWD, temp, AT_FDCWD, target, RENAME_EXCHANGE) == 0) {
            *temp_ours = false; // the private name holds what was displaced
            // The file read, as the look before the exchange knew it; its
            // change time, which the exchange moved, not past the folder's.
            struct stat folder;
            if (::lstat(temp, &out) == 0 && S_ISREG(out.st_mode) && same_file(out, read, false) &&
                !(::stat(Kov_Folder_Of(r->target).c_str(), &folder) == 0 && changed_since_moved(out, folder))) {
                drop_displaced(r, out);
                return KOV_REPLACE_OK;
            }
            // What came out and went at once cannot be looked at: the new file stands.
            if (::lstat(temp, &out) != 0) return KOV_REPLACE_OK;
            return exchange_back(r, out, now, temp_ours);
        }
        // Removed between the look and the exchange: nothing stands there.
        if (errno == ENOENT && ::lstat(temp, &out) == 0) return changed(ENOENT);
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return KOV_REPLACE_RENAME_FAILED;
    } else if (!share && errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return KOV_REPLACE_RENAME_FAILED;
    }
    // No exchange on this file system: the narrowest check it allows, a look
    // at the name right before the rename. What another program renames in
    // between that look and the rename (microseconds) is still replaced.
    if (::lstat(target, &out) != 0 || !S_ISREG(out.st_mode) || !same_file(out, read, true)) return changed(ESTALE);
    return std::rename(r->temp.c_str(), target) == 0 ? KOV_REPLACE_OK : KOV_REPLACE_RENAME_FAILED;
}

// Whether link's error says that the file system makes no second names at
// all (FAT, some shares), rather than that this one failed.
bool no_hard_links(int err) { return err == EPERM || err == ENOTSUP || err == EOPNOTSUPP || err == ENOSYS; }

// The complete new file of r takes its name only where no file has it: a
// second name (*linked), or on a file system without hard links a rename
// that replaces nothing. KOV_REPLACE_EXISTS where the name is taken, else
// KOV_REPLACE_RENAME_FAILED with errno the link's error (the disk's), never
// the error of a fall-back that a share refuses (EINVAL) in its place. Under
// the test hook a "link"; a pretended share refuses the rename as NFS does.
int take_new_name(const KovReplacement* r, bool* linked)
{
    *linked = !Kov_Fault_Fails(KOV_FAULT_LINK) && ::link(r->temp.c_str(), r->target.c_str()) == 0;
    if (*linked) return KOV_REPLACE_OK;
    const int err = errno;
    if (err == EEXIST) return KOV_REPLACE_EXISTS;
    if (!no_hard_links(err)) return KOV_REPLACE_RENAME_FAILED;
    const bool share = Kov_Fault_Share() != KOV_SHARE_NONE;
    if (share) errno = EINVAL;
    if (!share && ::renameat2(AT_FDCWD, r->temp.c_str(), AT_FDCWD, r->target.c_str(), RENAME_NOREPLACE) == 0)
        return KOV_REPLACE_OK;
    if (errno == EEXIST) return KOV_REPLACE_EXISTS;
    // A rename the file system cannot do without replacing says nothing of
    // the link's failure: the link's error is the reason.
    if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) errno = err;
    return KOV_REPLACE_RENAME_FAILED;
}

// Kov_Replace_Close; exclusive: the new file takes the name only when no file
// has it (a link to it is made under the name, then its own name is removed);
// read: only where the name still names that file (exchange_into), *now then
// the identity of the file written (or of the other program's file).
int close_replacement(KovReplacement* r, int keep, bool exclusive, const KovFolderEntry* read = nullptr,
                      KovFolderEntry* now = nullptr)
{
    if (!r || r->temp.empty()) return KOV_REPLACE_NO_TEMP;
    int rc = keep ? KOV_REPLACE_OK : KOV_REPLACE_FILL_FAILED;
    const bool by_name = r->f == nullptr;
    if (r->f) {
        if (rc == KOV_REPLACE_OK &&
            (std::fflush(r->f) != 0 || std::ferror(r->f) || Kov_Fault_Fails(KOV_FAULT_FLUSH) || ::fsync(r->fd) != 0))
            rc = KOV_REPLACE_WRITE_FAILED;
        // The identity of the file written, from its own descriptor.
        struct stat written;
        if (rc == KOV_REPLACE_OK && now && ::fstat(r->fd, &written) == 0) fill_entry(written, now);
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
    // A replacement of the file read counts its rename where it has looked
    // at the name (exchange_into).
    if (rc == KOV_REPLACE_OK && !read && Kov_Fault_Fails(KOV_FAULT_RENAME)) rc = KOV_REPLACE_RENAME_FAILED;
    if (rc == KOV_REPLACE_OK && exclusive) rc = take_new_name(r, &linked);
    bool temp_ours = ours;
    if (rc == KOV_REPLACE_OK && read) {
        const KovFolderEntry written = *now;
        // Its renames moved the new file's change time: its identity is
        // taken again from a descriptor of its own, opened before them.
        const int fd = ::open(r->temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        rc = exchange_into(r, *read, now, &temp_ours);
        struct stat st;
        if (rc == KOV_REPLACE_OK) *now = written;
        if (rc == KOV_REPLACE_OK && fd >= 0 && ::fstat(fd, &st) == 0 && (unsigned long long)st.st_ino == written.ino &&
            (unsigned long long)st.st_dev == written.dev)
            fill_entry(st, now);
        if (fd >= 0) {
            const int err = errno;
            ::close(fd);
            errno = err;
        }
    } else if (rc == KOV_REPLACE_OK && !exclusive && std::rename(r->temp.c_str(), r->target.c_str()) != 0) {
        rc = KOV_REPLACE_RENAME_FAILED;
    }
    if (rc != KOV_REPLACE_OK) {
        const int err = errno;
        if (temp_ours) remove_own_temp(r->temp, made);
        note_done(r->temp);
        r->temp.clear();
        errno = err;
        return rc;
    }
    if (linked) remove_own_temp(r->temp, made); // the file stays under its new name
    note_done(r->temp);
    r->temp.clear();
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

int Kov_Replace_Read_File(const char* name, const KovFolderEntry& read, const std::function<bool(FILE*)>& fill,
                          KovFolderEntry* now)
{
    KovFolderEntry written;
    KovReplacement r;
    const int rc = Kov_Replace_Open(name, &r);
    if (rc != KOV_REPLACE_OK) return rc;
    const bool ok = fill_or_drop(&r, fill);
    const int done = close_replacement(&r, ok ? 1 : 0, false, &read, &written);
    if (now) *now = written;
    return done;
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

bool Kov_Entry_State(const char* name, KovFolderEntry* e)
{
    if (!name || !*name || !e) return false;
    e->name = Kov_Path_Exact(name);
    return state_of(e->name, e);
}

namespace {

// Kov_Remove_Entry; hooked: the removal's unlink counts under the test hook.
int remove_entry(const std::string& path, const KovFolderEntry* as_seen, bool hooked)
{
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
    switch (remove_checked_path(path.c_str(), now, hooked, true)) {
        case REMOVED: return KOV_REPLACE_OK;
        case REMOVAL_GONE: errno = ENOENT; return KOV_REPLACE_NO_NAME;
        case NOT_AS_CHECKED: errno = ESTALE; return KOV_REPLACE_EXISTS;
        default: return KOV_REPLACE_RENAME_FAILED;
    }
}

} // namespace

int Kov_Remove_Entry(const char* name, const KovFolderEntry* as_seen)
{
    if (!name || !*name) return KOV_REPLACE_NO_NAME;
    return remove_entry(Kov_Path_Exact(name), as_seen, false);
}

int Kov_Remove_File(const char* name, const KovFolderEntry* as_seen, int sync)
{
    if (!name || !*name) return KOV_REPLACE_NO_NAME;
    const std::string path = Kov_Path_Exact(name);
    note_left_over_of(path);
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return KOV_REPLACE_NO_NAME;
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return KOV_REPLACE_NO_NAME;
    }
    if (Kov_Fault_Fails(KOV_FAULT_RENAME)) return KOV_REPLACE_RENAME_FAILED;
    const int rc = remove_entry(path, as_seen, true);
    if (rc != KOV_REPLACE_OK || sync == KOV_SYNC_LATER) return rc;
    return sync_folder(path) ? KOV_REPLACE_OK : KOV_REPLACE_NOT_SYNCED;
}

int Kov_Sync_Folder_Of(const char* name)
{
    if (!name || !*name) return KOV_REPLACE_NO_NAME;
    return sync_folder(Kov_Path_Exact(name)) ? KOV_REPLACE_OK : KOV_REPLACE_NOT_SYNCED;
}

int Kov_Rename_File(const char* from, const char* to, int sync)
{
    if (!from || !*from || !to || !*to) return KOV_REPLACE_NO_NAME;
    const std::string source = Kov_Path_Exact(from), target = Kov_Path_Exact(to);
    note_left_over_of(source);
    note_left_over_of(target);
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
        if (Kov_Fault_Fails(KOV_FAULT_LINK) || ::link(source.c_str(), target.c_str()) != 0)
            return errno == EEXIST ? KOV_REPLACE_EXISTS : KOV_REPLACE_RENAME_FAILED;
        KovFolderEntry linked;
        const bool made = state_of(target, &linked);
        if ((made ? remove_checked_path(source.c_str(), linked, false, true) : REMOVAL_FAILED) == REMOVAL_FAILED) {
            const int err = errno;
            if (!made || remove_checked_path(target.c_str(), linked, false, true) != REMOVED)
                Kov_Note_Left_Behind(target);
            errno = err;
            return KOV_REPLACE_RENAME_FAILED;
        }
    }
    if (sync == KOV_SYNC_LATER) return KOV_REPLACE_OK;
    return sync_folder(target) ? KOV_REPLACE_OK : KOV_REPLACE_NOT_SYNCED;
}

KovLeftOverNamed::KovLeftOverNamed(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(g_under_way_mutex);
    before_ = g_named_folder;
    g_named_folder = folder;
}

KovLeftOverNamed::~KovLeftOverNamed()
{
    std::lock_guard<std::mutex> lock(g_under_way_mutex);
    g_named_folder = before_;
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
        case KOV_REPLACE_NOT_LOCKED: return "der Ordner lässt sich nicht sperren";
        default: return "der Grund ist nicht bekannt";
    }
}
