#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

// JSON from a directory is outside data: its size and nesting are checked on the bytes before
// the parser allocates anything for it.
inline constexpr int MaxJsonNesting = 64;

struct JsonRead {
    QJsonDocument document;
    QString error;  // empty when the document was read
};

// The document in the bytes, or why it was refused: more than maxBytes, arrays and objects
// nested deeper than MaxJsonNesting, or not well-formed JSON (invalid UTF-8 included).
JsonRead ReadBoundedJson(const QByteArray &bytes, qint64 maxBytes);

// The deepest nesting of arrays and objects in the bytes, counted outside strings; stops
// counting once it passes the limit.
int JsonNesting(const QByteArray &bytes, int limit);
