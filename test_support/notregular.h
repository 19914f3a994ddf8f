#pragma once
// What may stand in a file's place instead of a regular file (a FIFO, a link
// to an endless device, a folder), made for a test, and a watchdog that fails
// the test program when a call waits for ever on one of them, instead of
// blocking ctest until its own time-out. Header only.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace kovtest {

enum class NotRegular { Fifo, LinkToDevZero, Folder };

inline const char* not_regular_name(NotRegular kind)
{
    switch (kind) {
        case NotRegular::Fifo: return "Fifo";
        case NotRegular::LinkToDevZero: return "LinkToDevZero";
        case NotRegular::Folder: return "Folder";
    }
    return "?";
}

// Puts the stand-in at path, after removing what stood there; false when it
// could not be made.
inline bool put_not_regular(const std::string& path, NotRegular kind)
{
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    switch (kind) {
        case NotRegular::Fifo: return ::mkfifo(path.c_str(), 0600) == 0;
        case NotRegular::LinkToDevZero: return ::symlink("/dev/zero", path.c_str()) == 0;
        case NotRegular::Folder: return ::mkdir(path.c_str(), 0700) == 0;
    }
    return false;
}

// What the German refusal calls the stand-in (Kov_Not_Regular_Kind).
inline std::string not_regular_words(NotRegular kind)
{
    switch (kind) {
        case NotRegular::Fifo: return "eine benannte Pipe (FIFO)";
        case NotRegular::LinkToDevZero: return "eine Verknüpfung auf ein Gerät (/dev/zero)";
        case NotRegular::Folder: return "ein Ordner";
    }
    return std::string();
}

// Ends the whole test program with exit code 124 and a line naming `what`
// when the object is not destroyed within `ms` milliseconds.
class Watchdog {
public:
    Watchdog(int ms, std::string what) : what_(std::move(what)), ms_(ms), thread_([this] { watch(); }) {}
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_);
            done_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(m_);
        if (cv_.wait_for(lock, std::chrono::milliseconds(ms_), [this] { return done_; })) return;
        std::fprintf(stderr, "Watchdog: %s has not ended within %d ms\n", what_.c_str(), ms_);
        std::fflush(stderr);
        std::_Exit(124);
    }

    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    std::string what_;
    int ms_;
    std::thread thread_; // last: it starts watching once the rest is made
};

} // namespace kovtest
