#pragma once
// The text of a PDF as pdftotext lays it out, and its words with their places
// on the page, for suites that check what a rendered list says and where; the
// tool is optional, so callers ask first.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <locale>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "test_support/runtool.h"

namespace kovtest {

// Whether pdftotext is on the PATH.
inline bool have_pdftotext() { return !Find_On_Path("pdftotext").empty(); }

// The text of a PDF in page layout (UTF-8), written beside it as <pdf>.txt.
inline std::string pdf_text(const std::string& pdf)
{
    const std::string txt = pdf + ".txt";
    if (Run_Tool({"pdftotext", "-layout", "-enc", "UTF-8", pdf, txt}).exit_code != 0) return "<pdftotext failed>";
    std::ifstream in(txt, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One word of a PDF where pdftotext -bbox finds it: its page (from 1) and its
// box in points from the page's top left corner.
struct PdfWord {
    int page = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string text; // UTF-8
};

// The words of a PDF with their boxes, page after page (empty when pdftotext fails);
// *page_width (when given) the width of the first page in points.
inline std::vector<PdfWord> pdf_words(const std::string& pdf, double* page_width = nullptr)
{
    std::vector<PdfWord> words;
    const std::string html = pdf + ".bbox.html";
    if (Run_Tool({"pdftotext", "-bbox", "-enc", "UTF-8", pdf, html}).exit_code != 0) return words;
    std::ifstream in(html, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto attribute = [](const std::string& tag, const char* name) {
        const std::string key = std::string(" ") + name + "=\"";
        const size_t at = tag.find(key);
        double v = 0;
        if (at == std::string::npos) return v;
        // The C locale's point, whatever locale the test runs in.
        std::istringstream number(tag.substr(at + key.size()));
        number.imbue(std::locale::classic());
        number >> v;
        return v;
    };
    int page = 0;
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        const size_t end = text.find('>', at);
        if (end == std::string::npos) break;
        const std::string tag = text.substr(at, end - at + 1);
        if (tag.rfind("<page ", 0) == 0) {
            if (++page == 1 && page_width) *page_width = attribute(tag, "width");
        } else if (tag.rfind("<word ", 0) == 0) {
            const size_t close = text.find("</word>", end);
            if (close == std::string::npos) break;
            PdfWord w;
            w.page = page;
            w.x1 = attribute(tag, "xMin"), w.y1 = attribute(tag, "yMin");
            w.x2 = attribute(tag, "xMax"), w.y2 = attribute(tag, "yMax");
            const std::string raw = text.substr(end + 1, close - end - 1);
            for (size_t k = 0; k < raw.size(); ++k) {
                static const std::pair<const char*, char> kEntities[] = {
                    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
                bool entity = false;
                for (const auto& e : kEntities)
                    if (raw.compare(k, std::strlen(e.first), e.first) == 0) {
                        w.text += e.second;
                        k += std::strlen(e.first) - 1;
                        entity = true;
                        break;
                    }
                if (!entity) w.text += raw[k];
            }
            words.push_back(w);
        }
    }
    return words;
}

// Every text appears, each after the one before.
inline void expect_in_order(const std::string& text, const std::vector<std::string>& parts)
{
    size_t at = 0;
    for (const std::string& p : parts) {
        const size_t found = text.find(p, at);
        ASSERT_NE(found, std::string::npos) << "\"" << p << "\" missing after offset " << at << " in:\n" << text;
        at = found + p.size();
    }
}

} // namespace kovtest
