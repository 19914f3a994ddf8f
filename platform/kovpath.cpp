// Host file names with Windows separators: the backslash turned into '/', and a name that does
// not exist looked up component by component without regard to case; regular files opened
// without waiting on what stands in their place; the runtime folder Qt asks for.
#include "platform/kovpath.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kovfault.h"

namespace {

bool exists(const std::string& p)
{
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

long g_listings = 0;

// Finds an entry of dir whose name equals name without regard to case.
bool find_nocase(const std::string& dir, const std::string& name, std::string& found)
{
    Kov_Count_Folder_Listing();
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    bool ok = false;
    while (dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            ok = true;
            break;
        }
    }
    ::closedir(d);
    return ok;
}

} // namespace

std::string Kov_Path(const char* name)
{
    if (!name) return std::string();
    std::string p(name);
    for (char& c : p)
        if (c == '\\') c = '/';
    if (p.empty() || exists(p)) return p;

    // Walk the components, fixing the case of each one that does not exist.
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= p.size()) {
        size_t slash = p.find('/', start);
        if (slash == std::string::npos) slash = p.size();
        parts.push_back(p.substr(start, slash - start));
        start = slash + 1;
    }
    std::string cur = p[0] == '/' ? "/" : "";
    for (size_t k = 0; k < parts.size(); ++k) {
        const std::string& part = parts[k];
        if (part.empty()) continue;
        std::string cand = cur.empty() || cur.back() == '/' ? cur + part : cur + "/" + part;
        if (!exists(cand) && part != "." && part != "..") {
            std::string found;
            std::string dir = cur.empty() ? "." : cur;
            if (!find_nocase(dir, part, found)) {
                // A file (or folder) still to be made: the folders that exist
                // keep their real case, the rest stays as given.
                std::string rest = cur.empty() || cur.back() == '/' ? cur : cur + "/";
                for (size_t r = k; r < parts.size(); ++r) {
                    rest += parts[r];
                    if (r + 1 < parts.size()) rest += '/';
                }
                return rest;
            }
            cand = cur.empty() || cur.back() == '/' ? cur + found : cur + "/" + found;
        }
        cur = cand;
    }
    if (!p.empty() && p.back() == '/' && (cur.empty() || cur.back() != '/')) cur += '/';
    return cur;
}

std::string Kov_Path_Exact(const char* name)
{
    if (!name) return std::string();
    std::string p(name);
    for (char& c : p)
        if (c == '\\') c = '/';
    const size_t slash = p.rfind('/');
    // A bare name, or one that ends in a slash (a folder as such), has no
    // last component of its own to keep.
    if (slash == std::string::npos) return p;
    if (slash + 1 == p.size()) return Kov_Path(p.c_str());
    const std::string last = p.substr(slash + 1);
    if (slash == 0) return "/" + last;
    const std::string folder = Kov_Path(p.substr(0, slash).c_str());
    return folder.empty() || folder.back() == '/' ? folder + last : folder + "/" + last;
}

bool Kov_Same_File(const char* a, const char* b)
{
    struct stat sa, sb;
    return a && b && ::stat(Kov_Path(a).c_str(), &sa) == 0 && ::stat(Kov_Path(b).c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

char* Kov_Path_Buf(const char* name, char* buf, size_t n)
{
    if (!buf || n == 0) return nullptr;
    std::string p = Kov_Path(name);
    if (p.size() + 1 > n) {
        buf[0] = 0;
        return nullptr;
    }
    std::memcpy(buf, p.c_str(), p.size() + 1);
    return buf;
}

namespace {

// The open(2) flags of an fopen mode; false for a mode fopen refuses.
bool open_flags(const char* mode, int* flags)
{
    int f = 0;
    switch (mode[0]) {
        case 'r': f = O_RDONLY; break;
        case 'w': f = O_WRONLY | O_CREAT | O_TRUNC; break;
        case 'a': f = O_WRONLY | O_CREAT | O_APPEND; break;
        default: return false;
    }
    for (const char* p = mode + 1; *p; ++p) {
        if (*p == '+')
            f = (f & ~O_ACCMODE) | O_RDWR;
        else if (*p == 'x')
            f |= O_EXCL;
    }
    *flags = f;
    return true;
}

int not_regular_errno(mode_t m) { return S_ISDIR(m) ? EISDIR : ENXIO; }

const char* kind_of(mode_t m)
{
    if (S_ISDIR(m)) return "ein Ordner";
    if (S_ISFIFO(m)) return "eine benannte Pipe (FIFO)";
    if (S_ISCHR(m) || S_ISBLK(m)) return "ein Gerät";
    if (S_ISSOCK(m)) return "ein Socket";
    return "keine Datei";
}

} // namespace

FILE* Kov_Fopen(const char* name, const char* mode)
{
    if (!name || !mode) return nullptr;
    int flags = 0;
    if (!open_flags(mode, &flags)) {
        errno = EINVAL;
        return nullptr;
    }
    const std::string path = Kov_Path(name);
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        errno = not_regular_errno(st.st_mode);
        return nullptr;
    }
    // Without blocking: a FIFO put in the file's place meanwhile opens at once
    // and is refused below instead of waiting for a writer.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    int err = 0;
    int fl = -1;
    if (::fstat(fd, &st) != 0) {
        err = errno;
    } else if (!S_ISREG(st.st_mode)) {
        err = not_regular_errno(st.st_mode);
    } else if ((fl = ::fcntl(fd, F_GETFL)) < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0) {
        err = errno;
    }
    FILE* f = nullptr;
    if (err == 0 && !(f = Kov_Fault_Read_Stream(fd, mode))) f = ::fdopen(fd, mode);
    if (!f) {
        if (err == 0) err = errno;
        ::close(fd);
        errno = err;
    }
    return f;
}

namespace {
thread_local size_t g_refused_bound = 0;
} // namespace

FILE* Kov_Fopen_Within(const char* name, size_t limit)
{
    FILE* f = Kov_Fopen(name, "rb");
    if (!f) return nullptr;
    // The size when opened: what the file holds decides, never what it claims.
    struct stat st;
    int err = 0;
    if (::fstat(::fileno(f), &st) != 0)
        err = errno;
    else if (st.st_size < 0 || (unsigned long long)st.st_size > limit)
        err = EFBIG;
    if (err == 0) return f;
    std::fclose(f);
    if (err == EFBIG) g_refused_bound = limit;
    errno = err;
    return nullptr;
}

size_t Kov_Refused_Bound() { return g_refused_bound; }

std::string Kov_Not_Regular_Kind(const char* name)
{
    if (!name || !*name) return std::string();
    const std::string path = Kov_Path(name);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::string();
    struct stat link;
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        std::string target;
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
        return std::string("eine Verknüpfung auf ") + kind_of(st.st_mode) +
               (target.empty() ? std::string() : " (" + target + ")");
    }
    return kind_of(st.st_mode);
}

int Kov_Runtime_Dir()
{
    const char* set = std::getenv("XDG_RUNTIME_DIR");
    if (set && *set) return 1;
    const char* tmp = std::getenv("TMPDIR");
    const std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/kov-runtime-" + std::to_string(::getuid());
    ::mkdir(dir.c_str(), 0700);
    // Only a folder of this user that nobody else may enter is taken.
    struct stat st;
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return 0;
    if ((st.st_mode & 0777) != 0700 && ::chmod(dir.c_str(), 0700) != 0) return 0;
    return ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1) == 0 ? 1 : 0;
}

std::string Oli_Absolute_Path(const std::string& path)
{
    if (path.empty() || path[0] == '/') return path;
    char* cwd = ::getcwd(nullptr, 0);
    if (!cwd) return path;
    std::string dir(cwd);
    std::free(cwd);
    std::string rest = path;
    while (rest.size() > 2 && rest.compare(0, 2, "./") == 0) rest.erase(0, 2);
    return dir == "/" ? "/" + rest : dir + "/" + rest;
}

long Kov_Folder_Listings() { return g_listings; }

void Kov_Count_Folder_Listing() { ++g_listings; }

std::string Kov_Folder_Of(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
