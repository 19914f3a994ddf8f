// The application's printed lists and plot files (the golden files of the print
// tests in app/tests, and lists printed here with long names and texts) through
// the host's renderer: legible pages, the sketch at its stated scale, and every
// value and word on the page.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/nelu52annex.h"
#include "app/nelu52start.h"
#include "app/tests/print_fixture.h"
#include "nad/nadactive.h"
#include "nad/nadfile.h"
#include "nad/nadlist.h"
#include "nad/tests/nadrec_fixture.h"
#include "platform/gui/olirender.h"
#include "platform/kovcp.h"
#include "platform/olireader.h"
#include "test_support/kovtestutil.h"
#include "test_support/pdftext.h"

namespace {

// One character cell of a laid-out text: its box on the page (cm), from the
// baseline up to the height of capitals.
struct CharBox {
    double x1, x2, top, base;
    QChar ch;
    size_t item;
};

std::vector<CharBox> char_boxes(const OliPage& page)
{
    std::vector<CharBox> out;
    for (size_t k = 0; k < page.items.size(); ++k) {
        const OliPaintItem& it = page.items[k];
        if (it.kind != OliPaintItem::TEXT || it.angle != 0) continue;
        const double em = it.char_width / 0.602;
        for (int i = 0; i < it.text.size(); ++i) {
            if (it.text[i].isSpace()) continue;
            const double x = it.pos.x() + i * it.char_width;
            out.push_back(CharBox{x, x + it.char_width, it.pos.y() - 0.7 * em, it.pos.y(), it.text[i], k});
        }
    }
    return out;
}

// Baselines of the headings on page (those the bookmarks point at).
std::vector<double> heading_baselines(const OliPages& pages, int page)
{
    std::vector<double> out;
    for (const OliBookmarkEntry& b : pages.bookmarks) {
        if (b.page != page) continue;
        double first = 1e9;
        for (const OliPaintItem& it : pages.pages[size_t(page)].items)
            if (it.kind == OliPaintItem::TEXT && it.pos.y() > b.y - 1e-6) first = std::min(first, it.pos.y());
        if (first < 1e9) out.push_back(first);
    }
    return out;
}

// The last text of a page under its head, or 0.
double last_baseline(const OliPage& page)
{
    double last = 0;
    for (const OliPaintItem& it : page.items)
        if (it.kind == OliPaintItem::TEXT && it.pos.y() > 1.8) last = std::max(last, it.pos.y());
    return last;
}

} // namespace

// The position's lists as the engineer reads them: no two texts overlap, no
// column rule runs through a character, no heading ends a page, and the version
// line stands under the head rule.
TEST(PrintRender, ApplicationListsAreLegible)
{
    const std::string src = std::string(KOV_SOURCE_DIR) + "/app/tests/";
    const char* lists[] = {"print_typ0.oli.golden",      "print_typ1.oli.golden",      "print_typ2.oli.golden",
                           "print_typ3.oli.golden",      "print_typ0_ausf.oli.golden", "print_typ1_ausf.oli.golden",
                           "print_typ2_ausf.oli.golden", "print_typ3_ausf.oli.golden", "print_zug.oli.golden"};
    const std::string d = kovtest::artefact_dir("print_olirender");
    int seen = 0;
    for (const char* name : lists) {
        if (::access((src + name).c_str(), R_OK) != 0) continue;
        ++seen;
        OliPages pages;
        ASSERT_TRUE(Oli_Load_Pages(src + name, &pages)) << name;
        for (size_t p = 0; p < pages.pages.size(); ++p) {
            SCOPED_TRACE(std::string(name) + " page " + std::to_string(p + 1));
            const OliPage& page = pages.pages[p];
            Oli_Page_Image(pages, int(p), 120)
                .save(QString::fromStdString(d + "/" + name + "-" + std::to_string(p + 1) + ".png"));
            const std::vector<CharBox> boxes = char_boxes(page);
            int overlaps = 0;
            for (size_t a = 0; a < boxes.size() && overlaps < 5; ++a)
                for (size_t b = a + 1; b < boxes.size(); ++b) {
                    const CharBox &u = boxes[a], &v = boxes[b];
                    if (u.item == v.item) continue;
                    const double w = std::min(u.x2, v.x2) - std::max(u.x1, v.x1);
                    const double h = std::min(u.base, v.base) - std::max(u.top, v.top);
                    if (w > 0.01 && h > 0.01) {
                        ADD_FAILURE() << "\"" << page.items[u.item].text.toStdString() << "\" and \""
                                      << page.items[v.item].text.toStdString() << "\" overlap at x = " << u.x1
                                      << " cm, y = " << u.base << " cm";
                        if (++overlaps >= 5) break;
                    }
                }
            // The column rules of the tables: vertical lines hanging from a
            // table's top rule.
            auto table_rule = [&](const QPointF& a, const QPointF& b) {
                if (std::fabs(a.x() - b.x()) > 1e-9 || std::fabs(a.y() - b.y()) < 1e-9) return false;
                const double top = std::min(a.y(), b.y());
                for (const OliPaintItem& h : page.items)
                    if (h.kind == OliPaintItem::LINE && h.points.size() == 2 &&
                        std::fabs(h.points[0].y() - top) < 1e-9 && std::fabs(h.points[1].y() - top) < 1e-9 &&
                        std::min(h.points[0].x(), h.points[1].x()) < a.x() &&
                        std::max(h.points[0].x(), h.points[1].x()) > a.x())
                        return true;
                return false;
            };
            int crossed = 0;
            for (const OliPaintItem& it : page.items) {
                if (it.kind != OliPaintItem::LINE || it.points.size() != 2) continue;
                const QPointF a = it.points[0], b = it.points[1];
                if (!table_rule(a, b)) continue;
                const double y1 = std::min(a.y(), b.y()), y2 = std::max(a.y(), b.y());
                for (const CharBox& c : boxes)
                    if (a.x() > c.x1 + 0.01 && a.x() < c.x2 - 0.01 && c.base > y1 + 0.05 && c.top < y2 - 0.05 &&
                        crossed++ < 5)
                        ADD_FAILURE() << "a rule at x = " << a.x() << " cm runs through \""
                                      << page.items[c.item].text.toStdString() << "\"";
            }
            const std::vector<double> heads = heading_baselines(pages, int(p));
            for (double h : heads) EXPECT_GT(last_baseline(page), h + 0.1) << "a heading ends the page";
            // Every text stays within the page's head rule (2 cm to 19 cm).
            for (const CharBox& c : boxes) {
                if (c.base > 7) break;
                EXPECT_LE(c.x2, 19.0 + 0.01) << page.items[c.item].text.toStdString();
            }
        }
    }
    if (seen == 0) GTEST_SKIP() << "no golden lists of the application";
}

// The sketch of the example position is drawn at the scale its caption states:
// the sill's 180 mm measured in the picture of the list's first page, and the
// plot file states the same scale.
TEST(PrintRender, SketchStatesItsTrueScale)
{
    const std::string src = std::string(KOV_SOURCE_DIR) + "/app/tests/";
    if (::access((src + "print_typ0.oli.golden").c_str(), R_OK) != 0) GTEST_SKIP() << "no golden list";
    OliPages pages;
    ASSERT_TRUE(Oli_Load_Pages(src + "print_typ0.oli.golden", &pages));
    double scale = 0;
    for (const OliPaintItem& it : pages.pages[0].items) {
        const int at = it.text.indexOf(QString::fromUtf8("Maßstab 1:"));
        if (it.kind == OliPaintItem::TEXT && at >= 0) scale = it.text.mid(at + 10).trimmed().toDouble();
    }
    ASSERT_GT(scale, 0) << "no scale in the sketch's caption";
    const double dpi = 200;
    const QImage img = Oli_Page_Image(pages, 0, dpi);
    auto wood = [&](int x, int y) {
        const QColor c = img.pixelColor(x, y);
        return std::abs(c.red() - 248) < 6 && std::abs(c.green() - 195) < 6 && std::abs(c.blue() - 62) < 6;
    };
    // The sill reaches further right than the strut: a column near its right
    // end crosses the sill alone.
    int right = -1;
    for (int x = img.width() - 1; x >= 0 && right < 0; --x)
        for (int y = 0; y < img.height(); ++y)
            if (wood(x, y)) {
                right = x;
                break;
            }
    ASSERT_GT(right, 0);
    const int x = right - int(0.3 / 2.54 * dpi);
    int run = 0, longest = 0;
    for (int y = 0; y < img.height(); ++y) {
        run = wood(x, y) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    const double mm = longest / dpi * 25.4 * scale;
    EXPECT_NEAR(mm, 180.0, 0.02 * 180.0) << "drawn at 1:" << scale;

    SpfDocument plot;
    ASSERT_TRUE(Spf_Read(src + "print_typ0.spf.golden", &plot));
    char title[64];
    std::snprintf(title, sizeof title, "Ansicht M 1:%g", scale);
    EXPECT_EQ(plot.title, title);
}

namespace {

// Distinct words ("Last-001", "Last-002", ...; "Stütze-001", ... with
// umlauts) of exactly the given number of bytes of UTF-8 with the blanks
// between them; the last word may be cut.
std::vector<std::string> words_of(const std::string& stem, size_t bytes)
{
    std::string s;
    for (int i = 1; s.size() < bytes; ++i) {
        char num[16];
        std::snprintf(num, sizeof num, "%03d", i);
        s += (s.empty() ? "" : " ") + stem + num;
    }
    s.resize(bytes);
    // A cut within "ü" (two bytes) leaves its first byte: an "x" takes its place.
    if (static_cast<unsigned char>(s.back()) >= 0xC0) s.back() = 'x';
    if (s.back() == ' ') s.back() = 'x';
    std::vector<std::string> out;
    for (size_t at = 0; at < s.size();) {
        const size_t blank = std::min(s.find(' ', at), s.size());
        out.push_back(s.substr(at, blank - at));
        at = blank + 1;
    }
    return out;
}

std::string joined(const std::vector<std::string>& words)
{
    std::string s;
    for (const std::string& w : words) s += (s.empty() ? "" : " ") + w;
    return s;
}

} // namespace

// Lists with a long name of the first load combination and the longest fixing
// text the window keeps (960 characters), as the engineer reads them printed:
// every character within the text area (2 to 19 cm), every value of every row
// of the load table, every word of the name and of the text in the PDF, and
// the pages after the table.
TEST(PrintRender, LongNamesAndFixingTextStayOnThePage)
{
    struct NameCase {
        const char* what;
        std::string stem;
        size_t bytes;
    };
    const NameCase cases[] = {
        {"60 characters", "Last-", 60},      {"80 characters", "Last-", 80},
        {"90 characters", "Last-", 90},      {"120 characters", "Last-", 120},
        {"300 characters", "Last-", 300},    {"4 000 bytes with umlauts", "Stütze-", 4000},
        {"5 000 characters", "Last-", 5000},
    };
    const std::vector<std::string> text_words = words_of("Satzteil-", 960);
    ASSERT_EQ(960u, joined(text_words).size());
    const std::string d = kovtest::artefact_dir("print_olirender_long");
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::Use_German_Ec5();
        printtest::Reset_Writers();
        apptest::Workdir dir;
        ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
        NELU52_DATA data;
        printtest::Example_Position(data, 0);
        const std::vector<std::string> name_words = words_of(c.stem, c.bytes);
        const std::string name = joined(name_words);
        ASSERT_EQ(c.bytes, name.size());
        data.lasten[0].name = QString::fromStdString(name);
        data.lagesicherung_bolzen = 0;
        data.lagesicherung_text = QString::fromStdString(joined(text_words));
        int flag = 0;
        cal_Print(data, &flag);

        OliPages pages;
        ASSERT_TRUE(Oli_Load_Pages(dir.file("VERSATZ_01.oli"), &pages));
        EXPECT_TRUE(pages.warnings.empty()) << pages.warnings.front();
        for (size_t p = 0; p < pages.pages.size(); ++p)
            for (const CharBox& b : char_boxes(pages.pages[p])) {
                EXPECT_GE(b.x1, 2.0 - 0.01) << "page " << p + 1;
                ASSERT_LE(b.x2, 19.0 + 0.01)
                    << "page " << p + 1 << ": " << pages.pages[p].items[b.item].text.toStdString();
            }
        if (!kovtest::have_pdftotext()) continue;
        const std::string pdf = d + "/" + std::to_string(c.bytes) + ".pdf";
        std::string error;
        ASSERT_TRUE(Oli_Write_Pdf(pages, pdf, &error)) << error;
        const std::string text = kovtest::pdf_text(pdf);
        // The fixing text, then the table's headings and its first name.
        std::vector<std::string> order = {"Lagesicherung:"};
        order.insert(order.end(), text_words.begin(), text_words.end());
        order.insert(order.end(), {"1.3. Schnittgrößen", "Nr.", "Name", "KLED", name_words.front()});
        kovtest::expect_in_order(text, order);
        // The values of the first row stand beside the first line of its name.
        const size_t at = text.find(name_words.front(), text.find("Schnittgrößen"));
        const size_t eol = text.find('\n', at);
        ASSERT_NE(eol, std::string::npos);
        kovtest::expect_in_order(text.substr(at, eol - at), {"25.00", "ständig", "0.600", "1.30"});
        // The whole name, the second row and the results after the table.
        std::vector<std::string> rest(name_words.begin(), name_words.end());
        rest.insert(rest.end(), {"2", "LK 2: g + s", "60.00", "kurz", "0.900", "1.30", "2. Ergebnisse",
                                 "Zusammenfassung", "Gesamtausnutzung aller Nachweise"});
        kovtest::expect_in_order(text.substr(at), rest);
    }
}

// The numbers of the tables of a list (code page 850), in their order: the
// cells a PDF of it must show.
std::vector<std::string> table_numbers(const std::string& oli)
{
    OliDocument doc;
    Oli_Parse_List(oli, &doc);
    std::vector<std::string> out;
    for (const OliItem& item : doc.items) {
        if (item.kind != OliItem::TABLE) continue;
        for (const std::string& line : item.table.lines) {
            std::string plain;
            for (const OliSpan& span : Oli_Markup_Spans(line))
                plain += span.kind == OliSpan::TEXT ? span.bytes : std::string(" ");
            std::string word;
            for (const char c : plain + " ") {
                if (c != ' ') {
                    word += c;
                    continue;
                }
                if (!word.empty() && std::isdigit((unsigned char)word[0]) &&
                    word.find_first_not_of("0123456789.e+-") == std::string::npos)
                    out.push_back(word);
                word.clear();
            }
        }
    }
    return out;
}

// A table whose numbers make it wider than the page (a strut force of
// 123456789.123 kN, an effective length of 2^53 mm) stands on the page whole:
// the PDF shows every number of the list's tables inside the page, as often as
// the tables hold it.
TEST(PrintRender, ATableWiderThanThePageShowsEveryNumberOfTheList)
{
    ASSERT_TRUE(kovtest::have_pdftotext());
    const struct {
        const char* what;
        double nd_strebe, leff;
    } cases[] = {{"N_d = 123456789.123 kN", 123456789.123, 2000.0}, {"l_eff = 2^53 mm", 25.0, 9007199254740992.0}};
    const std::string d = kovtest::artefact_dir("print_olirender_wide");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::Use_German_Ec5();
        printtest::Reset_Writers();
        apptest::Workdir dir;
        ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
        NELU52_DATA data;
        printtest::Example_Position(data, 0);
        data.lasten[0].nd_strebe = c.nd_strebe;
        data.strebe_leff = c.leff;
        int flag = 0;
        cal_Print(data, &flag);
        const std::vector<std::string> numbers = table_numbers(kovtest::read_file(dir.file("VERSATZ_01.oli")));
        ASSERT_GT(numbers.size(), 20u);
        OliPages pages;
        ASSERT_TRUE(Oli_Load_Pages(dir.file("VERSATZ_01.oli"), &pages));
        const std::string pdf = d + "/" + std::to_string(&c - cases) + ".pdf";
        std::string error;
        ASSERT_TRUE(Oli_Write_Pdf(pages, pdf, &error)) << error;
        double page_width = 0;
        const std::vector<kovtest::PdfWord> words = kovtest::pdf_words(pdf, &page_width);
        ASSERT_GT(page_width, 590.0);
        // Each number at least as often inside the page as the tables hold it
        // (the list's text may hold it more often).
        std::map<std::string, int> missing;
        for (const std::string& n : numbers) ++missing[n];
        for (const kovtest::PdfWord& w : words)
            if (w.x1 >= 0 && w.x2 <= page_width && missing.count(w.text)) --missing[w.text];
        for (const auto& m : missing) EXPECT_LE(m.second, 0) << m.first << "\n" << kovtest::pdf_text(pdf);
    }
}

namespace {

// The texts of a rendered list, page after page, as a reader reads them: a
// raised 2 or 3 is "²" or "³" (the list raises the byte of "²" so).
QString rendered_text(const OliPages& pages)
{
    QString out;
    for (const OliPage& p : pages.pages)
        for (const OliPaintItem& it : p.items) {
            if (it.kind != OliPaintItem::TEXT) continue;
            QString text = it.text;
            if (it.style & OLI_ST_SUPERSCRIPT)
                text.replace(QLatin1Char('2'), QChar(0x00B2)).replace(QLatin1Char('3'), QChar(0x00B3));
            out += text;
        }
    return out;
}

} // namespace

// Every character of code page 850 (0x21 to 0xFF) in the title, a load name,
// the fixing text and the name of the annex, as the list reads when it is
// drawn: as typed, or as "?" with the note of its place naming its code point.
// Never as another sign: the list font draws some bytes as symbols ("©" would
// read "ψ", "·" "³", "ê" an arrow). Eight characters at a time, each between
// "<" and ">" (the annex's name holds 27 bytes).
TEST(PrintRender, EveryCharacterOfTheCodePageIsPrintedAsTypedOrNamedWhereItIsReplaced)
{
    std::vector<unsigned char> bytes;
    for (int b = 0x21; b <= 0xFF; ++b)
        if (b != 0x7F) bytes.push_back((unsigned char)b);
    int replaced = 0;
    const QString title = nelu52_titel;
    for (size_t at = 0; at < bytes.size(); at += 8) {
        const std::vector<unsigned char> chunk(bytes.begin() + at, bytes.begin() + std::min(at + 8, bytes.size()));
        QString tokens;
        std::string annex_name;
        for (unsigned char b : chunk) {
            tokens += QLatin1Char('<') + QChar(char16_t(Kov_Cp_Code_Point(KOV_CP850, b))) + QLatin1Char('>');
            annex_name += std::string("<") + char(b) + ">";
        }
        SCOPED_TRACE(tokens.toStdString());
        apptest::Use_German_Ec5();
        printtest::Reset_Writers();
        apptest::Workdir dir;
        ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
        std::filesystem::create_directories(dir.file("../dram/NADS"));
        NadRecord annex{};
        Nad_Default_Blocks(&annex);
        annex.flag_index = 5;
        annex.na_de = 0;
        std::snprintf(annex.name, sizeof annex.name, "%s", annex_name.c_str());
        ASSERT_EQ(Nad_Store_User_Nad(1, &annex), 1);
        Nad_Reset_Annex_State();
        Nad_Build_List();
        Nad_Store_Choice(annex_name.c_str(), nullptr);
        // The annex list refuses a few of these names (0xAE and 0xAF, which
        // its reader takes for Latin-1 guillemets): no list can print them.
        const bool annex_taken = Nelu52_Annex_Values() == NELU52_ANNEX_USER;
        NELU52_DATA data;
        printtest::Example_Position(data, 0);
        nelu52_titel = QStringLiteral("Titel: ") + tokens;
        data.lasten[0].name = QStringLiteral("Lastfall: ") + tokens;
        data.lagesicherung_bolzen = 0;
        data.lagesicherung_text = QStringLiteral("Text: ") + tokens;
        int flag = 0;
        cal_Print(data, &flag);
        OliPages pages;
        ASSERT_TRUE(Oli_Load_Pages(dir.file("VERSATZ_01.oli"), &pages));
        const QString text = rendered_text(pages);
        // The notes stay within the text area (2 to 19 cm).
        for (size_t p = 0; p < pages.pages.size(); ++p)
            for (const CharBox& b : char_boxes(pages.pages[p])) {
                const QString& line = pages.pages[p].items[b.item].text;
                if (line.contains(QStringLiteral("Hinweis:")) ||
                    line.contains(QStringLiteral("bleiben sie erhalten"))) {
                    ASSERT_LE(b.x2, 19.0 + 0.01) << line.toStdString();
                }
            }
        const struct {
            const char* lead;
            const char* note; // the start of the note that names what was replaced
        } places[] = {{"Titel: ", "Der Titel der Position"},
                      {"Lastfall: ", "Der Name der Lastkombination Nr. 1"},
                      {"Lagesicherung: Text: ", "Der Text der Lagesicherung"},
                      {"Nationaler Anhang: ", "Der Name des Anwendungsdokuments"}};
        for (const auto& place : places) {
            SCOPED_TRACE(place.lead);
            if (!annex_taken && place.lead == places[3].lead) continue;
            const int from = text.indexOf(QString::fromUtf8(place.lead));
            ASSERT_GE(from, 0) << text.toStdString();
            const QString read = text.mid(from + (int)std::strlen(place.lead), tokens.size());
            const int note_at = text.indexOf(QStringLiteral("Hinweis: ") + QString::fromUtf8(place.note));
            const QString note =
                note_at < 0 ? QString() : text.mid(note_at, text.indexOf(QLatin1Char(')'), note_at) - note_at);
            for (int i = 0; i < tokens.size(); ++i) {
                const QChar typed = tokens[i], shown = i < read.size() ? read[i] : QChar();
                // A no-break space is drawn as the blank it is.
                if (shown == typed || (typed == QChar(0x00A0) && shown == QLatin1Char(' '))) continue;
                const QString code = QStringLiteral("U+") +
                                     QString::number(typed.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
                EXPECT_EQ(shown, QLatin1Char('?'))
                    << "typed " << QString(typed).toStdString() << ", read " << QString(shown).toStdString();
                EXPECT_TRUE(note.contains(code)) << code.toStdString() << " not named: " << note.toStdString();
                ++replaced;
            }
        }
        Nad_Reset_Annex_State();
    }
    nelu52_titel = title;
    apptest::Use_German_Ec5();
    // The characters that the list font draws otherwise, each in the four places.
    EXPECT_GE(replaced, 4 * 16);
}

// The headings of the joint name the rules with the annex's quoted name (at
// most 27 bytes: of the widest letter, or of words that a line could break
// between) or the EC recommended values: in every kind of joint each
// character stands within the text area (2 to 19 cm), and the heading reads
// whole, its second line set in under its text.
TEST(PrintRender, TheJointsHeadingsStayOnThePageAtTheLongestAnnexName)
{
    const char* const kinds[] = {"Stirnversatz", "Brustversatz", "Fersenversatz", "Doppelter Versatz"};
    const std::string names[] = {std::string(NAD_NAME_SIZE - 1, 'W'), "Mein Anhang mit langem Name", ""};
    for (const std::string& name : names) {
        const bool user = !name.empty();
        ASSERT_TRUE(!user || name.size() == NAD_NAME_SIZE - 1);
        for (int typ = 0; typ < 4; ++typ) {
            SCOPED_TRACE(std::string(kinds[typ]) + (user ? ", " + name : ", EC values"));
            apptest::Use_German_Ec5();
            printtest::Reset_Writers();
            apptest::Workdir dir;
            ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
            std::filesystem::create_directories(dir.file("../dram/NADS"));
            NadRecord annex = apptest::User_Annex(user ? name.c_str() : "Mein", 0);
            ASSERT_EQ(Nad_Store_User_Nad(1, &annex), 1);
            Nad_Reset_Annex_State();
            Nad_Build_List();
            Nad_Store_Choice(user ? name.c_str() : "EC-Standardparameter", nullptr);
            ASSERT_EQ(Nelu52_Annex_Values(), user ? NELU52_ANNEX_USER : NELU52_ANNEX_RECOMMENDED);
            NELU52_DATA data;
            printtest::Example_Position(data, typ);
            data.balken_tv1 = 20.0;
            int flag = 0;
            cal_Print(data, &flag);
            OliPages pages;
            ASSERT_TRUE(Oli_Load_Pages(dir.file("VERSATZ_01.oli"), &pages));
            const QString rules = QString::fromUtf8(user ? "NCI NA.12.1 mit den Werten des Anwendungsdokuments"
                                                         : "NCI NA.12.1 mit den EC-Empfehlungswerten");
            const QString rest =
                QString::fromStdString(user ? "\"" + name + "\" (benutzerdefiniert)" : "der DIN EN 1995-1-1");
            const QString heads[] = {QString::fromUtf8(kinds[typ]) + QString::fromUtf8(" gemäß ") + rules,
                                     QString::fromUtf8("Druck in den Kontaktflächen nach ") + rules};
            int read = 0;
            for (size_t p = 0; p < pages.pages.size(); ++p) {
                const OliPage& page = pages.pages[p];
                for (const CharBox& b : char_boxes(page))
                    ASSERT_LE(b.x2, 19.0 + 0.01) << "page " << p + 1 << ": " << page.items[b.item].text.toStdString();
                for (size_t k = 0; k < page.items.size(); ++k) {
                    const OliPaintItem& it = page.items[k];
                    if (it.kind != OliPaintItem::TEXT) continue;
                    for (const QString& head : heads) {
                        const int at = it.text.indexOf(head);
                        if (at < 0) continue;
                        ++read;
                        const QString after = it.text.mid(at + head.size());
                        if (!after.isEmpty()) {
                            // A heading that fits stands on one line.
                            EXPECT_EQ(after, QLatin1Char(' ') + rest);
                            continue;
                        }
                        // The rest on the next line, under the heading's text.
                        ASSERT_LT(k + 1, page.items.size());
                        const OliPaintItem& next = page.items[k + 1];
                        int blanks = 0;
                        while (blanks < next.text.size() && next.text[blanks] == QLatin1Char(' ')) ++blanks;
                        EXPECT_EQ(next.text.mid(blanks), rest);
                        EXPECT_GT(next.pos.y(), it.pos.y());
                        EXPECT_NEAR(next.pos.x() + blanks * next.char_width, it.pos.x() + at * it.char_width, 0.01);
                    }
                }
            }
            EXPECT_EQ(read, 2) << rendered_text(pages).toStdString();
            Nad_Reset_Annex_State();
        }
    }
    apptest::Use_German_Ec5();
}

namespace {

// A position title of exactly n characters: "Position 7: " and distinct words
// with umlauts ("Fußpfette-Süd-001", ...); the last word may be cut.
QString title_of(int n)
{
    QString s = QStringLiteral("Position 7:");
    for (int i = 1; s.size() < n; ++i) s += QString::fromUtf8(" Fußpfette-Süd-%1").arg(i, 3, 10, QLatin1Char('0'));
    s.truncate(n);
    if (s.back() == QLatin1Char(' ') || s.back() == QLatin1Char('-')) s.back() = QLatin1Char('x');
    return s;
}

// The position's title for one scope.
struct TitleOfPosition {
    explicit TitleOfPosition(const QString& t) : kept(nelu52_titel) { nelu52_titel = t; }
    ~TitleOfPosition() { nelu52_titel = kept; }
    QString kept;
};

} // namespace

// Position titles of 100, 163 and 4 000 characters in the page heads of the
// printed list, read from its PDF with the places of the words: on every page
// the head stands within the page's text width (2 to 19 cm), the title ends
// before "Seite k von n", which stands whole at the right. A title the head
// cannot hold ends there in "…" and stands whole at the top of the first page;
// one it holds stands whole in every head and nowhere else.
TEST(PrintRender, ALongTitleKeepsThePageHeadOnThePage)
{
    if (!kovtest::have_pdftotext()) GTEST_SKIP() << "pdftotext missing (scripts/setup.sh installs it)";
    const std::string d = kovtest::artefact_dir("print_olirender_title");
    const double cm = 72.0 / 2.54;
    for (const int n : {100, 163, 4000}) {
        SCOPED_TRACE(std::to_string(n) + " characters");
        apptest::Use_German_Ec5();
        printtest::Reset_Writers();
        apptest::Workdir dir;
        ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
        const QString title = title_of(n);
        ASSERT_EQ(title.size(), n);
        TitleOfPosition position(title);
        NELU52_DATA data;
        printtest::Example_Position(data, 0);
        int flag = 0;
        cal_Print(data, &flag);
        OliPages pages;
        ASSERT_TRUE(Oli_Load_Pages(dir.file("VERSATZ_01.oli"), &pages));
        EXPECT_TRUE(pages.warnings.empty()) << pages.warnings.front();
        const std::string pdf = d + "/" + std::to_string(n) + ".pdf";
        std::string error;
        ASSERT_TRUE(Oli_Write_Pdf(pages, pdf, &error)) << error;
        double width = 0;
        const std::vector<kovtest::PdfWord> words = kovtest::pdf_words(pdf, &width);
        ASSERT_FALSE(words.empty());
        EXPECT_NEAR(width, 21.0 * cm, 1.0);
        const int count = int(pages.pages.size());
        const QStringList title_words = title.split(QLatin1Char(' '));
        const bool fits = n <= 100;
        for (int page = 1; page <= count; ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            // The head: the words above its rule (1.45 cm from the top).
            std::vector<kovtest::PdfWord> head;
            for (const kovtest::PdfWord& w : words)
                if (w.page == page && w.y2 < 1.45 * cm) head.push_back(w);
            const std::vector<std::string> number = {"Seite", std::to_string(page), "von", std::to_string(count)};
            ASSERT_GT(head.size(), number.size());
            for (const kovtest::PdfWord& w : head) {
                EXPECT_GE(w.x1, 2.0 * cm - 0.5) << w.text;
                EXPECT_LE(w.x2, 19.0 * cm + 0.5) << w.text;
            }
            // "Seite k von n" last, at the right edge; the title's words before it.
            const size_t at = head.size() - number.size();
            for (size_t k = 0; k < number.size(); ++k) EXPECT_EQ(head[at + k].text, number[k]);
            EXPECT_NEAR(head.back().x2, 19.0 * cm, 0.3 * cm);
            QStringList read;
            for (size_t k = 0; k < at; ++k) {
                EXPECT_LT(head[k].x2, head[at].x1 - 0.1 * cm) << head[k].text << " runs into the page number";
                read << QString::fromStdString(head[k].text);
            }
            if (fits) {
                EXPECT_EQ(read, title_words);
            } else {
                // The words of the title up to the last one, which is cut or
                // whole, and the ellipsis.
                ASSERT_GE(read.size(), 3);
                ASSERT_TRUE(read.back().endsWith(QChar(0x2026))) << read.back().toStdString();
                QString last = read.back();
                last.chop(1);
                EXPECT_EQ(read.mid(0, read.size() - 1), title_words.mid(0, read.size() - 1));
                EXPECT_TRUE(title_words[read.size() - 1].startsWith(last)) << last.toStdString();
            }
        }
        // The body of the list: the whole title at the top of the first page
        // where the head cannot hold it, else nowhere.
        std::vector<std::string> body;
        for (const kovtest::PdfWord& w : words)
            if (w.y2 >= 1.45 * cm) body.push_back(w.text);
        std::vector<std::string> whole;
        for (const QString& w : title_words) whole.push_back(w.toStdString());
        const auto found = std::search(body.begin(), body.end(), whole.begin(), whole.end());
        if (fits) {
            EXPECT_EQ(found, body.end());
            continue;
        }
        ASSERT_NE(found, body.end()) << "the whole title is not printed";
        EXPECT_EQ(found, body.begin()) << "the whole title does not open the list";
        kovtest::expect_in_order(kovtest::pdf_text(pdf), {"Eingabedaten", "Schnittgrößen", "Zusammenfassung"});
    }
}

namespace {

// A text as a reader reads it: every run of white space one blank (a note
// the list wraps reads on).
std::string read_on(const std::string& text)
{
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\f';
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out += blank ? ' ' : c;
    }
    return out;
}

} // namespace

// The annex note of the list in the PDF: an annex refused at a line is quoted
// with quotes the list draws ("1.25abc", never ?1.25abc?); a byte of the
// file that the list cannot draw (0xB0, which its font reads as theta) is "?"
// and the note after it names it, one it draws (0xA0 of code page 850, "á")
// stands as it is; so does a name of the position's annex that is not listed
// ("\xD6sterreich", code page 850 "Ísterreich": the list's font reads 0xD6 as
// tau). A user's annex (the German annex stands in) and the supplied German
// annex (the EC recommended values stand in).
TEST(PrintRender, AnAnnexNoteQuotesWithDrawableQuotesAndNamesWhatItReplaces)
{
    if (!kovtest::have_pdftotext()) GTEST_SKIP() << "pdftotext missing (scripts/setup.sh installs it)";
    const struct {
        const char* what;
        const char* annex; // the position's annex (code page 850)
        bool user;         // the file changed is the user's annex 1.NAD, else the supplied German one
        std::string token; // in place of the first value of #EC0; empty: the file stays as it is
        std::string read;  // in the PDF (UTF-8)
        const char* named; // the code point the note names; nullptr: no note
    } cases[] = {
        {"user annex, a word", "Mein NA", true, "1.25abc", "\"1.25abc\" im Abschnitt #EC0 ist keine Zahl", nullptr},
        {"user annex, 0xB0", "Mein NA", true, "1.25\xB0", "\"1.25?\" im Abschnitt #EC0 ist keine Zahl", "U+2591"},
        {"German annex, 0xA0", "Deutschland", false, "1.3\xA0", "\"1.3\xC3\xA1\" im Abschnitt #EC0 ist keine Zahl",
         nullptr},
        {"an annex not listed", "\xD6sterreich", false, "",
         "Das Anwendungsdokument \"?sterreich\" der Position ist nicht vorhanden", "U+00CD"},
    };
    const std::string d = kovtest::artefact_dir("print_olirender_annex_note");
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        apptest::Use_German_Ec5();
        printtest::Reset_Writers();
        apptest::Workdir dir;
        ASSERT_EQ(Nelu52_Set_Position("VERSATZ", "1"), 1);
        std::filesystem::create_directories(dir.file("../dram/NADS"));
        const std::string file = c.user ? dir.file("../dram/NADS/1.NAD") : dir.file("../data/NAD/Deutschland.NAD");
        if (c.user) {
            NadRecord annex = apptest::User_Annex(c.annex, 1);
            ASSERT_EQ(Nad_Write_File_Replacing(file.c_str(), &annex), 1);
        }
        if (!c.token.empty()) {
            std::string bytes = kovtest::read_file(file);
            const size_t body = bytes.find("#EC0\n") + 5;
            ASSERT_EQ(bytes.substr(body, 5), " 1.35");
            ASSERT_TRUE(kovtest::write_file(file, bytes.replace(body + 1, 4, c.token)));
        }
        ASSERT_TRUE(kovtest::write_file(dir.file("VERSATZ_01.nad"),
                                        std::string("\n\nACTIV_NADNAME\n\xAE") + c.annex + "\xAF\n0\n"));
        Nad_Reset_Annex_State();
        NELU52_DATA data;
        printtest::Example_Position(data, 0);
        data.read_annex_file(nelu52_nad_name);
        int flag = 0;
        cal_Print(data, &flag);
        OliPages pages;
        ASSERT_TRUE(Oli_Load_Pages(dir.file("VERSATZ_01.oli"), &pages));
        const std::string pdf = d + "/" + std::to_string(++n) + ".pdf";
        std::string error;
        ASSERT_TRUE(Oli_Write_Pdf(pages, pdf, &error)) << error;
        const std::string text = read_on(kovtest::pdf_text(pdf));
        EXPECT_NE(text.find(c.read), std::string::npos) << text.substr(0, 3000);
        const size_t note = text.find("Hinweis: Der Hinweis zum Anwendungsdokument enthält Zeichen");
        if (c.named) {
            ASSERT_NE(note, std::string::npos) << text.substr(0, 3000);
            EXPECT_NE(text.find(c.named, note), std::string::npos) << text.substr(note, 400);
        } else {
            EXPECT_EQ(note, std::string::npos) << text.substr(0, 3000);
        }
        Nad_Reset_Annex_State();
    }
    apptest::Use_German_Ec5();
}
