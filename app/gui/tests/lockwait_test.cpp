// A save that finds its folder held by another window or program: the wait
// shows from its start in a dialog with "Abbrechen", and the user who stops
// it gets a save that failed, says so and changed nothing. Without a window
// the save waits its bound without a dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <string>

#include "app/gui/mainwindowapi.h"
#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "app/tests/app_fixture.h"
#include "platform/kovreplace.h"
#include "platform/kovscript.h"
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

    static QProgressDialog* Shown_Wait()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QProgressDialog*>(w))
                if (box->objectName() == QStringLiteral("lockWait") && box->isVisible()) return box;
        return nullptr;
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
    QTimer::singleShot(100, [&] {
        QProgressDialog* box = Shown_Wait();
        shown = box != nullptr;
        if (!box) return;
        label = box->labelText();
        if (QPushButton* b = box->findChild<QPushButton*>()) {
            button = b->text();
            b->click();
        }
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(nelu52_data.write_data(), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)); // not the whole 10 s
    EXPECT_TRUE(shown);
    EXPECT_EQ(button, QStringLiteral("Abbrechen"));
    EXPECT_TRUE(label.startsWith(
        QString::fromUtf8("Ein anderes Fenster oder Programm speichert gerade im Ordner \xE2\x80\x9E")))
        << label.toStdString();
    EXPECT_EQ(Shown_Wait(), nullptr); // gone with the wait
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
    QTimer::singleShot(20, [&] { shown = Shown_Wait() != nullptr; });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(nelu52_data.write_data(), 1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_NE(NELU52_DATA::write_failure().toStdString().find("gibt ihn nicht frei"), std::string::npos);
    EXPECT_EQ(read_file(wd.file("TEST_01.inp")), saved);
}

} // namespace
