#pragma once

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QTranslator;

// The languages the Preferences offer besides the desktop's: each with its code (as kept in
// the Language setting and given to --language) and its own name, which needs no translation.
struct OfferedLanguage {
    QByteArray code;
    QString name;
};
QList<OfferedLanguage> OfferedLanguages();

// The code that --language CODE (or --language=CODE) names among the arguments, if any.
std::optional<QString> LanguageArgument(const QStringList &arguments);

// The locale the program speaks: --language first, then the Language setting, then the
// desktop's (empty ones say nothing).
QLocale ChosenLocale(const std::optional<QString> &argument, const QByteArray &setting);

// The program's own translation and the toolkit's for a locale, installed for as long as this
// lives. English, the language the texts are written in, and the C locale load nothing, as do
// languages nobody has translated to.
class Translations
{
public:
    explicit Translations(const QLocale &locale);
    ~Translations();
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

    // Whether the program's own texts are translated (the toolkit's may be, alone).
    bool translatesProgram() const { return m_program != nullptr; }

private:
    std::unique_ptr<QTranslator> install(const QString &name, const QString &prefix, const QString &folder);

    QLocale m_locale;
    std::unique_ptr<QTranslator> m_program;
    std::unique_ptr<QTranslator> m_toolkit;
};
