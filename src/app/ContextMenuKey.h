#pragma once

#include <QObject>

// Shift+F10 opens the menu of the widget with the focus, as the Menu key does: many keyboards
// have no Menu key, and Shift+F10 is the key desktops and screen readers teach for it.
class ContextMenuKey : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
