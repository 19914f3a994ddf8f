#pragma once
// Another program that changes a folder under the folder's lock held
// exclusively (as NAD-Pflege renumbers the user's annexes: the later files
// moved down one by one) and stands stopped between two of its moves: the
// child process takes the lock of the folder that holds `name`, makes the
// moves of `before`, and stands still, the lock held, until resume(); then it
// makes the moves of `after` and ends. A test reads the folder while it
// stands so, and after it is done.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/kovreplace.h"
#include "test_support/runtool.h"

namespace kovtest {

class StoppedWriter {
public:
    StoppedWriter(const std::string& name, const std::function<bool()>& before, const std::function<bool()>& after)
    {
        if (::pipe(to_child_) != 0 || ::pipe(to_parent_) != 0) return;
        pid_ = Fork_Alone();
        if (pid_ != 0) {
            ::close(to_child_[0]);
            ::close(to_parent_[1]);
            return;
        }
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(to_child_[1]);
        ::close(to_parent_[0]);
        int code = 0;
        {
            const KovFolderLock lock({name}, 5000);
            if (lock.busy() || !lock.unguarded().empty()) code = 1;
            if (!code && !before()) code = 2;
            const char stood = code ? 'F' : 'S';
            (void)!::write(to_parent_[1], &stood, 1);
            char go = 0;
            (void)!::read(to_child_[0], &go, 1);
            if (!code && !after()) code = 3;
        }
        ::_exit(code);
    }
    ~StoppedWriter() { (void)resume(); }
    StoppedWriter(const StoppedWriter&) = delete;
    StoppedWriter& operator=(const StoppedWriter&) = delete;

    // Waits until the writer stands between its moves, the lock held; false
    // when it could not get there.
    bool stopped()
    {
        if (pid_ <= 0) return false;
        char stood = 0;
        return ::read(to_parent_[0], &stood, 1) == 1 && stood == 'S';
    }
    // Lets it make its last moves and waits for its end; true when it made them all.
    bool resume()
    {
        if (pid_ <= 0) return ended_well_;
        const char go = 'G';
        (void)!::write(to_child_[1], &go, 1);
        ::close(to_child_[1]);
        ::close(to_parent_[0]);
        int status = -1;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        ended_well_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return ended_well_;
    }

private:
    int to_child_[2] = {-1, -1}, to_parent_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool ended_well_ = false;
};

} // namespace kovtest
