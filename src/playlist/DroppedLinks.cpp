/*
 * Turns a drop into links: its URLs, percent-encoded, when it has any; otherwise each non-blank
 * line of its text, trimmed.
 */
#include "DroppedLinks.h"

#include <QMimeData>
#include <QUrl>

QByteArrayList DroppedLinks(const QMimeData &data)
{
    QByteArrayList links;
    if (data.hasUrls()) {
        for (const QUrl &url : data.urls())
            links.append(url.toEncoded());
        return links;
    }
    for (const QByteArray &line : data.text().toUtf8().split('\n')) {
        if (!line.trimmed().isEmpty())
            links.append(line.trimmed());
    }
    return links;
}
