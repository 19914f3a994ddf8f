// olirender: renders an output list or a plot file to PDF or to PNG pages, as
// the host's viewer shows it.
//
//   olirender [--dpi N] [--page N] INPUT OUTPUT
//   olirender --help
//
// OUTPUT ending in ".png" writes PNG pages: with --page N only page N (1-based)
// into OUTPUT, otherwise every page into OUTPUT with "-1", "-2", ... before its
// extension. Any other OUTPUT is written as one PDF. What the reader skipped is
// listed on standard error. --help prints the German usage (exit code 0); a
// wrong call is one German line naming the option and its range, an option
// given twice is one. No file is written over the input, whatever name
// reaches it (a link, "..", another case). Exit code 0 when written, 1 when
// the input cannot be read, the page does not exist or the output cannot be
// written (the file and the reason named), 2 for a wrong command line.
#include "platform/gui/olirender.h"
#include "platform/gui/kovguipart.h"
#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovlocale.h"
#include "platform/kovnumread.h"
#include "platform/kovnumtext.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"
#include "screen/gui/kovscreenwindow.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The resolution of PNG pages: below 10 dots per inch an A4 page is less than
// 83 pixels wide and shows nothing one can read (a chosen bound); above 2400
// a page holds more than 500 million pixels.
const double kDpiMin = 10.0, kDpiMax = 2400.0, kDpiDefault = 150.0;

// A UTF-8 text in the terminal's character set.
void say(FILE* out, const std::string& utf8) { std::fputs(Kov_Utf8_To_Console(utf8).c_str(), out); }

void help()
{
    say(stdout, "Aufruf: olirender [--dpi N] [--page N] EINGABE AUSGABE\n"
                "        olirender --help\n\n"
                "Zeichnet eine Ausgabeliste oder eine Plotdatei (EINGABE) so, wie der Betrachter sie zeigt,\n"
                "als PDF oder als PNG-Seiten (AUSGABE). Endet AUSGABE auf .png, wird jede Seite eine PNG-Datei\n"
                "(AUSGABE mit -1, -2, ... vor der Endung), mit --page N nur Seite N in AUSGABE; sonst wird eine\n"
                "PDF-Datei geschrieben. Eine Datei wird erst ersetzt, wenn die neue vollständig ist.\n\n"
                "  --dpi N   Auflösung der PNG-Seiten in Punkten je Zoll; zulässig 10 bis 2400, Vorgabe 150\n"
                "  --page N  nur diese Seite (ab 1) als PNG; zulässig 1 bis zur Seitenzahl der Liste\n\n"
                "Jede Option darf nur einmal angegeben werden. Keine AUSGABE ersetzt die EINGABE, auch nicht\n"
                "über eine Verknüpfung oder einen Pfad mit \"..\"; ein solcher Aufruf wird zurückgewiesen.\n\n"
                "Exit-Codes: 0 geschrieben; 1 Eingabe nicht lesbar, Seite nicht vorhanden oder Ausgabe nicht\n"
                "schreibbar (Datei und Grund werden genannt); 2 Aufruf fehlerhaft (auch AUSGABE = EINGABE).\n");
}

// A wrong call: the one thing that is wrong and where the help is.
int usage(const std::string& why)
{
    say(stderr, "olirender: " + why + " (Aufruf: olirender --help)\n");
    return 2;
}

bool ends_with(const std::string& s, const char* e)
{
    const size_t n = std::strlen(e);
    if (s.size() < n) return false;
    for (size_t k = 0; k < n; ++k)
        if (std::tolower((unsigned char)s[s.size() - n + k]) != e[k]) return false;
    return true;
}

// Reads the command line; "" when it is good, else the refusal.
std::string read_arguments(int argc, char** argv, double* dpi, int* page, std::string* in, std::string* out)
{
    std::string seen = " ";
    for (int k = 1; k < argc; ++k) {
        const std::string a = argv[k];
        if (a == "--dpi" || a == "--page") {
            // Which of two values was meant? Neither is taken.
            if (seen.find(" " + a + " ") != std::string::npos) return "Option " + a + " ist zweimal angegeben.";
            seen += a + " ";
            const bool dpi_option = a == "--dpi";
            const char* range =
                dpi_option ? "zulässig ist eine Zahl von 10 bis 2400" : "zulässig ist eine ganze Zahl ab 1";
            if (k + 1 >= argc) return "Option " + a + ": der Wert fehlt; " + range + ".";
            const std::string value = argv[++k];
            // Read by the one reader of numbers from outside: no hexadecimal
            // number, "inf", "nan" or text after the number.
            double v = 0.0;
            long whole = 0;
            const bool inside =
                dpi_option ? Kov_Read_Number(value.c_str(), &v) == KOV_NUMBER_OK && v >= kDpiMin && v <= kDpiMax
                           : Kov_Read_Whole_In(value.c_str(), 1, 1000000, &whole) == KOV_NUMBER_OK;
            if (!inside) return "Option " + a + " \"" + value + "\": " + range + ".";
            if (dpi_option)
                *dpi = v;
            else
                *page = static_cast<int>(whole);
        } else if (!a.empty() && a[0] == '-' && a.size() > 1) {
            return "unbekannte Option " + a;
        } else if (in->empty()) {
            *in = a;
        } else if (out->empty()) {
            *out = a;
        } else {
            return "zu viele Dateien: \"" + a + "\" (eine EINGABE und eine AUSGABE)";
        }
    }
    if (in->empty()) return "EINGABE und AUSGABE fehlen";
    if (out->empty()) return "AUSGABE fehlt";
    return std::string();
}

// The refusal of a file to be written that is the input itself, else "".
std::string over_input(const std::string& in, const std::string& name)
{
    if (!Kov_Same_File(in.c_str(), name.c_str())) return std::string();
    return "AUSGABE \"" + name + "\" ist dieselbe Datei wie EINGABE \"" + in +
           "\"; die Eingabe wird nicht überschrieben.";
}

// Writes one PNG page beside its place and puts it there when complete; the
// failure's message, or "". The picture is encoded in memory and written
// through the stream of the file service: a writer that saves by the name
// reports a write the disk cut short as a success.
std::string write_png(const QImage& img, const std::string& name)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (img.isNull() || !buffer.open(QIODevice::WriteOnly) || !img.save(&buffer, "PNG"))
        return Kov_Write_Failure_Text(name.c_str(), KOV_REPLACE_FILL_FAILED, ENOMEM);
    return Kov_Replace_File_Failure(name.c_str(), [&png](FILE* f) {
        return std::fwrite(png.constData(), 1, size_t(png.size()), f) == size_t(png.size());
    });
}

} // namespace

// Names what stands beside a file written under the file service's names
// (a run killed mid-write left it there); 0, the run's result all the same.
int say_left_overs()
{
    const std::string left = Kov_Left_Behind_Text();
    if (!left.empty()) say(stderr, "olirender: " + left + "\n");
    return 0;
}

int main(int argc, char** argv)
{
    Kov_Install_Gui_Part();
    Kov_Screen_Window_Install();
    for (int k = 1; k < argc; ++k)
        if (std::strcmp(argv[k], "--help") == 0 || std::strcmp(argv[k], "-h") == 0) {
            help();
            return 0;
        }
    double dpi = kDpiDefault;
    int page = 0;
    std::string in, out;
    const std::string refused = read_arguments(argc, argv, &dpi, &page, &in, &out);
    if (!refused.empty()) return usage(refused);
    // A PDF or the one page asked for goes to OUTPUT itself.
    const bool pages_named = ends_with(out, ".png") && page == 0;
    if (!pages_named) {
        const std::string over = over_input(in, out);
        if (!over.empty()) return usage(over);
    }

    // Rendering needs no display.
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Kov_Runtime_Dir();
    QGuiApplication app(argc, argv);
    Kov_Numeric_C_Locale();

    OliPages pages;
    const bool read = Oli_Load_Pages(in, &pages);
    // What the reader skipped is named with the input; an input that could
    // not be read at all says what stands under its name.
    for (const std::string& w : pages.warnings)
        Kov_Fprintf(stderr, "%s: %s\n", read ? in.c_str() : "olirender", Kov_Cp850_To_Console(w).c_str());
    if (!read) {
        if (pages.warnings.empty()) say(stderr, "olirender: \"" + in + "\" kann nicht gelesen werden.\n");
        return 1;
    }

    if (!ends_with(out, ".png")) {
        std::string error;
        if (!Oli_Write_Pdf(pages, out, &error)) {
            say(stderr, "olirender: " + error + "\n");
            return 1;
        }
        say(stdout, out + "\n");
        return say_left_overs();
    }
    const int n = int(pages.pages.size());
    if (page > n) {
        say(stderr, "olirender: Option --page " + std::to_string(page) + ": die Liste hat " + std::to_string(n) +
                        (n == 1 ? " Seite" : " Seiten") + "; zulässig ist 1 bis " + std::to_string(n) + ".\n");
        return 1;
    }
    const std::string stem = out.substr(0, out.size() - 4);
    std::vector<std::string> names(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        names[size_t(k)] = page > 0 ? out : stem + "-" + std::to_string(k + 1) + ".png";
        // Every page's file is known before the first is written.
        const std::string over = pages_named ? over_input(in, names[size_t(k)]) : std::string();
        if (!over.empty()) return usage(over);
    }
    for (int k = 0; k < n; ++k) {
        if (page > 0 && k != page - 1) continue;
        const std::string& name = names[size_t(k)];
        const std::string failure = write_png(Oli_Page_Image(pages, k, dpi), name);
        if (!failure.empty()) {
            say(stderr, "olirender: " + failure + "\n");
            return 1;
        }
        say(stdout, name + "\n");
    }
    return say_left_overs();
}
