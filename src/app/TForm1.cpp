#include "TForm1.h"

#include "ButtonFaces.h"
#include "CatalogueUpdate.h"
#include "DataDirectory.h"
#include "FindStationsOpener.h"
#include "FileSetInstall.h"
#include "MediaEngine.h"
#include "PictureButton.h"
#include "PlaybackSession.h"
#include "PlayerExtras.h"
#include "PlayerGuide.h"
#include "PlayerKeys.h"
#include "PlayerPanel.h"
#include "PlaylistSelection.h"
#include "StationLogoRows.h"
#include "StationListView.h"
#include "TfrmPlaylist.h"
#include "TimeshiftBar.h"
#include "VideoArea.h"
#include "VideoView.h"
#include "VolumeGauge.h"
#include "WindowFrame.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>


namespace {

constexpr int MinimumWindowSide = 480;

} // namespace

TForm1::TForm1(const PlayerSetup &setup)
    : m_setup(setup)
    , m_dataLock(setup.dataDirectory)
    , m_settings(SettingsFilePath(setup.dataDirectory))
    , m_library(setup.dataDirectory)
{
    // A player killed while it replaced the favourites or the catalogue left them part old and
    // part new, every name then paired with another's link: they are made all old again before
    // anything reads them.
    if (writesDataDirectory())
        RecoverInterruptedInstall(m_setup.dataDirectory);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("Quillo Vela (tv :: radio :: cams)"));
    setWindowIcon(ApplicationIcon());
    setFont(PlayerPanel::fontOf(font()));
    setMinimumSize(MinimumWindowSide, MinimumWindowSide);
    setAcceptDrops(true);
    resize(MinimumWindowSide, MinimumWindowSide);

    connectFavourites();
    frmPlaylist = std::make_unique<TfrmPlaylist>(*this, m_library);
    frmPlaylist->setPlayerWindow(this);
    for (int list = 0; list < ListCount; ++list)
        ShowStationLogos(frmPlaylist->namesList(Category(list)), m_library, Category(list), logos());
    m_lists = std::make_unique<PlaylistSelection>(*frmPlaylist, m_library);
    m_guide = std::make_unique<PlayerGuide>(*this);
    PlaybackSession::Setup session{m_setup.dataDirectory, writesDataDirectory(), m_setup.dialogs, m_setup.createEngine,
                                   m_setup.openInBrowser, &m_library};
    session.guides = &m_guide->shelf();
    session.guideClock = &m_guide->clock();
    m_session = std::make_unique<PlaybackSession>(std::move(session), *m_lists);
    m_guide->follow(*m_session);
    for (const Category list : {TvCategory, FavouritesCategory})
        frmPlaylist->namesList(list).setToolTipAddition([this, list](int row) { return m_guide->nowAndNextInList(list, row); });

    buildVideoArea();
    buildBottomPanel();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(videoArea, 1);
    layout->addWidget(new TimeshiftBar(*m_session, this));
    layout->addWidget(m_panel);

    connectSession();
    m_extras = std::make_unique<PlayerExtras>(*this, m_setup);
    m_extras->markOn(*videoArea);
    buildTrayMenu();
    m_findStations = new FindStationsOpener({m_settings, *this, *m_guide, [this]() -> LogoLoader & { return logos(); },
                                             cacheFolder(), *this});
    InstallPlayerKeys(*this);
    FormCreate();
    // A session manager ending the session quits the program without closing its windows;
    // a player waiting in the tray must still write what it holds.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &TForm1::Exit1Click);
}

void TForm1::FormCreate()
{
    const QString updateServer = QString::fromUtf8(m_settings.text(UpdateServer));
    m_update = std::make_unique<CatalogueUpdate>(
        m_setup.dataDirectory, updateServer, m_library.stations(TvCategory), m_library.stations(RadioCategory),
        m_library.stations(CamsCategory), *m_setup.dialogs, *this);
    // An update installs files: only the player that holds the data directory may.
    if (writesDataDirectory())
        m_update->StartUpdateCheck();
    m_panel->butVol->setPicture(ButtonFace(Face::SoundOn, false));
}

void TForm1::buildVideoArea()
{
    videoArea = new VideoArea(m_session->mediaPlayerEngine(), m_session->realPlayerEngine(), this);
    connect(&videoArea->realPlayerView(), &VideoView::leftButtonReleased, this, &TForm1::rvideoLButtonUp);
    connect(videoArea, &VideoArea::fullScreenChanged, this, &TForm1::followFullScreen);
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
    connect(m_panel->butPlay, &PictureButton::mouseDown, this, &TForm1::prepareToPlay);
    m_panel->onClick(m_panel->butStop, Face::Stop, [this] { butStopClick(); });
    m_panel->onClick(m_panel->butNext, Face::Next, [this] { butNextClick(); });
    m_panel->onClick(m_panel->butPrev, Face::Prev, [this] { butPrevClick(); });
    connect(m_panel->butVol, &PictureButton::mouseDown, this, &TForm1::butVolMouseDown);
    connect(m_panel->butVol, &PictureButton::clicked, this, &TForm1::butVolClick);
    connect(m_panel->butVol, &PictureButton::mouseUp, this, &TForm1::butVolMouseUp);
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
    m_statusLine = text;
    m_panel->Status->setText(text + m_extras->statusSuffix());
    // The line is narrow: the pointer resting on it shows the whole of a long message.
    m_panel->Status->setToolTip((text + m_extras->statusSuffix()).trimmed());
}

// Once the window is on the screen its frame is known. The minimum size is that of the whole
// window, frame and title bar included: the client area gets what the frame leaves of it.
void TForm1::learnWindowFrame()
{
    m_windowFrame = FrameMargins(*this);
    setMinimumSize(QSize(MinimumWindowSide, MinimumWindowSide).shrunkBy(m_windowFrame));
}

