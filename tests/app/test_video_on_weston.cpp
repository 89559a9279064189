#include "LoopbackHttpServer.h"
#include "OpenGLDrivers.h"
#include "PlayerFixture.h"
#include "TfrmPlaylist.h"
#include "WestonSession.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

constexpr int WaitMs = 90000;
const QSize OutputSize(1024, 768);
const QSize ClipSize(320, 240);
// Two bands that no part of a desktop shows: the picture is found, and found the right way up.
const QColor TopBand(255, 0, 255);
const QColor BottomBand(0, 255, 255);

// Where a colour stands on the screen, and how much of it.
struct Patch {
    QRect bounds;
    qint64 pixels = 0;
};

Patch findColour(const QImage &image, const QColor &colour)
{
    constexpr int tolerance = 48;
    Patch patch;
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAbs(qRed(line[x]) - colour.red()) > tolerance || qAbs(qGreen(line[x]) - colour.green()) > tolerance
                || qAbs(qBlue(line[x]) - colour.blue()) > tolerance)
                continue;
            ++patch.pixels;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    if (right >= 0)
        patch.bounds = QRect(QPoint(left, top), QPoint(right, bottom));
    return patch;
}

bool near(const QRect &seen, const QRect &expected)
{
    constexpr int slack = 3;
    return qAbs(seen.left() - expected.left()) <= slack && qAbs(seen.top() - expected.top()) <= slack
           && qAbs(seen.right() - expected.right()) <= slack && qAbs(seen.bottom() - expected.bottom()) <= slack;
}

QString describe(const Patch &patch)
{
    const QRect r = patch.bounds;
    return QStringLiteral("%1x%2 at %3,%4 (%5 pixels)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()).arg(patch.pixels);
}

// The clip's picture, fitted into `area` (a rectangle on the screen, or only a size when
// its place is the compositor's choice), is whole on the screen: its two bands fill the
// two halves of the fitted picture, each solid.
QString pictureFault(const QImage &screen, const QRect &area, bool placeKnown)
{
    const Patch top = findColour(screen, TopBand);
    const Patch bottom = findColour(screen, BottomBand);
    if (top.pixels == 0 || bottom.pixels == 0)
        return QStringLiteral("no picture of the stream on the screen");
    const QSize fitted = ClipSize.scaled(area.size(), Qt::KeepAspectRatio);
    const QPoint corner = placeKnown ? area.topLeft() + QPoint((area.width() - fitted.width()) / 2,
                                                               (area.height() - fitted.height()) / 2)
                                     : top.bounds.topLeft();
    const QRect expectedTop(corner, QSize(fitted.width(), fitted.height() / 2));
    const QRect expectedBottom(expectedTop.bottomLeft() + QPoint(0, 1), expectedTop.size());
    const bool solid = top.pixels >= top.bounds.width() * top.bounds.height() * 95 / 100
                       && bottom.pixels >= bottom.bounds.width() * bottom.bounds.height() * 95 / 100;
    if (near(top.bounds, expectedTop) && near(bottom.bounds, expectedBottom) && solid)
        return {};
    return QStringLiteral("expected the picture's top band %1x%2 at %3,%4 above a like bottom band; saw the top band %5, "
                          "the bottom band %6")
        .arg(expectedTop.width())
        .arg(expectedTop.height())
        .arg(expectedTop.x())
        .arg(expectedTop.y())
        .arg(describe(top), describe(bottom));
}

// A long clip of the two bands, so that it plays on through every step of a slow run. Every
// frame is a key frame: a player joining the stream shows the picture from the next one.
QByteArray makeClip(const QString &directory)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return {};
    const QString clip = directory + QStringLiteral("/bands.mkv");
    const QString graph = QStringLiteral("color=c=%1:s=320x120:r=2:d=600[top];color=c=%2:s=320x120:r=2:d=600[bottom];"
                                         "[top][bottom]vstack[out0]")
                              .arg(TopBand.name().replace(u'#', QLatin1String("0x")),
                                   BottomBand.name().replace(u'#', QLatin1String("0x")));
    if (QProcess::execute(ffmpeg, {"-loglevel", "error", "-f", "lavfi", "-i", graph, "-c:v", "mpeg4", "-g", "1", clip}) != 0)
        return {};
    QFile file(clip);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The player as a client of a Wayland compositor, natively or through XWayland: the test
// looks at the compositor's own screenshots, so the picture is checked where the user sees
// it, after every layer that could lose it (the video surface, the window, the compositor).
class TestVideoOnWeston : public QObject
{
    Q_OBJECT

public:
    TestVideoOnWeston(WestonSession &weston, QByteArray platform)
        : m_weston(weston)
        , m_platform(std::move(platform))
    {
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName().toLatin1(), m_platform);
        QVERIFY(m_clipDir.isValid());
        LoopbackHttpServer::Reply clip;
        clip.contentType = "video/x-matroska";
        clip.body = makeClip(m_clipDir.path());
        QVERIFY2(!clip.body.isEmpty(), "ffmpeg made no clip (scripts/install-deps --tests installs it)");
        m_server.setReply("/tv.mkv", clip);

        m_fixture.open(m_fixture.realEnginesSetup())->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fixture.player(), WaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.player()->isFirstActivationDone(), WaitMs);
        m_videoArea = m_fixture.player()->findChild<QWidget *>(QStringLiteral("videoArea"));
        QVERIFY(m_videoArea);
    }

    void cleanupTestCase()
    {
        m_fixture.drop();
        KeepOpenGLDriversLoaded();
    }

    void stationPlaysInTheWindow()
    {
        auto *fit = m_fixture.player()->findChild<QCheckBox *>(QStringLiteral("chkStretch"));
        QVERIFY(fit);
        if (!fit->isChecked())
            fit->click();
        m_fixture.player()->application().setCurrentStation({"Loopback TV", m_server.url("/tv.mkv")});
        m_fixture.player()->butPlayClick();
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.player()->statusText(), QStringLiteral("  Status: Playing"), WaitMs);
        // Where the compositor put the window is its own business: the size says enough.
        m_windowedArea = m_videoArea->size();
        QVERIFY(waitForPicture(QRect(QPoint(), m_windowedArea), false));
    }

    void fullScreenShowsThePictureOnTheWholeOutput()
    {
        m_fixture.player()->butFullScreenClick();
        QVERIFY(waitForPicture(QRect(QPoint(), OutputSize), true));
        QVERIFY(m_fixture.player()->isFullScreen());

        QTest::keyClick(m_fixture.player(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!m_fixture.player()->isFullScreen(), WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_videoArea->size(), m_windowedArea, WaitMs);
        QVERIFY(waitForPicture(QRect(QPoint(), m_windowedArea), false));
        QCOMPARE(m_fixture.player()->statusText(), QStringLiteral("  Status: Playing"));
    }

    // The playlist window opens beside the player where the compositor lets a program place
    // its windows, wherever it likes otherwise; placing it must not fight the compositor.
    void playlistWindowOpensBesideThePlayer()
    {
        m_fixture.player()->butPlaylistClick();
        TfrmPlaylist &playlist = m_fixture.player()->playlist();
        QVERIFY(QTest::qWaitForWindowExposed(&playlist, WaitMs));
        QTest::qWait(500);
        QVERIFY(playlist.isVisible());
        QVERIFY(m_fixture.player()->isVisible());
        QCOMPARE(m_fixture.player()->statusText(), QStringLiteral("  Status: Playing"));
        m_fixture.player()->butPlaylistClick();
        QTRY_VERIFY(!playlist.isVisible());
    }

private:
    // Takes screenshots until one shows the picture as expected; the last one is kept
    // beside the test when none did.
    bool waitForPicture(const QRect &area, bool placeKnown)
    {
        QElapsedTimer waited;
        waited.start();
        QString fault;
        QImage screen;
        do {
            QTest::qWait(200);
            QString why;
            screen = m_weston.screenshot(&why);
            fault = screen.isNull() ? why : pictureFault(screen, area, placeKnown);
            if (fault.isEmpty())
                return true;
        } while (waited.elapsed() < WaitMs);
        const QString kept = QStringLiteral("weston-%1-last-screenshot.png").arg(QString::fromLatin1(m_platform));
        if (!screen.isNull())
            screen.save(kept);
        qWarning("%s (the last screenshot is %s)", qPrintable(fault), qPrintable(kept));
        return false;
    }

    WestonSession &m_weston;
    const QByteArray m_platform;
    QTemporaryDir m_clipDir;
    LoopbackHttpServer m_server;
    PlayerFixture m_fixture;
    QWidget *m_videoArea = nullptr;
    QSize m_windowedArea;
};

int main(int argc, char *argv[])
{
    // A machine where weston cannot start fails here, loudly: a skipped test would pass
    // without having looked at anything.
    WestonSession weston(OutputSize);
    if (!weston.becomeClient(QUILLO_CLIENT_PLATFORM)) {
        std::fprintf(stderr, "FAIL!  : the Wayland session did not start: %s\n", qPrintable(weston.error()));
        return 1;
    }
    QApplication application(argc, argv);
    TestVideoOnWeston test(weston, QUILLO_CLIENT_PLATFORM);
    return QTest::qExec(&test, argc, argv);
}

#include "test_video_on_weston.moc"
