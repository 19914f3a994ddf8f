#pragma once
// What the picture tools share: writing a drawn picture as a BMP or PNG file.
#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstdio>
#include <string>

#include "platform/kovcp.h"
#include "platform/kovfilefailure.h"
#include "platform/kovnumtext.h"
#include "platform/kovreplace.h"

// Writes img in the format ("BMP", "PNG") at path through the file-replacement
// service, so a failed run leaves the picture that was there before. tool
// names the program in the message on failure.
inline bool Tool_Save_Picture(const QImage& img, const std::string& path, const char* format, const char* tool)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!img.save(&buffer, format)) {
        Kov_Fprintf(stderr, "%s: %s kann nicht kodiert werden\n", tool, Kov_Utf8_To_Console(path).c_str());
        return false;
    }
    const std::string failure = Kov_Replace_File_Failure(path.c_str(), [&](FILE* f) {
        return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f) == size_t(bytes.size());
    });
    if (!failure.empty()) {
        Kov_Fprintf(stderr, "%s: %s\n", tool, Kov_Utf8_To_Console(failure).c_str());
        return false;
    }
    return true;
}

inline bool Tool_Save_Bmp(const QImage& img, const std::string& path, const char* tool)
{
    return Tool_Save_Picture(img, path, "BMP", tool);
}
