// The tests' own watchers check themselves: every use of the read count and
// of the FIFO watch is an upper bound or a "never opened", which a helper
// that counts nothing would pass; here each must see what happened.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>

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
    struct Reader {
        const char* who;
        void (*read)();
    } const readers[] = {
        {"this process", [] { EXPECT_FALSE(kovtest::read_file(kExample).empty()); }},
        {"a child that ended",
         [] {
             EXPECT_EQ(kovtest::Run_Tool({"cat", kExample}).exit_code, 0);
         }},
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.who);
        const kovtest::ReadCount start;
        r.read();
        const long long read = start.bytes();
        EXPECT_GE(read, size);
        EXPECT_LT(read, 1000000) << "a count that cannot be read holds no bound";
    }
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

} // namespace
