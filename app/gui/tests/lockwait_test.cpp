// A save that finds its folder held by another window or program: the wait
// shows from its start in a dialog with "Abbrechen", and the user who stops
// it gets a save that failed, says so and changed nothing. Without a window
// the save waits its bound without a dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <cstdint>
#include <string>

#include "app/gui/mainwindowapi.h"
#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "app/tests/app_fixture.h"
#include "platform/kovreplace.h"
#include "platform/kovscript.h"
#include "test_support/lockwaitbox.h"
#include "test_support/pacedclock.h"
#include "window_fixture.h"

namespace {

using kovtest::read_file;

class LockWait : public ::testing::Test {
protected:
    void SetUp() override
    {
        wintest::Ensure_Scripted_App();
        ASSERT_EQ(Nelu52_Set_Position("TEST", "1"), 1);
        nelu52_data.set_defaults();
        nelu52_data.balken_b = 140.0;
        ASSERT_EQ(nelu52_data.write_data(), 0);
        saved = read_file(wd.file("TEST_01.inp"));
        nelu52_data.balken_b = 150.0;
        Nelu52_Install_Window_Library(); // as the program installs its windows
    }
    void TearDown() override
    {
        Kov_Folder_Lock_Set_Waiter(nullptr);
        Kov_Folder_Lock_Set_Wait(-1);
        Kov_Set_Ui_Mode(-1);
    }

    apptest::Workdir wd;
    std::string saved;
};

TEST_F(LockWait, TheUserStopsTheWaitAndNothingIsSaved)
{
    const KovFolderLock other({wd.file("TEST_01.inp")}); // another window's save in the folder
    ASSERT_FALSE(other.busy());
    QString label, button;
    bool shown = false;
    int looks_after_stop = 0;
    // The wait's time passes only as it pauses: the user reads the box at its
    // first pause and stops the wait, which ends at its next look, never at its
    // bound, however slow the machine.
    const kovtest::PacedClock clock([&](int) {
        if (shown) {
            if (kovtest::Lock_Wait_Box(false)) ++looks_after_stop;
            return;
        }
        QProgressDialog* box = kovtest::Lock_Wait_Box();
        if (!box) return;
        shown = true;
        label = box->labelText();
        if (QPushButton* b = box->findChild<QPushButton*>()) {
            button = b->text();
            b->click();
        }
    });
    const int64_t start = clock.now();
    EXPECT_EQ(nelu52_data.write_data(), 1);
    EXPECT_EQ(looks_after_stop, 0) << "the wait went on after the stop";
    EXPECT_LT(clock.now() - start, 10000); // not the whole 10 s
    EXPECT_TRUE(shown);
    EXPECT_EQ(button, QStringLiteral("Abbrechen"));
    EXPECT_TRUE(label.startsWith(
        QString::fromUtf8("Ein anderes Fenster oder Programm speichert gerade im Ordner \xE2\x80\x9E")))
        << label.toStdString();
    EXPECT_EQ(kovtest::Lock_Wait_Box(), nullptr); // gone with the wait
    const std::string why = NELU52_DATA::write_failure().toStdString();
    EXPECT_NE(why.find("wurde nicht gespeichert: das Warten auf das andere Fenster oder Programm"), std::string::npos)
        << why;
    EXPECT_NE(why.find("wurde abgebrochen; sie ist unver\xC3\xA4ndert."), std::string::npos) << why;
    EXPECT_EQ(read_file(wd.file("TEST_01.inp")), saved);
}

TEST_F(LockWait, WithoutAWindowTheSaveWaitsItsBoundWithoutADialog)
{
    Kov_Set_Ui_Mode(KOV_UI_BATCH);
    Kov_Folder_Lock_Set_Wait(150);
    const KovFolderLock other({wd.file("TEST_01.inp")});
    bool shown = false;
    const kovtest::PacedClock clock([&](int) { shown = shown || kovtest::Lock_Wait_Box() != nullptr; });
    const int64_t start = clock.now();
    EXPECT_EQ(nelu52_data.write_data(), 1);
    EXPECT_GE(clock.now() - start, 150);
    EXPECT_GT(clock.pauses(), 0);
    EXPECT_FALSE(shown);
    EXPECT_NE(NELU52_DATA::write_failure().toStdString().find("gibt ihn nicht frei"), std::string::npos);
    EXPECT_EQ(read_file(wd.file("TEST_01.inp")), saved);
}

} // namespace
