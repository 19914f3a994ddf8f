// Reading a file named by another file's content: regular files only, opened
// without blocking, up to a limit.
#include "platform/kovnamedfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/kovpath.h"

int Kov_Read_Named_File(const std::string& name, size_t max_bytes, std::string* bytes)
{
    if (!bytes) return KOV_NAMED_UNREADABLE;
    bytes->clear();
    if (name.empty()) return KOV_NAMED_MISSING;
    // Through the one bounded read: looked at before it is opened (opening
    // some devices already does something), opened without blocking, and a
    // larger file is refused before a byte of it is read.
    errno = 0;
    FILE* f = Kov_Fopen_Within(name.c_str(), max_bytes);
    if (!f) {
        if (errno == ENOENT || errno == ENOTDIR) return KOV_NAMED_MISSING;
        if (errno == EISDIR || errno == ENXIO) return KOV_NAMED_NOT_REGULAR;
        return errno == EFBIG ? KOV_NAMED_TOO_LARGE : KOV_NAMED_UNREADABLE;
    }
    int rc = KOV_NAMED_OK;
    char buf[65536];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        // A file that grows while it is read is held to the limit as well.
        if (n > max_bytes - bytes->size()) {
            rc = KOV_NAMED_TOO_LARGE;
            break;
        }
        bytes->append(buf, n);
    }
    if (rc == KOV_NAMED_OK && std::ferror(f)) rc = KOV_NAMED_UNREADABLE;
    std::fclose(f);
    if (rc != KOV_NAMED_OK) {
        bytes->clear();
        bytes->shrink_to_fit();
    }
    return rc;
}

int Kov_Read_Named_File_In(const std::string& folder, const std::string& name, size_t max_bytes, std::string* bytes)
{
    if (!bytes) return KOV_NAMED_UNREADABLE;
    bytes->clear();
    if (folder.empty() || name.empty()) return KOV_NAMED_MISSING;
    char* root = ::realpath(Kov_Path(folder.c_str()).c_str(), nullptr);
    if (!root) return KOV_NAMED_MISSING;
    std::string inside = root;
    std::free(root);
    if (inside.empty() || inside.back() != '/') inside += '/';
    char* real = ::realpath(Kov_Path(name.c_str()).c_str(), nullptr);
    if (!real) return KOV_NAMED_MISSING;
    const std::string file = real;
    std::free(real);
    if (file.compare(0, inside.size(), inside) != 0) return KOV_NAMED_OUTSIDE;
    return Kov_Read_Named_File(file, max_bytes, bytes);
}

const char* Kov_Named_File_Text(int rc)
{
    switch (rc) {
        case KOV_NAMED_OK: return "gelesen";
        case KOV_NAMED_MISSING: return "die Datei existiert nicht";
        case KOV_NAMED_NOT_REGULAR: return "keine gewöhnliche Datei";
        case KOV_NAMED_TOO_LARGE: return "größer als erlaubt";
        case KOV_NAMED_UNREADABLE: return "nicht lesbar";
        case KOV_NAMED_OUTSIDE: return "außerhalb ihres Ordners";
        default: return "der Grund ist nicht bekannt";
    }
}
