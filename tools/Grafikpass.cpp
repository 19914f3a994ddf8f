// Stand-in of the host's picture-information tool.
//
//   Grafikpass <picture> <answer file>
//
// Measures the picture and writes one record into the answer file:
//   OLI_GRAPHIC_Picture_Info
//   «<file name of the picture, at most 19 characters>»
//   <pixel width> <pixel height>
//   <dots per inch>
//   <width in cm> <height in cm>
// The answer file is written completely beside its place and then renamed.
// The picture is read only from a regular file (a FIFO, a folder or a device
// under its name is named on standard error, never waited on).
// Exit code 0 when the record was written, 1 when the picture cannot be read,
// 2 on a usage or write error.
#include <QImage>
#include <QString>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "output/iolipara.h"
#include "platform/gui/kovguipart.h"
#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovlocale.h"
#include "platform/kovnamedfile.h"
#include "platform/kovnumtext.h"
#include "platform/kovpath.h"
#include "platform/kovreplace.h"
#include "screen/gui/kovscreenwindow.h"

int main(int argc, char** argv)
{
    Kov_Install_Gui_Part();
    Kov_Screen_Window_Install();
    if (argc < 3) {
        Kov_Fprintf(stderr, "usage: %s picture answer-file\n", argc > 0 ? argv[0] : "Grafikpass");
        return 2;
    }
    Kov_Numeric_C_Locale();
    const std::string picture = Kov_Path(argv[1]);
    // Read only from a regular file up to the limit of pictures, never from a
    // FIFO or a device under its name (which would hold the tool for ever),
    // and decoded from memory.
    std::string bytes;
    const std::string unreadable = Kov_Read_File_Within(argv[1], KOV_NAMED_PICTURE_MAX, &bytes);
    if (!unreadable.empty()) {
        Kov_Fprintf(stderr, "Grafikpass: das Bild \"%s\"%s", Kov_Utf8_To_Console(argv[1]).c_str(),
                    Kov_Utf8_To_Console(" ist nicht lesbar: " + unreadable + ".\n").c_str());
        return 1;
    }
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()))) {
        Kov_Fprintf(stderr, "Grafikpass: \"%s\"%s", Kov_Utf8_To_Console(argv[1]).c_str(),
                    Kov_Utf8_To_Console(" ist kein Bild, das gelesen werden kann.\n").c_str());
        return 1;
    }

    int dpi = 300;
    if (image.dotsPerMeterX() > 0) dpi = (int)std::lround(image.dotsPerMeterX() * 0.0254);
    const double width_cm = image.width() * 2.54 / dpi;
    const double height_cm = image.height() * 2.54 / dpi;

    OliPictureInfo info;
    Oli_Picture_Info_Defaults(&info);
    std::string name = picture;
    size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    Kov_Snprintf(info.name, sizeof info.name, "%s", name.c_str()); // at most 19 characters
    info.pixel_width = image.width();
    info.pixel_height = image.height();
    info.value = dpi;
    info.a = width_cm;
    info.b = height_cm;

    // The record as the output library writes and reads it: one writer.
    const std::string answer = Kov_Path(argv[2]);
    const int rc = Kov_Replace_File(answer.c_str(), [&](FILE* f) { return Oli_Write_Picture_Info(f, &info) == 1; });
    if (rc == KOV_REPLACE_OK) return 0;
    const int err = errno;
    Kov_Fprintf(stderr, "Grafikpass: %s\n",
                Kov_Utf8_To_Console(Kov_Write_Failure_Text(answer.c_str(), rc, err)).c_str());
    return 2;
}
