/*
 * Lowers the ASCII letters of a search text, turns it into byte patterns (UTF-8 and, if different,
 * Windows-1252), and scans the lowered station names for any pattern from a start row, wrapping
 * around.
 */
#include "StationSearch.h"

#include "DisplayText.h"

#include <QByteArrayMatcher>

#include <vector>

namespace {

// One matcher per pattern, prepared once per search: the scan asks it of every name.
class PatternMatch
{
public:
    explicit PatternMatch(const QByteArrayList &patterns)
    {
        for (const QByteArray &pattern : patterns)
            m_matchers.emplace_back(pattern);
    }

    bool operator()(QByteArrayView name) const
    {
        for (const QByteArrayMatcher &matcher : m_matchers) {
            if (matcher.indexIn(name.data(), name.size()) >= 0)
                return true;
        }
        return false;
    }

private:
    std::vector<QByteArrayMatcher> m_matchers;
};

} // namespace

QString LowerAsciiLetters(const QString &text)
{
    QString lowered = text;
    // Only A-Z changes; other letters stay as typed, so the text compares byte for byte with names
    // lowered the same way.
    for (QChar &c : lowered) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return lowered;
}

QByteArrayList SearchPatterns(const QString &loweredText)
{
    if (loweredText.isEmpty())
        return {};
    QByteArrayList patterns{loweredText.toUtf8()};
    // A text of ASCII only encodes alike in both sets, so it adds no second pattern.
    if (const std::optional<QByteArray> windows1252 = EncodeWindows1252(loweredText);
        windows1252 && *windows1252 != patterns.first()) {
        patterns.append(*windows1252);
    }
    return patterns;
}

SearchResult ScanStations(const LineList &loweredNames, const QByteArrayList &patterns, int start, bool repeated)
{
    const int count = int(loweredNames.size());
    if (count == 0 || patterns.isEmpty())
        return {false, start};
    const PatternMatch matches(patterns);
    int index = repeated ? start : 0;
    const int last = index;
    bool found = !repeated && matches(loweredNames.view(0));
    while (!found) {
        // With 4 names, a repeated search from 2 checks 3, 0, 1 and then 2, where index meets last
        // and the loop stops.
        index = index + 1 > count - 1 ? 0 : index + 1;
        found = matches(loweredNames.view(index));
        if (index == last)
            break;
    }
    // When nothing matched, index is back where the scan began: start for a repeated search, 0 for
    // a new one.
    return {found, index};
}
