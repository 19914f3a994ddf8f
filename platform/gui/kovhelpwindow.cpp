// The help window: its title and a browser on the help document that loads only bounded regular
// files for the pictures, style sheets and pages a page names.
#include "platform/gui/kovhelpwindow.h"

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QPainter>
#include <QRect>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <cstdio>

#include "platform/kovcp.h"
#include "platform/kovnamedfile.h"
#include "platform/kovnumtext.h"

namespace {

// The help's browser. A page names its pictures, style sheets and further
// pages itself, and may name anything: /dev/zero (read until the memory runs
// out), a FIFO (waits for ever), another user's files. Every one of them comes
// only from the help's own folder, as a regular file up to a limit; anything
// else is reported and left out.
class HelpBrowser : public QTextBrowser {
public:
    explicit HelpBrowser(const QString& folder) : folder_(folder) {}

    QVariant loadResource(int type, const QUrl& name) override
    {
        const QByteArray bytes = checked_bytes(name);
        if (type != QTextDocument::ImageResource) {
            // Refused is an empty, not a null, answer: on a null one the
            // document would open the file itself, without any of these checks.
            return bytes.isNull() ? QByteArray("") : bytes;
        }
        // A picture is always answered with a picture. Given no picture (bytes
        // refused or not decodable), Qt's text-image handler would load the
        // file by the name the page gives, from the working folder, past every
        // check above: a FIFO there holds the program for ever.
        QImage image;
        if (!bytes.isNull()) image.loadFromData(bytes);
        return image.isNull() ? Kov_Help_Placeholder_Picture() : image;
    }

private:
    // The file's bytes; a null array when it is refused (and said so).
    QByteArray checked_bytes(const QUrl& name) const
    {
        QUrl url = name;
        if (url.isRelative()) url = QUrl::fromLocalFile(folder_ + QLatin1Char('/')).resolved(url);
        if (!url.isLocalFile()) return QByteArray();
        const QString file = url.toLocalFile();
        std::string bytes;
        const int rc = Kov_Read_Named_File_In(folder_.toLocal8Bit().toStdString(), file.toLocal8Bit().toStdString(),
                                              KOV_NAMED_HELP_MAX, &bytes);
        if (rc != KOV_NAMED_OK) {
            Kov_Fprintf(stderr, "Hilfe: \"%s\" wird nicht geladen (%s)\n",
                        Kov_Utf8_To_Console(file.toStdString()).c_str(), Kov_Named_File_Text(rc));
            return QByteArray();
        }
        return QByteArray(bytes.data(), int(bytes.size()));
    }

    QString folder_;
};

// 760 x 600 where the screen has room, else smaller: the whole window with
// its frame lies on the screen's free area (a 768 pixel high screen has no
// room below a window placed by chance), centred on it.
void fit_on_screen(QWidget* w)
{
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) {
        w->resize(760, 600);
        return;
    }
    const QRect free = screen->availableGeometry();
    // The window manager's frame is not known before the window shows.
    const int frame_x = 16, frame_y = 48;
    const int width = std::max(320, std::min(760, free.width() - frame_x));
    const int height = std::max(240, std::min(600, free.height() - frame_y));
    w->resize(width, height);
    w->move(free.x() + std::max(0, (free.width() - width - frame_x) / 2),
            free.y() + std::max(0, (free.height() - height - frame_y) / 2));
}

} // namespace

QImage Kov_Help_Placeholder_Picture()
{
    // A small grey box with a darker frame: the page shows where a picture was
    // left out without showing anything of it.
    QImage box(16, 16, QImage::Format_RGB32);
    box.fill(QColor(0xd8, 0xd8, 0xd8));
    QPainter p(&box);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(0, 0, 15, 15);
    return box;
}

QString Kov_Help_Window_Title(const QString& document_title, const std::string& document)
{
    QString title = document_title.trimmed();
    if (title.isEmpty()) title = QFileInfo(QString::fromStdString(document)).fileName();
    // A page that names itself help ("Versatz – Hilfe") is not called help twice.
    if (title.contains(QStringLiteral("Hilfe"), Qt::CaseInsensitive)) return title;
    return QStringLiteral("Hilfe – ") + title;
}

QTextBrowser* Kov_Make_Help_Browser(const std::string& document, const char* topic)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || document.empty()) return nullptr;
    const QFileInfo info(QString::fromLocal8Bit(document.c_str()));
    const QString folder = info.absolutePath();
    std::string page;
    if (Kov_Read_Named_File_In(folder.toLocal8Bit().toStdString(), document, KOV_NAMED_HELP_MAX, &page) != KOV_NAMED_OK)
        return nullptr;
    auto* browser = new HelpBrowser(folder);
    browser->setObjectName(QStringLiteral("kov_help"));
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setOpenExternalLinks(false);
    browser->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    browser->setWindowTitle(Kov_Help_Window_Title(browser->documentTitle(), document));
    // Closed like the program's other windows that only show something.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), browser);
    QObject::connect(close, &QShortcut::activated, browser, &QWidget::close);
    fit_on_screen(browser);
    if (topic && *topic) browser->scrollToAnchor(QString::fromUtf8(topic));
    return browser;
}

QWidget* Kov_Open_Help_Window(const std::string& document, const char* topic)
{
    QTextBrowser* browser = Kov_Make_Help_Browser(document, topic);
    if (browser) browser->show();
    return browser;
}
