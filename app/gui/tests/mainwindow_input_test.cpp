// Tests of what the user types and what the input file holds: every field and the load table
// typed into key by key, each way of ending an edit, the value kept, the message and every
// other field; dependent limits that never change an untouched field; and the same verdict
// on an out-of-range file in the window and in a run without window.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/gui/mainwindowapi.h"
#include "app/gui/uimessage.h"
#include "app/gui/zorvspinbox.h"
#include "app/nelu52data.h"
#include "app/nelu52range.h"
#include "app/nelu52start.h"
#include "app/tests/app_fixture.h"
#include "example_window_fixture.h"
#include "pendingevents.h"
#include "platform/kovscript.h"
#include "test_support/runtool.h"
#include "window_fixture.h"

namespace {

enum End { RETURN, TAB, CLICK, CLOSE };
const char* end_name(End e)
{
    static const char* names[] = {"Return", "Tab", "click elsewhere", "closing"};
    return names[e];
}

const char* const FIELDS[] = {"ed_Balken_b",   "ed_Balken_hG", "ed_Balken_hD",  "ed_Balken_tv1",
                              "ed_Balken_tv2", "ed_gamma",     "ed_Strebe_leff"};

// The bundled example position (Doppelter Versatz is not its type: t_v2 is
// shown but not used) opened as the program opens it, in scripted mode so
// that messages are logged instead of shown.
class TypingTest : public wintest::ExampleWindowFixture {
protected:
    // A new window on the stored position, as after a restart.
    void SetUp_Fresh() { open(); }
    double number(const char* name)
    {
        if (auto* g = qobject_cast<ZORVSpinBox*>(w<QWidget>(name))) return g->number();
        return w<WholeSpinBox>(name)->number();
    }
    // Every field's value, the data object's copy of the form and the load rows.
    QStringList snapshot()
    {
        QStringList s;
        for (const char* f : FIELDS) s << QString::number(number(f), 'g', 12);
        QStandardItemModel* m = w<QStandardItemModel>("model_lasten");
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 1; c <= 6; ++c) s << m->item(r, c)->data(Qt::EditRole).toString();
        return s;
    }
    QString log() { return QString::fromUtf8(Kov_Script_Log_Text()); }
    // The load table's editor that is open, if one is.
    ZORVSpinBox* shown_cell_editor()
    {
        for (ZORVSpinBox* e : w<QTableView>("tv_lasten")->viewport()->findChildren<ZORVSpinBox*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
    // The load table's cell opened with F2, as a person opens it; its editor.
    ZORVSpinBox* edit_cell(const QModelIndex& cell)
    {
        QTableView* tv = w<QTableView>("tv_lasten");
        QApplication::setActiveWindow(win.get());
        tv->setFocus();
        tv->setCurrentIndex(cell);
        QTest::keyClick(tv, Qt::Key_F2);
        return shown_cell_editor();
    }
    // The field named, or the load table's open editor of the strut's force of
    // the first combination (nullptr), on its page shown and with the focus.
    QAbstractSpinBox* focus_field(const char* name)
    {
        w<QTabWidget>("tabWidget")->setCurrentIndex(name ? 0 : 1);
        QApplication::processEvents();
        if (!name) return edit_cell(w<QTableView>("tv_lasten")->model()->index(0, 1));
        QAbstractSpinBox* field = w<QAbstractSpinBox>(name);
        field->setFocus();
        return field;
    }
    // Types the text key by key over all that the field shows.
    static void type_over(QAbstractSpinBox* field, const char* typed)
    {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, QString::fromUtf8(typed));
    }
    // Closes the load table's editors unchanged.
    void close_cell_editors()
    {
        QTableView* tv = w<QTableView>("tv_lasten");
        for (ZORVSpinBox* open : tv->viewport()->findChildren<ZORVSpinBox*>())
            QMetaObject::invokeMethod(tv, "closeEditor", Q_ARG(QWidget*, open),
                                      Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Leaves the window as a person closes it; "abbrechen" keeps it open.
    void close_and_cancel()
    {
        EXPECT_FALSE(win->close());
        QApplication::processEvents();
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String("ExitDialog") && t->isVisible())
                t->findChild<QPushButton*>(QStringLiteral("butAbbruch"))->click();
        QApplication::processEvents();
        QApplication::setActiveWindow(win.get());
    }
    // Types the text key by key into the field (every key stays in it while it
    // is typed), ends the edit that way and checks the value the field keeps
    // and the message (nullptr: taken without a word).
    void type_and_end(const char* field, const char* typed, End how, double kept, const char* message)
    {
        QAbstractSpinBox* f = w<QAbstractSpinBox>(field);
        Kov_Script_Reset();
        f->setFocus();
        type_over(f, typed);
        EXPECT_EQ(f->findChild<QLineEdit*>()->text(), QString::fromUtf8(typed));
        end_edit(f, how);
        EXPECT_DOUBLE_EQ(number(field), kept);
        if (message)
            EXPECT_TRUE(log().contains(QString::fromUtf8(message))) << log().toStdString();
        else
            EXPECT_FALSE(log().contains(QStringLiteral("nicht übernommen"))) << log().toStdString();
    }
    void end_edit(QWidget* field, End how)
    {
        switch (how) {
            case RETURN: QTest::keyClick(field, Qt::Key_Return); break;
            case TAB: QTest::keyClick(field, Qt::Key_Tab); break;
            case CLICK: {
                QLineEdit* other = w<QLineEdit>("le_lagesicherung");
                QTest::mouseClick(other, Qt::LeftButton);
                break;
            }
            case CLOSE: close_and_cancel(); break;
        }
        QApplication::processEvents();
    }
};

// Each input of the fields typed key by key and ended each way: a number in
// range is taken as typed; anything else is refused with a message that
// quotes the text as typed, and the field keeps its value; no other field
// changes. (Before, "12,5" became 12, "-10" 10, "1e9" 19, an empty angle 5.)
TEST_F(TypingTest, EveryFieldTakesANumberInRangeAsTypedAndRefusesEverythingElse)
{
    const struct {
        const char* field;
        const char* typed;
        double kept;         // the field's value afterwards
        const char* message; // nullptr: taken without a word
    } cases[] = {
        {"ed_Balken_tv1", "12,5", 30, "Die Eingabe „12,5“ für t_v ist keine ganze Zahl"},
        {"ed_Balken_tv1", "-10", 30, "Der Wert -10 für t_v liegt außerhalb des zulässigen Bereichs von 10 bis 50 mm"},
        {"ed_Balken_tv1", "1e9", 30, "Die Eingabe „1e9“ für t_v ist keine ganze Zahl"},
        {"ed_Balken_tv1", "1e3", 30, "Die Eingabe „1e3“ für t_v ist keine ganze Zahl"},
        {"ed_Balken_tv1", "60", 30, "Der Wert 60 für t_v liegt außerhalb des zulässigen Bereichs von 10 bis 50 mm"},
        {"ed_Balken_tv1", "40", 40, nullptr},
        {"ed_Strebe_leff", "12,5", 2200, "Die Eingabe „12,5“ für l_eff ist keine ganze Zahl"},
        {"ed_Strebe_leff", "-10", 2200, "Der Wert -10 für l_eff liegt außerhalb"},
        {"ed_Strebe_leff", "1e9", 2200, "Die Eingabe „1e9“ für l_eff"},
        {"ed_Strebe_leff", "1e3", 2200, "Die Eingabe „1e3“ für l_eff"},
        {"ed_Strebe_leff", "2500", 2500, nullptr},
        {"ed_gamma", "", 45, "Die Eingabe „“ für γ ist keine Zahl"},
        {"ed_gamma", "1e9", 45, "Die Eingabe „1e9“ für γ ist keine Zahl"},
        {"ed_gamma", "4e1", 45, "Die Eingabe „4e1“ für γ ist keine Zahl"},
        {"ed_gamma", "85", 45, "Der Wert 85 für γ liegt außerhalb des zulässigen Bereichs von 5,00 bis 80,00 °"},
        {"ed_gamma", "44,5", 44.5, nullptr},
        {"ed_gamma", "44.25", 44.25, nullptr},
        {"ed_Balken_b", "abc", 140, "Die Eingabe „abc“ für b ist keine ganze Zahl"},
        {"ed_Balken_b", "", 140, "Die Eingabe „“ für b ist keine ganze Zahl"},
        {"ed_Balken_b", "12,5", 140, "Die Eingabe „12,5“ für b ist keine ganze Zahl"},
        {"ed_Balken_b", "-10", 140, "Der Wert -10 für b liegt außerhalb des zulässigen Bereichs von 40 bis 999 mm"},
        {"ed_Balken_b", "99999999999999", 140, "Der Wert 99999999999999 für b liegt außerhalb"},
        {"ed_Balken_b", "160", 160, nullptr},
        {"ed_Balken_hG", "abc", 200, "Die Eingabe „abc“ für h_G"},
        {"ed_Balken_hG", "12,5", 200, "Die Eingabe „12,5“ für h_G"},
        {"ed_Balken_hG", "-10", 200, "Der Wert -10 für h_G"},
        {"ed_Balken_hG", "99999999999999", 200, "Der Wert 99999999999999 für h_G"},
        {"ed_Balken_hG", "999", 999, nullptr},
        {"ed_Balken_hD", "", 140, "Die Eingabe „“ für h_D"},
        {"ed_Balken_hD", "12,5", 140, "Die Eingabe „12,5“ für h_D"},
        {"ed_Balken_hD", "-10", 140, "Der Wert -10 für h_D"},
        {"ed_Balken_hD", "99999999999999", 140, "Der Wert 99999999999999 für h_D"},
        {"ed_Balken_hD", "240", 240, nullptr},
    };
    int k = 0;
    for (const auto& c : cases) {
        for (End how : {RETURN, TAB, CLICK, CLOSE}) {
            SCOPED_TRACE(std::string(c.field) + " \"" + c.typed + "\" " + end_name(how));
            const QStringList before = snapshot();
            type_and_end(c.field, c.typed, how, c.kept, c.message);
            QStringList after = snapshot();
            const int i = int(std::find_if(std::begin(FIELDS), std::end(FIELDS),
                                           [&](const char* n) { return std::strcmp(n, c.field) == 0; }) -
                              std::begin(FIELDS));
            after[i] = before[i];
            EXPECT_EQ(after, before);
            // What is computed and saved is what the field shows.
            QMetaObject::invokeMethod(win.get(), "maske2data");
            const double stored[] = {nelu52_data.balken_b,   nelu52_data.balken_hG,  nelu52_data.balken_hD,
                                     nelu52_data.balken_tv1, nelu52_data.balken_tv2, nelu52_data.gamma,
                                     nelu52_data.strebe_leff};
            EXPECT_DOUBLE_EQ(stored[i], c.kept);
            ++k;
            // A value taken is undone by opening the stored position again.
            if (!c.message) SetUp_Fresh();
        }
    }
    EXPECT_EQ(k, int(sizeof cases / sizeof cases[0]) * 4);
}

// The lower end of each field's range typed key by key is taken as typed
// (b 40, h_G 60, h_D 20, t_v 10, gamma 5, l_eff 10); the value below it is
// refused with the range and the field keeps the example's value. A smaller
// h_G or h_D lowers the step's limit below t_v 30: t_v is marked, but the
// dimension typed is taken.
TEST_F(TypingTest, TheLowerEndOfEachRangeIsTakenAndTheValueBelowRefused)
{
    const struct {
        const char* field;
        const char* typed;
        double kept;
        const char* message; // nullptr: taken
    } cases[] = {
        {"ed_Balken_b", "40", 40, nullptr},
        {"ed_Balken_b", "39", 140, "Der Wert 39 für b liegt außerhalb des zulässigen Bereichs von 40 bis 999 mm"},
        {"ed_Balken_hG", "60", 60, nullptr},
        {"ed_Balken_hG", "59", 200, "Der Wert 59 für h_G liegt außerhalb des zulässigen Bereichs von 60 bis 9999 mm"},
        {"ed_Balken_hD", "20", 20, nullptr},
        {"ed_Balken_hD", "19", 140, "Der Wert 19 für h_D liegt außerhalb des zulässigen Bereichs von 20 bis 9999 mm"},
        {"ed_Balken_tv1", "10", 10, nullptr},
        {"ed_Balken_tv1", "9", 30, "Der Wert 9 für t_v liegt außerhalb des zulässigen Bereichs von 10 bis 50 mm"},
        {"ed_gamma", "5", 5, nullptr},
        {"ed_gamma", "4,99", 45, "Der Wert 4,99 für γ liegt außerhalb des zulässigen Bereichs von 5,00 bis 80,00 °"},
        {"ed_Strebe_leff", "10", 10, nullptr},
        {"ed_Strebe_leff", "9", 2200,
         "Der Wert 9 für l_eff liegt außerhalb des zulässigen Bereichs von 10 bis 9999 mm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " \"" + c.typed + "\"");
        type_and_end(c.field, c.typed, TAB, c.kept, c.message);
        // A refused text stays in its field until the user gives it up.
        if (c.message) QTest::keyClick(w<QWidget>(c.field), Qt::Key_Escape);
        if (!c.message) SetUp_Fresh();
    }
}

// 300 digits typed into a field and ended with Return: the message box that
// refuses them, as an interactive run shows it, quotes them whole and wraps
// them within its edge (they ran past it on one line before), for a field of
// whole millimetres, the angle and a cell of the load table.
TEST_F(TypingTest, ThreeHundredTypedDigitsStayWithinTheirMessageBox)
{
    const QString digits(300, QLatin1Char('9'));
    const QString title = QString::fromUtf8("Eingabe nicht übernommen");
    for (const char* field : {"ed_Balken_b", "ed_gamma", "tv_lasten"}) {
        SCOPED_TRACE(field);
        QWidget* typed_into = w<QWidget>(field);
        if (auto* tv = qobject_cast<QTableView*>(typed_into)) {
            w<QTabWidget>("tabWidget")->setCurrentIndex(1);
            QApplication::processEvents();
            const QModelIndex cell = tv->model()->index(0, 1);
            tv->setCurrentIndex(cell);
            tv->edit(cell);
            QApplication::processEvents();
            typed_into = tv->viewport()->findChild<ZORVSpinBox*>();
            ASSERT_NE(typed_into, nullptr);
        }
        QLineEdit* line = typed_into->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        Kov_Script_Reset();
        typed_into->setFocus();
        line->selectAll();
        QTest::keyClicks(typed_into, digits);
        ASSERT_EQ(line->text(), digits);
        QTest::keyClick(typed_into, Qt::Key_Return);
        // The message comes after the current event.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !log().isEmpty(); }, 60000));
        const QString logged = log();
        const QString start = QStringLiteral("QMessageBox ") + title + QStringLiteral(": ");
        ASSERT_TRUE(logged.startsWith(start)) << logged.toStdString();
        const QString message = logged.mid(start.size()).trimmed();
        EXPECT_TRUE(message.startsWith(QStringLiteral("Der Wert ") + digits + QStringLiteral(" für ")))
            << message.toStdString();

        // The box of an interactive run, shown: every line of its text within
        // the label, the label within the box, the box within the screen.
        const std::unique_ptr<QMessageBox> box = Ui_New_Message_Box(QMessageBox::Warning, title, message);
        box->show();
        QApplication::processEvents();
        QLabel* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(QString(label->text()).remove(QChar(0x200B)), message);
        QTextLayout layout(label->text(), label->font());
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(wrap);
        layout.beginLayout();
        int lines = 0;
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine(), ++lines) {
            l.setLineWidth(label->contentsRect().width());
            EXPECT_LE(l.naturalTextWidth(), label->contentsRect().width()) << "line " << lines;
        }
        layout.endLayout();
        EXPECT_GT(lines, 1);
        EXPECT_TRUE(box->rect().contains(QRect(label->mapTo(box.get(), QPoint(0, 0)), label->size())));
        EXPECT_LE(box->width(), box->screen()->availableGeometry().width());
        box->hide();
        SetUp_Fresh();
    }
}

// Typing h_D 240 (was 140) or h_G 999 key by key: no keystroke is a value on
// the way (h_D 2, then 24 would have lowered t_v to 16), so t_v1 and t_v2
// keep 30; the results stay those worked out by hand for the example (the
// step joint's check does not read h_D), and the saved file holds t_v 30 30.
TEST_F(TypingTest, ADimensionTypedKeyByKeyNeverChangesTheStepDepths)
{
    for (const char* field : {"ed_Balken_hD", "ed_Balken_hG"}) {
        SCOPED_TRACE(field);
        std::filesystem::copy_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp", dir.file("VERSATZ_01.inp"),
                                   std::filesystem::copy_options::overwrite_existing);
        SetUp_Fresh();
        QAbstractSpinBox* f = w<QAbstractSpinBox>(field);
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, std::strcmp(field, "ed_Balken_hD") == 0 ? "240" : "999");
        EXPECT_DOUBLE_EQ(number("ed_Balken_tv1"), 30.0);
        QTest::keyClick(f, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(number("ed_Balken_tv1"), 30.0);
        EXPECT_DOUBLE_EQ(number("ed_Balken_tv2"), 30.0);
        EXPECT_FALSE(log().contains(QString::fromUtf8("Einschnitttiefe"))) << log().toStdString();
        w<QAction>("actionCalculation")->trigger();
        QApplication::processEvents();
        EXPECT_EQ(w<QLabel>("erg_prozent_0")->text(), QString("82,37 %"));
        w<QAction>("actionDaten_sichern")->trigger();
        const std::string saved = kovtest::read_file(dir.file("VERSATZ_01.inp"));
        EXPECT_NE(saved.find(std::strcmp(field, "ed_Balken_hD") == 0 ? "140 200 2200 240 30 30 45\n"
                                                                     : "140 999 2200 140 30 30 45\n"),
                  std::string::npos)
            << saved;
    }
}

// A finished value that makes another field invalid never changes that field:
// h_D 40 at 45 degrees allows t_v at most 40 cos 45 = 28.3 -> 28 mm (h_G/4 = 50 mm
// is larger); t_v1 keeps 30, is marked and named, and the step joint is not
// verified, with that reason in its row and in the list (as a run without window
// judges the same input), until it fits again.
TEST_F(TypingTest, ADimensionThatLowersTheLimitMarksTheStepDepthAndLeavesTheJointNotVerified)
{
    QAbstractSpinBox* hD = w<QAbstractSpinBox>("ed_Balken_hD");
    hD->setFocus();
    hD->selectAll();
    QTest::keyClicks(hD, "40");
    QTest::keyClick(hD, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(number("ed_Balken_hD"), 40.0);
    EXPECT_DOUBLE_EQ(number("ed_Balken_tv1"), 30.0);
    EXPECT_FALSE(w<QWidget>("ed_Balken_tv1")->styleSheet().isEmpty());
    EXPECT_TRUE(log().contains(QString::fromUtf8("t_v = 30 mm ist größer als die größte Einschnitttiefe von 28 mm")))
        << log().toStdString();
    // t_v2 is no step of a front notch: it is not judged.
    EXPECT_TRUE(w<QWidget>("ed_Balken_tv2")->styleSheet().isEmpty());
    EXPECT_TRUE(log().contains(QString::fromUtf8("Bis dahin ist der Versatz nicht nachgewiesen.")))
        << log().toStdString();
    w<QAction>("actionCalculation")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(w<QLabel>("erg_status")->isVisible()) << w<QLabel>("erg_status")->text().toStdString();
    EXPECT_EQ(w<QLabel>("erg_name_0")->text(), QString::fromUtf8("Versatz\nt_v = 30 mm > max. 28 mm (h_D · cos γ)"));
    EXPECT_EQ(w<QLabel>("erg_urteil_0")->text(), QString::fromUtf8("nicht erfüllt"));
    EXPECT_EQ(w<QLabel>("erg_prozent_0")->text(), QString::fromUtf8("∞"));
    EXPECT_TRUE(w<QLabel>("erg_name_0")->toolTip().contains(QStringLiteral("NCI NA.12.1")));
    // The other checks are made as before (the example's bending check, 36.87 %, does
    // not depend on h_D).
    EXPECT_EQ(w<QLabel>("erg_prozent_1")->text(), QString::fromUtf8("36,87 %"));
    w<QAction>("actionDruckvorschau")->trigger();
    QApplication::processEvents();
    // The reasons are wrapped to the page's width.
    const std::string list = apptest::Unwrapped(kovtest::read_file(dir.file("VERSATZ_01.oli")));
    EXPECT_NE(list.find("Einschnitttiefe t\xCE\\v\xCEr = 30 mm > max. 28 mm = h\xCE\\D\xCEr cos \xC0 der Strebe: "
                        "Versatz nicht nachgewiesen"),
              std::string::npos);
    EXPECT_NE(list.find("Versatz nicht nachgewiesen: t\xCE\\v\xCEr = 30 mm > max. 28 mm (h\xCE\\D\xCEr cos \xC0)"),
              std::string::npos);
    // Typing a t_v1 that fits lifts the mark and calculates again.
    QAbstractSpinBox* tv1 = w<QAbstractSpinBox>("ed_Balken_tv1");
    tv1->setFocus();
    tv1->selectAll();
    QTest::keyClicks(tv1, "28");
    QTest::keyClick(tv1, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(tv1->styleSheet().isEmpty());
    w<QAction>("actionCalculation")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(w<QLabel>("erg_status")->isVisible());
    EXPECT_TRUE(w<QLabel>("erg_prozent_0")->text().endsWith('%'));
    EXPECT_EQ(w<QLabel>("erg_name_0")->text(), QStringLiteral("Versatz"));
    EXPECT_TRUE(w<QLabel>("erg_name_0")->toolTip().isEmpty());
}

// The load table: a typed text is read whole however the edit ends; a force
// or a k_mod in range is taken as typed, anything else is refused with its
// message and the cell keeps its value. (Before, Return kept the value of an
// earlier keystroke: 20000 gave 2000, k_mod 1,5 gave 1.000, an empty N_d 0.)
TEST_F(TypingTest, LoadCellsTakeTheWholeTypedTextOrKeepTheirValue)
{
    QStandardItemModel* m = w<QStandardItemModel>("model_lasten");
    QTableView* tv = w<QTableView>("tv_lasten");
    // LK 1 becomes a "frei" combination with k_mod 0.5.
    m->item(0, 5)->setData(QStringLiteral("frei"), Qt::EditRole);
    m->item(0, 6)->setData(0.5, Qt::EditRole);
    w<QTabWidget>("tabWidget")->setCurrentIndex(1);
    QApplication::processEvents();
    const struct {
        int column;
        const char* typed;
        double kept;
        const char* message;
    } cases[] = {
        {1, "20000", 18.5,
         "Der Wert 20000 für N_d der Strebe liegt außerhalb des zulässigen Bereichs von -9999 bis "
         "9999 kN"},
        {1, "12345", 18.5, "Der Wert 12345 für N_d der Strebe"},
        {1, "99999999999999", 18.5, "Der Wert 99999999999999 für N_d der Strebe"},
        {1, "", 18.5, "Die Eingabe „“ für N_d der Strebe ist keine Zahl"},
        {1, "20,25", 20.25, nullptr},
        // Digits, a point and three digits read as 1,5 or as 1500 to a German eye:
        // refused, naming both readings; with a comma, other decimals or an
        // integer part of 0 the text reads one way and is taken.
        {1, "1.500", 18.5,
         "Die Eingabe „1.500“ für N_d der Strebe ist mehrdeutig: 1,5 kN (Punkt als Dezimalzeichen) oder 1500 kN "
         "(Punkt als Tausendertrennzeichen). Sie wird nicht übernommen, die Eingabe bleibt im Feld stehen, bis sie "
         "berichtigt ist oder die Taste Esc den bisherigen Wert zurückholt; bitte „1,5“ oder „1500“ eingeben."},
        {1, "12.250", 18.5,
         "„12.250“ für N_d der Strebe ist mehrdeutig: 12,25 kN (Punkt als Dezimalzeichen) oder "
         "12250 kN"},
        {3, "2.800", 1.2,
         "„2.800“ für M_d der Schwelle ist mehrdeutig: 2,8 kNm (Punkt als Dezimalzeichen) oder "
         "2800 kNm"},
        {1, "0.600", 0.6, nullptr},
        {1, "12.5", 12.5, nullptr},
        {1, "1,500", 1.5, nullptr},
        {1, "12,250", 12.25, nullptr},
        // k_mod has the three decimals of its column; 1100 is no k_mod.
        {6, "1.100", 1.1, nullptr},
        {6, "1,5", 0.5, "Der Wert 1,5 für k_mod liegt außerhalb des zulässigen Bereichs von 0,001 bis 1,100"},
        // Typed with a point: quoted as typed, and in the range's form.
        {6, "1.500", 0.5,
         "Der Wert „1.500“ (= 1,5) für k_mod liegt außerhalb des zulässigen Bereichs von 0,001 bis 1,100"},
        {6, "11", 0.5, "Der Wert 11 für k_mod"},
        {6, "1e9", 0.5, "Die Eingabe „1e9“ für k_mod"},
        {6, "-1", 0.5, "Der Wert -1 für k_mod"},
        {6, "", 0.5, "Die Eingabe „“ für k_mod"},
        {6, "0,75", 0.75, nullptr},
    };
    for (const auto& c : cases) {
        for (End how : {RETURN, TAB, CLICK, CLOSE}) {
            SCOPED_TRACE(std::string(c.typed) + " " + end_name(how));
            m->item(0, 1)->setData(18.5, Qt::EditRole);
            m->item(0, 6)->setData(0.5, Qt::EditRole);
            const QStringList before = snapshot();
            Kov_Script_Reset();
            const QModelIndex cell = tv->model()->index(0, c.column);
            tv->setFocus();
            tv->setCurrentIndex(cell);
            tv->edit(cell);
            QApplication::processEvents();
            ZORVSpinBox* ed = nullptr;
            for (ZORVSpinBox* e : tv->viewport()->findChildren<ZORVSpinBox*>())
                if (e->isVisible()) ed = e;
            ASSERT_NE(ed, nullptr);
            ed->selectAll();
            QTest::keyClick(ed, Qt::Key_Delete);
            QTest::keyClicks(ed, QString::fromUtf8(c.typed));
            EXPECT_EQ(ed->findChild<QLineEdit*>()->text(), QString::fromUtf8(c.typed));
            switch (how) {
                case RETURN: QTest::keyClick(ed, Qt::Key_Return); break;
                case TAB: QTest::keyClick(ed, Qt::Key_Tab); break;
                case CLICK: {
                    const QRect r = tv->visualRect(tv->model()->index(1, 0));
                    QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, r.center());
                    break;
                }
                case CLOSE: close_and_cancel(); break;
            }
            QApplication::processEvents();
            QApplication::processEvents();
            EXPECT_DOUBLE_EQ(m->item(0, c.column)->data(Qt::EditRole).toDouble(), c.kept);
            if (c.message)
                EXPECT_TRUE(log().contains(QString::fromUtf8(c.message))) << log().toStdString();
            else
                EXPECT_FALSE(log().contains(QStringLiteral("nicht übernommen"))) << log().toStdString();
            // No other cell and no field changed.
            QStringList after = snapshot();
            const int at = 7 + c.column - 1;
            after[at] = before[at];
            EXPECT_EQ(after, before);
            // An editor that Tab opened on the next cell is closed unchanged.
            for (ZORVSpinBox* open : tv->viewport()->findChildren<ZORVSpinBox*>())
                QMetaObject::invokeMethod(tv, "closeEditor", Q_ARG(QWidget*, open),
                                          Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// A refused number in the load table, told in a box as an interactive run
// shows it, however the edit ended (Return, Tab, a click elsewhere, an arrow
// key's step from the typed text or beyond the range): once the box is
// answered the editor is still open with the refused text, the cell keeps its
// last valid value, its editor opens again on F2 after Escape showing that
// value, and a number in range typed there is taken. (Before, a
// step from a refused typed text dropped the text without a word.)
TEST_F(TypingTest, ALoadCellStaysEditableAfterARefusedNumber)
{
    QStandardItemModel* m = w<QStandardItemModel>("model_lasten");
    QTableView* tv = w<QTableView>("tv_lasten");
    w<QTabWidget>("tabWidget")->setCurrentIndex(1);
    QApplication::processEvents();
    const QModelIndex cell = tv->model()->index(0, 1);
    enum How { TYPED_RETURN, TYPED_TAB, TYPED_CLICK, TYPED_UP, TYPED_PAGE_UP, STEP_UP };
    const struct {
        How how;
        double before;     // the cell's value
        const char* shown; // in its editor
        const char* told;
    } cases[] = {
        {TYPED_RETURN, 18.5, "18,50", "Der Wert 20000 für N_d der Strebe"},
        {TYPED_TAB, 18.5, "18,50", "Der Wert 20000 für N_d der Strebe"},
        {TYPED_CLICK, 18.5, "18,50", "Der Wert 20000 für N_d der Strebe"},
        {TYPED_UP, 18.5, "18,50", "Der Wert 20000 für N_d der Strebe"},
        {TYPED_PAGE_UP, 18.5, "18,50", "Der Wert 20000 für N_d der Strebe"},
        {STEP_UP, 9999.0, "9999,00", "Der Wert 10000,00 für N_d der Strebe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.how));
        m->item(0, 1)->setData(c.before, Qt::EditRole);
        ZORVSpinBox* ed = edit_cell(cell);
        ASSERT_NE(ed, nullptr);
        {
            wintest::BoxAnswers boxes({wintest::BoxAnswers::Key(Qt::Key_Return)});
            if (c.how != STEP_UP) {
                ed->selectAll();
                QTest::keyClick(ed, Qt::Key_Delete);
                QTest::keyClicks(ed, QStringLiteral("20000"));
            }
            switch (c.how) {
                case TYPED_RETURN: QTest::keyClick(ed, Qt::Key_Return); break;
                case TYPED_TAB: QTest::keyClick(ed, Qt::Key_Tab); break;
                case TYPED_CLICK:
                    QTest::mouseClick(tv->viewport(), Qt::LeftButton, {},
                                      tv->visualRect(tv->model()->index(1, 0)).center());
                    break;
                case TYPED_PAGE_UP: QTest::keyClick(ed, Qt::Key_PageUp); break;
                default: QTest::keyClick(ed, Qt::Key_Up); break;
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.seen.isEmpty(); }, 60000));
            QApplication::processEvents();
            // The editor stays open with the refused text, whole selected;
            // Escape gives it up.
            ZORVSpinBox* open = shown_cell_editor();
            ASSERT_NE(open, nullptr);
            if (c.how != STEP_UP) {
                EXPECT_EQ(open->findChild<QLineEdit*>()->selectedText(), QStringLiteral("20000"));
            }
            QTest::keyClick(open, Qt::Key_Escape);
            QApplication::processEvents();
            ASSERT_EQ(boxes.seen.size(), 1);
            EXPECT_TRUE(boxes.seen[0].contains(QString::fromUtf8(c.told))) << boxes.seen[0].toStdString();
        }
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(m->item(0, 1)->data(Qt::EditRole).toDouble(), c.before);
        close_cell_editors();

        // The cell again, as a person goes back to it.
        ed = edit_cell(cell);
        ASSERT_NE(ed, nullptr);
        EXPECT_EQ(ed->findChild<QLineEdit*>()->text(), QString::fromLatin1(c.shown));
        Kov_Script_Reset();
        ed->selectAll();
        QTest::keyClick(ed, Qt::Key_Delete);
        QTest::keyClicks(ed, QStringLiteral("20,25"));
        QTest::keyClick(ed, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(m->item(0, 1)->data(Qt::EditRole).toDouble(), 20.25);
        EXPECT_FALSE(log().contains(QStringLiteral("QMessageBox"))) << log().toStdString();
        close_cell_editors();
    }
}

namespace {

// The ways a refused text may meet, for the test below.
enum Way {
    BY_RETURN,
    BY_TAB,
    BY_BACKTAB,
    BY_F9,
    BY_CLICK,
    BY_DOUBLE_CLICK,
    BY_SAVE,
    BY_PREVIEW,
    BY_PRINT,
    BY_END,
    BY_CLOSE_BUTTON,
    BY_PAGE_CLICK,
    BY_PAGE_KEY,
    BY_NEW_ROW,
    BY_IMPORT,
    BY_ANNEX,
    BY_OPTIONS,
    BY_HELP,
    BY_MAX,
    BY_PAGE_BACK_KEY,
    BY_JOINT_CLICK,
    BY_TIMBER_CLICK,
    BY_LIST_KEY,
    BY_LIST_WHEEL,
};
const char* const WAY_NAMES[] = {"Return",
                                 "Tab",
                                 "Shift+Tab",
                                 "F9",
                                 "click",
                                 "double click",
                                 "Ctrl+S",
                                 "Ctrl+Shift+P",
                                 "Ctrl+P",
                                 "Ctrl+Q",
                                 "close button",
                                 "click on the other page's tab",
                                 "Ctrl+Tab",
                                 "Alt+N",
                                 "Ctrl+Shift+I",
                                 "Ctrl+Shift+N",
                                 "Ctrl+Shift+E",
                                 "F1",
                                 "click on Max",
                                 "Ctrl+Shift+Tab",
                                 "click on Doppelter Versatz",
                                 "click on Laubholz",
                                 "Down on the grade's list",
                                 "wheel on the grade's list"};

class RefusedTextTest : public TypingTest {
protected:
    // The form's choices (joint type, timbers, grades, switches), which no way may change.
    QStringList choices()
    {
        QStringList s;
        const QTabWidget* form = w<QTabWidget>("tabWidget");
        for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
            if (b->isCheckable()) s << b->objectName() + QLatin1Char('=') + QString::number(b->isChecked());
        for (QComboBox* b : form->findChildren<QComboBox*>())
            s << b->objectName() + QLatin1Char('=') + QString::number(b->currentIndex());
        s.sort();
        return s;
    }

    // The way taken with the refused text in field (other: where a click
    // lands elsewhere, at at).
    void take(Way way, QAbstractSpinBox* field, QWidget* other, const QPoint& at)
    {
        QTabWidget* pages = w<QTabWidget>("tabWidget");
        const int other_page = 1 - pages->currentIndex();
        switch (way) {
            case BY_RETURN: QTest::keyClick(field, Qt::Key_Return); break;
            case BY_TAB: QTest::keyClick(field, Qt::Key_Tab); break;
            case BY_F9: QTest::keyClick(field, Qt::Key_F9); break;
            case BY_CLICK: QTest::mouseClick(other, Qt::LeftButton, {}, at); break;
            case BY_DOUBLE_CLICK:
                QTest::mouseClick(other, Qt::LeftButton, {}, at);
                QTest::mouseDClick(other, Qt::LeftButton, {}, at);
                break;
            case BY_SAVE: QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier); break;
            case BY_PREVIEW: QTest::keyClick(field, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier); break;
            case BY_PRINT: QTest::keyClick(field, Qt::Key_P, Qt::ControlModifier); break;
            case BY_END: QTest::keyClick(field, Qt::Key_Q, Qt::ControlModifier); break;
            case BY_BACKTAB: QTest::keyClick(field, Qt::Key_Backtab, Qt::ShiftModifier); break;
            case BY_CLOSE_BUTTON: EXPECT_FALSE(win->close()); break;
            case BY_PAGE_CLICK:
                QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(other_page).center());
                break;
            case BY_PAGE_KEY: QTest::keyClick(field, Qt::Key_Tab, Qt::ControlModifier); break;
            case BY_NEW_ROW:
                // The button's mnemonic presses it and clicks it as it comes up
                // again: once it is up, what it does is done.
                QTest::keyClick(field, Qt::Key_N, Qt::AltModifier);
                EXPECT_TRUE(QTest::qWaitFor([this] { return !w<QPushButton>("pb_last_new")->isDown(); }, 60000));
                break;
            case BY_IMPORT: QTest::keyClick(field, Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier); break;
            case BY_ANNEX: QTest::keyClick(field, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier); break;
            case BY_OPTIONS: QTest::keyClick(field, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier); break;
            case BY_HELP: QTest::keyClick(field, Qt::Key_F1); break;
            case BY_MAX: QTest::mouseClick(w<QCheckBox>("cb_max_tv1"), Qt::LeftButton); break;
            case BY_PAGE_BACK_KEY:
                QTest::keyClick(field, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
                break;
            case BY_JOINT_CLICK: QTest::mouseClick(w<QRadioButton>("rb_typ_doppelt"), Qt::LeftButton); break;
            case BY_TIMBER_CLICK: QTest::mouseClick(w<QRadioButton>("rb_holzart_LH_sw"), Qt::LeftButton); break;
            case BY_LIST_KEY: QTest::keyClick(w<QComboBox>("cb_holzguete_sw"), Qt::Key_Down); break;
            case BY_LIST_WHEEL: {
                QComboBox* list = w<QComboBox>("cb_holzguete_sw");
                const QPoint centre = list->rect().center();
                QWheelEvent wheel(centre, list->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(list, &wheel);
                break;
            }
        }
    }
};

} // namespace

// A refused number leaves one state however the edit ends (Return, Tab, F9,
// a click or a double click elsewhere, saving, printing, leaving): the field
// or the cell keeps its editor and the focus, the refused text stays in it,
// whole selected, and the value is the one before; the message comes once,
// and nothing is saved, printed or asked. Escape then gives the text up (in
// a cell it closes the editor unchanged). (Before, Return selected the old
// value, Tab and F9 left the cursor behind it, the load table closed the
// cell's editor, and Ctrl+S, printing and "Ende" went on with the value
// before it after the message.) Nor does a click on a joint type or a
// timber, a key or the wheel on a drop-down list, Ctrl+Shift+Tab or Alt+N
// change the form or the page; the message says that the text stays until
// corrected or Escape brings the value back. (Before, the joint type and the
// timber changed, and Alt+N typed an "n" over the refused text.) The wheel
// alone ends nothing: the text still typed stays as it is, without a message.
TEST_F(RefusedTextTest, EveryWayOfEndingARefusedNumberLeavesTheSameState)
{
    const struct {
        const char* field; // nullptr: the strut's force of the first combination
        const char* typed;
        const char* message;
    } cases[] = {
        {"ed_gamma", "85", "Der Wert 85 für γ liegt außerhalb"},
        {"ed_Balken_b", "12,5", "Die Eingabe „12,5“ für b ist keine ganze Zahl"},
        {nullptr, "20000", "Der Wert 20000 für N_d der Strebe"},
        {nullptr, "1.500", "„1.500“ für N_d der Strebe ist mehrdeutig"},
    };
    for (const auto& c : cases) {
        for (int w_at = BY_RETURN; w_at <= BY_LIST_WHEEL; ++w_at) {
            const Way way = Way(w_at);
            // "Max", the choices and the lists stand on the form's page; from the load table's page
            // they cannot be reached. "Neue Schnittgrößenkombination" is reached from both by its key.
            if (!c.field && (way == BY_MAX || way >= BY_JOINT_CLICK)) continue;
            SCOPED_TRACE(std::string(c.field ? c.field : "N_d") + " \"" + c.typed + "\" " + WAY_NAMES[way]);
            open();
            QTableView* tv = w<QTableView>("tv_lasten");
            // A change not saved, so that "Ende" would ask.
            if (way == BY_END || way == BY_CLOSE_BUTTON)
                w<QSpinBox>("ed_Balken_hG")->setValue(w<QSpinBox>("ed_Balken_hG")->value() + 10);
            const QStringList before = snapshot();
            const bool max_before = w<QCheckBox>("cb_max_tv1")->isChecked();
            const QStringList choices_before = choices();
            const int rows_before = tv->model()->rowCount();
            struct stat input_before {};
            ASSERT_EQ(::stat(dir.file("VERSATZ_01.inp").c_str(), &input_before), 0);
            QAbstractSpinBox* field = focus_field(c.field);
            ASSERT_NE(field, nullptr);
            const QString shown_before = field->findChild<QLineEdit*>()->text();
            QTabWidget* pages = w<QTabWidget>("tabWidget");
            const int page = pages->currentIndex();
            type_over(field, c.typed);
            Kov_Script_Reset();
            // Elsewhere: the fixing text in the form, the second combination's name in the table.
            QWidget* other = c.field ? static_cast<QWidget*>(w<QLineEdit>("le_lagesicherung")) : tv->viewport();
            const QPoint at = c.field ? other->rect().center() : tv->visualRect(tv->model()->index(1, 0)).center();
            take(way, field, other, at);
            QApplication::processEvents();
            QApplication::processEvents();
            // Nothing saved (the input file is the one read), printed or asked.
            struct stat input_after {};
            ASSERT_EQ(::stat(dir.file("VERSATZ_01.inp").c_str(), &input_after), 0);
            EXPECT_EQ(input_after.st_ino, input_before.st_ino);
            EXPECT_EQ(input_after.st_mtim.tv_nsec, input_before.st_mtim.tv_nsec);
            EXPECT_FALSE(log().contains(QStringLiteral("Quick_OLI"))) << log().toStdString();
            // No dialog or tool came up, the page is the one of the field.
            for (QWidget* t : QApplication::topLevelWidgets())
                EXPECT_FALSE(t != win.get() && t->isVisible()) << t->objectName().toStdString();
            EXPECT_EQ(pages->currentIndex(), page);
            EXPECT_EQ(w<QCheckBox>("cb_max_tv1")->isChecked(), max_before);
            EXPECT_EQ(choices(), choices_before);
            EXPECT_EQ(tv->model()->rowCount(), rows_before);
            EXPECT_EQ(QApplication::focusWidget(), field);
            if (!c.field) {
                EXPECT_EQ(shown_cell_editor(), field);
            }
            QLineEdit* text = field->findChild<QLineEdit*>();
            EXPECT_EQ(text->text(), QString::fromUtf8(c.typed));
            EXPECT_EQ(snapshot(), before);
            // The wheel ends no edit: the text still typed stays as it is, unjudged.
            if (way == BY_LIST_WHEEL) {
                EXPECT_EQ(text->selectedText(), QString());
                EXPECT_EQ(log().count(QStringLiteral("QMessageBox")), 0) << log().toStdString();
                QTest::keyClick(field, Qt::Key_Escape);
                QApplication::processEvents();
                continue;
            }
            EXPECT_EQ(text->selectedText(), QString::fromUtf8(c.typed));
            EXPECT_EQ(log().count(QString::fromUtf8("Eingabe nicht übernommen")), 1) << log().toStdString();
            EXPECT_EQ(log().count(QStringLiteral("QMessageBox")), 1) << log().toStdString();
            EXPECT_TRUE(log().contains(QString::fromUtf8(c.message))) << log().toStdString();
            // The message says what stands: the text, until corrected or given up with Escape.
            EXPECT_TRUE(log().contains(QString::fromUtf8("die Eingabe bleibt im Feld stehen, bis sie berichtigt ist "
                                                         "oder die Taste Esc den bisherigen Wert zurückholt")))
                << log().toStdString();
            EXPECT_FALSE(log().contains(QString::fromUtf8("der bisherige Wert bleibt"))) << log().toStdString();
            // Escape gives the text up: the field shows its value, a cell closes unchanged.
            QTest::keyClick(field, Qt::Key_Escape);
            QApplication::processEvents();
            if (c.field) {
                EXPECT_EQ(text->text(), shown_before);
            }
            EXPECT_EQ(shown_cell_editor(), nullptr);
            EXPECT_EQ(snapshot(), before);
            close_cell_editors();
        }
    }
}

// A button's key acts from the page where the button is not shown, as the
// button does: Alt+N with the focus in b on the form's page adds a load
// combination and shows its row, and b keeps its text; with the button
// unavailable the key does nothing. Never is the key's letter typed. (Before,
// b showed "140n".)
TEST_F(TypingTest, AButtonsKeyActsFromThePageWhereTheButtonIsNotShown)
{
    for (const bool available : {true, false}) {
        SCOPED_TRACE(available ? "button available" : "button unavailable");
        open();
        QTableView* tv = w<QTableView>("tv_lasten");
        QPushButton* button = w<QPushButton>("pb_last_new");
        button->setEnabled(available);
        const int rows = tv->model()->rowCount();
        QAbstractSpinBox* b = focus_field("ed_Balken_b");
        const QString shown = b->findChild<QLineEdit*>()->text();
        Kov_Script_Reset();
        QTest::keyClick(b, Qt::Key_N, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(b->findChild<QLineEdit*>()->text(), shown);
        EXPECT_FALSE(log().contains(QStringLiteral("QMessageBox"))) << log().toStdString();
        if (available) {
            ASSERT_EQ(tv->model()->rowCount(), rows + 1);
            EXPECT_EQ(w<QTabWidget>("tabWidget")->currentIndex(), 1);
            EXPECT_EQ(QApplication::focusWidget(), tv);
            EXPECT_EQ(tv->currentIndex(), tv->model()->index(rows, 0));
        } else {
            EXPECT_EQ(tv->model()->rowCount(), rows);
            EXPECT_EQ(w<QTabWidget>("tabWidget")->currentIndex(), 0);
            EXPECT_EQ(QApplication::focusWidget(), b);
        }
        // On the button's own page its key acts once, as the button.
        w<QTabWidget>("tabWidget")->setCurrentIndex(1);
        QApplication::processEvents();
        tv->setFocus();
        const int rows_there = tv->model()->rowCount();
        QTest::keyClick(tv, Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(button->isDown(), available);
        EXPECT_TRUE(QTest::qWaitFor([button] { return !button->isDown(); }, 60000));
        EXPECT_EQ(tv->model()->rowCount(), rows_there + (available ? 1 : 0));
        button->setEnabled(true);
    }
}

// Automatic calculation never computes with the value before a text that a
// field or a cell keeps refused: another input that changes meanwhile leaves
// the results out of date, naming why; Escape gives the text up and the
// results follow the values shown. (Before, the change of h_G calculated
// with b = 140 while b showed "12,5".)
TEST_F(TypingTest, AutomaticCalculationWaitsWhileARefusedTextIsShown)
{
    const struct {
        const char* field; // nullptr: the strut's force of the first combination
        const char* typed;
    } cases[] = {{"ed_Balken_b", "12,5"}, {"ed_gamma", "85"}, {nullptr, "1.500"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field ? c.field : "N_d") + " \"" + c.typed + "\"");
        open();
        w<QAction>("action_cal_auto")->setChecked(true);
        QApplication::processEvents();
        QLabel* status = w<QLabel>("erg_status");
        ASSERT_FALSE(status->isVisible() && status->text().startsWith(QStringLiteral("nicht")))
            << status->text().toStdString();
        QAbstractSpinBox* field = focus_field(c.field);
        ASSERT_NE(field, nullptr);
        const QStringList before = snapshot();
        type_over(field, c.typed);
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
        // Another input changes, as a step of h_G does.
        QSpinBox* hG = w<QSpinBox>("ed_Balken_hG");
        hG->setValue(hG->value() + 10);
        QApplication::processEvents();
        EXPECT_EQ(field->findChild<QLineEdit*>()->text(), QString::fromUtf8(c.typed));
        EXPECT_TRUE(status->isVisible());
        EXPECT_EQ(status->text(), QString::fromUtf8("nicht aktuell – Eingabe nicht übernommen"));
        // Escape: calculated with the values shown.
        QTest::keyClick(field, Qt::Key_Escape);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_FALSE(status->isVisible() && status->text().startsWith(QStringLiteral("nicht")))
            << status->text().toStdString();
        QStringList after = snapshot();
        EXPECT_EQ(after.size(), before.size());
        close_cell_editors();
        w<QAction>("action_cal_auto")->setChecked(false);
    }
}

// A field or an open cell shown again (its page was hidden meanwhile) shows
// the refused text that a commit still judges, never the value before it.
TEST_F(TypingTest, AFieldShownAgainShowsTheRefusedTextItHolds)
{
    const struct {
        const char* field; // nullptr: the strut's force of the first combination
        const char* typed;
    } cases[] = {{"ed_Balken_b", "12,5"}, {nullptr, "1.500"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        open();
        QTabWidget* pages = w<QTabWidget>("tabWidget");
        const int page = c.field ? 0 : 1;
        QAbstractSpinBox* field = focus_field(c.field);
        ASSERT_NE(field, nullptr);
        type_over(field, c.typed);
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
        pages->setCurrentIndex(1 - page);
        QApplication::processEvents();
        pages->setCurrentIndex(page);
        QApplication::processEvents();
        EXPECT_EQ(field->findChild<QLineEdit*>()->text(), QString::fromUtf8(c.typed));
        QTest::keyClick(field, Qt::Key_Escape);
        QApplication::processEvents();
        close_cell_editors();
    }
}

// The context menu of a field or a cell's editor that holds a refused text
// takes the focus for a moment only, however late the window system calls
// the menu's window active: nothing is told, and the field stays with its
// text for correction (its "Einfügen" acts on it).
TEST_F(TypingTest, TheContextMenuOfAFieldHoldingARefusedTextTellsNothing)
{
    const struct {
        const char* field; // nullptr: the strut's force of the first combination
        const char* typed;
    } cases[] = {{"ed_Balken_b", "12,5"}, {"ed_gamma", "85"}, {nullptr, "1.500"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QAbstractSpinBox* field = focus_field(c.field);
        ASSERT_NE(field, nullptr);
        type_over(field, c.typed);
        Kov_Script_Reset();
        bool menu_seen = false;
        QTimer::singleShot(100, [&menu_seen] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                menu_seen = true;
                menu->close();
                // As a busy window system may: the menu's window is called
                // active only once it has closed again.
                QApplication::setActiveWindow(menu);
            }
        });
        const QPoint at = field->rect().center();
        QContextMenuEvent menu_key(QContextMenuEvent::Keyboard, at, field->mapToGlobal(at));
        QApplication::sendEvent(field, &menu_key);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(menu_seen);
        EXPECT_FALSE(log().contains(QString::fromUtf8("nicht übernommen"))) << log().toStdString();
        if (!c.field) {
            EXPECT_EQ(shown_cell_editor(), field);
        }
        EXPECT_EQ(field->findChild<QLineEdit*>()->text(), QString::fromUtf8(c.typed));
        QApplication::setActiveWindow(field->window());
        QApplication::processEvents();
        QTest::keyClick(field, Qt::Key_Escape);
        QApplication::processEvents();
        close_cell_editors();
    }
}

// Counts the focus a widget gets and loses.
class FocusCount : public QObject {
public:
    int in = 0;
    int out = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) ++in;
        if (e->type() == QEvent::FocusOut) ++out;
        return false;
    }
};

// A click into another field while one keeps a refused text: the message,
// then the refused field has the focus again, and the field clicked into is
// told that it lost it, so that it draws no text cursor beside the one being
// corrected. (Before, l_eff went on showing "22|00" with its cursor.)
TEST_F(TypingTest, AFieldClickedIntoDuringARefusalShowsNoCursorAfterIt)
{
    w<QTabWidget>("tabWidget")->setCurrentIndex(0);
    QApplication::processEvents();
    QApplication::setActiveWindow(win.get());
    QAbstractSpinBox* b = w<QAbstractSpinBox>("ed_Balken_b");
    QAbstractSpinBox* leff = w<QAbstractSpinBox>("ed_Strebe_leff");
    ASSERT_TRUE(leff->isEnabled());
    FocusCount count;
    leff->installEventFilter(&count);
    {
        wintest::BoxAnswers boxes({wintest::BoxAnswers::Key(Qt::Key_Return)});
        b->setFocus();
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, QStringLiteral("12,5"));
        QTest::mouseClick(leff->findChild<QLineEdit*>(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.seen.isEmpty(); }, 60000));
        QApplication::processEvents();
        ASSERT_EQ(boxes.seen.size(), 1);
    }
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), b);
    EXPECT_EQ(b->findChild<QLineEdit*>()->selectedText(), QStringLiteral("12,5"));
    EXPECT_GE(count.in, 1);
    EXPECT_EQ(count.out, count.in);
    leff->removeEventFilter(&count);
    QTest::keyClick(b, Qt::Key_Escape);
    QApplication::processEvents();
}

// Turns the mouse wheel over the widget by notches (positive: up), as the
// pointer resting on it would.
void turn_wheel(QWidget* over, int notches)
{
    const QPointF at(over->width() / 2.0, over->height() / 2.0);
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent e(at, over->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &e);
    }
    QApplication::processEvents();
}

// The wheel over a field or a choice that was not clicked changes nothing
// (before, three notches turned gamma 45 into 42 and b 140 into 160, and
// "auto" recalculated from them); with the focus a notch is one step, taken
// as a typed value is, and a step beyond the range is refused with the
// message a typed value gets, naming the field as its label does.
TEST_F(TypingTest, TheWheelChangesAFieldOnlyWithItsFocusAndAsTypingDoes)
{
    const char* const CHOICES[] = {"cob_nkl", "cob_d_bolzen", "cb_holzguete_sw", "cb_holzguete_st"};
    auto choices = [&] {
        QStringList c;
        for (const char* n : CHOICES) c << QString::number(w<QComboBox>(n)->currentIndex());
        return c;
    };
    // Without the focus: no field and no choice changes, nothing is said.
    QLineEdit* elsewhere = w<QLineEdit>("le_lagesicherung");
    for (const char* name : FIELDS) {
        SCOPED_TRACE(name);
        elsewhere->setFocus();
        const QStringList before = snapshot() + choices();
        Kov_Script_Reset();
        QWidget* f = w<QWidget>(name);
        turn_wheel(f, 3);
        turn_wheel(f->findChild<QLineEdit*>(), -3);
        EXPECT_EQ(snapshot() + choices(), before);
        EXPECT_FALSE(f->hasFocus());
        EXPECT_EQ(log(), QString());
    }
    for (const char* name : CHOICES) {
        SCOPED_TRACE(name);
        elsewhere->setFocus();
        const QStringList before = snapshot() + choices();
        turn_wheel(w<QWidget>(name), -2);
        EXPECT_EQ(snapshot() + choices(), before);
    }

    // With the focus: one notch is one step of the field, and what is
    // computed follows it; beyond the range the step is refused.
    const struct {
        const char* field;
        const char* at_limit; // typed first: the field's upper limit
        double step;
        const char* refused;
    } cases[] = {
        {"ed_Balken_b", "999", 10, "Der Wert 1009 für b liegt außerhalb des zulässigen Bereichs von 40 bis 999 mm"},
        {"ed_Balken_hG", "9999", 10, "Der Wert 10009 für h_G liegt außerhalb"},
        {"ed_gamma", "80", 1, "Der Wert 81,00 für γ liegt außerhalb des zulässigen Bereichs von 5,00 bis 80,00 °"},
        {"ed_Balken_tv1", "50", 10, "Der Wert 60 für t_v liegt außerhalb des zulässigen Bereichs von 10 bis 50 mm"},
        {"ed_Strebe_leff", "9999", 1, "Der Wert 10000 für l_eff liegt außerhalb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        SetUp_Fresh();
        QAbstractSpinBox* f = w<QAbstractSpinBox>(c.field);
        const double start = number(c.field);
        f->setFocus();
        ASSERT_TRUE(f->hasFocus());
        turn_wheel(f, 1);
        EXPECT_DOUBLE_EQ(number(c.field), start + c.step);
        QMetaObject::invokeMethod(win.get(), "maske2data");
        const double stored[] = {nelu52_data.balken_b, nelu52_data.balken_hG, nelu52_data.gamma, nelu52_data.balken_tv1,
                                 nelu52_data.strebe_leff};
        const int i = int(&c - cases);
        EXPECT_DOUBLE_EQ(stored[i], start + c.step);
        // At the limit a further notch is refused with its message.
        f->selectAll();
        QTest::keyClicks(f, c.at_limit);
        QTest::keyClick(f, Qt::Key_Return);
        QApplication::processEvents();
        const double limit = number(c.field);
        EXPECT_DOUBLE_EQ(limit, QString::fromLatin1(c.at_limit).toDouble());
        Kov_Script_Reset();
        turn_wheel(f, 1);
        EXPECT_DOUBLE_EQ(number(c.field), limit);
        EXPECT_TRUE(log().contains(QString::fromUtf8(c.refused))) << log().toStdString();
    }
    for (const char* name : CHOICES) {
        SCOPED_TRACE(name);
        QComboBox* cb = w<QComboBox>(name);
        // The strut's grade is greyed while it takes the sill's timber.
        if (!cb->isEnabled()) continue;
        cb->setFocus();
        ASSERT_TRUE(cb->hasFocus());
        cb->setCurrentIndex(0);
        turn_wheel(cb, -1);
        EXPECT_EQ(cb->currentIndex(), 1);
    }
}

// ---- the same verdict in the window and without one ------------------------------------

// A changed input leaves the last results on the screen for comparison, but no longer as a
// verdict: until the next calculation no row says "erfüllt" or "nicht erfüllt", no percentage,
// verdict or bar is green or red, and the frame is neutral (before, the old percentages stood in
// green with "erfüllt" under the line "nicht aktuell"). The next calculation gives the verdict
// of the input shown.
TEST_F(TypingTest, AChangedInputGreysEveryVerdictUntilCalculated)
{
    w<QAction>("actionCalculation")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(w<QLabel>("erg_urteil_0")->text(), QString::fromUtf8("erfüllt"));
    QStringList percent;
    for (int i = 0; i < 4; ++i) percent << w<QLabel>(("erg_prozent_" + std::to_string(i)).c_str())->text();
    ASSERT_EQ(percent[0], QString::fromUtf8("82,37 %"));

    // N_d of the strut of LK 1 raised to 500 kN, typed into its cell.
    QTableView* tv = w<QTableView>("tv_lasten");
    w<QTabWidget>("tabWidget")->setCurrentIndex(1);
    QApplication::processEvents();
    const QModelIndex cell = tv->model()->index(0, 1);
    tv->setFocus();
    tv->setCurrentIndex(cell);
    tv->edit(cell);
    QApplication::processEvents();
    ZORVSpinBox* ed = nullptr;
    for (ZORVSpinBox* e : tv->viewport()->findChildren<ZORVSpinBox*>())
        if (e->isVisible()) ed = e;
    ASSERT_NE(ed, nullptr);
    ed->selectAll();
    QTest::keyClicks(ed, QStringLiteral("500"));
    QTest::keyClick(ed, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(w<QLabel>("erg_status")->text(), QString::fromUtf8("nicht aktuell – Berechnung durchführen"));

    const auto coloured = [](const QWidget* text) {
        const QColor c = text->palette().color(QPalette::WindowText);
        return c.hsvSaturation() > 60 ? c.name().toStdString() : std::string();
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const std::string n = std::to_string(i);
        QLabel* verdict = w<QLabel>(("erg_urteil_" + n).c_str());
        QLabel* shown = w<QLabel>(("erg_prozent_" + n).c_str());
        const QString bar = w<QWidget>(("erg_balken_" + n).c_str())->styleSheet();
        EXPECT_TRUE(verdict->text().isEmpty() || verdict->text() == QString::fromUtf8(NELU52_NOT_MADE))
            << verdict->text().toStdString();
        EXPECT_EQ(shown->text(), percent[i]);
        EXPECT_EQ(coloured(shown), "");
        if (!verdict->text().isEmpty()) {
            EXPECT_EQ(coloured(verdict), "");
        }
        EXPECT_FALSE(bar.contains(QStringLiteral("#006400")) || bar.contains(QStringLiteral("#cc0000")))
            << bar.toStdString();
    }
    const QString frame = w<QWidget>("gb_ergebnisse")->styleSheet();
    EXPECT_FALSE(frame.contains(QStringLiteral("green")) || frame.contains(QStringLiteral("red")))
        << frame.toStdString();

    // Calculated: the verdict of the raised load, in red.
    w<QAction>("actionCalculation")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(w<QLabel>("erg_urteil_0")->text(), QString::fromUtf8("nicht erfüllt"));
    EXPECT_NE(coloured(w<QLabel>("erg_urteil_0")), "");
    EXPECT_NE(w<QLabel>("erg_prozent_0")->text(), percent[0]);
    EXPECT_EQ(coloured(w<QLabel>("erg_prozent_0")), "");
    EXPECT_TRUE(w<QWidget>("erg_balken_0")->styleSheet().contains(QStringLiteral("#cc0000")));
}

// "Max" on both steps of a double step joint gives the deepest depths that the joint's rules
// accept together. The example's joint: h_G = 200 mm, h_D = 140 mm, gamma = 45 deg. By hand: the
// sill allows h_G / 4 = 50 mm up to 50 deg, the strut h_D cos 45 deg = 98.99 mm; a step at most
// 50 mm deep. The heel must be deeper than the front step: t_v2 = 50 mm, t_v1 = 49 mm (whole
// millimetres). Before, both became 50 mm, which the heel's rule refuses. With h_G = 160 mm:
// 160 / 4 = 40, t_v2 = 40 mm, t_v1 = 39 mm. "Max" of the heel alone beside t_v1 = 30 mm gives
// 50 mm; of the front step alone beside t_v2 = 35 mm, 34 mm.
TEST_F(TypingTest, MaxOnBothStepsGivesAVerifiedDoubleStepJoint)
{
    QTest::mouseClick(w<QRadioButton>("rb_typ_doppelt"), Qt::LeftButton);
    QApplication::processEvents();
    WholeSpinBox* tv1 = w<WholeSpinBox>("ed_Balken_tv1");
    WholeSpinBox* tv2 = w<WholeSpinBox>("ed_Balken_tv2");
    const auto verified = [this](const char* when) {
        SCOPED_TRACE(when);
        w<QAction>("actionCalculation")->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(nelu52_data.tv_zu_tief.isEmpty()) << Nelu52_Step_Depth_Reasons(nelu52_data).toStdString();
        // The step joint's row names the check alone, without a reason below it.
        EXPECT_FALSE(w<QLabel>("erg_name_0")->text().contains(QLatin1Char('\n')))
            << w<QLabel>("erg_name_0")->text().toStdString();
        EXPECT_NE(w<QLabel>("erg_prozent_0")->text(), QString::fromUtf8("∞"));
    };

    QTest::mouseClick(w<QCheckBox>("cb_max_tv1"), Qt::LeftButton);
    QTest::mouseClick(w<QCheckBox>("cb_max_tv2"), Qt::LeftButton);
    QApplication::processEvents();
    // h_G / 4 = 50 mm for the heel; the front step 10 mm less, as the
    // carpenters' rule recommends.
    EXPECT_EQ(tv2->value(), 50);
    EXPECT_EQ(tv1->value(), 40);
    verified("h_G 200");

    type_and_end("ed_Balken_hG", "160", RETURN, 160.0, nullptr);
    EXPECT_EQ(tv2->value(), 40);
    EXPECT_EQ(tv1->value(), 30);
    verified("h_G 160");
    type_and_end("ed_Balken_hG", "200", RETURN, 200.0, nullptr);

    // One "Max" alone: the deepest beside the other step as it stands.
    QTest::mouseClick(w<QCheckBox>("cb_max_tv1"), Qt::LeftButton);
    type_and_end("ed_Balken_tv1", "30", RETURN, 30.0, nullptr);
    EXPECT_EQ(tv2->value(), 50);
    verified("heel alone");
    QTest::mouseClick(w<QCheckBox>("cb_max_tv2"), Qt::LeftButton);
    type_and_end("ed_Balken_tv2", "35", RETURN, 35.0, nullptr);
    QTest::mouseClick(w<QCheckBox>("cb_max_tv1"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(tv1->value(), 25);
    EXPECT_EQ(tv2->value(), 35);
    verified("front step alone");

    // A front notch takes its one step to the limit, as before.
    QTest::mouseClick(w<QRadioButton>("rb_typ_stirn"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(tv1->value(), 50);
    verified("front notch");
}

struct StoredCase {
    const char* what;
    const char* line3;    // the dimensions line of the example, changed
    int exit_code;        // of the run without window: 1 computed, 3 not computed
    const char* reported; // by the run without window
    const char* shown;    // by the window, with its decimal comma; nullptr: as reported
};

const StoredCase STORED[] = {
    {"b 1e10", "1e10 200 2200 140 30 30 45", 1, "b = 1e+10 mm liegt außerhalb des Bereichs 40 bis 999 mm", nullptr},
    {"b 1e9", "1e9 200 2200 140 30 30 45", 1, "b = 1000000000 mm liegt außerhalb des Bereichs 40 bis 999 mm", nullptr},
    {"b 140.5", "140.5 200 2200 140 30 30 45", 1, "b = 140.5 mm ist kein ganzer Millimeterwert",
     "b = 140,5 mm ist kein ganzer Millimeterwert"},
    {"t_v1 60", "140 200 2200 140 60 30 45", 1,
     "t_v = 60 mm liegt außerhalb des Bereichs 10 bis 50 mm; der Versatz ist damit nicht nachgewiesen (NCI NA.12.1)",
     nullptr},
    {"gamma 180", "140 200 2200 140 30 30 180", 3, "γ = 180°: der Winkel zwischen Strebe und Schwelle", nullptr},
    {"gamma 90", "140 200 2200 140 30 30 90", 3, "γ = 90°: der Winkel", nullptr},
    {"gamma 0", "140 200 2200 140 30 30 0", 3, "γ = 0°: der Winkel", nullptr},
    {"gamma -10", "140 200 2200 140 30 30 -10", 3, "γ = -10°: der Winkel", nullptr},
    {"b 0", "0 200 2200 140 30 30 45", 3, "b = 0 mm: eine Abmessung muss größer als 0 mm sein", nullptr},
    {"t_v1 200", "140 200 2200 140 200 30 45", 3, "t_v = 200 mm: der Versatz ist so tief wie die Schwelle", nullptr},
};

std::string Example_With(const char* line3)
{
    std::string inp = kovtest::read_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp");
    const std::string old = "140 200 2200 140 30 30 45";
    inp.replace(inp.find(old), old.size(), line3);
    return inp;
}

// Every out-of-range file: the run without window reports the same lines on
// standard error as the window shows when it opens the file; input outside a
// range is computed as stored in both, input no joint can have in neither
// (exit 3, no percentage; the window shows no result).
// Scripted mode for one scope, whatever ends it.
struct ScriptedScope {
    ScriptedScope()
    {
        Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
        Kov_Script_Reset();
    }
    ~ScriptedScope() { Kov_Set_Ui_Mode(-1); }
};

TEST(StoredValuesVerdict, BatchAndWindowGiveTheSameVerdict)
{
    wintest::Ensure_App();
    for (const StoredCase& c : STORED) {
        SCOPED_TRACE(c.what);
        apptest::Workdir dir;
        const std::string bytes = Example_With(c.line3);
        ASSERT_TRUE(wintest::Put_Position(dir, bytes));

        const kovtest::ToolRun r = wintest::Run_Without_Window(dir);
        EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
        EXPECT_NE(r.err.find(c.reported), std::string::npos) << r.err;
        if (c.exit_code == 3)
            EXPECT_EQ(r.out.find('%'), std::string::npos) << r.out;
        else
            EXPECT_NE(r.out.find("Versatz: "), std::string::npos) << r.out;
        EXPECT_EQ(kovtest::read_file(dir.file("VERSATZ_01.inp")), bytes);

        // The window on the same file.
        ScriptedScope scripted;
        ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
        nelu52_data.set_defaults();
        std::unique_ptr<QMainWindow> win(Nelu52_New_Main_Window());
        QApplication::processEvents();
        const QString log = QString::fromUtf8(Kov_Script_Log_Text());
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.shown ? c.shown : c.reported))) << log.toStdString();
        if (c.shown) {
            EXPECT_FALSE(log.contains(QString::fromUtf8(c.reported))) << log.toStdString();
        }
        // The example stores "automatisch rechnen" off: the user asks.
        win->findChild<QAction*>(QStringLiteral("actionCalculation"))->trigger();
        QApplication::processEvents();
        const QString shown = win->findChild<QLabel*>(QStringLiteral("erg_prozent_0"))->text();
        if (c.exit_code == 3) {
            EXPECT_FALSE(shown.contains('%')) << shown.toStdString();
        } else if (shown.endsWith('%')) {
            // What the run without window printed (with its decimal point).
            const std::string printed = QString(shown).replace(QLatin1Char(','), QLatin1Char('.')).toStdString();
            EXPECT_NE(r.out.find("Versatz: " + printed), std::string::npos) << shown.toStdString() << r.out;
        } else {
            // Not verified: the verdict and the reason the row gives below its name.
            QStringList row = win->findChild<QLabel*>(QStringLiteral("erg_name_0"))->text().split('\n');
            row.removeFirst();
            const QString verdict = win->findChild<QLabel*>(QStringLiteral("erg_urteil_0"))->text();
            EXPECT_EQ(shown, QString::fromUtf8("∞"));
            EXPECT_FALSE(row.isEmpty());
            const std::string printed = (verdict + QStringLiteral(", ") + row.join(QStringLiteral("; "))).toStdString();
            EXPECT_NE(r.out.find("\nVersatz: " + printed + "\n"), std::string::npos) << printed << r.out;
        }
        // Saving writes back what the file held, never a field's limit.
        win->findChild<QAction*>(QStringLiteral("actionDaten_sichern"))->trigger();
        const QStringList saved = QString::fromStdString(kovtest::read_file(dir.file("VERSATZ_01.inp"))).split('\n');
        ASSERT_GT(saved.size(), 3);
        const QStringList written = saved[2].split(' '), held = QString::fromLatin1(c.line3).split(' ');
        ASSERT_EQ(written.size(), held.size()) << saved[2].toStdString();
        for (int i = 0; i < held.size(); ++i) EXPECT_DOUBLE_EQ(written[i].toDouble(), held[i].toDouble()) << i;
        win.reset();
        QApplication::processEvents();
    }
}

} // namespace

// Every widget of the window that shows and takes a click or the focus, found by walking the
// window's tree (one added tomorrow is in the table without a line more), clicked while "12,5"
// stands refused in b: a press at its centre (into the viewport for a view) brings the one
// message and changes nothing, and after Escape a save writes the file as before. Among them
// the check switches of "Nachweise" in the results' column, the strut's timber group "Holzart
// Strebe wie Schwelle" and the radio "gleichen Seite". (Before, the gate stood on a list of the
// form's widget kinds: a check switch went off, the group let the strut's timbers free and the
// radio moved, and the next save wrote it.)
TEST_F(RefusedTextTest, NoWidgetOfTheWindowTakesAClickWhileATextStandsRefused)
{
    open();
    w<QTabWidget>("tabWidget")->setCurrentIndex(0);
    QApplication::setActiveWindow(win.get());
    QApplication::processEvents();
    QAbstractSpinBox* b = w<QAbstractSpinBox>("ed_Balken_b");
    w<QAction>("actionDaten_sichern")->trigger();
    const std::string saved_before = kovtest::read_file(dir.file("VERSATZ_01.inp"));
    ASSERT_FALSE(saved_before.empty());
    // Every widget that shows, whatever it takes (what takes a click or the focus is among them:
    // buttons, checkable groups, lists, fields, views' viewports, the tab bar, the tool bar), the
    // window and b's parents as well; b and its parts take their own clicks.
    QList<QWidget*> table{win.get()};
    for (QWidget* x : win->findChildren<QWidget*>())
        if (x->isVisible() && x->isEnabled() && x->window() == win.get() && x != b && !b->isAncestorOf(x)) table << x;
    for (const char* needed : {"cb_Schwelle_Biegung", "cb_Schwelle_Schub", "gb_holz_strebe", "rb_stirn_gleich"})
        EXPECT_TRUE(table.contains(w<QWidget>(needed))) << needed;
    EXPECT_GE(table.size(), 20);
    const QStringList choices_before = choices();
    // The refused field's own text takes a click: the cursor goes where it was clicked, untold.
    b->setFocus();
    type_over(b, "12,5");
    Kov_Script_Reset();
    QLineEdit* b_text = b->findChild<QLineEdit*>();
    QTest::mouseClick(b_text, Qt::LeftButton, {}, QPoint(b_text->width() - 2, b_text->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(log().count(QStringLiteral("QMessageBox")), 0) << log().toStdString();
    EXPECT_EQ(b_text->selectedText(), QString());
    EXPECT_EQ(b_text->text(), QStringLiteral("12,5"));
    QTest::keyClick(b, Qt::Key_Escape);
    QApplication::processEvents();
    for (QWidget* x : table) {
        SCOPED_TRACE(x->metaObject()->className() + std::string(" ") + x->objectName().toStdString());
        b->setFocus();
        type_over(b, "12,5");
        Kov_Script_Reset();
        QTest::mouseClick(x, Qt::LeftButton, {}, x->rect().center());
        QApplication::processEvents();
        EXPECT_EQ(log().count(QStringLiteral("QMessageBox")), 1) << log().toStdString();
        EXPECT_EQ(b->findChild<QLineEdit*>()->text(), QStringLiteral("12,5"));
        EXPECT_EQ(choices(), choices_before);
        for (QWidget* t : QApplication::topLevelWidgets())
            EXPECT_FALSE(t != win.get() && t->isVisible()) << t->objectName().toStdString();
        QTest::keyClick(b, Qt::Key_Escape);
        QApplication::processEvents();
        w<QAction>("actionDaten_sichern")->trigger();
        EXPECT_EQ(kovtest::read_file(dir.file("VERSATZ_01.inp")), saved_before);
    }
}

// Alt with a letter that is no command of the window types nothing into a field: "12,5" refused
// in b stays "12,5" after Alt+S, and b's value stays as it shows without one. (Before, the field
// took the key as text: "s".)
TEST_F(TypingTest, AltWithALetterThatIsNoCommandTypesNothing)
{
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused text" : "no refused text");
        QAbstractSpinBox* b = focus_field("ed_Balken_b");
        QLineEdit* text = b->findChild<QLineEdit*>();
        if (refused) type_over(b, "12,5");
        const QString shown = text->text();
        b->selectAll();
        QTest::keyClick(b, Qt::Key_S, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(text->text(), shown);
        // A field of the form that is no spin box: the fixing text.
        if (!refused) {
            QLineEdit* fixing = w<QLineEdit>("le_lagesicherung");
            fixing->setFocus();
            const QString before = fixing->text();
            QTest::keyClick(fixing, Qt::Key_S, Qt::AltModifier);
            EXPECT_EQ(fixing->text(), before);
        }
        QTest::keyClick(b, Qt::Key_Escape);
        QApplication::processEvents();
    }
}
