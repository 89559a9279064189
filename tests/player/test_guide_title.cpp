/*
 * Drives a PlaybackSession that uses a RecordingEngine, a GuideShelf holding one channel and a
 * FakeGuideClock the tests move by hand. The checks read the title in nowPlaying and the lines
 * caught from statusChanged. The Setup gives the session raw pointers to the shelf and the clock,
 * so init builds both before the session and cleanup drops the session first.
 */
#include "FakeGuideClock.h"
#include "GuideShelf.h"
#include "NoLists.h"
#include "PlaybackSession.h"
#include "RecordingDialogs.h"
#include "RecordingEngine.h"
#include "TempDataDir.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const qint64 Eight = 1797192000;  // 2026-12-13 20:00 UTC
// Every station uses this one link; only the name, the guide id and the shift differ.
const QByteArray Link("http://127.0.0.1:8000/one.ts");

// One channel with id one.tv and name One TV HD, holding two back-to-back programmes of an hour
// each, starting at Eight.
GuideBook oneChannel()
{
    GuideBook book;
    book.channels.append(GuideChannel{"one.tv", {"One TV HD"},
                                      {{Eight, Eight + 3600, "Evening News", {}, {}, {}},
                                       {Eight + 3600, Eight + 7200, "Late Film", {}, {}, {}}}});
    return book;
}

} // namespace

// The programme on a TV station stands where a stream's title would, and changes when the
// next programme starts, with the clock the guide is given.
class TestGuideTitle : public QObject
{
    Q_OBJECT

private:
    TempDataDir dir;
    RecordingDialogs dialogs;
    NoLists lists;
    std::unique_ptr<GuideShelf> guides;
    std::unique_ptr<FakeGuideClock> clock;
    std::unique_ptr<PlaybackSession> session;
    // Every line statusChanged sends, in order, so a test can read the latest one.
    QStringList statusLines;

    // The cast holds because init's createEngine only ever makes RecordingEngine objects.
    RecordingEngine &engine() { return static_cast<RecordingEngine &>(session->mediaPlayerEngine()); }

    // The station as the library gives it: with its guide channel when one is known.
    void playStation(const QByteArray &name, const QByteArray &guideId = {}, double shift = 0)
    {
        session->setCurrentStation({name, Link, {}, {}, guideId, shift});
        session->play();
        // Reporting Playing is what makes the status line that the tests compare.
        engine().reportStatus(QStringLiteral("Playing"));
    }

private slots:
    void init()
    {
        // Ten minutes into Evening News, so a station that matches the guide starts with that
        // title.
        clock = std::make_unique<FakeGuideClock>(Eight + 600);
        guides = std::make_unique<GuideShelf>();
        guides->setBook(oneChannel());
        PlaybackSession::Setup setup;
        setup.dataDirectory = dir.path();
        setup.dialogs = &dialogs;
        setup.createEngine = [](QObject *) { return std::unique_ptr<MediaEngine>(std::make_unique<RecordingEngine>()); };
        setup.guides = guides.get();
        setup.guideClock = clock.get();
        session = std::make_unique<PlaybackSession>(std::move(setup), lists);
        statusLines.clear();
        connect(session.get(), &PlaybackSession::statusChanged, this, [this](const QString &line) { statusLines.append(line); });
    }

    void cleanup()
    {
        // The session goes before the shelf it points to; the clock stays until the next init
        // replaces it.
        session.reset();
        guides.reset();
    }

    void titleFollowsTheGuide_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("guideId");
        QTest::addColumn<double>("shift");
        QTest::addColumn<QString>("first");
        QTest::addColumn<qint64>("nextChange");
        QTest::addColumn<QString>("second");
        // Rows: found by id; found by name, One TV against the channel's One TV HD; guide shifted
        // an hour later, so nothing runs at the start and Evening News begins at Eight + 3600;
        // shifted half an hour back, so Late Film begins at Eight + 1800; no match, where the
        // title stays empty.
        QTest::newRow("by id") << QByteArray("Whatever") << "one.tv" << 0.0 << "Evening News" << Eight + 3600
                               << "Late Film";
        QTest::newRow("by name without id") << QByteArray("One TV") << "" << 0.0 << "Evening News" << Eight + 3600
                                            << "Late Film";
        QTest::newRow("shifted an hour later") << QByteArray("Whatever") << "one.tv" << 1.0 << "" << Eight + 3600
                                               << "Evening News";
        QTest::newRow("shifted half an hour back") << QByteArray("Whatever") << "one.tv" << -0.5 << "Evening News"
                                                   << Eight + 1800 << "Late Film";
        QTest::newRow("not in the guide") << QByteArray("Radio") << "" << 0.0 << "" << Eight << "";
    }
    void titleFollowsTheGuide()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, guideId);
        QFETCH(double, shift);
        QFETCH(QString, first);
        QFETCH(qint64, nextChange);
        QFETCH(QString, second);
        playStation(name, guideId.toUtf8(), shift);
        QCOMPARE(session->nowPlaying().streamTitle, first);
        QCOMPARE(statusLines.last(), first.isEmpty() ? QStringLiteral("  Status: Playing")
                                                     : QStringLiteral("  Status: Playing - ") + first);

        QSignalSpy changed(session.get(), &PlaybackSession::programmeChanged);
        // One second before the boundary the old title still holds, so the switch happens exactly
        // at the programme's start.
        clock->moveTo(nextChange - 1);
        QCOMPARE(session->nowPlaying().streamTitle, first);
        clock->moveTo(nextChange);
        QCOMPARE(session->nowPlaying().streamTitle, second);
        // programmeChanged fires only when the title actually changes.
        QCOMPARE(changed.size(), first == second ? 0 : 1);
        if (!second.isEmpty())
            QCOMPARE(statusLines.last(), QStringLiteral("  Status: Playing - ") + second);
    }

    void streamsOwnTitleWins()
    {
        playStation("One", "one.tv");
        engine().reportStreamTitle(QStringLiteral("Sent By The Stream"));
        // A title sent by the stream replaces the one taken from the guide.
        QCOMPARE(session->nowPlaying().streamTitle, QStringLiteral("Sent By The Stream"));
    }

    void guideArrivingWhilePlayingNamesTheProgramme()
    {
        guides->setBook({});
        playStation("One", "one.tv");
        QCOMPARE(session->nowPlaying().streamTitle, QString());
        // Setting a book while a station plays updates the title and the status at once, with no
        // clock move.
        guides->setBook(oneChannel());
        QCOMPARE(session->nowPlaying().streamTitle, QStringLiteral("Evening News"));
        QCOMPARE(statusLines.last(), QStringLiteral("  Status: Playing - Evening News"));
    }

    void stopEndsTheTitleAndItsWakeUp()
    {
        playStation("One", "one.tv");
        QVERIFY(clock->pendingWake());
        session->stop();
        QCOMPARE(session->nowPlaying().streamTitle, QString());
        // Stop must also cancel the wake-up the clock held for the next programme.
        QVERIFY(!clock->pendingWake());
    }
};

QTEST_GUILESS_MAIN(TestGuideTitle)
#include "test_guide_title.moc"
