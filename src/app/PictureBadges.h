#pragma once

#include <QWidget>

class QLabel;

// Small marks over the picture's top left corner, seen in the window and in full screen:
// that the station is being recorded (its folder in the tooltip), and the sleep timer's time
// left. Nothing shows while neither is on.
class PictureBadges : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBadges(QWidget *picture);

    // An empty folder: not recording.
    void showRecording(const QString &folder);
    // Below 0: no sleep timer.
    void showSleepLeft(int minutes);

    const QLabel &recordingBadge() const { return *m_recording; }
    const QLabel &sleepBadge() const { return *m_sleep; }

private:
    void fit();

    QLabel *m_recording;
    QLabel *m_sleep;
};
