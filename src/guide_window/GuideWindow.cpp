/*
 * Builds the guide window from a search box, the GuideGrid and a details label below it. Every row
 * it is given is kept in m_all, and the grid receives copies of only those rows whose names
 * contain the search text. As a result, the grid's row indices refer to the filtered list, and the
 * grid's request signals are mapped back to that row and programme before being re-emitted.
 * Selection changes and new marks both rebuild the details label from the grid's current row and
 * programme.
 */
#include "GuideWindow.h"

#include "GuideClock.h"
#include "GuideGrid.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

GuideWindow::GuideWindow(const GuideClock &clock, QTimeZone zone, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_clock(clock)
    , m_zone(zone)
    , m_search(new QLineEdit(this))
    , m_grid(new GuideGrid(clock, zone, this))
    , m_details(new QLabel(this))
{
    setObjectName(QStringLiteral("GuideWindow"));
    setWindowTitle(tr("TV guide"));
    resize(900, 560);
    m_search->setObjectName(QStringLiteral("GuideSearch"));
    m_search->setPlaceholderText(tr("Search channels"));
    m_search->setToolTip(tr("Home: on now. T: tonight. Enter: play the channel, or a past programme (\u27F2) from "
                            "the archive; Shift+Enter: the programme on now from its start. R: record the programme "
                            "(again: cancel). Shift+R: remind me when it starts."));
    m_search->setClearButtonEnabled(true);
    m_search->setAccessibleName(tr("Search channels"));
    m_details->setAccessibleDescription(tr("The programme selected"));
    m_details->setObjectName(QStringLiteral("GuideDetails"));
    m_details->setWordWrap(true);
    // Plain text, so titles and descriptions from the guide are not read as markup.
    m_details->setTextFormat(Qt::PlainText);
    m_details->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Reserves six lines of height so the table does not resize as descriptions change length.
    m_details->setMinimumHeight(m_details->fontMetrics().lineSpacing() * 6);
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    // Stretch 1 gives the grid all the height that the search box and details leave.
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_details);

    connect(m_search, &QLineEdit::textChanged, this, &GuideWindow::filter);
    connect(m_grid, &GuideGrid::selectionChanged, this, &GuideWindow::showDetails);
    // The row index refers to the grid's filtered rows, not to m_all, so it is looked up in the
    // grid.
    connect(m_grid, &GuideGrid::playRequested, this, [this](int row) {
        const GuideRow &chosen = m_grid->rows().at(row);
        emit playRequested(chosen.stationName, chosen.link);
    });
    // The whole row goes out, so the receiver has the channel's catchup facts alongside the
    // programme.
    connect(m_grid, &GuideGrid::replayRequested, this, [this](int row, int programme) {
        const GuideRow &chosen = m_grid->rows().at(row);
        emit replayRequested(chosen, chosen.programmes.at(programme));
    });
    connect(m_grid, &GuideGrid::recordRequested, this,
            [this](int row, int programme) { emit recordRequested(m_grid->rows().at(row), m_grid->rows().at(row).programmes.at(programme)); });
    connect(m_grid, &GuideGrid::remindRequested, this,
            [this](int row, int programme) { emit remindRequested(m_grid->rows().at(row), m_grid->rows().at(row).programmes.at(programme)); });
    // Down from the search box goes into the table.
    connect(m_search, &QLineEdit::returnPressed, m_grid, qOverload<>(&QWidget::setFocus));
    // Closed as the player's other windows are.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
}

void GuideWindow::setRows(QList<GuideRow> rows)
{
    // Each new set of rows is filtered by the current search text, so a search already typed stays
    // in force.
    m_all = std::move(rows);
    filter();
}

void GuideWindow::markPlaying(const QByteArray &link)
{
    // The flag is stored in m_all too, so rows that the filter brings back later still carry the
    // mark; an empty link clears it from every row.
    for (GuideRow &row : m_all)
        row.playing = !link.isEmpty() && row.link == link;
    m_grid->markPlaying(link);
}

void GuideWindow::setMarks(GuideMarks marks)
{
    m_grid->setMarks(std::move(marks));
    // The details mention whether the selected programme is marked, so they are rebuilt with the
    // new marks.
    showDetails();
}

void GuideWindow::filter()
{
    // Case-insensitive substring match on the trimmed text, so "  news " matches "World News";
    // blank text shows every row.
    const QString wanted = m_search->text().trimmed();
    QList<GuideRow> shown;
    for (const GuideRow &row : m_all) {
        if (wanted.isEmpty() || row.name.contains(wanted, Qt::CaseInsensitive))
            shown.append(row);
    }
    m_grid->setRows(std::move(shown));
}

QString GuideWindow::details() const
{
    return m_details->text();
}

void GuideWindow::showDetails()
{
    const std::optional<int> programme = m_grid->currentProgramme();
    // Cleared when nothing is selected or the selected row has no programme.
    if (m_grid->currentRow() < 0 || !programme) {
        m_details->clear();
        return;
    }
    const GuideProgramme &shown = m_grid->rows().at(m_grid->currentRow()).programmes.at(*programme);
    const auto time = [this](qint64 utc) {
        // The day's name in the language spoken.
        return QLocale().toString(QDateTime::fromSecsSinceEpoch(utc, m_zone), QStringLiteral("ddd HH:mm"));
    };
    QStringList lines;
    lines.append(shown.subTitle.isEmpty() ? shown.title : shown.title + QStringLiteral(" - ") + shown.subTitle);
    // Only the start carries the day's name, giving for example "Fri 20:15-21:45".
    QString when = time(shown.start) + u'-' + QDateTime::fromSecsSinceEpoch(shown.stop, m_zone).toString(QStringLiteral("HH:mm"));
    if (!shown.categories.isEmpty())
        when += QStringLiteral("  (") + shown.categories.join(QStringLiteral(", ")) + u')';
    lines.append(when);
    // Built the way ProgrammeKeys expects: the row's link and the programme's start as the row
    // shows it.
    const QPair<QByteArray, qint64> key{m_grid->rows().at(m_grid->currentRow()).link, shown.start};
    if (m_grid->marks().recordings.contains(key))
        lines.append(tr("Recording scheduled"));
    if (m_grid->marks().reminders.contains(key))
        lines.append(tr("Reminder set"));
    if (m_grid->isReplayable(m_grid->currentRow(), *programme))
        lines.append(shown.stop <= m_clock.nowUtc() ? tr("Enter: replay it from the archive")
                                                    : tr("Shift+Enter: watch it from the start"));
    if (!shown.description.isEmpty())
        lines.append(shown.description);
    m_details->setText(lines.join(u'\n'));
}
