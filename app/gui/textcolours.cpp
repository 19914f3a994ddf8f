// The colours of the texts on the program's own backgrounds: readable on them whatever the
// desktop's colour scheme, given again each time a text is styled anew.
#include "app/gui/textcolours.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const char* const GROUND = "nelu52TextGround";
const char* const WANTED = "nelu52TextColour";
// Steps from the wanted colour to black or white.
enum { MIX_STEPS = 64 };

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

bool is_text(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QCheckBox*>(w) ||
           qobject_cast<const QRadioButton*>(w) || qobject_cast<const QGroupBox*>(w);
}

// The ground of the nearest part around w (w itself included).
QColor ground_of(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        const QVariant g = w->property(GROUND);
        if (g.isValid()) return g.value<QColor>();
    }
    return QColor();
}

// Gives a text on a ground its readable colours (only where they change: a new palette is a
// change event of its own).
void paint(QWidget* w)
{
    if (!is_text(w)) return;
    const QColor ground = ground_of(w);
    if (!ground.isValid()) return;
    const QPalette desktop = QApplication::palette(w);
    const QColor wanted = w->property(WANTED).value<QColor>();
    const QColor normal = wanted.isValid()
                              ? Nelu52_Readable(wanted, ground)
                              : Nelu52_Plain_Text(desktop.color(QPalette::Active, QPalette::WindowText), ground);
    const QColor greyed =
        Nelu52_Readable(wanted.isValid() ? wanted : desktop.color(QPalette::Disabled, QPalette::WindowText), ground);
    // A label draws rich text (a caption with a subscript) in its Text colour when disabled.
    const bool label = qobject_cast<QLabel*>(w);
    QPalette p = w->palette();
    bool same = true;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor c = g == QPalette::Disabled ? greyed : normal;
        for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text}) {
            if (r == QPalette::Text && !label) continue;
            if (p.color(g, r) == c) continue;
            p.setColor(g, r, c);
            same = false;
        }
    }
    if (!same) w->setPalette(p);
}

// Gives a text its colours again after a style sheet put back its former palette (the styling of
// a widget ends with Polish the first time, with StyleChange after that), and after the desktop's
// colours changed.
class Repainter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
            case QEvent::Polish:
            case QEvent::StyleChange:
            case QEvent::ApplicationPaletteChange:
                if (watched->isWidgetType()) paint(static_cast<QWidget*>(watched));
                break;
            default: break;
        }
        return false;
    }
};

QObject* repainter()
{
    static QPointer<Repainter> one;
    if (!one) one = new Repainter(qApp);
    return one;
}

void follow(QWidget* w)
{
    if (!is_text(w)) return;
    w->installEventFilter(repainter());
    paint(w);
}

// Black or white, whichever stands farther from ground.
QColor farthest(const QColor& ground)
{
    const QColor black(Qt::black), white(Qt::white);
    return Nelu52_Contrast(black, ground) >= Nelu52_Contrast(white, ground) ? black : white;
}

} // namespace

double Nelu52_Contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

// The colour toward black or white that keeps the contrast, or an invalid one where wanted keeps
// it already.
QColor mixed_readable(const QColor& wanted, const QColor& ground)
{
    if (Nelu52_Contrast(wanted, ground) >= NELU52_TEXT_CONTRAST) return QColor();
    const QColor end = farthest(ground);
    for (int step = 1; step < MIX_STEPS; ++step) {
        const double t = double(step) / MIX_STEPS;
        const auto mix = [t](int from, int to) { return int(std::lround(from + (to - from) * t)); };
        const QColor c(mix(wanted.red(), end.red()), mix(wanted.green(), end.green()), mix(wanted.blue(), end.blue()));
        if (Nelu52_Contrast(c, ground) >= NELU52_TEXT_CONTRAST) return c;
    }
    return end;
}

} // namespace

QColor Nelu52_Readable(const QColor& wanted, const QColor& ground)
{
    if (!wanted.isValid() || !ground.isValid()) return wanted;
    // Every text is given its colours again each time it is styled anew (several times for each
    // while the window is built), with a handful of colour pairs in all: each pair's answer is
    // worked out once. The answer depends on the two colours' channels only.
    struct Known {
        QRgba64 wanted, ground;
        QColor mixed;
    };
    thread_local std::vector<Known> known;
    const QRgba64 w = wanted.rgba64(), g = ground.rgba64();
    for (const Known& k : known)
        if (k.wanted == w && k.ground == g) return k.mixed.isValid() ? k.mixed : wanted;
    const QColor mixed = mixed_readable(wanted, ground);
    // A bound against a program that asks with ever new colours (a colour dialog's every choice).
    if (known.size() >= 64) known.erase(known.begin());
    known.push_back({w, g, mixed});
    return mixed.isValid() ? mixed : wanted;
}

QColor Nelu52_Plain_Text(const QColor& desktop, const QColor& ground)
{
    if (!desktop.isValid() || !ground.isValid()) return desktop;
    if (Nelu52_Contrast(desktop, ground) >= NELU52_TEXT_CONTRAST) return desktop;
    return farthest(ground);
}

QColor Nelu52_Ground_Of(const QWidget* w)
{
    const QColor ground = ground_of(w);
    if (ground.isValid() || !w) return ground;
    return w->window()->palette().color(QPalette::Window);
}

void Nelu52_Text_Ground(QWidget* part, const QColor& ground)
{
    if (!part) return;
    part->setProperty(GROUND, ground.isValid() ? QVariant(ground) : QVariant());
    follow(part);
    for (QWidget* w : part->findChildren<QWidget*>()) follow(w);
}

void Nelu52_Text_Colour(QWidget* text, const QColor& wanted)
{
    if (!text) return;
    text->setProperty(WANTED, wanted.isValid() ? QVariant(wanted) : QVariant());
    follow(text);
}
