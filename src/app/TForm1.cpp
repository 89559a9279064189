/*
 * Builds the player window: a video area above a timeshift bar and the bottom panel, stacked with
 * no margins or spacing, with each panel control wired to its handler or to the session. The
 * constructor builds the parts in order, gives full-screen switching to a WindowFullScreen helper,
 * then connects the session, the extras, the tray menu and the keys. The status line keeps the
 * plain text apart from the suffix the extras add. The minimum size is set again once the window
 * frame is known.
 */
#include "TForm1.h"

#include "ButtonFaces.h"
#include "MediaEngine.h"
#include "PictureButton.h"
#include "PlaybackSession.h"
#include "PlayerApplication.h"
#include "PlayerExtras.h"
#include "PlayerKeys.h"
#include "PlayerPanel.h"
#include "TfrmPlaylist.h"
#include "TimeshiftBar.h"
#include "VideoArea.h"
#include "VideoView.h"
#include "VolumeGauge.h"
#include "WindowFullScreen.h"
#include "WindowFrame.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>


namespace {

constexpr int MinimumWindowSide = 480;

} // namespace

TForm1::TForm1(PlayerApplication &application)
    : m_application(application)
    , m_session(&application.session())
    , frmPlaylist(&application.playlist())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("Quillo Vela (tv :: radio :: cams)"));
    setWindowIcon(ApplicationIcon());
    setFont(PlayerPanel::fontOf(font()));
    // This minimum holds until learnWindowFrame knows the frame and shrinks it by the frame
    // margins.
    setMinimumSize(MinimumWindowSide, MinimumWindowSide);
    // Without this, Qt never calls the dragEnterEvent and dropEvent overrides.
    setAcceptDrops(true);
    resize(MinimumWindowSide, MinimumWindowSide);

    buildVideoArea();
    buildBottomPanel();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch factor 1 gives the video area all the spare height; the bar and the panel keep their
    // own.
    layout->addWidget(videoArea, 1);
    layout->addWidget(new TimeshiftBar(*m_session, this));
    layout->addWidget(m_panel);
    // The video area alone goes full screen: the player window fills the screen and puts its
    // panel away.
    m_fullScreen = std::make_unique<WindowFullScreen>(*this, *m_panel);
    connect(videoArea, &VideoArea::fullScreenChanged, this, [this](bool fullScreen) { m_fullScreen->follow(fullScreen); });

    connectSession();
    m_application.extras().markOn(*videoArea);
    buildTrayMenu();
    InstallPlayerKeys(*this);
    m_panel->butVol->setPicture(ButtonFace(Face::SoundOn, false));
}

void TForm1::buildVideoArea()
{
    // The area gets both of the session's engines. A left-button release on the real player's view
    // goes to rvideoLButtonUp, and the area hiding its full-screen engine makes the window leave
    // full screen.
    videoArea = new VideoArea(m_session->mediaPlayerEngine(), m_session->realPlayerEngine(), this);
    connect(&videoArea->realPlayerView(), &VideoView::leftButtonReleased, this, &TForm1::rvideoLButtonUp);
    connect(videoArea, &VideoArea::fullScreenEngineHidden, this, &TForm1::leaveFullScreen);
}

TForm1::~TForm1() = default;

void TForm1::buildBottomPanel()
{
    m_panel = new PlayerPanel(this);
    m_panel->Status->setText(ReadyStatus());
    connect(m_panel->butPlaylist, &QPushButton::clicked, this, &TForm1::butPlaylistClick);
    connect(m_panel->butAddtoFav, &QPushButton::clicked, this, &TForm1::butAddtoFavClick);
    m_panel->onClick(m_panel->butPlay, Face::Play, [this] { butPlayClick(); });
    // Play's mouse-down lets the session prepare before the click completes and butPlayClick runs.
    connect(m_panel->butPlay, &PictureButton::mouseDown, m_session, &PlaybackSession::prepareToPlay);
    m_panel->onClick(m_panel->butStop, Face::Stop, [this] { butStopClick(); });
    m_panel->onClick(m_panel->butNext, Face::Next, [this] { butNextClick(); });
    m_panel->onClick(m_panel->butPrev, Face::Prev, [this] { butPrevClick(); });
    // The volume button reports press, click and release separately, each to its own handler.
    connect(m_panel->butVol, &PictureButton::mouseDown, this, &TForm1::butVolMouseDown);
    connect(m_panel->butVol, &PictureButton::clicked, this, &TForm1::butVolClick);
    connect(m_panel->butVol, &PictureButton::mouseUp, this, &TForm1::butVolMouseUp);
    // The gauge reports a drag as down, moves carrying x, and up, apart from its value changes.
    connect(m_panel->Volume, &VolumeGauge::mouseDown, this, &TForm1::VolumeMouseDown);
    connect(m_panel->Volume, &VolumeGauge::mouseMoved, this, &TForm1::VolumeMouseMove);
    connect(m_panel->Volume, &VolumeGauge::mouseUp, this, &TForm1::VolumeMouseUp);
    connect(m_panel->Volume, &VolumeGauge::valueChanged, this, &TForm1::VolumeChange);
    connect(m_panel->butFullScreen, &QPushButton::clicked, this, &TForm1::butFullScreenClick);
    connect(m_panel->chkStretch, &QCheckBox::clicked, this, &TForm1::chkStretchClick);
    // The window's first control would get the focus otherwise: Enter then plays, not PREV.
    m_panel->butPlay->setFocus(Qt::OtherFocusReason);
}

QString TForm1::ReadyStatus()
{
    // The leading spaces match the other status texts, such as the one butAddtoFavClick sets.
    return tr("  Status: Ready...");
}

QString TForm1::statusText() const
{
    return m_panel->Status->text();
}

QString TForm1::playingText() const
{
    return m_panel->playingText();
}

void TForm1::setStatusText(const QString &text)
{
    // The text is kept without the extras' suffix, so statusLine returns exactly what was set.
    m_statusLine = text;
    const QString suffix = m_application.extras().statusSuffix();
    m_panel->Status->setText(text + suffix);
    // The line is narrow: the pointer resting on it shows the whole of a long message.
    m_panel->Status->setToolTip((text + suffix).trimmed());
}

void TForm1::showLogo(const QImage &logo, const QString &caption)
{
    videoArea->showLogo(logo, caption);
}

// Once the window is on the screen its frame is known. The minimum size is that of the whole
// window, frame and title bar included: the client area gets what the frame leaves of it.
void TForm1::learnWindowFrame()
{
    // With frame margins of 8 left and right, 31 top and 8 bottom, the minimum becomes 464×441 for
    // the client area.
    m_windowFrame = FrameMargins(*this);
    setMinimumSize(QSize(MinimumWindowSide, MinimumWindowSide).shrunkBy(m_windowFrame));
}

