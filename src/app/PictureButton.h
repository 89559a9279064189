#pragma once

#include <QPixmap>
#include <QWidget>

// A button that is only a picture. It reports the press of any mouse button, a left-button
// click and the release, in that order (the click before the release), and leaves it to
// its owner which picture to show for each. Reached with Tab, Enter presses it as a click
// does.
class PictureButton : public QWidget
{
    Q_OBJECT

public:
    explicit PictureButton(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }
    // What Enter and a screen reader's "press" do: the signals of a whole click.
    void press();

signals:
    void mouseDown();
    void clicked();
    void mouseUp();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
    bool m_focusShown = false;
};
