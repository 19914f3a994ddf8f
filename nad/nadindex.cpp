// The index of the user's annex folder, read under the folder's lock.
#include "nad/nadindex.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

#include "base/kovtxt.h"
#include "nad/nadfile.h"
#include "nad/nadlist.h"
#include "nad/nadscan.h"
#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"
#include "platform/kovuserread.h"

namespace {

const int kDefaultWaitMs = 10000;
// A reader's wait is never shorter, so that a writer between two steps is
// waited for rather than taken for one that holds on.
const int kLeastWaitMs = 50;
// Where the folder takes no lock, a folder that changed during the read is
// read again, up to this often; then the last read stands.
const int kUnguardedTries = 20;
// The longest version line skipped before the head.
enum { VERSION_LINE_MAX = 200 };

int g_wait_ms = kDefaultWaitMs;
long g_index_reads = 0;

// The user's folder of annexes, held open while the index reads it without
// a lock, so that a read can tell whether the folder changed meanwhile.
// Held, the folder keeps its number on the disk: a folder that another
// program put in its place never carries the same one, as it could once the
// first were removed: a file system hands a freed number out again at once,
// and many stamp times only to the tick of the kernel's clock, so number and
// stamps alone could match.
class HeldFolder {
public:
    explicit HeldFolder(const std::string& path) : path_(path), dir_(::opendir(path_.c_str())) { taken_ = now(); }
    ~HeldFolder()
    {
        if (dir_) ::closedir(dir_);
    }
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    // Whether the folder's name still names the folder taken, its entries
    // unchanged since (or still names none).
    bool unchanged() const { return now() == taken_; }

private:
    struct State {
        bool named = false;
        dev_t dev = 0;
        ino_t ino = 0;
        struct timespec mtime = {}, ctime = {};
        bool operator==(const State& o) const
        {
            return named == o.named && dev == o.dev && ino == o.ino && mtime.tv_sec == o.mtime.tv_sec &&
                   mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec &&
                   ctime.tv_nsec == o.ctime.tv_nsec;
        }
    };

    // The folder the name names now, with the time stamps of the folder held
    // (of the one named where none could be opened: then nothing keeps its
    // number, and the name's stamps are the best there is).
    State now() const
    {
        State s;
        struct stat named, held;
        if (::stat(path_.c_str(), &named) != 0) return s;
        s.named = true;
        s.dev = named.st_dev;
        s.ino = named.st_ino;
        const struct stat* stamps = dir_ && ::fstat(::dirfd(dir_), &held) == 0 ? &held : &named;
        s.mtime = stamps->st_mtim;
        s.ctime = stamps->st_ctim;
        return s;
    }

    std::string path_;
    DIR* dir_;
    State taken_;
};

// The number of an annex file's name ("12.NAD", any case); 0 for any other name.
int number_of(const char* name)
{
    const size_t len = std::strlen(name);
    if (len < 5 || len > 13 || ::strcasecmp(name + len - 4, ".NAD") != 0 || name[0] == '0') return 0;
    int n = 0;
    for (size_t i = 0; i + 4 < len; ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

// Skips the rest of the current line, however long it is.
void skip_line(FILE* f)
{
    char buf[VERSION_LINE_MAX + 1];
    while (std::fgets(buf, sizeof buf, f)) {
        const size_t n = std::strlen(buf);
        if (n > 0 && buf[n - 1] == '\n') return;
    }
}

// The entry's file not read for the system's error err: named with it.
void note_unread(NadIndexEntry* e, int err)
{
    e->read = false;
    e->error = err;
    e->unread = Kov_Unreadable_Text(e->path.c_str(), err);
    (void)Nad_File_Id(e->path, &e->id);
}

// Reads the head of the entry's file: its flag row and the annex's name; or
// says why it is not read. false when the file is gone meanwhile (a folder
// without locks).
bool read_head(NadIndexEntry* e)
{
    const std::string kind = Kov_Not_Regular_Kind(e->path.c_str());
    if (!kind.empty()) {
        e->unread = Kov_Unreadable_Text(e->path.c_str(), 0);
        (void)Nad_File_Id(e->path, &e->id);
        return true;
    }
    e->regular = true;
    errno = 0;
    FILE* f = Kov_Fopen_Within(e->path.c_str(), NAD_FILE_MAX);
    if (!f) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) return false;
        note_unread(e, err);
        return true;
    }
    struct stat st;
    if (::fstat(::fileno(f), &st) == 0) (void)Nad_File_Id_Of(st, &e->id);
    errno = 0;
    skip_line(f);
    int flag = NAD_FLAG_STANDARD;
    if (Nad_Scan(f, " %d", &flag) != 1) flag = NAD_FLAG_STANDARD;
    char name[TXT_GUILLEMETS_SIZE];
    bool cut = false;
    Txt_Read_Guillemets(f, name, &cut);
    // A read the disk broke off is no end of the file: what was read of the
    // head names no annex, and the file may hold any.
    const int read_err = Kov_Stream_Read_Error(f);
    std::fclose(f);
    if (read_err != 0) {
        note_unread(e, read_err);
        return true;
    }
    // A name that the file's end cuts is no name: listed as what it is, the
    // beginning of another one ("Mein" of "Meine") would be chosen for a
    // position that names that other annex.
    if (cut) name[0] = '\0';
    e->read = true;
    e->flag_index = flag;
    e->name = name;
    return true;
}

// The numbered files of the folder as it stands, each read, up to heads_max
// read ones; the numbered files after them are counted in *beyond, unread.
// A listing that fails gives none and its error in *list_error: a folder
// listed in part would call the files after the failure gone.
std::vector<NadIndexEntry> read_entries(const std::string& folder, size_t heads_max, int* beyond, int* list_error)
{
    *beyond = 0;
    std::map<int, NadIndexEntry> found;
    const KovFolderList listing = Kov_List_Folder(folder);
    *list_error = listing.error;
    if (!listing.ok()) return {};
    for (const std::string& name : listing.names) {
        const int n = number_of(name.c_str());
        if (n <= 0) continue;
        NadIndexEntry& e = found[n];
        const std::string exact = std::to_string(n) + ".NAD";
        // The file a name through Kov_Path finds: the exact name, else the
        // first met.
        if (e.file.empty() || (name == exact && e.file != exact)) {
            if (!e.file.empty()) e.twins.push_back(e.file);
            e.file = name;
        } else {
            e.twins.push_back(name);
        }
        e.number = n;
    }
    std::vector<NadIndexEntry> entries;
    size_t heads = 0;
    for (auto& f : found) {
        NadIndexEntry& e = f.second;
        if (heads >= heads_max) {
            ++*beyond;
            continue;
        }
        e.path = folder + "/" + e.file;
        std::sort(e.twins.begin(), e.twins.end());
        if (!read_head(&e)) continue;
        if (e.read) ++heads;
        entries.push_back(std::move(e));
    }
    return entries;
}

bool is_folder(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

bool Nad_File_Id_Of(const struct stat& st, NadFileId* id)
{
    id->dev = st.st_dev;
    id->ino = st.st_ino;
    id->size = (unsigned long long)st.st_size;
    id->mtime_ns = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    id->ctime_ns = (long long)st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec;
    id->bytes.clear();
    return true;
}

bool Nad_File_Is(const std::string& path, const NadFileId& id, NadFileId* now, int* err)
{
    if (err) *err = 0;
    errno = 0;
    FILE* f = Kov_Fopen_Within(path.c_str(), NAD_FILE_MAX);
    if (!f) {
        if (err && errno != ENOENT && errno != ENOTDIR) *err = errno != 0 ? errno : EIO;
        return false;
    }
    const int fd = ::fileno(f);
    struct stat st;
    NadFileId at;
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && Nad_File_Id_Of(st, &at) && at.dev == id.dev &&
                at.ino == id.ino && at.size == id.size && at.mtime_ns == id.mtime_ns;
    if (same && at.ctime_ns != id.ctime_ns) {
        // The bytes are read whole (one more than kept, to see a longer
        // file) and the file is still as looked at after the read: an edit
        // during it changes its change time once more. A read that failed
        // tells nothing of the bytes: it is the disk's error, no change.
        same = id.bytes.size() == id.size;
        std::string got;
        const int read_err = same ? Kov_Pread_Upto(fd, id.bytes.size() + 1, 0, &got) : 0;
        if (read_err != 0) {
            std::fclose(f);
            if (err) *err = read_err;
            return false;
        }
        NadFileId after;
        same = same && got == id.bytes && ::fstat(fd, &st) == 0 && Nad_File_Id_Of(st, &after) && after == at;
    }
    std::fclose(f);
    if (same && now) {
        *now = at;
        now->bytes = id.bytes;
    }
    return same;
}

bool Nad_File_Id(const std::string& path, NadFileId* id)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return false;
    if (id) (void)Nad_File_Id_Of(st, id);
    return true;
}

const NadIndexEntry* NadIndex::of_number(int n) const
{
    for (const NadIndexEntry& e : entries)
        if (e.number == n) return &e;
    return nullptr;
}

const NadIndexEntry* NadIndex::of_name(const char* name) const
{
    if (!name) return nullptr;
    for (const NadIndexEntry& e : entries)
        if (e.read && e.name == name) return &e;
    for (const NadIndexEntry& e : entries)
        if (e.read && Nad_Same_Name(e.name.c_str(), name)) return &e;
    return nullptr;
}

std::string NadIndex::may_hold(const char* name) const
{
    if (!name || of_name(name)) return std::string();
    std::vector<const NadIndexEntry*> unread;
    for (const NadIndexEntry& e : entries)
        if (!e.read && e.regular && e.error != 0 && e.error != EFBIG) unread.push_back(&e);
    if (unread.empty()) return std::string();
    std::string text = "Das Anwendungsdokument \xE2\x80\x9E" + Kov_Cp_To_Utf8(KOV_CP850, name) + "\xE2\x80\x9C kann ";
    if (unread.size() == 1)
        return text + "in der Datei " + unread[0]->path + " stehen, die nicht gelesen werden kann: " +
               Kov_Unreadable_Reason(unread[0]->path.c_str(), unread[0]->error) + ".";
    text += "in einer der Dateien stehen, die nicht gelesen werden können:";
    for (size_t i = 0; i < unread.size(); ++i)
        text += std::string(i == 0 ? " " : ", ") + unread[i]->path + " (" +
                Kov_Unreadable_Reason(unread[i]->path.c_str(), unread[i]->error) + ")";
    return text + ".";
}

std::string NadIndex::unread() const
{
    std::string lines;
    for (const NadIndexEntry& e : entries) {
        if (!e.unread.empty()) lines += e.unread + "\n";
        // A file whose name differs from the entry's only in its case: a
        // name through Kov_Path finds the entry's file, never this one.
        for (const std::string& twin : e.twins)
            lines += "Die Datei " + folder + "/" + twin + " wird nicht gelesen: Die Nummer " +
                     std::to_string(e.number) + " hat die Datei " + e.file +
                     ", deren Name sich nur in der Groß- und Kleinschreibung unterscheidet.\n";
    }
    return lines;
}

std::string NadIndex::busy_text() const
{
    if (unlisted()) return lock_failure.empty() ? Kov_Unlistable_Text(folder, list_error) : lock_failure;
    if (!busy()) return std::string();
    return "Im Ordner „" + Oli_Absolute_Path(folder) +
           "“ ändert gerade ein anderes Programm die Anwendungsdokumente und gibt sie nicht frei; sie wurden "
           "nicht gelesen.";
}

long Nad_Index_Reads() { return g_index_reads; }

namespace {

std::function<void()> g_look_hook;

} // namespace

void Nad_Set_Look_Hook(std::function<void()> hook) { g_look_hook = std::move(hook); }

void Nad_Look_Hook_Call()
{
    if (g_look_hook) g_look_hook();
}

NadIndex Nad_Read_Index(int wait_ms) { return Nad_Read_Index_Holding(nullptr, wait_ms); }

NadIndex Nad_Read_Index_Holding(const std::function<void(const NadHold&)>& use, int wait_ms, size_t heads_max)
{
    NadIndex index;
    const char* dram = std::getenv("DRAM");
    if (!dram) {
        if (use) use(NadHold(index));
        return index;
    }
    Nad_Look_Hook_Call();
    ++g_index_reads;
    const std::string nads = std::string(dram) + "\\NADS";
    index.folder = Kov_Path(nads.c_str());
    if (wait_ms < 0) wait_ms = g_wait_ms;
    wait_ms = std::max(wait_ms, kLeastWaitMs);
    const KovFolderReadLock lock(nads, wait_ms);
    if (lock.failed()) {
        // The lock itself failed: the disk's error, nothing read, and no
        // other lock taken in its place.
        index.state = NAD_INDEX_UNLISTED;
        index.list_error = lock.error();
        index.lock_failure = lock.failure_text();
        if (use) use(NadHold(index));
        return index;
    }
    if (lock.busy()) {
        // Another program held the folder through the whole wait, or the
        // user stopped waiting: nothing is read.
        index.state = NAD_INDEX_BUSY;
        if (use) use(NadHold(index));
        return index;
    }
    if (!is_folder(index.folder)) {
        if (use) use(NadHold(index));
        return index;
    }
    if (lock.held()) {
        index.state = NAD_INDEX_READ;
        index.entries = read_entries(index.folder, heads_max, &index.beyond, &index.list_error);
    } else {
        index.state = NAD_INDEX_UNGUARDED;
        for (int tries = 1;; ++tries) {
            const HeldFolder held(index.folder);
            index.entries = read_entries(index.folder, heads_max, &index.beyond, &index.list_error);
            if (index.list_error != 0 || held.unchanged() || tries >= kUnguardedTries) break;
        }
    }
    if (index.list_error != 0) {
        index.state = NAD_INDEX_UNLISTED;
        index.beyond = 0;
    }
    // Still under the hold that found them: what use reads of the files the
    // index names stands as the index found it.
    if (use) use(NadHold(index));
    return index;
}

void Nad_Index_Set_Wait(int ms) { g_wait_ms = ms < 0 ? kDefaultWaitMs : ms; }
