// The main window and the options dialog on a desktop with a dark colour scheme (Fusion with a
// dark palette): every text they show is measured as it is drawn, against the colour under it.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/gui/textcolours.h"
#include "base/kovmsg.h"
#include "example_window_fixture.h"
#include "nad/nadlist.h"
#include "platform/kovscript.h"

namespace {

// Relative luminance of a colour and the contrast ratio of two, as WCAG 2 defines them:
// (L1 + 0.05) / (L2 + 0.05), from 1 (alike) to 21 (black on white).
double Channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QRgb c)
{
    return 0.2126 * Channel(qRed(c)) + 0.7152 * Channel(qGreen(c)) + 0.0722 * Channel(qBlue(c));
}

double Contrast(QRgb a, QRgb b)
{
    double la = Luminance(a), lb = Luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

// A desktop with a dark colour scheme, as KDE's dark schemes give Qt programs: Fusion with light
// text on dark windows, fields and buttons. The style and palette before come back at the end.
class DarkDesktop {
public:
    DarkDesktop() : style_(QApplication::style()->objectName()), palette_(QApplication::palette())
    {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(Dark());
    }
    ~DarkDesktop()
    {
        QApplication::setStyle(style_);
        QApplication::setPalette(palette_);
    }
    DarkDesktop(const DarkDesktop&) = delete;
    DarkDesktop& operator=(const DarkDesktop&) = delete;

    static QPalette Dark()
    {
        const QColor window(0x31, 0x36, 0x3b), base(0x23, 0x26, 0x29), text(0xef, 0xf0, 0xf1);
        const QColor greyed(0xbc, 0xc0, 0xc4), highlight(0x3d, 0xae, 0xe9);
        QPalette p(window);
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QColor fore = g == QPalette::Disabled ? greyed : text;
            p.setColor(g, QPalette::Window, window);
            p.setColor(g, QPalette::Button, window);
            p.setColor(g, QPalette::Base, base);
            p.setColor(g, QPalette::AlternateBase, window);
            p.setColor(g, QPalette::ToolTipBase, window);
            p.setColor(g, QPalette::WindowText, fore);
            p.setColor(g, QPalette::Text, fore);
            p.setColor(g, QPalette::ButtonText, fore);
            p.setColor(g, QPalette::ToolTipText, text);
            p.setColor(g, QPalette::BrightText, Qt::white);
            p.setColor(g, QPalette::Highlight, highlight);
            p.setColor(g, QPalette::HighlightedText, text);
            p.setColor(g, QPalette::Link, highlight);
            p.setColor(g, QPalette::PlaceholderText, greyed);
        }
        return p;
    }

private:
    QString style_;
    QPalette palette_;
};

// A text as drawn: where it stands, its colour, the colour under it and their contrast.
struct Drawn {
    std::string what;
    QRect where;
    QRgb text = 0;
    QRgb ground = 0;
    double contrast = 1.0;
};

// The text in the rectangle r of an image that shows nothing else there: the most frequent
// colour is its background, the pixel farthest from it in contrast its colour (a letter's stem
// is drawn in the text's colour; its edges, mixed with the background, come closer).
Drawn Measure(const QImage& image, const QRect& r, const std::string& what)
{
    Drawn d;
    d.what = what;
    d.where = r;
    QHash<QRgb, int> count;
    const QRect in = r & image.rect();
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x) ++count[image.pixel(x, y) | 0xff000000u];
    int most = 0;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            d.ground = it.key();
        }
    d.text = d.ground;
    for (auto it = count.cbegin(); it != count.cend(); ++it) {
        const double c = Contrast(it.key(), d.ground);
        if (c > d.contrast) {
            d.contrast = c;
            d.text = it.key();
        }
    }
    return d;
}

std::string Name_Of(const QWidget* w, const QString& text)
{
    return (w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString()) +
           " \"" + text.simplified().toStdString() + "\"";
}

// A rectangle of widget w in the coordinates of top, cut to what of w is on the screen.
QRect On_Top(QWidget* top, QWidget* w, const QRect& r)
{
    // A text the scroll area shows only in part is not shown yet: the user scrolls to it.
    if (r.isEmpty() || !w->visibleRegion().contains(r)) return QRect();
    const QRect t(w->mapTo(top, r.topLeft()), r.size());
    for (QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (!QRect(p->mapTo(top, QPoint(0, 0)), p->size()).contains(t)) return QRect();
    return top->rect().contains(t) ? t : QRect();
}

QString Plain(const QString& text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// The rectangles of top that hold the letters of one text each and nothing else drawn but their
// background: labels, the captions of buttons, check boxes, radio buttons and group boxes, the
// tabs, the texts of choices and fields, the load table's cells and headers.
std::vector<std::pair<std::string, QRect>> Text_Places(QWidget* top)
{
    std::vector<std::pair<std::string, QRect>> places;
    auto add = [&](QWidget* w, const QString& text, const QRect& r) {
        const QRect t = On_Top(top, w, r);
        if (!t.isEmpty() && !Plain(text).trimmed().isEmpty()) places.emplace_back(Name_Of(w, Plain(text)), t);
    };
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        QStyle* s = w->style();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (!l->pixmap(Qt::ReturnByValue).isNull()) continue;
            add(l, l->text(), l->contentsRect());
        } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
            QStyleOptionButton o;
            o.initFrom(b);
            o.text = b->text();
            add(b, b->text(), s->subElementRect(QStyle::SE_CheckBoxContents, &o, b));
        } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            QStyleOptionButton o;
            o.initFrom(r);
            o.text = r->text();
            add(r, r->text(), s->subElementRect(QStyle::SE_RadioButtonContents, &o, r));
        } else if (auto* p = qobject_cast<QPushButton*>(w)) {
            QStyleOptionButton o;
            o.initFrom(p);
            o.text = p->text();
            o.icon = p->icon();
            o.iconSize = p->iconSize();
            QRect r2 = s->subElementRect(QStyle::SE_PushButtonContents, &o, p);
            if (!p->icon().isNull()) {
                // The icon stands left of the text, the two centred together.
                const QSize icon = p->icon().actualSize(p->iconSize());
                const int text =
                    p->fontMetrics().boundingRect(r2, Qt::AlignCenter | Qt::TextShowMnemonic, p->text()).width();
                const int left = r2.x() + (r2.width() - (icon.width() + 4 + text)) / 2 + icon.width() + 4;
                r2.setLeft(left);
            }
            add(p, p->text(), r2);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            QStyleOptionGroupBox o;
            o.initFrom(g);
            o.text = g->title();
            o.lineWidth = 1;
            o.textAlignment = g->alignment();
            o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            if (g->isCheckable()) o.subControls |= QStyle::SC_GroupBoxCheckBox;
            o.features = g->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
            add(g, g->title(), s->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g));
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox o;
            o.initFrom(c);
            o.currentText = c->currentText();
            o.editable = c->isEditable();
            o.frame = c->hasFrame();
            add(c, c->currentText(), s->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c));
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const int inset = qobject_cast<QAbstractSpinBox*>(e->parentWidget()) ? 1 : 3;
            add(e, e->text(), e->rect().adjusted(inset, inset, -inset, -inset));
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i) {
                QStyleOptionTab o;
                o.initFrom(t);
                o.rect = t->tabRect(i);
                o.text = t->tabText(i);
                o.icon = t->tabIcon(i);
                o.iconSize = t->iconSize();
                o.shape = t->shape();
                if (i == t->currentIndex()) o.state |= QStyle::State_Selected;
                add(t, t->tabText(i), s->subElementRect(QStyle::SE_TabBarTabText, &o, t));
            }
        } else if (auto* v = qobject_cast<QTableView*>(w)) {
            const QAbstractItemModel* m = v->model();
            for (int row = 0; row < m->rowCount(); ++row)
                for (int col = 0; col < m->columnCount(); ++col) {
                    const QModelIndex i = m->index(row, col);
                    // The delete cell shows a picture alone.
                    if (!i.data().isValid() || i.data().toString().isEmpty()) continue;
                    add(v->viewport(), QStringLiteral("cell %1,%2").arg(row).arg(col),
                        v->visualRect(i).adjusted(3, 2, -3, -2));
                }
        }
    }
    return places;
}

// Whether the row y of the image between x0 and x1 is a border line: nearly all of it away from
// ground (more than a shade of a gradient), which no row through letters is.
bool Line_Row(const QImage& image, int y, int x0, int x1, QRgb ground)
{
    int off = 0;
    for (int x = x0; x <= x1; ++x) off += Contrast(image.pixel(x, y), ground) > 1.15;
    return off * 20 >= (x1 - x0 + 1) * 19;
}

// The rows of the cells in the column x0..x1 of a header (from top to bottom): the runs of rows
// between its border lines.
std::vector<std::pair<int, int>> Header_Rows(const QImage& image, int x0, int x1, int top, int bottom)
{
    const Drawn column = Measure(image, QRect(QPoint(x0, top), QPoint(x1, bottom)), "");
    std::vector<std::pair<int, int>> runs;
    int start = -1;
    for (int y = top; y <= bottom + 1; ++y) {
        const bool line = y > bottom || Line_Row(image, y, x0, x1, column.ground);
        if (!line && start < 0) start = y;
        if (line && start >= 0) {
            if (y - start >= 4) runs.emplace_back(start, y - 1);
            start = -1;
        }
    }
    return runs;
}

// The texts of the load table's two-level header: each top cell across the columns below it,
// each column's own cell below (or the whole height where a column has one level).
std::vector<Drawn> Header_Texts(QWidget* top, const QImage& image, QTableView* table)
{
    std::vector<Drawn> all;
    const QStandardItemModel* tree = top->findChild<QStandardItemModel*>(QStringLiteral("model_header"));
    QHeaderView* header = table->horizontalHeader();
    if (!tree || !header->isVisible()) return all;
    const QPoint at = header->mapTo(top, QPoint(0, 0));
    const int y0 = at.y() + 2, y1 = at.y() + header->height() - 3;
    int section = 0;
    for (int c = 0; c < tree->columnCount(); ++c) {
        const QStandardItem* cell = tree->item(0, c);
        const int leaves = std::max(1, cell->columnCount());
        const int left = at.x() + header->sectionViewportPosition(section) + 3;
        int right = left;
        for (int l = 0; l < leaves; ++l) {
            const int x0 = at.x() + header->sectionViewportPosition(section + l) + 3;
            const int x1 = x0 + header->sectionSize(section + l) - 7;
            right = x1;
            const auto rows = Header_Rows(image, x0, x1, y0, y1);
            if (rows.empty()) continue;
            if (cell->columnCount() == 0) {
                if (!cell->text().trimmed().isEmpty())
                    all.push_back(Measure(image, QRect(QPoint(x0, rows.front().first), QPoint(x1, rows.back().second)),
                                          "header \"" + cell->text().simplified().toStdString() + "\""));
            } else {
                all.push_back(Measure(image, QRect(QPoint(x0, rows.back().first), QPoint(x1, rows.back().second)),
                                      "header \"" + cell->child(0, l)->text().simplified().toStdString() + "\""));
            }
        }
        if (cell->columnCount() > 0) {
            const auto rows = Header_Rows(image, left, left + header->sectionSize(section) - 7, y0, y1);
            if (!rows.empty())
                all.push_back(Measure(image,
                                      QRect(QPoint(left, rows.front().first), QPoint(right, rows.front().second)),
                                      "header \"" + cell->text().simplified().toStdString() + "\""));
        }
        section += leaves;
    }
    return all;
}

// Every text that top shows as it is drawn now (with no focus, whose frame and cursor would
// stand among the letters).
std::vector<Drawn> Measure_All(QWidget* top)
{
    if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
    QApplication::processEvents();
    const QImage image = top->grab().toImage();
    std::vector<Drawn> all;
    for (const auto& p : Text_Places(top)) all.push_back(Measure(image, p.second, p.first));
    for (QTableView* v : top->findChildren<QTableView*>())
        if (v->isVisible())
            for (const Drawn& d : Header_Texts(top, image, v)) all.push_back(d);
    return all;
}

std::string Hex(QRgb c) { return QColor(c).name().toStdString(); }

// Every text of top reads (WCAG 2: at least 4.5 : 1 to its background); at least least of them
// were found (a search that found nothing would pass).
void Expect_All_Read(QWidget* top, size_t least, const char* state)
{
    SCOPED_TRACE(state);
    const std::vector<Drawn> all = Measure_All(top);
    EXPECT_GE(all.size(), least);
    for (const Drawn& d : all)
        EXPECT_GE(d.contrast, 4.5) << d.what << ": " << Hex(d.text) << " on " << Hex(d.ground) << " at " << d.where.x()
                                   << "," << d.where.y();
}

void Save(QWidget* top, const char* name)
{
    const QString dir = QString::fromLatin1(KOV_BINARY_DIR) + "/test-artefacts";
    QDir().mkpath(dir);
    top->grab().save(dir + "/" + QString::fromLatin1(name) + ".png", "PNG");
}

TEST(TextContrast, RatiosAndReadableColours)
{
    wintest::Ensure_App();
    // Black on white is 21 : 1; #767676 is the lightest grey that reads on white (4.54 : 1),
    // #777777 is not (4.48 : 1).
    EXPECT_NEAR(Nelu52_Contrast(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(Nelu52_Contrast(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.005);
    EXPECT_NEAR(Nelu52_Contrast(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.005);
    EXPECT_NEAR(Nelu52_Contrast(Qt::white, QColor(0x77, 0x77, 0x77)), 4.48, 0.005);

    const struct {
        QColor wanted, ground;
        bool kept;
    } cases[] = {
        {QColor(0x00, 0x64, 0x00), QColor(188, 255, 207), true},     // the verdict's green on the OK colour: 6.50
        {QColor(0xcc, 0x00, 0x00), QColor(255, 153, 153), false},    // red on the failure colour: 2.88
        {QColor(0x00, 0x64, 0x00), QColor(255, 153, 153), false},    // green on the failure colour: 3.65
        {QColor(0x00, 0x64, 0x00), QColor(0x14, 0x3d, 0x14), false}, // green on a dark green
        {QColor(0xef, 0xf0, 0xf1), QColor(225, 225, 225), false},    // a dark scheme's text on the window's grey
        {QColor(0xa0, 0xa4, 0xa8), QColor(0x20, 0x20, 0x20), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted.name().toStdString() + " on " + c.ground.name().toStdString());
        const QColor r = Nelu52_Readable(c.wanted, c.ground);
        EXPECT_GE(Nelu52_Contrast(r, c.ground), 4.5);
        EXPECT_EQ(r == c.wanted, c.kept);
        // Taken toward black on a light ground, toward white on a dark one, keeping the hue.
        if (!c.kept && c.wanted.hsvSaturation() > 128) {
            EXPECT_EQ(r.hue(), c.wanted.hue()) << r.name().toStdString();
        }
    }
    // Plain text: the desktop's colour where it reads, else black or white.
    EXPECT_EQ(Nelu52_Plain_Text(QColor(0xef, 0xf0, 0xf1), QColor(225, 225, 225)), QColor(Qt::black));
    EXPECT_EQ(Nelu52_Plain_Text(QColor(Qt::black), QColor(0x20, 0x20, 0x20)), QColor(Qt::white));
    EXPECT_EQ(Nelu52_Plain_Text(QColor(0xef, 0xf0, 0xf1), QColor(0x20, 0x20, 0x20)), QColor(0xef, 0xf0, 0xf1));
    EXPECT_EQ(Nelu52_Plain_Text(QColor(Qt::black), QColor(225, 225, 225)), QColor(Qt::black));
}

class DarkDesktopTest : public wintest::ExampleWindowFixture {
protected:
    // The window again, on the dark desktop, as wide and high as a laptop's screen gives it.
    void open_dark()
    {
        win.reset();
        dark = std::make_unique<DarkDesktop>();
        open();
        ASSERT_TRUE(QMetaObject::invokeMethod(win.get(), "fit_window", Q_ARG(QRect, QRect(0, 0, 1366, 768))));
        QApplication::processEvents();
    }
    void TearDown() override
    {
        win.reset();
        dark.reset();
        ExampleWindowFixture::TearDown();
    }
    // Both pages of the form, each measured.
    void expect_window_reads(const char* state)
    {
        QTabWidget* tabs = w<QTabWidget>("tabWidget");
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);

            Expect_All_Read(win.get(), 40, (std::string(state) + ", page " + std::to_string(page)).c_str());
        }
        tabs->setCurrentIndex(0);
    }
    void calculate()
    {
        w<QAction>("actionCalculation")->trigger();
        QApplication::processEvents();
    }
    // b = 40 mm, typed: the step joint is no longer met.
    void make_it_fail()
    {
        QSpinBox* b = w<QSpinBox>("ed_Balken_b");
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, "40");
        QTest::keyClick(b, Qt::Key_Return);
        calculate();
        ASSERT_EQ(w<QLabel>("erg_urteil_0")->text(), QString::fromUtf8("nicht erfüllt"));
    }
    // A colour chosen with one of the options dialog's buttons.
    void choose_colour(const char* button, const char* colour)
    {
        w<QAction>("actionEinstellungen")->trigger();
        QDialog* options = win->findChild<QDialog*>(QStringLiteral("OptionsDialog"));
        ASSERT_NE(options, nullptr);
        Kov_Script_Push("qcolordialog", 0, colour);
        options->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        options->reject();
        QApplication::processEvents();
    }

    std::unique_ptr<DarkDesktop> dark;
};

// The form, the checks and the results: before and after a calculation, with a check switched
// off, and with checks that are not met.
TEST_F(DarkDesktopTest, EveryTextOfTheWindowReads)
{
    open_dark();
    expect_window_reads("not calculated");
    calculate();
    ASSERT_EQ(w<QLabel>("erg_prozent_0")->text(), QString::fromUtf8("82,37 %"));
    Save(win.get(), "mainwindow_dark");
    expect_window_reads("met");
    w<QCheckBox>("cb_Strebe")->click();
    calculate();
    ASSERT_EQ(w<QLabel>("erg_urteil_3")->text(), QString::fromUtf8(NELU52_NOT_MADE));
    expect_window_reads("a check switched off");
    w<QCheckBox>("cb_Strebe")->click();
    make_it_fail();
    Save(win.get(), "mainwindow_dark_failed");
    expect_window_reads("not met");
}

// Dark colours chosen for the window, the results and the table's headers: the texts on them
// turn light, the verdicts keep their green and red.
TEST_F(DarkDesktopTest, TextsReadOnDarkChosenColours)
{
    open_dark();
    choose_colour("pb_color_hintergrund", "#202428");
    choose_colour("pb_color_erg_ok", "#143d14");
    choose_colour("pb_color_erg_fehler", "#4d1010");
    choose_colour("pb_color_header", "#303030");
    calculate();
    Save(win.get(), "mainwindow_dark_colours");
    expect_window_reads("met, dark colours");
    const QColor green = w<QLabel>("erg_urteil_0")->palette().color(QPalette::WindowText);
    EXPECT_GT(green.green(), green.red()) << green.name().toStdString();
    make_it_fail();
    Save(win.get(), "mainwindow_dark_colours_failed");
    expect_window_reads("not met, dark colours");
    const QColor red = w<QLabel>("erg_urteil_0")->palette().color(QPalette::WindowText);
    EXPECT_GT(red.red(), red.green()) << red.name().toStdString();
}

TEST_F(DarkDesktopTest, EveryTextOfTheOptionsDialogReads)
{
    open_dark();
    w<QAction>("actionEinstellungen")->trigger();
    QDialog* options = win->findChild<QDialog*>(QStringLiteral("OptionsDialog"));
    ASSERT_NE(options, nullptr);
    // Whole, as on a laptop's screen (the tests' screen is lower than the dialog).
    ASSERT_TRUE(QMetaObject::invokeMethod(options, "fit_to_screen", Q_ARG(QRect, QRect(0, 0, 1366, 768))));
    QApplication::processEvents();
    Save(options, "options_dark");
    Expect_All_Read(options, 16, "options");
    // The "Grafik drucken" group switched off greys its texts; they still read.
    options->findChild<QGroupBox*>(QStringLiteral("gb_grafik"))->setChecked(false);
    Expect_All_Read(options, 16, "options, no graphic");
    options->reject();
}

// The note that the results use the recommended values instead of the position's annex.
TEST_F(DarkDesktopTest, TheAnnexNoteReads)
{
    std::filesystem::remove(dir.root() + "/data/NAD/Deutschland.NAD");
    Nad_Reset_Annex_State();
    Msg_Reset();
    open_dark();
    calculate();
    QLabel* note = w<QLabel>("erg_anhang");
    ASSERT_TRUE(note->isVisible());
    expect_window_reads("annex note");
    Nad_Reset_Annex_State();
}

} // namespace

namespace {

// A dark scheme whose greyed texts are dim, as many are (Breeze Dark greys a disabled text to
// #6e7175): what is drawn greyed does not read there.
QPalette Dim_Greyed_Dark()
{
    QPalette p = DarkDesktop::Dark();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x6e, 0x71, 0x75));
    return p;
}

} // namespace

// k_mod of the load table is what the calculation uses: where it is not typed (every class but
// "frei") it is not editable, and it reads as the forces beside it do, at least 4.5 : 1 as drawn,
// on a light desktop and on a dark one (before, it was drawn as disabled text: #bebebe on white,
// 1.86 : 1, and 2.8 : 1 on a dark scheme).
TEST_F(DarkDesktopTest, TheKmodOfTheLoadTableReads)
{
    for (const bool dark_scheme : {false, true}) {
        SCOPED_TRACE(dark_scheme ? "dark" : "light");
        if (dark_scheme) {
            open_dark();
            QApplication::setPalette(Dim_Greyed_Dark());
        } else {
            open();
            ASSERT_TRUE(QMetaObject::invokeMethod(win.get(), "fit_window", Q_ARG(QRect, QRect(0, 0, 1366, 768))));
        }
        // The third combination typed as "frei": its k_mod is the user's.
        QStandardItemModel* m = w<QStandardItemModel>("model_lasten");
        ASSERT_EQ(m->rowCount(), 3);
        m->item(2, 5)->setData(QStringLiteral("frei"), Qt::EditRole);
        m->item(2, 6)->setData(0.75, Qt::EditRole);
        w<QTabWidget>("tabWidget")->setCurrentIndex(1);
        if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
        QApplication::processEvents();
        Save(win.get(), dark_scheme ? "loadtable_kmod_dark" : "loadtable_kmod_light");
        const QImage image = win->grab().toImage();
        QTableView* table = w<QTableView>("tv_lasten");
        for (int r = 0; r < m->rowCount(); ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(m->item(r, 6)->isEditable(), r == 2);
            for (const int column : {1, 6}) {
                const QRect cell = On_Top(win.get(), table->viewport(),
                                          table->visualRect(table->model()->index(r, column)).adjusted(3, 2, -3, -2));
                ASSERT_FALSE(cell.isEmpty()) << "column " << column << " not in view";
                const Drawn d = Measure(image, cell, "");
                EXPECT_GE(d.contrast, 4.5) << "column " << column << ": " << Hex(d.text) << " on " << Hex(d.ground);
            }
        }
        win.reset();
        dark.reset();
    }
}
