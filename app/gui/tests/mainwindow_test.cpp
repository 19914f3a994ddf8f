// Tests of the main window: the form from and back to the data object, the result texts and
// frame, the load table rows, the species and grade lists and the joint types.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontInfo>
#include <QGraphicsPolygonItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "app/gui/fontscolours.h"
#include "app/gui/mainwindowapi.h"
#include "app/gui/zorvspinbox.h"
#include "app/nelu52annex.h"
#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "app/screensketch.h"
#include "app/tests/app_fixture.h"
#include "base/kovmsg.h"
#include "loadtable_fixture.h"
#include "nad/nadec5.h"
#include "nad/nadlist.h"
#include "pendingevents.h"
#include "platform/kovhost.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"
#include "test_support/x11/x11windows.h"
#include "window_fixture.h"

namespace {

const double D2R = M_PI / 180.0;

// The example position in dir with the given annex, and the user's folder
// of annexes (dram/NADS) made, empty. Returns that folder; "" when a file
// could not be written.
std::string Example_Naming(apptest::Workdir& dir, const std::string& annex)
{
    for (const char* f : {"VERSATZ_01.inp", "VERSATZ_01.txt"})
        std::filesystem::copy_file(std::string(KOV_SOURCE_DIR) + "/example/" + f, dir.file(f));
    if (!kovtest::write_file(dir.file("VERSATZ_01.nad"), "\n\nACTIV_NADNAME\n\xAE" + annex + "\xAF\n0\n"))
        return std::string();
    const std::string nads = dir.root() + "/dram/NADS";
    std::filesystem::create_directories(nads);
    return nads;
}

std::string Example_Naming_Mein(apptest::Workdir& dir) { return Example_Naming(dir, "Mein"); }

// The user's annex name, its solid timber with gamma_M gamma, written as path.
bool Write_User_Annex(const std::string& path, const char* name, double gamma)
{
    NadRecord annex = apptest::User_Annex(name, 1);
    annex.ec5.gamma_m_solid = gamma;
    return Nad_Write_File_Replacing(path.c_str(), &annex) == 1;
}

// The example position in dir naming the user's annex "Mein" (2.NAD, gamma_M
// gamma) beside "Anderes" (1.NAD), its window shown and calculated with
// "Mein", questions answered from the script; *nads is the annexes' folder.
void Open_Calculated_With_Mein(apptest::Workdir& dir, double gamma, std::string* nads,
                               std::unique_ptr<QMainWindow>* win)
{
    *nads = Example_Naming_Mein(dir);
    ASSERT_FALSE(nads->empty());
    ASSERT_TRUE(Write_User_Annex(*nads + "/1.NAD", "Anderes", 1.0));
    ASSERT_TRUE(Write_User_Annex(*nads + "/2.NAD", "Mein", gamma));
    ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
    Nad_Reset_Annex_State();
    Msg_Reset();
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    nelu52_data.set_defaults();
    win->reset(Nelu52_New_Main_Window());
    (*win)->show();
    QApplication::processEvents();
    (*win)->findChild<QAction*>("actionCalculation")->trigger();
    ASSERT_STREQ(Nad_Get_Active_Name(), "Mein");
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wintest::Ensure_App();
        // No input file: the window starts from the data object's defaults.
        nelu52_inp_name[0] = '\0';
        nelu52_data.set_defaults();
        nelu52_data.lasten.clear();
        nelu52_data.lasten.append(LoadCase());
        nelu52_data.lasten[0].name = QString::fromUtf8("A ständig");
        nelu52_data.lasten[0].kmod = 0.6;
        nelu52_data.lasten[0].kled = 0;
        win.reset(Nelu52_New_Main_Window());
        QApplication::processEvents();
    }
    void TearDown() override { win.reset(); }

    template <class T> T* w(const char* name)
    {
        T* p = win->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(p, nullptr) << name;
        return p;
    }
    QStandardItemModel* lasten() { return w<QStandardItemModel>("model_lasten"); }
    // "Ende mit Speichern" of the exit dialog that "Ende" shows.
    QPushButton* exit_save_button()
    {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String("ExitDialog") && t->isVisible())
                return t->findChild<QPushButton*>(QStringLiteral("butExitSave"));
        ADD_FAILURE() << "no exit dialog";
        static QPushButton none;
        return &none;
    }
    void call(const char* method) { ASSERT_TRUE(QMetaObject::invokeMethod(win.get(), method)); }
    void display(int calc) { ASSERT_TRUE(QMetaObject::invokeMethod(win.get(), "display_nachweise", Q_ARG(int, calc))); }
    QString table_text(int r, int c)
    {
        QTableView* tv = w<QTableView>("tv_lasten");
        const QModelIndex i = tv->model()->index(r, c);
        auto* d = qobject_cast<QStyledItemDelegate*>(tv->itemDelegateForColumn(c));
        return d ? d->displayText(i.data(), QLocale()) : i.data().toString();
    }

    std::unique_ptr<QMainWindow> win;
};

TEST(ResultText, PercentWithTwoDecimalsAndAPoint)
{
    wintest::Ensure_App();
    EXPECT_EQ(erg_prozent_text(0.8531), QString("85.31 %"));
    EXPECT_EQ(erg_prozent_text(1.34), QString("134.00 %"));
    EXPECT_EQ(erg_prozent_text(12.3456), QString("1234.56 %"));
    EXPECT_EQ(erg_prozent_text(0.0), QString("0.00 %"));
    // Two decimals that would put 1.00102 beside 1.00098 at "100.10 %", one
    // not met and one met: the third decimal tells them apart.
    EXPECT_EQ(erg_prozent_text(1.00098), QString("100.10 %"));
    EXPECT_EQ(erg_prozent_text(1.00102), QString("100.102 %"));
    // A check that is not verified has no percentage.
    EXPECT_EQ(erg_prozent_text(std::numeric_limits<double>::infinity()), QString::fromUtf8("nicht erfüllt"));
}

// The window's rows speak German: the decimal comma, no group separator (1234
// and not 1.234, which a German reader takes for one thousand), and the
// verdict in words on the same side of 100.1 % as the bar's colour and the list.
TEST(ResultText, WindowShowsADecimalCommaAndTheVerdictInWords)
{
    wintest::Ensure_App();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double ratio;
        const char* percent;
        const char* verdict;
    } cases[] = {
        {0.8531, "85,31 %", "erfüllt"},          {1.001, "100,10 %", "erfüllt"},  {1.005, "100,50 %", "nicht erfüllt"},
        {12.3456, "1234,56 %", "nicht erfüllt"}, {0.0, "0,00 %", "erfüllt"},      {inf, "∞", "nicht erfüllt"},
        {1.00102, "100,102 %", "nicht erfüllt"}, {1.0005, "100,05 %", "erfüllt"}, {std::nan(""), "", "nicht erfüllt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(erg_prozent_anzeige(c.ratio), QString::fromUtf8(c.percent));
        EXPECT_EQ(erg_urteil_text(c.ratio), QString::fromUtf8(c.verdict));
        EXPECT_EQ(erg_erfuellt(c.ratio), std::strcmp(c.verdict, "erfüllt") == 0);
    }
}

// Until a calculation has run the frame is neutral and says so: no green
// frame, no "0.00 %".
TEST_F(WindowTest, NothingCalculatedIsNotPassed)
{
    ASSERT_FALSE(w<QAction>("action_cal_auto")->isChecked());
    QGroupBox* gb = w<QGroupBox>("gb_ergebnisse");
    EXPECT_EQ(w<QLabel>("erg_status")->text(), QStringLiteral("nicht gerechnet"));
    EXPECT_FALSE(gb->styleSheet().contains("green")) << gb->styleSheet().toStdString();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w<QLabel>(("erg_prozent_" + QByteArray::number(i)).constData())->text(), QString()) << i;
    lasten()->item(0, 4)->setData(2.0, Qt::EditRole); // V_d of the sill: something to check
    w<QAction>("actionCalculation")->trigger();
    EXPECT_TRUE(gb->styleSheet().contains("color : green")) << gb->styleSheet().toStdString();
    EXPECT_FALSE(w<QLabel>("erg_status")->isVisibleTo(win.get()));
    // A change without automatic calculation marks the results out of date.
    w<QSpinBox>("ed_Balken_hG")->setValue(200);
    EXPECT_EQ(w<QLabel>("erg_status")->text(), QString::fromUtf8("nicht aktuell – Berechnung durchführen"));
    EXPECT_FALSE(gb->styleSheet().contains("green"));
    // Back to the calculated input: the results are current again.
    w<QSpinBox>("ed_Balken_hG")->setValue(180);
    EXPECT_TRUE(gb->styleSheet().contains("color : green"));
    // No load combination: nothing to check.
    lasten()->removeRows(0, 1);
    w<QAction>("actionCalculation")->trigger();
    EXPECT_EQ(w<QLabel>("erg_status")->text(), QStringLiteral("keine Lastkombination"));
    EXPECT_FALSE(gb->styleSheet().contains("green"));
    EXPECT_EQ(w<QLabel>("erg_prozent_0")->text(), QString());
}

// A new position (the blank combination "A ständig" without force) and a
// table whose rows carry no force have nothing verified: the frame stays
// neutral and says "keine Lastkombination", with or without automatic
// calculation; no row shows a percentage, a bar or a verdict. A force makes
// the results real again.
TEST_F(WindowTest, PositionWithoutLoadsIsNotShownAsPassed)
{
    QGroupBox* gb = w<QGroupBox>("gb_ergebnisse");
    auto expect_nothing_verified = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(w<QLabel>("erg_status")->text(), QStringLiteral("keine Lastkombination"));
        EXPECT_TRUE(w<QLabel>("erg_status")->isVisibleTo(win.get()));
        EXPECT_NE(w<QLabel>("erg_status")->toolTip().indexOf(QString::fromUtf8("es wurde kein Nachweis geführt")), -1);
        EXPECT_FALSE(gb->styleSheet().contains("green")) << gb->styleSheet().toStdString();
        EXPECT_FALSE(gb->styleSheet().contains("red")) << gb->styleSheet().toStdString();
        for (int i = 0; i < 4; ++i) {
            const QByteArray n = QByteArray::number(i);
            EXPECT_EQ(w<QLabel>(("erg_prozent_" + n).constData())->text(), QString()) << i;
            EXPECT_EQ(w<QLabel>(("erg_urteil_" + n).constData())->text(), QString()) << i;
            EXPECT_EQ(w<QProgressBar>(("erg_balken_" + n).constData())->value(), 0) << i;
        }
    };
    w<QAction>("actionCalculation")->trigger();
    expect_nothing_verified("new position");
    w<QAction>("action_cal_auto")->setChecked(true);
    expect_nothing_verified("automatic calculation");
    w<QPushButton>("pb_last_new")->click();
    QApplication::processEvents();
    ASSERT_EQ(lasten()->rowCount(), 2);
    expect_nothing_verified("a second row without force");
    lasten()->item(1, 4)->setData(5.0, Qt::EditRole); // V_d of the sill
    QApplication::processEvents();
    EXPECT_TRUE(gb->styleSheet().contains("color : green")) << gb->styleSheet().toStdString();
    EXPECT_FALSE(w<QLabel>("erg_status")->isVisibleTo(win.get()));
    EXPECT_EQ(w<QLabel>("erg_urteil_2")->text(), QString::fromUtf8("erfüllt"));
    EXPECT_NE(w<QLabel>("erg_prozent_2")->text(), QString());
    lasten()->item(1, 4)->setData(0.0, Qt::EditRole);
    QApplication::processEvents();
    expect_nothing_verified("the force taken back");
}

TEST_F(WindowTest, FormStartsFromTheDataObject)
{
    EXPECT_TRUE(w<QRadioButton>("rb_typ_stirn")->isChecked());
    EXPECT_EQ(w<QSpinBox>("ed_Balken_hG")->value(), 180);
    EXPECT_EQ(w<QSpinBox>("ed_Balken_hD")->value(), 100);
    EXPECT_EQ(w<QSpinBox>("ed_Balken_tv1")->value(), 30);
    EXPECT_DOUBLE_EQ(w<QDoubleSpinBox>("ed_gamma")->value(), 60.0);
    EXPECT_EQ(w<QComboBox>("cb_holzguete_sw")->currentText(), QString("C24 (S10)"));
    EXPECT_EQ(w<QComboBox>("cob_nkl")->currentText(), QString("Nutzungsklasse 1"));
    EXPECT_EQ(w<QComboBox>("cob_d_bolzen")->currentText(), QString("12 mm"));
    EXPECT_EQ(w<QComboBox>("cob_d_bolzen")->count(), 8);
    EXPECT_EQ(lasten()->rowCount(), 1);
    EXPECT_EQ(win->windowTitle(), QString("Q8-WPSL, ") + nelu52_titel);
    // The step depths are limited at once: 180 / 6 at 60 degrees.
    EXPECT_EQ(w<QSpinBox>("ed_Balken_tv1")->maximum(), 30);
}

TEST_F(WindowTest, StoredValuesComeBackThroughTheForm)
{
    win.reset();
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Script_Reset();
    nelu52_data.gamma = 57.6;
    nelu52_data.balken_b = 1200; // above the field's maximum
    nelu52_data.nkl = 4;         // no such service class
    nelu52_data.lasten[0].vd_schwelle = 5;
    nelu52_data.lasten[0].md_schwelle = 10;
    win.reset(Nelu52_New_Main_Window());
    EXPECT_DOUBLE_EQ(w<QDoubleSpinBox>("ed_gamma")->value(), 57.6);
    // A stored value outside the field's range is kept, shown and reported.
    EXPECT_EQ(w<QSpinBox>("ed_Balken_b")->value(), 1200);
    QApplication::processEvents();
    EXPECT_NE(QString::fromUtf8(Kov_Script_Log_Text())
                  .indexOf(QString::fromUtf8("b = 1200 mm liegt außerhalb des "
                                             "Bereichs 40 bis 999 mm")),
              -1)
        << Kov_Script_Log_Text();
    Kov_Set_Ui_Mode(-1);
    EXPECT_EQ(w<QComboBox>("cob_nkl")->currentIndex(), -1);
    EXPECT_DOUBLE_EQ(lasten()->item(0, 3)->data(Qt::EditRole).toDouble(), 10.0); // M_d
    EXPECT_DOUBLE_EQ(lasten()->item(0, 4)->data(Qt::EditRole).toDouble(), 5.0);  // V_d
    call("maske2data");
    EXPECT_DOUBLE_EQ(nelu52_data.gamma, 57.6);
    EXPECT_DOUBLE_EQ(nelu52_data.balken_b, 1200);
    EXPECT_EQ(nelu52_data.nkl, 0);
    EXPECT_DOUBLE_EQ(nelu52_data.lasten[0].md_schwelle, 10.0);
    EXPECT_DOUBLE_EQ(nelu52_data.lasten[0].vd_schwelle, 5.0);
}

TEST_F(WindowTest, SpeciesButtonsFillTheGradeList)
{
    w<QRadioButton>("rb_holzart_LH_sw")->click();
    EXPECT_EQ(w<QComboBox>("cb_holzguete_sw")->currentText(), QString("D18"));
    EXPECT_EQ(w<QComboBox>("cb_holzguete_sw")->count(), 8);
    EXPECT_EQ(nelu52_data.holzart_sw, 1);
    EXPECT_EQ(nelu52_data.holzguete_sw, 0);
    w<QRadioButton>("rb_holzart_BSH_EC_sw")->click();
    EXPECT_EQ(w<QComboBox>("cb_holzguete_sw")->count(), 14);
    EXPECT_EQ(nelu52_data.holzart_sw, 2);
    w<QRadioButton>("rb_holzart_NH_sw")->click();
    EXPECT_EQ(w<QComboBox>("cb_holzguete_sw")->currentText(), QString("C24 (S10)"));
    EXPECT_EQ(nelu52_data.holzguete_sw, 5);
}

TEST_F(WindowTest, NewLastFillsARow)
{
    ASSERT_TRUE(QMetaObject::invokeMethod(win.get(), "newLast", Q_ARG(QString, "LK 1"), Q_ARG(double, 12.5),
                                          Q_ARG(double, -3.0), Q_ARG(double, 4.25), Q_ARG(double, 1.0), Q_ARG(int, 0),
                                          Q_ARG(double, 0.6)));
    QStandardItemModel* m = lasten();
    const int r = m->rowCount() - 1;
    EXPECT_EQ(m->item(r, 0)->text(), QString("LK 1"));
    const double forces[4] = {12.5, -3.0, 4.25, 1.0};
    const char* shown[4] = {"12,50", "-3,00", "4,25", "1,00"};
    for (int c = 1; c <= 4; ++c) {
        EXPECT_DOUBLE_EQ(m->item(r, c)->data(Qt::EditRole).toDouble(), forces[c - 1]);
        EXPECT_EQ(table_text(r, c), QString(shown[c - 1]));
    }
    EXPECT_EQ(m->item(r, 5)->text(), QString::fromUtf8("ständig"));
    EXPECT_DOUBLE_EQ(m->item(r, 6)->data(Qt::EditRole).toDouble(), 0.6);
    EXPECT_EQ(table_text(r, 6), QString("0,600"));
    // Taken from the class, not typed: not editable, but not greyed either.
    EXPECT_FALSE(m->item(r, 6)->isEditable());
    EXPECT_TRUE(m->item(r, 6)->isEnabled());
    EXPECT_FALSE(m->item(r, 7)->data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_TRUE(m->item(r, 7)->text().isEmpty());

    // A full value survives the table: no rounding to the shown decimals.
    ASSERT_TRUE(QMetaObject::invokeMethod(win.get(), "newLast", Q_ARG(QString, "frei"), Q_ARG(double, 1.23456789),
                                          Q_ARG(double, 0.0), Q_ARG(double, 0.0), Q_ARG(double, 0.0), Q_ARG(int, 8),
                                          Q_ARG(double, 0.8765)));
    EXPECT_TRUE(m->item(r + 1, 6)->isEditable());
    call("maske2data");
    ASSERT_EQ(nelu52_data.lasten.size(), 3);
    EXPECT_DOUBLE_EQ(nelu52_data.lasten[2].nd_strebe, 1.23456789);
    EXPECT_DOUBLE_EQ(nelu52_data.lasten[2].kmod, 0.8765);
    EXPECT_DOUBLE_EQ(nelu52_data.lasten[1].md_schwelle, 4.25);
    EXPECT_DOUBLE_EQ(nelu52_data.lasten[1].vd_schwelle, 1.0);
}

TEST_F(WindowTest, NewButtonAddsABlankShortTermRowAndTrashDeletes)
{
    w<QPushButton>("pb_last_new")->click();
    w<QPushButton>("pb_last_new")->click();
    QStandardItemModel* m = lasten();
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->item(2, 0)->text(), QString());
    EXPECT_EQ(m->item(2, 5)->text(), QString("kurz"));
    EXPECT_EQ(table_text(2, 6), QString("0,900"));
    m->item(1, 0)->setText("zweite");
    m->item(2, 0)->setText("dritte");

    QTableView* tv = w<QTableView>("tv_lasten");
    ASSERT_TRUE(QMetaObject::invokeMethod(win.get(), "last_click", Q_ARG(QModelIndex, tv->model()->index(1, 3))));
    EXPECT_EQ(m->rowCount(), 3);
    ASSERT_TRUE(QMetaObject::invokeMethod(win.get(), "last_click", Q_ARG(QModelIndex, tv->model()->index(1, 7))));
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->item(1, 0)->text(), QString("dritte"));
}

TEST_F(WindowTest, ChoosingAClassOtherThanFreiTakesKmodFromTheSill)
{
    QStandardItemModel* m = lasten();
    m->item(0, 5)->setText("frei");
    EXPECT_TRUE(m->item(0, 6)->isEditable());
    m->item(0, 6)->setData(1.1, Qt::EditRole);
    m->item(0, 5)->setText("mittel");
    EXPECT_FALSE(m->item(0, 6)->isEditable());
    EXPECT_TRUE(m->item(0, 6)->isEnabled());
    // Softwood, service class 1, medium term: k_mod 0.8.
    EXPECT_NEAR(m->item(0, 6)->data(Qt::EditRole).toDouble(), 0.8, 1e-12);
}

TEST_F(WindowTest, JointTypeSetsCaptionsAndEnabledFields)
{
    struct Case {
        const char* button;
        bool tv1, tv2;
        const char* sub1;
        const char* sub2;
    };
    const Case cases[] = {
        {"rb_typ_stirn", true, false, " v", " v2"},
        {"rb_typ_brust", true, false, " v", " v2"},
        {"rb_typ_ferse", false, true, " v1", " v"},
        {"rb_typ_doppelt", true, true, " v1", " v2"},
    };
    auto caption = [](const char* sub) {
        return QString("<html><head/><body><p>t<span style=\" font-size:12pt; "
                       "vertical-align:sub;\">%1</span></p></body></html>")
            .arg(QString::fromLatin1(sub));
    };
    for (const Case& c : cases) {
        w<QRadioButton>(c.button)->click();
        EXPECT_EQ(w<QSpinBox>("ed_Balken_tv1")->isEnabled(), c.tv1) << c.button;
        EXPECT_EQ(w<QCheckBox>("cb_max_tv1")->isEnabled(), c.tv1) << c.button;
        EXPECT_EQ(w<QLabel>("lb_tv1")->isEnabled(), c.tv1) << c.button;
        EXPECT_EQ(w<QSpinBox>("ed_Balken_tv2")->isEnabled(), c.tv2) << c.button;
        EXPECT_EQ(w<QCheckBox>("cb_max_tv2")->isEnabled(), c.tv2) << c.button;
        EXPECT_EQ(w<QLabel>("lb_tv2")->isEnabled(), c.tv2) << c.button;
        EXPECT_EQ(w<QLabel>("lb_tv1")->text(), caption(c.sub1)) << c.button;
        EXPECT_EQ(w<QLabel>("lb_tv2")->text(), caption(c.sub2)) << c.button;
        EXPECT_FALSE(w<QLabel>("lb_skizze")->pixmap(Qt::ReturnByValue).isNull());
        call("maske2data");
        EXPECT_EQ(nelu52_data.typ, int(&c - cases));
    }
}

// The limit of the step depths follows h_G, h_D and gamma; a step depth the
// user did not touch is never lowered with it: it is marked and named, and the
// step joint is not verified until it fits again. "Max" asks for the limit.
TEST_F(WindowTest, StepDepthFieldsFollowTheLimit)
{
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    WholeSpinBox* tv1 = w<WholeSpinBox>("ed_Balken_tv1");
    w<QSpinBox>("ed_Balken_hG")->setValue(180);
    w<QSpinBox>("ed_Balken_hD")->setValue(100);
    w<QDoubleSpinBox>("ed_gamma")->setValue(45.0);
    EXPECT_EQ(tv1->formMaximum(), 45);
    w<QDoubleSpinBox>("ed_gamma")->setValue(55.0);
    EXPECT_EQ(tv1->formMaximum(), 37);
    w<QDoubleSpinBox>("ed_gamma")->setValue(60.0);
    EXPECT_EQ(tv1->formMaximum(), 30);
    // Lowering h_G lowers the limit below t_v1 = 30: t_v1 stays, is marked
    // and named once, and the step joint is not verified.
    Kov_Script_Reset();
    w<QSpinBox>("ed_Balken_hG")->setValue(120);
    QApplication::processEvents();
    EXPECT_EQ(tv1->formMaximum(), 20);
    EXPECT_EQ(tv1->value(), 30);
    EXPECT_FALSE(tv1->styleSheet().isEmpty());
    EXPECT_TRUE(QString::fromUtf8(Kov_Script_Log_Text())
                    .contains(QString::fromUtf8("t_v = 30 mm ist größer als die größte Einschnitttiefe von 20 mm")))
        << Kov_Script_Log_Text();
    call("maske2data");
    EXPECT_DOUBLE_EQ(nelu52_data.balken_tv1, 30.0);
    // "Max" holds t_v1 at its maximum and locks the field.
    w<QCheckBox>("cb_max_tv1")->setChecked(true);
    EXPECT_EQ(tv1->value(), 20);
    EXPECT_TRUE(tv1->styleSheet().isEmpty());
    w<QSpinBox>("ed_Balken_hG")->setValue(150);
    EXPECT_EQ(tv1->value(), 25);
    EXPECT_FALSE(tv1->isEnabled());
    w<QCheckBox>("cb_max_tv1")->setChecked(false);
    EXPECT_TRUE(tv1->isEnabled());
    EXPECT_EQ(tv1->value(), 25);
    Kov_Set_Ui_Mode(-1);
}

// The rows and the frame judge as the list does: up to 100.1 % passes,
// 100.5 % fails (the list prints "nicht ok. !!" for it on every page).
TEST_F(WindowTest, ResultRowsShowPercentAndTurnRedAbove100Point1)
{
    lasten()->item(0, 4)->setData(2.0, Qt::EditRole); // a combination with a force: results to show
    nelu52_data.nachweise.clear();
    nelu52_data.nachweise.append({QString("Versatz"), 0.8531, 0, true});
    nelu52_data.nachweise.append({QString("Biegung und Normalkraft der Schwelle"), 1.001, 0, true});
    nelu52_data.nachweise.append({QString("Querkraft der Schwelle"), 1.005, 0, true});
    nelu52_data.nachweise.append({QString::fromUtf8("Stabilitätsnachweis der Strebe"), 2.5, 0, true});
    nelu52_data.anzahl_nachweise = 4;
    nelu52_data.eta_gesamt = 1.001;
    // A display without calculation of the input last calculated shows the
    // list as it is.
    ASSERT_EQ(QMetaObject::invokeMethod(win.get(), "maske2data"), true);
    {
        const auto list = nelu52_data.nachweise;
        const double eta = nelu52_data.eta_gesamt;
        display(1);
        nelu52_data.nachweise = list;
        nelu52_data.eta_gesamt = eta;
        nelu52_data.anzahl_nachweise = 4;
    }
    display(0);
    const char* pct[4] = {"85,31 %", "100,10 %", "100,50 %", "250,00 %"};
    const int bar[4] = {85, 100, 100, 120};
    const bool red[4] = {false, false, true, true};
    for (int i = 0; i < 4; ++i) {
        const QByteArray n = QByteArray::number(i);
        EXPECT_EQ(w<QLabel>(("erg_prozent_" + n).constData())->text(), QString(pct[i]));
        // The verdict in words, not by colour only.
        EXPECT_EQ(w<QLabel>(("erg_urteil_" + n).constData())->text(),
                  red[i] ? QString::fromUtf8("nicht erfüllt") : QString::fromUtf8("erfüllt"))
            << i;
        EXPECT_EQ(w<QLabel>(("erg_name_" + n).constData())->text(), nelu52_data.nachweise[i].name);
        QProgressBar* b = w<QProgressBar>(("erg_balken_" + n).constData());
        EXPECT_EQ(b->value(), bar[i]) << i;
        EXPECT_EQ(b->styleSheet().contains("#cc0000"), red[i]) << i;
        EXPECT_EQ(b->styleSheet().contains("#006400"), !red[i]) << i;
    }
    QGroupBox* gb = w<QGroupBox>("gb_ergebnisse");
    EXPECT_TRUE(gb->styleSheet().contains("color : green")) << gb->styleSheet().toStdString();
    nelu52_data.eta_gesamt = 1.005;
    display(0);
    EXPECT_TRUE(gb->styleSheet().contains("color : red"));
    EXPECT_TRUE(gb->styleSheet().startsWith("QGroupBox { background-color: #ff9999;"));

    // A negative utilisation (tension in the strut) empties the bar.
    nelu52_data.nachweise[3].ausnutzung = -0.2;
    display(0);
    EXPECT_EQ(w<QProgressBar>("erg_balken_3")->value(), 0);
    EXPECT_EQ(w<QLabel>("erg_prozent_3")->text(), QString("-20,00 %"));
}

TEST_F(WindowTest, EditingALoadCellRecalculatesOnlyWithAutomaticCalculation)
{
    QTableView* tv = w<QTableView>("tv_lasten");
    QAction* automatic = w<QAction>("action_cal_auto");
    auto edit_cell = [&](int col, const char* keys) {
        const QModelIndex i = tv->model()->index(0, col);
        tv->setCurrentIndex(i);
        tv->edit(i);
        QApplication::processEvents();
        QLineEdit* le = tv->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(le, nullptr);
        le->selectAll();
        QTest::keyClicks(le, keys);
        QTest::keyClick(le, Qt::Key_Return);
        QApplication::processEvents();
    };

    automatic->setChecked(false);
    nelu52_data.nachweise.clear();
    nelu52_data.eta_gesamt = 0.0;
    edit_cell(1, "40,5");
    EXPECT_DOUBLE_EQ(nelu52_data.lasten[0].nd_strebe, 40.5); // copied, not calculated
    EXPECT_TRUE(nelu52_data.nachweise.isEmpty());

    automatic->setChecked(true);
    edit_cell(1, "80");
    EXPECT_DOUBLE_EQ(lasten()->item(0, 1)->data(Qt::EditRole).toDouble(), 80.0);
    EXPECT_DOUBLE_EQ(nelu52_data.lasten[0].nd_strebe, 80.0);
    ASSERT_EQ(nelu52_data.nachweise.size(), 4);
    EXPECT_GT(nelu52_data.nachweise[0].ausnutzung, 0.0);
    EXPECT_EQ(w<QLabel>("erg_prozent_0")->text(), erg_prozent_anzeige(nelu52_data.nachweise[0].ausnutzung));
    const double eta80 = nelu52_data.nachweise[0].ausnutzung;
    edit_cell(1, "40");
    EXPECT_NEAR(nelu52_data.nachweise[0].ausnutzung, eta80 / 2, 1e-9); // the contact pressure is linear in N
}

// A joint whose every input enters one of the four checks: C24 sill 120 x 140
// (k_h applies), own strut timber, all checks on, forces in strut and sill.
class LiveWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        wintest::Ensure_App();
        nelu52_inp_name[0] = '\0';
        nelu52_data.set_defaults();
        nelu52_data.cal_auto = 1;
        nelu52_data.typ = 0;
        nelu52_data.holzart_sw = 0;
        nelu52_data.holzguete_sw = 5;
        nelu52_data.holzart_st = 0;
        nelu52_data.holzguete_st = 5;
        nelu52_data.st_wie_sw = 0;
        nelu52_data.mit_kh_sw = 0;
        nelu52_data.mit_kh_st = 0;
        nelu52_data.balken_b = 120;
        nelu52_data.balken_hG = 140;
        nelu52_data.balken_hD = 100;
        nelu52_data.balken_tv1 = 20;
        nelu52_data.gamma = 60;
        nelu52_data.nw_biegung = nelu52_data.nw_schub = nelu52_data.nw_strebe = 1;
        nelu52_data.strebe_leff = 1500;
        nelu52_data.querschnittsschwaechung = 1;
        nelu52_data.d_bolzen = 12;
        nelu52_data.lagesicherung_bolzen = 1;
        nelu52_data.linkes_schnittufer = 1;
        nelu52_data.stirn_gleich = 0;
        nelu52_data.lasten.clear();
        LoadCase lc;
        lc.name = QStringLiteral("LK 1");
        lc.nd_strebe = 25.0;
        lc.nd_schwelle = -8.0;
        lc.md_schwelle = 1.5;
        lc.vd_schwelle = 4.0;
        lc.kled = 2;
        lc.kmod = 0.8;
        nelu52_data.lasten.append(lc);
        win.reset(Nelu52_New_Main_Window());
        QApplication::processEvents();
    }
    QStringList shown()
    {
        QStringList l;
        for (int i = 0; i < 4; ++i) l << w<QLabel>(("erg_prozent_" + QByteArray::number(i)).constData())->text();
        return l;
    }
    // What a fresh calculation of the form's content gives.
    QStringList fresh()
    {
        call("maske2data");
        nelu52_data.cal_nachweise();
        QStringList l;
        for (const NachweisEintrag& e : nelu52_data.nachweise) l << erg_prozent_anzeige(e.ausnutzung);
        return l;
    }
};

TEST_F(LiveWindowTest, EveryInputOfTheChecksRecalculatesAtOnce)
{
    ASSERT_TRUE(w<QAction>("action_cal_auto")->isChecked());
    struct Input {
        const char* what;
        std::function<void()> change;
    };
    auto spin = [this](const char* name, int v) { return [=] { w<QSpinBox>(name)->setValue(v); }; };
    auto toggle = [this](const char* name) {
        return [=] { w<QAbstractButton>(name)->setChecked(!w<QAbstractButton>(name)->isChecked()); };
    };
    auto click = [this](const char* name) { return [=] { w<QAbstractButton>(name)->click(); }; };
    auto cell = [this](int col, double v) { return [=] { lasten()->item(0, col)->setData(v, Qt::EditRole); }; };
    const Input inputs[] = {
        {"service class", [this] { w<QComboBox>("cob_nkl")->setCurrentIndex(2); }},
        {"joint type", click("rb_typ_brust")},
        {"joint type back", click("rb_typ_stirn")},
        {"sill grade", [this] { w<QComboBox>("cb_holzguete_sw")->setCurrentIndex(3); }},
        {"strut grade", [this] { w<QComboBox>("cb_holzguete_st")->setCurrentIndex(1); }},
        {"sill species", click("rb_holzart_LH_sw")},
        {"k_h of the sill", toggle("cb_kh_sw")},
        {"k_h of the strut", toggle("cb_kh_st")},
        {"width", spin("ed_Balken_b", 140)},
        {"sill depth", spin("ed_Balken_hG", 160)},
        {"strut depth", spin("ed_Balken_hD", 120)},
        {"step depth", spin("ed_Balken_tv1", 25)},
        {"angle", [this] { w<QDoubleSpinBox>("ed_gamma")->setValue(50.0); }},
        {"bolt diameter", [this] { w<QComboBox>("cob_d_bolzen")->setCurrentIndex(7); }},
        {"weakening by the bolt", toggle("cb_querschnittsschwaechung")},
        {"buckling length", spin("ed_Strebe_leff", 3000)},
        {"steps on the same side", click("rb_stirn_gleich")},
        {"right cut face", click("rb_rechtes_schnittufer")},
        {"strut force", cell(1, 35.0)},
        {"sill force", cell(2, -20.0)},
        {"sill moment", cell(3, 3.0)},
        {"sill shear", cell(4, 9.0)},
        {"strut of the sill's timber", [this] { w<QGroupBox>("gb_holz_strebe")->setChecked(false); }},
        {"row deleted", [this] { lasten()->removeRows(0, 1); }},
        // A new row is blank (no force): it must be calculated, not change much.
        {"new row", click("pb_last_new")},
    };
    for (const Input& in : inputs) {
        const QStringList before = shown();
        in.change();
        QApplication::processEvents();
        const QStringList now = shown();
        if (std::strcmp(in.what, "new row") != 0) {
            EXPECT_NE(now, before) << in.what << ": the display did not follow";
        }
        if (std::strcmp(in.what, "row deleted") == 0 || std::strcmp(in.what, "new row") == 0) {
            // Nothing to check is no result: no percentage, a neutral frame
            // (the new row is blank, without force, in a table that had none).
            EXPECT_EQ(now, QStringList({"", "", "", ""})) << in.what;
            EXPECT_EQ(w<QLabel>("erg_status")->text(), QStringLiteral("keine Lastkombination"));
            continue;
        }
        EXPECT_EQ(now, fresh()) << in.what;
    }
}

TEST_F(LiveWindowTest, ServiceClassSetsKmodOfEveryRowButFrei)
{
    ASSERT_TRUE(QMetaObject::invokeMethod(win.get(), "newLast", Q_ARG(QString, QStringLiteral("LK 2")),
                                          Q_ARG(double, 20.0), Q_ARG(double, 0.0), Q_ARG(double, 0.0),
                                          Q_ARG(double, 0.0), Q_ARG(int, 8), Q_ARG(double, 0.55)));
    w<QComboBox>("cob_nkl")->setCurrentIndex(2); // service class 3
    QApplication::processEvents();
    // C24, class "mittel": k_mod 0.8 in classes 1 and 2, 0.65 in class 3
    // (EN 1995-1-1 Table 3.1); "frei" keeps what was typed.
    EXPECT_DOUBLE_EQ(lasten()->item(0, 6)->data(Qt::EditRole).toDouble(), 0.65);
    EXPECT_DOUBLE_EQ(lasten()->item(1, 6)->data(Qt::EditRole).toDouble(), 0.55);
    EXPECT_DOUBLE_EQ(nelu52_data.lasten[0].kmod, 0.65);
    EXPECT_DOUBLE_EQ(nelu52_data.lasten[1].kmod, 0.55);
    w<QComboBox>("cob_nkl")->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(lasten()->item(0, 6)->data(Qt::EditRole).toDouble(), 0.8);
    EXPECT_EQ(shown(), fresh());
}

TEST_F(LiveWindowTest, StrutPanelShowsTheSillTimberItTakes)
{
    w<QRadioButton>("rb_holzart_LH_sw")->click();
    w<QComboBox>("cb_holzguete_sw")->setCurrentIndex(2); // D30
    w<QCheckBox>("cb_kh_sw")->setChecked(true);
    w<QGroupBox>("gb_holz_strebe")->setChecked(false);
    QApplication::processEvents();
    EXPECT_TRUE(w<QRadioButton>("rb_holzart_LH_st")->isChecked());
    EXPECT_FALSE(w<QRadioButton>("rb_holzart_NH_st")->isChecked());
    EXPECT_EQ(w<QComboBox>("cb_holzguete_st")->currentText(), QString("D30"));
    EXPECT_TRUE(w<QCheckBox>("cb_kh_st")->isChecked());
    EXPECT_FALSE(w<QComboBox>("cb_holzguete_st")->isEnabled());
    // A later change of the sill shows in the strut's panel as well.
    w<QRadioButton>("rb_holzart_NH_sw")->click();
    QApplication::processEvents();
    EXPECT_TRUE(w<QRadioButton>("rb_holzart_NH_st")->isChecked());
    EXPECT_EQ(w<QComboBox>("cb_holzguete_st")->currentText(), QString("C24 (S10)"));
}

// The window says what the list says: the joint's utilisation "∞", its
// reason in the list's words, and the strut's check for tension and bending
// (never a negative or an empty percentage).
TEST_F(LiveWindowTest, TensionInTheStrutFailsTheJointOnScreen)
{
    win->show();
    lasten()->item(0, 1)->setData(-10.0, Qt::EditRole);
    QApplication::processEvents();
    EXPECT_EQ(w<QLabel>("erg_urteil_0")->text(), QString::fromUtf8("nicht erfüllt"));
    EXPECT_EQ(w<QLabel>("erg_prozent_0")->text(), QString::fromUtf8("∞"));
    EXPECT_EQ(w<QProgressBar>("erg_balken_0")->value(), 120);
    EXPECT_TRUE(w<QProgressBar>("erg_balken_0")->styleSheet().contains("#cc0000"));
    EXPECT_TRUE(w<QGroupBox>("gb_ergebnisse")->styleSheet().contains("color : red"));
    QLabel* status = w<QLabel>("erg_status");
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->text(), QString::fromUtf8("Fehlerhafte Lasten (Zugkräfte) !!!"));
    for (int i = 0; i < 4; ++i) {
        const QString shown = w<QLabel>(QStringLiteral("erg_prozent_%1").arg(i).toLatin1().constData())->text();
        EXPECT_FALSE(shown.isEmpty()) << i;
        EXPECT_FALSE(shown.startsWith(QLatin1Char('-'))) << shown.toStdString();
    }
    // The strut row shows the check for tension and bending of the list.
    const NELU52_DATA& g = nelu52_data;
    ASSERT_EQ(g.nachweise.size(), 4);
    EXPECT_TRUE(g.erg_strebe[0].zug);
    EXPECT_EQ(w<QLabel>("erg_prozent_3")->text(), erg_prozent_anzeige(g.erg_strebe[0].u_enden));
    lasten()->item(0, 1)->setData(0.0, Qt::EditRole);
    QApplication::processEvents();
    EXPECT_EQ(w<QLabel>("erg_prozent_0")->text(), QString("0,00 %"));
    EXPECT_EQ(w<QLabel>("erg_urteil_0")->text(), QString::fromUtf8("erfüllt"));
    EXPECT_FALSE(w<QLabel>("erg_status")->isVisible());
}

// Typing a number beyond a field's limit: the field lets the user finish
// typing, refuses the number with a message naming the range and keeps the
// value it had; it never keeps the first digits or the limit.
TEST_F(LiveWindowTest, NumbersOutsideAFieldsRangeAreRefusedWithTheRange)
{
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    win->show();
    QApplication::processEvents();
    const struct {
        const char* field;
        const char* typed;
        const char* range;
    } cases[] = {
        // h_G 140 at 60 degrees: t_v at most h_G / 6 = 23 mm
        {"ed_Balken_tv1", "100", "Der Wert 100 für t_v liegt außerhalb des zulässigen Bereichs von 10 bis 23 mm"},
        {"ed_Balken_b", "1200", "Der Wert 1200 für b liegt außerhalb des zulässigen Bereichs von 40 bis 999 mm"},
        {"ed_Balken_hG", "20", "Der Wert 20 für h_G liegt außerhalb des zulässigen Bereichs von 60 bis 9999 mm"},
    };
    for (const auto& c : cases) {
        QSpinBox* f = w<QSpinBox>(c.field);
        const int before = f->value();
        const bool width = std::strcmp(c.field, "ed_Balken_b") == 0;
        const double stored_before = width ? nelu52_data.balken_b : f->value();
        Kov_Script_Reset();
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, c.typed);
        EXPECT_EQ(f->findChild<QLineEdit*>()->text(), QString::fromLatin1(c.typed)) << c.field;
        QTest::keyClick(f, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(f->value(), before) << c.field;
        EXPECT_NE(QString::fromUtf8(Kov_Script_Log_Text()).indexOf(QString::fromUtf8(c.range)), -1)
            << c.field << Kov_Script_Log_Text();
        call("maske2data");
        if (width) {
            EXPECT_DOUBLE_EQ(nelu52_data.balken_b, stored_before);
        }
        EXPECT_EQ(shown(), fresh()) << c.field;
        // The refused text stands until Escape gives it up; until then no
        // other field takes a key.
        QTest::keyClick(f, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(f->findChild<QLineEdit*>()->text(), QString::number(before)) << c.field;
    }
    // The angle as well: 90 is no angle of this joint.
    QDoubleSpinBox* g = w<QDoubleSpinBox>("ed_gamma");
    Kov_Script_Reset();
    g->setFocus();
    g->selectAll();
    QTest::keyClicks(g, "90");
    QTest::keyClick(g, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(g->value(), 60.0);
    EXPECT_NE(QString::fromUtf8(Kov_Script_Log_Text())
                  .indexOf(QString::fromUtf8("Der Wert 90 für γ liegt außerhalb des zulässigen Bereichs von 5,00 bis "
                                             "80,00 °")),
              -1)
        << Kov_Script_Log_Text();
    QTest::keyClick(g, Qt::Key_Escape);
    QApplication::processEvents();
    // A value inside the range is taken.
    QSpinBox* b = w<QSpinBox>("ed_Balken_b");
    b->setFocus();
    b->selectAll();
    QTest::keyClicks(b, "160");
    QTest::keyClick(b, Qt::Key_Return);
    EXPECT_EQ(b->value(), 160);
    Kov_Set_Ui_Mode(-1);
}

// A strut force typed negative (tension) stays negative, and the joint is
// not met on screen.
TEST_F(LiveWindowTest, TensionTypedIntoTheStrutShowsNotMet)
{
    QTableView* tv = w<QTableView>("tv_lasten");
    win->show();
    tv->setFocus();
    const QModelIndex cell = tv->model()->index(0, 1);
    tv->setCurrentIndex(cell);
    tv->edit(cell);
    QApplication::processEvents();
    QLineEdit* ed = tv->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(ed, nullptr);
    ed->selectAll();
    QTest::keyClicks(ed, "-10");
    QTest::keyClick(ed, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(lasten()->item(0, 1)->data(Qt::EditRole).toDouble(), -10.0);
    EXPECT_EQ(w<QLabel>("erg_urteil_0")->text(), QString::fromUtf8("nicht erfüllt"));
    EXPECT_TRUE(w<QGroupBox>("gb_ergebnisse")->styleSheet().contains("color : red"));
    EXPECT_EQ(w<QLabel>("erg_prozent_0")->text(), QString::fromUtf8("∞"));
    EXPECT_EQ(w<QLabel>("erg_status")->text(), QString::fromUtf8("Fehlerhafte Lasten (Zugkräfte) !!!"));
    EXPECT_TRUE(w<QLabel>("erg_status")->isVisible());
}

// Another annex gives other partial factors: under automatic calculation the
// screen shows what a fresh calculation gives; without it the results are
// marked out of date.
TEST_F(LiveWindowTest, AnotherAnnexRecalculatesOrMarksTheResultsOutOfDate)
{
    NadEc5Record* ec5 = ActiveNadEc5;
    ASSERT_NE(ec5, nullptr);
    const NadEc5Record saved = *ec5;
    const QStringList before = shown();
    ec5->gamma_m_solid = saved.gamma_m_solid + 0.2;
    call("na_select_click");
    QApplication::processEvents();
    EXPECT_NE(shown(), before);
    EXPECT_EQ(shown(), fresh());
    EXPECT_FALSE(w<QLabel>("erg_status")->isVisible());

    w<QAction>("action_cal_auto")->setChecked(false);
    *ec5 = saved;
    call("na_select_click");
    QApplication::processEvents();
    EXPECT_EQ(w<QLabel>("erg_status")->text(), QString::fromUtf8("nicht aktuell – Berechnung durchführen"));
    EXPECT_FALSE(w<QGroupBox>("gb_ergebnisse")->styleSheet().contains("green"));
    w<QAction>("actionCalculation")->trigger();
    EXPECT_EQ(shown(), before);
    EXPECT_FALSE(w<QLabel>("erg_status")->isVisibleTo(win.get()));
    *ec5 = saved;
}

// The window's close button leaves as "Ende" does: the exit dialog asks, and
// "abbrechen" keeps the window with the changed input.
TEST_F(LiveWindowTest, TitleBarCloseAsksAndCancelKeepsTheInput)
{
    win->show();
    QApplication::processEvents();
    w<QDoubleSpinBox>("ed_gamma")->setValue(50.0);
    EXPECT_FALSE(win->close());
    QApplication::processEvents();
    QWidget* dialog = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == QLatin1String("ExitDialog") && t->isVisible()) dialog = t;
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QPushButton*>(QStringLiteral("butAbbruch"))->click();
    QApplication::processEvents();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(win->isVisible());
    EXPECT_DOUBLE_EQ(w<QDoubleSpinBox>("ed_gamma")->value(), 50.0);
}

TEST_F(LiveWindowTest, WholeMillimetreFieldsNeverReadASeparator)
{
    QSpinBox* b = w<QSpinBox>("ed_Balken_b");
    for (const char* typed : {"12,5", "12.5", "1.250", "1,250"}) {
        b->setValue(120);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, typed);
        QTest::keyClick(b, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_NE(b->value(), 125) << typed;
        EXPECT_NE(b->value(), 1250) << typed;
        EXPECT_NE(nelu52_data.balken_b, 125.0) << typed;
        EXPECT_NE(nelu52_data.balken_b, 1250.0) << typed;
    }
    b->selectAll();
    QTest::keyClicks(b, "140");
    QTest::keyClick(b, Qt::Key_Return);
    EXPECT_EQ(b->value(), 140);
}

TEST_F(WindowTest, HelpShowsTheSuppliedGermanHelp)
{
    // "Hilfe" asks the host for the help the start-up named; the installation
    // supplies it as HTML under DATA.
    kovtest::ScopedEnv env("DATA", KOV_SOURCE_DIR "/data");
    Init_Helpview("/nirgends", "Q8_NELU52.HLP");
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Script_Reset();
    w<QAction>("actionHilfe")->trigger();
    const std::string log = Kov_Script_Log_Text();
    Kov_Set_Ui_Mode(-1);
    EXPECT_NE(log.find("Helpview haupt\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Helpview document " KOV_SOURCE_DIR "/data/HILFE/Q8_NELU52.html"), std::string::npos) << log;

    const std::string help = kovtest::read_file(KOV_SOURCE_DIR "/data/HILFE/Q8_NELU52.html");
    for (const char* must :
         {"<meta charset=\"utf-8\">", "name=\"haupt\"", "NCI NA.12.1", "DIN EN 1995-1-1/NA:2013-08", "6.1.7", "6.2.3",
          "6.2.4", "6.3.2", "6.3.3", "Tabelle 3.1", "Stirnversatz", "Fersenversatz", "Doppelter Versatz",
          "Brustversatz", "Druckliste", "nicht erfüllt", ".inp",
          // what the program does with tension, another annex, a damaged file
          "Zug in der Strebe", "nicht als 0", "anderen Anhangs", "nicht aktuell", "Beschädigte Eingabedatei",
          "es wird nicht gerechnet", "bis höchstens 1,10", "nicht gerechnet", "keine Lastkombination"})
        EXPECT_NE(help.find(must), std::string::npos) << must;

    // Without the help the user learns which file is missing.
    env.unset("DATA");
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Script_Reset();
    w<QAction>("actionHilfe")->trigger();
    const std::string missing = Kov_Script_Log_Text();
    Kov_Set_Ui_Mode(-1);
    EXPECT_NE(missing.find("Helpview missing /nirgends/Q8_NELU52.HLP"), std::string::npos) << missing;
}

// The help says what the program computes: the breast notch's step as the
// front notch's with the eccentricities of its own geometry (0), the strut in
// tension with (6.17); and no sentence begins with a stray word.
// The pictures of the forces on the new-row button: the moment's magenta
// arc at the sill's end keeps clear of the blue "Nd" below the sill's force
// arrow, as drawn and as shown at 150 %.
TEST(ForcePictures, TheMomentsArcKeepsClearOfTheSillsForceName)
{
    wintest::Ensure_App();
    const auto magenta = [](QRgb c) { return qRed(c) > 90 && qBlue(c) > 90 && qGreen(c) < 70; };
    const auto blue = [](QRgb c) { return qBlue(c) > 130 && qRed(c) < 70 && qGreen(c) < 70; };
    for (const char* typ : {"stirn", "brust", "ferse", "doppelt"}) {
        const QImage drawn = QImage(QStringLiteral(":/skizzen/images/versatz_%1_sgr.png").arg(QLatin1String(typ)))
                                 .convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(drawn.isNull()) << typ;
        for (const double scale : {1.0, 1.5}) {
            SCOPED_TRACE(std::string(typ) + " at " + std::to_string(scale));
            const QImage img =
                scale == 1.0 ? drawn
                             : drawn.scaled(drawn.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // The arrow is the row with the most blue; its name stands below
            // the arrow's head.
            int arrow_row = 0, most = 0;
            for (int y = 0; y < img.height(); ++y) {
                int n = 0;
                for (int x = 0; x < img.width(); ++x) n += blue(img.pixel(x, y)) ? 1 : 0;
                if (n > most) {
                    most = n;
                    arrow_row = y;
                }
            }
            std::vector<QPoint> arc, name;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    if (magenta(img.pixel(x, y))) arc.emplace_back(x, y);
                    if (y > arrow_row + int(8 * scale) && blue(img.pixel(x, y))) name.emplace_back(x, y);
                }
            ASSERT_FALSE(arc.empty());
            ASSERT_FALSE(name.empty());
            int closest = std::numeric_limits<int>::max();
            for (const QPoint& a : arc)
                for (const QPoint& n : name) closest = std::min(closest, (a - n).manhattanLength());
            EXPECT_GE(closest, int(3 * scale));
        }
    }
}

TEST(HelpText, SaysWhatIsComputed)
{
    const std::string help = kovtest::read_file(KOV_SOURCE_DIR "/data/HILFE/Q8_NELU52.html");
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.find("Der\nJeder"), std::string::npos);
    EXPECT_EQ(help.find("Der Jeder"), std::string::npos);
    EXPECT_EQ(help.find("wird wie der Stirnversatz gerechnet"), std::string::npos);
    for (const char* must :
         {"wie beim Stirnversatz nachgewiesen", "Ausmitten seiner eigenen Geometrie",
          "e<sub>z</sub> = 0 in der Schwelle\nund in der Strebe", "(6.17)", "Fehlerhafte Lasten (Zugkräfte) !!!"})
        EXPECT_NE(help.find(must), std::string::npos) << must;
}

TEST_F(WindowTest, SketchOfAFrontNotch)
{
    // gamma 60, h_G 180, h_D 100, t_v1 30: a = 30 / tan 60 = 17.3205; the
    // strut's far end lies where the geometry turns it (its own test is beside
    // the geometry).
    const double a = 30.0 / std::tan(60 * D2R);
    const ScreenSketch g = sketch_geometry(0, 180, 100, 30, 30, 60);
    ASSERT_TRUE(g.valid);
    const QPointF far = sketch_turn(g.strut[1], g.pivot, 60);

    // On screen: the scene holds the strut (turned) and the sill above it.
    QGraphicsScene* scene = w<QGraphicsView>("gv_plot")->scene();
    ASSERT_NE(scene, nullptr);
    QVector<QGraphicsPolygonItem*> polys;
    for (QGraphicsItem* it : scene->items(Qt::AscendingOrder))
        if (auto* p = qgraphicsitem_cast<QGraphicsPolygonItem*>(it)) polys.append(p);
    ASSERT_EQ(polys.size(), 2);
    const QPolygonF sill = polys[1]->mapToScene(polys[1]->polygon());
    EXPECT_NEAR(sill[1].x(), 180 - a, 1e-9);
    EXPECT_NEAR(sill[2].x(), 180, 1e-9);
    EXPECT_NEAR(sill[2].y(), 210, 1e-9);
    const QPolygonF strut = polys[0]->mapToScene(polys[0]->polygon());
    EXPECT_NEAR(strut[1].x(), far.x(), 1e-6);
    EXPECT_NEAR(strut[1].y(), far.y(), 1e-6);

    // Another type rebuilds the whole scene.
    w<QRadioButton>("rb_typ_doppelt")->click();
    QGraphicsScene* scene2 = w<QGraphicsView>("gv_plot")->scene();
    int n = 0;
    for (QGraphicsItem* it : scene2->items())
        if (auto* p = qgraphicsitem_cast<QGraphicsPolygonItem*>(it)) n += (p->polygon().size() == 9) ? 1 : 0;
    EXPECT_EQ(n, 1);
    EXPECT_EQ(scene2->items().size(), 2 + 3 + 3);
}

TEST_F(WindowTest, FailedSaveIsToldAndLeavingThenDoesNotQuit)
{
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Script_Reset();
    w<QSpinBox>("ed_Balken_b")->setValue(140); // an edit: "Ende" asks
    std::strcpy(nelu52_inp_name, "/nonexistent_dir_nelu52/X_01.inp");
    std::strcpy(nelu52_nad_name, "/nonexistent_dir_nelu52/X_01.nad");
    w<QAction>("actionDaten_sichern")->trigger();
    EXPECT_NE(QString::fromUtf8(Kov_Script_Log_Text()).indexOf("QMessageBox Fehler"), -1) << Kov_Script_Log_Text();

    // "Ende mit Speichern" with a failing write: the program stays.
    Kov_Script_Reset();
    const auto leave_saving = [this] {
        w<QAction>("actionEnde")->trigger();
        exit_save_button()->click();
    };
    EXPECT_EQ(wintest::Exec_After(leave_saving, 300, 42), 42);
    EXPECT_NE(QString::fromUtf8(Kov_Script_Log_Text()).indexOf("QMessageBox Fehler"), -1);

    // With a writable file it saves and quits.
    const kovtest::TempDir dir("nelu52_win_");
    ASSERT_TRUE(dir.ok());
    std::snprintf(nelu52_inp_name, sizeof nelu52_inp_name, "%s", (dir / "X_01.inp").c_str());
    std::snprintf(nelu52_nad_name, sizeof nelu52_nad_name, "%s", (dir / "X_01.nad").c_str());
    Kov_Script_Reset();
    EXPECT_EQ(wintest::Exec_After(leave_saving, 3000, 42), 0);
    EXPECT_TRUE(QFile::exists(QString::fromLocal8Bit(nelu52_inp_name)));
    Kov_Set_Ui_Mode(-1);
}

TEST_F(WindowTest, FormSwitchesGreyTheirDependentFields)
{
    QCheckBox* strebe = w<QCheckBox>("cb_Strebe");
    const char* strut_fields[] = {"rb_stirn_gegenueber", "rb_stirn_gleich", "lb_stirnversatz", "lbl_leff",
                                  "ed_Strebe_leff",      "lb_strebe"};
    for (bool on : {false, true}) {
        strebe->setChecked(on);
        for (const char* f : strut_fields) EXPECT_EQ(w<QWidget>(f)->isEnabled(), on) << f;
    }
    w<QRadioButton>("rb_lagesicherung_text")->setChecked(true);
    EXPECT_FALSE(w<QComboBox>("cob_d_bolzen")->isEnabled());
    EXPECT_FALSE(w<QCheckBox>("cb_querschnittsschwaechung")->isEnabled());
    w<QRadioButton>("rb_lagesicherung_bolzen")->setChecked(true);
    EXPECT_TRUE(w<QComboBox>("cob_d_bolzen")->isEnabled());
    EXPECT_TRUE(w<QCheckBox>("cb_querschnittsschwaechung")->isEnabled());
    w<QCheckBox>("cb_import_mat")->setChecked(true);
    w<QCheckBox>("cb_import_zov")->setChecked(false);
    EXPECT_FALSE(w<QCheckBox>("cb_import_mat")->isEnabled());
    EXPECT_FALSE(w<QCheckBox>("cb_import_geo")->isEnabled());
    EXPECT_TRUE(w<QCheckBox>("cb_import_mat")->isChecked());
}

TEST_F(WindowTest, AutomaticCalculationSwitch)
{
    QAction* automatic = w<QAction>("action_cal_auto");
    QAction* calc = w<QAction>("actionCalculation");
    automatic->setChecked(true);
    ASSERT_EQ(nelu52_data.nachweise.size(), 4); // switching on calculates at once
    automatic->setChecked(false);
    EXPECT_TRUE(calc->isEnabled());
    EXPECT_TRUE(w<QAction>("actionDrucken")->isEnabled());
    // Switched off, a change of a dimension keeps the last results on screen.
    lasten()->item(0, 1)->setData(50.0, Qt::EditRole);
    const QString before = w<QLabel>("erg_prozent_0")->text();
    w<QSpinBox>("ed_Balken_b")->setValue(160);
    EXPECT_EQ(w<QLabel>("erg_prozent_0")->text(), before);
    calc->trigger();
    EXPECT_NE(w<QLabel>("erg_prozent_0")->text(), before);
    EXPECT_DOUBLE_EQ(nelu52_data.balken_b, 160.0);
}

// The bundled example position, read from its input file as the program does.
class ExampleWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wintest::Ensure_App();
        for (const char* f : {"VERSATZ_01.inp", "VERSATZ_01.txt", "VERSATZ_01.nad"})
            std::filesystem::copy_file(std::string(KOV_SOURCE_DIR) + "/example/" + f, dir.file(f));
        ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
        nelu52_titel = Nelu52_Read_Title(nelu52_txt_name);
        nelu52_data.set_defaults();
        win.reset(Nelu52_New_Main_Window());
        QApplication::processEvents();
    }
    template <class T> T* w(const char* name) { return win->findChild<T*>(QString::fromLatin1(name)); }

    apptest::Workdir dir;
    std::unique_ptr<QMainWindow> win;
};

TEST_F(ExampleWindowTest, FormShowsTheStoredPosition)
{
    EXPECT_EQ(win->windowTitle(), QString::fromUtf8("Q8-WPSL, Position 12: Strebenanschluß an Fußpfette, Achse B"));
    EXPECT_TRUE(w<QRadioButton>("rb_typ_stirn")->isChecked());
    EXPECT_TRUE(w<QRadioButton>("rb_holzart_NH_sw")->isChecked());
    EXPECT_EQ(w<QComboBox>("cb_holzguete_sw")->currentText(), QString("C24 (S10)"));
    EXPECT_EQ(w<QSpinBox>("ed_Balken_b")->value(), 140);
    EXPECT_EQ(w<QSpinBox>("ed_Balken_hG")->value(), 200);
    EXPECT_EQ(w<QSpinBox>("ed_Strebe_leff")->value(), 2200);
    EXPECT_EQ(w<QSpinBox>("ed_Balken_hD")->value(), 140);
    EXPECT_EQ(w<QSpinBox>("ed_Balken_tv1")->value(), 30);
    EXPECT_DOUBLE_EQ(w<QDoubleSpinBox>("ed_gamma")->value(), 45.0);
    EXPECT_EQ(w<QLineEdit>("le_lagesicherung")->text(), QString("Bolzen M12, beidseitig Unterlegscheiben"));
    QStandardItemModel* m = win->findChild<QStandardItemModel*>("model_lasten");
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_DOUBLE_EQ(m->item(1, 1)->data(Qt::EditRole).toDouble(), 42.0);
    EXPECT_DOUBLE_EQ(m->item(1, 3)->data(Qt::EditRole).toDouble(), 2.8);  // M_d
    EXPECT_DOUBLE_EQ(m->item(1, 4)->data(Qt::EditRole).toDouble(), 14.0); // V_d
    EXPECT_EQ(m->item(2, 5)->text(), QString("sehr kurz"));

    // "Berechnung durchführen" gives the utilisations worked out by hand for
    // this position (the same as the program prints).
    w<QAction>("actionCalculation")->trigger();
    EXPECT_EQ(w<QLabel>("erg_prozent_0")->text(), QString("82,37 %"));
    EXPECT_EQ(w<QLabel>("erg_prozent_1")->text(), QString("36,87 %"));
    EXPECT_EQ(w<QLabel>("erg_prozent_2")->text(), QString("78,77 %"));
    EXPECT_EQ(w<QLabel>("erg_prozent_3")->text(), QString("32,16 %"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(win->findChild<QLabel*>(QStringLiteral("erg_urteil_%1").arg(i))->text(),
                  QString::fromUtf8("erfüllt"));
    EXPECT_TRUE(w<QGroupBox>("gb_ergebnisse")->styleSheet().contains("color : green"));
}

// A position without any load combination opens with an empty table, takes
// new rows, and is saved and opened again; whatever left the file without a
// combination (cut off, a count of 0, a damaged load line).
TEST(NoLoadCombinationWindowTest, OpensSavesAndOpensAgain)
{
    wintest::Ensure_App();
    const std::string head = "3\n0 5 1 0\n140 200 2200 140 30 0 45\n";
    const std::string tail = "0 0 0\n1 1\n1 1 1 0\n0\n0 1 1 0\n1 1 1\nBolzen\n1 0 12 0\n0 5 0 1\n";
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"empty file", ""},
        {"cut off after the dimensions", head},
        {"count 0", head + "0\n" + tail},
        {"damaged load line", head + "1\nA\n1 2 x\n" + tail},
        {"load line with one value too few", head + "1\nA\n10 20 3 4 20 4 3 0\n" + tail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::Workdir dir;
        ASSERT_TRUE(kovtest::write_file(dir.file("LEER_01.inp"), c.file));
        ASSERT_EQ(Nelu52_Set_Position("LEER", "1"), 1);
        nelu52_data.set_defaults();
        std::unique_ptr<QMainWindow> win(Nelu52_New_Main_Window());
        QApplication::processEvents();
        auto* m = win->findChild<QStandardItemModel*>("model_lasten");
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->rowCount(), 0);
        EXPECT_EQ(m->columnCount(), 8);
        win->findChild<QAction*>("actionCalculation")->trigger();
        win->findChild<QAction*>("actionDaten_sichern")->trigger();
        win.reset(Nelu52_New_Main_Window());
        QApplication::processEvents();
        m = win->findChild<QStandardItemModel*>("model_lasten");
        EXPECT_EQ(m->rowCount(), 0);
        win->findChild<QPushButton*>("pb_last_new")->click();
        EXPECT_EQ(m->rowCount(), 1);
    }
}

// DATA is there but the position's annex file is not: the window says, with
// the results, that they use the EC recommended values, and the library's
// warning comes once however often the start activates the annex.
TEST(AnnexWindowTest, MissingAnnexFileIsSaidInTheWindowOnce)
{
    wintest::Ensure_App();
    apptest::Workdir dir;
    for (const char* f : {"VERSATZ_01.inp", "VERSATZ_01.txt", "VERSATZ_01.nad"})
        std::filesystem::copy_file(std::string(KOV_SOURCE_DIR) + "/example/" + f, dir.file(f));
    std::filesystem::remove(dir.root() + "/data/NAD/Deutschland.NAD");
    ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
    Nad_Reset_Annex_State();
    Msg_Reset();
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Script_Reset();
    nelu52_data.set_defaults();
    std::unique_ptr<QMainWindow> win(Nelu52_New_Main_Window());
    win->show();
    QApplication::processEvents();
    win->findChild<QAction*>("actionCalculation")->trigger();
    QApplication::processEvents();
    const std::string told = Kov_Script_Log_Text();
    const std::string warning = "PrintMessage WARNUNG: Die Datei Deutschland.NAD";
    EXPECT_NE(told.find(warning), std::string::npos) << told;
    EXPECT_EQ(told.find(warning), told.rfind(warning)) << told;

    QLabel* note = win->findChild<QLabel*>("erg_anhang");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QString::fromUtf8("Die Datei Deutschland.NAD des Anwendungsdokuments \"Deutschland\" der "
                                              "Position kann nicht gelesen werden:\nalle Ergebnisse verwenden die "
                                              "EC-Empfehlungswerte statt seiner Werte."));
    // Above the form, in view at once with the bars on a laptop's screen.
    ASSERT_TRUE(QMetaObject::invokeMethod(win.get(), "fit_window", Q_ARG(QRect, QRect(0, 0, 1366, 768))));
    QApplication::processEvents();
    const QRect r(note->mapTo(win.get(), QPoint(0, 0)), note->size());
    EXPECT_TRUE(win->rect().contains(r)) << r.bottom() << " " << win->height();
    EXPECT_GE(note->height(), note->heightForWidth(note->width()));
    for (int i = 0; i < 4; ++i) {
        QProgressBar* bar = win->findChild<QProgressBar*>(QStringLiteral("erg_balken_%1").arg(i));
        const QRect b(bar->mapTo(win.get(), QPoint(0, 0)), bar->size());
        EXPECT_TRUE(win->rect().contains(b)) << i;
    }
    QDir().mkpath(QString::fromLatin1(KOV_BINARY_DIR) + "/test-artefacts");
    // One picture per font set: the sets run side by side.
    const QString set = QFileInfo(qEnvironmentVariable("FONTCONFIG_FILE")).completeBaseName();
    const QString shots = QString::fromLatin1(KOV_BINARY_DIR) + "/test-artefacts/mainwindow_font12" +
                          (set.isEmpty() ? QString() : QStringLiteral("_") + set);
    EXPECT_TRUE(
        win->grab().save(QString::fromLatin1(KOV_BINARY_DIR) + "/test-artefacts/mainwindow_ohne_anhang.png", "PNG"));
    // The utilisations are those of the recommended values (k_cr = 0.67).
    EXPECT_EQ(win->findChild<QLabel*>("erg_prozent_2")->text(), QString("58,78 %"));
    win.reset();
    Nad_Reset_Annex_State();
    Kov_Set_Ui_Mode(-1);
}

// The position names a user's annex whose file holds a value no annex can
// have (gamma_M 0): the window's start tells it in one message, naming the
// file and the reason, and then beside the results; no warning sheet over
// the whole screen follows the message.
TEST(AnnexWindowTest, ADamagedUserAnnexIsToldOnceThenBesideTheResults)
{
    wintest::Ensure_App();
    apptest::Workdir dir;
    ASSERT_FALSE(Example_Naming_Mein(dir).empty());
    NadRecord annex = apptest::User_Annex("Mein", 1);
    annex.ec5.gamma_m_solid = 0.0;
    const std::string file = dir.root() + "/dram/NADS/1.NAD";
    ASSERT_EQ(Nad_Write_File_Replacing(file.c_str(), &annex), 1);
    ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
    Nad_Reset_Annex_State();
    Msg_Reset();
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Script_Reset();
    nelu52_data.set_defaults();
    std::unique_ptr<QMainWindow> win(Nelu52_New_Main_Window());
    win->show();
    QApplication::processEvents();
    const std::string told = Kov_Script_Log_Text();
    const std::string warning = "PrintMessage WARNUNG: Die Datei " + file + " ist nicht verwendbar: ";
    EXPECT_NE(told.find(warning), std::string::npos) << told;
    EXPECT_EQ(told.find(warning), told.rfind(warning)) << told;
    EXPECT_NE(told.find("gamma_M"), std::string::npos) << told;
    // Nothing else is told: no sheet, no message window, no box.
    EXPECT_EQ(told.find("Define_Prop_Sheet"), std::string::npos) << told;
    EXPECT_EQ(told.find("Set_Message_Title"), std::string::npos) << told;
    EXPECT_EQ(told.find("QMessageBox"), std::string::npos) << told;
    EXPECT_EQ(told.find("PrintMessage"), told.rfind("PrintMessage")) << told;
    EXPECT_STREQ(Nad_Get_Active_Name(), "Deutschland");

    QLabel* note = win->findChild<QLabel*>("erg_anhang");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().startsWith(QString::fromUtf8("Das Anwendungsdokument \"Mein\" der Position ist nicht "
                                                          "verwendbar:\nDie Datei ")))
        << note->text().toStdString();
    win.reset();
    Nad_Reset_Annex_State();
    Kov_Set_Ui_Mode(-1);
}

// Another program removes, renumbers or changes the user's annex while the
// window is open. F9 finds the annex by its name: the same values under
// another number change nothing; changed values are read again and told, and
// the utilisations follow γ_M (η = σ / (k_mod f_k / γ_M) grows with γ_M);
// a removed annex is told once, naming it and its file, and nothing is
// computed with it (no verdict stays on screen) nor switched silently to
// another; the results' frame names it lastingly.
TEST(AnnexWindowTest, AnAnnexAnotherProgramChangedIsToldBeforeTheCalculation)
{
    namespace fs = std::filesystem;
    const double gamma_read = 1.3;
    const double gamma_new = 1.56;
    struct Case {
        const char* what;
        std::function<void(const std::string& nads)> meanwhile;
        const char* title; // "" when nothing is told
        const char* file;  // the file named
        double factor;     // of the utilisation; 0: nothing computed
    };
    const Case cases[] = {
        {"removed", [](const std::string& nads) { fs::remove(nads + "/2.NAD"); }, "Anwendungsdokument entfernt",
         "2.NAD", 0.0},
        {"renumbered",
         [](const std::string& nads) {
             fs::remove(nads + "/1.NAD");
             fs::rename(nads + "/2.NAD", nads + "/1.NAD");
         },
         "", "", 1.0},
        {"changed in place",
         [&](const std::string& nads) { ASSERT_TRUE(Write_User_Annex(nads + "/2.NAD", "Mein", gamma_new)); },
         "Anwendungsdokument ge\xC3\xA4ndert", "2.NAD", gamma_new / gamma_read},
        {"renumbered and changed",
         [&](const std::string& nads) {
             fs::remove(nads + "/1.NAD");
             fs::remove(nads + "/2.NAD");
             ASSERT_TRUE(Write_User_Annex(nads + "/1.NAD", "Mein", gamma_new));
         },
         "Anwendungsdokument ge\xC3\xA4ndert", "1.NAD", gamma_new / gamma_read},
    };
    const auto percent = [](QMainWindow* win) {
        QString t = win->findChild<QLabel*>("erg_prozent_0")->text();
        return t.remove(QStringLiteral(" %")).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    };
    // Every way to a result: F9, automatic calculation, the print preview.
    const struct {
        const char* name;
        const char* action;
        bool check;
    } commands[] = {{"F9", "actionCalculation", false},
                    {"automatic", "action_cal_auto", true},
                    {"print", "actionDruckvorschau", false}};
    wintest::Ensure_App();
    for (const Case& c : cases)
        for (const auto& command : commands) {
            SCOPED_TRACE(std::string(c.what) + ", " + command.name);
            apptest::Workdir dir;
            std::string nads;
            std::unique_ptr<QMainWindow> win;
            ASSERT_NO_FATAL_FAILURE(Open_Calculated_With_Mein(dir, gamma_read, &nads, &win));
            const double before = percent(win.get());
            ASSERT_GT(before, 1.0);

            c.meanwhile(nads);
            Kov_Script_Reset();
            fs::remove(dir.file("VERSATZ_01.oli"));
            QAction* act = win->findChild<QAction*>(command.action);
            if (command.check)
                act->setChecked(true);
            else
                act->trigger();
            QApplication::processEvents();
            const std::string told = Kov_Script_Log_Text();
            if (*c.title) {
                const std::string box = std::string("QMessageBox ") + c.title +
                                        ": Das Anwendungsdokument \xE2\x80\x9EMein\xE2\x80\x9C (Datei \xE2\x80\x9E" +
                                        nads + "/" + c.file + "\xE2\x80\x9C)";
                EXPECT_NE(told.find(box), std::string::npos) << told;
                EXPECT_EQ(told.find("QMessageBox"), told.rfind("QMessageBox")) << told;
            } else {
                EXPECT_EQ(told.find("QMessageBox"), std::string::npos) << told;
            }
            // No silent switch of the rules in force.
            EXPECT_STREQ(Nad_Get_Active_Name(), "Mein");
            QLabel* verdict = win->findChild<QLabel*>("erg_urteil_0");
            if (c.factor == 0.0) {
                EXPECT_TRUE(verdict->text().isEmpty()) << verdict->text().toStdString();
                EXPECT_FALSE(fs::exists(dir.file("VERSATZ_01.oli")));
                // The results' frame names it from now on; saving keeps the
                // input, and neither it nor "Ende" brings the box again.
                QLabel* status = win->findChild<QLabel*>("erg_status");
                const QString line = QString::fromUtf8("Anwendungsdokument „Mein“ entfernt – bitte ein anderes wählen");
                EXPECT_EQ(status->text(), line);
                Kov_Script_Reset();
                win->findChild<QAction*>("actionDaten_sichern")->trigger();
                QApplication::processEvents();
                const std::string saved = Kov_Script_Log_Text();
                EXPECT_EQ(saved.find(c.title), std::string::npos) << saved;
                EXPECT_TRUE(fs::exists(dir.file("VERSATZ_01.inp")));
                win->findChild<QSpinBox*>("ed_Balken_b")->setValue(141);
                QApplication::processEvents();
                Kov_Script_Reset();
                win->findChild<QAction*>("actionEnde")->trigger();
                QApplication::processEvents();
                const std::string leaving = Kov_Script_Log_Text();
                EXPECT_EQ(leaving.find(c.title), std::string::npos) << leaving;
                EXPECT_EQ(status->text(), line);
            } else {
                EXPECT_FALSE(verdict->text().isEmpty());
                EXPECT_NEAR(percent(win.get()), before * c.factor, 0.02);
                EXPECT_DOUBLE_EQ(Nad_Get_Ec5()->gamma_m_solid, c.factor == 1.0 ? gamma_read : gamma_new);
            }
            win.reset();
            Nad_Reset_Annex_State();
            Kov_Set_Ui_Mode(-1);
        }
}

// "Ende" with unsaved input is told of an annex another program changed or
// removed before it asks how to leave ("Ende mit Speichern" would keep the
// input with it): one box, naming the annex and its file.
TEST(AnnexWindowTest, AnAnnexAnotherProgramChangedIsToldBeforeEnde)
{
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        std::function<void(const std::string& nads)> meanwhile;
        const char* title;
    } cases[] = {
        {"changed in place",
         [&](const std::string& nads) { ASSERT_TRUE(Write_User_Annex(nads + "/2.NAD", "Mein", 1.56)); },
         "Anwendungsdokument ge\xC3\xA4ndert"},
        {"removed", [](const std::string& nads) { fs::remove(nads + "/2.NAD"); }, "Anwendungsdokument entfernt"},
    };
    wintest::Ensure_App();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::Workdir dir;
        std::string nads;
        std::unique_ptr<QMainWindow> win;
        ASSERT_NO_FATAL_FAILURE(Open_Calculated_With_Mein(dir, 1.3, &nads, &win));
        win->findChild<QSpinBox*>("ed_Balken_b")->setValue(141); // something to save
        QApplication::processEvents();
        c.meanwhile(nads);
        Kov_Script_Reset();
        win->findChild<QAction*>("actionEnde")->trigger();
        QApplication::processEvents();
        const std::string told = Kov_Script_Log_Text();
        const std::string box = std::string("QMessageBox ") + c.title +
                                ": Das Anwendungsdokument \xE2\x80\x9EMein\xE2\x80\x9C (Datei \xE2\x80\x9E" + nads +
                                "/2.NAD\xE2\x80\x9C)";
        EXPECT_NE(told.find(box), std::string::npos) << told;
        EXPECT_EQ(told.find("QMessageBox"), told.rfind("QMessageBox")) << told;
        win.reset();
        Nad_Reset_Annex_State();
        Kov_Set_Ui_Mode(-1);
    }
}

// The annex in force removed by another program while the window is open,
// with automatic calculation on: the field change that finds it brings one
// box (after the focus change, which leaves the next field's text selected:
// typing replaces it), the results' frame names the annex and what to do, and
// no further change, F9 or print brings the box again or offers a
// calculation; choosing another annex calculates again. (Before, every field
// change brought the box, the frame said "Berechnung durchführen", and typing
// "210" into h_G gave "210200".)
TEST(AnnexWindowTest, AWindowWithoutItsAnnexTellsOnceAndNamesItLastingly)
{
    namespace fs = std::filesystem;
    wintest::Ensure_App();
    apptest::Workdir dir;
    const std::string nads = Example_Naming_Mein(dir);
    ASSERT_FALSE(nads.empty());
    NadRecord annex = apptest::User_Annex("Mein", 1);
    ASSERT_EQ(Nad_Write_File_Replacing((nads + "/1.NAD").c_str(), &annex), 1);
    ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
    Nad_Reset_Annex_State();
    Msg_Reset();
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    nelu52_data.set_defaults();
    std::unique_ptr<QMainWindow> win(Nelu52_New_Main_Window());
    win->show();
    QApplication::setActiveWindow(win.get());
    QApplication::processEvents();
    win->findChild<QAction*>("action_cal_auto")->setChecked(true);
    QApplication::processEvents();
    ASSERT_FALSE(win->findChild<QLabel*>("erg_urteil_0")->text().isEmpty());

    fs::remove(nads + "/1.NAD");
    auto* b = win->findChild<QAbstractSpinBox*>("ed_Balken_b");
    auto* hG = win->findChild<QAbstractSpinBox*>("ed_Balken_hG");
    QLabel* status = win->findChild<QLabel*>("erg_status");
    const QString line = QString::fromUtf8("Anwendungsdokument „Mein“ entfernt – bitte ein anderes wählen");
    {
        wintest::BoxAnswers boxes({wintest::BoxAnswers::Key(Qt::Key_Return)});
        // b changed and left with Tab for h_G: the change finds the annex gone.
        b->setFocus(Qt::TabFocusReason);
        b->selectAll();
        QTest::keyClicks(b, QStringLiteral("150"));
        QTest::keyClick(b, Qt::Key_Tab);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.seen.isEmpty(); }, 60000));
        wintest::Run_Pending_Events();
        ASSERT_EQ(boxes.seen.size(), 1);
        EXPECT_TRUE(boxes.seen[0].startsWith(QString::fromUtf8("Anwendungsdokument entfernt: Das "
                                                               "Anwendungsdokument „Mein“")))
            << boxes.seen[0].toStdString();
        EXPECT_EQ(QApplication::focusWidget(), hG);
        EXPECT_EQ(status->text(), line);
        EXPECT_TRUE(status->isVisible());
        // Typing replaces h_G's selected text; the change brings no box.
        QTest::keyClicks(hG, QStringLiteral("210"));
        QTest::keyClick(hG, Qt::Key_Return);
        wintest::Run_Pending_Events();
        EXPECT_EQ(hG->findChild<QLineEdit*>()->text(), QStringLiteral("210"));
        // Nor does F9 or the print preview.
        win->findChild<QAction*>("actionCalculation")->trigger();
        win->findChild<QAction*>("actionDruckvorschau")->trigger();
        wintest::Run_Pending_Events();
        EXPECT_EQ(boxes.seen.size(), 1);
        EXPECT_EQ(status->text(), line);
        EXPECT_FALSE(status->text().contains(QString::fromUtf8("Berechnung durchführen")));
        EXPECT_TRUE(win->findChild<QLabel*>("erg_urteil_0")->text().isEmpty());
    }
    // Another annex chosen: the line goes and the results follow.
    Nad_Store_Choice("Deutschland", nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(win.get(), "na_select_click"));
    QApplication::processEvents();
    EXPECT_NE(status->text(), line);
    EXPECT_FALSE(win->findChild<QLabel*>("erg_urteil_0")->text().isEmpty());
    win.reset();
    Nad_Reset_Annex_State();
    Kov_Set_Ui_Mode(-1);
}

// Deleting every row and saving leaves a file that opens again.
TEST_F(ExampleWindowTest, DeletingEveryRowAndSavingOpensAgain)
{
    auto* m = w<QStandardItemModel>("model_lasten");
    QTableView* tv = w<QTableView>("tv_lasten");
    while (m->rowCount() > 0)
        ASSERT_TRUE(QMetaObject::invokeMethod(win.get(), "last_click", Q_ARG(QModelIndex, tv->model()->index(0, 7))));
    w<QAction>("actionDaten_sichern")->trigger();
    win.reset();
    nelu52_data.set_defaults();
    win.reset(Nelu52_New_Main_Window());
    QApplication::processEvents();
    m = w<QStandardItemModel>("model_lasten");
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_EQ(nelu52_data.lasten.size(), 0);
    w<QAction>("actionCalculation")->trigger();
}

// On a 1366 x 768 laptop the results stand beside the form without
// scrolling; every control of the form can still be reached by scrolling.
TEST_F(ExampleWindowTest, WindowFitsASmallScreenAndEveryBarCanBeReached)
{
    auto fit = [this](const QRect& r) {
        ASSERT_TRUE(QMetaObject::invokeMethod(win.get(), "fit_window", Q_ARG(QRect, r)));
    };
    w<QAction>("actionCalculation")->trigger();
    win->show();
    fit(QRect(0, 0, 1366, 768));
    QApplication::processEvents();
    EXPECT_LE(win->width(), 1366);
    EXPECT_LE(win->height(), 768);
    QScrollArea* sa = w<QScrollArea>("sa_form");
    ASSERT_NE(sa, nullptr);
    // No sideways scrolling: only the height is short.
    EXPECT_GE(sa->viewport()->width(), sa->widget()->width());
    // The bars in view at once: inside the window and not under a scrolled part.
    QScrollArea* column = w<QScrollArea>("sa_ergebnisse");
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->verticalScrollBar()->value(), 0);
    for (int i = 0; i < 4; ++i) {
        QProgressBar* bar = w<QProgressBar>(("erg_balken_" + QByteArray::number(i)).constData());
        const QRect in_window(bar->mapTo(win.get(), QPoint(0, 0)), bar->size());
        EXPECT_TRUE(win->rect().contains(in_window)) << i << " " << in_window.bottom() << " " << win->height();
        const QRect in_column(bar->mapTo(column->viewport(), QPoint(0, 0)), bar->size());
        EXPECT_TRUE(column->viewport()->rect().contains(in_column)) << i;
    }
    // Every control of the form can be scrolled into view.
    for (QWidget* c : sa->widget()->findChildren<QWidget*>()) {
        if (!c->isVisibleTo(sa->widget()) ||
            !(qobject_cast<QAbstractButton*>(c) || qobject_cast<QAbstractSpinBox*>(c) || qobject_cast<QComboBox*>(c) ||
              qobject_cast<QLineEdit*>(c)))
            continue;
        if (c->parentWidget() && qobject_cast<QAbstractSpinBox*>(c->parentWidget())) continue;
        if (!c->isVisible()) continue; // on the other tab
        // The whole control, not only its text cursor (which is all that
        // ensureWidgetVisible brings into view of a spin box).
        const QPoint centre = c->mapTo(sa->widget(), c->rect().center());
        sa->ensureVisible(centre.x(), centre.y(), c->width() / 2 + 1, c->height() / 2 + 1);
        QApplication::processEvents();
        const QRect r(c->mapTo(sa->viewport(), QPoint(0, 0)), c->size());
        EXPECT_TRUE(sa->viewport()->rect().contains(r)) << c->objectName().toStdString();
    }
    sa->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    QDir().mkpath(QString::fromLatin1(KOV_BINARY_DIR) + "/test-artefacts");
    // One picture per font set: the sets run side by side.
    const QString set = QFileInfo(qEnvironmentVariable("FONTCONFIG_FILE")).completeBaseName();
    const QString shots = QString::fromLatin1(KOV_BINARY_DIR) + "/test-artefacts/mainwindow_font12" +
                          (set.isEmpty() ? QString() : QStringLiteral("_") + set);
    EXPECT_TRUE(
        win->grab().save(QString::fromLatin1(KOV_BINARY_DIR) + "/test-artefacts/mainwindow_1366x768.png", "PNG"));

    // A larger screen font grows the window on a large screen; the former
    // font brings the former size back.
    const QRect large(0, 0, 4000, 4000);
    const QFont before = win->font();
    Nelu52_Update_All_Widgets(before);
    QApplication::processEvents();
    fit(large);
    const QSize normal = win->size();
    QFont bigger = before;
    bigger.setPointSizeF(before.pointSizeF() * 1.5);
    Nelu52_Update_All_Widgets(bigger);
    QApplication::processEvents();
    fit(large);
    EXPECT_GT(win->width(), normal.width());
    EXPECT_GT(win->height(), normal.height());
    const QSize grown = win->size();
    Nelu52_Update_All_Widgets(before);
    QApplication::processEvents();
    fit(large);
    // Smaller again (views that sized themselves to the larger text, such as
    // the load table's columns, may keep some of their width).
    EXPECT_LT(win->width(), grown.width());
    EXPECT_LT(win->height(), grown.height());
}

// A new load row has the height of the loaded ones, and adding it asks no
// editor for a row that is not there (Qt would print "edit: index was
// invalid").
TEST_F(ExampleWindowTest, NewLoadRowKeepsTheRowHeightQuietly)
{
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler old =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { warnings << m; });
    win->show();
    QApplication::processEvents();
    QTableView* tv = w<QTableView>("tv_lasten");
    auto* m = w<QStandardItemModel>("model_lasten");
    ASSERT_EQ(m->rowCount(), 3);
    w<QTabWidget>("tabWidget")->setCurrentIndex(1);
    QApplication::processEvents();
    QTest::mouseClick(w<QPushButton>("pb_last_new"), Qt::LeftButton);
    QTest::mouseClick(w<QPushButton>("pb_last_new"), Qt::LeftButton);
    QApplication::processEvents();
    qInstallMessageHandler(old);
    ASSERT_EQ(m->rowCount(), 5);
    for (int r = 1; r < 5; ++r) EXPECT_EQ(tv->rowHeight(r), tv->rowHeight(0)) << r;
    EXPECT_GE(tv->rowHeight(0), QFontMetrics(tv->font()).height());
    for (const QString& text : warnings) EXPECT_FALSE(text.contains(QStringLiteral("edit"))) << text.toStdString();
}

// Adding a row while a cell's editor is still open, and again with the table
// scrolled to its end: the typed value is kept, every row has one height and
// no editor is asked for a row that is not there.
TEST_F(ExampleWindowTest, NewLoadRowWhileEditingOrScrolledStaysQuiet)
{
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler old =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { warnings << m; });
    win->show();
    // The editor hands its value over when it loses the focus, which needs an
    // active window (a window system without a window manager activates none).
    QApplication::setActiveWindow(win.get());
    w<QTabWidget>("tabWidget")->setCurrentIndex(1);
    QApplication::processEvents();
    QTableView* tv = w<QTableView>("tv_lasten");
    auto* m = w<QStandardItemModel>("model_lasten");
    auto* add = w<QPushButton>("pb_last_new");
    ASSERT_EQ(m->rowCount(), 3);

    const QModelIndex cell = tv->model()->index(1, 1);
    tv->setCurrentIndex(cell);
    tv->edit(cell);
    QApplication::processEvents();
    QLineEdit* le = tv->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(le, nullptr);
    le->selectAll();
    QTest::keyClicks(le, "12");
    QTest::mouseClick(add, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(m->rowCount(), 4);
    EXPECT_DOUBLE_EQ(m->item(1, 1)->data(Qt::EditRole).toDouble(), 12.0);

    for (int i = 0; i < 12; ++i) QTest::mouseClick(add, Qt::LeftButton);
    tv->scrollToBottom();
    QApplication::processEvents();
    QTest::mouseClick(add, Qt::LeftButton);
    QApplication::processEvents();
    qInstallMessageHandler(old);
    ASSERT_EQ(m->rowCount(), 17);
    for (int r = 1; r < m->rowCount(); ++r) EXPECT_EQ(tv->rowHeight(r), tv->rowHeight(0)) << r;
    for (const QString& text : warnings) EXPECT_FALSE(text.contains(QStringLiteral("edit"))) << text.toStdString();
}

// Texts of the main window that a user cannot read whole: a label, button,
// choice or group title narrower or lower than its text, or one that lies
// outside what can be seen (the results column does not scroll sideways; the
// tool bar does not scroll at all). The form scrolls, so a text there is
// only whole in itself.
QStringList Cut_Texts(QMainWindow* win)
{
    QStringList cut;
    auto* form = win->findChild<QScrollArea*>(QStringLiteral("sa_form"));
    auto* column = win->findChild<QScrollArea*>(QStringLiteral("sa_ergebnisse"));
    for (QWidget* x : win->findChildren<QWidget*>()) {
        if (!x->isVisible()) continue;
        QSize need;
        QString text;
        if (auto* l = qobject_cast<QLabel*>(x)) {
            if (!l->pixmap(Qt::ReturnByValue).isNull() || l->text().isEmpty()) continue;
            need = l->minimumSizeHint();
            text = l->text();
        } else if (auto* b = qobject_cast<QAbstractButton*>(x)) {
            if (b->text().isEmpty()) continue;
            need = b->sizeHint();
            text = b->text();
        } else if (auto* c = qobject_cast<QComboBox*>(x)) {
            need = c->sizeHint();
            text = c->currentText();
        } else if (auto* g = qobject_cast<QGroupBox*>(x)) {
            if (g->title().isEmpty()) continue;
            need = QSize(g->minimumSizeHint().width(), 0);
            text = g->title();
        } else {
            continue;
        }
        const QString what = x->objectName() + QStringLiteral(" \"") + text.left(60) + QStringLiteral("\"");
        if (x->width() < need.width() || x->height() < need.height()) {
            cut << what + QStringLiteral(" %1x%2 < %3x%4")
                              .arg(x->width())
                              .arg(x->height())
                              .arg(need.width())
                              .arg(need.height());
            continue;
        }
        if (form && form->isAncestorOf(x)) continue;
        const QRect r(x->mapTo(win, QPoint(0, 0)), x->size());
        if (!win->rect().contains(r)) {
            cut << what + QStringLiteral(" outside the window");
            continue;
        }
        if (column && column->isAncestorOf(x)) {
            const int left = x->mapTo(column->viewport(), QPoint(0, 0)).x();
            if (left < 0 || left + x->width() > column->viewport()->width())
                cut << what + QStringLiteral(" beyond the results column");
        }
    }
    return cut;
}

// A new font reaches nested layouts in several rounds of posted events, and
// the window's own refit after a change is a zero timer: a loaded machine may
// still have either pending after one processEvents, which a user never sees
// once the event loop has run.
void Settle()
{
    for (int i = 0; i < 4; ++i) {
        wintest::Run_Pending_Events();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

// The stem of a test's pictures among the tests' artefacts ("<name>_" and the
// font set's name: the sets run side by side, each names its pictures); the
// folder is made.
QString Artefact_Stem(const QString& name)
{
    const QString folder = QString::fromLatin1(KOV_BINARY_DIR) + QStringLiteral("/test-artefacts");
    QDir().mkpath(folder);
    const QString set = QFileInfo(qEnvironmentVariable("FONTCONFIG_FILE")).completeBaseName();
    return folder + QStringLiteral("/") + name + QStringLiteral("_") +
           (set.isEmpty() ? QString() : set + QStringLiteral("_"));
}

// A 1366 x 768 laptop screen less the frame a window manager draws around
// the window (a title bar and borders).
const QRect LAPTOP_ROOM(0, 0, 1366 - 8, 768 - 44);

// The window fitted to the laptop's room and its input calculated.
void Calculate_On_A_Laptop(QMainWindow* window)
{
    ASSERT_TRUE(QMetaObject::invokeMethod(window, "fit_window", Q_ARG(QRect, LAPTOP_ROOM)));
    Settle();
    window->findChild<QAction*>(QStringLiteral("actionCalculation"))->trigger();
    Settle();
}

// The window shown, its questions and font dialogs answered from the script.
void Show_Scripted(QWidget* window)
{
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Script_Reset();
    window->show();
    QApplication::processEvents();
}

// "Textfont" and "Tabellenfont" of the options dialog, each with Arial at the
// given size picked in the font dialog.
void Choose_Fonts(QObject* window, int size)
{
    const QString font = QStringLiteral("Arial,%1,-1,5,50,0,0,0,0,0").arg(size);
    for (const char* slot : {"set_application_font", "set_tabellen_font"}) {
        Kov_Script_Push("qfontdialog", 0, font.toUtf8().constData());
        ASSERT_TRUE(QMetaObject::invokeMethod(window, slot)) << slot;
    }
}

// A state line longer than the results' column (the removed annex's, with a name of the
// longest kind) is cut with "…", its whole text in its tooltip: the window keeps its width and
// place (before, the column grew to the line and the window from 1186 to 1268 px, moving to the
// left).
TEST(AnnexWindowTest, ARemovedAnnexsLongLineKeepsTheWindowsWidth)
{
    namespace fs = std::filesystem;
    wintest::Ensure_App();
    apptest::Workdir dir;
    const char* name = "Anwendungsdokument Nord-Ost"; // the 27 bytes a name may hold
    const std::string nads = Example_Naming(dir, name);
    ASSERT_FALSE(nads.empty());
    NadRecord annex = apptest::User_Annex(name, 1);
    ASSERT_EQ(Nad_Write_File_Replacing((nads + "/1.NAD").c_str(), &annex), 1);
    ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
    Nad_Reset_Annex_State();
    Msg_Reset();
    nelu52_data.set_defaults();
    std::unique_ptr<QMainWindow> win(Nelu52_New_Main_Window());
    Show_Scripted(win.get());
    // The laptop's room in the window's own pixels: at 150 % (the test's run with
    // QT_SCALE_FACTOR=1.5) the window takes the whole width already.
    const qreal ratio = win->devicePixelRatioF();
    const QRect room(0, 0, int(LAPTOP_ROOM.width() / ratio), int(LAPTOP_ROOM.height() / ratio));
    ASSERT_TRUE(QMetaObject::invokeMethod(win.get(), "fit_window", Q_ARG(QRect, room)));
    Settle();
    QApplication::setActiveWindow(win.get());
    win->findChild<QAction*>(QStringLiteral("action_cal_auto"))->setChecked(true);
    Settle();
    const QRect before = win->geometry();
    EXPECT_LE(before.width(), room.width());
    auto* column = win->findChild<QScrollArea*>(QStringLiteral("sa_ergebnisse"));
    const int column_before = column->width();
    QLabel* status = win->findChild<QLabel*>(QStringLiteral("erg_status"));
    const QString line = QString::fromUtf8("Anwendungsdokument „Anwendungsdokument Nord-Ost“ entfernt – "
                                           "bitte ein anderes wählen");
    // The line is wider than the column at the tests' font, or the test shows nothing.
    ASSERT_GT(status->fontMetrics().horizontalAdvance(line), column_before);
    fs::remove(nads + "/1.NAD");
    {
        wintest::BoxAnswers boxes({wintest::BoxAnswers::Key(Qt::Key_Return)});
        auto* b = win->findChild<QAbstractSpinBox*>("ed_Balken_b");
        b->setFocus(Qt::TabFocusReason);
        b->selectAll();
        QTest::keyClicks(b, QStringLiteral("150"));
        QTest::keyClick(b, Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.seen.isEmpty(); }, 60000));
        ASSERT_EQ(boxes.seen.size(), 1);
    }
    Settle();
    ASSERT_EQ(status->text(), line);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(win->geometry(), before);
    EXPECT_EQ(column->width(), column_before);
    EXPECT_EQ(column->horizontalScrollBar()->maximum(), 0);
    // The column asks for no more than it shows: the line is narrowed to the column, not the
    // column's wish widened to the line (the fit keeps the column's and the window's width
    // either way, so neither shows a wish that the next fit would follow).
    EXPECT_LE(status->sizeHint().width(), status->width());
    EXPECT_LE(column->widget()->sizeHint().width(), column->viewport()->width());
    // The cut line's tooltip begins with the whole line.
    QHelpEvent help(QEvent::ToolTip, status->rect().center(), status->mapToGlobal(status->rect().center()));
    QApplication::sendEvent(status, &help);
    EXPECT_TRUE(QToolTip::text().startsWith(line)) << QToolTip::text().toStdString();
    QToolTip::hideText();
    win.reset();
    Nad_Reset_Annex_State();
    Kov_Set_Ui_Mode(-1);
}

// "Doppelter Versatz" chosen on the example (t_v1 = t_v2 = 30 mm) on a 1366 x 768 laptop and
// calculated: the step joint's row gives the reason below its name, wrapped within the column,
// and the column shows every check and result whole without a scroll bar, its frame inside it
// (before, the reason's lines made the column scroll, cut the fourth check and put the frame's
// right edge under the scroll bar).
TEST_F(ExampleWindowTest, TheDoubleStepsReasonFitsTheColumnOnALaptop)
{
    Show_Scripted(win.get());
    QTest::mouseClick(w<QRadioButton>("rb_typ_doppelt"), Qt::LeftButton);
    Settle();
    ASSERT_NO_FATAL_FAILURE(Calculate_On_A_Laptop(win.get()));
    EXPECT_LE(win->width(), LAPTOP_ROOM.width());
    EXPECT_LE(win->height(), LAPTOP_ROOM.height());
    QLabel* name = w<QLabel>("erg_name_0");
    const QStringList lines = name->text().split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 1) << name->text().toStdString();
    EXPECT_NE(name->text().indexOf(QString::fromUtf8("t_v2 = 30 mm ≤ t_v1 = 30 mm")), -1) << name->text().toStdString();
    for (const QString& line : lines)
        EXPECT_LE(name->fontMetrics().horizontalAdvance(line), name->contentsRect().width()) << line.toStdString();
    QScrollArea* column = w<QScrollArea>("sa_ergebnisse");
    EXPECT_FALSE(column->verticalScrollBar()->isVisible());
    EXPECT_EQ(column->verticalScrollBar()->maximum(), 0);
    QWidget* frame = w<QWidget>("gb_ergebnisse");
    EXPECT_TRUE(
        column->viewport()->rect().contains(QRect(frame->mapTo(column->viewport(), QPoint(0, 0)), frame->size())))
        << "frame " << frame->mapTo(column->viewport(), QPoint(0, 0)).x() + frame->width() << " of "
        << column->viewport()->width();
    for (int i = 0; i < 4; ++i) {
        for (const QByteArray& part :
             {QByteArray("erg_name_"), QByteArray("erg_balken_"), QByteArray("erg_prozent_")}) {
            QWidget* p = w<QWidget>((part + QByteArray::number(i)).constData());
            const QRect in_column(p->mapTo(column->viewport(), QPoint(0, 0)), p->size());
            EXPECT_TRUE(column->viewport()->rect().contains(in_column)) << part.constData() << i;
        }
    }
    EXPECT_TRUE(win->grab().save(Artefact_Stem(QStringLiteral("double_step_1366x768")) + ".png", "PNG"));
    Kov_Set_Ui_Mode(-1);
}

// Where the window and its results are shown: the window's size, and the
// places of the results' frame, its rows and the sketch in the window.
QList<QRect> Results_Geometry(QMainWindow* win)
{
    QList<QRect> shown{win->rect()};
    for (const QString& name :
         {QStringLiteral("sa_ergebnisse"), QStringLiteral("gb_ergebnisse"), QStringLiteral("gv_plot"),
          QStringLiteral("erg_name_0"), QStringLiteral("erg_balken_0")}) {
        QWidget* x = win->findChild<QWidget*>(name);
        EXPECT_NE(x, nullptr) << name.toStdString();
        if (x) shown << QRect(x->mapTo(win, QPoint(0, 0)), x->size());
    }
    return shown;
}

// "Doppelter Versatz" chosen on the example (t_v1 = t_v2 = 30 mm) and calculated: the step
// joint's row gives its reason in several lines; t_v2 typed as 40 mm and calculated again, the
// reason goes, and the window, its results and sketch stand as at a fresh start on that input
// (before, the window kept the reason's height, a blank band above the results).
TEST_F(ExampleWindowTest, TheWindowShrinksBackWhenTheDoubleStepsReasonGoes)
{
    const wintest::TestFont font;
    Show_Scripted(win.get());
    QTest::mouseClick(w<QRadioButton>("rb_typ_doppelt"), Qt::LeftButton);
    Settle();
    ASSERT_NO_FATAL_FAILURE(Calculate_On_A_Laptop(win.get()));
    ASSERT_GT(w<QLabel>("erg_name_0")->text().count(QLatin1Char('\n')), 1)
        << w<QLabel>("erg_name_0")->text().toStdString();
    QAbstractSpinBox* tv2 = w<QAbstractSpinBox>("ed_Balken_tv2");
    tv2->setFocus();
    tv2->selectAll();
    QTest::keyClicks(tv2, "40");
    QTest::keyClick(tv2, Qt::Key_Return);
    Settle();
    w<QAction>("actionCalculation")->trigger();
    Settle();
    ASSERT_EQ(w<QLabel>("erg_name_0")->text(), QStringLiteral("Versatz"));
    const QList<QRect> changed = Results_Geometry(win.get());

    w<QAction>("actionDaten_sichern")->trigger();
    win.reset();
    nelu52_data.set_defaults();
    win.reset(Nelu52_New_Main_Window());
    Show_Scripted(win.get());
    Settle();
    ASSERT_TRUE(w<QRadioButton>("rb_typ_doppelt")->isChecked());
    ASSERT_NO_FATAL_FAILURE(Calculate_On_A_Laptop(win.get()));
    ASSERT_EQ(w<QLabel>("erg_name_0")->text(), QStringLiteral("Versatz"));
    const QList<QRect> fresh = Results_Geometry(win.get());
    ASSERT_EQ(changed.size(), fresh.size());
    const char* what[] = {"window", "column", "results", "sketch", "name", "bar"};
    for (int i = 0; i < changed.size(); ++i)
        EXPECT_EQ(changed[i], fresh[i]) << what[i] << ": " << changed[i].x() << "," << changed[i].y() << " "
                                        << changed[i].width() << "x" << changed[i].height() << " after the change, "
                                        << fresh[i].x() << "," << fresh[i].y() << " " << fresh[i].width() << "x"
                                        << fresh[i].height() << " at a fresh start";
    Kov_Set_Ui_Mode(-1);
}

// The options dialog offers a text font and a table font; at every size
// from 8 to 12 points (and back at the standard fonts) every text of the
// main window stays whole on both tabs, the results included, and the window
// with its frame stays within a 1366 x 768 screen (the form scrolls where it
// must).
TEST_F(ExampleWindowTest, TextsStayWholeAtTheOfferedFonts)
{
    // The test runs under each font set of the test environment; each says
    // which family "Arial" is there. A missing font package would otherwise
    // pass as DejaVu.
    const QString arial = qEnvironmentVariable("KOV_TEST_ARIAL");
    const QString family = QFontInfo(QFont(QStringLiteral("Arial"), 10)).family();
    if (!arial.isEmpty()) {
        // Qt names the foundry where a family has several ("Nimbus Sans [urw]").
        ASSERT_EQ(family.section(QStringLiteral(" ["), 0, 0).toStdString(), arial.toStdString())
            << "font packages missing? (scripts/setup.sh installs them)";
    }
    Show_Scripted(win.get());
    const QRect screen = LAPTOP_ROOM;
    QTableView* tv = w<QTableView>("tv_lasten");
    auto* mw = win.get();
    auto check = [&](const QString& label) {
        Settle();
        ASSERT_TRUE(QMetaObject::invokeMethod(mw, "fit_window", Q_ARG(QRect, screen)));
        Settle();
        // A calculation after the fit changes the result texts.
        w<QAction>("actionCalculation")->trigger();
        Settle();
        EXPECT_LE(win->width(), screen.width()) << label.toStdString();
        EXPECT_LE(win->height(), screen.height()) << label.toStdString();
        QTabWidget* tabs = w<QTabWidget>("tabWidget");
        for (int t = 0; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            Settle();
            for (const QString& c : Cut_Texts(mw))
                ADD_FAILURE() << label.toStdString() << ", tab " << t << ": " << c.toStdString();
            // The form is seen whole beside the results at every size: it
            // folds its widest rows rather than scroll sideways.
            EXPECT_FALSE(w<QScrollArea>("sa_form")->horizontalScrollBar()->isVisible())
                << label.toStdString() << ", tab " << t;
            if (t == 1) {
                const QFontMetrics fm(tv->horizontalHeader()->font());
                EXPECT_GE(tv->horizontalHeader()->sectionSize(1), fm.horizontalAdvance(QStringLiteral("Strebe")))
                    << label.toStdString();
            }
        }
        tabs->setCurrentIndex(0);
        QApplication::processEvents();
    };
    QDir().mkpath(QString::fromLatin1(KOV_BINARY_DIR) + "/test-artefacts");
    // One picture per font set: the sets run side by side.
    const QString set = QFileInfo(qEnvironmentVariable("FONTCONFIG_FILE")).completeBaseName();
    const QString shots = QString::fromLatin1(KOV_BINARY_DIR) + "/test-artefacts/mainwindow_font12" +
                          (set.isEmpty() ? QString() : QStringLiteral("_") + set);
    for (int size = 8; size <= 12; ++size) {
        ASSERT_NO_FATAL_FAILURE(Choose_Fonts(mw, size));
        ASSERT_EQ(win->font().pointSize(), size);
        ASSERT_EQ(tv->font().pointSize(), size);
        check(QStringLiteral("%1 pt").arg(size));
        if (size == 12) {
            EXPECT_TRUE(win->grab().save(shots + ".png", "PNG"));
            w<QTabWidget>("tabWidget")->setCurrentIndex(1);
            QApplication::processEvents();
            EXPECT_TRUE(win->grab().save(shots + "_lasten.png", "PNG"));
            w<QTabWidget>("tabWidget")->setCurrentIndex(0);
        }
    }
    // "Standardfonts wiederherstellen".
    ASSERT_TRUE(QMetaObject::invokeMethod(mw, "set_application_default_font"));
    check(QStringLiteral("standard fonts"));
    Kov_Set_Ui_Mode(-1);
}

// At 10 and 12 points, for each joint type with its results met and not
// met: every text whole, the form without a sideways scroll bar, and the
// window keeps the size of its fit (before, a verdict turning red narrowed the
// results column and clipped the strut's "Erhöhung mit k_h", and "Doppelter
// Versatz" widened the window by 17 pixels). The grades of glulam after DIN
// 1052 are chosen one by one: their longest names stay whole ("GL28h (BS").
// Each state is saved as a picture beside the tests' other artefacts.
TEST_F(ExampleWindowTest, TextsStayWholeForEveryJointTypeAndVerdict)
{
    Show_Scripted(win.get());
    const QRect screen = LAPTOP_ROOM;
    auto* mw = win.get();
    QStandardItemModel* m = w<QStandardItemModel>("model_lasten");
    QList<double> forces;
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 1; c <= 4; ++c) forces << m->item(r, c)->data(Qt::EditRole).toDouble();
    // Half the example's loads (every check met for every type) or three
    // times them (the step joint not met: 82.37 % of the front notch before).
    auto load = [&](double factor) {
        int k = 0;
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 1; c <= 4; ++c) m->item(r, c)->setData(forces[k++] * factor, Qt::EditRole);
    };
    const char* types[] = {"rb_typ_stirn", "rb_typ_brust", "rb_typ_ferse", "rb_typ_doppelt"};
    const QString shots = Artefact_Stem(QStringLiteral("mainwindow"));
    for (int size : {10, 12}) {
        ASSERT_NO_FATAL_FAILURE(Choose_Fonts(mw, size));
        Settle();
        ASSERT_TRUE(QMetaObject::invokeMethod(mw, "fit_window", Q_ARG(QRect, screen)));
        Settle();
        const QSize fitted = win->size();
        for (const char* type : types) {
            // A double step joint is verified only with its heel deeper than its front
            // step (30 mm): 40 mm there, the example's 30 mm for the others.
            const bool doppelt = std::strcmp(type, "rb_typ_doppelt") == 0;
            w<QSpinBox>("ed_Balken_tv2")->setValue(doppelt ? 40 : 30);
            w<QRadioButton>(type)->click();
            for (double factor : {0.5, 3.0}) {
                const std::string label = std::to_string(size) + " pt, " + type + (factor > 1 ? ", not met" : ", met");
                SCOPED_TRACE(label);
                load(factor);
                w<QAction>("actionCalculation")->trigger();
                Settle();
                // The window fits itself to its screen after a change (the
                // test's screen is the laptop's).
                ASSERT_TRUE(QMetaObject::invokeMethod(mw, "fit_window", Q_ARG(QRect, screen)));
                Settle();
                const QString verdict = w<QLabel>("erg_urteil_0")->text();
                EXPECT_EQ(verdict, factor > 1 ? QString::fromUtf8("nicht erfüllt") : QString::fromUtf8("erfüllt"));
                EXPECT_EQ(win->size(), fitted) << win->width() << "x" << win->height();
                EXPECT_FALSE(w<QScrollArea>("sa_form")->horizontalScrollBar()->isVisible());
                // Where the screen has the room, the form keeps its rows as
                // designed: the cut sides side by side, k_h beside its grade.
                if (size == 10) {
                    EXPECT_EQ(w<QWidget>("rb_rechtes_schnittufer")->y(), w<QWidget>("rb_linkes_schnittufer")->y());
                    EXPECT_GT(w<QWidget>("lb_kh_sw")->x(), w<QWidget>("cb_holzguete_sw")->geometry().right());
                    EXPECT_LT(w<QWidget>("lb_kh_sw")->y(), w<QWidget>("cb_holzguete_sw")->geometry().bottom());
                }
                for (const QString& c : Cut_Texts(mw)) ADD_FAILURE() << c.toStdString();
                EXPECT_TRUE(win->grab().save(shots + QStringLiteral("%1pt_%2_%3.png")
                                                         .arg(size)
                                                         .arg(QString::fromLatin1(type + 7))
                                                         .arg(factor > 1 ? "nicht" : "erfuellt"),
                                             "PNG"));
            }
        }
        // The longest grade names of glulam after DIN 1052.
        w<QRadioButton>("rb_holzart_BSH_DIN_sw")->click();
        Settle();
        QComboBox* grades = w<QComboBox>("cb_holzguete_sw");
        for (int i = 0; i < grades->count(); ++i) {
            grades->setCurrentIndex(i);
            Settle();
            ASSERT_TRUE(QMetaObject::invokeMethod(mw, "fit_window", Q_ARG(QRect, screen)));
            Settle();
            for (const QString& c : Cut_Texts(mw)) ADD_FAILURE() << size << " pt: " << c.toStdString();
        }
        w<QRadioButton>("rb_holzart_NH_sw")->click();
        load(1.0);
    }
    Kov_Set_Ui_Mode(-1);
}

// At 10 and 12 points, choosing each kind of timber and each of its grades
// for sill and strut keeps the window's width, fitted or not (before, the
// glulam grades after DIN 1052, "GL28h (BS14)", widened it by some 25
// pixels), and the grade shown in the box is whole.
TEST_F(ExampleWindowTest, ChoosingAGradeKeepsTheWindowsWidth)
{
    Show_Scripted(win.get());
    const QRect screen = LAPTOP_ROOM;
    auto* mw = win.get();
    const char* kinds[] = {"NH", "LH", "BSH_DIN", "BSH_EC"};
    for (int size : {10, 12}) {
        ASSERT_NO_FATAL_FAILURE(Choose_Fonts(mw, size));
        Settle();
        ASSERT_TRUE(QMetaObject::invokeMethod(mw, "fit_window", Q_ARG(QRect, screen)));
        Settle();
        const int width = win->width();
        for (const char* part : {"sw", "st"}) {
            for (const char* kind : kinds) {
                auto* rb = win->findChild<QRadioButton*>(QStringLiteral("rb_holzart_%1_%2").arg(kind, part));
                ASSERT_NE(rb, nullptr) << kind << part;
                if (!rb->isEnabled()) continue;
                rb->click();
                QComboBox* box = w<QComboBox>(QStringLiteral("cb_holzguete_%1").arg(part).toLatin1().constData());
                for (int i = 0; i < box->count(); ++i) {
                    SCOPED_TRACE(std::to_string(size) + " pt, " + part + ", " + box->itemText(i).toStdString());
                    box->setCurrentIndex(i);
                    Settle();
                    EXPECT_EQ(win->width(), width);
                    ASSERT_TRUE(QMetaObject::invokeMethod(mw, "fit_window", Q_ARG(QRect, screen)));
                    Settle();
                    EXPECT_EQ(win->width(), width);
                    QStyleOptionComboBox opt;
                    opt.initFrom(box);
                    opt.editable = box->isEditable();
                    opt.currentText = box->currentText();
                    const QRect field =
                        box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
                    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->currentText()), field.width()) << field.width();
                }
            }
        }
        w<QRadioButton>("rb_holzart_NH_sw")->click();
        w<QRadioButton>("rb_holzart_NH_st")->click();
    }
    Kov_Set_Ui_Mode(-1);
}

// The exit question at each offered font: its three buttons whole (at 12
// points "Ende ohne zu speiche" was cut before).
TEST_F(ExampleWindowTest, ExitQuestionIsWholeAtTheOfferedFonts)
{
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Script_Reset();
    win->show();
    QApplication::processEvents();
    auto* mw = win.get();
    // An edit, so that "Ende" asks.
    w<QLineEdit>("le_lagesicherung")->setText(QStringLiteral("Bolzen M16"));
    for (int size : {12, 8, 10}) {
        SCOPED_TRACE(size);
        const QString font = QStringLiteral("Arial,%1,-1,5,50,0,0,0,0,0").arg(size);
        Kov_Script_Push("qfontdialog", 0, font.toUtf8().constData());
        ASSERT_TRUE(QMetaObject::invokeMethod(mw, "set_application_font"));
        QApplication::processEvents();
        w<QAction>("actionEnde")->trigger();
        QApplication::processEvents();
        QDialog* question = win->findChild<QDialog*>(QStringLiteral("ExitDialog"));
        ASSERT_NE(question, nullptr);
        ASSERT_TRUE(question->isVisible());
        for (QPushButton* b : question->findChildren<QPushButton*>()) {
            EXPECT_EQ(b->font().pointSize(), size) << b->objectName().toStdString();
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            EXPECT_GE(b->height(), b->sizeHint().height()) << b->text().toStdString();
            EXPECT_TRUE(question->rect().contains(QRect(b->mapTo(question, QPoint(0, 0)), b->size())))
                << b->text().toStdString();
        }
        question->findChild<QPushButton*>(QStringLiteral("butAbbruch"))->click();
        QApplication::processEvents();
    }
    Kov_Set_Ui_Mode(-1);
}

// A font dialog's size above the largest offered one (the toolkit's dialog
// lists sizes up to 72 pt) is taken at 12 pt, and the user is told: the window
// keeps fitting a 1366 x 768 screen, every text whole, and "Standardfonts
// wiederherstellen" gives back the window of the start at once.
TEST_F(ExampleWindowTest, FontsAboveTheOfferedSizesAreTakenAtTheLargestOne)
{
    Show_Scripted(win.get());
    const QRect screen = LAPTOP_ROOM;
    auto* mw = win.get();
    auto fit = [&] {
        Settle();
        ASSERT_TRUE(QMetaObject::invokeMethod(mw, "fit_window", Q_ARG(QRect, screen)));
        QApplication::processEvents();
    };
    ASSERT_TRUE(QMetaObject::invokeMethod(mw, "set_application_default_font"));
    w<QAction>("actionCalculation")->trigger();
    fit();
    const QSize start = win->size();
    const QSize plot = w<QGraphicsView>("gv_plot")->size();

    struct Case {
        const char* chosen;
        int taken;
        const char* told; // "" when nothing is said
    };
    const Case cases[] = {
        {"Arial,12,-1,5,50,0,0,0,0,0", 12, ""},
        {"Arial,14,-1,5,50,0,0,0,0,0", 12, "Die Schrift mit 14 pt ist"},
        {"Arial,72,-1,5,75,0,0,0,0,0", 12, "Die Schrift mit 72 pt ist"},
        {"Arial,-1,200,5,50,0,0,0,0,0", 12, "Die Schrift mit 150 pt ist"},
    };
    for (const Case& c : cases) {
        for (const char* slot : {"set_application_font", "set_tabellen_font"}) {
            Kov_Script_Clear_Log();
            Kov_Script_Push("qfontdialog", 0, c.chosen);
            ASSERT_TRUE(QMetaObject::invokeMethod(mw, slot));
            const QString log = QString::fromUtf8(Kov_Script_Log_Text());
            if (*c.told) {
                EXPECT_NE(log.indexOf(QString::fromUtf8("Warning Schriftgröße: ") + QLatin1String(c.told)), -1)
                    << slot << ": " << log.toStdString();
                EXPECT_NE(log.indexOf(QStringLiteral("wird sie mit 12 pt verwendet.")), -1) << log.toStdString();
            } else {
                EXPECT_EQ(log.indexOf(QStringLiteral("Warning")), -1) << slot << ": " << log.toStdString();
            }
        }
        EXPECT_EQ(win->font().pointSize(), c.taken) << c.chosen;
        EXPECT_EQ(w<QTableView>("tv_lasten")->font().pointSize(), c.taken) << c.chosen;
        fit();
        w<QAction>("actionCalculation")->trigger();
        fit();
        EXPECT_LE(win->width(), screen.width()) << c.chosen;
        EXPECT_LE(win->height(), screen.height()) << c.chosen;
        for (const QString& cut : Cut_Texts(mw)) ADD_FAILURE() << c.chosen << ": " << cut.toStdString();
    }

    ASSERT_TRUE(QMetaObject::invokeMethod(mw, "set_application_default_font"));
    fit();
    EXPECT_EQ(win->size(), start);
    EXPECT_EQ(w<QGraphicsView>("gv_plot")->size(), plot);
    Kov_Set_Ui_Mode(-1);
}

// The load table at 10 and 12 points with 0, 2, 4 and again 0 decimals, as
// the options dialog sets them: every header text whole ("Strebe" was cut to
// "treb" over its one column) and every number whole at once, without
// another tab shown between (after 0 to 2 decimals the forces showed "…"
// until then); and the load cases as wide as they come, with a table font
// chosen after the decimals.
TEST_F(ExampleWindowTest, LoadTableColumnsHoldTheirHeadersAndNumbersAtOnce)
{
    Show_Scripted(win.get());
    auto* mw = win.get();
    QStandardItemModel* m = w<QStandardItemModel>("model_lasten");
    // The widest numbers of the columns' range beside the example's.
    mw->metaObject()->invokeMethod(mw, "newLast", Q_ARG(QString, QStringLiteral("breit")), Q_ARG(double, 1.5),
                                   Q_ARG(double, -9999.0), Q_ARG(double, -1234.5678), Q_ARG(double, 9999.0),
                                   Q_ARG(int, 8), Q_ARG(double, 1.1));
    ASSERT_EQ(m->rowCount(), 4);
    w<QTabWidget>("tabWidget")->setCurrentIndex(1);
    Settle();
    auto decimals = [&](int n) {
        w<QAction>("actionEinstellungen")->trigger();
        QApplication::processEvents();
        QSpinBox* box = w<QSpinBox>("sb_nk_zov");
        ASSERT_NE(box, nullptr);
        box->setValue(n);
        auto* buttons = win->findChild<QDialog*>(QStringLiteral("OptionsDialog"))->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        buttons->button(QDialogButtonBox::Ok)->click();
        ASSERT_EQ(nelu52_data.nk_zov, n);
        QApplication::processEvents();
    };
    for (int size : {10, 12}) {
        ASSERT_NO_FATAL_FAILURE(Choose_Fonts(mw, size));
        Settle();
        for (int n : {0, 2, 4, 0}) {
            ASSERT_NO_FATAL_FAILURE(decimals(n));
            for (const QString& c : wintest::Cut_Table_Texts(mw))
                ADD_FAILURE() << size << " pt, " << n << " decimals: " << c.toStdString();
        }
        // A table font alone, the decimals as they are.
        Kov_Script_Push("qfontdialog", 0,
                        QStringLiteral("Arial,%1,-1,5,50,0,0,0,0,0").arg(22 - size).toUtf8().constData());
        ASSERT_TRUE(QMetaObject::invokeMethod(mw, "set_tabellen_font"));
        QApplication::processEvents();
        for (const QString& c : wintest::Cut_Table_Texts(mw))
            ADD_FAILURE() << size << " pt, table font " << 22 - size << " pt: " << c.toStdString();
    }
    Kov_Set_Ui_Mode(-1);
}

// A stored load whose digits its column is too narrow for (every force of a load combination
// read from the file as DBL_MAX, 1e100 or 12345678901234567 kN) shows in exponent form
// with as many digits as the cell holds, each true, and the whole value in the cell's
// tooltip; the window keeps the example's width and neither the form nor the table scrolls
// sideways, at 100 % and (the test's run with QT_SCALE_FACTOR=1.5) at 150 % (before,
// DBL_MAX widened its columns to 23 characters each: the table scrolled sideways and the
// names were squeezed; 12345678901234567 showed in 17 fixed digits).
TEST_F(ExampleWindowTest, AStoredLoadTooWideForItsColumnKeepsTheWindowsWidth)
{
    Show_Scripted(win.get());
    // The laptop's room in the window's own pixels.
    const qreal ratio = win->devicePixelRatioF();
    const QRect room(0, 0, int(LAPTOP_ROOM.width() / ratio), int(LAPTOP_ROOM.height() / ratio));
    auto shown_at = [&] {
        EXPECT_TRUE(QMetaObject::invokeMethod(win.get(), "fit_window", Q_ARG(QRect, room)));
        w<QTabWidget>("tabWidget")->setCurrentIndex(1);
        Settle();
        return win->width();
    };
    const int width = shown_at();
    const int example_form = w<QScrollArea>("sa_form")->horizontalScrollBar()->maximum();
    const int example_table = w<QTableView>("tv_lasten")->horizontalScrollBar()->maximum();
    const std::string example = kovtest::read_file(dir.file("VERSATZ_01.inp"));
    const struct {
        const char* stored;
        double value;
    } cases[] = {
        {"1.7976931348623157e+308", DBL_MAX},
        {"1e+100", 1e100},
        {"12345678901234567", 12345678901234567.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        win.reset();
        // Every force of LK 1: N_d of the strut, N_d, M_d and V_d of the sill.
        std::string input = example;
        const std::string value(c.stored);
        input.replace(input.find("18.5 0 1.2 6.5"), 14, value + " " + value + " " + value + " " + value);
        ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.inp"), input));
        nelu52_data.set_defaults();
        win.reset(Nelu52_New_Main_Window());
        Show_Scripted(win.get());
        EXPECT_EQ(shown_at(), width);
        EXPECT_EQ(w<QScrollArea>("sa_form")->horizontalScrollBar()->maximum(), example_form);
        EXPECT_EQ(w<QTableView>("tv_lasten")->horizontalScrollBar()->maximum(), example_table);
        auto* tv = w<QTableView>("tv_lasten");
        for (int column = 1; column <= 4; ++column) {
            const QModelIndex i = tv->model()->index(0, column);
            ASSERT_EQ(i.data(Qt::EditRole).toDouble(), c.value);
            const QString text = wintest::Cell_Text(tv, i);
            EXPECT_TRUE(wintest::True_To_Stored(text, c.value)) << text.toStdString();
            EXPECT_TRUE(text.contains(QLatin1Char('e'))) << text.toStdString();
            // Within the cell, and one digit more (without the zeros a rounding leaves, with
            // the mark of a rounded text) would not be, unless the value has no more or the
            // rounding would read beyond the double's range ("1,8e+308" of DBL_MAX).
            const QStyleOptionViewItem o = wintest::Cell_Option(tv, i);
            const int margin = tv->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tv) + 1;
            const int cell = o.rect.width() - 2 * margin;
            EXPECT_LE(o.fontMetrics.horizontalAdvance(text), cell) << text.toStdString();
            const int digits = int(text.left(text.indexOf(QLatin1Char('e'))).count(QRegularExpression("[0-9]")));
            char more[64];
            std::snprintf(more, sizeof more, "%.*e", digits, c.value);
            QString longer = QString::fromLatin1(more).replace('.', ',');
            longer.remove(QRegularExpression("0+(?=e)")).remove(QRegularExpression(",(?=e)"));
            if (std::strtod(more, nullptr) != c.value) longer.prepend(QChar(0x2248));
            if (longer != text && std::isfinite(std::strtod(more, nullptr))) {
                EXPECT_GT(o.fontMetrics.horizontalAdvance(longer), cell) << more;
            }
            // The whole value in the tooltip where the cell shows less of it.
            const QString whole = Nelu52_Shown_Stored(c.value);
            const QPoint at = tv->visualRect(i).center();
            QHelpEvent help(QEvent::ToolTip, at, tv->viewport()->mapToGlobal(at));
            QApplication::sendEvent(tv->viewport(), &help);
            EXPECT_EQ(QToolTip::text(), text == whole ? QString() : whole);
            QToolTip::hideText();
        }
        EXPECT_TRUE(wintest::Cut_Table_Texts(win.get()).isEmpty())
            << wintest::Cut_Table_Texts(win.get()).join('\n').toStdString();
    }
    Kov_Set_Ui_Mode(-1);
}

// A force typed into a cell of the load table as a person types it, with the
// table showing no decimals: the editor is wide enough for the number with
// three decimals at the column's widest ("18,4" was cut before), and the
// cell keeps what was typed.
TEST_F(ExampleWindowTest, LoadTableEditorHoldsTheTypedNumber)
{
    Show_Scripted(win.get());
    auto* mw = win.get();
    nelu52_data.nk_zov = 0;
    ASSERT_TRUE(QMetaObject::invokeMethod(mw, "set_tabelle_nachkomma"));
    w<QTabWidget>("tabWidget")->setCurrentIndex(1);
    Settle();
    QTableView* tv = w<QTableView>("tv_lasten");
    QStandardItemModel* m = w<QStandardItemModel>("model_lasten");
    const struct {
        int size;
        int column;
        const char* typed;
        double taken;
    } cases[] = {{10, 1, "18,4", 18.4},
                 {12, 1, "18,4", 18.4},
                 {10, 2, "-9998,999", -9998.999},
                 {12, 3, "-1234,567", -1234.567},
                 {12, 4, "9998,999", 9998.999}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.size) + " pt, column " + std::to_string(k.column) + ", " + k.typed);
        ASSERT_NO_FATAL_FAILURE(Choose_Fonts(mw, k.size));
        Settle();
        const QModelIndex cell = tv->model()->index(0, k.column);
        tv->setCurrentIndex(cell);
        tv->edit(cell);
        QApplication::processEvents();
        auto* editor = tv->viewport()->findChild<QAbstractSpinBox*>();
        ASSERT_NE(editor, nullptr);
        QLineEdit* line = editor->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        line->selectAll();
        QTest::keyClicks(line, QString::fromLatin1(k.typed));
        EXPECT_EQ(line->text(), QString::fromLatin1(k.typed));
        // The text, the line edit's margins (2 pixels each side) and the cursor.
        const int need = QFontMetrics(line->font()).horizontalAdvance(QString::fromLatin1(k.typed)) + 2 * 2 + 1;
        EXPECT_GE(line->width(), need);
        // The editor stays within the table's view.
        EXPECT_GE(editor->x(), 0);
        EXPECT_LE(editor->geometry().right(), tv->viewport()->width() - 1);
        QTest::keyClick(line, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(m->item(0, k.column)->data(Qt::EditRole).toDouble(), k.taken);
        // The column holds the number as it shows it ("-9999" at no decimals).
        for (const QString& c : wintest::Cut_Table_Texts(mw)) ADD_FAILURE() << c.toStdString();
    }
    Kov_Set_Ui_Mode(-1);
}

// A strut in tension at 10 and 12 points: the results name the reason
// "Fehlerhafte Lasten (Zugkräfte) !!!" above the rows, and the column of
// sketch, checks and results holds it without a scroll bar, "Nachweise" whole
// (at 10 points the column scrolled and cut the box before); the window keeps
// the size of its fit, with and without the reason, refitted or not.
TEST_F(ExampleWindowTest, TensionReasonFitsTheResultsWithoutScrolling)
{
    Show_Scripted(win.get());
    const QRect screen = LAPTOP_ROOM;
    auto* mw = win.get();
    QStandardItemModel* m = w<QStandardItemModel>("model_lasten");
    const double strut = m->item(0, 1)->data(Qt::EditRole).toDouble();
    ASSERT_GT(strut, 0.0);
    const QString shots = Artefact_Stem(QStringLiteral("mainwindow_zug"));
    for (int size : {10, 12}) {
        ASSERT_NO_FATAL_FAILURE(Choose_Fonts(mw, size));
        m->item(0, 1)->setData(strut, Qt::EditRole);
        w<QAction>("actionCalculation")->trigger();
        Settle();
        ASSERT_TRUE(QMetaObject::invokeMethod(mw, "fit_window", Q_ARG(QRect, screen)));
        Settle();
        const QSize fitted = win->size();
        for (double nd : {-12.0, strut, -12.0}) {
            const bool tension = nd < 0;
            SCOPED_TRACE(std::to_string(size) + " pt, strut N_d " + std::to_string(nd));
            m->item(0, 1)->setData(nd, Qt::EditRole);
            w<QAction>("actionCalculation")->trigger();
            Settle();
            for (bool refit : {false, true}) {
                if (refit) {
                    ASSERT_TRUE(QMetaObject::invokeMethod(mw, "fit_window", Q_ARG(QRect, screen)));
                    Settle();
                }
                QLabel* status = w<QLabel>("erg_status");
                ASSERT_NE(status, nullptr);
                EXPECT_EQ(status->isVisible() && !status->text().isEmpty(), tension);
                if (tension) {
                    EXPECT_EQ(status->text(), QString::fromUtf8("Fehlerhafte Lasten (Zugkräfte) !!!"));
                }
                EXPECT_EQ(win->size(), fitted) << win->width() << "x" << win->height() << (refit ? ", refitted" : "");
                auto* column = w<QScrollArea>("sa_ergebnisse");
                EXPECT_FALSE(column->verticalScrollBar()->isVisible());
                for (const char* name : {"gb_nachweise", "gb_ergebnisse", "erg_status"}) {
                    QWidget* x = w<QWidget>(name);
                    const QRect r(x->mapTo(column->viewport(), QPoint(0, 0)), x->size());
                    EXPECT_TRUE(column->viewport()->rect().contains(r)) << name;
                }
                for (const QString& c : Cut_Texts(mw)) ADD_FAILURE() << c.toStdString();
            }
            if (tension) {
                EXPECT_TRUE(win->grab().save(shots + QStringLiteral("%1pt.png").arg(size), "PNG"));
            }
        }
    }
    Kov_Set_Ui_Mode(-1);
}

TEST_F(ExampleWindowTest, Screenshot)
{
    w<QAction>("actionCalculation")->trigger();
    win->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    wintest::Run_Pending_Events();
    const QPixmap shot = win->grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(shot.width(), 600);
    const QString path = QString::fromLatin1(KOV_BINARY_DIR) + "/app_mainwindow.png";
    EXPECT_TRUE(shot.save(path, "PNG")) << path.toStdString();
    w<QTabWidget>("tabWidget")->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_TRUE(win->grab().save(QString::fromLatin1(KOV_BINARY_DIR) + "/app_mainwindow_lasten.png", "PNG"));
}

// What the main window shows on a screen with a window manager, once its
// frame has come and the window has fitted itself to it: the results column
// whole without a scroll bar, no text cut, the frame on the screen; and the
// sizes of window, results column and sketch.
struct ShownWindow {
    QSize window, column, sketch;
};

ShownWindow Shown_Whole(QMainWindow* win, const QString& picture)
{
    auto* column = win->findChild<QScrollArea*>(QStringLiteral("sa_ergebnisse"));
    EXPECT_NE(column, nullptr);
    if (!column) return {};
    EXPECT_FALSE(column->verticalScrollBar()->isVisible());
    for (const char* name : {"gb_nachweise", "gb_ergebnisse"}) {
        QWidget* x = win->findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_TRUE(column->viewport()->rect().contains(QRect(x->mapTo(column->viewport(), QPoint(0, 0)), x->size())))
            << name;
    }
    for (const QString& c : Cut_Texts(win)) ADD_FAILURE() << c.toStdString();
    EXPECT_TRUE(win->screen()->availableGeometry().contains(win->frameGeometry()))
        << win->frameGeometry().width() << "x" << win->frameGeometry().height();
    EXPECT_TRUE(win->grab().save(picture, "PNG"));
    return {win->size(), column->viewport()->size(), win->findChild<QGraphicsView*>(QStringLiteral("gv_plot"))->size()};
}

// The example position's window shown and framed by the window manager with
// the frame it says it drew, the fit that follows the frame done.
std::unique_ptr<QMainWindow> Framed_Window()
{
    nelu52_data.set_defaults();
    std::unique_ptr<QMainWindow> win(Nelu52_New_Main_Window());
    win->show();
    EXPECT_TRUE(wintest::Wait_Framed(win.get())) << "no frame came, or the window did not fit itself to it";
    return win;
}

// Runs on the virtual display that the next test starts. The text font
// changed to 12 points through the options dialog, in the running window,
// then saved; and the window of the start after it, at 12 points.
TEST(TextFontOnADisplay, TheWindowAfterALiveChangeAndAfterAFreshStart)
{
    if (qEnvironmentVariableIsEmpty("KOV_TEST_LIVE_FONT") || QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "runs on the display TextFontOnADisplay.ALiveChangeTo12PointsFitsAsAFreshStart starts";
    wintest::Ensure_App();
    const wintest::TestFont own_font;
    apptest::Workdir dir;
    for (const char* f : {"VERSATZ_01.inp", "VERSATZ_01.txt", "VERSATZ_01.nad"})
        std::filesystem::copy_file(std::string(KOV_SOURCE_DIR) + "/example/" + f, dir.file(f));
    ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
    Nelu52_Set_Fonts_Name(std::getenv("DRAM"));
    Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
    Kov_Script_Reset();
    const QString shots = Artefact_Stem(QStringLiteral("mainwindow_textfont12"));

    std::unique_ptr<QMainWindow> win = Framed_Window();
    win->findChild<QAction*>(QStringLiteral("actionEinstellungen"))->trigger();
    auto* options = win->findChild<QDialog*>(QStringLiteral("OptionsDialog"));
    ASSERT_NE(options, nullptr);
    Kov_Script_Push("qfontdialog", 0, "Arial,12,-1,5,50,0,0,0,0,0");
    options->findChild<QPushButton*>(QStringLiteral("pb_bildschirmfont"))->click();
    options->hide();
    // The window fits the new font after the current event; the window
    // manager then frames it anew.
    wintest::Run_Pending_Events();
    EXPECT_TRUE(wintest::Wait_Framed(win.get())) << "the window did not fit itself to its frame again";
    ASSERT_EQ(win->font().pointSize(), 12);
    const ShownWindow live = Shown_Whole(win.get(), shots + QStringLiteral("live.png"));
    win->findChild<QAction*>(QStringLiteral("actionDaten_sichern"))->trigger();
    win.reset();

    win = Framed_Window();
    ASSERT_EQ(win->font().pointSize(), 12);
    const ShownWindow fresh = Shown_Whole(win.get(), shots + QStringLiteral("fresh.png"));
    EXPECT_EQ(live.column, fresh.column);
    EXPECT_EQ(live.sketch, fresh.sketch);
    EXPECT_EQ(live.window, fresh.window);
    win.reset();
    Kov_Set_Ui_Mode(-1);
}

// The text font changed to 12 points while the window runs on a laptop's
// 1366 x 768 screen with a window manager: the results column shows its
// checks and results whole without a scroll bar, as a fresh start at 12
// points does, in a window, column and sketch of the fresh start's sizes
// (before, the column scrolled and its frame was cut at the right and the
// bottom until the program started anew).
TEST(TextFontOnADisplay, ALiveChangeTo12PointsFitsAsAFreshStart)
{
    wintest::Run_On_A_Laptop_Display("TextFontOnADisplay.TheWindowAfterALiveChangeAndAfterAFreshStart",
                                     "KOV_TEST_LIVE_FONT=1", 200000, "[  PASSED  ] 1 test");
}

} // namespace
