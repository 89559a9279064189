/*
 * Keeps a fixed list of wanted keys and, for the object last read, the token of each wanted member
 * as it stands in the bytes. The typed getters check and decode a token only when it is asked for.
 * read() has to come before the getters for each entry, because it clears the tokens and the
 * error. fail() keeps only the first problem, so a reader can call every getter and look at
 * failed() afterwards. Tokens are views into the scanner's bytes and are valid only while those
 * bytes live.
 */
#include "JsonFields.h"

#include <QCoreApplication>

#include <charconv>
#include <cstring>

namespace {

// Whether a checked text is within MaxFieldChars: its bytes are never fewer than its
// characters, so only a long one is decoded to count them.
bool withinFieldChars(const JsonToken &text, qsizetype &total)
{
    // A 16000-byte text counts as 16000 without being decoded. A 20000-byte text made only of
    // two-byte characters is decoded and counts as 10000. The total keeps growing over the
    // elements of a list.
    total += text.raw.size() <= MaxFieldChars ? text.raw.size() : JsonTextValue(text).size();
    return total <= MaxFieldChars;
}

// Calls use(item) for each element of a checked array; false as soon as one returns false.
template<typename Use>
bool eachElement(const JsonToken &list, Use use)
{
    // A fresh scanner walks the array's own raw bytes again. The array was already checked when it
    // was read, so a failure here can only come from use returning false.
    JsonScanner scanner(list.raw);
    JsonToken item;
    if (!scanner.enterArray())
        return false;
    while (scanner.nextElement()) {
        if (!scanner.readValue(item) || !use(item))
            return false;
    }
    return !scanner.failed();
}

} // namespace

// The keys are kept as views over the given C strings, which must therefore outlive this object.
// m_values matches m_keys index for index.
JsonFields::JsonFields(std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        m_keys.append(QByteArrayView(key, qsizetype(std::strlen(key))));
    m_values.resize(m_keys.size());
}

bool JsonFields::read(JsonScanner &scanner, qsizetype entry)
{
    m_entry = entry;
    m_error.clear();
    // Clearing the values keeps a member that is absent from this entry from showing the previous
    // entry's token.
    std::fill(m_values.begin(), m_values.end(), JsonToken());
    if (!scanner.enterObject())
        return false;
    JsonToken key;
    JsonToken member;
    while (scanner.nextMember(key)) {
        if (!scanner.readValue(member))
            return false;
        // Keys are plain words; one written with escapes is compared by its value.
        const QByteArray decodedKey = key.escaped ? JsonTextBytes(key) : QByteArray();
        const QByteArrayView name = key.escaped ? QByteArrayView(decodedKey) : key.raw;
        // If a member appears twice, the later one overwrites the earlier. Members nobody asked
        // for were still read by readValue, so their bytes are checked.
        for (qsizetype i = 0; i < m_keys.size(); ++i) {
            if (m_keys.at(i) == name) {
                m_values[i] = member;
                break;
            }
        }
    }
    return !scanner.failed();
}

const JsonToken &JsonFields::value(const char *key) const
{
    // This is returned for a key the constructor was not given. It is static so that the returned
    // reference stays valid.
    static const JsonToken missing;
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        // The keys are the readers' own words, asked for as they were given.
        if (m_keys.at(i).data() == key || std::strcmp(m_keys.at(i).data(), key) == 0)
            return m_values.at(i);
    }
    return missing;
}

void JsonFields::fail(const char *key, const char *problem)
{
    // Entries are counted from 0 but named from 1: entry 0 shows as "entry 1".
    if (m_error.isEmpty())
        //: %2 is a field's name as the directory writes it, %3 what is wrong with it ("is missing").
        m_error = QCoreApplication::translate("JsonFields", "entry %1: \"%2\" %3")
                      .arg(m_entry + 1)
                      .arg(QLatin1String(key), QCoreApplication::translate("JsonFields", problem));
}

JsonToken JsonFields::checkedText(const char *key)
{
    const JsonToken &found = value(key);
    if (found.type == JsonType::Null || found.type == JsonType::Missing)
        return {};
    if (found.type != JsonType::String) {
        fail(key, QT_TRANSLATE_NOOP("JsonFields", "is not a text"));
        return {};
    }
    qsizetype total = 0;
    if (!withinFieldChars(found, total)) {
        fail(key, QT_TRANSLATE_NOOP("JsonFields", "is too long"));
        return {};
    }
    return found;
}

QString JsonFields::text(const char *key)
{
    const JsonToken found = checkedText(key);
    return found.type == JsonType::String ? JsonTextValue(found) : QString();
}

JsonToken JsonFields::checkedRequiredText(const char *key)
{
    // Testing for absence first makes a missing required text report "is missing" instead of just
    // coming back empty.
    const JsonType type = value(key).type;
    if (type == JsonType::Null || type == JsonType::Missing) {
        fail(key, QT_TRANSLATE_NOOP("JsonFields", "is missing"));
        return {};
    }
    return checkedText(key);
}

QString JsonFields::requiredText(const char *key)
{
    const JsonToken found = checkedRequiredText(key);
    return found.type == JsonType::String ? JsonTextValue(found) : QString();
}

qint64 JsonFields::number(const char *key)
{
    const JsonToken &found = value(key);
    if (found.type == JsonType::Null || found.type == JsonType::Missing)
        return 0;
    if (found.type != JsonType::Number) {
        fail(key, QT_TRANSLATE_NOOP("JsonFields", "is not a number"));
        return 0;
    }
    double number = 0;
    // The scanner has already held the bytes to JSON number grammar. Parsing them as a double
    // accepts forms such as 1e3. The cast then truncates toward zero, so 128.9 gives 128. Values
    // beyond ±1e15, or beyond what a double can hold, are refused, which keeps the cast within
    // qint64.
    const auto [end, problem] = std::from_chars(found.raw.data(), found.raw.data() + found.raw.size(), number);
    // Counts and bit rates: anything out of this range is no count.
    if (problem != std::errc() || !(number >= -1e15 && number <= 1e15)) {
        fail(key, QT_TRANSLATE_NOOP("JsonFields", "is out of range"));
        return 0;
    }
    return qint64(number);
}

bool JsonFields::flag(const char *key)
{
    const JsonToken &found = value(key);
    if (found.type == JsonType::Bool)
        return found.truth;
    // Anything that is not a bool goes through number(). A text in this field is therefore
    // reported as "is not a number", and null or missing give 0, which is false.
    return number(key) != 0;
}

JsonToken JsonFields::checkedTexts(const char *key)
{
    const JsonToken &found = value(key);
    if (found.type == JsonType::Null || found.type == JsonType::Missing)
        return {};
    if (found.type != JsonType::Array) {
        fail(key, QT_TRANSLATE_NOOP("JsonFields", "is not a list"));
        return {};
    }
    bool allTexts = true;
    qsizetype total = 0;
    // The lambda stops at the first element that is not a text, and allTexts tells which reason
    // stopped it. The total covers the whole list: three texts of 6000 bytes each come to 18000,
    // so the list is too long.
    const bool within = eachElement(found, [&](const JsonToken &item) {
        allTexts = item.type == JsonType::String;
        return allTexts && withinFieldChars(item, total);
    });
    // A wrong element type is named before a length problem.
    if (!allTexts) {
        fail(key, QT_TRANSLATE_NOOP("JsonFields", "holds something other than texts"));
        return {};
    }
    if (!within) {
        fail(key, QT_TRANSLATE_NOOP("JsonFields", "is too long"));
        return {};
    }
    return found;
}

QStringList JsonFields::texts(const char *key)
{
    return JsonTextsValue(checkedTexts(key));
}

QStringList JsonTextsValue(const JsonToken &list)
{
    QStringList texts;
    // Anything but an array, such as the empty token from a failed check, gives an empty list.
    if (list.type == JsonType::Array) {
        eachElement(list, [&texts](const JsonToken &item) {
            texts.append(JsonTextValue(item));
            return true;
        });
    }
    return texts;
}
