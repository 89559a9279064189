/*
 * Builds a lookup from folded country names and codes to ISO codes, plus a sorted list of names
 * for completion. The constructor walks the Qt territories that have a two-letter upper-case code
 * and registers the code itself and the English name. Where Qt has a locale of the listener's
 * language in that territory, it also registers the native name. codeFor folds the typed text the
 * same way before looking it up.
 */
#include "CountryNames.h"

#include <QCollator>

#include <algorithm>

namespace {

// NFKD splits "Ö" into "O" plus a combining mark, and the mark is dropped; case folding then makes
// "Österreich" and "OSTERREICH" the same key.
QString folded(const QString &text)
{
    const QString decomposed = text.simplified().normalized(QString::NormalizationForm_KD);
    QString plain;
    plain.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            plain.append(c);
    }
    return plain.toCaseFolded();
}

bool isCountryCode(const QString &code)
{
    // Qt's territories include regions with number codes (Europe, World) and the European
    // Union, which no station is filed under.
    return code.size() == 2 && code.at(0).isUpper() && code.at(1).isUpper() && code != QLatin1String("EU");
}

} // namespace

CountryNames::CountryNames(const QLocale &listenersLocale)
{
    for (int value = QLocale::AnyTerritory + 1; value <= QLocale::LastTerritory; ++value) {
        const auto territory = QLocale::Territory(value);
        const QString code = QLocale::territoryToCode(territory);
        if (!isCountryCode(code))
            continue;
        m_codes.insert(folded(code), code);
        add(QLocale::territoryToString(territory), code);
        const QLocale local(listenersLocale.language(), territory);
        if (local.language() == listenersLocale.language() && local.territory() == territory)
            add(local.nativeTerritoryName(), code);
    }
    QCollator collator(listenersLocale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(m_names.begin(), m_names.end(), collator);
}

void CountryNames::add(const QString &name, const QString &code)
{
    const QString key = folded(name);
    // The first name to claim a key wins: a native name that folds like the English one is neither
    // stored again nor offered twice.
    if (key.isEmpty() || m_codes.contains(key))
        return;
    m_codes.insert(key, code);
    m_names.append(name);
}

std::optional<QString> CountryNames::codeFor(const QString &typed) const
{
    const QString key = folded(typed);
    if (key.isEmpty())
        return QString();
    const auto found = m_codes.constFind(key);
    if (found == m_codes.constEnd())
        return std::nullopt;
    return *found;
}
