#pragma once
// Another program that renames new files onto a name, one after the other,
// from go() until halt(): started the moment a removal has checked the entry
// it removes, the next files take the name again while the service looks at
// the entry under its private name. Each new file ("neu", three bytes "neu")
// is made in a folder of its own and renamed from there.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>

namespace kovtest {

class RenameRacer {
public:
    RenameRacer(std::string target, std::string folder)
        : target_(std::move(target)), folder_(std::move(folder)), thread_([this] { run(); })
    {}
    ~RenameRacer()
    {
        stop_ = true;
        thread_.join();
    }
    void go() { go_ = true; }
    // Ends the renames and waits until the last one is done.
    void halt()
    {
        go_ = false;
        while (busy_) std::this_thread::yield();
    }

private:
    void run()
    {
        const std::string next = folder_ + "/neu";
        while (!stop_) {
            if (!go_) {
                // Waiting for go() leaves the processor to the test (two cores).
                std::this_thread::yield();
                continue;
            }
            busy_ = true;
            while (go_) {
                const int fd = ::open(next.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                if (fd < 0) continue;
                const bool written = ::write(fd, "neu", 3) == 3;
                ::close(fd);
                if (written) (void)std::rename(next.c_str(), target_.c_str());
            }
            busy_ = false;
        }
    }
    const std::string target_, folder_;
    std::atomic<bool> go_{false}, busy_{false}, stop_{false};
    std::thread thread_;
};

} // namespace kovtest
