// Every test of a test program works in a folder of its own. Before each test
// the program makes a new empty folder and works in it; after the test it goes
// back to the folder it was started in and removes the test's folder with all
// that the test left there. So no test writes into the folder the program was
// started in (ctest starts it in its build folder, a person anywhere), a test
// finds no file of the one before it, and the tests of one program that ctest
// runs side by side never share a folder. Built into every test program
// (kov_test_program in cmake/KovArea.cmake).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "test_support/kovtestutil.h"

namespace {

std::string current_folder()
{
    char* cwd = ::getcwd(nullptr, 0);
    std::string s = cwd ? cwd : "";
    std::free(cwd);
    return s;
}

class EachTestInAFolderOfItsOwn : public ::testing::EmptyTestEventListener {
public:
    EachTestInAFolderOfItsOwn() : start_(current_folder()) {}

    void OnTestStart(const ::testing::TestInfo&) override
    {
        folder_ = std::make_unique<kovtest::TempDir>("kovtest_cwd_");
        if (!folder_->ok() || ::chdir(folder_->path().c_str()) != 0) stop("no folder of its own for the test");
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        if (start_.empty() || ::chdir(start_.c_str()) != 0) stop("the folder the tests were started in is gone");
        folder_.reset();
    }

private:
    // A test that cannot be kept out of the start folder is not run at all.
    static void stop(const char* why)
    {
        std::fprintf(stderr, "test program: %s\n", why);
        std::abort();
    }

    const std::string start_;
    std::unique_ptr<kovtest::TempDir> folder_;
};

[[maybe_unused]] const bool kRegistered =
    (::testing::UnitTest::GetInstance()->listeners().Append(new EachTestInAFolderOfItsOwn), true);

} // namespace
