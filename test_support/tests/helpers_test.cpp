// The tests' own watchers check themselves: every use of the read count and
// of the FIFO watch is an upper bound or a "never opened", which a helper
// that counts nothing would pass; here each must see what happened, from
// every reader a test meets, and a reader that comes late.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "test_support/kovtestutil.h"
#include "test_support/notregular.h"
#include "test_support/runtool.h"

namespace {

const std::string kExample = std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp";

long long file_size(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? (long long)st.st_size : -1;
}

// A kind of reader, and what it reads.
struct Reader {
    const char* who;
    std::function<void()> read;
};

// Each reader's read is counted whole: at least `least` bytes, and fewer
// than `below`, so that a count that cannot be read holds no bound.
void Expect_Each_Counted(const std::vector<Reader>& readers, long long least, long long below)
{
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.who);
        const kovtest::ReadCount start;
        r.read();
        const long long read = start.bytes();
        EXPECT_GE(read, least);
        EXPECT_LT(read, below) << "a count that cannot be read holds no bound";
    }
}

// The example's input file read by this process and by a child that has
// ended: the count holds at least its bytes; with nothing read it stays
// below them.
TEST(ReadCount, SeesTheExamplesRead)
{
    const long long size = file_size(kExample);
    ASSERT_GT(size, 0);
    {
        const kovtest::ReadCount start;
        EXPECT_LT(start.bytes(), size) << "nothing was read";
    }
    Expect_Each_Counted({{"this process", [] { EXPECT_FALSE(kovtest::read_file(kExample).empty()); }},
                         {"a child that ended",
                          [] {
                              EXPECT_EQ(kovtest::Run_Tool({"cat", kExample}).exit_code, 0);
                          }}},
                        size, 1000000);
}

// A file far larger than anything else the check reads, read by each kind of
// reader whose bytes the count must hold: this process on another thread
// too, and a child (and its own child) that ended and handed nothing back,
// so that no pipe of its output brings the bytes here. A count of the
// calling thread alone, or one without the children, stays far below.
TEST(ReadCount, SeesEveryThreadAndEveryEndedChildRead)
{
    const std::string big = std::filesystem::absolute("big.bin").string();
    const long long size = 1 << 20;
    ASSERT_TRUE(kovtest::write_file(big, std::string(size_t(size), 'x')));
    const auto child = [](const std::vector<std::string>& argv) {
        const kovtest::ToolRun r = kovtest::Run_Tool(argv);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(r.out, "");
    };
    Expect_Each_Counted(
        {
            {"this thread", [&] { EXPECT_EQ(kovtest::read_file(big).size(), size_t(size)); }},
            {"another thread",
             [&] { std::thread([&] { EXPECT_EQ(kovtest::read_file(big).size(), size_t(size)); }).join(); }},
            {"a child that ended",
             [&] {
                 child({"dd", "if=" + big, "of=/dev/null", "bs=65536", "status=none"});
             }},
            {"the child of a child",
             [&] {
                 child({"sh", "-c", "cat \"$0\" > /dev/null", big});
             }},
        },
        size, 2 * size);
}

// A reader that opens the FIFO is seen, and freed; a FIFO that nobody opens
// is not.
TEST(FifoWatch, SeesAReaderThatOpensTheFifo)
{
    kovtest::TempDir dir("fifowatch_");
    const std::string fifo = dir / "fifo";
    ASSERT_TRUE(kovtest::put_not_regular(fifo, kovtest::NotRegular::Fifo));
    {
        kovtest::FifoWatch watch(fifo);
        EXPECT_FALSE(watch.done());
    }
    kovtest::FifoWatch watch(fifo);
    {
        const kovtest::Watchdog watchdog("a reader of the watched FIFO");
        std::thread reader([&fifo] {
            // Waits in open() until the watch opens the other end.
            const int fd = ::open(fifo.c_str(), O_RDONLY);
            ASSERT_GE(fd, 0);
            char c;
            EXPECT_EQ(::read(fd, &c, 1), 0); // the watch closed its end: the end of the pipe
            ::close(fd);
        });
        reader.join();
    }
    EXPECT_TRUE(watch.done());
}

// A reader that comes only after the watch has looked for one a few times
// and found none is still seen and freed: the watch looks for as long as it
// stands, not only at its start.
TEST(FifoWatch, SeesAReaderThatComesLate)
{
    kovtest::TempDir dir("fifowatch_");
    const std::string fifo = dir / "fifo";
    ASSERT_TRUE(kovtest::put_not_regular(fifo, kovtest::NotRegular::Fifo));
    kovtest::FifoWatch watch(fifo);
    ASSERT_GE(watch.wait_for_looks(3), 3) << "the watch stopped looking before a reader came";
    {
        const kovtest::Watchdog watchdog("a late reader of the watched FIFO");
        std::thread reader([&fifo] {
            const int fd = ::open(fifo.c_str(), O_RDONLY);
            ASSERT_GE(fd, 0);
            ::close(fd);
        });
        reader.join();
    }
    EXPECT_TRUE(watch.done());
}

} // namespace
