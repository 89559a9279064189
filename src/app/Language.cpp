#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QList<OfferedLanguage> OfferedLanguages()
{
    return {{"en", QStringLiteral("English")}, {"pl", QStringLiteral("Polski")}, {"de", QStringLiteral("Deutsch")}};
}

std::optional<QString> LanguageArgument(const QStringList &arguments)
{
    static const QString Option = QStringLiteral("--language");
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == Option && i + 1 < arguments.size())
            return arguments[i + 1];
        if (arguments[i].startsWith(Option + u'='))
            return arguments[i].mid(Option.size() + 1);
    }
    return std::nullopt;
}

QLocale ChosenLocale(const std::optional<QString> &argument, const QByteArray &setting)
{
    if (argument && !argument->trimmed().isEmpty())
        return QLocale(argument->trimmed());
    if (!setting.isEmpty())
        return QLocale(QString::fromUtf8(setting));
    return QLocale::system();
}

Translations::Translations(const QLocale &locale)
    : m_locale(locale)
{
    if (locale.language() == QLocale::C || locale.language() == QLocale::English)
        return;
    m_program = install(QStringLiteral("quillo"), QStringLiteral("_"), QStringLiteral(":/i18n"));
    // The toolkit's own texts: the buttons of the standard dialogs and the line edits' menus.
    m_toolkit = install(QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

Translations::~Translations()
{
    for (QTranslator *translator : {m_program.get(), m_toolkit.get()}) {
        if (translator)
            QCoreApplication::removeTranslator(translator);
    }
}

std::unique_ptr<QTranslator> Translations::install(const QString &name, const QString &prefix, const QString &folder)
{
    auto translator = std::make_unique<QTranslator>();
    // A locale given by a code alone (pl) is tried as it is; the desktop's walks its
    // uiLanguages() (pl-PL, then pl), as QTranslator does.
    if (!translator->load(m_locale, name, prefix, folder) || !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}
