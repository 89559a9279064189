/*
 * Each round shows a fresh probe widget and waits 500 ms for its frame geometry to differ from its
 * size.
 */
#include "WindowManager.h"

#include <QTest>
#include <QWidget>

bool WaitForWindowManager()
{
    return QTest::qWaitFor([] {
        QWidget probe;
        probe.show();
        return QTest::qWaitFor([&probe] { return probe.frameGeometry().size() != probe.size(); }, 500);
    }, 20000);
}
