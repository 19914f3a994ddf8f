// NAD-Pflege's sheet changing the user's annexes while another program holds
// their folder: with the windows the program installs, the wait shows from
// its start in the wait box with "Abbrechen", and the user who stops it gets
// a change that failed, says so in German and changed no annex file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "nad/nadfile.h"
#include "nad/nadlist.h"
#include "nad/pages/nadsheets.h"
#include "nad/tests/nadenv_fixture.h"
#include "nad/tests/nadrec_fixture.h"
#include "platform/kovclock.h"
#include "platform/kovcp.h"
#include "platform/kovreplace.h"
#include "platform/kovscript.h"
#include "screen/kovevent.h"
#include "screen/kovpropsheet.h"
#include "screen/kovscreen.h"
#include "sheets/maskstate.h"
#include "sheets/viewarea.h"
#include "test_support/eachtest.h"
#include "test_support/faultsweep.h"
#include "test_support/kovtestutil.h"
#include "test_support/lockwaitbox.h"
#include "test_support/pacedclock.h"
#include "test_support/qtapp.h"
#include "tools/nadpflege/gui/nadpflegewindow.h"
#include "tools/nadpflege/nadpflege.h"
#include "tools/nadpflege/tests/scripteduser.h"

namespace {

[[maybe_unused]] const bool kApplication = kovtest::make_application_once<QApplication>("nadpflege_gui_tests");

// ---- the scripted user ---------------------------------------------------------------

using pflegetest::click_id;
using pflegetest::g_steps;
using pflegetest::next_step;
using pflegetest::then;

// A click into the name field of "Neu".
void click_name_field()
{
    then([] {
        const int area = Mask_Get_Output_Area();
        ViewArea* a = View_Area_Record(unsigned(area));
        ASSERT_NE(a, nullptr);
        int sx = 0, sy = 0, dx = 0, dy = 0;
        Inquire_Scrollable_Area_PS(a->handle, &sx, &sy);
        Inquire_Prop_Sheet_Displacement(&dx, &dy);
        for (const ViewElement* e = a->first; e; e = e->next)
            if (e->type == VIEW_TEXT_FIELD)
                return Kov_Ui_Push_Click(dx + a->x1 + e->x1 - sx + 2, dy + a->y1 + e->y1 - sy - 4);
        ADD_FAILURE() << "no name field";
    });
}

// ---- the wait box ----------------------------------------------------------------------

using kovtest::Lock_Wait_Box;

// What the user saw of the wait box: looked at each pause of the change's
// wait, on a clock that moves only as the wait pauses, "Abbrechen" clicked
// once the box was seen kStopAfterMs of the wait's time.
const int kStopAfterMs = 300;
struct SeenWait {
    bool shown = false;
    int stopped_at = -1;      // ms of the wait the box was seen when "Abbrechen" was clicked
    int looks_after_stop = 0; // pauses of the wait with the box still shown after the click
    int64_t waited_ms = -1;   // the wait's time, to its end
    bool busy_bar = true;     // no share of a whole at any look
    QString title, label, button;
};

class NadPflegeLockWait : public ::testing::Test {
protected:
    void SetUp() override
    {
        Nad_Pflege_Install_Window(); // as the program's main does
        Kov_Set_Ui_Mode(KOV_UI_SCRIPTED);
        Kov_Script_Reset();
        Kov_Ui_Reset();
        g_steps.clear();
        Kov_Ui_Set_Idle_Hook(next_step);
        Nad_Reset_Sheets();
        Nad_Pflege_Reset();
        std::filesystem::create_directories(env.nads());
        const char* names[] = {"Eins", "Zwei"};
        for (int n = 1; n <= 2; ++n) {
            nadtest::RecordBox r;
            Nad_Default_Blocks(r.get());
            r->flag_index = 5;
            r->na_de = 1;
            std::snprintf(r->name, sizeof r->name, "%s", names[n - 1]);
            r->ec5.gamma_m_connections = 1.3 + n / 100.0;
            ASSERT_EQ(Nad_Store_User_Nad(n, r.get()), 1);
        }
        Nad_Reset_Annex_State();
    }
    void TearDown() override
    {
        pflegetest::end_script();
        Kov_Folder_Lock_Set_Waiter(nullptr);
    }

    // Runs the sheet on "Eins" with the steps queued while another program
    // holds the annexes' folder; the wait box as the user saw it.
    SeenWait Run_Held(int* result)
    {
        const KovFolderLock other({env.nads()}); // another program changing the annexes
        EXPECT_FALSE(other.busy());
        SeenWait seen;
        int64_t first_seen = 0;
        const kovtest::PacedClock clock([&](int) {
            if (!seen.button.isEmpty()) {
                if (Lock_Wait_Box(false)) ++seen.looks_after_stop;
                return;
            }
            QProgressDialog* box = Lock_Wait_Box();
            if (!box) return;
            if (!seen.shown) {
                seen.shown = true;
                first_seen = Kov_Clock_Ms();
                seen.title = box->windowTitle();
                seen.label = box->labelText();
            }
            if (box->minimum() != 0 || box->maximum() != 0) seen.busy_bar = false;
            // The user reads it a while and then stops the wait.
            if (Kov_Clock_Ms() - first_seen < kStopAfterMs) return;
            seen.stopped_at = int(Kov_Clock_Ms() - first_seen);
            if (QPushButton* b = box->findChild<QPushButton*>()) {
                seen.button = b->text();
                b->click();
            }
        });
        const int64_t start = clock.now();
        *result = Nad_Pflege_Sheet("Eins");
        seen.waited_ms = clock.now() - start;
        return seen;
    }

    static bool logged(const std::string& line)
    {
        for (int i = 0; i < Kov_Script_Log_Count(); ++i)
            if (line == Kov_Script_Log_Line(i)) return true;
        return false;
    }

    nadtest::AnnexEnv env;
};

} // namespace

// Each change of the sheet ("Entfernen", "Speichern", "Neu") stopped in the
// wait box: the box showed as the wait began (not after seconds), titled and
// worded with the act that waits and showing the waiting, not a share of the
// bound that reads like the change's progress; "Abbrechen"
// ended the wait at once, the message says that the change failed, why, and
// that nothing changed, and every annex file is as it was.
TEST_F(NadPflegeLockWait, TheUserStopsTheWaitAndNoAnnexChanges)
{
    const std::string stopped = Kov_Utf8_To_Cp(KOV_CP850, "Ordner \"" + env.dram() +
                                                              "\": das Warten auf das andere Programm, das gerade "
                                                              "die Anwendungsdokumente \xC3\xA4ndert, wurde "
                                                              "abgebrochen.");
    const struct {
        const char* what;    // the act, as the wait box's title names it
        const char* subject; // as its text names it (UTF-8)
        std::function<void()> steps;
        std::vector<std::string> message;
    } changes[] = {
        {"Entfernen",
         "Das Entfernen des Anwendungsdokuments \xE2\x80\x9E"
         "Eins\xE2\x80\x9C mit dem Umnummerieren der sp\xC3\xA4teren",
         [] {
             Kov_Script_Push("answer", 1, nullptr); // "Soll ... entfernt werden?" Ja
             click_id(NAD_PFLEGE_REMOVE);
         },
         {"Das Anwendungsdokument \"Eins\" konnte nicht entfernt werden.",
          "Alle Anwendungsdokumente bleiben, wie sie waren."}},
        {"Speichern",
         "Das Speichern des Anwendungsdokuments \xE2\x80\x9E"
         "Eins\xE2\x80\x9C",
         [] {
             then([] { Nad_Pflege_Edited_Record()->ec5.gamma_m_solid = 1.25; });
             click_id(NAD_PFLEGE_SAVE);
             // On "Schlie\xC3\x9Fen" the change is still unsaved: "Nein" gives it up.
             Kov_Script_Push("answer", 0, nullptr);
         },
         {"Das Anwendungsdokument \"Eins\" konnte nicht gespeichert werden.", "Die Datei 1.NAD bleibt, wie sie war."}},
        {"Anlegen",
         "Das Anlegen des Anwendungsdokuments \xE2\x80\x9EKopie\xE2\x80\x9C",
         [] {
             click_id(NAD_PFLEGE_NEW);
             click_name_field();
             then([] { Kov_Ui_Push_Text("Kopie\r"); });
         },
         {"Das Anwendungsdokument \"Kopie\" konnte nicht angelegt werden."}},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        Kov_Script_Reset();
        const kovtest::Files before = kovtest::Files_Under(env.dram());
        c.steps();
        click_id(NAD_PFLEGE_CLOSE);
        int result = -1;
        const SeenWait seen = Run_Held(&result);
        ASSERT_TRUE(seen.shown) << "no wait box";
        EXPECT_EQ(seen.looks_after_stop, 0) << "the wait went on after the stop";
        EXPECT_LT(seen.waited_ms, 30000); // not the whole 30 s
        EXPECT_TRUE(seen.busy_bar);       // waiting, not a share of the bound
        EXPECT_GE(seen.stopped_at, kStopAfterMs);
        EXPECT_EQ(seen.button, QStringLiteral("Abbrechen"));
        EXPECT_EQ(seen.title, QString::fromUtf8(c.what));
        // From the wait's start: no second waited yet.
        EXPECT_EQ(seen.label, QString::fromUtf8("Ein anderes Fenster oder Programm speichert gerade im Ordner "
                                                "\xE2\x80\x9E%1\xE2\x80\x9C.\n%2 wartet, bis es fertig ist.\n"
                                                "Gewartet: 0 s (h\xC3\xB6"
                                                "chstens 30 s).")
                                  .arg(QString::fromStdString(env.dram()), QString::fromUtf8(c.subject)));
        EXPECT_EQ(Lock_Wait_Box(), nullptr); // gone with the wait
        EXPECT_EQ(result, NAD_PFLEGE_FAILED);
        for (const std::string& line : c.message) EXPECT_TRUE(logged("Fill_Message " + line)) << line;
        EXPECT_TRUE(logged("Fill_Message " + stopped)) << Kov_Script_Log_Text();
        EXPECT_EQ(Nad_Pflege_Last_Failure().text,
                  "Im Ordner \xE2\x80\x9E" + env.dram() +
                      "\xE2\x80\x9C \xC3\xA4ndert gerade ein anderes Programm die Anwendungsdokumente; das Warten "
                      "darauf wurde abgebrochen, es wurde nichts ge\xC3\xA4ndert.");
        EXPECT_TRUE(kovtest::Files_Under(env.dram()) == before) << "an annex file changed";
    }
}
