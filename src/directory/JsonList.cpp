/*
 * Reads a top-level JSON array in one pass of a JsonScanner. Each object is read into fields and
 * then handed to useEntry. The result is the first reason for refusal, with faults in the bytes
 * ranked above a wrong entry.
 */
#include "JsonList.h"

#include <QCoreApplication>

QString ReadJsonList(QByteArrayView bytes, qint64 maxBytes, JsonFields &fields, const JsonListWords &words,
                     const std::function<void()> &useEntry)
{
    if (bytes.size() > maxBytes)
        return QCoreApplication::translate("JsonList", "the answer is larger than %1 bytes").arg(maxBytes);
    JsonScanner scanner(bytes);
    JsonToken passedOver;
    // A top-level value that is not an array is still read whole. Malformed bytes are then
    // reported as such, rather than as "not a list".
    if (scanner.peek() != JsonType::Array) {
        scanner.readValue(passedOver);
        return scanner.finish() ? QCoreApplication::translate("JsonList", words.notAList) : scanner.error();
    }
    QString wrong;
    scanner.enterArray();
    for (qsizetype entry = 0; scanner.nextElement(); ++entry) {
        if (!wrong.isEmpty()) {
            scanner.readValue(passedOver);
        } else if (scanner.peek() != JsonType::Object) {
            wrong = QCoreApplication::translate("JsonList", words.notAnEntry).arg(entry + 1);
            scanner.readValue(passedOver);
        } else if (fields.read(scanner, entry)) {
            useEntry();
            wrong = fields.error();
        }
    }
    if (!scanner.finish())
        return scanner.error();
    return wrong;
}
