#pragma once
// Helpers of the step-joint tests: a German-annex EC5 block published without
// annex files and a private working folder with DATA and DRAM.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/nelu52data.h"
#include "base/kovmsg.h"
#include "nad/nadactive.h"
#include "nad/nadfile.h"
#include "nad/nadlist.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"
#include "test_support/position/example_position.h"

namespace apptest {

// The engine's state at program start: no annex active (and no annex file
// marked as unusable by an earlier activation), the list writers and the
// graphics block at their start, no messages, and the user-interface mode
// KOV_UI_MODE's.
inline void Reset_Engine()
{
    Nad_Reset_Annex_State();
    kovtest::Reset_Writers();
    Msg_Reset();
    Kov_Set_Ui_Mode(-1);
    Kov_Script_Reset();
}

// The EC5 values of the German annex that the checks read: gamma_M 1.3 for
// solid timber and glulam, 1.0 in accidental situations, k_cr = 2.0 / f_v,k
// (softwood) and 2.5 / f_v,k (glulam).
// The other blocks are the annex library's German ones.
inline void Use_German_Ec5()
{
    static NadRecord annex;
    Nad_Default_Blocks(&annex);
    Nad_Default_Ec3_De(&annex.ec3);
    Nad_Default_Ec9_De(&annex.ec9);
    annex.na_de = 1;
    annex.ec5.gamma_m_solid = 1.3;
    annex.ec5.gamma_m_glulam = 1.3;
    annex.ec5.gamma_m_accidental = 1.0;
    annex.ec5.k_cr_mode = 2;
    Nad_Publish_Blocks(&annex);
}

// The joint of the example position (example/VERSATZ_01.inp), of which
// app/tests/hand/example_position.py and huge_loads.py work out the checks:
// a front notch, b 140, h_G 200, h_D 140, l_eff 2200, t_v 30 mm, 45 degrees,
// a bolt hole of 12 + 1 mm, the forces given at the left edge of the sill,
// the steps on opposite sides of the strut.
inline void Example_File_Joint(NELU52_DATA& d)
{
    d.typ = JOINT_STIRNVERSATZ;
    d.balken_b = 140.0;
    d.balken_hG = 200.0;
    d.balken_hD = 140.0;
    d.strebe_leff = 2200.0;
    d.balken_tv1 = 30.0;
    d.gamma = 45.0;
    d.querschnittsschwaechung = 1;
    d.d_bolzen = 12.0;
    d.linkes_schnittufer = 1;
    d.stirn_gleich = 0;
}

// A user's annex of the given name with the library's default values, as the
// annex editor creates one (flag 5; na_de: whether it takes the rules of the
// German annex), for a test to change and store.
inline NadRecord User_Annex(const char* name, int na_de)
{
    NadRecord annex{};
    Nad_Default_Blocks(&annex);
    annex.flag_index = 5;
    annex.na_de = na_de;
    std::snprintf(annex.name, sizeof annex.name, "%s", name);
    return annex;
}

// A fresh folder as working directory, with DATA (the supplied annex files),
// DRAM and TEMP beside it and no other variable of the host environment; the
// old working directory and environment come back at the end.
class Workdir {
public:
    Workdir() : root_(tmp_.ok() ? tmp_.path() : "/tmp")
    {
        namespace fs = std::filesystem;
        fs::create_directories(root_ + "/pos");
        fs::create_directories(root_ + "/data/NAD");
        fs::create_directories(root_ + "/dram");
        fs::create_directories(root_ + "/temp");
        const fs::path src = fs::path(KOV_SOURCE_DIR) / "data" / "NAD";
        if (fs::exists(src))
            for (const auto& e : fs::directory_iterator(src))
                if (e.is_regular_file())
                    fs::copy_file(e.path(), fs::path(root_) / "data" / "NAD" / e.path().filename());
        // Whatever the caller's shell holds (a DRAM or EXEC of folders only
        // its owner may read), the test's program sees these folders and no
        // other variable of the host environment: EXEC only where a test
        // names one.
        kovtest::Clear_Host_Environment(env_);
        env_.set("DATA", root_ + "/data");
        env_.set("DRAM", root_ + "/dram");
        env_.set("TEMP", root_ + "/temp");
        old_ = fs::current_path();
        fs::current_path(root_ + "/pos");
    }
    ~Workdir()
    {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
    }
    std::string root() const { return root_; }
    std::string pos() const { return root_ + "/pos"; }
    std::string file(const std::string& name) const { return pos() + "/" + name; }
    // The position "VERSATZ", File-Id 1: the example's title and annex-name
    // files beside the input file given.
    bool store_position(const std::string& input) const
    {
        for (const char* f : {"VERSATZ_01.txt", "VERSATZ_01.nad"})
            std::filesystem::copy_file(std::string(KOV_SOURCE_DIR) + "/example/" + f, file(f));
        return kovtest::write_file(file("VERSATZ_01.inp"), input);
    }

private:
    kovtest::TempDir tmp_{"nelu52_"}; // removed last, with everything in it
    std::string root_;
    std::filesystem::path old_;
    kovtest::ScopedEnv env_; // DATA, DRAM and TEMP as before at the end
};

// A list with the lines of its wrapped paragraphs joined again: a line that
// continues a paragraph starts with the blank of every list line, which
// stands for the blank the wrap took.
inline std::string Unwrapped(const std::string& list)
{
    std::string out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == '\n' && i + 1 < list.size() && list[i + 1] == ' ') continue;
        out += list[i];
    }
    return out;
}

} // namespace apptest
