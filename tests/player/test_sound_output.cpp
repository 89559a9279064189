/*
 * Checks that a PlaybackSession lists its sound outputs with "auto" first, plays on the output it
 * was given in each engine it creates, and falls back to "auto" with a single status line when
 * that output does not exist. Every test makes its own session through makeSession, whose engine
 * factory builds an MpvEngine with the Null audio output. initTestCase writes the tone file once,
 * and play() points the session at it and waits for Playing. playedOutput then reads libmpv's
 * "audio-device" property to see where the sound actually went.
 */
#include "MpvEngine.h"
#include "NoLists.h"
#include "PlaybackSession.h"
#include "RecordingDialogs.h"
#include "TempDataDir.h"
#include "WaveTone.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <algorithm>

// The sound output chosen is the one libmpv plays on, in every core the engine makes; one the
// system does not have gives way to the default, and the status line says so.
class TestSoundOutput : public QObject
{
    Q_OBJECT

private:
    TempDataDir dir;
    RecordingDialogs dialogs;
    NoLists lists;
    QByteArray tone;  // a local WAV file's link

    std::unique_ptr<PlaybackSession> makeSession()
    {
        PlaybackSession::Setup setup;
        setup.dataDirectory = dir.path();
        setup.dialogs = &dialogs;
        // The parent argument is ignored; the session owns each engine through the returned
        // unique_ptr.
        setup.createEngine = [](QObject *) { return std::make_unique<MpvEngine>(MpvEngine::AudioOutput::Null); };
        return std::make_unique<PlaybackSession>(std::move(setup), lists);
    }

    static QByteArray playedOutput(PlaybackSession &session)
    {
        // The cast holds because makeSession's factory only ever makes MpvEngine.
        return static_cast<MpvEngine &>(session.mediaPlayerEngine()).propertyText("audio-device");
    }

    void play(PlaybackSession &session, const QByteArray &name)
    {
        session.setCurrentStation({name, tone});
        session.play();
        // Polls, processing events, for up to 10 seconds until the engine reports Playing; on
        // timeout the test fails.
        QTRY_VERIFY_WITH_TIMEOUT(session.mediaPlayerEngine().state() == MediaEngine::State::Playing, 10000);
    }

private slots:
    void initTestCase()
    {
        const QString path = dir.path() + QStringLiteral("/tone.wav");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(toneWave(30));
        // Stored as an encoded file URL, the form setCurrentStation takes as a station's link.
        tone = QUrl::fromLocalFile(path).toEncoded();
    }

    void outputsAreListedDefaultFirst()
    {
        const auto session = makeSession();
        const QList<SoundDevice> outputs = session->soundOutputs();
        QVERIFY(!outputs.isEmpty());
        QCOMPARE(outputs.first().name, QByteArray("auto"));
        QVERIFY(!outputs.first().description.isEmpty());
    }

    // Every core: the first, and the one a second play takes (made ahead while the first played).
    void chosenOutputIsPlayedOn()
    {
        const auto session = makeSession();
        const QList<SoundDevice> outputs = session->soundOutputs();
        // Picks the first real output after "auto". On a machine that has only the default, the
        // test still runs and chooses "auto" itself.
        const auto other = std::find_if(outputs.begin(), outputs.end(), [](const SoundDevice &o) { return o.name != "auto"; });
        const QByteArray chosen = other == outputs.end() ? QByteArray("auto") : other->name;
        QSignalSpy status(session.get(), &PlaybackSession::statusChanged);
        session->setSoundOutput(chosen);
        play(*session, "First");
        QCOMPARE(playedOutput(*session), chosen);
        play(*session, "Second");
        QCOMPARE(playedOutput(*session), chosen);
        // No status line of the run may mention "sound output", since an existing output needs no
        // fallback message.
        for (const QList<QVariant> &line : status)
            QVERIFY2(!line.first().toString().contains(QStringLiteral("sound output")), qPrintable(line.first().toString()));
        // An empty name goes back to the default, and the playing engine follows at once without
        // another play.
        session->setSoundOutput({});
        QCOMPARE(playedOutput(*session), QByteArray("auto"));
    }

    void missingOutputGivesWayToTheDefault()
    {
        const auto session = makeSession();
        QSignalSpy status(session.get(), &PlaybackSession::statusChanged);
        // A name the system does not list.
        session->setSoundOutput("pulse/a-headset-long-gone");
        play(*session, "First");
        QCOMPARE(playedOutput(*session), QByteArray("auto"));
        QStringList lines;
        for (const QList<QVariant> &line : status)
            lines.append(line.first().toString());
        QVERIFY2(lines.contains(QStringLiteral("  Status: The sound output \"pulse/a-headset-long-gone\" is not there: "
                                               "the default one plays.")),
                 qPrintable(lines.join(u'\n')));
        // Said once; the next core plays on the default too.
        status.clear();
        play(*session, "Second");
        QCOMPARE(playedOutput(*session), QByteArray("auto"));
        for (const QList<QVariant> &line : status)
            QVERIFY(!line.first().toString().contains(QStringLiteral("sound output")));
        // The stored choice is not replaced by the fallback; only what libmpv plays on is.
        QCOMPARE(session->soundOutput(), QByteArray("pulse/a-headset-long-gone"));
    }
};

QTEST_GUILESS_MAIN(TestSoundOutput)
#include "test_sound_output.moc"
