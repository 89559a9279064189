/*
 * Shows the schedule's programme entries (recordings and reminders) and its alarms in one list,
 * refilled from scratch on every Schedule::changed, and lets the user delete the current row or
 * add an alarm for the session's station. Each row keeps its id and whether it is an alarm as data
 * in its first column; deleting and restoring the selection both go by that pair. The message
 * label shows only the schedule's refusals and is hidden again when the user deletes or adds.
 * Alarm days are a bit set, bit 0 for Monday up to bit 6 for Sunday, following QLocale's day
 * numbers 1 to 7.
 */
#include "ScheduledWindow.h"

#include "DisplayText.h"
#include "PlaybackSession.h"
#include "Schedule.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// For an alarm, the Programme column holds its days and the Ends column stays empty.
enum Column { What, StationColumn, Programme, Starts, Ends, State, ColumnCount };
// Both roles are stored on the What column only.
constexpr int IdRole = Qt::UserRole;
constexpr int IsAlarmRole = Qt::UserRole + 1;

// Takes seconds since the epoch and shows them in local time, in the locale's short format.
QString localTime(qint64 utc)
{
    return QLocale().toString(QDateTime::fromSecsSinceEpoch(utc), QLocale::ShortFormat);
}

QString stateText(EntryState state)
{
    switch (state) {
    case EntryState::Scheduled:
        return ScheduledWindow::tr("scheduled");
    case EntryState::Recording:
        return ScheduledWindow::tr("recording");
    case EntryState::Done:
        return ScheduledWindow::tr("done");
    case EntryState::Incomplete:
        return ScheduledWindow::tr("incomplete");
    case EntryState::Missed:
        return ScheduledWindow::tr("missed");
    case EntryState::Cancelled:
        return ScheduledWindow::tr("cancelled");
    case EntryState::Vanished:
        return ScheduledWindow::tr("no longer in the guide");
    }
    Q_UNREACHABLE();
}

// 0 reads as once and EveryDay as every day; otherwise the short names of the set days are joined
// in Monday-first order, so a value of 5 (bits 0 and 2) gives Monday and Wednesday.
QString daysText(quint8 days)
{
    if (days == 0)
        return ScheduledWindow::tr("once");
    if (days == EveryDay)
        return ScheduledWindow::tr("every day");
    QStringList names;
    for (int day = 1; day <= 7; ++day) {
        if (days & (1u << (day - 1)))
            names.append(QLocale().dayName(day, QLocale::ShortFormat));
    }
    return names.join(QStringLiteral(", "));
}

} // namespace

ScheduledWindow::ScheduledWindow(Schedule &schedule, PlaybackSession &session, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_schedule(schedule)
    , m_session(session)
    , m_list(new QTreeWidget(this))
    , m_delete(new QPushButton(tr("Delete"), this))
    , m_alarmStation(new QLabel(this))
    , m_time(new QTimeEdit(this))
    , m_addAlarm(new QPushButton(tr("Add alarm"), this))
    , m_message(new QLabel(this))
{
    setObjectName(QStringLiteral("ScheduledWindow"));
    setWindowTitle(tr("Scheduled"));
    resize(760, 420);
    m_list->setObjectName(QStringLiteral("ScheduledList"));
    m_list->setAccessibleName(tr("Scheduled recordings, reminders and alarms"));
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(ColumnCount);
    m_list->setHeaderLabels({tr("What"), tr("Station"), tr("Programme"), tr("Starts"), tr("Ends"), tr("State")});
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->header()->setAccessibleName(tr("Columns"));
    m_delete->setObjectName(QStringLiteral("DeleteScheduled"));
    m_delete->setToolTip(tr("Cancels what is still to come, removes what is over (Delete)"));
    connect(m_delete, &QPushButton::clicked, this, &ScheduledWindow::deleteSelected);
    // A widget shortcut acts only while the list has focus, so Delete typed in the time field
    // still edits the time.
    new QShortcut(QKeySequence::Delete, m_list, this, &ScheduledWindow::deleteSelected, Qt::WidgetShortcut);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);

    m_alarmStation->setObjectName(QStringLiteral("AlarmStation"));
    m_time->setObjectName(QStringLiteral("AlarmTime"));
    m_time->setAccessibleName(tr("Alarm time"));
    // The field shows the locale's short time format and starts at 7:00.
    m_time->setDisplayFormat(QLocale().timeFormat(QLocale::ShortFormat));
    m_time->setTime(QTime(7, 0));
    // Lets eventFilter turn Enter in the time field into adding the alarm.
    m_time->installEventFilter(this);
    auto *alarmRow = new QHBoxLayout;
    alarmRow->addWidget(new QLabel(tr("Alarm:"), this));
    alarmRow->addWidget(m_alarmStation, 1);
    alarmRow->addWidget(m_time);
    for (int day = 1; day <= 7; ++day) {
        auto *box = new QCheckBox(QLocale().dayName(day, QLocale::ShortFormat), this);
        box->setObjectName(QStringLiteral("AlarmDay%1").arg(day));
        // m_days[0] is Monday, matching bit 0 of the days set that addAlarm builds.
        m_days[day - 1] = box;
        alarmRow->addWidget(box);
    }
    m_addAlarm->setObjectName(QStringLiteral("AddAlarm"));
    m_addAlarm->setToolTip(tr("Plays the station selected in the player at that time; no day ticked: once"));
    connect(m_addAlarm, &QPushButton::clicked, this, &ScheduledWindow::addAlarm);
    alarmRow->addWidget(m_addAlarm);
    m_message->setObjectName(QStringLiteral("ScheduledMessage"));
    m_message->setWordWrap(true);
    m_message->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    layout->addLayout(alarmRow);
    layout->addWidget(m_message);

    // The list follows every schedule change while the window exists, shown or not.
    connect(&m_schedule, &Schedule::changed, this, &ScheduledWindow::fill);
    connect(&m_schedule, &Schedule::changeRefused, this, [this](const QString &message) {
        m_message->setText(message);
        m_message->show();
    });
    // The station label and the Add alarm button follow the session's station.
    connect(&m_session, &PlaybackSession::stationChanged, this, &ScheduledWindow::showAlarmStation);
    fill();
    showAlarmStation();
}

QString ScheduledWindow::message() const
{
    return m_message->isVisible() ? m_message->text() : QString();
}

// Refreshed on each show as well, and the list takes focus so that Delete works at once.
void ScheduledWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    showAlarmStation();
    m_list->setFocus(Qt::OtherFocusReason);
}

bool ScheduledWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the time field acts like the Add alarm button, but only while that button is
    // enabled; otherwise the key goes on to the time field as usual.
    if (watched == m_time && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_addAlarm->isEnabled()) {
            addAlarm();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ScheduledWindow::fill()
{
    // The current row's id and kind are noted before clear deletes every item.
    const QTreeWidgetItem *current = m_list->currentItem();
    const QVariant selectedId = current ? current->data(What, IdRole) : QVariant();
    const bool selectedAlarm = current && current->data(What, IsAlarmRole).toBool();
    m_list->clear();
    const auto add = [this](const QStringList &texts, quint64 id, bool alarm) {
        auto *item = new QTreeWidgetItem(m_list, texts);
        item->setData(What, IdRole, id);
        item->setData(What, IsAlarmRole, alarm);
        return item;
    };
    const ScheduleEntries &entries = m_schedule.entries();
    for (const ProgrammeEntry &entry : entries.programmes) {
        const bool recording = entry.kind == ProgrammeEntry::Kind::Recording;
        // A recording shows its recording window, from windowStart to windowEnd; a reminder shows
        // the programme's own times.
        QTreeWidgetItem *item = add({recording ? tr("Recording") : tr("Reminder"), DisplayText(entry.station.name),
                                     entry.programme.title, localTime(recording ? entry.windowStart() : entry.programme.start),
                                     localTime(recording ? entry.windowEnd() : entry.programme.end), stateText(entry.state)},
                                    entry.id, false);
        if (!entry.file.isEmpty())
            item->setToolTip(Programme, entry.file);
    }
    for (const Alarm &alarm : entries.alarms) {
        // minuteOfDay counts minutes from midnight: 450 gives 7:30.
        const QTime time(alarm.minuteOfDay / 60, alarm.minuteOfDay % 60);
        add({tr("Alarm"), DisplayText(alarm.station.name), daysText(alarm.days), QLocale().toString(time, QLocale::ShortFormat),
             QString(), alarm.enabled ? tr("on") : tr("off")},
            alarm.id, true);
    }
    // The row that matches both the saved id and the kind becomes current again; when none does,
    // for example after it was removed, the first row is made current below.
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = m_list->topLevelItem(row);
        if (item->data(What, IdRole) == selectedId && item->data(What, IsAlarmRole).toBool() == selectedAlarm)
            m_list->setCurrentItem(item);
    }
    if (!m_list->currentItem() && m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    // Nothing to delete in an empty list.
    m_delete->setEnabled(m_list->topLevelItemCount() > 0);
}

// An alarm is always removed outright. A programme entry that is still pending is cancelled rather
// than removed; one that is over, or that the schedule no longer finds, is removed.
void ScheduledWindow::deleteSelected()
{
    const QTreeWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    m_message->hide();
    const quint64 id = item->data(What, IdRole).toULongLong();
    if (item->data(What, IsAlarmRole).toBool()) {
        m_schedule.remove(id);
        return;
    }
    const std::optional<ProgrammeEntry> entry = m_schedule.programme(id);
    if (entry && entry->isPending())
        m_schedule.cancel(id);
    else
        m_schedule.remove(id);
}

// Prefers the station selected in the session and falls back on the one playing when the selected
// one has no link. An empty link from both means there is no station, and showAlarmStation then
// disables Add alarm.
Station ScheduledWindow::alarmStation() const
{
    return m_session.current().link.isEmpty() ? m_session.playing() : m_session.current();
}

void ScheduledWindow::showAlarmStation()
{
    const Station station = alarmStation();
    m_alarmStation->setText(station.link.isEmpty() ? tr("select a station in the player first") : DisplayText(station.name));
    m_addAlarm->setEnabled(!station.link.isEmpty());
}

void ScheduledWindow::addAlarm()
{
    m_message->hide();
    Alarm alarm;
    alarm.station = alarmStation();
    // 07:30 gives 7 * 60 + 30 = 450.
    alarm.minuteOfDay = m_time->time().hour() * 60 + m_time->time().minute();
    for (int day = 1; day <= 7; ++day) {
        if (m_days[day - 1]->isChecked())
            alarm.days |= quint8(1u << (day - 1));
    }
    // The alarm takes the session's volume at this moment, and its start volume is lowered to that
    // volume if it was higher: a start of 40 with a volume of 25 becomes 25.
    alarm.volume = m_session.volume();
    alarm.startVolume = std::min(alarm.startVolume, alarm.volume);
    m_schedule.addAlarm(alarm);
}
