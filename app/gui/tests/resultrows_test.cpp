// Tests of the results column's rows after a calculation with a load far beyond its range: a
// percentage too long for its row keeps its magnitude (its exponent and its unit) and says that
// it shows less than the value, and a reason names its numbers with the window's decimal comma.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/gui/mainwindowapi.h"
#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "app/tests/app_fixture.h"
#include "example_window_fixture.h"
#include "nad/nadfile.h"
#include "nad/nadlist.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"

namespace {

class ResultRowsTest : public wintest::ExampleWindowFixture {
protected:
    // The example position with this strut force in its first combination, opened and calculated.
    void calculate_with_strut_force(const char* force)
    {
        std::string input = kovtest::read_file(dir.file("VERSATZ_01.inp"));
        input.replace(input.find("18.5 0 1.2 6.5"), 4, force);
        ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.inp"), input));
        open();
        w<QAction>("actionCalculation")->trigger();
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
    }
};

// The mantissa and exponent a number's text shows ("≈2,94e+100 %": 2.94 and 100).
bool read_shown(const QString& shown, double* mantissa, int* exponent)
{
    static const QRegularExpression form(QStringLiteral("^\u2248?(-?[0-9]+(?:,[0-9]+)?)\u2026?e([+-][0-9]+) %$"));
    const QRegularExpressionMatch m = form.match(shown);
    if (!m.hasMatch()) return false;
    *mantissa = QString(m.captured(1)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    *exponent = m.captured(2).toInt();
    return true;
}

// After F9 with 1e100 kN of the strut the percentages of its checks are some 1e100 (the step
// joint's 2,941635038540104e+100 %): every result row too narrow for its whole percentage shows
// it with its exponent and " %", within its room, marked "≈" or "…" where it shows less than the
// value, and true to it. (Before, the row read "2,941635…", about 2.9 %.)
TEST_F(ResultRowsTest, APercentageTooLongForItsRowKeepsItsExponent)
{
    calculate_with_strut_force("1e+100");
    int cut = 0;
    for (QLabel* l : win->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^erg_prozent_")))) {
        const QString whole = l->text();
        if (!whole.endsWith(QStringLiteral(" %"))) continue;
        const QString shown = Nelu52_Cut_Label_Shown(l);
        SCOPED_TRACE(whole.toStdString() + " shown as " + shown.toStdString());
        if (l->fontMetrics().horizontalAdvance(whole) <= l->contentsRect().width()) {
            EXPECT_EQ(shown, whole);
            continue;
        }
        ++cut;
        EXPECT_LE(l->fontMetrics().horizontalAdvance(shown), l->contentsRect().width());
        const double value =
            QString(whole).remove(QStringLiteral(" %")).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        double mantissa = 0.0;
        int exponent = 0;
        ASSERT_TRUE(read_shown(shown, &mantissa, &exponent));
        EXPECT_GE(exponent, 99);
        // The shown number within a unit of its last shown place of the value; marked where not
        // the value itself.
        const QString digits = shown.mid(0, shown.indexOf(QLatin1Char('e')));
        const int places = digits.contains(QLatin1Char(',')) ? digits.size() - digits.indexOf(QLatin1Char(',')) - 1 -
                                                                   (digits.endsWith(QChar(0x2026)) ? 1 : 0)
                                                             : 0;
        const double read = mantissa * std::pow(10.0, exponent);
        EXPECT_LE(std::fabs(read - value), std::pow(10.0, exponent - places) * (1 + 1e-12));
        if (read != value) EXPECT_TRUE(shown.startsWith(QChar(0x2248)) || shown.contains(QChar(0x2026)));
    }
    EXPECT_GT(cut, 0);
}

// After F9 with the largest double of the strut, the rows of the checks it makes beyond the range
// of numbers name it with the window's decimal comma, as every number the window shows (before:
// "N_d der Strebe = 1.7976931348623157e+308 kN" with a point).
TEST_F(ResultRowsTest, AReasonInTheResultRowsNamesItsNumbersWithADecimalComma)
{
    calculate_with_strut_force("1.7976931348623157e+308");
    int named = 0;
    static const QRegularExpression point(QStringLiteral("[0-9]\\.[0-9]"));
    for (QLabel* l : win->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^erg_name_")))) {
        // The reason is broken into lines at blanks.
        const QString text = QString(l->text()).replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (!text.contains(QStringLiteral("nicht berechenbar"))) continue;
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(text.contains(point));
        if (text.contains(QStringLiteral("N_d der Strebe = 1,7976931348623157e+308 kN"))) ++named;
    }
    EXPECT_GT(named, 0);
}

// The user's annex name with solid timber's gamma_M gamma, written as path.
bool write_user_annex(const std::string& path, const char* name, double gamma)
{
    NadRecord annex = apptest::User_Annex(name, 1);
    annex.ec5.gamma_m_solid = gamma;
    return Nad_Write_File_Replacing(path.c_str(), &annex) == 1;
}

// The example position naming the user's annex "Mein", calculated; then another program changes
// that annex's γ_M, and "Daten sichern" tells it: the results on screen were calculated with the
// annex as it no longer stands, and the results' frame says they are not current (before the
// save they were). A save that tells nothing leaves them current.
TEST(AnnexToldOnSave, TheResultsOfTheOldAnnexAreMarkedNotCurrent)
{
    wintest::Ensure_App();
    for (const bool changed : {true, false}) {
        SCOPED_TRACE(changed ? "annex changed meanwhile" : "annex as read");
        apptest::Workdir dir;
        for (const char* f : {"VERSATZ_01.inp", "VERSATZ_01.txt"})
            std::filesystem::copy_file(std::string(KOV_SOURCE_DIR) + "/example/" + f, dir.file(f));
        ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.nad"), "\n\nACTIV_NADNAME\n\xAEMein\xAF\n0\n"));
        const std::string nads = dir.root() + "/dram/NADS";
        std::filesystem::create_directories(nads);
        ASSERT_TRUE(write_user_annex(nads + "/1.NAD", "Mein", 1.3));
        ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
        Nad_Reset_Annex_State();
        Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
        nelu52_data.set_defaults();
        std::unique_ptr<QMainWindow> win(Nelu52_New_Main_Window());
        win->show();
        QApplication::processEvents();
        win->findChild<QAction*>("actionCalculation")->trigger();
        QApplication::processEvents();
        QLabel* status = win->findChild<QLabel*>("erg_status");
        ASSERT_NE(status, nullptr);
        ASSERT_FALSE(status->isVisibleTo(win.get()) && !status->text().isEmpty()) << status->text().toStdString();
        if (changed) ASSERT_TRUE(write_user_annex(nads + "/1.NAD", "Mein", 1.56));
        Kov_Script_Reset();
        win->findChild<QAction*>("actionDaten_sichern")->trigger();
        QApplication::processEvents();
        const std::string told = Kov_Script_Log_Text();
        EXPECT_EQ(told.find("Anwendungsdokument ge\xC3\xA4ndert") != std::string::npos, changed) << told;
        if (changed) {
            EXPECT_TRUE(status->isVisibleTo(win.get()));
            EXPECT_EQ(status->text(), QString::fromUtf8("nicht aktuell – Berechnung durchführen"));
        } else {
            EXPECT_TRUE(!status->isVisibleTo(win.get()) || status->text().isEmpty()) << status->text().toStdString();
        }
        win.reset();
        Nad_Reset_Annex_State();
        Kov_Set_Ui_Mode(-1);
    }
}

} // namespace
