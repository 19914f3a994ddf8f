// The joint type's pictures in the window: the form's sketch and the icon of the button that adds
// a load combination are the chosen type's, for each type a position names and for a position
// whose type the reader cannot take (which keeps the front notch and says so).
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <string>

#include "app/tests/app_fixture.h"
#include "nad/nadlist.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"
#include "window_fixture.h"

namespace {

QImage picture(const char* name) { return QImage(QStringLiteral(":/skizzen/images/%1.png").arg(name)); }

} // namespace

TEST(JointTypeTest, TheSketchAndTheButtonsIconAreTheChosenTypes)
{
    wintest::Ensure_App();
    const std::string example = kovtest::read_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp");
    const struct {
        const char* stored; // the type on line 2
        const char* button; // the radio button checked
        const char* name;   // the pictures' name
    } cases[] = {
        {"0", "rb_typ_stirn", "versatz_stirn"}, {"1", "rb_typ_brust", "versatz_brust"},
        {"2", "rb_typ_ferse", "versatz_ferse"}, {"3", "rb_typ_doppelt", "versatz_doppelt"},
        {"7", "rb_typ_stirn", "versatz_stirn"}, // no type: the front notch stays, named
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        apptest::Workdir dir;
        std::string input = example;
        input.replace(input.find("0 5 1 0\n"), 8, std::string("0 5 1 ") + c.stored + "\n");
        ASSERT_TRUE(wintest::Put_Position(dir, input));
        std::unique_ptr<QMainWindow> win = wintest::Open_Position_Window();
        auto* chosen = win->findChild<QRadioButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(chosen, nullptr);
        EXPECT_TRUE(chosen->isChecked());
        auto* sketch = win->findChild<QLabel*>(QStringLiteral("lb_skizze"));
        auto* add = win->findChild<QPushButton*>(QStringLiteral("pb_last_new"));
        ASSERT_NE(sketch, nullptr);
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(sketch->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32),
                  picture(c.name).convertToFormat(QImage::Format_ARGB32));
        const QImage icon = picture((std::string(c.name) + "_sgr").c_str());
        EXPECT_EQ(add->icon().pixmap(icon.size()).toImage().convertToFormat(QImage::Format_ARGB32),
                  icon.convertToFormat(QImage::Format_ARGB32));
        win.reset();
        QApplication::processEvents();
    }
    Nad_Reset_Annex_State();
    Kov_Set_Ui_Mode(-1);
}
