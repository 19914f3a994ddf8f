// The material library's grade choices in a sheet's string list: the entries,
// their colour and the selected position, and nothing for no ids.
#include <gtest/gtest.h>

#include "materials/alguete.h"
#include "materials/holzgueten.h"
#include "materials/pages/gradelists.h"
#include "materials/stguete.h"
#include "screen/kovscreen.h"
#include "screen/kovstrlist.h"

namespace {

// Empties every sheet string list and the aluminium and steel grade tables before and after each
// test, so a list filled or a grade loaded in one test cannot show up in the next.
class GradeLists : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        Kov_Stringlist_Clear_All();
        Alu_Guete_Clear();
        Steel_Guete_Clear();
    }
};

} // namespace

TEST_F(GradeLists, TimberNamesAndPositions)
{
    const int ids[] = {1000, 2003, 1000};
    // The selected id 1000 sits at positions 0 and 2, and the call is expected to give back 2, the
    // later of the two.
    EXPECT_EQ(Mat_Id_Fill_List(4, ids, 3, 1000), 2);
    ASSERT_EQ(Kov_Stringlist_Count(4), 3);
    EXPECT_STREQ(Kov_Stringlist_Text(4, 0), "C14");
    EXPECT_STREQ(Kov_Stringlist_Text(4, 1), "D50");
    EXPECT_STREQ(Kov_Stringlist_Text(4, 2), "C14");
    EXPECT_EQ(Kov_Stringlist_Colour(4, 1), BLACK_CI);

    const int other[] = {2003, 77777};
    // Neither entry matches the selection 9999, so the position is 0, and the unknown id 77777
    // still gets a row, named like the fallback grade.
    EXPECT_EQ(Mat_Id_Fill_List(5, other, 2, 9999), 0);
    EXPECT_STREQ(Kov_Stringlist_Text(5, 1), "C14"); // fallback row's name
    EXPECT_EQ(Mat_Id_Fill_List(5, nullptr, 2, 0), 0);
    EXPECT_EQ(Mat_Id_Fill_List(5, other, 0, 0), 0);
    // The two refused calls, with a null array and with a zero count, leave list 5 as the first
    // call filled it.
    EXPECT_EQ(Kov_Stringlist_Count(5), 2);

    // Any index outside 0 .. count - 1, or a null array, gives 1001.
    EXPECT_EQ(Mat_Id_At(-1, ids, 3), 1001);
    EXPECT_EQ(Mat_Id_At(3, ids, 3), 1001);
    EXPECT_EQ(Mat_Id_At(1, ids, 3), 2003);
    EXPECT_EQ(Mat_Id_At(0, nullptr, 3), 1001);
}

TEST_F(GradeLists, AluminiumAlloysAndIdAt)
{
    const int ids[] = {0, 1, 0};
    // Ids 0 and 1 both show the name "3004", and selection 0 gives the later match, position 2.
    EXPECT_EQ(Alu_Guete_Fill_List(7, ids, 3, 0), 2);
    ASSERT_EQ(Kov_Stringlist_Count(7), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(Kov_Stringlist_Text(7, i), "3004");
        EXPECT_EQ(Kov_Stringlist_Colour(7, i), BLACK_CI);
    }
    const int others[] = {13, 200};
    EXPECT_EQ(Alu_Guete_Fill_List(8, others, 2, 5), 0);
    EXPECT_STREQ(Kov_Stringlist_Text(8, 0), "5005/5005A");
    EXPECT_STREQ(Kov_Stringlist_Text(8, 1), "?????");
    EXPECT_EQ(Alu_Guete_Fill_List(9, nullptr, 3, 0), 0);
    EXPECT_EQ(Alu_Guete_Fill_List(9, ids, 0, 0), 0);
    // Unlike the timber list, a refused call here leaves the list empty.
    EXPECT_EQ(Kov_Stringlist_Count(9), 0);

    EXPECT_EQ(Alu_Guete_Id_At(1, others, 2), 200);
    // Outside the range, the id is 0.
    EXPECT_EQ(Alu_Guete_Id_At(-1, others, 2), 0);
    EXPECT_EQ(Alu_Guete_Id_At(2, others, 2), 0);
}

TEST_F(GradeLists, SteelNamesAndCodeAt)
{
    // 0x10005 differs from 5 only above the low 16 bits, and that changes the name from "S235
    // (St37)" to "S235".
    const int codes[] = {5, 0x10005, 7, 5, 99};
    EXPECT_EQ(Steel_Guete_Fill_List(3, codes, 5, 5), 3);
    ASSERT_EQ(Kov_Stringlist_Count(3), 5);
    EXPECT_STREQ(Kov_Stringlist_Text(3, 0), "S235 (St37)");
    EXPECT_STREQ(Kov_Stringlist_Text(3, 1), "S235");
    EXPECT_STREQ(Kov_Stringlist_Text(3, 2), "S355 (St52)");
    EXPECT_STREQ(Kov_Stringlist_Text(3, 4), "?????");
    EXPECT_EQ(Kov_Stringlist_Colour(3, 4), BLACK_CI);
    EXPECT_EQ(Steel_Guete_Fill_List(4, codes, 5, 12345), 0);
    EXPECT_EQ(Steel_Guete_Fill_List(5, nullptr, 5, 5), 0);
    EXPECT_EQ(Kov_Stringlist_Count(5), 0);
    EXPECT_EQ(Steel_Guete_Code_At(2, codes, 3), 7);
    // With a count of 3, index 3 is out of range, and so are -1 and any other; the answer is 5,
    // which is also codes[0].
    EXPECT_EQ(Steel_Guete_Code_At(3, codes, 3), 5);
    EXPECT_EQ(Steel_Guete_Code_At(-1, codes, 3), 5);
}
