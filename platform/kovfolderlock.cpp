// The lock of a folder, a writer's and a reader's, and the wait for it.
#include "platform/kovfolderlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/kovclock.h"
#include "platform/kovfault.h"
#include "platform/kovfilefailure.h"
#include "platform/kovhost.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"

namespace {

const int kLockWaitMs = 10000;
const int kLockPollMs = 5;
// How long a reader waits for a writer before it shows the wait: a save
// takes milliseconds, and a box for each of them would only flicker.
const int kReaderQuietMs = 300;
int g_lock_wait_ms = kLockWaitMs;
KovFolderLockWaiter* g_waiter = nullptr; // never freed: a stop may come while statics are torn down
std::vector<std::string>* g_told_unguarded = nullptr;

// The lock file of a folder where the folder itself takes no lock: a name of
// the service's own that no user gives and the service never removes (two
// writers could then lock two different files of that name).
const char kLockFileName[] = ".~kovsperre~";

// The folder, from the root, in which the service replaces the file `name`:
// the one whose lock guards it. "" with *err 0 where that folder does not
// exist (nothing to lock), else with *err the error of the look at it.
std::string lock_folder_of(const std::string& name, int* err)
{
    *err = 0;
    std::string path = Kov_Path_Exact(name.c_str());
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* named = ::realpath(path.c_str(), nullptr)) {
            path = named;
            std::free(named);
        }
    }
    const std::string of = Kov_Folder_Of(path);
    char* folder = ::realpath(of.c_str(), nullptr);
    if (!folder) {
        if (errno != ENOENT && errno != ENOTDIR) *err = errno;
        return *err != 0 ? of : std::string();
    }
    const std::string canonical(folder);
    std::free(folder);
    return canonical;
}

// Whether a file system refuses the lock of fd in the way a share does
// (kovfault.h): NFS refuses it on a descriptor opened for reading (EBADF),
// and a share without any locks on every descriptor (ENOLCK). Any other
// error of flock is the disk's, never a reason to lock another file.
bool share_refuses(int err, bool for_reading) { return err == ENOLCK || (for_reading && err == EBADF); }

// One try of the lock on fd: 0 when taken, EWOULDBLOCK while another writer
// holds it, else the error of the file system. The first try on a
// descriptor meets the share a test pretends (kovfault.h); every try is a
// "lock" of the test hook.
int try_lock(int fd, bool first, bool folder_fd, bool shared = false)
{
    if (Kov_Fault_Fails(KOV_FAULT_LOCK)) return errno;
    if (first && Kov_Fault_Share() == KOV_SHARE_NO_LOCKS) return ENOLCK;
    if (first && Kov_Fault_Share() == KOV_SHARE_NFS && folder_fd) return EBADF;
    if (::flock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0) return 0;
    return errno == EINTR ? EWOULDBLOCK : errno;
}

// How the lock of a folder was tried: on fd, the lock taken (err 0) or held
// by another writer (EWOULDBLOCK, to be waited for); or fd -1 and either
// the folder takes no lock in any way (unguarded), or the lock failed (err,
// 0 where something not a plain file stands under the lock file's name):
// without a descriptor nothing is ever taken.
struct LockTry {
    int fd = -1;
    int err = 0;
    bool unguarded = false;
};

LockTry tried_on(int fd, int err, bool for_reading)
{
    LockTry t;
    t.err = err;
    if (err == 0 || err == EWOULDBLOCK) {
        t.fd = fd;
        return t;
    }
    ::close(fd);
    t.unguarded = share_refuses(err, for_reading);
    return t;
}

// The service's lock file in the folder, for a share whose folders take no
// lock: opened for writing (made where missing; never truncated, never
// followed through a link, never written), or for reading where this user
// may not make it or write it (another user made it), where a share then
// refuses the lock as it refuses the folder's. -1 with errno where it cannot
// be opened (0 where something not a plain file stands under its name), and
// *none where it is missing and this user may not make it: the folder takes
// no lock for this user then.
int open_lock_file(const std::string& folder, bool* none)
{
    *none = false;
    const std::string lock_file = folder + "/" + kLockFileName;
    int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        fd = ::open(lock_file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        *none = fd < 0 && errno == ENOENT;
    }
    if (fd < 0 && errno == ELOOP) errno = 0; // a link in its place: no plain file
    struct stat st;
    if (fd >= 0) {
        const bool looked = ::fstat(fd, &st) == 0;
        if (!looked || !S_ISREG(st.st_mode)) {
            const int err = looked ? 0 : errno;
            ::close(fd);
            fd = -1;
            errno = err;
        }
    }
    return fd;
}

// Tries the folder's lock: on the folder itself (opened for reading), or
// where a share refuses that (kovfault.h) on the service's lock file in it.
// A folder that cannot be opened, and a lock that fails in any other way,
// is a failure: no other file is locked instead.
LockTry try_folder_lock(const std::string& folder, bool shared = false)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    LockTry t;
    if (fd < 0) {
        t.err = errno;
        return t;
    }
    t = tried_on(fd, try_lock(fd, true, true, shared), true);
    if (!t.unguarded) return t;
    t = LockTry();
    bool none = false;
    fd = open_lock_file(folder, &none);
    if (fd < 0) {
        t.err = errno;
        t.unguarded = none;
        return t;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    return tried_on(fd, try_lock(fd, true, false, shared), flags >= 0 && (flags & O_ACCMODE) == O_RDONLY);
}

// The folders this process holds locked (KovFolderLock), each as often as
// it is held: a reader in the same process reads them unhindered, as a lock
// of its own would wait for the holder, itself.
std::mutex g_held_mutex;
std::vector<std::string>& held_here()
{
    static std::vector<std::string>* held = new std::vector<std::string>;
    return *held;
}

bool is_held_here(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(g_held_mutex);
    return std::find(held_here().begin(), held_here().end(), folder) != held_here().end();
}

void note_held(const std::string& folder, bool held)
{
    std::lock_guard<std::mutex> lock(g_held_mutex);
    std::vector<std::string>& folders = held_here();
    if (held) {
        folders.push_back(folder);
        return;
    }
    const auto it = std::find(folders.begin(), folders.end(), folder);
    if (it != folders.end()) folders.erase(it);
}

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

// How many acts are named now (KovFolderLockAct).
int g_acts_named = 0;

bool act_named() { return g_acts_named > 0; }

// Waits on fd for the lock of the folder that another process holds, at most
// wait_ms, and shows the wait through the waiter from quiet_ms on (as it
// starts where 0). 0 when the lock is taken; EWOULDBLOCK after the whole
// wait or when the user stopped waiting (*stopped); else the error of a try
// that failed (the disk's), which ends the wait: the lock is not taken.
int wait_for_lock(int fd, const std::string& folder, int wait_ms, bool shared, int quiet_ms, bool* stopped)
{
    const int64_t start = Kov_Clock_Ms();
    KovFolderLockWaiter* waiter = g_waiter && *g_waiter ? g_waiter : nullptr;
    bool shown = false, go_on = true;
    int tried = EWOULDBLOCK;
    while (go_on && tried == EWOULDBLOCK) {
        const int waited = int(Kov_Clock_Ms() - start);
        if (waiter && !shown && waited >= quiet_ms) {
            shown = true;
            go_on = (*waiter)(folder, quiet_ms > 0 ? waited : 0, wait_ms);
            if (!go_on) break;
        } else if (waiter && shown && waited > 0) {
            go_on = (*waiter)(folder, waited, wait_ms);
            if (!go_on) break;
        }
        if (Kov_Folder_Lock_Waited_Whole(start, Kov_Clock_Ms(), wait_ms)) break;
        KOVSleep(kLockPollMs);
        tried = try_lock(fd, false, false, shared);
    }
    if (shown) (*waiter)(folder, -1, wait_ms);
    *stopped = !go_on;
    return tried;
}

} // namespace

std::string Kov_Folder_Lock_Failure_Reason(const std::string& folder, int err)
{
    if (err != 0) return Kov_System_Error_Text(err);
    return std::string("unter dem Namen \xE2\x80\x9E") + (folder == "/" ? "" : folder) + "/" + kLockFileName +
           "\xE2\x80\x9C, den das Programm f\xC3\xBCr die Sperre des Ordners braucht, steht keine "
           "gew\xC3\xB6hnliche Datei";
}

std::string Kov_Folder_Lock_Failure_Text(const std::string& folder, int err)
{
    return "Der Ordner \xE2\x80\x9E" + folder +
           "\xE2\x80\x9C l\xC3\xA4sst sich nicht sperren: " + Kov_Folder_Lock_Failure_Reason(folder, err) + ".";
}

KovFolderReadLock::KovFolderReadLock(const std::string& file, int wait_ms)
{
    if (wait_ms < 0) wait_ms = g_lock_wait_ms;
    int err = 0;
    const std::string folder = lock_folder_of(file, &err);
    if (err != 0) {
        fail(folder, err);
        return;
    }
    if (folder.empty()) return;
    if (is_held_here(folder)) {
        held_ = true;
        return;
    }
    const LockTry t = try_folder_lock(folder, true);
    if (t.unguarded) {
        unguarded_ = true;
        return;
    }
    if (t.fd < 0) { // the lock failed with t.err (0: no plain lock file)
        fail(folder, t.err);
        return;
    }
    int tried = t.err;
    if (tried == EWOULDBLOCK) {
        // Named as a reading unless the caller named its act.
        std::unique_ptr<KovFolderLockAct> act;
        if (!act_named()) act.reset(new KovFolderLockAct("Lesen", "Das Lesen"));
        tried = wait_for_lock(t.fd, folder, wait_ms, true, kReaderQuietMs, &stopped_);
    }
    if (tried != 0) {
        ::close(t.fd);
        if (tried == EWOULDBLOCK)
            busy_ = true;
        else
            fail(folder, tried);
        return;
    }
    fd_ = t.fd;
    held_ = true;
}

void KovFolderReadLock::fail(const std::string& folder, int err)
{
    busy_ = true;
    failed_ = true;
    error_ = err;
    failed_folder_ = folder;
}

std::string KovFolderReadLock::failure_text() const
{
    return failed_ ? Kov_Folder_Lock_Failure_Text(failed_folder_, error_) : std::string();
}

KovFolderReadLock::~KovFolderReadLock()
{
    if (fd_ >= 0) ::close(fd_); // releases the lock
}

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
        int err = 0;
        const std::string folder = lock_folder_of(file, &err);
        if (err != 0) {
            give_up(folder, err);
            return;
        }
        if (!folder.empty()) folders.push_back(folder);
    }
    std::sort(folders.begin(), folders.end());
    folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
    for (const std::string& folder : folders) {
        const LockTry t = try_folder_lock(folder);
        if (t.unguarded) {
            unguarded_.push_back(folder);
            continue;
        }
        // No descriptor: the lock failed with t.err (0: no plain lock file).
        const bool failed = t.fd < 0;
        const int tried =
            !failed && t.err == EWOULDBLOCK ? wait_for_lock(t.fd, folder, wait_ms, false, 0, &stopped_) : t.err;
        if (failed || tried != 0) {
            if (t.fd >= 0) ::close(t.fd);
            give_up(folder, tried);
            return;
        }
        fds_.push_back(t.fd);
        folders_.push_back(folder);
    }
    for (const std::string& folder : folders_) note_held(folder, true);
}

// Nothing is held: the folders locked so far are let go. folder is busy
// (err EWOULDBLOCK: another writer held it through the wait, or the user
// stopped waiting), or its lock failed with err.
void KovFolderLock::give_up(const std::string& folder, int err)
{
    for (const int held : fds_) ::close(held); // releases them
    fds_.clear();
    folders_.clear();
    unguarded_.clear();
    busy_folder_ = folder;
    failed_ = err != EWOULDBLOCK;
    error_ = failed_ ? err : 0;
}

int KovFolderLock::result() const
{
    if (!busy()) return KOV_REPLACE_OK;
    if (failed_) return KOV_REPLACE_NOT_LOCKED;
    return stopped_ ? KOV_REPLACE_STOPPED : KOV_REPLACE_BUSY;
}

KovFolderHold KovFolderLock::hold() const
{
    if (busy()) return KOV_FOLDER_NOT_HELD;
    return unguarded_.empty() ? KOV_FOLDER_LOCKED : KOV_FOLDER_UNGUARDED;
}

std::string KovFolderLock::failure_text() const
{
    return failed_ ? Kov_Folder_Lock_Failure_Text(busy_folder_, error_) : std::string();
}

KovFolderLock::~KovFolderLock()
{
    for (const std::string& folder : folders_) note_held(folder, false);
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

KovFolderLockAct::KovFolderLockAct(std::string title, std::string subject)
    : title_before_(std::move(act_title())), subject_before_(std::move(act_subject()))
{
    act_title() = std::move(title);
    act_subject() = std::move(subject);
    ++g_acts_named;
}

KovFolderLockAct::~KovFolderLockAct()
{
    --g_acts_named;
    act_title() = std::move(title_before_);
    act_subject() = std::move(subject_before_);
}

const std::string& KovFolderLockAct::title() { return act_title(); }

const std::string& KovFolderLockAct::subject() { return act_subject(); }

void Kov_Folder_Lock_Reset_Told()
{
    if (g_told_unguarded) g_told_unguarded->clear();
}
