// Replacing a file through a complete temporary copy beside it.
#include "platform/kovreplace.h"

#include <dirent.h>
#include <fcntl.h>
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
std::vector<std::string> stale_beside(const std::string& target, bool folders)
{
    const size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    const std::string base = target.substr(slash == std::string::npos ? 0 : slash + 1);
    std::vector<std::string> stale;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return stale;
    const time_t now = std::time(nullptr);
    while (const struct dirent* e = ::readdir(d)) {
        if (!is_own_temp_name(e->d_name, base)) continue;
        const std::string path = (dir == "." ? std::string() : dir) + e->d_name;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || st.st_uid != ::geteuid() || now - st.st_mtime < kStaleSeconds) continue;
        if (folders ? S_ISDIR(st.st_mode) : (S_ISREG(st.st_mode) && st.st_nlink == 1)) stale.push_back(path);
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

// Removes a temporary file of this service; what cannot be removed is noted.
// Under the test hook an unlink.
void remove_temp(const std::string& path)
{
    const int err = errno;
    if ((Kov_Fault_Fails(KOV_FAULT_UNLINK) || ::unlink(path.c_str()) != 0) && errno != ENOENT) note_left_behind(path);
    errno = err;
}

void remove_stale_temps(const std::string& target)
{
    for (const std::string& path : stale_beside(target, false)) ::unlink(path.c_str());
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

// Removes from the new folder of a replacement that did not take the old
// one's place what the service made there, each entry while it is still as
// made, and then the folder. Anything else (a file another writer saved into
// the folder meanwhile, or one that replaced a made one) stays, and the
// folder with it, moved aside out of the left-over pattern. The names of what
// stays go to *others when it is given (a fatal stop takes no memory and
// names nothing); *kept is where the folder is then. False when the folder
// stays.
bool remove_new_folder(const char* folder, const std::vector<KovFolderEntry>& made, bool hooked,
                       std::vector<std::string>* others, bool* own_stays, char* kept, size_t kept_size)
{
    bool foreign = false;
    *own_stays = false;
    kept[0] = '\0';
    if (DIR* d = ::opendir(folder)) {
        while (const struct dirent* e = ::readdir(d)) {
            if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
            struct stat st;
            if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue; // gone meanwhile
            if (!made_as_is(made, e->d_name, st)) {
                foreign = true;
                if (others) others->push_back(e->d_name);
                continue;
            }
            // One that cannot be removed keeps the folder, which is noted.
            if ((hooked && Kov_Fault_Fails(KOV_FAULT_UNLINK)) || ::unlinkat(::dirfd(d), e->d_name, 0) != 0)
                *own_stays = true;
        }
        ::closedir(d);
    }
    if (!foreign) return ::rmdir(folder) == 0 || errno == ENOENT;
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

// What a folder replacement kept with the folder that holds it.
std::vector<KovKept>& kept_entries()
{
    static std::vector<KovKept>* kept = new std::vector<KovKept>;
    return *kept;
}

void note_kept(const std::string& path, const std::string& folder, bool exchanged, bool unfinished = false)
{
    std::lock_guard<std::mutex> lock(g_left_mutex);
    kept_entries().push_back(KovKept{path, folder, exchanged, unfinished});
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

// Whether a crash's left-over folder is the service's by its contents: every
// entry is what a folder replacement puts into its new folder, a regular file
// with no other name or a link, of this user and untouched for a day; the
// others are noted. A writer at work touches what it writes, and a folder
// replacement fills its folder within seconds.
bool only_own_inside(const std::string& folder, const std::vector<std::string>& names, time_t now)
{
    bool own = true;
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) continue; // gone meanwhile
        const bool made = S_ISLNK(st.st_mode) || (S_ISREG(st.st_mode) && st.st_nlink == 1);
        if (made && st.st_uid == ::geteuid() && now - st.st_mtime >= kStaleSeconds) continue;
        note_kept(path, folder, false);
        own = false;
    }
    return own;
}

// Removes the new folders that a crashed replacement of this folder left
// beside it, with the files and links in them, where they are the service's
// by their contents; a folder that holds anything else stays whole.
void remove_stale_folders(const std::string& target)
{
    const time_t now = std::time(nullptr);
    for (const std::string& folder : stale_beside(target, true)) {
        std::vector<std::string> names;
        if (!names_in(folder, &names) || !only_own_inside(folder, names, now)) continue;
        for (const std::string& name : names) ::unlink((folder + "/" + name).c_str());
        if (::rmdir(folder.c_str()) != 0 && errno != ENOENT) note_left_behind(folder);
    }
}

long long ns_of(const struct timespec& t) { return (long long)t.tv_sec * 1000000000LL + t.tv_nsec; }

// What an entry is now (not through a link); false when nothing is there.
bool state_of(const std::string& path, KovFolderEntry* e)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return false;
    e->dev = (unsigned long long)st.st_dev;
    e->ino = (unsigned long long)st.st_ino;
    e->size = (unsigned long long)st.st_size;
    e->mode = (unsigned)st.st_mode;
    e->mtime_ns = ns_of(st.st_mtim);
    e->ctime_ns = ns_of(st.st_ctim);
    return true;
}

bool same_entry(const KovFolderEntry& a, const KovFolderEntry& b)
{
    return a.dev == b.dev && a.ino == b.ino && a.size == b.size && a.mode == b.mode && a.mtime_ns == b.mtime_ns &&
           a.ctime_ns == b.ctime_ns;
}

// Moves the old folder that keeps what was not taken out of the left-over
// pattern (move_aside). Where the folder is then (its old name when that
// fails).
std::string keep_old_folder(const std::string& old, const std::string& target)
{
    std::vector<char> kept(target.size() + 32);
    return move_aside(old.c_str(), target.c_str(), kept.data(), kept.size()) ? std::string(kept.data()) : old;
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

// After the exchange the old folder bears the new one's name: only what the
// caller took is removed from it, each entry while it is still as taken.
// Anything else stays with the folder, noted.
void drop_old_folder(const std::string& old, const std::string& target, const std::vector<KovFolderEntry>& taken)
{
    std::vector<std::string> names, others;
    if (!names_in(old, &names)) {
        if (errno != ENOENT) note_left_behind(old);
        return;
    }
    for (const std::string& name : names) {
        const std::string path = old + "/" + name;
        KovFolderEntry now;
        if (!state_of(path, &now)) continue; // gone meanwhile
        const auto it =
            std::find_if(taken.begin(), taken.end(), [&name](const KovFolderEntry& e) { return e.name == name; });
        if (it == taken.end() || !same_entry(*it, now)) {
            others.push_back(name);
            continue;
        }
        ::unlink(path.c_str()); // one that stays keeps the folder, which is noted below
    }
    if (others.empty()) {
        if (::rmdir(old.c_str()) != 0 && errno != ENOENT) note_left_behind(old);
        return;
    }
    const std::string kept = keep_old_folder(old, target);
    for (const std::string& name : others) note_kept(kept + "/" + name, kept, true);
}

// The new folder of a replacement that did not take the old one's place:
// what the service made in it goes (remove_new_folder); what another writer
// put there stays with the folder, each such entry noted; a made one that
// cannot be removed is noted with the folder.
void drop_new_folder(const std::string& folder)
{
    std::vector<std::string> others;
    std::vector<char> kept(folder.size() + 32);
    bool own_stays = false;
    if (remove_new_folder(folder.c_str(), made_in(folder), true, &others, &own_stays, kept.data(), kept.size())) return;
    const std::string where = kept[0] ? std::string(kept.data()) : folder;
    if (others.empty() || own_stays) note_left_behind(where);
    std::sort(others.begin(), others.end());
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

    std::string path = Kov_Path(name);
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
        if (ours) remove_temp(r->temp);
        note_done(r->temp);
        r->temp.clear();
        errno = err;
        return rc;
    }
    if (linked) remove_temp(r->temp); // the file stays under its new name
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

int Kov_Replace_File(const char* name, const std::function<bool(FILE*)>& fill)
{
    KovReplacement r;
    const int rc = Kov_Replace_Open(name, &r);
    if (rc != KOV_REPLACE_OK) return rc;
    const bool ok = fill ? fill(r.f) : false;
    return Kov_Replace_Close(&r, ok ? 1 : 0);
}

int Kov_Create_File(const char* name, const std::function<bool(FILE*)>& fill)
{
    if (name && *name) {
        struct stat st;
        if (::lstat(Kov_Path(name).c_str(), &st) == 0) {
            errno = EEXIST;
            return KOV_REPLACE_EXISTS;
        }
    }
    KovReplacement r;
    const int rc = Kov_Replace_Open(name, &r);
    if (rc != KOV_REPLACE_OK) return rc;
    const bool ok = fill ? fill(r.f) : false;
    return close_replacement(&r, ok ? 1 : 0, true);
}

int Kov_Replace_By_Copy(const char* from, const char* to)
{
    if (!from || !*from) return KOV_REPLACE_FILL_FAILED;
    FILE* in = Kov_Fopen(from, "rb");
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
    std::string path = Kov_Path(name);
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

bool Kov_Entry_State(const char* name, KovFolderEntry* e)
{
    if (!name || !*name || !e) return false;
    e->name = Kov_Path(name);
    return state_of(e->name, e);
}

bool Kov_Same_Entry(const KovFolderEntry& a, const KovFolderEntry& b) { return same_entry(a, b); }

int Kov_Remove_File(const char* name, const KovFolderEntry* as_seen)
{
    if (!name || !*name) return KOV_REPLACE_NO_NAME;
    const std::string path = Kov_Path(name);
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return KOV_REPLACE_NO_NAME;
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return KOV_REPLACE_NO_NAME;
    }
    if (Kov_Fault_Fails(KOV_FAULT_RENAME)) return KOV_REPLACE_RENAME_FAILED;
    KovFolderEntry now;
    if (as_seen && (!state_of(path, &now) || !same_entry(*as_seen, now))) {
        errno = ESTALE;
        return KOV_REPLACE_EXISTS;
    }
    if (::unlink(path.c_str()) != 0) return KOV_REPLACE_RENAME_FAILED;
    return sync_folder(path) ? KOV_REPLACE_OK : KOV_REPLACE_NOT_SYNCED;
}

int Kov_Rename_File(const char* from, const char* to)
{
    if (!from || !*from || !to || !*to) return KOV_REPLACE_NO_NAME;
    const std::string source = Kov_Path(from), target = Kov_Path(to);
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
        // the first one goes. Where that fails, the second one goes again.
        if (::link(source.c_str(), target.c_str()) != 0)
            return errno == EEXIST ? KOV_REPLACE_EXISTS : KOV_REPLACE_RENAME_FAILED;
        if (::unlink(source.c_str()) != 0) {
            const int err = errno;
            if (::unlink(target.c_str()) != 0) note_left_behind(target);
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
        if (::lstat(temp.path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (unsigned long long)st.st_dev == temp.dev &&
            (unsigned long long)st.st_ino == temp.ino)
            ::unlink(temp.path.c_str());
    }
    for (const FolderUnderWay& folder : folders_under_way()) {
        char kept[4096];
        bool own_stays = false;
        (void)remove_new_folder(folder.folder.c_str(), folder.made, false, nullptr, &own_stays, kept, sizeof kept);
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
    std::string path = Kov_Path(name.c_str());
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
