// The program's run without a window: the utilisations of the position on the
// console.
#include "app/gui/batchrun.h"

#include <cmath>
#include <cstdio>

#include <QString>
#include <QStringList>

#include "app/gui/mainwindowapi.h"
#include "app/nelu52annex.h"
#include "app/nelu52checks.h"
#include "app/nelu52data.h"
#include "app/nelu52range.h"
#include "app/nelu52start.h"
#include "platform/kovcp.h"

namespace {

// Without a display: the utilisations of the position on the console.
QString Result_Text()
{
    QString text = nelu52_titel + QStringLiteral("\n\n");
    const QString note = Nelu52_Annex_Note();
    if (!note.isEmpty()) text += note + QStringLiteral("\n");
    // Utilisations of 0 where nothing was loaded are no result: the program
    // says that nothing was verified instead.
    if (!nelu52_data.has_loads())
        return text + QString::fromUtf8(NELU52_NO_LOADS) + QStringLiteral("\n") + nelu52_no_loads_text() +
               QStringLiteral("\n");
    // Each line: the percentage first, then the verdict by the limit of the
    // window and the list; a check switched off has neither.
    for (int i = 0; i < nelu52_data.nachweise.size(); ++i) {
        const NachweisEintrag& e = nelu52_data.nachweise[i];
        text += e.name + QStringLiteral(": ");
        // A combination that could not be worked out is named after the
        // check's utilisation, or alone where it leaves that open.
        const QString not_computable = Nelu52_Not_Computable(nelu52_data, i);
        if (!e.gefuehrt)
            text += QString::fromUtf8(NELU52_NOT_MADE);
        else if (Nelu52_Largest_Open(nelu52_data, i))
            text += QString::fromUtf8("nicht erfüllt");
        else if (std::isfinite(e.ausnutzung))
            text += erg_prozent_text(e.ausnutzung) + QLatin1Char(' ') + erg_urteil_text(e.ausnutzung);
        else
            text += erg_prozent_text(e.ausnutzung);
        if (e.gefuehrt && !not_computable.isEmpty()) text += QStringLiteral(", ") + not_computable;
        // A step deeper than the joint allows: the step joint says why it is
        // not verified, in the window's words.
        if (i == Nelu52_Step_Depth_Check() && !nelu52_data.tv_zu_tief.isEmpty())
            text += QStringLiteral(", ") + Nelu52_Step_Depth_Reasons(nelu52_data);
        // The carpenters' rule of a double step joint, with its source.
        if (i == Nelu52_Step_Depth_Check() && e.gefuehrt && Nelu52_Heel_Below_Rule(nelu52_data))
            text += (nelu52_data.tv_zu_tief.isEmpty() ? QStringLiteral(", ") : QStringLiteral("; ")) +
                    QString::fromUtf8(NELU52_HEEL_ADVICE);
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace

int Nelu52_Run_Without_Window()
{
    // A damaged input file is never calculated without a window: the
    // user could not see which values were replaced.
    if (nelu52_data.read_data() == 2) {
        Nelu52_Warning(QString::fromUtf8(Nelu52_Read_Problems_Title()),
                       nelu52_read_problems_text(nelu52_inp_name, nelu52_data.read_problems, false));
        return 3;
    }
    // Values outside the fields' ranges are told as the window tells
    // them; input that no joint can have is not computed at all.
    QStringList outside, impossible;
    if (Nelu52_Check_Input(nelu52_data, &outside, &impossible) > 0) {
        Nelu52_Warning(QString::fromUtf8(NELU52_IMPOSSIBLE_TITLE),
                       Nelu52_Impossible_Text(nelu52_inp_name, impossible, outside));
        return 3;
    }
    if (!outside.isEmpty()) Nelu52_Warning(QString::fromUtf8(NELU52_OUTSIDE_TITLE), Nelu52_Outside_Text(outside));
    nelu52_data.follow_kmod();
    nelu52_data.cal_nachweise();
    // In the terminal's character set, with the title's control
    // characters shown: they could overprint the verdicts.
    std::fputs(Kov_Utf8_To_Console(Result_Text().toStdString()).c_str(), stdout);
    std::fflush(stdout);
    return 1;
}

void Nelu52_Read_Position_Title()
{
    QString title_refused;
    nelu52_titel = Nelu52_Read_Title(nelu52_txt_name, &title_refused);
    for (const QString& refused : {Nelu52_Position_File_Refusal(), title_refused, Nelu52_Version_Refusal()})
        if (!refused.isEmpty()) Nelu52_Warning(QString::fromUtf8(NELU52_FILE_REFUSED_TITLE), refused);
}
