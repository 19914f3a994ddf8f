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
#include "platform/kovhost.h"
#include "platform/kovpath.h"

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
// the one whose lock guards it.
std::string lock_folder_of(const std::string& name)
{
    std::string path = Kov_Path_Exact(name.c_str());
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* named = ::realpath(path.c_str(), nullptr)) {
            path = named;
            std::free(named);
        }
    }
    char* folder = ::realpath(Kov_Folder_Of(path).c_str(), nullptr);
    if (!folder) return std::string();
    const std::string canonical(folder);
    std::free(folder);
    return canonical;
}

// One try of the lock on fd: 0 when taken, EWOULDBLOCK while another writer
// holds it, else the error of a file system that refuses it. The first try
// on a descriptor meets the share a test pretends (kovfault.h).
int try_lock(int fd, bool first, bool folder_fd, bool shared = false)
{
    if (first && Kov_Fault_Share() == KOV_SHARE_NO_LOCKS) return ENOLCK;
    if (first && Kov_Fault_Share() == KOV_SHARE_NFS && folder_fd) return EBADF;
    if (::flock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0) return 0;
    return errno == EINTR ? EWOULDBLOCK : errno;
}

// A descriptor on which the folder's lock is taken, with its first try in
// *tried: the folder itself (opened for reading), or where that is refused (a
// network share, where flock needs a file open for writing) the service's
// lock file in it. -1 when the folder takes no lock either way.
int lock_descriptor(const std::string& folder, int* tried, bool shared = false)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    *tried = fd >= 0 ? try_lock(fd, true, true, shared) : errno;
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
    *tried = fd >= 0 ? try_lock(fd, true, false, shared) : errno;
    if (fd >= 0 && (*tried == 0 || *tried == EWOULDBLOCK)) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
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
// starts where 0). True when the lock is taken; false after the whole wait,
// when the holder's lock changed under a share, or when the user stopped
// waiting (*stopped).
bool wait_for_lock(int fd, const std::string& folder, int wait_ms, bool shared, int quiet_ms, bool* stopped)
{
    const int64_t start = Kov_Clock_Ms();
    KovFolderLockWaiter* waiter = g_waiter && *g_waiter ? g_waiter : nullptr;
    bool shown = false, go_on = true, locked = false;
    while (go_on && !locked) {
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
        const int tried = try_lock(fd, false, false, shared);
        if (tried == 0) {
            locked = true;
        } else if (tried != EWOULDBLOCK) {
            break; // the holder's lock changed under the share: no more to wait for
        }
    }
    if (shown) (*waiter)(folder, -1, wait_ms);
    *stopped = !go_on;
    return locked;
}

} // namespace

KovFolderReadLock::KovFolderReadLock(const std::string& file, int wait_ms)
{
    if (wait_ms < 0) wait_ms = g_lock_wait_ms;
    const std::string folder = lock_folder_of(file);
    if (folder.empty()) return;
    if (is_held_here(folder)) {
        held_ = true;
        return;
    }
    int tried = 0;
    const int fd = lock_descriptor(folder, &tried, true);
    if (fd < 0) {
        unguarded_ = true;
        return;
    }
    if (tried == EWOULDBLOCK) {
        // Named as a reading unless the caller named its act.
        std::unique_ptr<KovFolderLockAct> act;
        if (!act_named()) act.reset(new KovFolderLockAct("Lesen", "Das Lesen"));
        tried = wait_for_lock(fd, folder, wait_ms, true, kReaderQuietMs, &stopped_) ? 0 : EWOULDBLOCK;
    }
    if (tried != 0) {
        ::close(fd);
        busy_ = true;
        return;
    }
    fd_ = fd;
    held_ = true;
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
        const std::string folder = lock_folder_of(file);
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
        if (tried == EWOULDBLOCK && !wait_for_lock(fd, folder, wait_ms, false, 0, &stopped_)) {
            ::close(fd);
            for (const int held : fds_) ::close(held); // releases them
            fds_.clear();
            unguarded_.clear();
            busy_folder_ = folder;
            return;
        }
        fds_.push_back(fd);
        folders_.push_back(folder);
    }
    for (const std::string& folder : folders_) note_held(folder, true);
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
