#pragma once
// The time of a file's last write set by a test, as a writer sets it back
// that wants its edit unseen: the file's change time moves all the same.
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <string>

namespace kovtest {

// Sets the time of the file's last write (nanoseconds since the epoch);
// true when set.
inline bool set_mtime(const std::string& path, long long ns)
{
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(ns / 1000000000LL), long(ns % 1000000000LL)}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

} // namespace kovtest
