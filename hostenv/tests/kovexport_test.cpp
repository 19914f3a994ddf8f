// Tests of the export blocks: objects of each kind round trip, unknown kinds are skipped,
// headers, sections, keyed records and the search in a container.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/ptrarr.h"
#include "hostenv/kovexport.h"
#include "test_support/kovtestutil.h"
#include "test_support/kxp/kxp_fixture.h"

using kovtest::MemFile;

TEST(ExportObject, KindOneWithCommentRoundTrips)
{
    // Kxp_New_Object puts its arguments into the head line in this order: the type 3, written as
    // 0x3, then 1, then the name, then 12. Kind 1 gives an object with parameter data and a
    // comment block, and kind 0 gives neither.
    KovExportObject* o = Kxp_New_Object(3, 1, 12, "S1", 1, nullptr);
    ASSERT_NE(o, nullptr);
    // Setting a comment returns 1. The writer puts the comment after the TXB7 line and closes it
    // with the EOC keyword, ahead of the data.
    ASSERT_EQ(Kxp_Set_Object_Comment(o, "Schnitt"), 1);
    auto* d = static_cast<KxpParamData*>(o->data);
    d->flags = 1;
    // Resizing to one int and no other values gives the count line "1 0 0" below the flags line,
    // followed by the single value 2006.
    Par_Vector_Resize(&d->values, 1, 0, 0);
    d->values.ints[0] = 2006;
    MemFile m;
    ASSERT_EQ(Kxp_Write_Object(m.f, o), 1);
    // The text is compared byte for byte, so any change to spacing, line order or a keyword in the
    // writer breaks this check.
    EXPECT_EQ(m.text(), "\n0x3 1 \xAE"
                        "S1\xAF 12 0\n"
                        "268435457\n"
                        "0 0 0\n"
                        "TXB7\n\xAE"
                        "Schnitt\xAF\n"
                        "#KXP_OBJECT_EOC\n"
                        "1\n1 0 0\n 2006\n"
                        "\n#KXP_OBJECT_EOD\n");
    // Writing leaves the stream at its end, and a read from there returns null, so the stream must
    // be rewound first.
    std::rewind(m.f);
    KovExportObject* r = Kxp_Read_Object(m.f);
    ASSERT_NE(r, nullptr);
    // A known kind gets the parameter ops on reading. An unknown kind still gives an object, but
    // with null ops and null data.
    EXPECT_EQ(r->ops, &Kxp_Param_Ops);
    EXPECT_STREQ(Kxp_Get_Object_Comment(r), "Schnitt");
    auto* rd = static_cast<KxpParamData*>(r->data);
    ASSERT_NE(rd, nullptr);
    EXPECT_EQ(rd->flags, 1);
    EXPECT_EQ(Par_Vector_Get_Int(&rd->values, 0), 2006);
    // The written object and the read one are separate allocations, and each must be freed.
    Kxp_Free_Object(o);
    Kxp_Free_Object(r);
}

TEST(ExportObject, KindZeroHasNoKeyword)
{
    // With kind 0 the output stops after the count line "0 0 0", with no EOC or EOD keyword.
    KovExportObject* o = Kxp_New_Object(4, 2, 5, "K", 0, nullptr);
    MemFile m;
    Kxp_Write_Object(m.f, o);
    EXPECT_EQ(m.text(), "\n0x4 2 \xAE"
                        "K\xAF 5 0\n0\n0 0 0\n");
    Kxp_Free_Object(o);
}

TEST(ExportObject, UnknownKindIsSkippedToItsEnd)
{
    MemFile m;
    // The first object has kind 5, which the reader skips up to its EOD keyword. The second read
    // therefore starts cleanly at object B.
    m.put("\n0x3 1 \xAE"
          "A\xAF 1 0\n5\n0 0 0\nwhatever 1 2 3\n\xAE"
          "junk\xAF\n#KXP_OBJECT_EOD\n"
          "\n0x4 2 \xAE"
          "B\xAF 2 0\n0\n0 1 0\n 2.0\n");
    KovExportObject* a = Kxp_Read_Object(m.f);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ops, nullptr);
    EXPECT_EQ(a->data, nullptr);
    KovExportObject* b = Kxp_Read_Object(m.f);
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b->head.name, "B");
    // Kxp_Get_Double takes a type and an index. B has type 4 and one double, 2.0, from the count
    // line "0 1 0". Asking with type 3 gives 0.0.
    EXPECT_DOUBLE_EQ(Kxp_Get_Double(b, 4, 0), 2.0);
    EXPECT_EQ(Kxp_Get_Double(b, 3, 0), 0.0); // wrong type
    Kxp_Free_Object(a);
    Kxp_Free_Object(b);
    EXPECT_EQ(Kxp_Read_Object(m.f), nullptr); // nothing left
}

TEST(ExportObject, FixtureCutRoundTrips)
{
    KxpCutSpec s;
    s.origin[0] = -100;
    s.origin[2] = 100;
    s.info_ints[3] = 2006;
    s.info_values[0] = 12.99;
    s.info_values[1] = 18.0;
    std::string text = Kxp_Fixture_Cut_Text(s);
    MemFile m;
    m.put(text);
    KovExportObject* o = Kxp_Read_Object(m.f);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->head.type, 3);
    // Index 1 of a cut's doubles holds the first origin coordinate set in the spec.
    EXPECT_DOUBLE_EQ(Kxp_Get_Double(o, 3, 1), -100.0);
    EXPECT_DOUBLE_EQ(Kxp_Get_Double(o, 3, 15), 1000.0);
    Kxp_Free_Object(o);
}

TEST(ExportBlock, HeaderAndEndObjects)
{
    MemFile m;
    // Each end object carries the given number as its second head field, a fixed name, -1 and an
    // empty body. Each call returns 1.
    ASSERT_EQ(Kxp_Write_End_Object(m.f, 1), 1);
    ASSERT_EQ(Kxp_Write_End_Object(m.f, 2), 1);
    EXPECT_EQ(m.text(), "\n0x1 1 \xAE"
                        "End_Of_KOVExportBlock\xAF -1 0\n0\n0 0 0\n"
                        "\n0x1 2 \xAE"
                        "End_Of_KOVExportBlock\xAF -1 0\n0\n0 0 0\n");

    MemFile h;
    // A null second argument still writes a header. Read back, it has three ints and six strings,
    // and its first int is 1.
    ASSERT_EQ(Kxp_Write_Header_Object(h.f, nullptr), 1);
    std::rewind(h.f);
    KovExportObject* hdr = Kxp_Read_Header_Object(h.f);
    ASSERT_NE(hdr, nullptr);
    EXPECT_STREQ(hdr->head.name, "KOVExportObject_Header");
    EXPECT_EQ(hdr->values.n_int, 3);
    EXPECT_EQ(hdr->values.n_string, 6);
    EXPECT_EQ(Par_Vector_Get_Int(&hdr->values, 0), 1);
    Kxp_Free_Object(hdr);

    MemFile c;
    KovExportObject* cut = Kxp_New_Object(3, 1, 1, "x", 0, nullptr);
    Kxp_Write_Object(c.f, cut);
    Kxp_Free_Object(cut);
    std::rewind(c.f);
    // The header reader returns null when the first object in the stream is a cut, so it accepts
    // only a header object.
    EXPECT_EQ(Kxp_Read_Header_Object(c.f), nullptr);
}

TEST(ExportBlock, Sections)
{
    // Each index of a section, and the first one past the last: the last
    // section has its keyword, the index after it none.
    const struct {
        unsigned index;
        const char* keyword;
    } keywords[] = {{0, "#KXP_??????"}, {1, "#KXP_HEADER"}, {2, "#KXP_EINWNCHW"}, {3, "#KXP_OBJECTS"},
                    {4, "#KXP_PARAM"},  {5, "#KXP_??????"}, {9, "#KXP_??????"}};
    // Index 0 and every index past 4 give the same placeholder keyword.
    for (const auto& k : keywords) EXPECT_STREQ(Kxp_Section_Keyword(k.index), k.keyword) << k.index;
    MemFile m;
    Kxp_Write_Section(m.f, 1);
    Kxp_Write_Section(m.f, 3);
    EXPECT_EQ(m.text(), "\n#KXP_HEADER\n\n#KXP_OBJECTS\n");
    // The section written above is found and gives 1. Section 2 was never written and gives 0.
    EXPECT_EQ(Kxp_Find_Section(m.f, 3, 1), 1);
    EXPECT_EQ(Kxp_Find_Section(m.f, 2, 1), 0);
}

TEST(KeyedRecord, KeyLines)
{
    // Parts left unread stay -1, and a line with more than seven parts keeps the first seven. A
    // space before a bar stops the key after its first part and the read fails.
    struct Case {
        const char* line;
        int ok;
        int key[7];
    } cases[] = {
        {"3|1|-1\n", 1, {3, 1, -1, -1, -1, -1, -1}},
        {"1 |2\n", 0, {1, -1, -1, -1, -1, -1, -1}},
        {"1|2|3|4|5|6|7|8|9\n", 1, {1, 2, 3, 4, 5, 6, 7}},
        {"x\n", 0, {-1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        MemFile m;
        m.put(c.line);
        int key[7];
        EXPECT_EQ(Kxp_Read_Key(m.f, key), c.ok) << c.line;
        for (int k = 0; k < 7; ++k) EXPECT_EQ(key[k], c.key[k]) << c.line << " key " << k;
    }
}

// A key has seven parts: the seventh is read, an index past it is 0.
TEST(KeyedRecord, EachOfTheSevenPartsOfAKeyAndNoneAfter)
{
    const int key[7] = {11, 12, 13, 14, 15, 16, 17};
    // Kxp_Key_Get returns part i for i from 0 to 6. Index 7 and a null key both give 0.
    for (unsigned i = 0; i < 7; ++i) EXPECT_EQ(Kxp_Key_Get(key, i), int(11 + i)) << i;
    EXPECT_EQ(Kxp_Key_Get(key, 7), 0);
    EXPECT_EQ(Kxp_Key_Get(nullptr, 6), 0);
}

TEST(KeyedRecord, FilterSkipsAndComponentsAreFound)
{
    MemFile m;
    KxpKeyedRecord a, b;
    Kxp_Init_Keyed_Record(&a);
    Kxp_Init_Keyed_Record(&b);
    int ka[7] = {2, 0, 0, 0, 0, 0, 0}, kb[7] = {3, 4, 5, 6, 7, 8, 0};
    std::copy(ka, ka + 7, a.key);
    std::copy(kb, kb + 7, b.key);
    // Record b gets one int and 13 doubles, so positions 0 to 12 hold 0.5 to 12.5.
    Kxp_Keyed_Resize(&b, 1, 13, 0);
    for (int k = 0; k < 13; ++k) b.values.doubles[k] = k + 0.5;
    b.values.ints[0] = 9;
    Kxp_Write_Keyed_Record(m.f, &a);
    Kxp_Write_Keyed_Record(m.f, &b);
    // Each record starts with a "<KXP" line, then its key parts joined by bars, then its value
    // counts.
    EXPECT_NE(m.text().find("\n<KXP\n2|0|0|0|0|0|0\n0 0 0\n"), std::string::npos);
    std::rewind(m.f);
    // A -1 part in the filter matches any value. Record a has first part 2, so the filter's 3
    // rejects it and the read returns b.
    const int filter[7] = {3, -1, -1, -1, -1, -1, 0};
    KxpKeyedRecord r;
    Kxp_Init_Keyed_Record(&r);
    ASSERT_EQ(Kxp_Read_Keyed_Record(m.f, filter, &r), 1);
    EXPECT_EQ(r.key[1], 4);
    EXPECT_DOUBLE_EQ(Kxp_Keyed_Get_Double(&r, 12), 12.5);
    // No record follows b, so the second read returns 0.
    EXPECT_EQ(Kxp_Read_Keyed_Record(m.f, filter, &r), 0);

    // Member table: component 6 (N) at position 6, kmod at 12.
    const int comps[3] = {6, 24, 12};
    double out[3];
    // Key part 6 picks the table. Component 12 has no entry in table 0, so its output is 0.0 while
    // the call still returns 1.
    ASSERT_EQ(Kxp_Get_Components(&r, comps, 3, out), 1);
    EXPECT_DOUBLE_EQ(out[0], 6.5);
    EXPECT_DOUBLE_EQ(out[1], 12.5);
    EXPECT_DOUBLE_EQ(out[2], 0.0);
    EXPECT_EQ(Kxp_Record_Kmod(&r), 0.0); // key 6 is 0
    r.key[6] = 1;                        // node table: 12 at 0, 24 at 12, 7 absent
    const int node[3] = {12, 24, 7};
    Kxp_Get_Components(&r, node, 3, out);
    EXPECT_DOUBLE_EQ(out[0], 0.5);
    EXPECT_DOUBLE_EQ(out[1], 12.5);
    EXPECT_DOUBLE_EQ(out[2], 0.0);
    r.key[6] = 3;
    // With key part 6 set to 3, Kxp_Record_Kmod returns the double at position 12, which is 12.5.
    EXPECT_DOUBLE_EQ(Kxp_Record_Kmod(&r), 12.5);
    EXPECT_EQ(Kxp_Record_First_Int(&r), 9);
    r.key[6] = 7;
    // Key part 6 set to 7 picks no table. The call returns 0 and the outputs are set to 0.0.
    EXPECT_EQ(Kxp_Get_Components(&r, node, 3, out), 0);
    EXPECT_EQ(out[0], 0.0);

    EXPECT_STREQ(Kxp_Component_Table(0)->entries[7].name, "V\xC1");
    EXPECT_STREQ(Kxp_Component_Table(2)->entries[3].unit, "\x89");
    // Only tables 0 to 3 exist, and index 4 gives null.
    EXPECT_EQ(Kxp_Component_Table(4), nullptr);
    Kxp_Keyed_Free_Values(&a);
    Kxp_Keyed_Free_Values(&b);
    Kxp_Keyed_Free_Values(&r);
}

TEST(ExportObject, FindInContainer)
{
    PtrArr* arr = Ptr_Arr_New(4);
    KovExportObject* a = Kxp_New_Object(3, 1, 5, "a", 0, nullptr);
    KovExportObject* b = Kxp_New_Object(4, 2, 5, "b", 0, nullptr);
    Ptr_Arr_Set(arr, 0, a);
    Ptr_Arr_Set(arr, 1, b);
    // The search key holds the ID first and the type second. So {5, 4} matches b, which was made
    // with type 4 and ID 5.
    const int key_b[2] = {5, 4};
    EXPECT_EQ(Find_KOVExportParam_Obj(key_b, arr), b);
    // A failed search prints a message to stdout, so stdout is captured to check its exact text.
    testing::internal::CaptureStdout();
    const int missing[2] = {5, 7};
    EXPECT_EQ(Find_KOVExportParam_Obj(missing, arr), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Find_KOVExportParam_Obj: (type=7, ID=5) nicht gefunden\n");
    Kxp_Free_Object(a);
    Kxp_Free_Object(b);
    Ptr_Arr_Delete(arr);
}

// The flags of an object's parameter data: what the C library read as another
// value ("12abc" as 12, "1e999" as 1) is no number, and the data are not read.
TEST(ExportObject, FlagsTheCLibraryMisreadAreNoData)
{
    // Each text goes into the flags line of a kind 1 object. Only plain decimal integers are
    // taken, and "08" reads as 8.
    const struct {
        const char* text;
        bool read;
        int value;
    } cases[] = {{"0x10", false, 0},  {"0x1.8p0", false, 0}, {"inf", false, 0}, {"nan", false, 0},
                 {"1e999", false, 0}, {"12abc", false, 0},   {"08", true, 8},   {"2", true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MemFile m;
        m.put(std::string("\n0x3 1 \xAE"
                          "S1\xAF 12 0\n1\n0 0 0\n") +
              c.text + "\n\n#KXP_OBJECT_EOD\n");
        KovExportObject* r = Kxp_Read_Object(m.f);
        // A refused flags text may give a null object or an object without data. Both cases count
        // as not read.
        const auto* d = r ? static_cast<KxpParamData*>(r->data) : nullptr;
        EXPECT_EQ(d != nullptr, c.read);
        if (d) {
            EXPECT_EQ(d->flags, c.value);
        }
        // Only a non-null object is freed.
        if (r) Kxp_Free_Object(r);
    }
}
