#include "ContextMenuKey.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>

#include <utility>

namespace {

// Where a mouse would have asked for the menu, and the widget whose coordinates those are:
// the current row of a list (in its viewport, as a list's own menu requests come), else the
// widget's middle.
std::pair<QPoint, const QWidget *> menuPlace(const QWidget &widget)
{
    if (const auto *view = qobject_cast<const QAbstractItemView *>(&widget)) {
        const QRect row = view->visualRect(view->currentIndex());
        return {row.isValid() ? row.center() : QPoint(), view->viewport()};
    }
    return {widget.rect().center(), &widget};
}

} // namespace

bool ContextMenuKey::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    auto *target = qobject_cast<QWidget *>(watched);
    if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier || !target)
        return false;
    // Asked once, of the widget the key came to first, not again of each parent it passes.
    QWidget *focus = QApplication::focusWidget();
    if (focus ? target != focus : !target->isWindow())
        return false;
    const auto [place, coordinates] = menuPlace(*target);
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, place, coordinates->mapToGlobal(place), key->modifiers());
    QApplication::sendEvent(target, &menu);
    return true;
}
