// The wait box of a change that waits for a folder another writer holds: the
// waiting is shown as waiting (a busy bar and the whole seconds waited, with
// the bound), never as a share of the bound that reads like the change's
// progress, and the box names the act that waits.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/gui/kovlockwait.h"
#include "platform/kovfolderlock.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"

namespace {

QProgressDialog* Shown_Wait()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QProgressDialog*>(w))
            if (box->objectName() == QStringLiteral("lockWait") && box->isVisible()) return box;
    return nullptr;
}

// What the user saw of the box until the seconds waited showed 1 and
// "Abbrechen" was clicked.
struct SeenBox {
    QString title;
    std::vector<QString> labels; // each text the box showed, in turn
    bool busy_bar = true;        // no share of a whole at any look
};

// Looks at the box every few ms through the timer, notes what it shows into
// *seen, and clicks "Abbrechen" once it shows stop_at.
void Watch_And_Stop(QTimer* look, SeenBox* seen, const char* stop_at)
{
    QObject::connect(look, &QTimer::timeout, [seen, stop_at] {
        QProgressDialog* box = Shown_Wait();
        if (!box) return;
        seen->title = box->windowTitle();
        if (seen->labels.empty() || seen->labels.back() != box->labelText()) seen->labels.push_back(box->labelText());
        if (box->minimum() != 0 || box->maximum() != 0) seen->busy_bar = false;
        if (!box->labelText().contains(QString::fromLatin1(stop_at))) return;
        if (QPushButton* b = box->findChild<QPushButton*>()) b->click();
    });
    look->start(5);
}

class LockWaitBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        Kov_Install_Lock_Wait();
        Kov_Set_Ui_Mode(KOV_UI_SCRIPTED); // shows the box offscreen too (batch shows none)
    }
    void TearDown() override
    {
        Kov_Folder_Lock_Set_Waiter(nullptr);
        Kov_Set_Ui_Mode(-1);
    }

    // A change that waits for the folder another writer holds, for at most
    // bound_ms, until the user stops it once the box shows stop_at.
    SeenBox Wait_And_Stop(bool* stopped, int bound_ms = 8000, const char* stop_at = "Gewartet: 1 s")
    {
        const KovFolderLock other({dir / "Eins.txt"});
        EXPECT_FALSE(other.busy());
        SeenBox seen;
        QTimer look;
        Watch_And_Stop(&look, &seen, stop_at);
        const KovFolderLock mine({dir / "Zwei.txt"}, bound_ms);
        *stopped = mine.stopped();
        EXPECT_EQ(Shown_Wait(), nullptr); // gone with the wait
        return seen;
    }

    kovtest::TempDir dir;
};

QString Wait_Text(const std::string& folder, const char* subject, int seconds, int bound_s = 8)
{
    return QString::fromUtf8(("Ein anderes Fenster oder Programm speichert gerade im Ordner \xE2\x80\x9E" + folder +
                              "\xE2\x80\x9C.\n" + subject +
                              " wartet, bis es fertig ist.\nGewartet: " + std::to_string(seconds) +
                              " s (h\xC3\xB6"
                              "chstens " +
                              std::to_string(bound_s) + " s).")
                                 .c_str());
}

} // namespace

TEST_F(LockWaitBox, ShowsTheSecondsWaitedAndNamesTheActThatWaits)
{
    ASSERT_TRUE(dir.ok());
    const struct {
        const char* title;   // null: a plain save, which names no act
        const char* subject; // UTF-8
    } acts[] = {
        {nullptr, "Das Speichern"},
        {"Entfernen", "Das Entfernen des Anwendungsdokuments \xE2\x80\x9EZwei\xE2\x80\x9C"},
    };
    for (const auto& act : acts) {
        SCOPED_TRACE(act.subject);
        bool stopped = false;
        SeenBox seen;
        if (act.title) {
            const KovFolderLockAct named(act.title, act.subject);
            seen = Wait_And_Stop(&stopped);
        } else {
            seen = Wait_And_Stop(&stopped);
        }
        EXPECT_TRUE(stopped);
        EXPECT_EQ(seen.title, QString::fromUtf8(act.title ? act.title : "Speichern"));
        EXPECT_TRUE(seen.busy_bar);
        const std::vector<QString> want = {Wait_Text(dir.path(), act.subject, 0),
                                           Wait_Text(dir.path(), act.subject, 1)};
        EXPECT_EQ(seen.labels, want);
    }
    // The act named for a change is named no longer after it.
    EXPECT_EQ(KovFolderLockAct::title(), "Speichern");
    EXPECT_EQ(KovFolderLockAct::subject(), "Das Speichern");
}

// The bound is told in whole seconds that the wait does not outlast: a part
// of a second counts as a whole one (1.5 s is "höchstens 2 s", never 1 s).
TEST_F(LockWaitBox, TellsTheBoundInWholeSecondsRoundedUp)
{
    ASSERT_TRUE(dir.ok());
    const struct {
        int bound_ms, bound_s;
    } bounds[] = {{1500, 2}, {2000, 2}, {2001, 3}};
    for (const auto& b : bounds) {
        SCOPED_TRACE(b.bound_ms);
        bool stopped = false;
        const SeenBox seen = Wait_And_Stop(&stopped, b.bound_ms, "Gewartet: 0 s");
        ASSERT_FALSE(seen.labels.empty());
        EXPECT_EQ(seen.labels.front().toStdString(),
                  Wait_Text(dir.path(), "Das Speichern", 0, b.bound_s).toStdString());
    }
}

// A reader that meets another program's writer shows the same box, titled
// as a reading, and the user's "Abbrechen" leaves the folder busy: the
// reader holds nothing.
TEST_F(LockWaitBox, AReadersWaitIsShownAsAReading)
{
    ASSERT_TRUE(dir.ok());
    // Another program's writer: a lock on a descriptor of its own.
    const int other = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    SeenBox seen;
    QTimer look;
    Watch_And_Stop(&look, &seen, "Gewartet: 1 s");
    {
        const KovFolderReadLock reader(dir / "1.NAD", 8000);
        EXPECT_TRUE(reader.busy());
        EXPECT_TRUE(reader.stopped());
        EXPECT_FALSE(reader.held());
    }
    ::close(other);
    EXPECT_EQ(Shown_Wait(), nullptr);
    EXPECT_EQ(seen.title, QStringLiteral("Lesen"));
    EXPECT_TRUE(seen.busy_bar);
    const std::vector<QString> want = {Wait_Text(dir.path(), "Das Lesen", 0), Wait_Text(dir.path(), "Das Lesen", 1)};
    EXPECT_EQ(seen.labels, want);
}
