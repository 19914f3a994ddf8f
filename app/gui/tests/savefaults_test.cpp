// "Daten sichern" of the main window with every step of the file service
// failed in turn (once, and from it on as a disk that stays full): the
// position's window settings, the user's fonts and colours, the input file and
// the annex-name file are each the old one or the new one, whole, no temporary
// file is left, and every file that kept its old state is named with the
// reason.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/gui/mainwindowapi.h"
#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "app/tests/app_fixture.h"
#include "nad/nadlist.h"
#include "nad/nadselect.h"
#include "platform/kovfault.h"
#include "platform/kovreplace.h"
#include "platform/kovscript.h"
#include "test_support/faultsweep.h"
#include "window_fixture.h"

namespace {

using kovtest::Fault;
using kovtest::FaultCounts;
using kovtest::Files;

// A complete input file of other values than the window's, and files of the
// earlier settings.
const char kOldInput[] = "3\n2 9 2 3\n140 240 2750.5 160 25 35.5 47.5\n1\nLK 1\n18.5 10 5 2 10 2 5 0 0.6\n"
                         "15.5 10 0\n0 1\n1 0 1 1\n0\n0 1 0 1\n3 1 0\nBolzen M16\n0 1 16 1\n1 3 0 0\n";
// (Windows line ends; the user chooses another annex after the read, so that the file written
// anew differs: the annex it was read with would be written back with the bytes it was read with.)
const char kOldAnnex[] = "\r\n\r\nACTIV_NADNAME\r\n\xAE"
                         "EC-Standardparameter\xAF\r\n0\r\n";
const char kOldSettings[] = "[General]\nFont=\"DejaVu Sans,9,-1,5,50,0,0,0,0,0\"\n";

class SaveFaultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wintest::Ensure_Scripted_App();
        ASSERT_EQ(Nelu52_Set_Position("TEST", "1"), 1);
        Nelu52_Set_Fonts_Name(std::getenv("DRAM"));
        nelu52_data.set_defaults();
        nelu52_data.lasten[0].vd_schwelle = 2.0;
        win.reset(Nelu52_New_Main_Window());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        win.reset();
        Nad_Reset_Annex_State();
        Kov_Set_Ui_Mode(-1);
    }

    // The form changed after the window read the position: leaving asks.
    void change_the_form()
    {
        auto* b = win->findChild<QSpinBox*>(QStringLiteral("ed_Balken_b"));
        ASSERT_NE(b, nullptr);
        b->setValue(b->value() == 150 ? 160 : 150);
        QApplication::processEvents();
    }
    // "Daten sichern", as a person chooses it.
    void save()
    {
        QAction* action = win->findChild<QAction*>(QStringLiteral("actionDaten_sichern"));
        ASSERT_NE(action, nullptr);
        action->trigger();
    }

    // The earlier save of the position, read by the data object as the
    // window read it, and an empty log.
    void Prepare()
    {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(wd.pos(), ec))
            std::filesystem::remove_all(e.path(), ec);
        std::filesystem::remove(fonts, ec);
        ASSERT_TRUE(kovtest::write_file(wd.file("TEST_01.inp"), kOldInput));
        ASSERT_TRUE(kovtest::write_file(wd.file("TEST_01.nad"), kOldAnnex));
        ASSERT_TRUE(kovtest::write_file(wd.file("TEST_01.ini"), kOldSettings));
        ASSERT_TRUE(kovtest::write_file(fonts, kOldSettings));
        ASSERT_EQ(nelu52_data.read_data(), 0);
        Nad_Select_By_Name("Deutschland");
        Kov_Script_Reset();
        before = kovtest::Files_Under(wd.root());
    }

    apptest::Workdir wd;
    std::unique_ptr<QMainWindow> win;
    const std::string fonts = wd.root() + "/dram/nelu52_fonts";
    Files before; // the folders after Prepare
};

TEST_F(SaveFaultsTest, EveryFileIsOldOrNewAndTheFailureIsNamed)
{
    Prepare();
    const FaultCounts counts = kovtest::Count_Faults([&] { save(); });
    ASSERT_EQ(std::string(Kov_Script_Log_Text()), "");
    const Files fresh = kovtest::Files_Under(wd.root());
    for (const char* name : {"pos/TEST_01.inp", "pos/TEST_01.nad", "pos/TEST_01.ini", "dram/nelu52_fonts"}) {
        ASSERT_EQ(fresh.count(name), 1u) << name;
        EXPECT_NE(fresh.at(name), before.at(name)) << name;
    }
    EXPECT_EQ(counts[KOV_FAULT_OPEN], 4);
    EXPECT_EQ(counts[KOV_FAULT_RENAME], 4);

    for (const Fault& fault : kovtest::File_Faults(counts)) {
        SCOPED_TRACE(fault.name());
        Prepare();
        kovtest::With_Fault(fault, [&] { save(); });
        const Files after = kovtest::Files_Under(wd.root());
        EXPECT_EQ(kovtest::Old_Or_New(before, fresh, after), "");
        const std::string log = Kov_Script_Log_Text();
        const auto is_new = [&](const char* name) { return kovtest::Is_New(after, fresh, name); };
        const auto named = [&](const std::string& file) {
            return log.find(kovtest::Failure_Text(file, fault.kind)) != std::string::npos;
        };
        EXPECT_NE(log, "");
        if (!is_new("pos/TEST_01.ini")) {
            EXPECT_TRUE(named(wd.file("TEST_01.ini"))) << log;
        }
        if (!is_new("dram/nelu52_fonts")) {
            EXPECT_TRUE(named(fonts)) << log;
        }
        // An input file that was not written leaves the annex-name file alone.
        if (!is_new("pos/TEST_01.inp")) {
            EXPECT_TRUE(named(wd.file("TEST_01.inp"))) << log;
        } else if (!is_new("pos/TEST_01.nad")) {
            EXPECT_TRUE(named(wd.file("TEST_01.nad"))) << log;
        }
    }

    // Saving takes no counted memory today; should it one day, each request
    // is failed in a child of its own (its message on standard error).
    kovtest::Expect_Alloc_Faults_Stop(
        counts[KOV_FAULT_ALLOC], [&] { Prepare(); },
        [&] {
            Kov_Set_Ui_Mode(KOV_UI_BATCH);
            save();
        },
        [&](long) { EXPECT_EQ(kovtest::Old_Or_New(before, fresh, kovtest::Files_Under(wd.root())), ""); });
}

// A disk that refuses to remove as well: each step of "Daten sichern" failed
// in turn while every removal of a temporary file fails too. What stays
// beside the position's files, the settings' and the fonts' is named in the
// window's message with its path, and nothing is left unnamed.
TEST_F(SaveFaultsTest, WhatASaveCouldNotRemoveIsNamed)
{
    Prepare();
    const FaultCounts counts = kovtest::Count_Faults([&] { save(); });
    int named = 0;
    for (const Fault& fault : kovtest::File_Faults(counts)) {
        if (fault.kind == KOV_FAULT_OPEN) continue; // no temporary file made
        SCOPED_TRACE(fault.name());
        Prepare();
        {
            kovtest::ArmedFault armed(fault);
            Kov_Fault_Arm_Also(KOV_FAULT_UNLINK, 1, true);
            save();
        }
        const std::string log = Kov_Script_Log_Text();
        for (const auto& f : kovtest::Files_Under(wd.root())) {
            if (f.first.find(".~kovtmp~") == std::string::npos) continue;
            EXPECT_NE(log.find("\xE2\x80\x9E" + wd.root() + "/" + f.first +
                               "\xE2\x80\x9C hat das Programm angelegt und konnte es nicht wieder entfernen; es "
                               "kann gel\xC3\xB6scht werden."),
                      std::string::npos)
                << f.first << "\n"
                << log;
            ++named;
            std::filesystem::remove(wd.root() + "/" + f.first);
        }
        EXPECT_TRUE(Kov_Replace_Take_Left_Behind().empty());
    }
    EXPECT_GT(named, 10);
}

// Where no file can be written (each one's making fails, as in a
// write-protected folder and a full DRAM): "Daten sichern" and "Ende" with "Ende
// mit Speichern" tell the input's failure first and the settings' after it, in
// one message; leaving without saving or going back tells the settings' alone.
// Before, the settings' warning came first, at "Ende" before the question.
TEST_F(SaveFaultsTest, TheInputsFailureComesFirstInOneMessage)
{
    const Fault nothing_written{KOV_FAULT_OPEN, 1, true};
    const std::string input = "Die Eingabedaten konnten nicht gespeichert werden!\n" +
                              kovtest::Failure_Text(wd.file("TEST_01.inp"), KOV_FAULT_OPEN);
    const std::string window = "Die Fenstereinstellungen der Position k\xC3\xB6nnen nicht gespeichert werden.\n" +
                               kovtest::Failure_Text(wd.file("TEST_01.ini"), KOV_FAULT_OPEN);
    const std::string colours = "Die Schriften und Farben k\xC3\xB6nnen nicht gespeichert werden.\n" +
                                kovtest::Failure_Text(fonts, KOV_FAULT_OPEN);
    const auto messages = [] {
        std::vector<std::string> m;
        for (int i = 0; i < Kov_Script_Log_Count(); ++i) m.push_back(Kov_Script_Log_Line(i));
        return m;
    };
    using Lines = std::vector<std::string>;

    Prepare();
    kovtest::With_Fault(nothing_written, [&] { save(); });
    EXPECT_EQ(messages(), Lines({"QMessageBox Fehler: " + input + "\n\n" + window + "\n\n" + colours}));
    EXPECT_EQ(kovtest::Files_Under(wd.root()), before);

    // Only the window settings fail (the first file a save opens after the
    // input's own): told alone, once the input is saved.
    Prepare();
    const long input_opens = kovtest::Count_Faults([&] { EXPECT_EQ(nelu52_data.write_data(), 0); })[KOV_FAULT_OPEN];
    Prepare();
    kovtest::With_Fault(Fault{KOV_FAULT_OPEN, input_opens + 1, false}, [&] { save(); });
    EXPECT_EQ(messages(), Lines({"Warning Einstellungen: " + window}));

    // "Ende", each answer to the question. The window differs from the file
    // it read: the question comes, and before it no message.
    const struct {
        const char* button;
        Lines told;
    } answers[] = {
        {"butExitSave", {"QMessageBox Fehler: " + input + "\n\n" + window}},
        {"butExitNoSave", {"Warning Einstellungen: " + window}},
        {"butAbbruch", {"Warning Einstellungen: " + window}},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.button);
        Prepare();
        change_the_form();
        kovtest::With_Fault(nothing_written, [&] {
            win->findChild<QAction*>(QStringLiteral("actionEnde"))->trigger();
            QApplication::processEvents();
            auto* question = win->findChild<QDialog*>(QStringLiteral("ExitDialog"));
            ASSERT_NE(question, nullptr);
            ASSERT_TRUE(question->isVisible());
            EXPECT_EQ(messages(), Lines());
            question->findChild<QPushButton*>(QString::fromLatin1(a.button))->click();
            QApplication::processEvents();
        });
        EXPECT_EQ(messages(), a.told);
        EXPECT_EQ(kovtest::Files_Under(wd.root()), before);
    }
}

} // namespace
