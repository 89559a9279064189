/*
 * Builds the player window's bottom panel from small helpers that place each control at fixed
 * pixel coordinates and parent it to the panel, or to the status line for the Fit box, so Qt
 * deletes them with it. The constructor fills the const pointer members in their declaration
 * order. chkStretch is made from Status and relies on Status being declared before it.
 * Screen-reader names and descriptions are set once, after every control exists. On each resize
 * only the "playing" label and the status line follow the width: the stored full text is cut again
 * to the new width, and the Fit box is kept at the status line's right end.
 */
#include "PlayerPanel.h"

#include "PanelAccessibility.h"
#include "PictureButton.h"
#include "VolumeGauge.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// The status line's top at 72 plus its 17-pixel height.
constexpr int PanelHeight = 89;

QLabel *makePanelLabel(QWidget *parent, const char *objectName, const QRect &place)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    // Plain text, so a station name or status text that looks like markup is shown as typed and
    // not rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setGeometry(place);
    return label;
}

PictureButton *makePictureButton(QWidget *parent, const char *objectName, const QRect &place, Face face)
{
    auto *button = new PictureButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setGeometry(place);
    // Starts with the normal face; onClick swaps in the pressed face only while a mouse button is
    // down.
    button->setPicture(ButtonFace(face, false));
    return button;
}

QPushButton *makeButton(QWidget *parent, const char *objectName, const QString &caption, const QRect &place)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(objectName));
    button->setGeometry(place);
    return button;
}

VolumeGauge *makeGauge(QWidget *parent)
{
    auto *gauge = new VolumeGauge(parent);
    gauge->setObjectName(QStringLiteral("Volume"));
    gauge->setGeometry(212, 58, 50, 12);
    return gauge;
}

QLabel *makeStatusLine(QWidget *parent)
{
    // Drawn 472 pixels wide; resizeEvent then sets it to the panel's width.
    QLabel *status = makePanelLabel(parent, "Status", {0, 72, 472, 17});
    QFont bold = status->font();
    bold.setBold(true);
    status->setFont(bold);
    status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return status;
}

// The box is a child of the status label, so its coordinates are the label's. At y -1 and 20
// pixels high it covers the 17-pixel line. At x 432 and 39 wide it ends at 471, one pixel short of
// the label's 472.
QCheckBox *makeFitBox(QLabel *status)
{
    auto *box = new QCheckBox(PlayerPanel::tr("Fit"), status);
    box->setObjectName(QStringLiteral("chkStretch"));
    // A translated caption longer than "Fit" widens the box to the left.
    box->setGeometry(432, -1, std::max(39, box->sizeHint().width()), 20);
    // A long status text runs under the box: its own background keeps the two apart.
    box->setAutoFillBackground(true);
    return box;
}

} // namespace

PlayerPanel::PlayerPanel(QWidget *parent)
    : QWidget(parent)
    , Playing(makePanelLabel(this, "Playing", {4, 4, 464, 25}))
    , butPrev(makePictureButton(this, "butPrev", {8, 38, 46, 30}, Face::Prev))
    , butPlay(makePictureButton(this, "butPlay", {50, 32, 50, 42}, Face::Play))
    , butStop(makePictureButton(this, "butStop", {96, 32, 41, 42}, Face::Stop))
    , butNext(makePictureButton(this, "butNext", {134, 38, 46, 30}, Face::Next))
    , butVol(makePictureButton(this, "butVol", {184, 45, 30, 24}, Face::SoundOn))
    , Volume(makeGauge(this))
    , butFullScreen(makeButton(this, "butFullScreen", {}, {269, 42, 31, 23}))
    , butAddtoFav(makeButton(this, "butAddtoFav", tr("Add to favorites"), {304, 42, 86, 23}))
    , butPlaylist(makeButton(this, "butPlaylist", tr("PLAYLIST"), {398, 42, 67, 23}))
    , Status(makeStatusLine(this))
    , chkStretch(makeFitBox(Status))
{
    setObjectName(QStringLiteral("Panel1"));
    // Only the height is fixed; the width follows the window.
    setFixedHeight(PanelHeight);
    Playing->setAlignment(Qt::AlignCenter);
    butFullScreen->setIcon(FullScreenIcon());
    // Runs after the initializer list, so every control it names already exists.
    describeForScreenReaders();
}

// The pictures and the icon say nothing to a screen reader; the captioned controls are named
// by their captions and get only a description.
void PlayerPanel::describeForScreenReaders()
{
    InstallPanelAccessibility();
    // An empty name leaves the control's own accessible name alone, so captioned buttons keep
    // their captions. Every control gets a description.
    const auto describe = [](QWidget *control, const QString &name, const QString &description) {
        if (!name.isEmpty())
            control->setAccessibleName(name);
        control->setAccessibleDescription(description);
    };
    describe(Playing, {}, tr("The station playing"));
    describe(butPrev, tr("Previous station"), tr("Selects the station before this one in the list"));
    describe(butPlay, tr("Play"), tr("Plays the station selected"));
    describe(butStop, tr("Stop"), tr("Stops playing"));
    describe(butNext, tr("Next station"), tr("Selects the station after this one in the list"));
    describe(butVol, tr("Sound on or off"), tr("Turns the sound off, or on again"));
    describe(Volume, tr("Volume"), tr("Arrow keys change it by 5; Home is silence, End is full"));
    describe(butFullScreen, tr("Full screen"), tr("Shows the picture on the whole screen"));
    describe(butAddtoFav, {}, tr("Adds the station playing to the favourites"));
    describe(butPlaylist, tr("Playlist"), tr("Shows or hides the playlist window"));
    describe(Status, {}, tr("Status line"));
    describe(chkStretch, {}, tr("Stretches the picture to fill the window"));
}

QFont PlayerPanel::fontOf(QFont font)
{
    // Replaces the size of the copy it is given with a fixed pixel size and keeps the family and
    // style. The caption widths then stay the same at any screen resolution.
    font.setPixelSize(10);
    return font;
}

void PlayerPanel::onClick(PictureButton *button, Face face, std::function<void()> action)
{
    // Each face swap captures the button and its face by value, so the lambdas stay valid for as
    // long as the button exists. The action is moved into its connection.
    connect(button, &PictureButton::mouseDown, this, [button, face] { button->setPicture(ButtonFace(face, true)); });
    connect(button, &PictureButton::clicked, this, std::move(action));
    connect(button, &PictureButton::mouseUp, this, [button, face] { button->setPicture(ButtonFace(face, false)); });
}

void PlayerPanel::showPlaying(const QString &text, const QString &wholeName)
{
    // The full text is kept apart from what the label shows. Each cut then starts from the whole
    // text, so widening the window brings back what a narrower width hid.
    m_playingText = text;
    Playing->setToolTip(wholeName);
    elidePlaying();
}

void PlayerPanel::elidePlaying()
{
    // Cuts to the width inside the label's sunken frame, not to the label's outer width.
    Playing->setText(Playing->fontMetrics().elidedText(m_playingText, Qt::ElideRight, Playing->contentsRect().width()));
}

// The "playing" panel keeps 4 pixels from either side; the status line spans the width.
void PlayerPanel::resizeEvent(QResizeEvent *)
{
    // With a panel 600 pixels wide, the "playing" label is 592 wide at x 4, and the status line is
    // 600 wide.
    Playing->setGeometry(4, 4, width() - 8, 25);
    elidePlaying();
    Status->setGeometry(0, 72, width(), 17);
    // Keeps the box's right edge one pixel inside the status line: a 39-pixel box in a 600-pixel
    // line goes to x 600 − 39 − 1 = 560, as 432 does in the drawn 472.
    chkStretch->move(Status->width() - chkStretch->width() - 1, -1);
}
