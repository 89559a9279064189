#include "StationList.h"
#include "StationListView.h"

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

// An entry of a station list that the list shows only in part has its whole name as tooltip;
// one that shows whole has none, unless the list adds a line to it (what a TV channel shows).
class TestStationListTooltips : public QObject
{
    Q_OBJECT

private slots:
    void cutEntriesShowTheirWholeName_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("tooltip");
        QTest::addColumn<QString>("addition");  // what the list adds to the entry's tooltip
        const QByteArray longName = QByteArray("Loopback FM, the station that plays all day and all night");
        const QString onAir = QStringLiteral("Now: News (20:00-21:00) / Next: Film (21:00)");
        QTest::newRow("short") << QByteArray("Loopback FM") << 160 << false << QString();
        QTest::newRow("too long for the list") << longName << 160 << true << QString();
        QTest::newRow("long, in a list wide enough") << longName << 800 << false << QString();
        QTest::newRow("short, with what is on") << QByteArray("Loopback TV") << 160 << false << onAir;
        QTest::newRow("too long, with what is on") << longName << 160 << true << onAir;
    }

    void cutEntriesShowTheirWholeName()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, width);
        QFETCH(bool, tooltip);
        QFETCH(QString, addition);
        StationList stations;
        // The view sizes every entry as the first: a long one must not widen the short.
        QVERIFY(stations.append(QByteArray("Another station with a name much too long for this narrow list"),
                                "http://127.0.0.1/one"));
        QVERIFY(stations.append(name, "http://127.0.0.1/two"));
        StationListView view;
        view.setModel(&stations);
        if (!addition.isEmpty())
            view.setToolTipAddition([&addition](int row) { return row == 1 ? addition : QString(); });
        view.resize(width, 120);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());

        const QPoint inViewport = view.visualRect(stations.index(1, 0)).topLeft() + QPoint(4, 4);
        QCOMPARE(view.cutNameAt(inViewport), tooltip ? QString::fromUtf8(name) : QString());
        QHelpEvent help(QEvent::ToolTip, inViewport, view.viewport()->mapToGlobal(inViewport));
        QApplication::sendEvent(view.viewport(), &help);
        QStringList expected;
        if (tooltip)
            expected.append(QString::fromUtf8(name));
        if (!addition.isEmpty())
            expected.append(addition);
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), expected.join(u'\n'));
    }
};

QTEST_MAIN(TestStationListTooltips)
#include "test_station_list_tooltips.moc"
