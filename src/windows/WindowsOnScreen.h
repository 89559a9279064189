#pragma once

#include <QMargins>
#include <QObject>

class QWidget;

// Keeps every window the program shows wholly on its screen, at any scale: a window shown
// larger than the screen's free area, or partly off it, is cut to the area and moved in, and
// a minimum size larger than the area gives way to it (at twice the scale a 1280 x 1024
// screen has room for 640 x 512). Installed on the application, it sees each window shown.
class WindowsOnScreen : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // A window not framed yet will be framed about as much as one that is: the frame of a
    // window already shown, else this much.
    static QMargins frameGuess(const QWidget &window);
    static void keepOnScreen(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
