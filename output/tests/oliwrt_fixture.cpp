// Helpers of the output-list writer tests and of the tests that draw what the
// writers write: the writers' start state, bytes shown readably and the columns
// of a table.
#include "oliwrt_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/kovmsg.h"
#include "output/ioliins.h"
#include "output/iolilist.h"
#include "output/iolipara.h"
#include "output/ioliplot.h"
#include "output/ioliwrt.h"
#include "output/kovcomment.h"
#include "platform/kovscript.h"
#include "test_support/kovtestutil.h"

void Oli_Reset_Writers()
{
    Oli_Para_Reset();
    Oli_Reset_Layout();
    Oli_Reset_Headings();
    Oli_Reset_Tables();
    Oli_Set_Level(338);
}

void Oli_Reset_Output_State()
{
    Oli_Reset_Writers();
    Oli_Reset_Y_Positions();
    Oli_Graphic_Reset();
    Oli_Reset_Text_Boxes();
    Oli_Reset_Legend();
    Oli_Reset_Comb_Texts();
    Oli_Reset_List_Services();
    Oli_Set_Picture_Dir("");
    Kov_Comment_Reset();
    Msg_Reset();
    Kov_Set_Ui_Mode(-1);
}

std::string Oli_Visible(const std::string& bytes)
{
    std::string out;
    for (unsigned char c : bytes) {
        if (c == '\n') {
            out += "\\n\n";
        } else if (c < 0x20 || c >= 0x7F) {
            char b[8];
            std::snprintf(b, sizeof b, "\\x%02X", c);
            out += b;
        } else {
            out += (char)c;
        }
    }
    return out;
}

void Oli_Set_Column(OliColumn& c, const char* title, const char* kind, int width, int decimals, void* data)
{
    std::snprintf(c.title, sizeof c.title, "%s", title);
    std::snprintf(c.kind, sizeof c.kind, "%s", kind);
    c.width = width;
    c.decimals = decimals;
    c.data = data;
}
