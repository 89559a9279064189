#pragma once

#include <QByteArrayView>
#include <QString>

// JSON from a directory is outside data: it is read in one pass over its bytes, without
// building a document of it, and arrays and objects nested deeper than this are refused.
inline constexpr int MaxJsonNesting = 64;

enum class JsonType : quint8 { Missing, Null, Bool, Number, String, Array, Object };

// One value as it stands in the bytes, checked but not yet decoded.
struct JsonToken {
    JsonType type = JsonType::Missing;
    bool escaped = false;  // a text holding backslash escapes
    bool truth = false;    // the value of a Bool
    QByteArrayView raw;    // a text between its quotes, a number's digits, a whole array or object
};

// Walks the bytes of one JSON value from the front. Every step checks what it passes:
// well-formed JSON, texts of valid UTF-8, the nesting bound. The first fault stops the walk
// and is kept as error(); every later step then fails at once.
class JsonScanner
{
public:
    explicit JsonScanner(QByteArrayView bytes);

    // The type of the value that comes next, from its first byte; Missing where none can begin.
    JsonType peek();
    // Reads the next value whole: an array or object is walked to its end and checked.
    bool readValue(JsonToken &token);

    // Steps into the array or object that comes next (the caller has peeked its type).
    bool enterArray();
    bool enterObject();
    // Inside an entered array: true when another element follows, false at the array's end
    // (stepping out of it) or on a fault.
    bool nextElement();
    // Inside an entered object: reads the next member's key and steps to its value; false at
    // the object's end (stepping out of it) or on a fault.
    bool nextMember(JsonToken &key);
    // After the outermost value: nothing but white space may follow.
    bool finish();

    bool failed() const { return !m_error.isEmpty(); }
    const QString &error() const { return m_error; }

private:
    bool fail(const char *problem);
    void skipWhiteSpace();
    bool enter(char opening);
    bool nextInside(char closing);
    bool readText(JsonToken &token);
    bool readNumber(JsonToken &token);
    bool readWord(JsonToken &token, const char *word, JsonType type, bool truth);
    bool readContainer(JsonToken &token);

    const char *const m_begin;
    const char *m_at;
    const char *const m_end;
    int m_depth = 0;
    bool m_firstInside = false;
    QString m_error;
};

// A text's value; the token is a checked String.
QString JsonTextValue(const JsonToken &token);
// A text's value as UTF-8 bytes, straight from the source where it holds no escapes.
QByteArray JsonTextBytes(const JsonToken &token);
