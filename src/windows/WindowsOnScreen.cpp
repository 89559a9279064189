#include "WindowsOnScreen.h"

#include "ScreenPlacement.h"
#include "WindowFrame.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QtMath>
#include <QWidget>

namespace {

constexpr char FramePending[] = "quilloFramePending";

// A title bar and thin borders, as window managers commonly draw them, in device pixels.
const QMargins UsualFrame(4, 28, 4, 4);

bool isWindowOfItsOwn(const QWidget &widget)
{
    const Qt::WindowType type = widget.windowType();
    return widget.isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

} // namespace

QMargins WindowsOnScreen::frameGuess(const QWidget &window)
{
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible() || !isWindowOfItsOwn(*other))
            continue;
        const QMargins frame = FrameMargins(*other);
        if (!frame.isNull())
            return frame;
    }
    const double ratio = window.devicePixelRatioF();
    return QMargins(qCeil(UsualFrame.left() / ratio), qCeil(UsualFrame.top() / ratio), qCeil(UsualFrame.right() / ratio),
                    qCeil(UsualFrame.bottom() / ratio));
}

void WindowsOnScreen::keepOnScreen(QWidget &window)
{
    const QScreen *screen = window.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QMargins frame = FrameMargins(window, frameGuess(window));
    const QRect outer = window.geometry().marginsAdded(frame);
    if (available.isEmpty() || available.contains(outer))
        return;
    const QSize room = available.size().shrunkBy(frame);
    if (window.minimumWidth() > room.width())
        window.setMinimumWidth(room.width());
    if (window.minimumHeight() > room.height())
        window.setMinimumHeight(room.height());
    SetOuterBounds(window, frame, FitOnScreen(outer, available));
}

// Placed as it is shown, a window knows its frame only by a guess; once the window manager
// has framed it and it is first activated, the frame is known and the window is looked at
// again.
bool WindowsOnScreen::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::WindowActivate) && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (isWindowOfItsOwn(*widget) && (type == QEvent::Show || widget->property(FramePending).toBool())) {
            widget->setProperty(FramePending, type == QEvent::Show);
            keepOnScreen(*widget);
        }
    }
    return QObject::eventFilter(watched, event);
}
