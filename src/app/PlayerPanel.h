#pragma once

#include "ButtonFaces.h"

#include <QWidget>

#include <functional>

class PictureButton;
class VolumeGauge;
class QCheckBox;
class QLabel;
class QPushButton;

// The player window's bottom panel: what plays, the transport buttons, the volume, the
// buttons of the favourites and the playlist, and the status line. Its controls sit at fixed
// places; only the status line and the "playing" panel follow its width.
class PlayerPanel : public QWidget
{
    Q_OBJECT

public:
    explicit PlayerPanel(QWidget *parent);

    // The places and sizes are pixels, drawn for an 8-point font narrower than the desktop's
    // usual DejaVu Sans: the captions fit only in a font of a fixed pixel size, the same at
    // every screen resolution. At 10 pixels "Add to favorites" fits its 86-pixel button.
    static QFont fontOf(QFont font);

    // A picture button shows its pressed face while a mouse button is down on it; a left click
    // runs its action before the release brings the normal face back.
    void onClick(PictureButton *button, Face face, std::function<void()> action);

    // The "playing" panel shows the text cut at its end where the panel is too narrow for it;
    // the whole name is its tooltip.
    void showPlaying(const QString &text, const QString &wholeName);
    QString playingText() const { return m_playingText; }

    QLabel *const Playing;
    PictureButton *const butPrev;
    PictureButton *const butPlay;
    PictureButton *const butStop;
    PictureButton *const butNext;
    PictureButton *const butVol;
    VolumeGauge *const Volume;
    QPushButton *const butFullScreen;
    QPushButton *const butAddtoFav;
    QPushButton *const butPlaylist;
    QLabel *const Status;
    QCheckBox *const chkStretch;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void elidePlaying();
    void describeForScreenReaders();

    QString m_playingText;
};
