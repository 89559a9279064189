#pragma once

#include "DataDirectoryLock.h"

#include <QWidget>

class Dialogs;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class SongHistory;

// The "What played" window: the song history, newest first, with a search that keeps the
// entries whose station or title holds the text, Copy (the title to the clipboard) and
// "Clear history", which asks first.
class WhatPlayedWindow : public QWidget
{
    Q_OBJECT

public:
    // refusal: why the history is not written, when it is not (DataDirectoryLock::refusal).
    WhatPlayedWindow(SongHistory &history, Dialogs &dialogs,
                     const QString &refusal = DataDirectoryLock::anotherPlayer(), QWidget *parent = nullptr);

    QLineEdit &searchBox() { return *m_search; }
    QTreeWidget &list() { return *m_list; }
    // The titles shown, top to bottom.
    QStringList shownTitles() const;
    void copySelectedTitle();
    void clearHistory();

private:
    void fill();
    void applySearch();

    SongHistory &m_history;
    Dialogs &m_dialogs;
    const QString m_refusal;
    QLineEdit *m_search = nullptr;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_copy = nullptr;
};
