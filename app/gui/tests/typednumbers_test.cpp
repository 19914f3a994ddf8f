// Tests of a number typed over a stored one that is almost the same: typed key by key into the
// load table's cell editor and into the form's fields, ended by Return and by Tab, the number
// typed is the one stored, computed with and written by "Daten sichern", whatever Qt's loose
// comparison of doubles thinks of the two; and the text an editor shows for a stored value is
// taken back as that value.
#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/gui/zorvspinbox.h"
#include "example_window_fixture.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"

namespace {

std::vector<std::string> split(const std::string& s, char by)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, by)) parts.push_back(part);
    return parts;
}

std::string join(const std::vector<std::string>& parts, char by)
{
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i) s += (i ? std::string(1, by) : std::string()) + parts[i];
    return s;
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Where a number stands in the example's input file: its line (from 0) and its place there.
struct Place {
    int line;
    int token;
};

const Place LINE_GEOMETRY_GAMMA = {2, 6};
const Place LINE_GEOMETRY_B = {2, 0};
// The first combination's forces and k_mod (line 5: N_d strut, N_d, M_d, V_d of the sill, ...,
// the class, k_mod).
const Place LK1_ND_STREBE = {5, 0};
const Place LK1_ND = {5, 1};
const Place LK1_KLED = {5, 7};
const Place LK1_KMOD = {5, 8};

class TypedNumberTest : public wintest::ExampleWindowFixture {
protected:
    std::string input() { return dir.file("VERSATZ_01.inp"); }
    std::string token(const Place& p)
    {
        const std::vector<std::string> lines = split(kovtest::read_file(input()), '\n');
        if (p.line >= int(lines.size())) return std::string();
        const std::vector<std::string> tokens = split(lines[p.line], ' ');
        return p.token < int(tokens.size()) ? tokens[p.token] : std::string();
    }
    // The example's input with the numbers at these places replaced by these texts.
    void store(const std::vector<std::pair<Place, std::string>>& numbers)
    {
        std::vector<std::string> lines = split(kovtest::read_file(input()), '\n');
        for (const auto& n : numbers) {
            std::vector<std::string> tokens = split(lines[n.first.line], ' ');
            tokens[n.first.token] = n.second;
            lines[n.first.line] = join(tokens, ' ');
        }
        std::string bytes = join(lines, '\n') + "\n";
        ASSERT_TRUE(kovtest::write_file(input(), bytes));
    }
    // The load table's cell opened with F2 as a person opens it; its editor.
    ZORVSpinBox* edit_cell(int column)
    {
        w<QTabWidget>("tabWidget")->setCurrentIndex(1);
        QApplication::processEvents();
        QTableView* tv = w<QTableView>("tv_lasten");
        QApplication::setActiveWindow(win.get());
        tv->setFocus();
        tv->setCurrentIndex(tv->model()->index(0, column));
        QTest::keyClick(tv, Qt::Key_F2);
        QApplication::processEvents();
        for (ZORVSpinBox* e : tv->viewport()->findChildren<ZORVSpinBox*>())
            if (e->isVisible()) return e;
        return nullptr;
    }
    void close_cell_editors()
    {
        QTableView* tv = w<QTableView>("tv_lasten");
        for (ZORVSpinBox* open : tv->viewport()->findChildren<ZORVSpinBox*>())
            QMetaObject::invokeMethod(tv, "closeEditor", Q_ARG(QWidget*, open),
                                      Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QAbstractSpinBox* focus_field(const char* name)
    {
        w<QTabWidget>("tabWidget")->setCurrentIndex(0);
        QApplication::processEvents();
        QAbstractSpinBox* f = w<QAbstractSpinBox>(name);
        f->setFocus();
        return f;
    }
    // The value the window computes with: the cell's or the field's.
    double held(const char* field, int column)
    {
        if (!field) return w<QStandardItemModel>("model_lasten")->item(0, column)->data(Qt::EditRole).toDouble();
        if (auto* z = qobject_cast<ZORVSpinBox*>(w<QWidget>(field))) return z->number();
        return w<WholeSpinBox>(field)->number();
    }
};

// Each stored number typed over with the almost equal one, in a cell of the load table and in a
// field of the form, ended by Return and by Tab: the typed number is held, computed with and
// saved (the file's text of it byte for byte), and no refusal is told; the text the editor shows
// for a k_mod of four decimals in its column of three ("0,6555"), typed back as it stands, is
// taken as that k_mod. (Before, the cell kept 2.67500000000001 and the save wrote it, since
// Qt 5 compares doubles loosely, and "0,6555" was refused as having too many decimals.)
TEST_F(TypedNumberTest, ATypedNumberWhoseBitsDifferIsStoredAndSaved)
{
    const struct {
        int round; // the cases of a round are stored in one file and typed in one window
        Place place;
        const char* stored;
        const char* field; // nullptr: the load table's cell of the column
        int column;
        const char* typed;
        double taken;
        const char* saved;
    } cases[] = {
        {0, LK1_ND_STREBE, "2.67500000000001", nullptr, 1, "2,675", 2.675, "2.675"},
        {0, LK1_ND, "0.30000000000000004", nullptr, 2, "0,3", 0.3, "0.3"},
        {0, LK1_KMOD, "1.10000000000001", nullptr, 6, "1,1", 1.1, "1.1"},
        {0, LINE_GEOMETRY_GAMMA, "80.00000000000001", "ed_gamma", 0, "80", 80, "80"},
        {0, LINE_GEOMETRY_B, "140.0000000001", "ed_Balken_b", 0, "140", 140, "140"},
        {1, LK1_ND_STREBE, "9999.0000000001", nullptr, 1, "9999", 9999, "9999"},
        {1, LK1_KMOD, "0.6555", nullptr, 6, "0,6555", 0.6555, "0.6555"},
        {1, LINE_GEOMETRY_GAMMA, "44.999999995", "ed_gamma", 0, "45", 45, "45"},
        {2, LK1_ND_STREBE, "-9999.0000000001", nullptr, 1, "-9999", -9999, "-9999"},
    };
    const std::string example = kovtest::read_file(input());
    for (int round = 0; round < 3; ++round) {
        for (Qt::Key end : {Qt::Key_Return, Qt::Key_Tab}) {
            SCOPED_TRACE(std::to_string(round) + (end == Qt::Key_Return ? " Return" : " Tab"));
            ASSERT_TRUE(kovtest::write_file(input(), example));
            // LK 1 is a "frei" combination, whose k_mod is typed.
            std::vector<std::pair<Place, std::string>> stored{{LK1_KLED, "8"}};
            for (const auto& c : cases)
                if (c.round == round) stored.push_back({c.place, c.stored});
            store(stored);
            open();
            for (const auto& c : cases) {
                if (c.round != round) continue;
                SCOPED_TRACE(std::string(c.stored) + " -> " + c.typed);
                ASSERT_TRUE(same_bits(held(c.field, c.column), std::strtod(c.stored, nullptr)))
                    << held(c.field, c.column);
                Kov_Script_Reset();
                QAbstractSpinBox* editor = c.field ? focus_field(c.field) : edit_cell(c.column);
                ASSERT_NE(editor, nullptr);
                editor->selectAll();
                QTest::keyClick(editor, Qt::Key_Delete);
                QTest::keyClicks(editor, QString::fromUtf8(c.typed));
                EXPECT_EQ(editor->findChild<QLineEdit*>()->text(), QString::fromUtf8(c.typed));
                QTest::keyClick(editor, end);
                QApplication::processEvents();
                QApplication::processEvents();
                EXPECT_FALSE(QString::fromUtf8(Kov_Script_Log_Text()).contains(QStringLiteral("nicht übernommen")))
                    << Kov_Script_Log_Text();
                EXPECT_TRUE(same_bits(held(c.field, c.column), c.taken))
                    << held(c.field, c.column) << " held, " << c.taken << " typed";
                // An editor that Tab opened on the next cell is closed unchanged.
                close_cell_editors();
            }
            w<QAction>("actionDaten_sichern")->trigger();
            QApplication::processEvents();
            for (const auto& c : cases)
                if (c.round == round) EXPECT_EQ(token(c.place), c.saved) << c.stored;
            win.reset();
            QApplication::processEvents();
        }
    }
}

} // namespace
