#include "TForm1.h"

#include "ButtonFaces.h"
#include "CatalogueUpdate.h"
#include "DataDirectory.h"
#include "DisplayText.h"
#include "FileSetInstall.h"
#include "MediaEngine.h"
#include "PictureButton.h"
#include "PlaybackSession.h"
#include "PlayerExtras.h"
#include "PlayerKeys.h"
#include "PlaylistSelection.h"
#include "ProfileFile.h"
#include "SettingKeys.h"
#include "TfrmPlaylist.h"
#include "TRealAudio.h"
#include "VideoView.h"
#include "VolumeGauge.h"
#include "WindowFrame.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <functional>

namespace {

constexpr int PanelHeight = 89;
constexpr int MinimumWindowSide = 480;

// The bottom panel lays its controls out at fixed places; only the status line and the
// "playing" panel follow the window's width: the status line spans it, the "playing" panel
// keeps 4 pixels from either side.
class BottomPanel : public QWidget
{
public:
    BottomPanel(QWidget *parent, std::function<void(int width)> onResize)
        : QWidget(parent)
        , m_onResize(std::move(onResize))
    {
    }

protected:
    void resizeEvent(QResizeEvent *) override { m_onResize(width()); }

private:
    std::function<void(int)> m_onResize;
};

// The panel's places and sizes are pixels, drawn for an 8-point font narrower than the
// desktop's usual DejaVu Sans: its captions fit only in a font of a fixed pixel size, the
// same at every screen resolution. At 10 pixels "Add to favorites" fits its 86-pixel button.
QFont panelFont(QFont font)
{
    font.setPixelSize(10);
    return font;
}

QLabel *makePanelLabel(QWidget *parent, const char *objectName, const QRect &place)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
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

} // namespace

TForm1::TForm1(const PlayerSetup &setup)
    : m_setup(setup)
    , m_dataLock(setup.dataDirectory)
    , m_favourites(setup.dataDirectory)
{
    // A player killed while it replaced the favourites or the catalogue left them part old and
    // part new, every name then paired with another's link: they are made all old again before
    // anything reads them.
    if (writesDataDirectory())
        RecoverInterruptedInstall(m_setup.dataDirectory);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quillo Vela (tv :: radio :: cams)"));
    setWindowIcon(ApplicationIcon());
    setFont(panelFont(font()));
    setMinimumSize(MinimumWindowSide, MinimumWindowSide);
    setAcceptDrops(true);
    resize(MinimumWindowSide, MinimumWindowSide);

    connectFavourites();
    frmPlaylist = std::make_unique<TfrmPlaylist>(*this, m_favourites);
    frmPlaylist->setPlayerWindow(this);
    m_lists = std::make_unique<PlaylistSelection>(*frmPlaylist);
    PlaybackSession::Setup session{m_setup.dataDirectory, writesDataDirectory(), m_setup.dialogs, m_setup.createEngine,
                                   m_setup.openInBrowser,
                                   [this](const QByteArray &link) { return m_favourites.requestFor(link); }};
    m_session = std::make_unique<PlaybackSession>(std::move(session), *m_lists);

    buildVideoArea();
    buildBottomPanel();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(videoArea, 1);
    layout->addWidget(Panel1);

    connectSession();
    m_extras = std::make_unique<PlayerExtras>(*this, m_setup);
    buildTrayMenu();
    InstallPlayerKeys(*this);
    FormCreate();
    // A session manager ending the session quits the program without closing its windows;
    // a player waiting in the tray must still write what it holds.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &TForm1::Exit1Click);
}

void TForm1::FormCreate()
{
    const ProfileFile settings(SettingsFilePath(m_setup.dataDirectory));
    const QString updateServer = QString::fromUtf8(settings.readString(SettingsSection, UpdateServerKey).value_or(""));
    m_update = std::make_unique<CatalogueUpdate>(
        m_setup.dataDirectory, updateServer, frmPlaylist->stations(TvCategory), frmPlaylist->stations(RadioCategory),
        frmPlaylist->stations(CamsCategory), *m_setup.dialogs, *this);
    // An update installs files: only the player that holds the data directory may.
    if (writesDataDirectory())
        m_update->StartUpdateCheck();
    butVol->setPicture(ButtonFace(Face::SoundOn, false));
}

void TForm1::buildVideoArea()
{
    videoArea = new QWidget(this);
    videoArea->setObjectName(QStringLiteral("videoArea"));
    videoArea->setAutoFillBackground(true);
    QPalette black = videoArea->palette();
    black.setColor(QPalette::Window, Qt::black);
    videoArea->setPalette(black);

    // Both engines fill the video area, one over the other; the one of the last play shows.
    auto *stack = new QStackedLayout(videoArea);
    stack->setStackingMode(QStackedLayout::StackAll);
    wmpView = new VideoView(m_session->mediaPlayerEngine(), videoArea);
    wmpView->setObjectName(QStringLiteral("WMP"));
    rvideoView = new VideoView(m_session->realPlayerEngine(), videoArea);
    rvideoView->setObjectName(QStringLiteral("rvideo"));
    stack->addWidget(wmpView);
    stack->addWidget(rvideoView);
    connectEngineEvents();
}

void TForm1::connectEngineEvents()
{
    connect(rvideoView, &VideoView::leftButtonReleased, this, &TForm1::rvideoLButtonUp);
    // An engine put away in full screen (a play on the other one) takes the full screen along.
    for (MediaEngine *engine : {&m_session->mediaPlayerEngine(), &m_session->realPlayerEngine()}) {
        connect(engine, &MediaEngine::fullScreenChanged, this, &TForm1::followFullScreen);
        connect(engine, &MediaEngine::shownChanged, this, [this, engine](bool shown) {
            if (!shown && engine->isFullScreen())
                leaveFullScreen();
        });
    }
}

TForm1::~TForm1() = default;

void TForm1::buildBottomPanel()
{
    Panel1 = new BottomPanel(this, [this](int width) {
        Playing->setGeometry(4, 4, width - 8, 25);
        Status->setGeometry(0, 72, width, 17);
        chkStretch->move(Status->width() - 40, -1);
    });
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(PanelHeight);

    Playing = makePanelLabel(Panel1, "Playing", {4, 4, 464, 25});
    Playing->setAlignment(Qt::AlignCenter);

    butPrev = makePictureButton(Panel1, "butPrev", {8, 38, 46, 30}, Face::Prev);
    butPlay = makePictureButton(Panel1, "butPlay", {50, 32, 50, 42}, Face::Play);
    butStop = makePictureButton(Panel1, "butStop", {96, 32, 41, 42}, Face::Stop);
    butNext = makePictureButton(Panel1, "butNext", {134, 38, 46, 30}, Face::Next);
    butVol = makePictureButton(Panel1, "butVol", {184, 45, 30, 24}, Face::SoundOn);

    Volume = new VolumeGauge(Panel1);
    Volume->setObjectName(QStringLiteral("Volume"));
    Volume->setGeometry(212, 58, 50, 12);

    butFullScreen = makeButton(Panel1, "butFullScreen", {}, {269, 42, 31, 23});
    butFullScreen->setIcon(FullScreenIcon());
    butAddtoFav = makeButton(Panel1, "butAddtoFav", QStringLiteral("Add to favorites"), {304, 42, 86, 23});
    butPlaylist = makeButton(Panel1, "butPlaylist", QStringLiteral("PLAYLIST"), {398, 42, 67, 23});
    connect(butPlaylist, &QPushButton::clicked, this, &TForm1::butPlaylistClick);
    connect(butAddtoFav, &QPushButton::clicked, this, &TForm1::butAddtoFavClick);
    connectPictureButton(butPlay, Face::Play, &TForm1::butPlayClick);
    connect(butPlay, &PictureButton::mouseDown, this, &TForm1::prepareToPlay);
    connectPictureButton(butStop, Face::Stop, &TForm1::butStopClick);
    connectPictureButton(butNext, Face::Next, &TForm1::butNextClick);
    connectPictureButton(butPrev, Face::Prev, &TForm1::butPrevClick);
    connect(butVol, &PictureButton::mouseDown, this, &TForm1::butVolMouseDown);
    connect(butVol, &PictureButton::clicked, this, &TForm1::butVolClick);
    connect(butVol, &PictureButton::mouseUp, this, &TForm1::butVolMouseUp);
    connect(Volume, &VolumeGauge::mouseDown, this, &TForm1::VolumeMouseDown);
    connect(Volume, &VolumeGauge::mouseMoved, this, &TForm1::VolumeMouseMove);
    connect(Volume, &VolumeGauge::mouseUp, this, &TForm1::VolumeMouseUp);
    connect(Volume, &VolumeGauge::valueChanged, this, &TForm1::VolumeChange);
    connect(butFullScreen, &QPushButton::clicked, this, &TForm1::butFullScreenClick);

    Status = makePanelLabel(Panel1, "Status", {0, 72, 472, 17});
    QFont bold = Status->font();
    bold.setBold(true);
    Status->setFont(bold);
    Status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Status->setText(ReadyStatus());

    chkStretch = new QCheckBox(QStringLiteral("Fit"), Status);
    chkStretch->setObjectName(QStringLiteral("chkStretch"));
    chkStretch->setGeometry(432, -1, 39, 20);
    // A long status text runs under the box: its own background keeps the two apart.
    chkStretch->setAutoFillBackground(true);
    connect(chkStretch, &QCheckBox::clicked, this, &TForm1::chkStretchClick);
}

// A picture button shows its pressed face while a mouse button is down on it; a left click
// runs its action before the release brings the normal face back.
void TForm1::connectPictureButton(PictureButton *button, Face face, void (TForm1::*action)())
{
    connect(button, &PictureButton::mouseDown, this, [button, face] { button->setPicture(ButtonFace(face, true)); });
    connect(button, &PictureButton::clicked, this, action);
    connect(button, &PictureButton::mouseUp, this, [button, face] { button->setPicture(ButtonFace(face, false)); });
}

QString TForm1::ReadyStatus()
{
    return QStringLiteral("  Status: Ready...");
}

QString TForm1::statusText() const
{
    return Status->text();
}

QString TForm1::playingText() const
{
    return Playing->text();
}

void TForm1::setStatusText(const QString &text)
{
    m_statusLine = text;
    Status->setText(text + m_extras->statusSuffix());
}

// Once the window is on the screen its frame is known. The minimum size is that of the whole
// window, frame and title bar included: the client area gets what the frame leaves of it.
void TForm1::learnWindowFrame()
{
    m_windowFrame = FrameMargins(*this);
    setMinimumSize(QSize(MinimumWindowSide, MinimumWindowSide).shrunkBy(m_windowFrame));
}

