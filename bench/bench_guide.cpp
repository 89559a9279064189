// The TV guide: reading a generated 1 GiB XMLTV guide (900 channels x 14 days, plain and
// gzip) of which the user has 50 channels, the next start's guide from the saved form, and
// the guide window opening on 500 channels. Run without arguments it generates the guides
// into a temporary folder and measures fresh copies of itself, so that generating counts for
// nothing. Prints "NAME VALUE" lines:
//   guide-plain-mb-per-s, guide-plain-peak-added-mib, guide-gzip-mb-per-s,
//   guide-gzip-peak-added-mib, guide-saved-start-ms, guide-bombs-peak-added-mib (the most
//   memory that reading any of the bombs below added); with "window" (needs a display):
//   guide-window-500-ms.
// "bench_guide small" uses 90 channels x 14 days instead, for a quick look.
#include "FakeGuideClock.h"
#include "GeneratedGuide.h"
#include "GuideGrid.h"
#include "GuideReader.h"
#include "GuideSavedForm.h"
#include "GuideWindow.h"
#include "MadeGuide.h"
#include "ProcessClock.h"
#include "ProcessMemory.h"
#include "WholeFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

const qint64 GuideStart = 1797120000;  // 2026-12-13 00:00 UTC
// Two days into the guide, as a user reading it on its third day.
const qint64 ReadAt = GuideStart + 2 * 86400 + 12 * 3600;
constexpr int UserChannels = 50;

GuideWanted usersChannels(int channels)
{
    GuideWanted wanted;
    for (int n = 0; n < UserChannels; ++n)
        wanted.add(GuideKey{GeneratedChannelId(n * channels / UserChannels), {}, 0});
    return wanted;
}

// One reading in this process: its speed in MB of XML a second and the memory it added.
int measureReading(const QString &name, const QString &path, qint64 xmlBytes, int channels, const QString &saveTo)
{
    const double before = ProcessStatusMiB("VmHWM:");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const double started = MonotonicMilliseconds();
    const GuideReading reading = ReadGuideFile(file, usersChannels(channels), ReadAt);
    const double seconds = (MonotonicMilliseconds() - started) / 1000;
    qsizetype kept = 0;
    for (const GuideChannel &channel : reading.book.channels)
        kept += channel.programmes.size();
    std::printf("guide-%s-kept %lld\n", qPrintable(name), static_cast<long long>(kept));
    std::printf("guide-%s-mb-per-s %.1f\n", qPrintable(name), xmlBytes / 1e6 / seconds);
    std::printf("guide-%s-peak-added-mib %.1f\n", qPrintable(name), ProcessStatusMiB("VmHWM:") - before);
    if (!saveTo.isEmpty() && !WriteFileAtomically(saveTo, GuideSavedBytes(reading.book)))
        return 1;
    return reading.failure.isEmpty() && kept > 0 ? 0 : 1;
}

int measureSavedStart(const QString &path)
{
    const double started = MonotonicMilliseconds();
    const std::optional<QByteArray> bytes = ReadWholeFile(path, MaxGuideSavedBytes);
    const std::optional<GuideBook> book = bytes ? GuideFromSavedBytes(*bytes) : std::nullopt;
    std::printf("guide-saved-start-ms %.2f\n", MonotonicMilliseconds() - started);
    return book && !book->channels.isEmpty() ? 0 : 1;
}

// Guides that once took gigabytes to read, made as they are read: a gzip of blanks after a
// channel's start tag, a display name of 512 Mi characters, 60 million empty categories in a
// programme kept, a title of 20 million characters.
int measureBombs()
{
    struct Bomb {
        QByteArray head;
        QByteArray unit;
        qint64 count;
        QByteArray tail;
        bool gzipped;
    };
    const QByteArray start = "<tv><programme start=\"20261215110000\" channel=\"" + GeneratedChannelId(0).toUtf8() + "\">";
    const QList<Bomb> bombs{
        {"<tv><channel id=\"a\">", QByteArray(1 << 20, ' '), 4000, "</channel></tv>", true},
        {"<tv><channel id=\"a\"><display-name>", QByteArray(1 << 20, 'N'), 512, "</display-name></channel></tv>", false},
        {start, "<category/>", 60 * 1000 * 1000, "</programme></tv>", false},
        {start + "<title>", QByteArray(1000, 'T'), 20 * 1000, "</title></programme></tv>", false},
    };
    const double before = ProcessStatusMiB("VmHWM:");
    for (const Bomb &bomb : bombs) {
        MadeGuide guide(bomb.head, [&bomb](qint64) { return bomb.unit; }, bomb.count, bomb.tail, bomb.gzipped);
        if (!ReadGuideFile(guide, usersChannels(900), ReadAt).failure.isEmpty())
            return 1;
    }
    std::printf("guide-bombs-peak-added-mib %.1f\n", ProcessStatusMiB("VmHWM:") - before);
    return 0;
}

int measureWindow(int argc, char **argv)
{
    QApplication app(argc, argv);
    FakeGuideClock clock(ReadAt);
    QList<GuideRow> rows;
    for (int c = 0; c < 500; ++c) {
        GuideRow row{GeneratedChannelId(c), GeneratedChannelId(c).toUtf8(), "http://127.0.0.1/" + GeneratedChannelId(c).toUtf8(), {}, c == 0};
        for (qint64 start = ReadAt - 2 * 3600; start < ReadAt + 48 * 3600; start += 1800)
            row.programmes.append({start, start + 1800, QStringLiteral("Programme at %1").arg(start), {}, {}, {}});
        rows.append(std::move(row));
    }
    const double started = MonotonicMilliseconds();
    GuideWindow window(clock, QTimeZone::systemTimeZone());
    window.setRows(rows);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    QCoreApplication::processEvents();
    std::printf("guide-window-500-ms %.1f\n", MonotonicMilliseconds() - started);
    return 0;
}

int runChild(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(-1);
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 1;
}

} // namespace

int main(int argc, char **argv)
{
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("window"))
        return measureWindow(argc, argv);
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (mode == QLatin1String("read"))
        return measureReading(arguments[2], arguments[3], arguments[4].toLongLong(), arguments[5].toInt(),
                              arguments.value(6));
    if (mode == QLatin1String("saved"))
        return measureSavedStart(arguments[2]);
    if (mode == QLatin1String("bombs"))
        return measureBombs();

    const int channels = mode == QLatin1String("small") ? 90 : 900;
    QTemporaryDir folder;
    const QString plain = folder.filePath(QStringLiteral("guide.xml"));
    const QString packed = folder.filePath(QStringLiteral("guide.xml.gz"));
    const QString saved = folder.filePath(QStringLiteral("kept.guide"));
    if (!WriteGeneratedGuide(plain, channels, 14, GuideStart, false)
        || !WriteGeneratedGuide(packed, channels, 14, GuideStart, true))
        return 1;
    const QString xmlBytes = QString::number(QFileInfo(plain).size());
    std::printf("guide-xml-mib %.0f\nguide-gzip-mib %.0f\n", QFileInfo(plain).size() / 1048576.0,
                QFileInfo(packed).size() / 1048576.0);
    std::fflush(stdout);
    int failed = runChild({QStringLiteral("read"), QStringLiteral("plain"), plain, xmlBytes, QString::number(channels), saved});
    failed |= runChild({QStringLiteral("read"), QStringLiteral("gzip"), packed, xmlBytes, QString::number(channels)});
    failed |= runChild({QStringLiteral("saved"), saved});
    failed |= runChild({QStringLiteral("bombs")});
    return failed;
}
