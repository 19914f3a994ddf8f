// The help window of the host's help viewer.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/gui/kovhelpwindow.h"
#include "test_support/kovtestutil.h"
#include "test_support/notregular.h"

namespace {

using kovtest::write_file;

TEST(HelpWindow, ShowsTheDocumentAtItsTopic)
{
    kovtest::TempDir d;
    std::string html = "<html><head><meta charset=\"utf-8\"><title>Versatz</title></head><body>"
                       "<h1><a name=\"haupt\"></a>Versatz nach DIN EN 1995-1-1</h1>";
    for (int i = 0; i < 200; ++i) html += "<p>Zeile " + std::to_string(i) + "</p>";
    html += "<h2><a name=\"liste\"></a>Druckliste</h2><p>Schlu\xC3\x9F</p></body></html>";
    ASSERT_TRUE(write_file(d / "hilfe.html", html));
    EXPECT_EQ(Kov_Open_Help_Window(d / "fehlt.html", "haupt"), nullptr);
    QWidget* w = Kov_Open_Help_Window(d / "hilfe.html", "liste");
    ASSERT_NE(w, nullptr);
    auto* browser = qobject_cast<QTextBrowser*>(w);
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains(QString::fromUtf8("Versatz nach DIN EN 1995-1-1")));
    EXPECT_TRUE(browser->toPlainText().contains(QString::fromUtf8("Schluß")));
    EXPECT_EQ(browser->windowTitle(), QString::fromUtf8("Hilfe – Versatz"));
    QApplication::processEvents();
    EXPECT_GT(browser->verticalScrollBar()->value(), 0); // at the topic, not at the top
    // Escape closes it, as the program's other windows that only show something.
    QPointer<QWidget> alive(w);
    w->show();
    w->activateWindow();
    QTest::keyClick(w, Qt::Key_Escape);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    delete alive.data();
}

// The window with its frame lies on the screen's free area: 760 x 600 where
// there is room, smaller on a small screen (the offscreen screen of the tests
// is 800 x 600, less high than the window would be).
TEST(HelpWindow, LiesOnTheScreen)
{
    kovtest::TempDir d;
    ASSERT_TRUE(write_file(d / "hilfe.html", "<html><body><p>Hilfe</p></body></html>"));
    QWidget* w = Kov_Open_Help_Window(d / "hilfe.html", "");
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect at = w->frameGeometry();
    EXPECT_TRUE(free.contains(at)) << at.x() << " " << at.y() << " " << at.width() << "x" << at.height();
    EXPECT_LE(w->geometry().bottom() + 40, free.bottom()) << "no room for a window manager's frame";
    EXPECT_EQ(w->width(), std::min(760, free.width() - 16));
    EXPECT_GE(w->height(), 240);
    delete w;
}

TEST(HelpWindow, TitleNamesHelpOnce)
{
    struct Case {
        const char* document_title;
        const char* expected;
    } const cases[] = {
        {"Versatz", "Hilfe – Versatz"},
        {"Versatz – Hilfe", "Versatz – Hilfe"},
        {"Hilfe zum Versatz", "Hilfe zum Versatz"},
        {"  ", "Hilfe – Q8_NELU52.html"},
        {"", "Hilfe – Q8_NELU52.html"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kov_Help_Window_Title(QString::fromUtf8(c.document_title), "/x/Q8_NELU52.html"),
                  QString::fromUtf8(c.expected))
            << c.document_title;
}

// A help page whose pictures name /dev/zero, a FIFO in the help folder, a
// file outside it and a folder: the window opens at once, each of them is
// reported and left out, and the page's own picture is shown.
TEST(HelpWindow, LoadsOnlyRegularFilesOfTheHelpFolder)
{
    kovtest::TempDir d;
    const std::string help = d / "HILFE";
    ASSERT_TRUE(std::filesystem::create_directories(help + "/bilder"));
    ASSERT_EQ(::mkfifo((help + "/fifo.png").c_str(), 0600), 0);
    QImage blue(3, 2, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    ASSERT_TRUE(blue.save(QString::fromStdString(help + "/bilder/blau.png"), "PNG"));
    ASSERT_TRUE(blue.save(QString::fromStdString(d / "draussen.png"), "PNG"));
    ASSERT_TRUE(write_file(help + "/hilfe.html",
                           "<html><body><p>Versatz</p><img src=\"/dev/zero\"><img src=\"fifo.png\">"
                           "<img src=\"../draussen.png\"><img src=\"bilder\"><img src=\"bilder/blau.png\">"
                           "</body></html>"));

    testing::internal::CaptureStderr();
    kovtest::FifoWatch fifo(help + "/fifo.png");
    QTextBrowser* browser = Kov_Make_Help_Browser(help + "/hilfe.html", nullptr);
    ASSERT_NE(browser, nullptr);
    const QImage shown = browser->document()
                             ->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("bilder/blau.png")))
                             .value<QImage>();
    // Each refused picture is the placeholder, so that the document never
    // loads it by its name itself.
    const QImage placeholder = Kov_Help_Placeholder_Picture();
    for (const char* src : {"/dev/zero", "fifo.png", "../draussen.png", "bilder"})
        EXPECT_EQ(
            browser->document()->resource(QTextDocument::ImageResource, QUrl(QString::fromUtf8(src))).value<QImage>(),
            placeholder)
            << src;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fifo.done()) << "the help window opened the FIFO";
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Versatz")));
    EXPECT_EQ(shown.size(), QSize(3, 2));
    EXPECT_NE(err.find("Hilfe: \"/dev/zero\" wird nicht geladen (außerhalb ihres Ordners)"), std::string::npos) << err;
    EXPECT_NE(err.find("fifo.png\" wird nicht geladen (keine gewöhnliche Datei)"), std::string::npos) << err;
    EXPECT_NE(err.find("draussen.png\" wird nicht geladen (außerhalb ihres Ordners)"), std::string::npos) << err;
    EXPECT_NE(err.find("bilder\" wird nicht geladen (keine gewöhnliche Datei)"), std::string::npos) << err;
    delete browser;

    // A help document that is itself no regular file opens no window.
    EXPECT_EQ(Kov_Open_Help_Window(help + "/fifo.png", nullptr), nullptr);
    EXPECT_EQ(Kov_Open_Help_Window("/dev/zero", nullptr), nullptr);
}

} // namespace

namespace {

// The working folder of one test: the program runs in the position's folder,
// where the help lookup finds a page first.
class ScopedWorkingFolder {
public:
    explicit ScopedWorkingFolder(const std::string& folder) : old_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~ScopedWorkingFolder()
    {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
    }

private:
    std::filesystem::path old_;
};

int pixels_of(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) ++n;
    return n;
}

} // namespace

// The program runs in the position's folder, and a help page there may name a
// FIFO or a picture outside the folder by a name relative to it. The window
// shows at once, neither of them is loaded by any path, and the page shows
// the placeholder where each would have been.
TEST(HelpWindow, AFifoOrAPictureOutsideTheFolderIsNeverLoadedFromTheWorkingFolder)
{
    kovtest::TempDir d;
    const std::string help = d / "POS";
    ASSERT_TRUE(std::filesystem::create_directories(help));
    ASSERT_EQ(::mkfifo((help + "/pipe2").c_str(), 0600), 0);
    QImage red(24, 24, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    ASSERT_TRUE(red.save(QString::fromStdString(d / "draussen.png"), "PNG"));
    // Bytes that are no picture: given nothing, Qt would try the name itself.
    ASSERT_TRUE(write_file(help + "/kaputt.png", "kein Bild"));
    ASSERT_TRUE(write_file(help + "/hilfe.html", "<html><body><img src=\"pipe2\">"
                                                 "<img src=\"../draussen.png\"><img src=\"kaputt.png\">"
                                                 "</body></html>"));

    ScopedWorkingFolder here(help);
    kovtest::FifoWatch fifo(help + "/pipe2");
    testing::internal::CaptureStderr();
    QTextBrowser* browser = Kov_Make_Help_Browser(help + "/hilfe.html", nullptr);
    ASSERT_NE(browser, nullptr);
    browser->resize(400, 300);
    const QImage shown = browser->grab().toImage();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fifo.done()) << "the help window opened the FIFO";
    EXPECT_EQ(pixels_of(shown, qRgb(255, 0, 0)), 0) << "the picture outside the help folder is shown";
    // The page (pictures only, no text whose smoothed edges could hold the
    // grey) alone on white: three placeholders of 16 x 16 pixels with a
    // frame, 14 x 14 grey inside each.
    QImage page(400, 300, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        browser->document()->drawContents(&p);
    }
    EXPECT_EQ(pixels_of(page, qRgb(255, 0, 0)), 0);
    EXPECT_EQ(pixels_of(page, Kov_Help_Placeholder_Picture().pixel(5, 5)), 3 * 14 * 14);
    EXPECT_NE(err.find("pipe2\" wird nicht geladen (keine gewöhnliche Datei)"), std::string::npos) << err;
    EXPECT_NE(err.find("draussen.png\" wird nicht geladen (außerhalb ihres Ordners)"), std::string::npos) << err;
    delete browser;
}
