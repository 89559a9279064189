/*
 * Checks JSON from outside before Qt's parser sees it: first the size, then a byte scan for
 * nesting depth, then QJsonDocument::fromJson. The first refusal becomes the error text, and an
 * empty error means the document was read.
 */
#include "BoundedJson.h"

#include <QJsonParseError>

int JsonNesting(const QByteArray &bytes, int limit)
{
    int depth = 0;
    int deepest = 0;
    // Brackets inside strings, as in "a[b", are not counted. The escaped flag keeps a \" from
    // ending a string.
    bool inString = false;
    bool escaped = false;
    for (const char c : bytes) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = qMax(deepest, ++depth);
            // The scan returns as soon as the limit is passed. With limit 64, it gives 65 at the
            // 65th opening bracket and reads no further.
            if (deepest > limit)
                return deepest;
        } else if (c == ']' || c == '}') {
            // Stray closing brackets never make the depth negative; such bytes are left for the
            // parser to refuse.
            depth = qMax(0, depth - 1);
        }
    }
    return deepest;
}

JsonRead ReadBoundedJson(const QByteArray &bytes, qint64 maxBytes)
{
    if (bytes.size() > maxBytes)
        return {{}, QStringLiteral("the answer is larger than %1 bytes").arg(maxBytes)};
    if (JsonNesting(bytes, MaxJsonNesting) > MaxJsonNesting)
        return {{}, QStringLiteral("the answer is nested deeper than %1 levels").arg(MaxJsonNesting)};
    QJsonParseError error{};
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return {{}, QStringLiteral("the answer is not valid JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset)};
    return {std::move(document), {}};
}
