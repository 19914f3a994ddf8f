// The list viewer: its window over the pages (on the tests' screen and on a
// virtual display of 1366 x 768), and printing without a printer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <string>

#include "platform/gui/oliviewer.h"
#include "platform/kovhost.h"
#include "platform/kovscript.h"
#include "platform/tests/olilist_fixture.h"
#include "test_support/kovtestutil.h"
#include "test_support/runtool.h"
#include "test_support/xvfb.h"

TEST(OliViewer, WindowShowsThePages)
{
    ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    const std::string path = kovtest::artefact_dir("oliviewer") + "/viewer.oli";
    std::string text = olitest::kList;
    for (int k = 0; k < 150; ++k) text += "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n Zeile\n#END_OF_TEXT\n";
    ASSERT_TRUE(kovtest::write_file(path, text));
    QWidget* w = Oli_Open_Viewer(path);
    ASSERT_NE(w, nullptr);
    QSpinBox* spin = w->findChild<QSpinBox*>();
    ASSERT_NE(spin, nullptr);
    EXPECT_GE(spin->maximum(), 2);
    spin->setValue(2);
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    // Shown again, the list replaces its window.
    QPointer<QWidget> first(w);
    QWidget* again = Oli_Open_Viewer(path);
    ASSERT_NE(again, nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    again->close();
    QApplication::processEvents();
    // The batch form writes its PDF beside the list under this name.
    EXPECT_EQ(Oli_Pdf_Path_Of("/pos/POS_01.oli"), "/pos/POS_01.oli.pdf");
    // "PDF speichern" proposes another name, which printing never writes.
    EXPECT_EQ(Oli_Export_Pdf_Path_Of("/pos/POS_01.oli"), "/pos/POS_01.pdf");
    EXPECT_EQ(Oli_Export_Pdf_Path_Of("/p.d/POS_01"), "/p.d/POS_01_Liste.pdf");
    EXPECT_EQ(Oli_Export_Pdf_Path_Of("/pos/.oli"), "/pos/.oli_Liste.pdf");
}

// The reader's warnings that the viewer shows are German and read from code
// page 850, as the list whose text they quote ("#F\x9AR" is "#FÜR", not the
// byte 0x9A taken as a character of the local 8-bit code page); their count
// agrees in number with "Hinweis".
TEST(OliViewer, ShowsTheReadersWarningsInGerman)
{
    ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    const struct {
        const char* list;
        const char* footer;
        const char* tip;
    } cases[] = {
        {"#F\x9AR 1\nfreier Text\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 10 0 5\n 1 0 0 10 5\n",
         "3 Hinweise beim Lesen der Liste",
         "Zeile 1: unbekannter Satz \"#FÜR 1\" übergangen\n"
         "Zeile 2: Text außerhalb eines Blocks so gezeigt, wie er steht\n"
         "Zeile 3: Grafikblock nicht geschlossen (die Datei endet)"},
        {"#F\x9AR 1\n", "1 Hinweis beim Lesen der Liste", "Zeile 1: unbekannter Satz \"#FÜR 1\" übergangen"},
    };
    const std::string path = kovtest::artefact_dir("oliviewer") + "/hinweise.oli";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.footer);
        ASSERT_TRUE(kovtest::write_file(path, c.list));
        QWidget* w = Oli_Open_Viewer(path);
        ASSERT_NE(w, nullptr);
        QLabel* hinweise = nullptr;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->text().endsWith(QStringLiteral(" beim Lesen der Liste"))) hinweise = l;
        ASSERT_NE(hinweise, nullptr);
        EXPECT_EQ(hinweise->text().toStdString(), c.footer);
        EXPECT_EQ(hinweise->toolTip().toStdString(), c.tip);
        w->close();
        QApplication::processEvents();
    }
}

namespace {

// A list with the headings of a step joint's list as bookmarks; its path, ""
// when it cannot be written.
std::string contents_list()
{
    // The headings of a step joint's list, in code page 850 ("\x84" ä, "\x81" ü).
    const char* const headings[][2] = {
        {"16", "1. Eingabedaten"},
        {"0", "1.1. Stirnversatz gem\x84\xE1 DIN EN 1995-1-1/NA:2013-08, NCI NA.12.1"},
        {"0", "1.2. Material und Abmessungen"},
        {"0", "1.3. Schnittgr\x94\xE1"
              "en"},
        {"17", ""},
        {"16", "2. Ergebnisse"},
        {"0", "2.1. Druck in den Kontaktfl\x84"
              "chen"},
        {"0", "2.2. Biegung und Normalkraft der Schwelle"},
        {"0", "2.3. Querkraft der Schwelle"},
        {"0", "2.4. Stabilit\x84tsnachweis der Strebe"},
        {"17", ""},
        {"0", "3. Zusammenfassung"},
    };
    std::string text = "#NEWPAGE\n";
    for (const auto& h : headings) {
        text += std::string("#OLI_SETBOOKMARK ") + h[0];
        if (*h[1]) text += std::string(" \xAE") + h[1] + "\xAF";
        text += "\n";
        if (*h[1]) text += std::string("\n#SHOWPARA\n0x0\n5\n-1\n ") + h[1] + "\n#END_OF_TEXT\n0x0\n-1\n";
    }
    const std::string path = kovtest::artefact_dir("oliviewer") + "/contents.oli";
    return kovtest::write_file(path, text) ? path : std::string();
}

// Whether the heading of the item stands whole in the contents: the room of
// its row beside its indentation holds it.
bool stands_whole(QTreeWidget* tree, QTreeWidgetItem* item)
{
    const QRect room = tree->visualItemRect(item);
    const int needed = tree->fontMetrics().horizontalAdvance(item->text(0));
    return room.left() + needed <= tree->viewport()->width() &&
           needed <= room.width() - 2 * tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree);
}

} // namespace

// The contents beside the pages show the list's headings whole: wide enough
// for them where the window has room, up to half of it, and every heading
// whole on hover. On the tests' screen, 800 pixels wide, the headings of the
// program's list stand whole at 10 points but the long title of 1.1, which
// shows on hover. Fonts of the test's own.
TEST(OliViewer, ContentsShowTheWholeHeadings)
{
    ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    const std::string path = contents_list();
    ASSERT_FALSE(path.empty());
    // Whole in the window: all but the long title of 1.1, which shows on hover.
    const QStringList whole = {
        QStringLiteral("1. Eingabedaten"),
        QString::fromUtf8("1.2. Material und Abmessungen"),
        QString::fromUtf8("1.3. Schnittgrößen"),
        QStringLiteral("2. Ergebnisse"),
        QString::fromUtf8("2.1. Druck in den Kontaktflächen"),
        QString::fromUtf8("2.2. Biegung und Normalkraft der Schwelle"),
        QString::fromUtf8("2.3. Querkraft der Schwelle"),
        QString::fromUtf8("2.4. Stabilitätsnachweis der Strebe"),
        QStringLiteral("3. Zusammenfassung"),
    };
    const QFont before = QApplication::font();
    for (int points : {10, 12}) {
        SCOPED_TRACE(points);
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
        QWidget* w = Oli_Open_Viewer(path);
        ASSERT_NE(w, nullptr);
        QApplication::processEvents();
        QTreeWidget* tree = w->findChild<QTreeWidget*>();
        ASSERT_NE(tree, nullptr);
        QStringList seen;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const QString heading = (*it)->text(0);
            seen.append(heading);
            EXPECT_EQ((*it)->toolTip(0), heading);
            if (points != 10 || !whole.contains(heading)) continue;
            // The room of the heading in its row, beside its indentation.
            const QRect room = tree->visualItemRect(*it);
            const int needed = tree->fontMetrics().horizontalAdvance(heading);
            EXPECT_LE(room.left() + needed, tree->viewport()->width()) << heading.toStdString();
            EXPECT_LE(needed,
                      room.width() - 2 * tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree))
                << heading.toStdString();
        }
        EXPECT_EQ(seen.size(), 10);
        EXPECT_TRUE(
            seen.contains(QString::fromUtf8("1.1. Stirnversatz gemäß DIN EN 1995-1-1/NA:2013-08, NCI NA.12.1")));
        for (const QString& h : whole) EXPECT_TRUE(seen.contains(h)) << h.toStdString();
        // The long title of 1.1 asks for more than the contents may take:
        // they take half the window, the pages the other half.
        const int contents = tree->parentWidget()->width();
        EXPECT_LE(contents, w->width() / 2);
        EXPECT_GE(contents, w->width() / 2 - 8);
        w->close();
        QApplication::processEvents();
    }
    QApplication::setFont(before);
}

// Where the window has room for the longest heading beside a whole page, the
// contents show it whole, also where it needs more than half the window: on
// a 1366 x 768 screen at 14 points the title of 1.1 needs some 700 of the
// window's 1350 pixels, and the pages keep the room to show a whole page
// ("Ganze Seite" without a scroll bar, and smaller than "Seitenbreite").
// Needs an X display of that size: the next test starts it on one of its own.
TEST(OliViewerOnADisplay, TheLongestHeadingStandsWholeBesideAWholePage)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "no X display";
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1366, 768));
    const std::string path = contents_list();
    ASSERT_FALSE(path.empty());
    const QFont before = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    QWidget* w = Oli_Open_Viewer(path);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTreeWidget* tree = w->findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    int items = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it, ++items) {
        EXPECT_TRUE(stands_whole(tree, *it)) << (*it)->text(0).toStdString();
        if (!(*it)->text(0).startsWith(QStringLiteral("1.1."))) continue;
        const int needed = tree->visualItemRect(*it).left() + tree->fontMetrics().horizontalAdvance((*it)->text(0));
        EXPECT_GT(needed, w->width() / 2);
    }
    EXPECT_EQ(items, 10);

    QScrollArea* scroll = w->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    QLabel* zoom = nullptr;
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->text().contains(QLatin1Char('%'))) zoom = l;
    ASSERT_NE(zoom, nullptr);
    const auto zoom_after = [&](const char* action) {
        for (QAction* a : w->findChildren<QAction*>())
            if (a->text() == QString::fromUtf8(action)) a->trigger();
        QApplication::processEvents();
        return zoom->text().remove(QLatin1Char('%')).trimmed().toInt();
    };
    const int width_zoom = zoom_after("Seitenbreite"), page_zoom = zoom_after("Ganze Seite");
    EXPECT_LT(page_zoom, width_zoom);
    EXPECT_LE(scroll->widget()->height(), scroll->viewport()->height());
    EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
    w->close();
    QApplication::processEvents();
    QApplication::setFont(before);
}

TEST(OliViewerOnADisplay, On1366x768)
{
    if (kovtest::Find_On_Path("Xvfb").empty()) GTEST_SKIP() << "Xvfb missing (scripts/setup.sh installs it)";
    kovtest::ToolOptions o;
    o.set = {"ASAN_OPTIONS=detect_leaks=0"};
    kovtest::Expect_Test_Passes_On_Virtual_Display("OliViewerOnADisplay.TheLongestHeadingStandsWholeBesideAWholePage",
                                                   o, "1366x768x24");
}

// Printing without a printer writes the PDF beside the list and names it; a
// second print replaces only that file, never a PDF the user saved under
// another name.
TEST(OliViewerWindow, PrintWithoutPrinterKeepsThePdfTheUserSaved)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is installed";
    kovtest::TempDir d;
    const std::string list = d / "POS_01.oli";
    ASSERT_TRUE(kovtest::write_file(list, "\n#SHOWPARA\n0x0\n7\n-1\n Zeile eins\n#END_OF_TEXT\n0x0\n-1\n"));
    const std::string saved = Oli_Export_Pdf_Path_Of(list);
    ASSERT_TRUE(kovtest::write_file(saved, "%PDF-1.4 vom Benutzer gespeichert"));
    for (int i = 0; i < 2; ++i) {
        std::string pdf, error;
        ASSERT_TRUE(Oli_Print_File(list, &pdf, &error)) << error;
        EXPECT_EQ(pdf, d / "POS_01.oli.pdf");
        EXPECT_EQ(kovtest::read_file(pdf).rfind("%PDF", 0), 0u);
    }
    EXPECT_EQ(kovtest::read_file(saved), "%PDF-1.4 vom Benutzer gespeichert");
    // The batch print tells where the pages went.
    Kov_Set_Ui_Mode(KOV_UI_BATCH);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Quick_OLI_Print("POS", list.c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), d / "POS_01.oli.pdf" + "\n");
    Kov_Set_Ui_Mode(-1);
    EXPECT_EQ(kovtest::read_file(saved), "%PDF-1.4 vom Benutzer gespeichert");
}
