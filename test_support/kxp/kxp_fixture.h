#pragma once
// Builds export objects of member cuts for tests: origin, the three axes of the
// cut's system, the cut's position as a fraction of the member length, the
// length, and the kind-1 summary (five ints, eight doubles, a name); and the
// result file of the force-selection tool that holds such cuts.
#include <string>
#include <vector>

#include "hostenv/kovexport.h"

struct KxpCutSpec {
    double origin[3] = {0, 0, 0};
    double x[3] = {1, 0, 0};
    double y[3] = {0, 1, 0};
    double z[3] = {0, 0, 1};
    double rotation = 0.0;
    double position = 0.5;
    double length = 1000.0;
    int id = 1;
    int number = 1;
    std::string name = "S";
    bool with_info = true;
    int info_ints[5] = {0, 0, 0, 0, 0};
    double info_values[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::string info_name = "Stab";
};

// A new type-3 object (kind 1); the stored 3x3 matrix holds the axes as columns.
KovExportObject* Kxp_Fixture_Cut(const KxpCutSpec& cut_spec);
// The object written as export-block text.
std::string Kxp_Fixture_Cut_Text(const KxpCutSpec& cut_spec);

// One row of a result file: six values a cut (N, V_y, V_z, M_x, M_y, M_z) for
// every cut of the file in turn, the combination's id and k_mod, and its two
// texts (code page 850, without the marks around them).
struct KxpResultRow {
    std::vector<double> values;
    int id = 0;
    double value = 0.0; // k_mod
    std::string text, text2;
};

struct KxpResultFile {
    int version = 1;        // the number after MULTICUT, which the reader skips
    int declared_cuts = -1; // the count line; the number of cuts when negative
    std::vector<KxpCutSpec> cuts;
    std::vector<int> counts; // the rows of each cut, in turn
    std::vector<KxpResultRow> rows;
};

// The file as the tool writes it: "MULTICUT", the count, the cuts as export
// blocks, "RESULTS", the row counts, then a row a line with its texts on the
// next. Numbers are written in their shortest form ("500.25", "nan").
std::string Kxp_Fixture_Result_Text(const KxpResultFile& file);

// The single form of the result file: "V:<version>", the row count and the
// values a row, the rows as above, then, when info is not empty, "<count> Info"
// and a line of texts (code page 850, without their marks) for every row.
std::string Kxp_Fixture_Single_Text(int version, const std::vector<KxpResultRow>& rows,
                                    const std::vector<std::vector<std::string>>& info = {});
