#pragma once

#include <QHash>
#include <QLocale>
#include <QStringList>

#include <optional>

// The countries a listener can name in a Country box, and the ISO 3166-1 two-letter codes the
// radio directory searches by. A country is known by its code and by its English name, and by
// its name in the listener's language where Qt's locale data has it (a German listener's
// "Österreich", not yet "Frankreich"). Names match in any letter case and with or without
// accents.
class CountryNames
{
public:
    explicit CountryNames(const QLocale &listenersLocale = QLocale());

    // The names offered while typing, sorted as the listener's language sorts them.
    const QStringList &names() const { return m_names; }
    // The code of the country typed: empty for an empty box (no country asked for), nothing
    // for a name or code of no country.
    std::optional<QString> codeFor(const QString &typed) const;

private:
    void add(const QString &name, const QString &code);

    QStringList m_names;
    QHash<QString, QString> m_codes;  // folded name or code, to code
};
