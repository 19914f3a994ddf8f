// Reads of the user's files and folders whose results carry their errors.
#include "platform/kovuserread.h"

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/kovfault.h"
#include "platform/kovfilefailure.h"
#include "platform/kovpath.h"

// ENOTDIR counts as missing too: it comes when a folder in the path is a plain file, so nothing of
// that name can stand at the full path.
bool KovFileRead::missing() const { return error == ENOENT || error == ENOTDIR; }

KovFileRead Kov_Read_Stream(FILE* f, size_t limit)
{
    KovFileRead out;
    if (!f) {
        out.error = EBADF;
        return out;
    }
    char buf[65536];
    for (;;) {
        errno = 0;
        const size_t n = std::fread(buf, 1, sizeof buf, f);
        // Asked at once, before anything else can set errno: a short read is
        // the end only where the stream says so.
        const int err = std::ferror(f) ? (errno != 0 ? errno : EIO) : 0;
        // limit - bytes.size() cannot wrap below zero, because bytes never grows past limit: a
        // piece that would cross it stops the loop first. With limit 100 and 80 bytes held, a
        // piece of 30 gives EFBIG.
        if (n > limit - out.bytes.size()) {
            out.error = EFBIG;
            break;
        }
        out.bytes.append(buf, n);
        if (err != 0) {
            out.error = err;
            break;
        }
        // A short read ends the loop only at the end of the stream. A short read with neither end
        // nor error reads again.
        if (n < sizeof buf && std::feof(f)) break;
        // Zero bytes with no error and no end still stops the loop, so it cannot spin.
        if (n == 0) break;
    }
    // Any error drops what was read, so a read that was broken off never passes for the whole
    // file.
    if (out.error != 0) out.bytes.clear();
    return out;
}

KovFileRead Kov_Read_User_File(const char* name, size_t limit)
{
    KovFileRead out;
    // errno is reset first so that a failed open that sets no errno, or a null or empty name,
    // reports ENOENT and not some stale value.
    errno = 0;
    FILE* f = name && *name ? Kov_Fopen_Within(name, limit) : nullptr;
    if (!f) {
        out.error = errno != 0 ? errno : ENOENT;
        return out;
    }
    out = Kov_Read_Stream(f, limit);
    std::fclose(f);
    return out;
}

KovFolderList Kov_List_Folder(const std::string& folder)
{
    KovFolderList out;
    // The test hook can fail the open like opendir would. When errno is then 0, the error becomes
    // EIO.
    DIR* d = Kov_Fault_Fails(KOV_FAULT_LIST) ? nullptr : ::opendir(folder.c_str());
    if (!d) {
        out.error = errno != 0 ? errno : EIO;
        return out;
    }
    for (;;) {
        // readdir's null is the end only where errno stays 0.
        errno = 0;
        const dirent* de = Kov_Fault_Fails(KOV_FAULT_LIST) ? nullptr : ::readdir(d);
        if (!de) {
            out.error = errno;
            break;
        }
        // "." and ".." are left out so that names holds only real entries.
        if (std::strcmp(de->d_name, ".") == 0 || std::strcmp(de->d_name, "..") == 0) continue;
        out.names.emplace_back(de->d_name);
    }
    ::closedir(d);
    // A listing broken off by a readdir error keeps no names.
    if (out.error != 0) out.names.clear();
    return out;
}

std::string Kov_Unlistable_Text(const std::string& folder, int err)
{
    // An err of 0 is named as EIO, so the sentence always gives a reason.
    return "Der Ordner " + folder + " kann nicht gelesen werden: " + Kov_System_Error_Text(err != 0 ? err : EIO) + ".";
}

int Kov_Pread_Upto(int fd, size_t count, off_t at, std::string* got)
{
    // got is sized to count first so that each pread can write straight into it. At the end it is
    // cut back to have.
    got->assign(count, '\0');
    size_t have = 0;
    int err = 0;
    while (have < count) {
        if (Kov_Fault_Fails(KOV_FAULT_PREAD)) {
            err = errno;
            break;
        }
        const ssize_t n = ::pread(fd, &(*got)[have], count - have, at + off_t(have));
        // An interrupted read is retried at the same offset.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            err = errno != 0 ? errno : EIO;
            break;
        }
        // A read of 0 bytes is the end of the file: got is shorter and the result is 0.
        if (n == 0) break;
        have += size_t(n);
    }
    got->resize(have);
    return err;
}
