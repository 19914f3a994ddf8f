// The window's switches of the checks and its grade choices: each switch
// carries its check's name and turns off that check's row alone; before the
// first calculation the rows name the checks switched on; every grade the
// window offers for a timber kind is stored and read back from the input file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <string>

#include "app/nelu52range.h"
#include "example_window_fixture.h"

namespace {

using wintest::ExampleWindowFixture;

const char* const kCheckNames[4] = {"Versatz", "Biegung und Normalkraft der Schwelle", "Querkraft der Schwelle",
                                    "Stabilitätsnachweis der Strebe"};

// The three switches of the form with the row of their check.
struct Switch {
    const char* box;
    int row;
    int NELU52_DATA::*on;
};
const Switch kSwitches[] = {
    {"cb_Schwelle_Biegung", 1, &NELU52_DATA::nw_biegung},
    {"cb_Schwelle_Schub", 2, &NELU52_DATA::nw_schub},
    {"cb_Strebe", 3, &NELU52_DATA::nw_strebe},
};

using WindowCheckSwitches = ExampleWindowFixture;

QString Row_Text(QMainWindow* win, const char* part, int row)
{
    const QLabel* l = win->findChild<QLabel*>(QStringLiteral("erg_%1_%2").arg(QLatin1String(part)).arg(row));
    EXPECT_NE(l, nullptr) << part << " " << row;
    return l ? l->text() : QString();
}

// The example has every check switched on. Each switch, clicked off alone and
// calculated: the data object has that switch off, its check's row says
// "nicht geführt" without a percentage, the other rows show their results.
TEST_F(WindowCheckSwitches, EachCarriesItsCheckAndTurnsOffItsRowAlone)
{
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.box);
        QCheckBox* box = w<QCheckBox>(s.box);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8(kCheckNames[s.row]));
        ASSERT_TRUE(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
        ASSERT_FALSE(box->isChecked());
        w<QAction>("actionCalculation")->trigger();
        QApplication::processEvents();
        for (const Switch& t : kSwitches) EXPECT_EQ(nelu52_data.*t.on, &t == &s ? 0 : 1) << t.box;
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(Row_Text(win.get(), "name", row).toStdString(), kCheckNames[row]) << row;
            const QString verdict = Row_Text(win.get(), "urteil", row);
            if (row == s.row) {
                EXPECT_EQ(verdict, QString::fromUtf8("nicht geführt"));
                EXPECT_EQ(Row_Text(win.get(), "prozent", row), QString());
            } else {
                EXPECT_TRUE(verdict == QString::fromUtf8("erfüllt") || verdict == QString::fromUtf8("nicht erfüllt"))
                    << row << " " << verdict.toStdString();
                EXPECT_TRUE(Row_Text(win.get(), "prozent", row).endsWith(QStringLiteral(" %"))) << row;
            }
        }
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
        ASSERT_TRUE(box->isChecked());
    }
}

// Before anything is calculated the rows name the checks switched on, one
// after the other from the first row; the rows left over are empty, also
// after a switch is turned off that was on (no row keeps a name it had).
TEST_F(WindowCheckSwitches, BeforeTheFirstCalculationTheRowsNameTheChecksSwitchedOn)
{
    ASSERT_TRUE(nelu52_data.nachweise.isEmpty());
    ASSERT_FALSE(w<QAction>("action_cal_auto")->isChecked());
    const struct {
        bool biegung, schub, strebe;
        const char* rows[4];
    } cases[] = {
        {true, true, true, {kCheckNames[0], kCheckNames[1], kCheckNames[2], kCheckNames[3]}},
        {false, true, true, {kCheckNames[0], kCheckNames[2], kCheckNames[3], ""}},
        {true, false, true, {kCheckNames[0], kCheckNames[1], kCheckNames[3], ""}},
        {true, true, false, {kCheckNames[0], kCheckNames[1], kCheckNames[2], ""}},
        {false, false, true, {kCheckNames[0], kCheckNames[3], "", ""}},
        {false, false, false, {kCheckNames[0], "", "", ""}},
        {true, true, true, {kCheckNames[0], kCheckNames[1], kCheckNames[2], kCheckNames[3]}},
    };
    for (const auto& c : cases) {
        const bool on[3] = {c.biegung, c.schub, c.strebe};
        for (int k = 0; k < 3; ++k) {
            QCheckBox* box = w<QCheckBox>(kSwitches[k].box);
            ASSERT_NE(box, nullptr);
            if (box->isChecked() != on[k])
                QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
            ASSERT_EQ(box->isChecked(), on[k]);
        }
        QApplication::processEvents();
        ASSERT_TRUE(nelu52_data.nachweise.isEmpty());
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(Row_Text(win.get(), "name", row).toStdString(), c.rows[row])
                << c.biegung << c.schub << c.strebe << " row " << row;
    }
}

// A position stored with one switch off opens with that box unticked and the
// others ticked, the strut's own fields greyed exactly when the strut's check
// is off, and a calculation keeps the switch as stored. The switches stand in
// line 13 of the input file ("1 1 1 0": bending, shear, strut, automatic
// calculation).
TEST_F(WindowCheckSwitches, AStoredSwitchOffOpensUntickedAndStaysOff)
{
    const std::string example = kovtest::read_file(std::string(KOV_SOURCE_DIR) + "/example/VERSATZ_01.inp");
    const std::string stored = "\n1 1 1 0\n";
    ASSERT_NE(example.find(stored), std::string::npos);
    const char* const lines[3] = {"\n0 1 1 0\n", "\n1 0 1 0\n", "\n1 1 0 0\n"};
    const char* strut_fields[] = {"rb_stirn_gegenueber", "rb_stirn_gleich", "lb_stirnversatz", "lbl_leff",
                                  "ed_Strebe_leff",      "lb_strebe"};
    for (int k = 0; k < 3; ++k) {
        const Switch& s = kSwitches[k];
        SCOPED_TRACE(s.box);
        std::string input = example;
        input.replace(input.find(stored), stored.size(), lines[k]);
        ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.inp"), input));
        open();
        for (const Switch& t : kSwitches) {
            EXPECT_EQ(w<QCheckBox>(t.box)->isChecked(), &t != &s) << t.box;
            EXPECT_EQ(w<QCheckBox>(t.box)->font().bold(), &t != &s) << t.box;
            EXPECT_EQ(nelu52_data.*t.on, &t == &s ? 0 : 1) << t.box;
        }
        for (const char* f : strut_fields) EXPECT_EQ(w<QWidget>(f)->isEnabled(), s.row != 3) << f;
        w<QAction>("actionCalculation")->trigger();
        QApplication::processEvents();
        for (const Switch& t : kSwitches) EXPECT_EQ(nelu52_data.*t.on, &t == &s ? 0 : 1) << t.box;
        EXPECT_EQ(Row_Text(win.get(), "urteil", s.row), QString::fromUtf8("nicht geführt"));
    }
}

// A switch's text is bold while it is checked: as the window opens on the
// example (every check on), after a click off and after a click on again.
TEST_F(WindowCheckSwitches, ATickedSwitchReadsBold)
{
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.box);
        QCheckBox* box = w<QCheckBox>(s.box);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isChecked());
        EXPECT_TRUE(box->font().bold());
        for (bool on : {false, true}) {
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
            ASSERT_EQ(box->isChecked(), on);
            EXPECT_EQ(box->font().bold(), on);
        }
    }
}

// The species buttons of sill and strut in the order of the timber kinds.
struct Member {
    const char* radios[NELU52_TIMBER_KIND_COUNT];
    const char* grades;
    int NELU52_DATA::*kind;
    int NELU52_DATA::*grade;
};
const Member kMembers[] = {
    {{"rb_holzart_NH_sw", "rb_holzart_LH_sw", "rb_holzart_BSH_EC_sw", "rb_holzart_BSH_DIN_sw"},
     "cb_holzguete_sw",
     &NELU52_DATA::holzart_sw,
     &NELU52_DATA::holzguete_sw},
    {{"rb_holzart_NH_st", "rb_holzart_LH_st", "rb_holzart_BSH_EC_st", "rb_holzart_BSH_DIN_st"},
     "cb_holzguete_st",
     &NELU52_DATA::holzart_st,
     &NELU52_DATA::holzguete_st},
};

using WindowGradeChoices = ExampleWindowFixture;

// For each member and kind the choice offers the grades the input file's
// reader takes for that kind, as many as it takes; each of them, chosen and
// saved, is read back from the file as the same kind and grade.
TEST_F(WindowGradeChoices, EveryGradeOfferedIsStoredAndReadBack)
{
    w<QGroupBox>("gb_holz_strebe")->setChecked(true); // the strut of its own timber
    for (const Member& m : kMembers) {
        QComboBox* grades = w<QComboBox>(m.grades);
        ASSERT_NE(grades, nullptr);
        for (int kind = 0; kind < NELU52_TIMBER_KIND_COUNT; ++kind) {
            SCOPED_TRACE(std::string(m.radios[kind]));
            QRadioButton* radio = w<QRadioButton>(m.radios[kind]);
            ASSERT_NE(radio, nullptr);
            QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(4, radio->height() / 2));
            ASSERT_TRUE(radio->isChecked());
            QStringList offered;
            for (int i = 0; i < grades->count(); ++i) offered << grades->itemText(i);
            EXPECT_EQ(offered, Nelu52_Grade_Names(kind));
            EXPECT_EQ(grades->count(), Nelu52_Grade_Count(kind));
            for (int i = 0; i < grades->count(); ++i) {
                grades->setCurrentIndex(i);
                ASSERT_TRUE(QMetaObject::invokeMethod(win.get(), "maske2data"));
                ASSERT_EQ(nelu52_data.write_file("grade.inp", nullptr, true), 0);
                NELU52_DATA read;
                EXPECT_EQ(read.read_file("grade.inp", nullptr), 0)
                    << grades->itemText(i).toStdString() << ": " << read.read_problems.join('\n').toStdString();
                EXPECT_EQ(read.*m.kind, kind) << i;
                EXPECT_EQ(read.*m.grade, i) << grades->itemText(i).toStdString();
            }
        }
    }
}

} // namespace

// With "Holzart Strebe wie Schwelle" the strut's panel shows the sill's
// timber, greyed; the strut's own timber that the file holds (LH D35 here,
// without k_h) is kept: a calculation and a save leave it as stored, and
// undoing the switch shows it again, as the run without a window keeps it.
TEST_F(WindowGradeChoices, AStrutGradeTheSwitchHidesSurvivesASave)
{
    std::string inp = kovtest::read_file(dir.file("VERSATZ_01.inp"));
    const std::string own = "1 3 0 1\n";
    ASSERT_EQ(inp.substr(inp.size() - 8), "0 5 1 1\n");
    inp.replace(inp.size() - 8, 8, own);
    ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.inp"), inp));
    open();
    EXPECT_FALSE(w<QGroupBox>("gb_holz_strebe")->isChecked());
    EXPECT_TRUE(w<QRadioButton>("rb_holzart_NH_st")->isChecked());
    EXPECT_EQ(w<QComboBox>("cb_holzguete_st")->currentIndex(), 5);
    ASSERT_TRUE(QMetaObject::invokeMethod(win.get(), "display_nachweise", Q_ARG(int, 1)));
    w<QAction>("actionDaten_sichern")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(kovtest::read_file(dir.file("VERSATZ_01.inp")), inp);
    EXPECT_EQ(nelu52_data.holzart_st, 1);
    EXPECT_EQ(nelu52_data.holzguete_st, 3);
    // Undone, the switch shows the strut's own timber as the file held it.
    w<QGroupBox>("gb_holz_strebe")->setChecked(true);
    QApplication::processEvents();
    EXPECT_TRUE(w<QRadioButton>("rb_holzart_LH_st")->isChecked());
    EXPECT_EQ(w<QComboBox>("cb_holzguete_st")->currentIndex(), 3);
    EXPECT_FALSE(w<QCheckBox>("cb_kh_st")->isChecked());
    EXPECT_EQ(nelu52_data.holzart_st, 1);
    EXPECT_EQ(nelu52_data.holzguete_st, 3);
    EXPECT_EQ(nelu52_data.mit_kh_st, 0);
}
