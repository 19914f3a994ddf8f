// The renderer on lists and plot files as the reader takes them in: pictures,
// graphics records, damaged input, plots, frames and rules.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/gui/olirender.h"
#include "platform/olireader.h"
#include "platform/olirecords.h"
#include "platform/tests/olilist_fixture.h"
#include "test_support/faultsweep.h"
#include "test_support/kovtestutil.h"
#include "test_support/pdftext.h"

TEST(OliReader, PictureRecordWithItsBytes)
{
    // A 1 x 1 PNG embedded in a picture block as the paragraph writer writes it.
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(QColor(0, 0, 255));
    QByteArray png;
    {
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        one.save(&buf, "PNG");
    }
    std::string hex;
    for (int k = 0; k < png.size(); ++k) {
        char b[3];
        std::snprintf(b, sizeof b, "%.2x", (unsigned char)png[k]);
        hex += b;
        if (k % 64 == 63) hex += "\n";
    }
    const std::string list =
        "\n\n#SHOWGRAFIC\n0 0 0\n0 0 0\n1\n0 10 0 5\n75 4096 10 5 \xAE.png\xAF\n{" + hex + "}\n0\n\n";
    OliDocument doc;
    Oli_Parse_List(list, &doc);
    EXPECT_TRUE(doc.warnings.empty()) << olitest::all_warnings(doc.warnings);
    ASSERT_EQ(doc.items.size(), 1u);
    ASSERT_EQ(doc.items[0].graphic.records.size(), 1u);
    EXPECT_EQ(doc.items[0].graphic.records[0].data, std::string(png.constData(), size_t(png.size())));
    // The picture fills its 10 x 5 cm at the text area's corner.
    OliPages pages = Oli_Layout_List(doc);
    EXPECT_TRUE(pages.warnings.empty()) << olitest::all_warnings(pages.warnings);
    const QImage img = Oli_Page_Image(pages, 0, 50);
    const QColor c = img.pixelColor(int(7.0 / 2.54 * 50), int(4.5 / 2.54 * 50));
    EXPECT_EQ(c, QColor(0, 0, 255));
}

TEST(OliReader, GraphicHeadWithFlags)
{
    // Flags 0x10000: four further values before the extent; a picture that
    // cannot be read leaves a frame and a warning.
    const std::string list = "\n\n#SHOWGRAFIC\n0 0 0\n0 0 0\n-999 65536 1\n1 2 3 4\n0 8 0 4\n"
                             "75 0 8 4 \xAEnot-there.png\xAF\n0\n\n";
    OliDocument doc;
    Oli_Parse_List(list, &doc);
    EXPECT_TRUE(doc.warnings.empty()) << olitest::all_warnings(doc.warnings);
    ASSERT_EQ(doc.items.size(), 1u);
    const OliGraphicBlock& g = doc.items[0].graphic;
    EXPECT_EQ(g.kind, 1);
    EXPECT_DOUBLE_EQ(g.x2, 8.0);
    EXPECT_DOUBLE_EQ(g.y2, 4.0);
    ASSERT_EQ(g.records.size(), 1u);
    EXPECT_EQ(g.records[0].text, "not-there.png");
    const OliPages pages = Oli_Layout_List(doc);
    EXPECT_NE(olitest::all_warnings(pages.warnings).find("Bild \"not-there.png\" ist nicht lesbar"), std::string::npos);
}

// A list whose picture records name a FIFO, a device or a folder: each is
// reported with its reason and a frame stands in its place; nothing waits for a
// writer or reads without end. A regular picture beside them is drawn.
TEST(OliReader, PicturesThatAreNoRegularFilesAreSkipped)
{
    kovtest::TempDir tmp("olipic_");
    ASSERT_TRUE(tmp.ok());
    ASSERT_EQ(::mkfifo((tmp / "fifo.png").c_str(), 0600), 0);
    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    ASSERT_TRUE(blue.save(QString::fromStdString(tmp / "blau.png"), "PNG"));
    auto picture = [](const std::string& name) { return "75 0 8 4 \xAE" + name + "\xAF\n"; };
    const std::string list = "\n\n#SHOWGRAFIC\n0 0 0\n0 0 0\n-999 65536 1\n1 2 3 4\n0 8 0 4\n" +
                             picture(tmp / "fifo.png") + picture("/dev/zero") + picture(tmp.path()) +
                             picture(tmp / "blau.png") + "0\n\n";
    OliDocument doc;
    Oli_Parse_List(list, &doc);
    ASSERT_EQ(doc.items.size(), 1u);
    ASSERT_EQ(doc.items[0].graphic.records.size(), 4u);
    const OliPages pages = Oli_Layout_List(doc);
    const std::string w = olitest::all_warnings(pages.warnings);
    for (const std::string& name : {tmp / "fifo.png", std::string("/dev/zero"), tmp.path()})
        EXPECT_NE(w.find("Bild \"" + name + "\" ist nicht lesbar (keine gew\x94hnliche Datei)"), std::string::npos)
            << w;
    EXPECT_EQ(w.find("blau.png"), std::string::npos) << w;
    const QImage img = Oli_Page_Image(pages, 0, 50);
    EXPECT_EQ(img.pixelColor(int(7.0 / 2.54 * 50), int(4.5 / 2.54 * 50)), QColor(0, 0, 255));
}

TEST(OliReader, EveryGraphicsRecordOfTheTableAndAnUnknownOne)
{
    // One line per record of the table, as its writer spells it, then a record
    // number that no writer knows: the reader keeps all of the table's records
    // with their values and skips the unknown one with a warning.
    std::string list = "\n\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 10 0 5\n";
    for (const OliGraphicRecordKind& k : kOliGraphicRecords) {
        list += " " + std::to_string(k.op);
        if (k.args == OLI_GA_NUMBERS)
            list += " 1 2 3 4 5";
        else if (k.args == OLI_GA_TEXT)
            list += " 1 2 3 4 0 \xAE"
                    "A b\xAF";
        else if (k.args == OLI_GA_REST)
            list += " 1 2 %FONT%\\not-there.bmp";
        list += "\n";
    }
    list += " 99 1 2\n -1\n";
    OliDocument doc;
    Oli_Parse_List(list, &doc);
    ASSERT_EQ(doc.warnings.size(), 1u) << olitest::all_warnings(doc.warnings);
    EXPECT_NE(doc.warnings[0].find("unbekannter Grafiksatz 99 \x81"
                                   "bergangen"),
              std::string::npos)
        << doc.warnings[0];
    ASSERT_EQ(doc.items.size(), 1u);
    const std::vector<OliGraphicRecord>& r = doc.items[0].graphic.records;
    ASSERT_EQ(r.size(), std::size(kOliGraphicRecords));
    for (size_t n = 0; n < r.size(); ++n) {
        const OliGraphicRecordKind& k = kOliGraphicRecords[n];
        SCOPED_TRACE("record " + std::to_string(k.op));
        EXPECT_EQ(r[n].op, k.op);
        EXPECT_EQ(r[n].line, int(n) + 8);
        switch (k.args) {
            case OLI_GA_NONE: EXPECT_TRUE(r[n].num.empty()); break;
            case OLI_GA_NUMBERS: EXPECT_EQ(r[n].num, (std::vector<double>{1, 2, 3, 4, 5})); break;
            case OLI_GA_TEXT:
                EXPECT_EQ(r[n].num, (std::vector<double>{1, 2, 3, 4, 0}));
                EXPECT_TRUE(r[n].has_text);
                EXPECT_EQ(r[n].text, "A b");
                break;
            case OLI_GA_REST:
                EXPECT_EQ(r[n].text, "1 2 %FONT%\\not-there.bmp");
                EXPECT_EQ(r[n].num, (std::vector<double>{1, 2}));
                break;
        }
    }
    // Every record of the table has its drawing function: the renderer warns
    // of none of them as unknown (only of the pictures it cannot find).
    doc.warnings.clear();
    OliPages pages = Oli_Layout_List(doc);
    EXPECT_EQ(olitest::all_warnings(pages.warnings).find("unbekannter Grafiksatz"), std::string::npos)
        << olitest::all_warnings(pages.warnings);
    // A record that reaches the renderer without a drawing function is
    // counted as a warning, once per record number, not dropped in silence.
    OliGraphicRecord unknown;
    unknown.op = 99;
    unknown.line = 7;
    doc.items[0].graphic.records = {unknown, unknown};
    pages = Oli_Layout_List(doc);
    ASSERT_EQ(pages.warnings.size(), 1u) << olitest::all_warnings(pages.warnings);
    EXPECT_EQ(pages.warnings[0], "Zeile 7: unbekannter Grafiksatz 99 \x81"
                                 "bergangen");
}

TEST(OliReader, DamagedListsNeverStopTheReader)
{
    // Every prefix of the list (a file cut anywhere) is read and laid out.
    int warned = 0;
    for (size_t n = 0; n <= olitest::kList.size(); ++n) {
        OliDocument doc;
        Oli_Parse_List(olitest::kList.substr(0, n), &doc);
        const OliPages pages = Oli_Layout_List(doc);
        ASSERT_GE(pages.pages.size(), 1u);
        warned += !doc.warnings.empty();
    }
    EXPECT_GT(warned, int(olitest::kList.size()) / 2);
    // Cut inside each kind of block: the warning names what happened.
    struct {
        const char* at;
        const char* warning;
    } cuts[] = {
        {" Holzg", "Absatzblock nicht geschlossen (die Datei endet)"},
        {"    2  Schnee", "Tabellenblock nicht geschlossen (die Datei endet)"},
        {" 18 3", "Grafikblock nicht geschlossen (die Datei endet)"},
        {"0x40\n4\n0x0", "endet in seinem Format"},
    };
    for (const auto& c : cuts) {
        OliDocument doc;
        Oli_Parse_List(olitest::kList.substr(0, olitest::kList.find(c.at) + 2), &doc);
        EXPECT_NE(olitest::all_warnings(doc.warnings).find(c.warning), std::string::npos)
            << c.at << "\n"
            << olitest::all_warnings(doc.warnings);
    }
    // Blocks that run into the next record, records nobody knows, absurd numbers.
    const std::string bad =
        "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n Zeile ohne Ende\n"
        "#SHOWPARA\n0x0\n7\n-1\n Absatz ohne Ende\n"
        "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 1e300 0 5\n 1 0 0 1 1\n -1\n"
        "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 10 0 5\n 18 1000000 1 1\n 1 1e308 1e308 -1e308 0\n 13 nan\n -1\n"
        "#OLI_SETYPOSITION 1 -1e30\n#OLI_SETMARGINS 1 1e30 -5\n#OLI_RESTOREYPOSITION 9\n#OLI_SETBOOKMARK 17\n"
        "#FOO\n#OLI_FOO 1\nfreier Text\n#END_OF_TEXT\n";
    OliDocument doc;
    Oli_Parse_List(bad, &doc);
    const std::string w = olitest::all_warnings(doc.warnings);
    for (const char* part :
         {"Tabellenblock nicht geschlossen vor Zeile 5", "Absatzblock nicht geschlossen vor Zeile 10",
          "unbekannter Satz \"#FOO\"", "unbekannter Layoutsatz \"#OLI_FOO\"",
          "Text au\xE1"
          "erhalb eines Blocks",
          "\"#END_OF_TEXT\" au\xE1"
          "erhalb eines Blocks"})
        EXPECT_NE(w.find(part), std::string::npos) << part << "\n" << w;
    const OliPages pages = Oli_Layout_List(doc);
    EXPECT_NE(olitest::all_warnings(pages.warnings).find("Grafikblock ohne Ausdehnung"), std::string::npos);
    EXPECT_FALSE(Oli_Page_Image(pages, 0, 30).isNull());
}

TEST(OliReader, PlotFile)
{
    const std::string plot =
        "zorv-PlanSchau (1.0)A\nAnsicht M 1:20\n10.000000 5.000000\n0\n\n*TABLES\n"
        "-colors 5\n 1 100 100 100\n 2 133 133 133\n 3 165 165 165\n 4  198 198 198\n 5  230 230 230\n"
        "-pens 2\n 0  0.180000 0\n 1  0.500000 2\n\n"
        "-linetypes 2\n0 0 1\n1 1 0 2.0 1.0\n"
        "-fonts 1\n  0 \xAE 0.18  normal  \xAF 0 0  1.800000 0.700000 3.000000 0.000000 1\n"
        "-fillings 1\n 0 00.0 1 0 0.20000 1 0\n"
        "*EOT\n\n*ENTITIES\n-setcoorsys 0\n-setlayer 0\n"
        "-line @1 ( @1 0.000000 0.000000 ) #2 1 1 1 0.0\n-point @2 10.000000 5.000000\n"
        "-opengroup\n-area / 0 0\n 2 0 ( @2 ( @3 5.000000 3.000000 ) #4 1 0 0 1.000000 )\n"
        " 0 ( @3 ( @4 5.000000 1.000000 ) #3 1 0 0 1.000000 )\n-closegroup\n"
        "-text / 1 6 0 2 1 5 2.000000 4.000000 0. 1.2 0. 0.\n    \xAEH\x94he\xAF\n"
        "-bogus 1 2 3\n"
        "*EOI\n\n";
    SpfDocument doc;
    Spf_Parse(plot, &doc);
    EXPECT_EQ(doc.title, "Ansicht M 1:20");
    ASSERT_EQ(doc.pens.size(), 2u);
    EXPECT_DOUBLE_EQ(doc.pens[1].width, 0.5);
    EXPECT_EQ(doc.colours[2], 0x858585u);
    EXPECT_EQ(doc.linetypes[1].dashes, (std::vector<double>{2.0, 1.0}));
    EXPECT_DOUBLE_EQ(doc.fonts[0].height, 1.8);
    ASSERT_EQ(doc.fillings[0].hatches.size(), 1u);
    EXPECT_DOUBLE_EQ(doc.fillings[0].hatches[0].spacing, 0.2);
    ASSERT_EQ(doc.entities.size(), 3u);
    EXPECT_EQ(doc.entities[0].kind, SpfEntity::LINE);
    EXPECT_DOUBLE_EQ(doc.entities[0].x2, 10.0);
    EXPECT_DOUBLE_EQ(doc.entities[0].y2, 5.0);
    EXPECT_EQ(doc.entities[0].linetype, 1);
    EXPECT_EQ(doc.entities[1].kind, SpfEntity::AREA);
    ASSERT_EQ(doc.entities[1].rings.size(), 1u);
    EXPECT_EQ(doc.entities[1].rings[0].size(), 2u);
    EXPECT_DOUBLE_EQ(doc.entities[1].rings[0][0].radius, 1.0);
    EXPECT_EQ(doc.entities[2].text, "H\x94he");
    EXPECT_EQ(doc.entities[2].justification, 5);
    EXPECT_NE(olitest::all_warnings(doc.warnings).find("unbekanntes Plotelement \"-bogus\""), std::string::npos);

    // The circle is filled: its centre is dark grey (pen 1, colour 2), its
    // surroundings white.
    const OliPages pages = Oli_Layout_Plot(doc);
    const QImage img = Oli_Page_Image(pages, 0, 50);
    int grey = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == QColor(0x85, 0x85, 0x85)) ++grey;
    EXPECT_GT(grey, 100);

    // Cut anywhere, a plot file is still read.
    for (size_t n = 0; n <= plot.size(); n += 3) {
        SpfDocument d;
        Spf_Parse(plot.substr(0, n), &d);
        if (n < plot.size() - 8) {
            EXPECT_FALSE(d.warnings.empty()) << n;
        }
        const OliPages p = Oli_Layout_Plot(d);
        ASSERT_EQ(p.pages.size(), 1u);
    }
}

// A plot's title stays within the page's margins as a list's head holds its
// title: a title of as many characters as the room between the margins holds
// is drawn whole, one of a character more is cut to its beginning and an
// ellipsis, and nothing of it is painted on the right margin. The room by
// hand: 21 cm upright (a drawing higher than wide) less two margins of 1.5 cm,
// 18 cm, at 73 characters to 17 cm (the title's font 5): 77.29, so 77
// characters; across (29.7 cm) 26.7 cm: 114.65, so 114.
TEST(OliReader, APlotTitleStaysWithinTheMargins)
{
    const struct {
        const char* extent; // the drawing's far corner from 0 0
        double width;       // of the page, cm
        int room;
    } pages[] = {{"5.000000 10.000000", 21.0, 77}, {"10.000000 5.000000", 29.7, 114}};
    for (const auto& page : pages) {
        for (int extra : {0, 1, 60}) {
            const std::string title(size_t(page.room + extra), 'M');
            SCOPED_TRACE(title.size());
            const std::string plot = "zorv-PlanSchau (1.0)A\n" + title + "\n10.000000 10.000000\n0\n\n*TABLES\n" +
                                     "-pens 1\n 0  0.180000 0\n*EOT\n\n*ENTITIES\n-setcoorsys 0\n-setlayer 0\n" +
                                     "-line @1 ( @1 0.000000 0.000000 ) #2 0 0 1 0.0\n-point @2 " + page.extent + "\n" +
                                     "*EOI\n\n";
            SpfDocument doc;
            Spf_Parse(plot, &doc);
            ASSERT_EQ(doc.title, title);
            const OliPages p = Oli_Layout_Plot(doc);
            ASSERT_EQ(p.pages.size(), 1u);
            EXPECT_DOUBLE_EQ(p.width, page.width);
            const OliPaintItem* drawn = nullptr;
            for (const OliPaintItem& it : p.pages[0].items)
                if (it.kind == OliPaintItem::TEXT && it.text.startsWith(QStringLiteral("MMM"))) drawn = &it;
            ASSERT_NE(drawn, nullptr);
            const QString expected =
                extra == 0 ? QString::fromStdString(title) : QString(page.room - 1, QLatin1Char('M')) + QChar(0x2026);
            EXPECT_EQ(drawn->text, expected);
            EXPECT_LE(drawn->pos.x() + drawn->text.size() * drawn->char_width, page.width - 1.5 + 1e-9);
            // Nothing painted right of the margin in the title's band (1.7 to
            // 2.3 cm from the top: its line stands 2.1 cm down).
            const double dpi = 150;
            const QImage img = Oli_Page_Image(p, 0, dpi);
            ASSERT_FALSE(img.isNull());
            const auto px = [&](double cm) { return int(cm / 2.54 * dpi); };
            int painted = 0;
            for (int y = px(1.7); y <= px(2.3); ++y)
                for (int x = px(page.width - 1.5 + 0.03); x < img.width(); ++x)
                    if (qGray(img.pixel(x, y)) < 200) ++painted;
            EXPECT_EQ(painted, 0);
        }
    }
}

// Numbers far outside the range of int (1e20) where the file holds ids, pens,
// colours, counts, layers, fonts and justifications: converting them would be
// undefined, so an id of that size is skipped and every other value falls back.
TEST(OliReader, PlotFileWithHugeNumbersInPlaceOfInts)
{
    const std::string plot = "zorv-PlanSchau (1.0)A\nAnsicht M 1:20\n10.000000 5.000000\n0\n\n*TABLES\n"
                             "-colors 2\n 1 100 100 100\n 1e20 133 133 133\n"
                             "-pens 3\n 0  0.180000 0\n 1e20  0.500000 2\n 1  0.500000 -1e20\n\n"
                             "-linetypes 1\n0 1e20 1 2.0 1.0\n"
                             "-fonts 1\n  1e20 \xAE 0.18  normal  \xAF 0 0  1.800000 0.700000 3.000000 0.000000 1\n"
                             "-fillings 1\n 0 00.0 1e20 0 0.20000 1e20 -1e20\n"
                             "*EOT\n\n*ENTITIES\n-setcoorsys 0\n-setlayer 3\n-setlayer 1e20\n"
                             "-line @1 ( @1 0.000000 0.000000 ) #2 1e20 -1e20 1 0.0\n-point @2 10.000000 5.000000\n"
                             "-area / 0 1e20\n 2 0 ( @2 ( @3 5.000000 3.000000 ) #4 1e20 0 0 1.000000 )\n"
                             " 0 ( @3 ( @4 5.000000 1.000000 ) #3 1 0 0 1.000000 )\n"
                             "-text / 1 6 1e20 2 1 -1e20 2.000000 4.000000 0. 1.2 0. 0.\n    \xAEH\x94he\xAF\n"
                             "*EOI\n\n";
    SpfDocument doc;
    Spf_Parse(plot, &doc);
    ASSERT_EQ(doc.colours.size(), 2u);
    EXPECT_EQ(doc.colours[1], 0x646464u);
    ASSERT_EQ(doc.pens.size(), 2u);
    EXPECT_DOUBLE_EQ(doc.pens[0].width, 0.18);
    EXPECT_EQ(doc.pens[1].colour, 0);
    ASSERT_EQ(doc.linetypes.size(), 1u);
    EXPECT_TRUE(doc.linetypes[0].dashes.empty());
    EXPECT_TRUE(doc.fonts.empty());
    ASSERT_EQ(doc.fillings.size(), 1u);
    EXPECT_TRUE(doc.fillings[0].hatches.empty());
    ASSERT_EQ(doc.entities.size(), 3u);
    for (const SpfEntity& e : doc.entities) EXPECT_EQ(e.layer, 3);
    EXPECT_EQ(doc.entities[0].pen, 0);
    EXPECT_EQ(doc.entities[0].linetype, 0);
    EXPECT_EQ(doc.entities[1].filling, 0);
    EXPECT_EQ(doc.entities[1].rings[0][0].pen, 0);
    EXPECT_EQ(doc.entities[2].font, 0);
    EXPECT_EQ(doc.entities[2].justification, 0);
    const OliPages pages = Oli_Layout_Plot(doc);
    EXPECT_FALSE(Oli_Page_Image(pages, 0, 30).isNull());
}

// Numbers of a damaged list that stand where the renderer needs an int (an
// alignment code, a size class, a count, a palette index, a flag, a slot) and
// lie far beyond the range of int: each record is refused before any
// conversion, with a warning for a graphics record, and the page is drawn.
TEST(OliRender, NumbersBeyondTheRangeOfIntAreRefused)
{
    struct Case {
        const char* record;
        const char* warning; // null: the record is left out without a word
    };
    const Case cases[] = {
        {"10 0 0 4 1 1e21 \xAE"
         "A\xAF",
         "Grafiksatz 10 mit einem Wert au\xE1"
         "erhalb des Bereichs"},
        {"9 0 0 4 1 -1e21 \xAE"
         "A\xAF",
         "Grafiksatz 9 mit einem Wert au\xE1"
         "erhalb des Bereichs"},
        {"7 1e21", "Grafiksatz 7 mit einem Wert au\xE1"
                   "erhalb des Bereichs"},
        {"18 1e21 1 1 2 2", "Grafiksatz 18 mit einem Wert au\xE1"
                            "erhalb des Bereichs"},
        {"20 -1e21", "Grafiksatz 20 mit einem Wert au\xE1"
                     "erhalb des Bereichs"},
        {"38 1e21 1 1 0", "Grafiksatz 38 mit einem Wert au\xE1"
                          "erhalb des Bereichs"},
        {"#OLI_SETFLAGS 1e21", "Layoutschalter au\xE1"
                               "erhalb des Bereichs \x81"
                               "bergangen"},
        {"#OLI_SETYPOSITION 1e21 -2", nullptr},
        {"#OLI_STOREYPOSITION 1e21", nullptr},
        {"#OLI_RESTOREYPOSITION -1e21", nullptr},
        {"#OLI_SETBOOKMARK 1e21 \xAE"
         "Kapitel\xAF",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        const std::string record = c.record;
        const bool layout = record[0] == '#';
        const std::string graphic = "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 10 0 5\n" +
                                    (layout ? std::string() : " " + record + "\n") + " 1 0 0 10 5\n -1\n";
        const std::string list = (layout ? record + "\n" : std::string()) + graphic;
        OliDocument doc;
        Oli_Parse_List(list, &doc);
        EXPECT_TRUE(doc.warnings.empty()) << olitest::all_warnings(doc.warnings);
        const OliPages pages = Oli_Layout_List(doc);
        const std::string w = olitest::all_warnings(pages.warnings);
        if (c.warning)
            EXPECT_NE(w.find(c.warning), std::string::npos) << w;
        else
            EXPECT_TRUE(w.empty()) << w;
        ASSERT_FALSE(pages.pages.empty());
        EXPECT_TRUE(pages.bookmarks.empty());
        EXPECT_FALSE(Oli_Page_Image(pages, 0, 30).isNull());
    }
}

TEST(OliRenderMarkup, FramesAndRules)
{
    // A frame around two lines of font 7, then a thick rule under them.
    const std::string list = "\n#SHOWPARA\n0x0\n7\n-1\n"
                             " \xCE{\xCER 1 0.000000 0.000000 0.000000 0.000000 }Zeile eins\n"
                             " Zeile zwei \xCE{\xCER 1 -1 -1 -1 -1}\n"
                             " \xCE{\xCEL 0 -1 -1 1.000000 1.000000 }\n"
                             " Zeile drei\n"
                             "#END_OF_TEXT\n0x0\n-1\n";
    OliDocument doc;
    Oli_Parse_List(list, &doc);
    const OliPages pages = Oli_Layout_List(doc);
    EXPECT_TRUE(pages.warnings.empty()) << olitest::all_warnings(pages.warnings);
    const double dpi = 150;
    const QImage img = Oli_Page_Image(pages, 0, dpi);
    auto grey = [&](double x_cm, double y_cm) {
        const QColor c = img.pixelColor(int(x_cm / 2.54 * dpi), int(y_cm / 2.54 * dpi));
        return c.red() < 200;
    };
    // The text area begins 2 cm from the top and the left; a line is 0.38 cm.
    EXPECT_TRUE(grey(1.9, 2.38));  // left side of the frame, between the two lines
    EXPECT_TRUE(grey(19.1, 2.38)); // right side
    EXPECT_FALSE(grey(1.9, 3.2));  // the frame ends with the second line
    EXPECT_TRUE(grey(10.0, 2.76)); // the rule under the second line
    EXPECT_FALSE(grey(10.0, 2.5)); // nothing beside the short lines
    EXPECT_FALSE(grey(10.0, 3.0));
    // The rule takes no room: the third line follows the second at once.
    const QImage again = Oli_Page_Image(pages, 0, dpi);
    bool third = false;
    for (int x = int(2.0 / 2.54 * dpi); x < int(3.5 / 2.54 * dpi); ++x)
        for (int y = int(2.80 / 2.54 * dpi); y < int(3.10 / 2.54 * dpi); ++y)
            if (again.pixelColor(x, y).red() < 100) third = true;
    EXPECT_TRUE(third);
}

// A PDF with bookmarks of which every step of the file service fails in turn:
// the outline goes into the one temporary file through the service's stream,
// so no second temporary file is made (none could be left inside the first),
// and a write that fails while the outline is added fails the PDF, naming that
// step and the disk's reason. The old file stays and nothing is left beside it.
TEST(OliRender, APdfWhoseBookmarksCannotBeWrittenFailsNamingTheStep)
{
    kovtest::TempDir d("olioutline_");
    ASSERT_TRUE(d.ok());
    const std::string pdf = d / "liste.pdf";
    OliDocument doc;
    Oli_Parse_List(olitest::kList + "#NEWPAGE\n#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n Zweite Seite\n#END_OF_TEXT\n", &doc);
    OliPages pages = Oli_Layout_List(doc);
    pages.bookmarks.clear();
    std::string error;
    // The writes of the PDF alone: the outline's come after them.
    const kovtest::FaultCounts bare =
        kovtest::Count_Faults([&] { EXPECT_TRUE(Oli_Write_Pdf(pages, pdf, &error)) << error; });
    for (int k = 0; k < 2; ++k) {
        OliBookmarkEntry b;
        b.text = QString::fromUtf8(k == 0 ? "Übersicht" : "Zweite Seite");
        b.page = k;
        b.y = 2.0;
        pages.bookmarks.push_back(b);
    }
    ASSERT_TRUE(kovtest::write_file(pdf, "alt"));
    const kovtest::Files before = kovtest::Files_Under(d.path());
    const kovtest::FaultCounts counts =
        kovtest::Count_Faults([&] { EXPECT_TRUE(Oli_Write_Pdf(pages, pdf, &error)) << error; });
    EXPECT_NE(kovtest::read_file(pdf).find("/Outlines"), std::string::npos);
    EXPECT_EQ(counts[KOV_FAULT_OPEN], 1);
    EXPECT_EQ(counts[KOV_FAULT_RENAME], 1);
    ASSERT_GT(counts[KOV_FAULT_WRITE], bare[KOV_FAULT_WRITE]);
    const std::string outline_failure = "Die Datei \u201E" + pdf +
                                        "\u201C konnte nicht geschrieben werden, als ihre Lesezeichen angelegt "
                                        "wurden: " +
                                        kovtest::Fault_Reason(KOV_FAULT_WRITE) + ".";
    for (const kovtest::Fault& fault : kovtest::File_Faults(counts)) {
        SCOPED_TRACE(fault.name());
        ASSERT_TRUE(kovtest::write_file(pdf, "alt"));
        bool written = true;
        error.clear();
        kovtest::With_Fault(fault, [&] { written = Oli_Write_Pdf(pages, pdf, &error); });
        EXPECT_FALSE(written);
        const bool in_outline = fault.kind == KOV_FAULT_WRITE && fault.n > bare[KOV_FAULT_WRITE];
        EXPECT_EQ(error, in_outline ? outline_failure : kovtest::Failure_Text(pdf, fault.kind));
        EXPECT_EQ(kovtest::Files_Under(d.path()), before);
    }
}

// A PDF of which every step of the file service fails in turn (the test hook):
// the PDF's bytes go through the service's stream into its temporary file, so
// a failed write is seen where it fails; the message names the file and the
// reason of the step that failed (a full disk, an input/output error), the old
// file stays and nothing is left beside it. The list has no bookmarks (a PDF
// with them: the test above).
TEST(OliRender, APdfThatCannotBeWrittenNamesTheReasonOfTheStepThatFailed)
{
    kovtest::TempDir d("olipdf_");
    ASSERT_TRUE(d.ok());
    const std::string pdf = d / "liste.pdf";
    OliDocument doc;
    Oli_Parse_List(olitest::kList + "#NEWPAGE\n#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n Zweite Seite\n#END_OF_TEXT\n", &doc);
    OliPages pages = Oli_Layout_List(doc);
    pages.bookmarks.clear();
    ASSERT_TRUE(kovtest::write_file(pdf, "alt"));
    const kovtest::Files before = kovtest::Files_Under(d.path());
    std::string error;
    const kovtest::FaultCounts counts =
        kovtest::Count_Faults([&] { EXPECT_TRUE(Oli_Write_Pdf(pages, pdf, &error)) << error; });
    EXPECT_EQ(kovtest::read_file(pdf).rfind("%PDF", 0), 0u);
    EXPECT_EQ(counts[KOV_FAULT_OPEN], 1);
    EXPECT_GE(counts[KOV_FAULT_WRITE], 2);
    EXPECT_EQ(counts[KOV_FAULT_FLUSH], 1);
    EXPECT_EQ(counts[KOV_FAULT_RENAME], 1);
    for (const kovtest::Fault& fault : kovtest::File_Faults(counts)) {
        SCOPED_TRACE(fault.name());
        ASSERT_TRUE(kovtest::write_file(pdf, "alt"));
        bool written = true;
        error.clear();
        kovtest::With_Fault(fault, [&] { written = Oli_Write_Pdf(pages, pdf, &error); });
        EXPECT_FALSE(written);
        EXPECT_EQ(error, kovtest::Failure_Text(pdf, fault.kind));
        EXPECT_EQ(kovtest::Files_Under(d.path()), before);
    }
}

namespace {

// A title of n characters in words of ten ("Teil-0001 Teil-0002 ..."), so
// that neither its end nor the place where a head cuts it falls on a blank.
std::string title_of(int n)
{
    std::string s;
    for (int k = 1; int(s.size()) < n; ++k) {
        const std::string number = std::to_string(k);
        s += "Teil-" + std::string(4 - number.size(), '0') + number + " ";
    }
    return s.substr(0, size_t(n));
}

// A list of that title whose pages each hold one line of text; each page
// after the first begins with a page break.
OliPages list_of(const std::string& title, int pages, bool break_first = false)
{
    std::string list = "#CONTENTS\n " + title + "\n";
    for (int k = 1; k <= pages; ++k) {
        if (k > 1 || break_first) list += "#NEWPAGE\n";
        list += "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n Zeile " + std::to_string(k) + "\n#END_OF_TEXT\n";
    }
    OliDocument doc;
    Oli_Parse_List(list, &doc);
    return Oli_Layout_List(doc);
}

// The lines of text of a page below the head's rule (1.45 cm from the top),
// the runs of each line joined in their order.
std::vector<QString> body_of(const OliPage& page)
{
    std::map<std::pair<double, double>, QString> runs; // (baseline, x)
    for (const OliPaintItem& it : page.items)
        if (it.kind == OliPaintItem::TEXT && it.pos.y() > 1.45) runs[{it.pos.y(), it.pos.x()}] = it.text;
    std::vector<QString> lines;
    double line = -1;
    for (const auto& r : runs) {
        if (r.first.first != line) lines.emplace_back();
        lines.back() += r.second;
        line = r.first.first;
    }
    return lines;
}

// The texts of a page's head, left to right.
std::vector<const OliPaintItem*> head_of(const OliPage& page)
{
    std::vector<const OliPaintItem*> head;
    for (const OliPaintItem& it : page.items)
        if (it.kind == OliPaintItem::TEXT && it.pos.y() < 1.45) head.push_back(&it);
    std::sort(head.begin(), head.end(),
              [](const OliPaintItem* a, const OliPaintItem* b) { return a->pos.x() < b->pos.x(); });
    return head;
}

} // namespace

// A page head holds the list's title and "Seite k von n" at the right, two
// blanks between them at the least, with the room that the widest number up
// to "Seite 999 von 999" (17 characters) leaves: 132 characters of the head's
// font in 17 cm, less 17, less 2 = 113, for a list of two pages as for one of
// 999, so that a title reads alike in every list. A title of 113 characters
// stands whole in every head and nowhere else; one of 114 stands in the head
// as its first 112 characters and "…", and whole at the top of the first page.
TEST(OliRender, APageHeadHoldsATitleOf113Characters)
{
    const double cw = 17.0 / 132;
    for (const int n : {112, 113, 114}) {
        SCOPED_TRACE(n);
        const std::string title = title_of(n);
        const OliPages pages = list_of(title, 2);
        ASSERT_EQ(pages.pages.size(), 2u);
        const QString whole = QString::fromStdString(title);
        const QString head = n <= 113 ? whole : whole.left(112) + QChar(0x2026);
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(k);
            const std::vector<const OliPaintItem*> h = head_of(pages.pages[size_t(k)]);
            ASSERT_EQ(h.size(), 2u);
            EXPECT_EQ(h[0]->text.toStdString(), head.toStdString());
            EXPECT_NEAR(h[0]->pos.x(), 2.0, 1e-9);
            EXPECT_EQ(h[1]->text.toStdString(), "Seite " + std::to_string(k + 1) + " von 2");
            EXPECT_NEAR(h[1]->pos.x(), 19.0 - 13 * cw, 1e-9);
            const std::vector<QString> body = body_of(pages.pages[size_t(k)]);
            ASSERT_FALSE(body.empty());
            if (n > 113 && k == 0) {
                EXPECT_EQ(body.front().toStdString(), title);
                ASSERT_EQ(body.size(), 2u);
            } else {
                ASSERT_EQ(body.size(), 1u) << body.front().toStdString();
            }
            EXPECT_EQ(body.back().trimmed().toStdString(), "Zeile " + std::to_string(k + 1));
        }
    }
}

// A title the head cannot hold opens the first page; a page break that the
// list begins with (as a list's first record is one) breaks no page after
// it: the first page holds the title and the list's first page. A break
// after the list's first line does.
TEST(OliRender, AWholeTitleAndThePageBreakAfterItShareThePage)
{
    const std::string title = title_of(199);
    for (const bool break_first : {false, true}) {
        SCOPED_TRACE(break_first);
        for (const int n : {1, 2}) {
            SCOPED_TRACE(n);
            const OliPages pages = list_of(title, n, break_first);
            ASSERT_EQ(pages.pages.size(), size_t(n));
            const std::vector<QString> first = body_of(pages.pages[0]);
            ASSERT_EQ(first.size(), 3u);
            EXPECT_EQ((first[0].trimmed() + " " + first[1]).toStdString(), title); // broken at a blank
            EXPECT_EQ(first[2].trimmed().toStdString(), "Zeile 1");
            if (n == 2) {
                const std::vector<QString> second = body_of(pages.pages[1]);
                ASSERT_EQ(second.size(), 1u);
                EXPECT_EQ(second[0].trimmed().toStdString(), "Zeile 2");
            }
        }
    }
}

// A table wider than the page (its columns grow with their numbers: a strut
// force of 123456789.123 kN) is set smaller across the text's width: the PDF
// holds every cell of the list, each within the page and in its order, and
// a table that fits keeps its characters' size.
TEST(OliRender, APdfHoldsEveryCellOfATableWiderThanThePage)
{
    ASSERT_TRUE(kovtest::have_pdftotext());
    kovtest::TempDir d("oliwide_");
    ASSERT_TRUE(d.ok());
    const std::vector<std::vector<std::string>> cells = {
        {"Nr", "Lastfall", "N_d", "M_d", "V_d", "sigma_c", "sigma_m", "u_c", "u_m", "u"},
        {"1", "Eigengewicht", "123456789.123", "987654321.987", "55555555.555", "1234567.891", "7654321.234",
         "569633.208", "442211.007", "1011844.215"},
        {"2", "Schnee", "223456789.124", "887654321.986", "45555555.554", "2234567.892", "6654321.235", "469633.209",
         "342211.008", "811844.217"},
    };
    const int column = 16;
    std::string table = "#SHOWTABLE\n 0 0 0\n 1 0 -1 0 1\n";
    for (size_t c = 1; c < cells[0].size(); ++c) table += " " + std::to_string(c * column - 1);
    table += "\n";
    for (const auto& row : cells) {
        std::string line;
        for (const std::string& cell : row) {
            line += cell + std::string(size_t(column) - cell.size(), ' ');
        }
        table += " " + line + "\n";
    }
    table += "#END_OF_TEXT\n";
    const std::string narrow = "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n Zeile\n#END_OF_TEXT\n";
    OliDocument doc;
    Oli_Parse_List("#NEWPAGE\n" + table + narrow, &doc);
    const OliPages pages = Oli_Layout_List(doc);
    ASSERT_FALSE(pages.pages.empty());
    for (const OliPaintItem& it : pages.pages[0].items) {
        if (it.kind == OliPaintItem::TEXT && it.text.trimmed() == QStringLiteral("Zeile")) {
            EXPECT_NEAR(it.char_width, 17.0 / 106, 1e-12);
        }
    }
    const std::string pdf = d / "breit.pdf";
    std::string error;
    ASSERT_TRUE(Oli_Write_Pdf(pages, pdf, &error)) << error;
    double page_width = 0;
    const std::vector<kovtest::PdfWord> words = kovtest::pdf_words(pdf, &page_width);
    ASSERT_GT(page_width, 590.0);
    size_t at = 0;
    for (const auto& row : cells)
        for (const std::string& cell : row) {
            SCOPED_TRACE(cell);
            while (at < words.size() && words[at].text != cell) ++at;
            ASSERT_LT(at, words.size()) << kovtest::pdf_text(pdf);
            EXPECT_GT(words[at].x1, 0.0);
            EXPECT_LT(words[at].x2, page_width);
        }
}

// A table whose line of column positions names a rule far beyond the page (a
// damaged or foreign list) keeps its characters' size: the absurd rule is
// left out and told, once. A rule beyond the rows that the page can still
// hold in its narrowest list font (165 characters) stands, and the table is
// set smaller to hold it, as a table whose numbers grow is.
TEST(OliRender, ARuleFarBeyondThePageDoesNotShrinkTheTable)
{
    const double normal = 17.0 / 106; // font 7's character
    const struct {
        const char* rule;
        double char_width;
        bool told;
    } cases[] = {
        {"1000000", normal, true}, {"1000", normal, true},     {"166", normal, true},
        {"1e300", normal, true},   {"150", 17.0 / 150, false}, {"20", normal, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        // Code page 850 bytes: "L\x84nge" is "Länge".
        const std::string list = std::string("#NEWPAGE\n#SHOWTABLE\n 0 0 0\n 1 0 -1 -1 2\n 10 ") + c.rule +
                                 "\n Nr        L\x84nge\n 1         12.50\n#END_OF_TEXT\n";
        OliDocument doc;
        Oli_Parse_List(list, &doc);
        EXPECT_TRUE(doc.warnings.empty()) << olitest::all_warnings(doc.warnings);
        const OliPages pages = Oli_Layout_List(doc);
        ASSERT_FALSE(pages.pages.empty());
        int cells = 0;
        for (const OliPaintItem& it : pages.pages[0].items) {
            if (it.kind == OliPaintItem::TEXT &&
                (it.text.contains(QStringLiteral("nge")) || it.text.contains(QStringLiteral("12.50")))) {
                EXPECT_NEAR(it.char_width, c.char_width, 1e-12) << it.text.toStdString();
                ++cells;
            }
            if (it.kind == OliPaintItem::LINE)
                for (const QPointF& p : it.points) {
                    EXPECT_GE(p.x(), 0.0);
                    EXPECT_LE(p.x(), 21.0);
                }
        }
        EXPECT_EQ(cells, 2);
        const std::vector<std::string> told = {"Zeile 2: Spaltenlinie hinter Spalte 165 au\xE1"
                                               "erhalb der Seite nicht gezeigt"};
        EXPECT_EQ(pages.warnings, c.told ? told : std::vector<std::string>{}) << olitest::all_warnings(pages.warnings);
    }
}

// The PDF's outline counts under each bookmark every entry below it, at every
// depth, as a reader opens them all: a chapter with a section and its
// subsection counts two.
TEST(OliRender, APdfOutlineCountsEveryEntryBelowABookmark)
{
    kovtest::TempDir d("olicount_");
    ASSERT_TRUE(d.ok());
    OliDocument doc;
    Oli_Parse_List(olitest::kList, &doc);
    OliPages pages = Oli_Layout_List(doc);
    pages.bookmarks.clear();
    // Title, level; the count each must carry (-1: none, it has no entry below).
    const struct {
        const char* title;
        int level;
        int count;
    } marks[] = {{"A", 0, 2}, {"B", 1, 1}, {"C", 2, -1}, {"D", 0, 3}, {"E", 1, -1}, {"F", 1, 1}, {"G", 2, -1}};
    for (const auto& m : marks) {
        OliBookmarkEntry b;
        b.text = QString::fromLatin1(m.title);
        b.level = m.level;
        b.y = 2.0;
        pages.bookmarks.push_back(b);
    }
    const std::string pdf = d / "gliederung.pdf";
    std::string error;
    ASSERT_TRUE(Oli_Write_Pdf(pages, pdf, &error)) << error;
    const std::string bytes = kovtest::read_file(pdf);
    const size_t outlines = bytes.find("/Type /Outlines");
    ASSERT_NE(outlines, std::string::npos);
    // The outline's root counts every entry.
    const size_t root_end = bytes.find("endobj", outlines);
    EXPECT_NE(bytes.substr(outlines, root_end - outlines).find("/Count 7\n"), std::string::npos);
    for (const auto& m : marks) {
        SCOPED_TRACE(m.title);
        char title[32];
        std::snprintf(title, sizeof title, "/Title <FEFF%04X>", unsigned(m.title[0]));
        const size_t at = bytes.find(title, root_end);
        ASSERT_NE(at, std::string::npos);
        const std::string entry = bytes.substr(at, bytes.find("endobj", at) - at);
        const size_t count = entry.find("/Count ");
        if (m.count < 0) {
            EXPECT_EQ(count, std::string::npos) << entry;
        } else {
            ASSERT_NE(count, std::string::npos) << entry;
            EXPECT_EQ(std::atoi(entry.c_str() + count + 7), m.count) << entry;
        }
    }
}
