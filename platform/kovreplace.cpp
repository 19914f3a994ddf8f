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

void sync_folder(const std::string& path)
{
    const int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd); // where a file system cannot sync a folder the rename still stands
    ::close(fd);
}

// The temporary files of a target are "<target>.XXXXXX" (mkstemp's six letters
// and digits).
const char kTempPattern[] = ".XXXXXX";
const size_t kTempSuffix = 6;
const time_t kStaleSeconds = 24 * 60 * 60;

// A name this service made for the target named `base` in its folder: the base,
// a dot and six letters and digits. Six letters alone ("backup") or six digits
// may well be a user's own file, so the suffix must mix both; a crash's
// left-over that happens to be of one kind only is simply kept.
bool is_own_temp_name(const char* name, const std::string& base)
{
    if (std::strncmp(name, base.c_str(), base.size()) != 0) return false;
    const char* p = name + base.size();
    if (*p++ != '.' || std::strlen(p) != kTempSuffix) return false;
    bool letter = false, digit = false;
    for (; *p; ++p) {
        const unsigned char c = (unsigned char)*p;
        if (c >= '0' && c <= '9')
            digit = true;
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            letter = true;
        else
            return false;
    }
    return letter && digit;
}

// What crashed replacements of this target left beside it: regular files
// (folders) of the own pattern, of this user, not touched for a day. A
// writer at work touches its file while it writes, and a folder replacement
// fills its folder within seconds; nothing else beside the target is named.
std::vector<std::string> stale_beside(const std::string& target, bool folders)
{
    const std::string dir =
        target.rfind('/') == std::string::npos ? std::string(".") : target.substr(0, target.rfind('/') + 1);
    const std::string base = target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1);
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

void remove_stale_temps(const std::string& target)
{
    for (const std::string& path : stale_beside(target, false)) ::unlink(path.c_str());
}

// Whether the name still names the file this replacement made. A writer that
// wrote by the name (a PDF writer, which may also replace the file by a
// complete new one of the same name) leaves whatever regular file it made.
bool still_ours(const KovReplacement* r, bool by_name)
{
    struct stat st;
    if (::lstat(r->temp.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return by_name || ((unsigned long long)st.st_dev == r->dev && (unsigned long long)st.st_ino == r->ino);
}

mode_t usual_mode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The temporary files of the replacements under way, for a fatal stop. Never
// freed: a stop may come while the program's statics are torn down.
std::mutex g_under_way_mutex;
std::vector<std::string>& under_way()
{
    static std::vector<std::string>* temps = new std::vector<std::string>;
    return *temps;
}

void note_under_way(const std::string& temp)
{
    std::lock_guard<std::mutex> lock(g_under_way_mutex);
    under_way().push_back(temp);
}

void note_done(const std::string& temp)
{
    std::lock_guard<std::mutex> lock(g_under_way_mutex);
    std::vector<std::string>& temps = under_way();
    const auto it = std::find(temps.begin(), temps.end(), temp);
    if (it != temps.end()) temps.erase(it);
}

// The new folders of the folder replacements under way, as the files above.
std::vector<std::string>& folders_under_way()
{
    static std::vector<std::string>* folders = new std::vector<std::string>;
    return *folders;
}

void note_folder(const std::string& folder, bool under_way_now)
{
    std::lock_guard<std::mutex> lock(g_under_way_mutex);
    std::vector<std::string>& folders = folders_under_way();
    const auto it = std::find(folders.begin(), folders.end(), folder);
    if (under_way_now && it == folders.end()) folders.push_back(folder);
    if (!under_way_now && it != folders.end()) folders.erase(it);
}

// Removes a folder with the files and links in it; a folder inside it, which
// this service never makes, is left, and the folder with it.
void remove_folder(const std::string& folder)
{
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const struct dirent* e = ::readdir(d)) {
            if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
            ::unlinkat(::dirfd(d), e->d_name, 0); // fails on a folder, which stays
        }
        ::closedir(d);
    }
    ::rmdir(folder.c_str());
}

// Removes the new folders that a crashed replacement of this folder left
// beside it, with the files and links in them.
void remove_stale_folders(const std::string& target)
{
    for (const std::string& path : stale_beside(target, true)) remove_folder(path);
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
        ::unlink(r->temp.c_str());
        r->temp.clear();
        return KOV_REPLACE_NO_TEMP;
    }
    r->dev = (unsigned long long)st.st_dev;
    r->ino = (unsigned long long)st.st_ino;
    ::fchmod(fd, mode);
    r->f = stream_of(fd);
    if (!r->f) {
        ::close(fd);
        ::unlink(r->temp.c_str());
        r->temp.clear();
        return KOV_REPLACE_NO_TEMP;
    }
    r->fd = fd;
    note_under_way(r->temp);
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
    const bool ours = still_ours(r, by_name);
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
        if (ours) ::unlink(r->temp.c_str());
        note_done(r->temp);
        r->temp.clear();
        errno = err;
        return rc;
    }
    if (linked) ::unlink(r->temp.c_str()); // the file stays under its new name
    note_done(r->temp);
    r->temp.clear();
    sync_folder(r->target);
    return KOV_REPLACE_OK;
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
        sync_folder(r->temp + "/."); // the new folder's own entries (its files synced themselves)
        if (Kov_Fault_Fails(KOV_FAULT_RENAME)) {
            rc = KOV_REPLACE_RENAME_FAILED;
        } else if (::renameat2(AT_FDCWD, r->temp.c_str(), AT_FDCWD, r->target.c_str(), RENAME_EXCHANGE) != 0) {
            if (errno == EINVAL || errno == ENOSYS) errno = ENOTSUP; // the file system cannot exchange
            rc = KOV_REPLACE_RENAME_FAILED;
        }
    }
    // Either way the name of the new folder now names the folder to drop: the
    // new one that did not take the place, or the old one that gave it up.
    const int err = errno;
    if (rc == KOV_REPLACE_OK) sync_folder(r->target);
    remove_folder(r->temp);
    note_folder(r->temp, false);
    r->temp.clear();
    errno = err;
    return rc;
}

void Kov_Replace_Abandon_All()
{
    // The stop may come from inside a replacement that holds the lock: the
    // list is then read without it, as the process ends anyway.
    const bool locked = g_under_way_mutex.try_lock();
    for (const std::string& temp : under_way()) ::unlink(temp.c_str());
    for (const std::string& folder : folders_under_way()) remove_folder(folder);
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
        default: return "der Grund ist nicht bekannt";
    }
}

// ---- the lock of a folder ------------------------------------------------------------

namespace {

const int kLockWaitMs = 10000;
int g_lock_wait_ms = kLockWaitMs;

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

} // namespace

KovFolderLock::KovFolderLock(const std::vector<std::string>& files)
{
    std::vector<std::string> folders;
    for (const std::string& file : files) {
        const std::string folder = replaced_folder(file);
        if (!folder.empty()) folders.push_back(folder);
    }
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const std::string& folder : folders) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) continue;
        const int64_t until = Kov_Clock_Ms() + g_lock_wait_ms;
        bool locked = true;
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                locked = false; // a folder that takes no lock
                break;
            }
            // The clock counts whole milliseconds: a reading past `until`
            // is the first one after which the whole wait has surely passed.
            if (Kov_Clock_Ms() > until) {
                ::close(fd);
                for (const int held : fds_) ::close(held); // releases them
                fds_.clear();
                busy_folder_ = folder;
                return;
            }
            KOVSleep(5);
        }
        if (locked)
            fds_.push_back(fd);
        else
            ::close(fd);
    }
}

KovFolderLock::~KovFolderLock()
{
    for (const int fd : fds_) ::close(fd); // releases the lock
}

void Kov_Folder_Lock_Set_Wait(int ms) { g_lock_wait_ms = ms < 0 ? kLockWaitMs : ms; }
