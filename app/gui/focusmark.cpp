// The ring around the widget that has the keyboard's focus in a window of the program.
#include "app/gui/focusmark.h"

#include <QApplication>
#include <QCommonStyle>
#include <QFocusFrame>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <memory>

#include "app/gui/textcolours.h"

namespace {

// Two pixels, in the margin the frame keeps around its widget.
enum { RING = 2 };

// The ring stands above the widget it marks (a frame under it would be hidden by its neighbours
// where they touch it: the tab bar by the page below it); it paints only itself, so the widget
// shows through.
class Above : public QCommonStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_FocusFrame_AboveWidget) return 1;
        if (hint == SH_FocusFrame_Mask) return 0;
        return QCommonStyle::styleHint(hint, option, widget, returned);
    }
};

class FocusRing : public QFocusFrame {
public:
    explicit FocusRing(QWidget* window) : QFocusFrame(window), above_(new Above)
    {
        setObjectName(QStringLiteral("nelu52_fokus"));
        above_->setParent(this);
        setStyle(above_);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QWidget* around = widget();
        if (!around) return;
        const QColor colour = Nelu52_Readable(
            QApplication::palette(around).color(QPalette::Active, QPalette::Highlight), Nelu52_Ground_Of(around));
        QPainter p(this);
        p.setPen(QPen(colour, RING));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(RING / 2.0, RING / 2.0, -RING / 2.0, -RING / 2.0));
    }

private:
    Above* above_;
};

} // namespace

void Nelu52_Show_Focus(QWidget* window)
{
    if (!window) return;
    // The ring stands beside the widget it marks, in that widget's parent; should that parent go,
    // the ring goes with it, and the next focus in the window gets a new one.
    auto ring = std::make_shared<QPointer<FocusRing>>();
    const auto follow = [window, ring](QWidget* now) {
        const bool ours = now && now != window && window->isAncestorOf(now);
        if (!*ring) {
            if (!ours) return;
            *ring = new FocusRing(window);
        }
        (*ring)->setWidget(ours ? now : nullptr);
        if (ours) (*ring)->update();
    };
    QObject::connect(qApp, &QApplication::focusChanged, window, [follow](QWidget*, QWidget* now) { follow(now); });
    follow(QApplication::focusWidget());
}

void Nelu52_Scroll_To_Focus(QScrollArea* area)
{
    if (!area) return;
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
        if (now && area->widget() && area->widget()->isAncestorOf(now)) area->ensureWidgetVisible(now, 8, 8);
    });
}
