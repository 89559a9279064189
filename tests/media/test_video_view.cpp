/*
 * Checks VideoView inside the small window that Window builds, driven either by a real MpvEngine
 * or by RecordingEngine, whose calls list names the calls the view makes. With MpvEngine the tests
 * look at whether the view has a QOpenGLWidget child and whether drawsVideo() is true. They check
 * that sound makes none, that video makes one which lasts through full screen and a second video,
 * and that teardown works in any order. Sound comes from a loopback HTTP server set up in
 * initTestCase; video comes from a clip made by ffmpeg, and tests that need it skip when there is
 * none. With RecordingEngine the tests check the black area, visibility, leaving full screen and
 * the left-button signal.
 */
#include "LoopbackHttpServer.h"
#include "MpvEngine.h"
#include "OpenGLDrivers.h"
#include "RecordingEngine.h"
#include "VideoRenderer.h"
#include "VideoView.h"
#include "WaveTone.h"

#include <QOpenGLWidget>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// This is the long limit for the QTRY waits, which return as soon as their condition holds.
constexpr int WaitMs = 60000;

// A player window in miniature: the video area above a bar, as the player lays it out.
struct Window {
    // frame is declared before view, so it exists when the view is made as its child, and the
    // frame deletes the view when it goes.
    explicit Window(MediaEngine &engine)
        : view(new VideoView(engine, &frame))
    {
        auto *layout = new QVBoxLayout(&frame);
        // Stretch 1 gives the view all the height the bar does not take.
        layout->addWidget(view, 1);
        layout->addWidget(new QWidget(&frame));
        frame.resize(320, 260);
    }

    QWidget frame;
    VideoView *view;
};

// A two-second test picture, made once per test run by the ffmpeg command line.
class VideoClip
{
public:
    VideoClip()
    {
        const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
        // Without ffmpeg the path stays empty, which the video tests take as their sign to skip.
        if (ffmpeg.isEmpty())
            return;
        const QString clip = m_dir.filePath("clip.mkv");
        // lavfi's testsrc makes a 320x240, 25 fps, two-second test pattern encoded with mpeg4; the
        // path is set only if ffmpeg exits with 0.
        if (QProcess::execute(ffmpeg, {"-loglevel", "error", "-f", "lavfi", "-i",
                                       "testsrc=size=320x240:rate=25:duration=2", "-c:v", "mpeg4", clip})
            == 0) {
            m_path = clip.toUtf8();
        }
    }

    QByteArray path() const { return m_path; }

private:
    // The temporary folder lives as long as this object, a member of the test object, so the clip
    // stays for the whole run.
    QTemporaryDir m_dir;
    QByteArray m_path;
};

bool hasPicture(const QImage &image)
{
    // This samples every eighth pixel each way; any with a gray level above 40 counts as a
    // picture, so a black or near-black frame gives false.
    for (int y = 0; y < image.height(); y += 8) {
        for (int x = 0; x < image.width(); x += 8) {
            if (qGray(image.pixel(x, y)) > 40)
                return true;
        }
    }
    return false;
}

} // namespace

class TestVideoView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void audioNeverMakesTheSurface();
    void drawsTheEnginesVideo();
    void soundAfterVideoShowsNoOldPicture();
    void surfaceGoesWithoutCallingBack_data();
    void surfaceGoesWithoutCallingBack();
    void engineWithoutRendererGivesBlackArea();
    void followsTheEngineShowingAndHiding();
    void leavingFullScreen_data();
    void leavingFullScreen();
    void reportsLeftButtonRelease();

private:
    LoopbackHttpServer m_server;
    VideoClip m_clip;
};

void TestVideoView::initTestCase()
{
    LoopbackHttpServer::Reply tone;
    tone.contentType = "audio/wav";
    tone.body = toneWave(2);
    // This is served at /tone.wav for the sound tests.
    m_server.setReply("/tone.wav", tone);
}

// Playing radio must not load the OpenGL driver: that takes more memory than everything else.
void TestVideoView::audioNeverMakesTheSurface()
{
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    Window window(engine);
    window.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.frame));
    QStringList seen;
    // Statuses are collected from the signal, so a short Playing is still seen if the tone has
    // ended by the time the wait checks.
    connect(&engine, &MediaEngine::statusChanged, &window.frame, [&] { seen.append(engine.statusText()); });
    engine.setSource(m_server.url("/tone.wav"));
    engine.play();
    QTRY_VERIFY_WITH_TIMEOUT(seen.contains("Playing"), WaitMs);
    QVERIFY(!window.view->drawsVideo());
    // The tone ends on its own, and even then no surface was made.
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), QStringLiteral("Stopped"), WaitMs);
    QVERIFY(!window.view->drawsVideo());
    QVERIFY(!window.view->findChild<QOpenGLWidget *>());
}

void TestVideoView::drawsTheEnginesVideo()
{
    if (m_clip.path().isEmpty())
        QSKIP("ffmpeg is not installed: no video to play");
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    Window window(engine);
    window.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.frame));
    QVERIFY(!window.view->drawsVideo());
    QVERIFY(!window.view->findChild<QOpenGLWidget *>());

    // This counts the frames the renderer reports, to show the picture keeps moving.
    QSignalSpy frames(engine.videoRenderer(), &VideoRenderer::frameReady);
    // loop-file inf keeps the two-second clip playing through the whole test.
    engine.setOption("loop-file", "inf");
    engine.setSource(m_clip.path());
    engine.play();
    QTRY_VERIFY_WITH_TIMEOUT(window.view->drawsVideo(), WaitMs);
    auto *surface = window.view->findChild<QOpenGLWidget *>();
    QVERIFY(surface);
    QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= 5, WaitMs);
    // grabFramebuffer reads back what the surface drew; a black frame means nothing was drawn.
    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(surface->grabFramebuffer()), WaitMs);

    // Going full screen and back keeps the surface and its drawing context: the picture
    // goes on without a restart.
    window.frame.showFullScreen();
    // frames is cleared after each change, so new frames must come in each state.
    frames.clear();
    QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= 5, WaitMs);
    window.frame.showNormal();
    frames.clear();
    QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= 5, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(surface->grabFramebuffer()), WaitMs);
    QCOMPARE(engine.statusText(), QStringLiteral("Playing"));
    // There is still one surface, so none was made anew.
    QCOMPARE(window.view->findChildren<QOpenGLWidget *>().size(), 1);
    engine.stop();
    KeepOpenGLDriversLoaded();
}

// A radio station played after a TV channel shows its logo, not the channel's last picture;
// the next video is drawn on the same surface again.
void TestVideoView::soundAfterVideoShowsNoOldPicture()
{
    if (m_clip.path().isEmpty())
        QSKIP("ffmpeg is not installed: no video to play");
    MpvEngine engine(MpvEngine::AudioOutput::Null);
    Window window(engine);
    window.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.frame));
    engine.setOption("loop-file", "inf");
    engine.setSource(m_clip.path());
    engine.play();
    QTRY_VERIFY_WITH_TIMEOUT(window.view->drawsVideo(), WaitMs);
    // The surface is kept to check that the next video uses this same widget.
    auto *surface = window.view->findChild<QOpenGLWidget *>();

    engine.setSource(m_server.url("/tone.wav"));
    engine.play();
    QTRY_COMPARE_WITH_TIMEOUT(engine.statusText(), QStringLiteral("Playing"), WaitMs);
    // During sound the view stops drawing video, so the channel's old picture is not left.
    QTRY_VERIFY_WITH_TIMEOUT(!window.view->drawsVideo(), WaitMs);

    engine.setSource(m_clip.path());
    engine.play();
    QTRY_VERIFY_WITH_TIMEOUT(window.view->drawsVideo(), WaitMs);
    QCOMPARE(window.view->findChild<QOpenGLWidget *>(), surface);
    engine.stop();
    KeepOpenGLDriversLoaded();
}

void TestVideoView::surfaceGoesWithoutCallingBack_data()
{
    // Each row names what is destroyed first; for "window" neither branch below runs, so the
    // window goes first.
    QTest::addColumn<QString>("first");
    QTest::newRow("engine first") << QStringLiteral("engine");
    QTest::newRow("view first") << QStringLiteral("view");
    QTest::newRow("window first") << QStringLiteral("window");
}

// The surface's drawing context outlives the surface's own part of the object: it is
// destroyed by the OpenGL widget underneath. Whatever goes first, nothing may call into the
// surface then (the sanitizer build aborts on such a call). The player may also destroy its
// engines before the widgets that show them; the renderer is then shut down with the
// widget's context current all the same.
void TestVideoView::surfaceGoesWithoutCallingBack()
{
    QFETCH(QString, first);
    if (m_clip.path().isEmpty())
        QSKIP("ffmpeg is not installed: no video to play");
    auto engine = std::make_unique<MpvEngine>(MpvEngine::AudioOutput::Null);
    auto window = std::make_unique<Window>(*engine);
    window->frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window->frame));
    engine->setOption("loop-file", "inf");
    engine->setSource(m_clip.path());
    engine->play();
    QTRY_VERIFY_WITH_TIMEOUT(window->view->drawsVideo(), WaitMs);
    auto *surface = window->view->findChild<QOpenGLWidget *>();
    // isValid waits until the surface's drawing context exists.
    QTRY_VERIFY_WITH_TIMEOUT(surface->isValid(), WaitMs);
    QSignalSpy frames(engine->videoRenderer(), &VideoRenderer::frameReady);
    // Two frames show the renderer has drawn into the surface before anything is destroyed.
    QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= 2, WaitMs);

    if (first == "engine") {
        // With the engine gone, update asks the surface to draw again, and the short wait lets
        // that draw run.
        engine.reset();
        surface->update();
        QTest::qWait(50);
    } else if (first == "view") {
        // Deleting the view takes it out of the frame's children, so the window's later teardown
        // does not delete it again; playback goes on.
        delete window->view;
        QTest::qWait(50);
        QCOMPARE(engine->statusText(), QStringLiteral("Playing"));
    }
    // The rest goes in the same order in every row: the window, then the engine if it is still
    // there.
    window.reset();
    engine.reset();
    KeepOpenGLDriversLoaded();
}

void TestVideoView::engineWithoutRendererGivesBlackArea()
{
    // RecordingEngine offers no video renderer, so the view draws only its own area.
    RecordingEngine engine;
    Window window(engine);
    window.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.frame));
    QVERIFY(!window.view->drawsVideo());
    QVERIFY(!window.view->findChild<QOpenGLWidget *>());
    const QImage image = window.view->grab().toImage();
    // The centre pixel of the grabbed view must be black.
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::black));
}

void TestVideoView::followsTheEngineShowingAndHiding()
{
    RecordingEngine engine;
    Window window(engine);
    window.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.frame));
    QVERIFY(window.view->isVisible());
    // setShown changes the view's visibility at once, with no wait.
    engine.setShown(false);
    QVERIFY(!window.view->isVisible());
    engine.setShown(true);
    QVERIFY(window.view->isVisible());
}

void TestVideoView::leavingFullScreen_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("escape") << true;
    QTest::newRow("double click") << false;
}

void TestVideoView::leavingFullScreen()
{
    QFETCH(bool, byEscape);
    RecordingEngine engine;
    Window window(engine);
    window.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.frame));

    // Full screen is set through the engine, and the key or double click must turn it off through
    // the engine.
    engine.setFullScreen(true);
    if (byEscape)
        QTest::keyClick(window.view, Qt::Key_Escape);
    else
        QTest::mouseDClick(window.view, Qt::LeftButton);
    QVERIFY(!engine.isFullScreen());
    // The last recorded call must be the one that left full screen.
    QCOMPARE(engine.calls.last(), QStringLiteral("setFullScreen off"));

    // Outside full screen neither key nor double click asks anything of the engine.
    engine.calls.clear();
    QTest::keyClick(window.view, Qt::Key_Escape);
    QTest::mouseDClick(window.view, Qt::LeftButton);
    QVERIFY(engine.calls.isEmpty());
}

void TestVideoView::reportsLeftButtonRelease()
{
    RecordingEngine engine;
    Window window(engine);
    window.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.frame));
    QSignalSpy released(window.view, &VideoView::leftButtonReleased);
    // A right click gives no signal, and a left click gives one.
    QTest::mouseClick(window.view, Qt::RightButton);
    QCOMPARE(released.count(), 0);
    QTest::mouseClick(window.view, Qt::LeftButton);
    QCOMPARE(released.count(), 1);
}

// QTEST_MAIN makes a QApplication, which the widgets need.
QTEST_MAIN(TestVideoView)
#include "test_video_view.moc"
