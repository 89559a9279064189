/*
 * Builds a non-modal form for the settings without controls of their own, then load copies the
 * settings into it and apply checks and writes them back. Each text field made by addField gets a
 * hidden reason label under it, named after the field plus "Reason", which reasonLabel finds again
 * by that name. apply runs every text field through its refusal function from the anonymous
 * namespace, shows each reason beside its field, and only when none is refused writes all controls
 * in one saveChanges call. When the player does not write its data directory, every control is
 * disabled or read-only and OK and Apply are off.
 */
#include "PreferencesWindow.h"

#include "DataDirectory.h"
#include "DirectorySetting.h"
#include "Language.h"
#include "PlaybackSession.h"
#include "PlayerApplication.h"
#include "RecordControl.h"
#include "SoundOutputMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>

namespace {

// A refused link is shown within a line: a long one would widen the window past the screen.
QString shownLink(const QString &link)
{
    // At most 60 characters are shown: a longer link keeps its first 59 and gets one ellipsis
    // character, so a 75-character link is shown as 60.
    constexpr qsizetype MostShown = 60;
    return link.size() <= MostShown ? link : link.first(MostShown - 1) + QChar(0x2026);
}

// Parses the value as a directory setting and checks only its base links; the first link that
// fails is named in the refusal. A value that parses to no base links is never refused.
std::optional<QString> directoryRefusal(const QString &value)
{
    const DirectorySetting setting = ParseDirectorySetting(value);
    for (const QString &link : setting.baseLinks) {
        const QUrl url(link, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
            return QCoreApplication::translate("PreferencesWindow", "Not an http:// or https:// link: %1").arg(shownLink(link));
    }
    return std::nullopt;
}

std::optional<QString> recordFolderRefusal(const QString &value)
{
    // Empty means the default folder, which is not checked here; any other value must name an
    // existing directory that can be written to.
    if (value.isEmpty())
        return std::nullopt;
    const QFileInfo folder(value);
    if (!folder.isDir())
        return QCoreApplication::translate("PreferencesWindow", "There is no such folder.");
    if (!folder.isWritable())
        return QCoreApplication::translate("PreferencesWindow", "The folder cannot be written to.");
    return std::nullopt;
}

// Each guide is an http, https or file link, or a path.
std::optional<QString> guideSourcesRefusal(const QString &value)
{
    // Each comma-separated part is trimmed and checked on its own. Empty parts, such as one after
    // a trailing comma, and anything starting with / are let through without parsing.
    for (const QString &part : value.split(u',')) {
        const QString source = part.trimmed();
        if (source.isEmpty() || source.startsWith(u'/'))
            continue;
        const QUrl url(source, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        const bool web = (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
        // A file link needs no host, while an http or https link without one counts as not web and
        // is refused. A part with no scheme, such as a relative path, reaches this check and is
        // refused too, since only parts starting with / pass as paths.
        if (!url.isValid() || (!web && scheme != u"file"))
            return QCoreApplication::translate("PreferencesWindow", "Not an http://, https:// or file: link, nor a path: %1").arg(shownLink(source));
    }
    return std::nullopt;
}

// Looks among the children of the field's parent widget for the label addField named after the
// field; it relies on the field having been made by addField.
QLabel *reasonLabel(QLineEdit *field)
{
    return field->parentWidget()->findChild<QLabel *>(field->objectName() + QStringLiteral("Reason"));
}

} // namespace

PreferencesWindow::PreferencesWindow(PlayerApplication &player)
    : QDialog(nullptr)
    , m_player(player)
    , m_readOnly(!player.writesDataDirectory())
{
    setObjectName(tr("Preferences"));
    setWindowTitle(tr("Preferences"));
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    if (m_readOnly) {
        const QString refusal = player.dataDirectoryRefusal();
        // The lock held by another player gets its own sentence; any other refusal text is shown
        // as given, followed by the note that nothing can be changed.
        auto *note = new QLabel(refusal == DataDirectoryLock::anotherPlayer()
                                    ? tr("Another Quillo Vela uses this data folder: "
                                         "the preferences can be changed only there.")
                                    : tr("%1: the preferences cannot be changed.").arg(refusal),
                                this);
        note->setObjectName(QStringLiteral("ReadOnlyNote"));
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    m_form = new QFormLayout;
    layout->addLayout(m_form);
    // Rows appear in the form in the order they are added here, and the reason row of each field
    // comes directly under it.
    m_radioDirectory = addField(tr("Radio directory:"), QStringLiteral("RadioDirectory"));
    m_tvDirectory = addField(tr("TV directory:"), QStringLiteral("TvDirectory"));
    auto *choose = new QPushButton(tr("Choose..."), this);
    choose->setObjectName(QStringLiteral("ChooseRecordFolder"));
    choose->setEnabled(!m_readOnly);
    connect(choose, &QPushButton::clicked, this, &PreferencesWindow::chooseRecordFolder);
    m_recordFolder = addField(tr("Record folder:"), QStringLiteral("RecordFolder"), choose);
    m_guideSources = addField(tr("TV guides:"), QStringLiteral("GuideSources"));
    m_soundOutput = new QComboBox(this);
    m_soundOutput->setObjectName(QStringLiteral("AudioDevice"));
    m_soundOutput->setEnabled(!m_readOnly);
    m_form->addRow(tr("Sound output:"), m_soundOutput);
    // Both minute boxes take their range and object name from the settings table, through
    // addMinutes.
    m_recordBefore = addMinutes(tr("Start scheduled recordings earlier by:"), RecordBeforeMinutes);
    m_recordAfter = addMinutes(tr("End scheduled recordings later by:"), RecordAfterMinutes);
    // The button was made before its field: Tab reaches the field first.
    setTabOrder(m_recordFolder, choose);
    setTabOrder(choose, m_guideSources);
    // An empty field means the default: it says which.
    m_radioDirectory->setPlaceholderText(tr("the directory's own servers"));
    m_tvDirectory->setPlaceholderText(tr("the directory's own servers"));
    m_recordFolder->setPlaceholderText(RecordControl::defaultFolder());
    m_guideSources->setPlaceholderText(tr("only the guides that playlists name"));
    m_timeshiftMinutes = new QSpinBox(this);
    m_timeshiftMinutes->setObjectName(QStringLiteral("TimeshiftMinutes"));
    // The range comes from the settings table, so the box cannot offer a value the setting would
    // not take. At its minimum the box shows "off" in place of a number.
    m_timeshiftMinutes->setRange(Settings[TimeshiftMinutes].minimum, Settings[TimeshiftMinutes].maximum);
    m_timeshiftMinutes->setSuffix(tr(" min"));
    m_timeshiftMinutes->setSpecialValueText(tr("off"));
    m_timeshiftMinutes->setToolTip(tr("How much of a live station is kept to be paused and rewound, from the "
                                      "next station played on; the older part goes to a file in the cache folder."));
    m_timeshiftMinutes->setEnabled(!m_readOnly);
    m_form->addRow(tr("Pause and rewind:"), m_timeshiftMinutes);
    m_language = new QComboBox(this);
    m_language->setObjectName(QStringLiteral("Language"));
    m_language->setEnabled(!m_readOnly);
    auto *languageRow = new QHBoxLayout;
    languageRow->addWidget(m_language);
    // Every text is translated as it is made: a window already made keeps its language.
    auto *atNextStart = new QLabel(tr("Takes effect at the next start."), this);
    atNextStart->setObjectName(QStringLiteral("LanguageNote"));
    // The stretch factor lets the note take the rest of the row, so the combo box keeps its own
    // width.
    languageRow->addWidget(atNextStart, 1);
    m_form->addRow(tr("Language:"), languageRow);
    m_notify = new QCheckBox(tr("Now playing notifications"), this);
    m_notify->setObjectName(QStringLiteral("Notify"));
    m_notify->setEnabled(!m_readOnly);
    layout->addWidget(m_notify);
    m_levelling = new QCheckBox(tr("Even out loudness"), this);
    m_levelling->setObjectName(QStringLiteral("Levelling"));
    m_levelling->setEnabled(!m_readOnly);
    layout->addWidget(m_levelling);
    m_keepNextReady = new QCheckBox(tr("Keep the next station ready"), this);
    // The object names follow the setting keys, such as Prefetch, not the labels shown.
    m_keepNextReady->setObjectName(QStringLiteral("Prefetch"));
    m_keepNextReady->setToolTip(tr("Switches at once, for one more stream's bandwidth while a station "
                                   "plays; the station counts it as a listener."));
    m_keepNextReady->setEnabled(!m_readOnly);
    layout->addWidget(m_keepNextReady);
    auto *hint = new QLabel(tr("Directories: base links separated by commas, empty for the "
                               "directory's own servers, or \"off\". Record folder: empty for "
                               "the music folder's \"Quillo Vela\". TV guides: XMLTV links "
                               "(http, https, file) or paths, separated by commas."), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    // Shown only when writing the settings file fails; both load and apply hide it first.
    m_failure = new QLabel(this);
    m_failure->setObjectName(QStringLiteral("Failure"));
    m_failure->hide();
    layout->addWidget(m_failure);

    // Cancel stays enabled when read-only, so the window can still be closed.
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!m_readOnly);
    m_buttons->button(QDialogButtonBox::Apply)->setEnabled(!m_readOnly);
    layout->addWidget(m_buttons);
    // OK closes the window only when apply succeeds, so a refused field or a failed write leaves
    // it open with the reasons on show. Apply leaves it open either way, and its result is not
    // used.
    connect(m_buttons, &QDialogButtonBox::accepted, this, [this] {
        if (apply())
            accept();
    });
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &PreferencesWindow::apply);
}

// Makes a line edit about 40 average characters wide, with the optional button to its right in the
// same row, and a hidden red reason label in an unlabelled row just below. The label is named
// after the field plus "Reason", which is how reasonLabel and refuse find it later.
QLineEdit *PreferencesWindow::addField(const QString &label, const QString &name, QWidget *chooser)
{
    auto *field = new QLineEdit(this);
    field->setObjectName(name);
    field->setReadOnly(m_readOnly);
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * 40);
    auto *row = new QHBoxLayout;
    row->addWidget(field, 1);
    if (chooser)
        row->addWidget(chooser);
    m_form->addRow(label, row);
    // A field in a row of its own has no label of its own for a screen reader to read.
    qobject_cast<QLabel *>(m_form->labelForField(row))->setBuddy(field);
    auto *reason = new QLabel(this);
    reason->setObjectName(name + QStringLiteral("Reason"));
    // Unwrapped: a wrapped label grows taller than the window that is already shown makes room for.
    reason->setStyleSheet(QStringLiteral("color: #c00000"));
    reason->hide();
    m_form->addRow(QString(), reason);
    return field;
}

// Read-only rather than disabled when the player does not write its data directory, like the text
// fields; the object name is the setting's own key.
QSpinBox *PreferencesWindow::addMinutes(const QString &label, Setting key)
{
    auto *minutes = new QSpinBox(this);
    minutes->setObjectName(QLatin1String(Settings[key].key));
    minutes->setRange(Settings[key].minimum, Settings[key].maximum);
    minutes->setSuffix(tr(" min"));
    minutes->setReadOnly(m_readOnly);
    m_form->addRow(label, minutes);
    return minutes;
}

// Can run each time the window is shown: both combo boxes are cleared and rebuilt, so the sound
// outputs listed are those the session offers now.
void PreferencesWindow::load()
{
    const PlayerSettings &settings = m_player.settings();
    const auto text = [&settings](Setting key) { return QString::fromUtf8(settings.text(key)); };
    m_radioDirectory->setText(text(RadioDirectories));
    m_tvDirectory->setText(text(TvDirectories));
    m_recordFolder->setText(text(RecordFolder));
    m_guideSources->setText(text(GuideSources));
    m_recordBefore->setValue(settings.integer(RecordBeforeMinutes));
    m_recordAfter->setValue(settings.integer(RecordAfterMinutes));
    m_notify->setChecked(settings.isOn(Notify));
    m_levelling->setChecked(settings.isOn(Levelling));
    m_keepNextReady->setChecked(settings.isOn(Prefetch));
    m_timeshiftMinutes->setValue(settings.integer(TimeshiftMinutes));
    m_soundOutput->clear();
    // The saved device is passed in, so the list can hold it. The current item is then chosen by
    // matching that name against each item's data. When nothing matches, findData returns -1 and
    // the box shows no current item.
    for (const SoundOutputEntry &entry : SoundOutputEntries(m_player.session(), settings.text(AudioDevice)))
        m_soundOutput->addItem(entry.label, entry.name);
    m_soundOutput->setCurrentIndex(m_soundOutput->findData(settings.text(AudioDevice)));
    m_language->clear();
    m_language->addItem(tr("System language"), QByteArray());
    for (const OfferedLanguage &language : OfferedLanguages())
        m_language->addItem(language.name, language.code);
    // A code written by hand that is not offered stays as it is until another is chosen.
    const QByteArray language = settings.text(Language);
    if (m_language->findData(language) < 0)
        m_language->addItem(QString::fromUtf8(language), language);
    // After the append above, findData always finds the saved code, so one language item is always
    // current.
    m_language->setCurrentIndex(m_language->findData(language));
    // Reasons left from an earlier refusal would otherwise still show when the window is opened
    // again.
    for (QLineEdit *field : {m_radioDirectory, m_tvDirectory, m_recordFolder, m_guideSources})
        reasonLabel(field)->hide();
    m_failure->hide();
    // Opened again, it starts from the top, not in whichever field was left last.
    m_radioDirectory->setFocus(Qt::OtherFocusReason);
}

// Shows the reason and returns false, so apply can mark a refusal in one assignment.
bool PreferencesWindow::refuse(QLineEdit *field, const QString &reason)
{
    reasonLabel(field)->setText(reason);
    reasonLabel(field)->show();
    return false;
}

// Every field is checked before anything is written, so all reasons show at once, not only the
// first. A field that passes has its old reason hidden, but it cannot set valid back to true, so
// one refusal among the four stops the write.
bool PreferencesWindow::apply()
{
    // The buttons are already disabled in this state; this check also covers any other caller.
    if (m_readOnly)
        return false;
    m_failure->hide();
    bool valid = true;
    for (QLineEdit *field : {m_radioDirectory, m_tvDirectory, m_recordFolder, m_guideSources}) {
        // The check is made on the trimmed text, so spaces around a value cause no refusal.
        const QString value = field->text().trimmed();
        // The record folder and the TV guides have their own checks; the two directory fields
        // share directoryRefusal.
        const std::optional<QString> refusal = field == m_recordFolder ? recordFolderRefusal(value)
            : field == m_guideSources                                  ? guideSourcesRefusal(value)
                                                                       : directoryRefusal(value);
        if (refusal)
            valid = refuse(field, *refusal);
        else
            reasonLabel(field)->hide();
    }
    if (!valid)
        return false;

    PlayerSettings &settings = m_player.settings();
    // Every change is made inside one saveChanges call, whose result says whether the file could
    // be written.
    const bool saved = settings.saveChanges([this, &settings] {
        settings.setText(RadioDirectories, m_radioDirectory->text().toUtf8());
        settings.setText(TvDirectories, m_tvDirectory->text().toUtf8());
        settings.setText(RecordFolder, m_recordFolder->text().toUtf8());
        // Written only when changed, so that a file is not given keys it never had.
        for (const auto &[key, minutes] : {std::pair{RecordBeforeMinutes, m_recordBefore}, std::pair{RecordAfterMinutes, m_recordAfter}}) {
            // For example, a box showing 5 minutes against a stored 5 writes nothing for that key.
            if (minutes->value() != settings.integer(key))
                settings.setInteger(key, minutes->value());
        }
        settings.setOn(Notify, m_notify->isChecked());
        settings.setOn(Levelling, m_levelling->isChecked());
        settings.setOn(Prefetch, m_keepNextReady->isChecked());
        // Written once it differs, so that a file is not given a key the user never changed.
        if (m_timeshiftMinutes->value() != settings.integer(TimeshiftMinutes))
            settings.setInteger(TimeshiftMinutes, m_timeshiftMinutes->value());
        settings.setText(GuideSources, m_guideSources->text().toUtf8());
        // The sound output and the language are saved as the data of the chosen item, not its
        // label; with no current item, currentData is an invalid variant, which converts to an
        // empty byte array.
        settings.setText(AudioDevice, m_soundOutput->currentData().toByteArray());
        settings.setText(Language, m_language->currentData().toByteArray());
    });
    // A failed write keeps the window's fields as they are and names the settings file in the
    // failure line.
    if (!saved) {
        m_failure->setText(tr("Unable to write to %1").arg(settings.path()));
        m_failure->show();
        return false;
    }
    return true;
}

// The dialog opens at the field's current text. A cancelled dialog returns an empty string, which
// leaves the field as it was.
void PreferencesWindow::chooseRecordFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Record folder"), m_recordFolder->text());
    if (!folder.isEmpty())
        m_recordFolder->setText(folder);
}
