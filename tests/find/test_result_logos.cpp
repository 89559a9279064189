/*
 * Checks that a SearchPanel holding 1000 results fetches logos only for the rows in view. A
 * LoopbackHttpServer serves a red 64×64 PNG at /logo/ followed by the row number. A LogoLoader
 * caches into a temporary folder, and LogoIcons gives the panel 32-pixel icons. The test compares
 * the rows the server was asked for with the rows visible at the top. It compares them again after
 * the scroll bar is dragged to the end in small steps.
 */
#include "CurlSetup.h"
#include "FoundStationsModel.h"
#include "LogoIcons.h"
#include "LogoImages.h"
#include "LogoLoader.h"
#include "LoopbackHttpServer.h"
#include "SearchPanel.h"

#include <QListView>
#include <QPixmap>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Far more rows than fit in the 360-pixel-high panel, so most rows are off screen.
constexpr int Results = 1000;
constexpr int IconSide = 32;

QByteArray logoPath(int row)
{
    return "/logo/" + QByteArray::number(row);
}

} // namespace

// The results list asks for the logos of the rows on screen and of no others.
class TestResultLogos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { CurlSetup::initialiseLibrary(); }
    void onlyRowsOnScreenFetch();

private:
    // The rows whose logos the server was asked for.
    static QList<int> askedRows(const LoopbackHttpServer &server);
    // Gives the first and last rows in the viewport. If the bottom-left point lies below the last
    // row, no index is found there, and the model's last row is taken.
    static std::pair<int, int> rowsOnScreen(const QListView &view);
};

QList<int> TestResultLogos::askedRows(const LoopbackHttpServer &server)
{
    QList<int> rows;
    for (const LoopbackHttpServer::Request &request : server.requests())
        rows.append(request.path.mid(int(qstrlen("/logo/"))).toInt());
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::pair<int, int> TestResultLogos::rowsOnScreen(const QListView &view)
{
    const QRect area = view.viewport()->rect();
    const QModelIndex last = view.indexAt(QPoint(area.left(), area.bottom()));
    return {view.indexAt(area.topLeft()).row(), last.isValid() ? last.row() : Results - 1};
}

void TestResultLogos::onlyRowsOnScreenFetch()
{
    LoopbackHttpServer server;
    QList<FoundStationsModel::Row> rows;
    for (int row = 0; row < Results; ++row) {
        LoopbackHttpServer::Reply reply;
        reply.body = LogoImages::png(64, 64, Qt::red);
        server.setReply(logoPath(row), reply);
        const QByteArray name = "Station " + QByteArray::number(row);
        // Each row gets a display name and a station whose logo URL is its own path on the server;
        // the stream address is never requested.
        rows.append({QString::fromLatin1(name), {name, "http://127.0.0.1:9/stream", {}, server.url(logoPath(row))}, {}});
    }
    QTemporaryDir cache;
    LogoLoader loader(cache.path(), "QuilloTest");
    LogoIcons icons(loader, IconSide);
    SearchPanel panel;
    panel.resize(400, 360);
    panel.showLogos(icons, LogoPlace::RadioResults);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.model().setRows(rows);
    QListView &view = panel.results();

    const auto [first, last] = rowsOnScreen(view);
    // A 360-pixel viewport is expected to show more than one row but fewer than 50.
    QVERIFY(first == 0 && last > 0 && last < 50);
    QList<int> expected;
    for (int row = first; row <= last; ++row)
        expected.append(row);
    // Exactly the visible rows, each once, must be asked for, within 20 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(askedRows(server), expected, 20000);
    const QModelIndex shown = panel.model().index(first);
    QTRY_VERIFY(!loader.image(server.url(logoPath(first))).isNull());
    // The decoration is the red logo scaled to 32 by 32 pixels.
    const QImage icon = panel.model().data(shown, Qt::DecorationRole).value<QPixmap>().toImage();
    QCOMPARE(icon.size(), QSize(IconSide, IconSide));
    QCOMPARE(QColor(icon.pixel(IconSide / 2, IconSide / 2)), QColor(Qt::red));

    // Dragged to the end in one go: the rows passed on the way are never shown long enough.
    QScrollBar &scrollBar = *view.verticalScrollBar();
    // Steps of 3 imitate a drag, passing rows that are on screen only briefly.
    for (int value = scrollBar.value(); value <= scrollBar.maximum(); value += 3)
        scrollBar.setValue(value);
    scrollBar.setValue(scrollBar.maximum());
    const auto [endFirst, endLast] = rowsOnScreen(view);
    QCOMPARE(endLast, Results - 1);
    for (int row = endFirst; row <= endLast; ++row)
        expected.append(row);
    QTRY_COMPARE_WITH_TIMEOUT(askedRows(server), expected, 20000);
    // A further 180 ms wait shows that no late request comes for the rows passed on the way.
    QTest::qWait(3 * 60);
    QCOMPARE(askedRows(server), expected);
}

QTEST_MAIN(TestResultLogos)
#include "test_result_logos.moc"
