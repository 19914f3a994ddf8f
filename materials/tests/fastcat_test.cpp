// Fastener catalogue: the product data files, their limits, the accessors and
// choice lists, and the supplied product files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <string>

#include "materials/fastcat.h"
#include "materials/matkind.h"
#include "platform/kovhost.h"
#include "test_support/kovtestutil.h"

namespace {

// Fixture sets live in subdirectories of this folder. kFixtures ends in a slash, so Use() takes a
// bare subdirectory name such as good, damaged or b1short.
const std::string kFixtures = std::string(KOV_TEST_DIR) + "/fastcat/";

// Clears every loaded table before and after each test, so a table loaded by one test is never
// seen by the next. TearDown also clears the private data path, which is where the readers look
// for their files (with no path, nothing loads).
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override { Catalogue_Reset(); }
    void TearDown() override
    {
        Catalogue_Reset();
        Set_CurOb_Privat_Datapath(nullptr);
    }
    static void Use(const std::string& dir) { Set_CurOb_Privat_Datapath((kFixtures + dir).c_str()); }
};

// Matches every Catalogue_Read_ function: it returns 1 when its table loads and 0 when the file is
// missing or refused. The table-driven tests below call the readers through this pointer.
typedef int (*ReaderFn)(void);

} // namespace

// Loads the screw table from the good set and checks, for product 0 of type 2, the keyed columns,
// the length list and the effective lengths.
TEST_F(Catalogue, ScrewLengthsAndEffectiveLengths)
{
    Use("good");
    ASSERT_EQ(Catalogue_Read_Schraube(), 1);
    // All nine screw classes read the one table.
    for (int type = FT_SCREW_1A; type <= FT_SCREW_3C; ++type) {
        EXPECT_EQ(Fastener_Product_Count(type), 2);
        EXPECT_DOUBLE_EQ(Fastener_Diameter(type, 0), 6.0);
    }
    // Keys are matched by exact name. An unknown name, like D or ds here, yields 0.0, the same
    // value a column holding zero would give.
    EXPECT_DOUBLE_EQ(Fastener_Value_By_Key(2, 0, "d1"), 4.0);
    EXPECT_DOUBLE_EQ(Fastener_Value_By_Key(2, 0, "dk"), 12.0);
    EXPECT_DOUBLE_EQ(Fastener_Value_By_Key(2, 0, "k"), 1.3);
    EXPECT_DOUBLE_EQ(Fastener_Value_By_Key(2, 0, "fak_lef"), 0.6);
    EXPECT_DOUBLE_EQ(Fastener_Value_By_Key(2, 0, "n_l"), 2.0);
    EXPECT_DOUBLE_EQ(Fastener_Value_By_Key(2, 0, "D"), 0.0); // keys are case-sensitive
    EXPECT_DOUBLE_EQ(Fastener_Value_By_Key(2, 0, "ds"), 0.0);
    EXPECT_EQ(Fastener_Length_Count(2, 0), 2);
    EXPECT_DOUBLE_EQ(Fastener_Length(2, 0, 0), 80.0);
    EXPECT_DOUBLE_EQ(Fastener_Length(2, 0, 1), 100.0);
    // Both effective lengths are 0.6 times their length: 0.6 × 80 = 48 and 0.6 × 100 = 60. This
    // matches the fak_lef value read above.
    EXPECT_DOUBLE_EQ(Fastener_Length_Value(2, 0, 0), 48.0);
    EXPECT_DOUBLE_EQ(Fastener_Length_Value(2, 0, 1), 60.0);
    // The length search accepts 100.005 for 100 but not 100.02. Its no-match result is 0, which is
    // also the index of the first length, so a miss and a hit on index 0 look alike.
    EXPECT_EQ(Fastener_Find_Length(2, 0, 100.005), 1);
    EXPECT_EQ(Fastener_Find_Length(2, 0, 100.02), 0);
    // Indexes beyond the loaded products and lengths give 0.
    EXPECT_DOUBLE_EQ(Fastener_Length(2, 0, 2), 0.0);
    EXPECT_DOUBLE_EQ(Fastener_Length(2, 2, 0), 0.0);
    // A negative product index is treated like one past the end and gives 0.
    EXPECT_DOUBLE_EQ(Fastener_Diameter(2, -1), 0.0);
}

// Loads five files of different layouts and checks, for product 0 of each type, the pairs of
// length and effective length each layout yields.
TEST_F(Catalogue, LengthRulesOfTheProductFiles)
{
    Use("good");
    ASSERT_EQ(Catalogue_Read_Spax_S_Vg(), 1);
    ASSERT_EQ(Catalogue_Read_Assy_Vg_Z(), 1);
    ASSERT_EQ(Catalogue_Read_Assy_Vg_S(), 1);
    ASSERT_EQ(Catalogue_Read_Klammer(), 1);
    ASSERT_EQ(Catalogue_Read_Sondernagel(), 1);
    // The arrays hold up to four entries. Shorter cases leave the rest zero, and the inner loop
    // reads only the first n_l.
    const struct {
        int type;
        int n_l;
        double l[4], l_ef[4];
    } cases[] = {
        // deductions 5, 8, 10 below 100, from 100, from 200
        {FT_SPAX_CSK_FULL, 4, {99.9, 100, 199.9, 200}, {94.9, 92, 191.9, 190}},
        // format 3: products without lengths
        {FT_ASSY_VG_CYLINDER, 0, {}, {}},
        // format 2: lengths, then their l_ef values; the fifth word is left over
        {FT_ASSY_VG_COUNTERSUNK, 2, {100, 120}, {90, 110}},
        // staples: l_ef from the next data line, the comment between skipped
        {FT_STAPLE, 2, {50, 60}, {30, 40}},
        // pairs, a word after the last pair left over
        {FT_SPECIAL_NAIL_2B, 2, {50, 60}, {40, 50}},
        {FT_SPECIAL_NAIL_3F, 2, {50, 60}, {40, 50}},
    };
    // Worked deductions for the first case: 99.9 − 5 = 94.9, 100 − 8 = 92, 199.9 − 8 = 191.9 and
    // 200 − 10 = 190. The lengths 100 and 200 take the higher band, although the keys below read
    // LE100 and LE200.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_EQ(Fastener_Length_Count(c.type, 0), c.n_l);
        for (int i = 0; i < c.n_l; ++i) {
            EXPECT_DOUBLE_EQ(Fastener_Length(c.type, 0, i), c.l[i]);
            // A near-comparison is used because a value like 199.9 − 8 comes from a subtraction
            // and need not equal the literal 191.9 exactly.
            EXPECT_NEAR(Fastener_Length_Value(c.type, 0, i), c.l_ef[i], 1e-9);
        }
    }
    // The three deductions can also be read as keyed values of the product.
    EXPECT_DOUBLE_EQ(Fastener_Value_By_Key(FT_SPAX_CSK_FULL, 0, "xLE100"), 5.0);
    EXPECT_DOUBLE_EQ(Fastener_Value_By_Key(FT_SPAX_CSK_FULL, 0, "xLE200"), 8.0);
    EXPECT_DOUBLE_EQ(Fastener_Value_By_Key(FT_SPAX_CSK_FULL, 0, "xGT200"), 10.0);
    EXPECT_DOUBLE_EQ(Fastener_Value_By_Key(FT_STAPLE, 0, "dk"), 11.2);
}

// Checks the reader's result for three situations: a file with no products, an absent file, and a
// run with no private directory set.
TEST_F(Catalogue, CountsAndFilesWithoutProducts)
{
    Use("good");
    EXPECT_EQ(Catalogue_Read_Spax_S_Tg(), 1); // count -2: an empty table
    EXPECT_EQ(Fastener_Product_Count(FT_SPAX_CSK_PARTIAL), 0);
    // Even with no products, the table takes its format number from the file, here 1.
    EXPECT_EQ(Fastener_Catalogue_Table(FT_SPAX_CSK_PARTIAL)->format, 1);
    EXPECT_EQ(Catalogue_Read_Spax_T_Tg(), 1); // comments only
    EXPECT_EQ(Fastener_Product_Count(FT_SPAX_WASHER_PARTIAL), 0);
    // The other readers find their files in the same directory, so only this file is absent. The
    // reader then returns 0.
    EXPECT_EQ(Catalogue_Read_Simpson_Csa(), 0); // no such file
    EXPECT_EQ(Catalogue_Read_Simpson_Cna(), 1);
    // Loaded, but no accessor serves the Simpson tables.
    EXPECT_EQ(Fastener_Catalogue_Table(FT_SIMPSON_CNA)->count, 1);
    // The accessor reports 0 products although the table's own count is 1. These products can only
    // be reached through the table itself.
    EXPECT_EQ(Fastener_Product_Count(FT_SIMPSON_CNA), 0);
    EXPECT_DOUBLE_EQ(Fastener_Value_By_Key(FT_SIMPSON_CNA, 0, "d"), 0.0);
    EXPECT_DOUBLE_EQ(Fastener_Diameter(FT_SIMPSON_CNA, 0), 0.0);

    Set_CurOb_Privat_Datapath(nullptr); // no private directory: nothing loads
    EXPECT_EQ(Catalogue_Read_Nagel(), 0);
    // A table that could not be loaded is tried again.
    Use("good");
    EXPECT_EQ(Catalogue_Read_Nagel(), 1);
    // The good nail file holds three products, and the retry after the failed read loads all of
    // them.
    EXPECT_EQ(Fastener_Product_Count(FT_NAIL), 3);
}

TEST_F(Catalogue, DiameterSearchKeepsTheLastMatch)
{
    Use("good");
    ASSERT_EQ(Catalogue_Read_Nagel(), 1); // CRLF lines, a comment between products
    // 4.0005 is matched to product 2 within the search tolerance. A result of 0, as on the next
    // two lines, stands both for product 0 and for no match.
    EXPECT_EQ(Fastener_Find_Diameter(FT_NAIL, 4.0005), 2);
    EXPECT_EQ(Fastener_Find_Diameter(FT_NAIL, 3.1), 0);
    EXPECT_EQ(Fastener_Find_Diameter(FT_NAIL, 5.0), 0);
    EXPECT_EQ(Fastener_Length_Count(FT_NAIL, 2), 2);
    EXPECT_DOUBLE_EQ(Fastener_Length(FT_NAIL, 2, 1), 120.0);
    // The nail table gives 0.0 as the effective length of a length it loaded.
    EXPECT_DOUBLE_EQ(Fastener_Length_Value(FT_NAIL, 2, 1), 0.0);
    // 80 is found at index 2, so it is the third length of product 0.
    EXPECT_EQ(Fastener_Find_Length(FT_NAIL, 0, 80), 2);
}

TEST_F(Catalogue, ConnectorValuesByKey)
{
    Use("good");
    ASSERT_EQ(Catalogue_Read_Ringduebel_A1(), 1);
    ASSERT_EQ(Catalogue_Read_Schduebel_B1(), 1); // found in a lower-case name; format 1, extra columns
    ASSERT_EQ(Catalogue_Read_Schduebel_C1(), 1);
    EXPECT_EQ(Fastener_Product_Count(FT_RING_A1), 2);
    EXPECT_DOUBLE_EQ(Fastener_Diameter(FT_RING_A1, 1), 80.0);
    // Named connector columns are looked up per format. A column the format lacks, an unknown name
    // and a type that is no connector all give 0.0.
    EXPECT_DOUBLE_EQ(Connector_Value_By_Key(FT_RING_A1, 0, "he"), 15.0);
    EXPECT_DOUBLE_EQ(Connector_Value_By_Key(FT_RING_A1, 0, "r"), 8.0);
    EXPECT_DOUBLE_EQ(Connector_Value_By_Key(FT_RING_A1, 0, "F"), 975.0);
    EXPECT_DOUBLE_EQ(Connector_Value_By_Key(FT_RING_A1, 0, "a1"), 0.0); // no such column in A1
    EXPECT_DOUBLE_EQ(Connector_Value_By_Key(FT_RING_A1, 0, "x"), 0.0);
    EXPECT_DOUBLE_EQ(Connector_Value_By_Key(FT_NAIL, 0, "dc"), 0.0);
    // B1: he before hc.
    EXPECT_DOUBLE_EQ(Connector_Value_By_Key(FT_PLATE_B1, 0, "he"), 15.0);
    EXPECT_DOUBLE_EQ(Connector_Value_By_Key(FT_PLATE_B1, 0, "hc"), 30.0);
    EXPECT_DOUBLE_EQ(Connector_Value_By_Key(FT_PLATE_B1, 0, "F"), 975.0);
    EXPECT_DOUBLE_EQ(Connector_Value_By_Key(FT_PLATE_B1, 0, "d3"), 0.0);
    // C1: the integer columns sit between d1 and h2.
    const ConnectorCatalogueTable* c1 = Connector_Catalogue_Table(FT_PLATE_C1);
    EXPECT_EQ(c1->products[0].int_col_1, 4);
    EXPECT_EQ(c1->products[0].int_col_2, 6);
    EXPECT_DOUBLE_EQ(Connector_Value_By_Key(FT_PLATE_C1, 0, "h2"), 9.0);
    EXPECT_DOUBLE_EQ(Connector_Value_By_Key(FT_PLATE_C1, 0, "d1"), 13.0);
    // Connectors have no products of the pin accessors.
    EXPECT_EQ(Fastener_Find_Diameter(FT_RING_A1, 80.0), 0);
    EXPECT_EQ(Fastener_Length_Count(FT_RING_A1, 0), 0);
    // A line of the full 499 characters (and a carriage return) is read.
    ASSERT_EQ(Catalogue_Read_Schduebel_C10(), 1);
    EXPECT_EQ(Connector_Catalogue_Table(FT_PLATE_C10)->products[0].int_col_1, 7);
    EXPECT_DOUBLE_EQ(Connector_Value_By_Key(FT_PLATE_C10, 0, "F"), 600.0);

    // Clears the B1 table loaded from the good set, so the count checked below comes only from the
    // short file.
    Catalogue_Reset();
    Use("b1short"); // any other format needs sixteen columns
    EXPECT_EQ(Catalogue_Read_Schduebel_B1(), 0);
    EXPECT_EQ(Fastener_Product_Count(FT_PLATE_B1), 0);
}

TEST_F(Catalogue, DamagedFilesAreRefusedAndKeepTheCompleteProducts)
{
    Use("damaged");
    // count is the number of products still held after the refusal, i.e. those read completely
    // before the fault. A file declaring too many products keeps none at all.
    const struct {
        const char* what;
        ReaderFn read;
        int type;
        int count;
    } cases[] = {
        {"31 products", Catalogue_Read_Nagel, FT_NAIL, 0},
        {"31 lengths", Catalogue_Read_Schraube, FT_SCREW_1A, 1},
        {"600 characters", Catalogue_Read_Sondernagel, FT_SPECIAL_NAIL_1A, 1},
        {"early end", Catalogue_Read_Spax_S_Tg, FT_SPAX_CSK_PARTIAL, 2},
        {"short staple line", Catalogue_Read_Klammer, FT_STAPLE, 1},
        {"decimal comma", Catalogue_Read_Spax_S_Vg, FT_SPAX_CSK_FULL, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.read(), 0);
        EXPECT_EQ(Fastener_Product_Count(c.type), c.count);
        // A refused table is tried again, with the same result.
        EXPECT_EQ(c.read(), 0);
        EXPECT_EQ(Fastener_Product_Count(c.type), c.count);
    }
    // Of the early-ending file's two kept products, product 1 still has length 120 and effective
    // length 70. Index 2 lies past them and reads 0.
    EXPECT_DOUBLE_EQ(Fastener_Length(FT_SPAX_CSK_PARTIAL, 1, 0), 120.0);
    EXPECT_DOUBLE_EQ(Fastener_Length_Value(FT_SPAX_CSK_PARTIAL, 1, 0), 70.0);
    EXPECT_DOUBLE_EQ(Fastener_Length(FT_SPAX_CSK_PARTIAL, 2, 0), 0.0);
}

// A number of a product file in another notation than a decimal one is no
// number: "0x10" as a nail's diameter was d = 16 mm. Each is refused naming
// the file, the line and the text as it stands there, and the products read
// before it stay; a file larger than a product file can be is refused at once
// naming its size and the bound.
TEST_F(Catalogue, AHexadecimalNumberOrAHugeFileIsRefusedNamingIt)
{
    // Each test gets a fresh directory. The nail reader looks for ec5_nagel.dat under the path set
    // here, so file is exactly the path the fault text names.
    kovtest::TempDir dir;
    Set_CurOb_Privat_Datapath(dir.path().c_str());
    const std::string file = dir.path() + "/ec5_nagel.dat";
    // A positive size grows the file with truncate after writing, so the huge case never writes
    // its bytes. fault is the expected text of Catalogue_Read_Fault; it is empty when the read
    // should succeed.
    const struct {
        const char* what;
        std::string bytes;
        long long size; // 0: as it is
        int count;
        std::string fault;
    } cases[] = {
        {"hexadecimal diameter", "1\n2\n3.1 6.8 60 70\n0x10 8.0 100\n", 0, 1,
         "Die Datei " + file +
             ", Zeile 4: \xE2\x80\x9E"
             "0x10\xE2\x80\x9C ist keine Zahl."},
        {"hexadecimal length", "1\n1\n3.1 6.8 0x1.8p6\n", 0, 0,
         "Die Datei " + file +
             ", Zeile 3: \xE2\x80\x9E"
             "0x1.8p6\xE2\x80\x9C ist keine Zahl."},
        {"infinite head", "1\n1\ninf 6.8 60\n", 0, 0,
         "Die Datei " + file +
             ", Zeile 3: \xE2\x80\x9E"
             "inf\xE2\x80\x9C ist keine Zahl."},
        {"hexadecimal count", "1\n0x2\n3.1 6.8 60\n", 0, 0,
         "Die Datei " + file +
             ", Zeile 2: \xE2\x80\x9E"
             "0x2\xE2\x80\x9C ist keine Zahl."},
        {"2 GiB", "1\n1\n3.1 6.8 60\n", 2147483648LL, 0,
         "Die Datei " + file +
             " kann nicht gelesen werden: die Datei ist 2147483648 Bytes gro\xC3\x9F; eine Datei "
             "dieser Art hat h\xC3\xB6"
             "chstens 1048576 Bytes."},
        {"decimal", "1\n2\n3.1 6.8 60 70\n4.0 8.0 100\n", 0, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no nail table loaded, so products from the previous case cannot be
        // counted.
        Catalogue_Reset();
        ASSERT_TRUE(kovtest::write_file(file, c.bytes));
        if (c.size > 0) {
            ASSERT_EQ(::truncate(file.c_str(), off_t(c.size)), 0);
        }
        // Counts bytes read from here on. This shows that the 2 GiB file is refused by its size
        // alone, not after being read.
        const kovtest::ReadCount start;
        EXPECT_EQ(Catalogue_Read_Nagel(), c.fault.empty() ? 1 : 0);
        const long long bytes_read = start.bytes();
        EXPECT_LT(bytes_read, FASTCAT_MAX_FILE); // the 2 GiB are not read
        EXPECT_EQ(Fastener_Product_Count(FT_NAIL), c.count);
        EXPECT_EQ(std::string(Catalogue_Read_Fault()), c.fault);
        // Every kept diameter is below 5, so no refused word was taken as a diameter.
        for (int i = 0; i < c.count; ++i) EXPECT_LT(Fastener_Diameter(FT_NAIL, i), 5.0);
    }
}

TEST_F(Catalogue, ChoiceLists)
{
    int count = -1;
    // Before the dowel and bolt pools are set up, the list comes back empty and the count is still
    // written as 0.
    Fastener_Diameter_Choice_List(FT_DOWEL, 3, &count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Fastener_Product_Count(FT_BOLT), 0);

    EXPECT_EQ(Catalogue_Init_Dowel_Bolt(), 1);
    ChoiceEntry* dowels = Fastener_Diameter_Choice_List(FT_DOWEL, 3, &count);
    // Diameters are written with two decimals, right-aligned to six characters before " mm". Entry
    // 6 carries the colour 3 passed in.
    ASSERT_EQ(count, 7);
    EXPECT_STREQ(dowels[0].text, "  6.00 mm");
    EXPECT_STREQ(dowels[6].text, " 24.00 mm");
    EXPECT_EQ(dowels[6].colour, 3);
    ChoiceEntry* bolts = Fastener_Diameter_Choice_List_2(FT_BOLT, 5, &count);
    ASSERT_EQ(count, 8);
    EXPECT_STREQ(bolts[7].text, " 30.00 mm");
    // The two diameter pools are independent.
    EXPECT_STREQ(dowels[6].text, " 24.00 mm");
    // 30 is the eighth bolt diameter. Dowel index 7 lies past the seven dowels and yields 0.0.
    EXPECT_EQ(Fastener_Find_Diameter(FT_BOLT, 30.0), 7);
    EXPECT_DOUBLE_EQ(Fastener_Diameter(FT_BOLT, 7), 30.0);
    EXPECT_DOUBLE_EQ(Fastener_Diameter(FT_DOWEL, 7), 0.0);

    Use("good");
    ASSERT_EQ(Catalogue_Read_Nagel(), 1);
    // The length list belongs to one product. Product 0's three lengths are written without
    // decimals, the first as " 60 mm", and entry 2 takes the colour 9 passed in.
    ChoiceEntry* lengths = Fastener_Length_Choice_List(FT_NAIL, 0, 9, &count);
    ASSERT_EQ(count, 3);
    EXPECT_STREQ(lengths[0].text, " 60 mm");
    EXPECT_EQ(lengths[2].colour, 9);
    ASSERT_EQ(Catalogue_Read_Ringduebel_A1(), 1);
    ChoiceEntry* rings = Fastener_Diameter_Choice_List(FT_RING_A1, 0, &count);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(rings[1].text, " 80.00 mm");
    // A connector product has no lengths, so its length list is empty.
    Fastener_Length_Choice_List(FT_RING_A1, 0, 0, &count);
    EXPECT_EQ(count, 0);
}

TEST_F(Catalogue, SuppliedProductFilesLoadAndHoldPlausibleValues)
{
    // Reads the data files of the source tree instead of fixtures, so these checks guard the data
    // itself as well as the readers.
    Set_CurOb_Privat_Datapath(KOV_SOURCE_DIR "/data/fasteners");
    const struct {
        ReaderFn read;
        int type;
        bool lengths;
    } pins[] = {
        {Catalogue_Read_Nagel, FT_NAIL, true},
        {Catalogue_Read_Klammer, FT_STAPLE, true},
        {Catalogue_Read_Schraube, FT_SCREW_1A, true},
        {Catalogue_Read_Spax_S_Tg, FT_SPAX_CSK_PARTIAL, true},
        {Catalogue_Read_Spax_T_Tg, FT_SPAX_WASHER_PARTIAL, true},
        {Catalogue_Read_Spax_S_Vg, FT_SPAX_CSK_FULL, true},
        {Catalogue_Read_Assy_Vg_Z, FT_ASSY_VG_CYLINDER, true},
        {Catalogue_Read_Assy_Vg_S, FT_ASSY_VG_COUNTERSUNK, true},
        {Catalogue_Read_Sondernagel, FT_SPECIAL_NAIL_1A, true},
        {Catalogue_Read_Simpson_Cna, FT_SIMPSON_CNA, true},
        {Catalogue_Read_Simpson_Csa, FT_SIMPSON_CSA, true},
    };
    for (const auto& p : pins) {
        SCOPED_TRACE(p.type);
        ASSERT_EQ(p.read(), 1);
        const FastenerCatalogueTable* t = Fastener_Catalogue_Table(p.type);
        // These checks catch a file that loads but is misread. Each product needs a positive d and
        // dk and at least one length, and each effective length must lie between 0 and its length.
        ASSERT_GE(t->count, 1);
        ASSERT_LE(t->count, FASTCAT_MAX_PRODUCTS);
        for (int i = 0; i < t->count; ++i) {
            const FastenerProduct& f = t->products[i];
            EXPECT_GT(f.d, 0.0) << i;
            EXPECT_GT(f.dk, 0.0) << i;
            EXPECT_GE(f.n_l, 1) << i;
            for (int j = 0; j < f.n_l; ++j) {
                EXPECT_GT(f.l[j], 0.0) << i << "/" << j;
                EXPECT_GE(f.l_ef[j], 0.0) << i << "/" << j;
                EXPECT_LE(f.l_ef[j], f.l[j]) << i << "/" << j;
            }
        }
    }
    const struct {
        ReaderFn read;
        int type;
    } connectors[] = {
        {Catalogue_Read_Ringduebel_A1, FT_RING_A1},   {Catalogue_Read_Schduebel_C1, FT_PLATE_C1},
        {Catalogue_Read_Schduebel_C5, FT_PLATE_C5},   {Catalogue_Read_Schduebel_C10, FT_PLATE_C10},
        {Catalogue_Read_Schduebel_B1, FT_PLATE_B1},   {Catalogue_Read_Schduebel_C2, FT_PLATE_C2},
        {Catalogue_Read_Schduebel_C11, FT_PLATE_C11},
    };
    for (const auto& c : connectors) {
        SCOPED_TRACE(c.type);
        ASSERT_EQ(c.read(), 1);
        // Connector tables are checked through their keyed values. db_max must not fall below
        // db_min.
        ASSERT_GE(Fastener_Product_Count(c.type), 1);
        ASSERT_LE(Fastener_Product_Count(c.type), FASTCAT_MAX_PRODUCTS);
        for (int i = 0; i < Fastener_Product_Count(c.type); ++i) {
            EXPECT_GT(Connector_Value_By_Key(c.type, i, "he"), 0.0) << i;
            EXPECT_GT(Connector_Value_By_Key(c.type, i, "dc"), 0.0) << i;
            EXPECT_GT(Connector_Value_By_Key(c.type, i, "db_min"), 0.0) << i;
            EXPECT_GE(Connector_Value_By_Key(c.type, i, "db_max"), Connector_Value_By_Key(c.type, i, "db_min")) << i;
        }
    }
}
