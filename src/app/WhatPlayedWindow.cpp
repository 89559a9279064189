/*
 * Shows the entries of a SongHistory in a three-column list, rebuilt by fill whenever the history
 * signals changed. The search hides rows whose station and title both lack the text. Copy, or a
 * double click, puts the first selected row's title on the clipboard, and the button is enabled
 * only while a row is selected. Clear history asks through Dialogs before clearing, and on failure
 * reports either a write error or the refusal text given at construction.
 */
#include "WhatPlayedWindow.h"

#include "Dialogs.h"
#include "SongHistory.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Indexes into each row's texts, in the order the header labels are set in the constructor.
enum Column { TimeColumn, StationColumn, TitleColumn };

} // namespace

WhatPlayedWindow::WhatPlayedWindow(SongHistory &history, Dialogs &dialogs, const QString &refusal, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_history(history)
    , m_dialogs(dialogs)
    , m_refusal(refusal)
{
    setObjectName(QStringLiteral("WhatPlayed"));
    setWindowTitle(tr("What played"));
    resize(560, 400);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("historySearch"));
    m_search->setPlaceholderText(tr("Search"));
    m_search->setClearButtonEnabled(true);
    m_search->setAccessibleName(tr("Search the history"));

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("historyList"));
    m_list->setHeaderLabels({tr("Time"), tr("Station"), tr("Title")});
    m_list->setRootIsDecorated(false);
    m_list->setAccessibleName(tr("Songs played"));
    m_list->header()->setAccessibleName(tr("Columns"));
    m_list->setUniformRowHeights(true);
    m_list->header()->setStretchLastSection(true);

    m_copy = new QPushButton(tr("Copy"), this);
    m_copy->setObjectName(QStringLiteral("historyCopy"));
    auto *clear = new QPushButton(tr("Clear history"), this);
    clear->setObjectName(QStringLiteral("historyClear"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_copy);
    buttons->addStretch(1);
    buttons->addWidget(clear);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(m_search, &QLineEdit::textChanged, this, &WhatPlayedWindow::applySearch);
    connect(m_copy, &QPushButton::clicked, this, &WhatPlayedWindow::copySelectedTitle);
    connect(clear, &QPushButton::clicked, this, &WhatPlayedWindow::clearHistory);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &WhatPlayedWindow::copySelectedTitle);
    // Copy follows the selection; fill also disables it itself after rebuilding the list.
    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_copy->setEnabled(!m_list->selectedItems().isEmpty()); });
    connect(&m_history, &SongHistory::changed, this, &WhatPlayedWindow::fill);
    // Escape closes the window while it or one of its children has focus.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    // Filled once here; every later rebuild comes from SongHistory::changed.
    fill();
}

void WhatPlayedWindow::fill()
{
    // The whole list is rebuilt from scratch, so any selection is lost on each change of the
    // history.
    m_list->clear();
    QList<QTreeWidgetItem *> items;
    for (const SongHistory::Entry &entry : m_history.entries()) {
        items.append(new QTreeWidgetItem(
            {QLocale().toString(entry.time, QStringLiteral("yyyy-MM-dd HH:mm")), entry.station, entry.title}));
    }
    m_list->addTopLevelItems(items);
    // Only the first two columns are sized to their contents; the title column takes the rest, as
    // set by setStretchLastSection.
    m_list->resizeColumnToContents(TimeColumn);
    m_list->resizeColumnToContents(StationColumn);
    m_copy->setEnabled(false);
    // The current search text is applied again to the new rows, so a rebuild keeps the filter.
    applySearch();
}

void WhatPlayedWindow::applySearch()
{
    // An empty or whitespace-only text matches every row, because contains with an empty string is
    // true. Searching "jazz" keeps a row whose station is "Smooth Jazz" whatever its title.
    const QString text = m_search->text().trimmed();
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = m_list->topLevelItem(row);
        const bool matches = item->text(StationColumn).contains(text, Qt::CaseInsensitive)
            || item->text(TitleColumn).contains(text, Qt::CaseInsensitive);
        item->setHidden(!matches);
    }
}

QStringList WhatPlayedWindow::shownTitles() const
{
    QStringList titles;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        // Hidden rows are the ones the search filtered out; the remaining titles keep the list's
        // order, which is the order of entries().
        if (!m_list->topLevelItem(row)->isHidden())
            titles.append(m_list->topLevelItem(row)->text(TitleColumn));
    }
    return titles;
}

void WhatPlayedWindow::copySelectedTitle()
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    // Only the first selected row is copied; with no selection nothing happens.
    if (!selected.isEmpty())
        QApplication::clipboard()->setText(selected.first()->text(TitleColumn));
}

void WhatPlayedWindow::clearHistory()
{
    // With nothing to clear, no question is asked.
    if (m_history.entries().isEmpty())
        return;
    if (!m_dialogs.askYesNo(tr("Clear history"), tr("Forget every title that played?")))
        return;
    // A true result means the history was cleared; on false the message below says why.
    if (m_history.clear())
        return;
    // When the history writes a file, the failure is a write error; otherwise m_refusal explains
    // why the file was not touched. Both texts take the file path as %1.
    const QString failure = m_history.writesFile() ? tr("Unable to write to %1")
                                                   : m_refusal + tr(": %1 was left as it is.");
    m_dialogs.error(failure.arg(m_history.filePath()));
}
