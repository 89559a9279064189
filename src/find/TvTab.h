#pragma once

#include "TvDirectory.h"

#include <QWidget>

class FoundStationPlayer;
class QLineEdit;
class SearchPanel;
struct DirectorySetting;

// The TV tab: the public channel lists, downloaded (or taken from the cache) when the tab is
// first searched, then searched on this machine.
class TvTab : public QWidget
{
    Q_OBJECT

public:
    static constexpr qsizetype MaxShown = 1000;

    TvTab(const DirectorySetting &setting, const QString &cacheFolder, FoundStationPlayer &player,
          QWidget *parent = nullptr);

    SearchPanel &panel() const { return *m_panel; }

protected:
    // The lists are needed as soon as the tab is first seen: they load while the listener types.
    void showEvent(QShowEvent *event) override;

private:
    void search();
    void load();
    void play(int row);
    void add(int row);

    FoundStationPlayer &m_player;
    TvDirectory *m_directory = nullptr;  // none while the lists are off
    TvChannels m_channels;
    SearchPanel *m_panel = nullptr;
    QLineEdit *m_country = nullptr;
    QLineEdit *m_category = nullptr;
};
