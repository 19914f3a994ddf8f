// "Einstellungen": the output-list options and the decimals of the load table
// between form and data object, and the nine font and colour buttons.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/gui/dialogsapi.h"
#include "app/gui/mainwindowapi.h"
#include "app/gui/zorvspinbox.h"
#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "app/print.h"
#include "app/tests/app_fixture.h"
#include "nad/nadlist.h"
#include "pendingevents.h"
#include "platform/kovscript.h"
#include "window_fixture.h"

namespace {

int count_lines(const std::string& log, const std::string& start)
{
    int n = 0;
    size_t pos = 0;
    while (pos < log.size()) {
        size_t end = log.find('\n', pos);
        if (end == std::string::npos) end = log.size();
        if (log.compare(pos, start.size(), start) == 0) ++n;
        pos = end + 1;
    }
    return n;
}

class OptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wintest::Ensure_Scripted_App();
        ASSERT_EQ(Nelu52_Set_Position("TEST", "1"), 1);
        Nelu52_Set_Fonts_Name(std::getenv("DRAM"));
        nelu52_inp_name[0] = '\0';
        nelu52_data.set_defaults();
        nelu52_data.lasten.clear();
        LoadCase lc;
        lc.name = QStringLiteral("A");
        lc.nd_strebe = 12.3456;
        lc.nd_schwelle = 7.891;
        nelu52_data.lasten.append(lc);
        win.reset(Nelu52_New_Main_Window());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        win.reset();
        Nad_Reset_Annex_State();
        Kov_Set_Ui_Mode(-1);
    }

    template <class T> T* w(const char* name)
    {
        T* p = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(p, nullptr) << name;
        return p;
    }
    QAbstractButton* box_button(QDialogButtonBox::StandardButton b)
    {
        return w<QDialogButtonBox>("buttonBox")->button(b);
    }
    // The window's own options dialog, shown by its action "Einstellungen"
    // (the window makes it when it is first opened).
    void show_options()
    {
        QAction* a = win->findChild<QAction*>(QStringLiteral("actionEinstellungen"));
        ASSERT_NE(a, nullptr);
        a->trigger();
        dialog = options_of_window();
        ASSERT_NE(dialog, nullptr);
    }
    QDialog* options_of_window() const { return win->findChild<QDialog*>(QStringLiteral("OptionsDialog")); }
    QString table_text(int r, int c)
    {
        QTableView* tv = win->findChild<QTableView*>(QStringLiteral("tv_lasten"));
        const QModelIndex i = tv->model()->index(r, c);
        auto* d = qobject_cast<QStyledItemDelegate*>(tv->itemDelegateForColumn(c));
        return d ? d->displayText(i.data(), QLocale()) : i.data().toString();
    }

    apptest::Workdir wd;
    std::unique_ptr<QMainWindow> win;
    QDialog* dialog = nullptr; // lives to the end of the run, as in the program
};

TEST_F(OptionsDialogTest, IsMadeWhenFirstOpenedAndThenKept)
{
    EXPECT_EQ(options_of_window(), nullptr);
    show_options();
    EXPECT_TRUE(dialog->isVisible());
    box_button(QDialogButtonBox::Cancel)->click();
    show_options();
    EXPECT_EQ(win->findChildren<QDialog*>(QStringLiteral("OptionsDialog")).size(), 1);
}

TEST_F(OptionsDialogTest, FormStartsFromTheDataObjectAndBoundsTheGraphicSize)
{
    show_options();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Einstellungen"));
    EXPECT_DOUBLE_EQ(w<QDoubleSpinBox>("sb_graf_breite")->value(), 17.0);
    EXPECT_DOUBLE_EQ(w<QDoubleSpinBox>("sb_graf_hoehe")->value(), 12.0);
    EXPECT_TRUE(w<QCheckBox>("cb_masstab_optimal")->isChecked());
    EXPECT_TRUE(w<QGroupBox>("gb_grafik")->isChecked());
    EXPECT_TRUE(w<QCheckBox>("cb_ausfuehrlich")->isChecked());
    EXPECT_EQ(w<QSpinBox>("sb_nk_zov")->value(), 2);
    EXPECT_EQ(w<QSpinBox>("sb_nk_zov")->maximum(), 4);
    w<QDoubleSpinBox>("sb_graf_breite")->setValue(120.0);
    EXPECT_DOUBLE_EQ(w<QDoubleSpinBox>("sb_graf_breite")->value(), 99.99);
    for (auto b : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel, QDialogButtonBox::Help})
        EXPECT_TRUE(box_button(b)->text().isEmpty());
    EXPECT_EQ(w<QPushButton>("pb_color_default")->text(), QStringLiteral("Standardfarben wiederherstellen"));
    EXPECT_EQ(w<QPushButton>("pb_color_header")->text(), QString::fromUtf8("Farbe Tabellenköpfe"));
}

TEST_F(OptionsDialogTest, OkStoresTheFormAndCancelKeepsTheDataObject)
{
    // Every option of the form away from what is in force.
    const auto change_form = [this] {
        w<QDoubleSpinBox>("sb_graf_breite")->setValue(15.5);
        w<QDoubleSpinBox>("sb_graf_hoehe")->setValue(9.25);
        w<QCheckBox>("cb_masstab_optimal")->setChecked(false);
        w<QGroupBox>("gb_grafik")->setChecked(false);
        w<QCheckBox>("cb_ausfuehrlich")->setChecked(false);
    };
    show_options();
    change_form();
    box_button(QDialogButtonBox::Cancel)->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_DOUBLE_EQ(nelu52_data.graf_breite, 17.0);
    EXPECT_EQ(nelu52_data.grafik, 1);

    // the form shows the options in force again; an OK stores nothing cancelled
    show_options();
    EXPECT_DOUBLE_EQ(w<QDoubleSpinBox>("sb_graf_breite")->value(), 17.0);
    EXPECT_TRUE(w<QGroupBox>("gb_grafik")->isChecked());
    box_button(QDialogButtonBox::Ok)->click();
    EXPECT_DOUBLE_EQ(nelu52_data.graf_breite, 17.0);
    EXPECT_EQ(nelu52_data.grafik, 1);

    // OK stores what the form shows
    show_options();
    change_form();
    box_button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_DOUBLE_EQ(nelu52_data.graf_breite, 15.5);
    EXPECT_DOUBLE_EQ(nelu52_data.graf_hoehe, 9.25);
    EXPECT_EQ(nelu52_data.masstab_optimal, 0);
    EXPECT_EQ(nelu52_data.grafik, 0);
    EXPECT_EQ(nelu52_data.ausfuehrlich, 0);
}

// A graphic size that its field cannot show (outside 0 to 99.99 cm, more than
// two decimals) is shown as stored, as the form's fields show a kept value,
// and kept as stored by an OK that changes another option: the field's bound
// is no reason to change what the list is drawn with. A size the user changes
// is taken.
TEST_F(OptionsDialogTest, AGraphicSizeTheFieldCannotShowIsKeptUntilChanged)
{
    const struct {
        double breite, hoehe;
        const char *shown_breite, *shown_hoehe;
    } cases[] = {{150.0, 150.0, "150", "150"},
                 {17.123, 12.456, "17,123", "12,456"},
                 {1e300, 1e300, "1e+300", "1e+300"},
                 {-1.0, -3.0, "-1", "-3"},
                 {17.5, 12.25, "17,50", "12,25"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown_breite);
        nelu52_data.graf_breite = c.breite;
        nelu52_data.graf_hoehe = c.hoehe;
        nelu52_data.ausfuehrlich = 1;
        show_options();
        EXPECT_EQ(w<QDoubleSpinBox>("sb_graf_breite")->text(), QString(c.shown_breite));
        EXPECT_EQ(w<QDoubleSpinBox>("sb_graf_hoehe")->text(), QString(c.shown_hoehe));
        w<QCheckBox>("cb_ausfuehrlich")->setChecked(false);
        box_button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(nelu52_data.ausfuehrlich, 0);
        EXPECT_EQ(nelu52_data.graf_breite, c.breite);
        EXPECT_EQ(nelu52_data.graf_hoehe, c.hoehe);
        // Changed by the user, the field's value is taken.
        show_options();
        w<QDoubleSpinBox>("sb_graf_hoehe")->setValue(9.25);
        box_button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(nelu52_data.graf_breite, c.breite);
        EXPECT_DOUBLE_EQ(nelu52_data.graf_hoehe, 9.25);
        // Opened again on a size it shows as its own, the field gives the kept one up.
        show_options();
        EXPECT_EQ(w<QDoubleSpinBox>("sb_graf_hoehe")->text(), QString("9,25"));
        box_button(QDialogButtonBox::Cancel)->click();
    }
}

// A kept size typed over with the value the field holds for it (its digits
// rounded to the field's decimals: "17,12" over 17.123, "12,46" over 12.456)
// is the user's: it is taken, not the stored one, in the width and the height
// alike; the other size stays as stored.
TEST_F(OptionsDialogTest, AKeptSizeTypedOverIsTaken)
{
    const struct {
        const char* field;
        const char* typed;
        double breite, hoehe; // stored afterwards
    } cases[] = {{"sb_graf_breite", "17,12", 17.12, 12.456}, {"sb_graf_hoehe", "12,46", 17.123, 12.46}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        nelu52_data.graf_breite = 17.123;
        nelu52_data.graf_hoehe = 12.456;
        show_options();
        ZORVSpinBox* b = dialog->findChild<ZORVSpinBox*>(QString::fromLatin1(c.field));
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->keepsStored());
        QApplication::setActiveWindow(dialog);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, QString::fromLatin1(c.typed));
        box_button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(nelu52_data.graf_breite, c.breite);
        EXPECT_EQ(nelu52_data.graf_hoehe, c.hoehe);
    }
}

// A change typed or ticked, then cancelled by Escape, by "Abbrechen" or by the close box, is
// gone when the dialog opens again; an OK right after stores nothing of it.
TEST_F(OptionsDialogTest, ACancelledChangeNeverComesBack)
{
    const struct {
        const char* field;
        const char* typed; // nullptr: ticked or unticked with the space bar
    } changes[] = {{"cb_masstab_optimal", nullptr}, {"gb_grafik", nullptr},    {"cb_ausfuehrlich", nullptr},
                   {"sb_graf_breite", "15,5"},      {"sb_graf_hoehe", "9,25"}, {"sb_nk_zov", "4"}};
    const char* const ways[] = {"Escape", "Abbrechen", "close box"};
    // What the form shows, as one text.
    // The number fields by their text: a typed text is read only when the edit ends.
    const auto form = [this] {
        return QStringLiteral("%1 %2 %3 %4 %5 %6")
            .arg(w<QDoubleSpinBox>("sb_graf_breite")->text())
            .arg(w<QDoubleSpinBox>("sb_graf_hoehe")->text())
            .arg(w<QCheckBox>("cb_masstab_optimal")->isChecked())
            .arg(w<QGroupBox>("gb_grafik")->isChecked())
            .arg(w<QCheckBox>("cb_ausfuehrlich")->isChecked())
            .arg(w<QSpinBox>("sb_nk_zov")->text())
            .toStdString();
    };
    const std::string in_force = "17,00 12,00 1 1 1 2";
    for (const char* way : ways)
        for (const auto& c : changes) {
            SCOPED_TRACE(std::string(c.field) + ", " + way);
            show_options();
            QApplication::setActiveWindow(dialog);
            ASSERT_EQ(form(), in_force);
            QWidget* f = w<QWidget>(c.field);
            f->setFocus();
            if (c.typed) {
                qobject_cast<QAbstractSpinBox*>(f)->selectAll();
                QTest::keyClicks(f, c.typed);
            } else {
                QTest::keyClick(f, Qt::Key_Space);
            }
            ASSERT_NE(form(), in_force);
            if (std::string(way) == "Escape") {
                // In a number field the first Escape gives the typed text up, the next one the dialog.
                if (c.typed) QTest::keyClick(f, Qt::Key_Escape);
                QTest::keyClick(f, Qt::Key_Escape);
            } else if (std::string(way) == "Abbrechen")
                box_button(QDialogButtonBox::Cancel)->click();
            else
                dialog->close();
            EXPECT_FALSE(dialog->isVisible());

            show_options();
            EXPECT_EQ(form(), in_force);
            box_button(QDialogButtonBox::Ok)->click();
            EXPECT_DOUBLE_EQ(nelu52_data.graf_breite, 17.0);
            EXPECT_DOUBLE_EQ(nelu52_data.graf_hoehe, 12.0);
            EXPECT_EQ(nelu52_data.masstab_optimal, 1);
            EXPECT_EQ(nelu52_data.grafik, 1);
            EXPECT_EQ(nelu52_data.ausfuehrlich, 1);
            EXPECT_EQ(nelu52_data.nk_zov, 2);
            EXPECT_EQ(table_text(0, 1), QStringLiteral("12,35"));
        }
}

// Under the program's German locale the graphic size and the decimals are read as the window
// reads every typed number: a comma or a point is the decimal separator, a group separator is
// refused, and a value beyond the range is refused, never cut to the limit. OK with a refused
// text keeps the dialog open, the text in its field for correction, and stores nothing.
TEST_F(OptionsDialogTest, OkReadsTypedNumbersAsTheWindowDoes)
{
    ASSERT_EQ(QLocale().language(), QLocale::German);
    const auto stored = [](const std::string& field) {
        if (field == "sb_graf_breite") return nelu52_data.graf_breite;
        if (field == "sb_graf_hoehe") return nelu52_data.graf_hoehe;
        return double(nelu52_data.nk_zov);
    };
    const struct {
        const char* field;
        const char* typed;
        double stored;       // afterwards
        const char* message; // nullptr: taken without a word
    } cases[] = {
        {"sb_graf_breite", "15,5", 15.5, nullptr},
        {"sb_graf_breite", "15.5", 15.5, nullptr},
        {"sb_graf_hoehe", "99,99", 99.99, nullptr},
        {"sb_graf_breite", "1.250", 17.0,
         "Die Eingabe „1.250“ für Grafikbreite ist keine Zahl mit höchstens 2 Nachkommastellen und wird nicht "
         "übernommen; zulässig ist der Bereich von 0,00 bis 99,99 cm, "
         "die Eingabe bleibt im Feld stehen, bis sie berichtigt ist oder die Taste Esc den bisherigen Wert "
         "zurückholt."},
        {"sb_graf_breite", "120", 17.0,
         "Der Wert 120 für Grafikbreite liegt außerhalb des zulässigen Bereichs von 0,00 bis 99,99 cm und wird nicht "
         "übernommen; "
         "die Eingabe bleibt im Feld stehen, bis sie berichtigt ist oder die Taste Esc den bisherigen Wert "
         "zurückholt."},
        {"sb_graf_hoehe", "-0,5", 12.0,
         "Der Wert -0,5 für Grafikhöhe liegt außerhalb des zulässigen Bereichs von 0,00 bis 99,99 cm und wird nicht "
         "übernommen; "
         "die Eingabe bleibt im Feld stehen, bis sie berichtigt ist oder die Taste Esc den bisherigen Wert "
         "zurückholt."},
        {"sb_nk_zov", "4", 4.0, nullptr},
        {"sb_nk_zov", "2,5", 2.0,
         "Die Eingabe „2,5“ für Nachkommastellen ist keine ganze Zahl und wird nicht übernommen; zulässig ist der "
         "Bereich von 0 bis 4, "
         "die Eingabe bleibt im Feld stehen, bis sie berichtigt ist oder die Taste Esc den bisherigen Wert "
         "zurückholt."},
        {"sb_nk_zov", "5", 2.0,
         "Der Wert 5 für Nachkommastellen liegt außerhalb des zulässigen Bereichs von 0 bis 4 und wird nicht "
         "übernommen; "
         "die Eingabe bleibt im Feld stehen, bis sie berichtigt ist oder die Taste Esc den bisherigen Wert "
         "zurückholt."},
    };
    const auto log = [] { return QString::fromUtf8(Kov_Script_Log_Text()); };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " \"" + c.typed + "\"");
        nelu52_data.graf_breite = 17.0;
        nelu52_data.graf_hoehe = 12.0;
        nelu52_data.nk_zov = 2;
        show_options();
        QApplication::setActiveWindow(dialog);
        auto* f = w<QAbstractSpinBox>(c.field);
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, c.typed);
        Kov_Script_Reset();
        box_button(QDialogButtonBox::Ok)->click();
        // A message comes after the current event: once the events pending
        // have run, it is there, or none is to come.
        wintest::Run_Pending_Events();
        if (c.message) {
            EXPECT_FALSE(log().isEmpty());
        }
        EXPECT_DOUBLE_EQ(stored(c.field), c.stored);
        if (!c.message) {
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_FALSE(log().contains(QStringLiteral("nicht übernommen"))) << log().toStdString();
            continue;
        }
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(log().trimmed(),
                  QString::fromUtf8("QMessageBox Eingabe nicht übernommen: ") + QString::fromUtf8(c.message));
        EXPECT_EQ(f->text(), QString::fromUtf8(c.typed));
        EXPECT_DOUBLE_EQ(nelu52_data.graf_breite, 17.0);
        EXPECT_DOUBLE_EQ(nelu52_data.graf_hoehe, 12.0);
        EXPECT_EQ(nelu52_data.nk_zov, 2);
        // Cancelled, the refused text is gone when the dialog opens again, and an OK then stores
        // what is in force without a word.
        box_button(QDialogButtonBox::Cancel)->click();
        EXPECT_FALSE(dialog->isVisible());
        wintest::Run_Pending_Events();
        show_options();
        EXPECT_EQ(f->text(), QString::fromUtf8(std::string(c.field) == "sb_nk_zov"        ? "2"
                                               : std::string(c.field) == "sb_graf_breite" ? "17,00"
                                                                                          : "12,00"));
        Kov_Script_Reset();
        box_button(QDialogButtonBox::Ok)->click();
        wintest::Run_Pending_Events();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(log().isEmpty()) << log().toStdString();
        EXPECT_DOUBLE_EQ(stored(c.field), c.stored);
    }
    Kov_Script_Reset();
}

// A text that a field refuses, standing there typed or already refused by an OK, is given up
// unjudged when the dialog is cancelled with the mouse ("Abbrechen" pressed and let go as a hand
// does, the close box) or with Escape (the first gives the text up, the next one the dialog): no
// message about a field the user no longer sees, nothing stored, the options in force when the
// dialog opens again.
TEST_F(OptionsDialogTest, CancelGivesARefusedTextUpWithoutAWord)
{
    const struct {
        const char* field;
        const char* typed;
    } texts[] = {{"sb_graf_breite", "120"}, {"sb_graf_hoehe", "1.250"}, {"sb_nk_zov", "5"}};
    const char* const ways[] = {"Abbrechen", "close box", "Escape"};
    const auto log = [] { return std::string(Kov_Script_Log_Text()); };
    const auto form = [this] {
        return QStringLiteral("%1 %2 %3")
            .arg(w<QDoubleSpinBox>("sb_graf_breite")->text())
            .arg(w<QDoubleSpinBox>("sb_graf_hoehe")->text())
            .arg(w<QSpinBox>("sb_nk_zov")->text())
            .toStdString();
    };
    for (const char* way : ways)
        for (const auto& t : texts)
            for (bool refused_by_ok : {false, true}) {
                SCOPED_TRACE(std::string(t.field) + " \"" + t.typed + "\", " + way +
                             (refused_by_ok ? ", refused by OK" : ", typed"));
                show_options();
                QApplication::setActiveWindow(dialog);
                auto* f = w<QAbstractSpinBox>(t.field);
                f->setFocus();
                f->selectAll();
                QTest::keyClicks(f, t.typed);
                if (refused_by_ok) {
                    QTest::mouseClick(box_button(QDialogButtonBox::Ok), Qt::LeftButton);
                    wintest::Run_Pending_Events();
                    ASSERT_TRUE(dialog->isVisible());
                    ASSERT_NE(log().find("nicht übernommen"), std::string::npos) << log();
                }
                ASSERT_EQ(f->text(), QString::fromUtf8(t.typed));
                Kov_Script_Reset();
                if (std::string(way) == "Abbrechen") {
                    // Between pressing and letting go the events of the moment run.
                    QAbstractButton* cancel = box_button(QDialogButtonBox::Cancel);
                    QTest::mousePress(cancel, Qt::LeftButton);
                    wintest::Run_Pending_Events();
                    QTest::mouseRelease(cancel, Qt::LeftButton);
                } else if (std::string(way) == "close box") {
                    dialog->close();
                } else {
                    QTest::keyClick(f, Qt::Key_Escape);
                    QTest::keyClick(f, Qt::Key_Escape);
                }
                wintest::Run_Pending_Events();
                EXPECT_FALSE(dialog->isVisible());
                EXPECT_EQ(log(), "");
                EXPECT_DOUBLE_EQ(nelu52_data.graf_breite, 17.0);
                EXPECT_DOUBLE_EQ(nelu52_data.graf_hoehe, 12.0);
                EXPECT_EQ(nelu52_data.nk_zov, 2);
                EXPECT_EQ(table_text(0, 1), QStringLiteral("12,35"));

                show_options();
                EXPECT_EQ(form(), "17,00 12,00 2");
                Kov_Script_Reset();
            }
}

// By the keyboard alone, through the boxes a person answers: with a refused text standing, Tab and
// Return tell it once each and leave it in its field, which keeps the focus, and the dialog open;
// Escape gives it up and the next Escape cancels without a word. Corrected, Tab reaches OK and
// Return there stores it; "Abbrechen" reached by Tab and pressed with Return stores nothing.
TEST_F(OptionsDialogTest, TheKeyboardAloneCorrectsOrCancelsARefusedText)
{
    const wintest::TestFont own_font;
    // After a box the dialog gets the focus back when the window system has
    // made it the active window again, later on a loaded machine: true once a
    // widget has it. A key that closes the dialog leaves no focus to wait
    // for: the wait after a key ends as well once the dialog is gone.
    const auto focused = [] { return QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 60000); };
    const auto key = [&focused, this](Qt::Key k) {
        ASSERT_TRUE(focused());
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        QTest::keyClick(at, k);
        wintest::Run_Pending_Events();
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return !dialog->isVisible() || QApplication::focusWidget() != nullptr; }, 60000));
    };
    const auto tab_to = [&key](QWidget* target) {
        for (int i = 0; i < 40 && QApplication::focusWidget() != target; ++i) key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), target);
    };
    const QString refusal = QString::fromUtf8(
        "Eingabe nicht übernommen: Der Wert 120 für Grafikbreite liegt außerhalb des zulässigen Bereichs von 0,00 "
        "bis 99,99 cm und wird nicht übernommen; die Eingabe bleibt im Feld stehen, bis sie berichtigt ist oder die "
        "Taste Esc den bisherigen Wert zurückholt.");
    for (bool corrected : {true, false}) {
        SCOPED_TRACE(corrected ? "corrected, OK" : "given up, Abbrechen");
        show_options();
        // The window system's word on the windows shown and hidden before comes first.
        wintest::Run_Pending_Events();
        QApplication::setActiveWindow(dialog);
        auto* f = w<QAbstractSpinBox>("sb_graf_breite");
        f->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), f);
        QTest::keyClicks(f, "120");
        {
            wintest::BoxAnswers boxes(
                {wintest::BoxAnswers::Key(Qt::Key_Return), wintest::BoxAnswers::Key(Qt::Key_Return)});
            key(Qt::Key_Tab);
            EXPECT_EQ(boxes.seen, QStringList{refusal});
            EXPECT_EQ(QApplication::focusWidget(), f);
            EXPECT_EQ(f->text(), QStringLiteral("120"));
            key(Qt::Key_Return);
            EXPECT_EQ(boxes.seen, QStringList({refusal, refusal}));
            EXPECT_EQ(QApplication::focusWidget(), f);
            EXPECT_EQ(f->text(), QStringLiteral("120"));
            EXPECT_TRUE(dialog->isVisible());
        }
        wintest::BoxAnswers none({});
        if (corrected) {
            QTest::keyClicks(f, "15,5");
            tab_to(box_button(QDialogButtonBox::Ok));
            key(Qt::Key_Return);
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_DOUBLE_EQ(nelu52_data.graf_breite, 15.5);
            nelu52_data.graf_breite = 17.0;
        } else {
            key(Qt::Key_Escape);
            EXPECT_EQ(f->text(), QStringLiteral("17,00"));
            EXPECT_TRUE(dialog->isVisible());
            tab_to(box_button(QDialogButtonBox::Cancel));
            key(Qt::Key_Return);
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_DOUBLE_EQ(nelu52_data.graf_breite, 17.0);
            // Escape cancels as well, at once without a text typed.
            show_options();
            wintest::Run_Pending_Events();
            QApplication::setActiveWindow(dialog);
            f->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), f);
            QTest::keyClicks(f, "120");
            key(Qt::Key_Escape);
            key(Qt::Key_Escape);
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_DOUBLE_EQ(nelu52_data.graf_breite, 17.0);
        }
        EXPECT_TRUE(none.seen.isEmpty()) << none.seen.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(OptionsDialogTest, NewDecimalsShowInTheForceColumnsAtOnce)
{
    EXPECT_EQ(table_text(0, 1), QStringLiteral("12,35"));
    show_options();
    w<QSpinBox>("sb_nk_zov")->setValue(4);
    box_button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(table_text(0, 1), QStringLiteral("12,35"));
    EXPECT_EQ(nelu52_data.nk_zov, 2);

    show_options();
    EXPECT_EQ(w<QSpinBox>("sb_nk_zov")->value(), 2);
    w<QSpinBox>("sb_nk_zov")->setValue(4);
    box_button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(nelu52_data.nk_zov, 4);
    EXPECT_EQ(table_text(0, 1), QStringLiteral("12,3456"));
    EXPECT_EQ(table_text(0, 2), QStringLiteral("7,8910"));
}

// One rounding for the window and the list: halves away from zero, as by
// hand. With no decimals N_d 18.5 showed "19" in the window and "18" in the
// list (printf rounds an exact half to even); 0.125 at two decimals likewise.
TEST_F(OptionsDialogTest, HalvesRoundAlikeInTheWindowAndInTheList)
{
    const struct {
        const char* name;
        double nd;
        int decimals;
        const char* shown;
    } rows[] = {{"A", 18.5, 0, "19"},    {"B", -18.5, 0, "-19"},    {"C", 2.5, 0, "3"},
                {"A", 0.125, 2, "0.13"}, {"B", -0.125, 2, "-0.13"}, {"C", 17.5, 2, "17.50"}};
    for (int decimals : {0, 2}) {
        SCOPED_TRACE(decimals);
        nelu52_data.lasten.clear();
        for (const auto& r : rows) {
            if (r.decimals != decimals) continue;
            LoadCase lc;
            lc.name = QString::fromLatin1(r.name);
            lc.nd_strebe = r.nd;
            nelu52_data.lasten.append(lc);
        }
        win.reset(Nelu52_New_Main_Window());
        QApplication::processEvents();
        show_options();
        w<QSpinBox>("sb_nk_zov")->setValue(decimals);
        box_button(QDialogButtonBox::Ok)->click();
        ASSERT_EQ(nelu52_data.nk_zov, decimals);
        int flag = 0;
        cal_Print(nelu52_data, &flag);
        const std::string list = kovtest::read_file(wd.pos() + "/TEST_01.oli");
        ASSERT_FALSE(list.empty());
        int row = 0;
        for (const auto& r : rows) {
            if (r.decimals != decimals) continue;
            SCOPED_TRACE(r.nd);
            // The window shows it with its decimal comma.
            EXPECT_EQ(table_text(row, 1), QString::fromLatin1(r.shown).replace('.', ','));
            // The list's load table: number, name, N_d, ...
            const std::string head = "   " + std::to_string(row + 1) + "  " + r.name + " ";
            const size_t at = list.find(head);
            ASSERT_NE(at, std::string::npos) << list;
            const std::string line = list.substr(at, list.find('\n', at) - at);
            std::istringstream words(line);
            std::string nr, name, nd;
            words >> nr >> name >> nd;
            EXPECT_EQ(nd, r.shown) << line;
            ++row;
        }
    }
}

TEST_F(OptionsDialogTest, ButtonsAreConnectedOnceAndActAtOnce)
{
    show_options();
    show_options();
    show_options();
    Kov_Script_Clear_Log();
    Kov_Script_Push("qcolordialog", 0, "#123456");
    w<QPushButton>("pb_color_hintergrund")->click();
    EXPECT_EQ(count_lines(Kov_Script_Log_Text(), "QColorDialog"), 1) << Kov_Script_Log_Text();
    EXPECT_EQ(win->styleSheet(), QStringLiteral("QMainWindow {background-color:#123456; }"));
    EXPECT_EQ(dialog->styleSheet(), QStringLiteral("QDialog {background-color:#123456; }"));

    // the colour stays after Cancel
    box_button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(win->styleSheet(), QStringLiteral("QMainWindow {background-color:#123456; }"));

    show_options();
    w<QPushButton>("pb_color_default")->click();
    EXPECT_EQ(win->styleSheet(), QStringLiteral("QMainWindow {background-color:#e1e1e1; }"));
    Kov_Script_Clear_Log();
    w<QPushButton>("pb_bildschirmfont")->click();
    EXPECT_EQ(count_lines(Kov_Script_Log_Text(), "QFontDialog"), 1) << Kov_Script_Log_Text();
}

// "Standardfonts wiederherstellen" stands in the dialog's font like the
// other buttons; at 12 points the dialog grows with its texts, and restoring
// the fonts gives it back the size it had in them (on a screen with room for
// both: the tests' screen of 800 x 600 is lower than the dialog at 12 points).
TEST_F(OptionsDialogTest, RestoredFontsGiveTheDialogItsSizeBack)
{
    show_options();
    ASSERT_TRUE(QMetaObject::invokeMethod(dialog, "fit_to_screen", Q_ARG(QRect, QRect(0, 0, 1366, 768))));
    QApplication::processEvents();
    const QSize at_10 = dialog->size();
    QPushButton* restore = w<QPushButton>("pb_font_default");
    // Every text of the dialog: its buttons' and its group boxes' titles.
    const auto in_dialogs_font = [&](int points) {
        QList<QWidget*> texts;
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (!b->text().isEmpty()) texts.append(b);
        for (QGroupBox* g : dialog->findChildren<QGroupBox*>()) texts.append(g);
        EXPECT_EQ(texts.size(), 9 + 3);
        for (QWidget* x : texts) {
            EXPECT_EQ(x->font().family(), QStringLiteral("Arial")) << x->objectName().toStdString();
            EXPECT_EQ(x->font().pointSize(), points) << x->objectName().toStdString();
        }
    };
    in_dialogs_font(10);

    Kov_Script_Push("qfontdialog", 0, "Arial,12,-1,5,50,0,0,0,0,0");
    w<QPushButton>("pb_bildschirmfont")->click();
    QApplication::processEvents();
    in_dialogs_font(12);
    const QSize at_12 = dialog->size();
    EXPECT_GT(at_12.height(), at_10.height());
    EXPECT_GE(at_12.width(), at_10.width());
    EXPECT_GE(at_12.height(), dialog->minimumSizeHint().height());

    restore->click();
    QApplication::processEvents();
    in_dialogs_font(10);
    EXPECT_EQ(dialog->size(), at_10);
    EXPECT_TRUE(dialog->isVisible());
}

// "Standardfonts wiederherstellen" keeps its own font, the Arial of its
// form, whatever text font was chosen: after a font of 2 points, of a few
// pixels or of symbols it can still be read and clicked, whole within the
// dialog, at the other buttons' size within the offered sizes (8 to 12
// points), and clicking it gives every button Arial 10 again.
TEST_F(OptionsDialogTest, RestoreButtonStaysReadableWhateverTextFontWasChosen)
{
    const wintest::TestFont own_font;
    show_options();
    QApplication::processEvents();
    QPushButton* restore = w<QPushButton>("pb_font_default");
    const struct {
        const char* chosen;
        double restore_points;
    } cases[] = {
        {"DejaVu Sans,2,-1,5,50,0,0,0,0,0", 8}, {"DejaVu Sans,-1,4,5,50,0,0,0,0,0", 8}, // 4 pixels: 3 points
        {"Dingbats,10,-1,5,50,0,0,0,0,0", 10},  {"DejaVu Sans,9,-1,5,75,1,0,0,0,0", 9},
        {"Arial,12,-1,5,50,0,0,0,0,0", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        QFont chosen;
        ASSERT_TRUE(chosen.fromString(QString::fromLatin1(c.chosen)));
        Kov_Script_Push("qfontdialog", 0, c.chosen);
        w<QPushButton>("pb_bildschirmfont")->click();
        QApplication::processEvents();
        // The other buttons show the chosen font, the restore button its own.
        EXPECT_EQ(w<QPushButton>("pb_tabellenfont")->font().family(), chosen.family());
        EXPECT_EQ(restore->font().family(), QStringLiteral("Arial"));
        EXPECT_DOUBLE_EQ(restore->font().pointSizeF(), c.restore_points);
        EXPECT_FALSE(restore->font().bold());
        EXPECT_FALSE(restore->font().italic());
        EXPECT_GE(restore->width(), restore->sizeHint().width());
        EXPECT_GE(restore->height(), restore->sizeHint().height());
        EXPECT_TRUE(dialog->rect().contains(QRect(restore->mapTo(dialog, QPoint(0, 0)), restore->size())));

        restore->click();
        QApplication::processEvents();
        for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
            if (b->text().isEmpty()) continue;
            EXPECT_EQ(b->font().family(), QStringLiteral("Arial")) << b->objectName().toStdString();
            EXPECT_EQ(b->font().pointSize(), 10) << b->objectName().toStdString();
        }
    }
}

TEST_F(OptionsDialogTest, HelpOpensItsTopicAndLeavesTheDialogOpen)
{
    show_options();
    box_button(QDialogButtonBox::Help)->click();
    EXPECT_NE(std::string(Kov_Script_Log_Text()).find("Helpview optionen"), std::string::npos) << Kov_Script_Log_Text();
    EXPECT_TRUE(dialog->isVisible());
}

} // namespace

// While "1.250" stands refused in "Breite", no other button of the dialog acts: Alt+F (the key of
// "Farbe Fensterhintergrund") and a click on a colour or font button open nothing and change no
// colour of the main window; the one message says why, and the text stays for correction.
// (Before, Alt+F opened "Farbauswahl" under the refusal's box.)
TEST_F(OptionsDialogTest, NoOtherButtonActsWhileATextStandsRefused)
{
    show_options();
    QApplication::setActiveWindow(dialog);
    const QString sheet = win->styleSheet();
    auto* f = w<QAbstractSpinBox>("sb_graf_breite");
    const struct {
        const char* way;
        std::function<void()> take;
    } ways[] = {
        {"Alt+F", [f] { QTest::keyClick(f, Qt::Key_F, Qt::AltModifier); }},
        {"click on Farbe Fensterhintergrund",
         [this] { QTest::mouseClick(w<QPushButton>("pb_color_hintergrund"), Qt::LeftButton); }},
        {"click on Bildschirmfont", [this] { QTest::mouseClick(w<QPushButton>("pb_bildschirmfont"), Qt::LeftButton); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        f->setFocus(Qt::TabFocusReason);
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Delete);
        QTest::keyClicks(f, "1.250");
        Kov_Script_Clear_Log();
        Kov_Script_Push("qcolordialog", 0, "#123456");
        way.take();
        QApplication::processEvents();
        QApplication::processEvents();
        const std::string log = Kov_Script_Log_Text();
        EXPECT_EQ(count_lines(log, "QColorDialog"), 0) << log;
        EXPECT_EQ(count_lines(log, "QFontDialog"), 0) << log;
        EXPECT_EQ(count_lines(log, "QMessageBox"), 1) << log;
        EXPECT_EQ(win->styleSheet(), sheet);
        EXPECT_EQ(f->findChild<QLineEdit*>()->text(), QStringLiteral("1.250"));
        QTest::keyClick(f, Qt::Key_Escape);
        QApplication::processEvents();
        Kov_Script_Reset();
    }
    box_button(QDialogButtonBox::Cancel)->click();
}
