/*
 * Builds the Radio tab's filter fields around a SearchPanel and connects them to a RadioDirectory,
 * unless the setting turns the directory off. Every search goes through search(), which records
 * the query as m_lastQuery. Retry repeats that query, and More asks for the next page. Results at
 * offset zero replace the list, and later pages are appended to it. The first showing of the tab
 * lists the most played stations.
 */
#include "RadioTab.h"

#include "DirectorySetting.h"
#include "FoundStationsModel.h"
#include "RadioDirectory.h"
#include "ResultText.h"
#include "SearchPanel.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>


RadioTab::RadioTab(const DirectorySetting &setting, FoundStationPlayer &player, QWidget *parent)
    : QWidget(parent)
    , m_player(player)
    , m_panel(new SearchPanel(this))
{
    setObjectName(QStringLiteral("radioTab"));
    m_country = new QLineEdit(this);
    m_country->setObjectName(QStringLiteral("country"));
    m_country->setPlaceholderText(tr("Germany"));
    // The completer offers the country names containing the typed text in any letter case. Picking
    // one starts a search at once through the activated connection below.
    auto *countryCompleter = new QCompleter(m_countries.names(), m_country);
    countryCompleter->setCaseSensitivity(Qt::CaseInsensitive);
    countryCompleter->setFilterMode(Qt::MatchContains);
    m_country->setCompleter(countryCompleter);
    m_tag = new QLineEdit(this);
    m_tag->setObjectName(QStringLiteral("tag"));
    m_codec = new QComboBox(this);
    m_codec->setObjectName(QStringLiteral("codec"));
    m_codec->addItems({QString(), QStringLiteral("MP3"), QStringLiteral("AAC"), QStringLiteral("AAC+"),
                       QStringLiteral("OGG"), QStringLiteral("OPUS"), QStringLiteral("FLAC")});
    m_bitrateMin = new QSpinBox(this);
    m_bitrateMin->setObjectName(QStringLiteral("bitrateMin"));
    m_bitrateMin->setRange(0, 1024);
    m_bitrateMin->setSingleStep(32);
    m_bitrateMin->setSuffix(tr(" kbit/s"));
    m_panel->addFilter(tr("Country"), m_country);
    m_panel->addFilter(tr("Tag"), m_tag);
    m_panel->addFilter(tr("Codec"), m_codec);
    m_panel->addFilter(tr("At least"), m_bitrateMin);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);

    // With the directory off, m_directory stays null and none of the connections below is made.
    // Nothing from the panel then reaches search, play or add, which all call the directory.
    if (setting.off) {
        m_panel->showStatus(tr("The radio directory is off."));
        return;
    }
    m_directory = new RadioDirectory(setting.baseLinks, this);
    connect(m_directory, &RadioDirectory::searchFinished, this, &RadioTab::showStations);
    connect(m_directory, &RadioDirectory::searchFailed, m_panel, &SearchPanel::showFailure);
    connect(m_panel, &SearchPanel::searchRequested, this, &RadioTab::searchFromFields);
    connect(countryCompleter, qOverload<const QString &>(&QCompleter::activated), m_panel, &SearchPanel::searchNow);
    connect(m_panel, &SearchPanel::retryRequested, this, [this] { search(m_lastQuery); });
    connect(m_panel, &SearchPanel::moreRequested, this, [this] {
        RadioQuery next = m_lastQuery;
        // Each page keeps the other fields of the last query and starts where it ended: offsets 0,
        // PageSize, 2×PageSize and so on.
        next.offset += RadioQuery::PageSize;
        search(next);
    });
    connect(m_panel, &SearchPanel::playRequested, this, &RadioTab::play);
    connect(m_panel, &SearchPanel::addRequested, this, &RadioTab::add);
}

void RadioTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // m_listedMostPlayed limits this to the first showing, so returning to the tab does not
    // replace a search the listener made.
    if (!m_directory || m_listedMostPlayed)
        return;
    m_listedMostPlayed = true;
    // A search that asks for nothing gets the most played stations (see RadioSearchPath).
    search(RadioQuery{});
}

std::optional<RadioQuery> RadioTab::queryFromFields() const
{
    // An empty Country box gives an empty code, which searches every country. A name of no country
    // stops the search here.
    const std::optional<QString> countryCode = m_countries.codeFor(m_country->text());
    if (!countryCode)
        return std::nullopt;
    RadioQuery query;
    query.name = m_panel->searchBox().text();
    query.countryCode = *countryCode;
    query.tag = m_tag->text();
    query.codec = m_codec->currentText();
    query.bitrateMin = m_bitrateMin->value();
    return query;
}

void RadioTab::searchFromFields()
{
    if (const std::optional<RadioQuery> query = queryFromFields())
        search(*query);
    else
        m_panel->showStatus(tr("No country of that name"));
}

void RadioTab::search(const RadioQuery &query)
{
    m_lastQuery = query;
    m_panel->showStatus(tr("Searching..."));
    m_directory->search(query);
}

void RadioTab::showStations(const RadioQuery &query, const QList<RadioStation> &stations)
{
    QList<FoundStationsModel::Row> rows;
    rows.reserve(stations.size());
    for (const RadioStation &station : stations)
        rows.append({RadioResultText(station), Station{station.name.toUtf8(), station.link, {}, station.favicon}, station.uuid});
    if (query.offset == 0)
        m_panel->model().setRows(std::move(rows));
    else
        m_panel->model().appendRows(std::move(rows));
    const int shown = m_panel->model().rowCount();
    m_panel->showStatus(shown == 0   ? tr("No station found.")
                        : shown == 1 ? tr("1 station")
                                     : tr("%n stations", nullptr, shown));
    // A full page suggests the directory may have more. A shorter page means it has none, so More
    // is not offered.
    m_panel->setMoreOffered(stations.size() >= RadioQuery::PageSize);
}

void RadioTab::play(int row)
{
    const FoundStationsModel::Row &found = m_panel->model().row(row);
    m_player.playFoundStation(found.station);
    // The play is counted only after the player has been asked to play the station.
    m_directory->countPlay(found.radioUuid);
}

void RadioTab::add(int row)
{
    const FoundStationsModel::Row &found = m_panel->model().row(row);
    const bool added = m_player.addFoundStationToFavourites(found.station);
    m_panel->showStatus((added ? tr("Added to favorites: ") : tr("Not added to favorites: "))
                        + QString::fromUtf8(found.station.name));
}
