#pragma once
// The bundled example position opened in the main window as the program opens
// it, in scripted mode so that messages are logged instead of shown, at a font
// of the test's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QMainWindow>
#include <filesystem>
#include <memory>
#include <string>

#include "app/gui/mainwindowapi.h"
#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "app/tests/app_fixture.h"
#include "platform/kovscript.h"
#include "window_fixture.h"

namespace wintest {

class ExampleWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Ensure_App();
        old_font = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
        for (const char* f : {"VERSATZ_01.inp", "VERSATZ_01.txt", "VERSATZ_01.nad"})
            std::filesystem::copy_file(std::string(KOV_SOURCE_DIR) + "/example/" + f, dir.file(f));
        ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
        open();
    }
    // A new window on the stored position, as after a restart.
    void open()
    {
        win.reset();
        nelu52_data.set_defaults();
        win.reset(Nelu52_New_Main_Window());
        win->show();
        QApplication::setActiveWindow(win.get());
        QApplication::processEvents();
        Kov_Script_Reset();
    }
    void TearDown() override
    {
        win.reset();
        QApplication::processEvents();
        Kov_Set_Ui_Mode(-1);
        QApplication::setFont(old_font);
    }
    template <class T> T* w(const char* name)
    {
        T* p = win->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(p, nullptr) << name;
        return p;
    }

    apptest::Workdir dir;
    std::unique_ptr<QMainWindow> win;
    QFont old_font;
};

} // namespace wintest
