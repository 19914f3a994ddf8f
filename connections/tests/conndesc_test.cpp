// The description reader: every group of fields, comments, and the lines it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "connections/conndesc.h"

TEST(ConnDescription, FieldsOfEveryGroup)
{
    const std::string text = "# a user screw\n type = 43 \nd=8.5\r\np43.d = 10  # nominal\np44.sub_type = 2\n"
                             "user.rho_k = 420\nuser.f_c_90_k = 2.7\nlaw.c = 0.1\nlaw.active = 1\n\nshear_planes = 2";
    ConnectionInput in;
    int line = -1;
    char message[80];
    ASSERT_EQ(Conn_Read_Description(text.data(), text.size(), &in, &line, message, sizeof message), 0) << message;
    EXPECT_EQ(in.type, 43);
    EXPECT_EQ(in.d, 8.5);
    EXPECT_EQ(in.assy_product.d, 10.0);
    EXPECT_EQ(in.spax_product.sub_type, 2);
    EXPECT_EQ(in.user_material.rho_k, 420.0);
    EXPECT_EQ(in.user_material.f_c_90_k, 2.7);
    EXPECT_EQ(in.embedment_law.c, 0.1);
    EXPECT_EQ(in.embedment_law.active, 1);
    EXPECT_EQ(in.shear_planes, 2);
    EXPECT_EQ(in.steel_grade, -1);
}

// Every case must return 1, report the 1-based line of the offending text and start its message
// with the given reason; only that prefix is compared, so whatever follows it in the message may
// vary.
TEST(ConnDescription, RefusedLines)
{
    const struct {
        const char* text;
        int line;
        const char* reason;
    } cases[] = {
        {"type = 0\nd = 4,5,1\n", 2, "Zeile 2: Zahl erwartet für d: 4,5,1"},
        {"colour = 3\n", 1, "Zeile 1: unbekanntes Feld: colour"},
        {"type 0\n", 1, "Zeile 1: '=' fehlt"},
        {"type = 1e3\n", 1, "Zeile 1: ganze Zahl erwartet für type: 1e3"},
        {"type = 2,0\n", 1, "Zeile 1: ganze Zahl erwartet für type"},
        {"type = 99999999999\n", 1, "Zeile 1: ganze Zahl erwartet"},
        {"p45.d = 3\n", 1, "Zeile 1: unbekanntes Feld: p45.d"},
        {"d = \n", 1, "Zeile 1: Zahl erwartet für d"},
        {"d = 1.000,5\n", 1, "Zeile 1: Zahl erwartet für d"},
        {"\n\nuser.name = x\n", 3, "Zeile 3: unbekanntes Feld: user.name"},
        // what strtod would take but is no plain decimal number
        {"t1 = 0x32\n", 1, "Zeile 1: Zahl erwartet für t1: 0x32 (zulässig 1 bis 3000 mm)"},
        {"t1 = nan\n", 1, "Zeile 1: Zahl erwartet für t1: nan (zulässig 1 bis 3000 mm)"},
        {"type = 0\nd = -inf\n", 2, "Zeile 2: Zahl erwartet für d: -inf (zulässig 1 bis 400 mm)"},
        {"d = 1e\n", 1, "Zeile 1: Zahl erwartet für d: 1e (zulässig"},
        {"d = .\n", 1, "Zeile 1: Zahl erwartet für d: . (zulässig"},
        {"type = 0x1E\n", 1, "Zeile 1: ganze Zahl erwartet für type: 0x1E"},
        // a byte-order mark is skipped only before the first line
        {"type = 30\n\xEF\xBB\xBF"
         "d = 12\n",
         2, "Zeile 2: unbekanntes Feld: \xEF\xBB\xBF"},
    };
    // A fresh record and an 80-byte buffer for each case, so no case sees what an earlier one left
    // behind.
    for (const auto& c : cases) {
        ConnectionInput in;
        int line = 0;
        char message[80];
        EXPECT_EQ(Conn_Read_Description(c.text, std::strlen(c.text), &in, &line, message, sizeof message), 1) << c.text;
        EXPECT_EQ(line, c.line) << c.text;
        // strncmp over strlen(reason) bytes makes this a prefix check, not an exact match.
        EXPECT_EQ(std::strncmp(message, c.reason, std::strlen(c.reason)), 0) << message;
    }
    // A single 600-character line with no newline is refused even with a null message buffer of
    // size 0, so the reader must accept having nowhere to write its text.
    const std::string long_line(600, 'x');
    ConnectionInput in;
    int line = 0;
    EXPECT_EQ(Conn_Read_Description(long_line.data(), long_line.size(), &in, &line, nullptr, 0), 1);
    // A null text of length 0 reads as an empty description and succeeds.
    EXPECT_EQ(Conn_Read_Description(nullptr, 0, &in, &line, nullptr, 0), 0);
}

// A UTF-8 byte-order mark before the first field is no part of its name; the
// lines keep their numbers. The exponent form and a sign are plain numbers.
TEST(ConnDescription, ByteOrderMarkAndPlainNumbers)
{
    // The mark is dropped before "type", every line ends in CRLF, and the numbers show an
    // exponent, a plus sign, a leading dot and a decimal comma with an exponent ("30,5e0" gives
    // 30.5).
    const std::string text = "\xEF\xBB\xBFtype = 30\r\nd = 1.2e1\r\nt1 = +5E1\r\nt2 = .5\r\nalpha1 = 30,5e0\r\n";
    ConnectionInput in;
    int line = -1;
    char message[80];
    ASSERT_EQ(Conn_Read_Description(text.data(), text.size(), &in, &line, message, sizeof message), 0) << message;
    EXPECT_EQ(in.type, 30);
    EXPECT_EQ(in.d, 12.0);
    EXPECT_EQ(in.t1, 50.0);
    EXPECT_EQ(in.t2, 0.5);
    EXPECT_EQ(in.alpha1, 30.5);
    const std::string twice = "\xEF\xBB\xBFtype = 30\n\xEF\xBB\xBFtype = 31\n";
    EXPECT_EQ(Conn_Read_Description(twice.data(), twice.size(), &in, &line, message, sizeof message), 1);
    EXPECT_EQ(line, 2);
}

TEST(ConnDescription, DecimalComma)
{
    // A decimal comma works with a minus sign and with spaces on either side of the number.
    const std::string text = "d = 16,5\nt1 = -0,5\nalpha1=  30,25 \n";
    ConnectionInput in;
    int line = 0;
    ASSERT_EQ(Conn_Read_Description(text.data(), text.size(), &in, &line, nullptr, 0), 0);
    EXPECT_EQ(in.d, 16.5);
    EXPECT_EQ(in.t1, -0.5);
    EXPECT_EQ(in.alpha1, 30.25);
}

// A field given twice is refused with both its lines, whichever comes first.
TEST(ConnDescription, RepeatedFieldNamesBothLines)
{
    // The reported line is always that of the second occurrence. The text of each case must match
    // the message exactly.
    const struct {
        const char* text;
        int line;
        const char* message;
    } cases[] = {
        {"t2 = 90\nt2 = 10\n", 2, "Zeile 2: Feld t2 doppelt angegeben, zuerst in Zeile 1"},
        {"t2 = 90\n# t2 = 5\nd = 8\n\n  t2=90\n", 5, "Zeile 5: Feld t2 doppelt angegeben, zuerst in Zeile 1"},
        {"p43.d = 8\nd = 8\np43.d = 8\n", 3, "Zeile 3: Feld p43.d doppelt angegeben, zuerst in Zeile 1"},
    };
    for (const auto& c : cases) {
        ConnectionInput in;
        int line = -1;
        char message[80];
        EXPECT_EQ(Conn_Read_Description(c.text, std::strlen(c.text), &in, &line, message, sizeof message), 1);
        EXPECT_EQ(line, c.line) << c.text;
        EXPECT_STREQ(message, c.message) << c.text;
    }
}

TEST(ConnDescription, MissingFieldsAreNamed)
{
    // A complete description for a lateral design: every case below starts from it, so it must
    // pass on its own first.
    const std::string full = "type = 0\nshear_planes = 1\nkind1 = 0\ngrade1 = 5\nt1 = 60\nkind2 = 0\ngrade2 = 5\n"
                             "t2 = 80\nd = 4\nlength = 100\nfu = 600\nkmod_given = 0,8\nmethod = 0\ngamma_m1 = 1,3\n";
    ConnectionInput in;
    int line = -1;
    char message[80];
    ASSERT_EQ(Conn_Read_Description_Complete(full.data(), full.size(), 0, &in, &line, message, sizeof message), 0)
        << message;
    // drop must occur in full, because erase at npos would throw. An empty message means the
    // changed text must be accepted.
    const struct {
        const char* drop; // the line left out
        const char* extra;
        int axial;
        const char* message;
    } cases[] = {
        {"t2 = 80\n", "", 0, "t2 fehlt"},
        {"type = 0\n", "", 0, "type fehlt"},
        {"length = 100\n", "", 0, "length fehlt"},
        {"method = 0\n", "", 0, "method fehlt"},
        {"method = 0\n", "", 1, ""}, // the axial capacity needs no method
        {"kmod_given = 0,8\n", "", 0, "kmod_given fehlt"},
        {"kmod_given = 0,8\n", "kmod_from_materials = 1\nservice_class1 = 1\nservice_class2 = 1\n", 0,
         "duration fehlt"},
        {"fu = 600\n", "steel_grade = 27\n", 0, ""},
        {"d = 4\n", "type = 43\np43.d = 8\n", 0, "p43.length fehlt"},
        {"", "type = 26\n", 0, "product fehlt"},
        {"", "type = 26\nproduct = 0\n", 0, "d_bolt fehlt"},
        {"", "method = 2\n", 0, "gamma_m2 fehlt"},
    };
    for (const auto& c : cases) {
        std::string text = full;
        // Removes the first occurrence of the dropped line, including its newline.
        if (*c.drop) text.erase(text.find(c.drop), std::strlen(c.drop));
        // A field of the extra lines takes the place of its line: given twice
        // it would be refused.
        for (const char* at = c.extra; *at;) {
            // Splits extra into lines; the last one may lack its newline.
            const char* end = std::strchr(at, '\n');
            const std::string line(at, end ? size_t(end - at + 1) : std::strlen(at));
            // The field name is the text before " =", so every extra line must be written as "name
            // = value".
            const std::string field = line.substr(0, line.find(" ="));
            // rfind of "\n" + field + " =" matches the field only at a line start and not at the
            // first line. The erase runs from after that newline through the line's own newline;
            // the next check covers the first line. For example, "type = 43" removes the leading
            // "type = 0" line.
            const size_t old = text.rfind("\n" + field + " =");
            if (old != std::string::npos) text.erase(old + 1, text.find('\n', old + 1) - old);
            if (text.rfind(field + " =", 0) == 0) text.erase(0, text.find('\n') + 1);
            text += line;
            at += line.size();
        }
        // The third argument picks the design: 0 for lateral, 1 for axial. With 1, a missing
        // method is accepted.
        const int got =
            Conn_Read_Description_Complete(text.data(), text.size(), c.axial, &in, &line, message, sizeof message);
        // The call succeeds exactly when no message is expected, and on success the message is
        // left as an empty string.
        EXPECT_EQ(got, *c.message ? 1 : 0) << c.drop << c.extra;
        EXPECT_STREQ(message, c.message) << c.drop << c.extra;
        if (got) {
            EXPECT_EQ(line, 0);
        }
    }
}
