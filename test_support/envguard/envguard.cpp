// Preloaded into a program under test (LD_PRELOAD), this library stands
// between the program and the C library's setenv, unsetenv, putenv and
// clearenv. The C library's environment is not safe against a getenv on
// another thread, and Qt's threads read it: a program changes it only before
// its application object (and with it the first thread besides the main one)
// exists. Each change is written, one line, to the file that
// KOV_ENVGUARD_LOG names: "before <call> <name>" or "after <call> <name>",
// after once an application object or a second thread exists. The test
// reads the file: the lines before show that the guard stood, a line after
// is the fault.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Whether Qt's application object exists: its static instance pointer, found
// by its exported name (none when the program has no Qt).
bool application_exists()
{
    void* self = ::dlsym(RTLD_DEFAULT, "_ZN16QCoreApplication4selfE");
    return self && *static_cast<void**>(self) != nullptr;
}

// More than one thread: the entries of /proc/self/task.
bool threads_run()
{
    DIR* d = ::opendir("/proc/self/task");
    if (!d) return false;
    int n = 0;
    while (const dirent* e = ::readdir(d))
        if (e->d_name[0] != '.') ++n;
    ::closedir(d);
    return n > 1;
}

void note(const char* call, const char* name)
{
    const char* log = std::getenv("KOV_ENVGUARD_LOG");
    if (!log || !*log) return;
    const bool after = application_exists() || threads_run();
    char line[512];
    // A putenv's "NAME=value" is named by its name.
    const size_t length = name ? std::strcspn(name, "=") : 0;
    const int n = std::snprintf(line, sizeof line, "%s %s %.*s\n", after ? "after" : "before", call,
                                int(length < 400 ? length : 400), name ? name : "");
    const int fd = ::open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    if (n > 0) {
        const ssize_t written = ::write(fd, line, size_t(n) < sizeof line ? size_t(n) : sizeof line - 1);
        (void)written;
    }
    ::close(fd);
}

template <typename F> F next(const char* name) { return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name)); }

} // namespace

extern "C" {

int setenv(const char* name, const char* value, int overwrite)
{
    note("setenv", name);
    static const auto real = next<int (*)(const char*, const char*, int)>("setenv");
    return real ? real(name, value, overwrite) : -1;
}

int unsetenv(const char* name)
{
    note("unsetenv", name);
    static const auto real = next<int (*)(const char*)>("unsetenv");
    return real ? real(name) : -1;
}

int putenv(char* text)
{
    note("putenv", text);
    static const auto real = next<int (*)(char*)>("putenv");
    return real ? real(text) : -1;
}

int clearenv()
{
    note("clearenv", "");
    static const auto real = next<int (*)()>("clearenv");
    return real ? real() : -1;
}
}
