#pragma once

#include "CountryNames.h"
#include "RadioQuery.h"
#include "RadioStation.h"

#include <QWidget>

#include <optional>

class FoundStationPlayer;
class QComboBox;
class QLineEdit;
class QSpinBox;
class RadioDirectory;
class SearchPanel;
struct DirectorySetting;

// The Radio tab: searches the community radio directory as the listener types. Before the
// first search it lists the directory's most played stations, so it never opens blank.
class RadioTab : public QWidget
{
    Q_OBJECT

public:
    RadioTab(const DirectorySetting &setting, FoundStationPlayer &player, QWidget *parent = nullptr);

    SearchPanel &panel() const { return *m_panel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Nothing, said on the status line, while the Country box names no country.
    std::optional<RadioQuery> queryFromFields() const;
    void searchFromFields();
    void search(const RadioQuery &query);
    void showStations(const RadioQuery &query, const QList<RadioStation> &stations);
    void play(int row);
    void add(int row);

    FoundStationPlayer &m_player;
    CountryNames m_countries;
    RadioDirectory *m_directory = nullptr;  // none while the directory is off
    SearchPanel *m_panel = nullptr;
    QLineEdit *m_country = nullptr;
    QLineEdit *m_tag = nullptr;
    QComboBox *m_codec = nullptr;
    QSpinBox *m_bitrateMin = nullptr;
    RadioQuery m_lastQuery;
    bool m_listedMostPlayed = false;
};
