#pragma once

#include <QWidget>

// The volume gauge: a bar from 0 to 100 without text. Any value set is clamped into the
// range, and valueChanged is raised only when the value really changes. Mouse presses,
// moves and releases are passed on with the horizontal position so that the player window
// decides what a drag does. Reached with Tab, the arrow keys move it by 5, Home and End to
// its ends.
class VolumeGauge : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MinValue = 0;
    static constexpr int MaxValue = 100;
    static constexpr int KeyStep = 5;

    explicit VolumeGauge(QWidget *parent = nullptr);

    int progress() const { return m_progress; }
    void setProgress(int value);

signals:
    void valueChanged(int value);
    void mouseDown();
    void mouseMoved(int x);
    void mouseUp();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_progress = MaxValue;
};
