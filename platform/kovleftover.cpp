// The bookkeeping of what the file service leaves under a name of its own.
#include "platform/kovleftover.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>

#include "platform/kovpath.h"

namespace {

// The temporary files that the service could not remove (an unlink
// refused), for the caller to name. Never freed: a stop may come while the
// program's statics are torn down.
std::vector<std::string>& left_behind()
{
    static std::vector<std::string>* names = new std::vector<std::string>;
    return *names;
}

// What was left under the service's names, each entry once.
std::vector<KovKept>& kept_entries()
{
    static std::vector<KovKept>* kept = new std::vector<KovKept>;
    return *kept;
}

std::mutex g_left_mutex;

// Notes one entry under g_left_mutex. A note of an entry noted before keeps
// what the first one knew: a removal's error stays its error when a later
// change finds the entry there.
void note_kept_locked(const KovKept& k)
{
    std::vector<KovKept>& kept = kept_entries();
    const auto same = std::find_if(kept.begin(), kept.end(), [&k](const KovKept& e) { return e.path == k.path; });
    if (same != kept.end()) {
        if (same->error == 0) same->error = k.error;
        return;
    }
    kept.push_back(k);
}

// Of one of the service's names: the name it had (its outermost marker taken
// off), its innermost base (every marker taken off) and whether it is a
// replacement's temporary file. False for any other name.
bool left_over_name(const char* name, std::string* had, std::string* origin, bool* temp)
{
    if (Kov_Own_Name(name, KOV_TEMP_MARKER, had)) {
        *temp = true;
    } else if (Kov_Own_Name(name, KOV_ASIDE_MARKER, had)) {
        *temp = false;
    } else {
        return false;
    }
    std::string inner = *had, next;
    while (Kov_Own_Name(inner.c_str(), KOV_TEMP_MARKER, &next) || Kov_Own_Name(inner.c_str(), KOV_ASIDE_MARKER, &next))
        inner = next;
    *origin = inner;
    return true;
}

// Notes what stands under the service's names in the folder: of those whose
// innermost base `of` accepts (every one where `of` is null), and of those
// too long to have kept a base. Each is named with the name it had; nothing
// of it is touched.
void note_left_over(const std::string& folder, const std::function<bool(const std::string&)>* of,
                    const std::vector<std::string>& made_here)
{
    Kov_Count_Folder_Listing();
    DIR* d = ::opendir(folder.c_str());
    if (!d) return;
    std::vector<std::string> names;
    while (const struct dirent* e = ::readdir(d)) {
        std::string had, origin;
        bool temp = false;
        if (left_over_name(e->d_name, &had, &origin, &temp) && (!of || origin.empty() || (*of)(origin)))
            names.push_back(e->d_name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    const std::string dir = folder == "/" ? std::string() : folder;
    std::lock_guard<std::mutex> lock(g_left_mutex);
    for (const std::string& name : names) {
        KovKept k;
        std::string origin;
        (void)left_over_name(name.c_str(), &k.displaced_from, &origin, &k.temp);
        k.path = dir + "/" + name;
        if (std::find(made_here.begin(), made_here.end(), k.path) != made_here.end()) continue;
        // Named already as what the service could not remove.
        if (std::find(left_behind().begin(), left_behind().end(), k.path) != left_behind().end()) continue;
        // A name too long to keep beside the marker leaves only the folder.
        k.displaced_from = k.displaced_from.empty() ? folder : dir + "/" + k.displaced_from;
        k.folder = folder;
        k.found = true;
        note_kept_locked(k);
    }
}

} // namespace

bool Kov_Own_Name(const char* name, const char* marker, std::string* base)
{
    const size_t len = std::strlen(name), mark = std::strlen(marker);
    if (len < mark + KOV_OWN_SUFFIX) return false;
    const size_t at = len - mark - KOV_OWN_SUFFIX;
    if (std::strncmp(name + at, marker, mark) != 0) return false;
    for (const char* p = name + at + mark; *p; ++p) {
        const unsigned char c = (unsigned char)*p;
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    if (base) base->assign(name, at);
    return true;
}

void Kov_Note_Left_Behind(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_left_mutex);
    left_behind().push_back(path);
}

void Kov_Note_Kept(const std::string& path, const std::string& folder, const std::string& displaced_from, int error,
                   int displaced)
{
    KovKept k;
    k.path = path;
    k.folder = folder;
    k.displaced_from = displaced_from;
    k.error = error;
    k.displaced = displaced;
    std::lock_guard<std::mutex> lock(g_left_mutex);
    note_kept_locked(k);
}

void Kov_Note_Left_Over_Beside(const std::string& path, const std::vector<std::string>& made_here)
{
    const std::string base = path.substr(path.rfind('/') + 1);
    const std::function<bool(const std::string&)> of = [&base](const std::string& origin) {
        return origin.compare(0, base.size(), base) == 0 &&
               (origin.size() == base.size() || origin[base.size()] == '.');
    };
    note_left_over(Kov_Folder_Of(path), &of, made_here);
}

std::vector<std::string> Kov_Replace_Take_Left_Behind()
{
    std::lock_guard<std::mutex> lock(g_left_mutex);
    std::vector<std::string> names;
    names.swap(left_behind());
    return names;
}

std::vector<KovKept> Kov_Left_Over_Take()
{
    std::lock_guard<std::mutex> lock(g_left_mutex);
    std::vector<KovKept> kept;
    kept.swap(kept_entries());
    return kept;
}

void Kov_Left_Over_Note_Folder(const char* folder)
{
    if (folder && *folder) note_left_over(Kov_Path(folder), nullptr, {});
}

std::vector<std::string> Kov_Left_Over_Folders(const char* folder)
{
    std::vector<std::string> left;
    if (!folder || !*folder) return left;
    const std::string path = Kov_Path(folder);
    const std::string base = path.substr(path.rfind('/') + 1), parent = Kov_Folder_Of(path);
    Kov_Count_Folder_Listing();
    DIR* d = ::opendir(parent.c_str());
    if (!d) return left;
    while (const struct dirent* e = ::readdir(d)) {
        std::string found;
        if (!(Kov_Own_Name(e->d_name, KOV_TEMP_MARKER, &found) || Kov_Own_Name(e->d_name, ".~kovalt~", &found)) ||
            found != base)
            continue;
        // Only a folder: a file of such a name is the user's, never one left
        // by a renumbering of the folder.
        const std::string entry = (parent == "/" ? std::string() : parent) + "/" + e->d_name;
        struct stat st;
        if (::lstat(entry.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) left.push_back(entry);
    }
    ::closedir(d);
    std::sort(left.begin(), left.end());
    return left;
}
