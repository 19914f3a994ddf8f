// The choice of the national annex the checks use: radio buttons with flags, the choice made
// active for the position, and the start of the annex editor.
#include "app/gui/nadselectdialog.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayoutItem>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/gui/dialogresources.h"
#include "app/gui/focusmark.h"
#include "app/gui/uimessage.h"
#include "app/nelu52data.h"
#include "app/nelu52start.h"
#include "nad/nadactive.h"
#include "nad/nadlist.h"
#include "nad/nadselect.h"
#include "platform/kovhost.h"

namespace {

// The radio button of one annex: it asks for room for its whole name, but
// where the dialog has less it shows the name's beginning with "…" and the
// whole name on hover, so that a long name never pushes its flag out of
// sight. An '&' of a name is shown as it is, never taken as a shortcut mark.
class AnnexNameButton : public QRadioButton {
public:
    AnnexNameButton(const QString& name, QWidget* parent) : QRadioButton(parent), name_(name)
    {
        setText(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // A button insists on the room of its whole text; this one may be
        // narrower, down to its minimumSizeHint.
        setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
    }
    // The room the button takes in the list: its radio mark and a few
    // characters; the list's width decides how much more of the name shows.
    QSize minimumSizeHint() const override
    {
        QStyleOptionButton opt;
        initStyleOption(&opt);
        const QSize few = fontMetrics().size(0, QStringLiteral("MMM…"));
        return style()->sizeFromContents(QStyle::CT_RadioButton, &opt, few, this).boundedTo(sizeHint());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        opt.text = shown_name(opt).replace(QLatin1Char('&'), QStringLiteral("&&"));
        p.drawControl(QStyle::CE_RadioButton, opt);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QRadioButton::resizeEvent(event);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        setToolTip(shown_name(opt) == name_ ? QString() : name_);
    }

private:
    // The name as far as it fits beside the radio mark.
    QString shown_name(const QStyleOptionButton& opt) const
    {
        const QRect room = style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, this);
        return fontMetrics().elidedText(name_, Qt::ElideRight, room.width());
    }

    QString name_;
};

} // namespace

QString Nad_Flag_Picture(int flag_index)
{
    if (flag_index < 0 || flag_index > 19) return QString();
    return QStringLiteral(":/Flags/images/ef%1.ico").arg(flag_index + 1, 2, 10, QLatin1Char('0'));
}

int start_nad_tool()
{
    const char* exec = KOVGetEnv("EXEC");
    if (!exec || !*exec) {
        Ui_Message_Box(QMessageBox::Warning, QStringLiteral("Fehler"),
                       QString::fromUtf8("Die NAD-Pflege kann nicht gestartet werden:\n"
                                         "das Programmverzeichnis (EXEC) ist unbekannt."));
        return 0;
    }
    const std::string program = std::string(exec) + "\\NAD-Pflege";
    const char* name = NadActiveName ? NadActiveName : "Deutschland";
    const char* argv[] = {program.c_str(), name, nullptr};
    // Returns when the editor has ended; its exit code says nothing the list
    // would not show.
    KOVSpawnv(KOV_SPAWN_WAIT, program.c_str(), argv);
    return 1;
}

QDialog* Nelu52_New_NA_SelectDialog()
{
    NA_SelectDialog* d = new NA_SelectDialog;
    d->setWindowFlags(Qt::Window);
    return d;
}

NA_SelectDialog::NA_SelectDialog() : QDialog(nullptr)
{
    Nelu52_Init_Dialog_Resources();
    setupUi(this);
    Nelu52_Show_Focus(this);
    // The list's frame takes no focus: the arrow keys do nothing there. The
    // names take it, and the arrow keys go from name to name.
    sc_na_area->setFocusPolicy(Qt::NoFocus);
    form_width_ = width();
    connect(buttonBox, &QDialogButtonBox::accepted, this, &NA_SelectDialog::storedata);
    connect(pb_tool, &QPushButton::clicked, this, &NA_SelectDialog::start_tool);
}

NA_SelectDialog::~NA_SelectDialog() = default;

void NA_SelectDialog::showEvent(QShowEvent* event)
{
    fill_list();
    // Wide enough for the longest name beside its flag, and at least as wide
    // as the form, at every show, so that a smaller font gives back the room
    // a larger one took; the height stays and the list scrolls. The dialog
    // with its frame never grows past the screen: a longer name is cut with
    // "…" there, shown whole on hover, and the flags stay in sight.
    int names = 0;
    for (QRadioButton* rb : rb_list) names = qMax(names, rb->sizeHint().width());
    const QMargins outer = gridLayout->contentsMargins();
    const QMargins inner = verticalLayout->contentsMargins();
    const int wide = names + qMax(0, gridLayout_na->horizontalSpacing()) + 26 + inner.left() + inner.right() +
                     2 * sc_na_area->frameWidth() + sc_na_area->verticalScrollBar()->sizeHint().width() + outer.left() +
                     outer.right();
    int limit = wide;
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // The window manager's frame: the dialog's own once it was framed,
        // else that of the window it stands over.
        int frame = frameGeometry().width() - geometry().width();
        if (frame <= 0 && parentWidget()) frame = parentWidget()->frameGeometry().width() - parentWidget()->width();
        limit = screen->availableGeometry().width() - qMax(frame, 0);
    }
    resize(qMin(qMax(wide, form_width_), limit), height());
    // The dialog base class places the dialog over its window, in its final size.
    QDialog::showEvent(event);
    focus_choice();
}

void NA_SelectDialog::focus_choice()
{
    // The focus opens on the chosen annex (the first one where none is
    // chosen), and Tab goes from the names to the editor's button and to OK:
    // the names, made at every show, stand first in the chain.
    if (rb_list.isEmpty()) return;
    QRadioButton* chosen = rb_list.first();
    for (QRadioButton* rb : rb_list)
        if (rb->isChecked()) chosen = rb;
    QWidget* previous = chosen;
    for (QRadioButton* rb : rb_list) {
        if (rb == chosen) continue;
        setTabOrder(previous, rb);
        previous = rb;
    }
    setTabOrder(previous, pb_tool);
    chosen->setFocus(Qt::OtherFocusReason);
}

void NA_SelectDialog::fill_list()
{
    Qt_Safeguard_Proper_Version();

    rb_list.clear();
    flag_list.clear();
    while (QLayoutItem* item = gridLayout_na->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int r = 0; r < gridLayout_na->rowCount(); ++r) gridLayout_na->setRowStretch(r, 0);

    const int count = NadList.count < NAD_LIST_MAX ? NadList.count : NAD_LIST_MAX;
    const int active = Nad_List_Index(NadActiveName);
    for (int i = 0; i < count; ++i) {
        const char* name = NadList.names[i] ? NadList.names[i] : "";
        QRadioButton* rb = new AnnexNameButton(qstring_from_cp850(name), scrollAreaWidgetContents);
        // The font the dialog was given: a style sheet of the window above
        // keeps Qt from handing it down to widgets made now.
        rb->setFont(scrollAreaWidgetContents->font());
        QLabel* flag = new QLabel(scrollAreaWidgetContents);
        flag->setContentsMargins(0, 0, 0, 0);
        flag->setFixedSize(26, 19);
        const QString picture = Nad_Flag_Picture(NadList.flag_index[i]);
        if (!picture.isEmpty()) flag->setPixmap(QPixmap(picture));
        rb_list.append(rb);
        flag_list.append(flag);
        if (i == active) rb->setChecked(true);
        connect(rb, &QRadioButton::toggled, this, &NA_SelectDialog::follow_choice);
        gridLayout_na->addWidget(rb, i, 0);
        gridLayout_na->addWidget(flag, i, 1);
        // Shown at once (the layout would show them after the current
        // event), so that the chosen one can take the focus.
        if (isVisible()) {
            rb->show();
            flag->show();
        }
    }
    int rows = count;
    // The annexes of the folder that the list has no room for are counted,
    // not hidden; a position that names one uses it all the same.
    if (*Nad_List_Beyond_Text()) {
        QLabel* beyond = new QLabel(QString::fromUtf8(Nad_List_Beyond_Text()), scrollAreaWidgetContents);
        beyond->setObjectName(QStringLiteral("lb_beyond"));
        beyond->setFont(scrollAreaWidgetContents->font());
        beyond->setWordWrap(true);
        gridLayout_na->addWidget(beyond, rows++, 0, 1, 2);
        if (isVisible()) beyond->show();
    }
    gridLayout_na->setRowStretch(rows, 2);
    follow_choice();
}

void NA_SelectDialog::follow_choice()
{
    // OK stores a choice: while no name is chosen (the position's annex is
    // not listed, removed by another program) there is none, and OK waits
    // for one; Abort leaves the dialog.
    bool chosen = false;
    for (const QRadioButton* rb : rb_list) chosen = chosen || rb->isChecked();
    if (QPushButton* ok = buttonBox->button(QDialogButtonBox::Ok)) ok->setEnabled(chosen);
}

void NA_SelectDialog::storedata()
{
    const char* chosen = nullptr;
    const int count = NadList.count < NAD_LIST_MAX ? NadList.count : NAD_LIST_MAX;
    for (int i = 0; i < count && i < rb_list.size(); ++i)
        if (rb_list[i]->isChecked()) chosen = NadList.names[i];
    if (!chosen) return;

    // The choice is an edit of the position like any other: it is active at
    // once and reaches the position's annex-name file with its input on
    // "Daten sichern" or "Ende mit Speichern"; leaving without saving keeps
    // the annex the position was saved with.
    Nad_Store_Choice(chosen, nullptr);
    emit naChanged();
}

void NA_SelectDialog::start_tool()
{
    start_nad_tool();
    Qt_Safeguard_Proper_Version();
    fill_list();
}
