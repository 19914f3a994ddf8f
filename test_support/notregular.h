#pragma once
// What may stand in a file's place instead of a regular file (a FIFO, a link
// to an endless device, a folder), made for a test; a watch that sees a
// reader waiting in the open of a FIFO and frees it; and a watchdog that
// fails the test program when a call waits for ever on one of them, instead
// of blocking ctest until its own time-out. Header only.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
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

// A FIFO that the code under test must never open: a reader that opens it
// waits in open() until a writer comes, and only while a reader has it open
// does a writer's open without blocking succeed. The watch tries that open
// every few milliseconds; once it succeeds, a reader was there, and the
// open frees it (it reads the end of the pipe), so that the test goes on
// and fails, named, instead of hanging. Whether it happened is seen, never
// guessed from a time.
class FifoWatch {
public:
    explicit FifoWatch(std::string fifo) : fifo_(std::move(fifo)), thread_([this] { watch(); }) {}
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;
    ~FifoWatch() { done(); }

    // Ends the watch; true when a reader opened the FIFO.
    bool done()
    {
        {
            std::lock_guard<std::mutex> lock(m_);
            done_ = true;
        }
        cv_.notify_all();
        if (thread_.joinable()) thread_.join();
        return opened_;
    }

    // For the watch's own test: waits until it has looked for a reader n
    // times, or has stopped looking; the looks made.
    int wait_for_looks(int n)
    {
        std::unique_lock<std::mutex> lock(m_);
        looked_.wait(lock, [&] { return looks_ >= n || stopped_; });
        return looks_;
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(m_);
        while (!cv_.wait_for(lock, std::chrono::milliseconds(5), [this] { return done_; })) {
            const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
            ++looks_;
            looked_.notify_all();
            if (fd < 0) continue; // ENXIO: no reader
            opened_ = true;
            ::close(fd);
        }
        stopped_ = true;
        looked_.notify_all();
    }

    std::string fifo_;
    std::mutex m_;
    std::condition_variable cv_, looked_;
    bool done_ = false, stopped_ = false;
    int looks_ = 0;
    std::atomic<bool> opened_{false};
    std::thread thread_; // last: it starts watching once the rest is made
};

// Ends the whole test program with exit code 124 and a line naming `what`
// when the object is not destroyed before the call it guards can be said to
// wait for ever. It catches a hang sooner than ctest's own time-out and
// names it; it bounds no cost: how long a call may take on a loaded machine
// is never a test's verdict, so the one limit lies far beyond any real call.
class Watchdog {
public:
    static constexpr int kForEverMs = 120000;

    explicit Watchdog(std::string what) : what_(std::move(what)), thread_([this] { watch(); }) {}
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
        if (cv_.wait_for(lock, std::chrono::milliseconds(kForEverMs), [this] { return done_; })) return;
        std::fprintf(stderr, "Watchdog: %s waits for ever (%d ms)\n", what_.c_str(), kForEverMs);
        std::fflush(stderr);
        std::_Exit(124);
    }

    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    std::string what_;
    std::thread thread_; // last: it starts watching once the rest is made
};

} // namespace kovtest
