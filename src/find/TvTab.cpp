/*
 * Builds the TV tab on a SearchPanel with country and category filters. Unless the directory
 * setting is off, it also builds a TvDirectory that loads the channel lists. The first search, or
 * the first time the tab is shown, starts a load. When the lists arrive they are stored and
 * searched at once, and later searches filter the stored lists in memory. Play and add requests
 * map a panel row back to the Station stored in that row and pass it to the player.
 */
#include "TvTab.h"

#include "DirectorySetting.h"
#include "FoundStationsModel.h"
#include "ResultText.h"
#include "SearchPanel.h"
#include "TvSearch.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr char DefaultTvDirectory[] = "https://iptv-org.github.io/api";

} // namespace

TvTab::TvTab(const DirectorySetting &setting, const QString &cacheFolder, FoundStationPlayer &player, QWidget *parent)
    : QWidget(parent)
    , m_player(player)
    , m_panel(new SearchPanel(this))
{
    setObjectName(QStringLiteral("tvTab"));
    m_panel->searchBox().setPlaceholderText(tr("Channel name"));
    m_country = new QLineEdit(this);
    m_country->setObjectName(QStringLiteral("country"));
    // Two characters, as in the "FR" placeholder.
    m_country->setMaxLength(2);
    m_country->setPlaceholderText(tr("FR"));
    m_category = new QLineEdit(this);
    m_category->setObjectName(QStringLiteral("category"));
    m_category->setPlaceholderText(tr("news"));
    m_panel->addFilter(tr("Country"), m_country);
    m_panel->addFilter(tr("Category"), m_category);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);

    // With the directory off, no TvDirectory is made and no panel signals are connected, so
    // m_directory stays null and the panel keeps this status.
    if (setting.off) {
        m_panel->showStatus(tr("The TV directory is off."));
        return;
    }
    // The first configured base link wins; with none configured, the built-in default is used.
    const QString baseLink = setting.baseLinks.isEmpty() ? QLatin1String(DefaultTvDirectory) : setting.baseLinks.constFirst();
    m_directory = new TvDirectory(baseLink, cacheFolder, this);
    connect(m_directory, &TvDirectory::loaded, this, [this](const TvChannels &channels) {
        m_channels = channels;
        search();
    });
    connect(m_directory, &TvDirectory::failed, m_panel, &SearchPanel::showFailure);
    connect(m_panel, &SearchPanel::searchRequested, this, &TvTab::search);
    connect(m_panel, &SearchPanel::retryRequested, this, &TvTab::load);
    connect(m_panel, &SearchPanel::playRequested, this, &TvTab::play);
    connect(m_panel, &SearchPanel::addRequested, this, &TvTab::add);
}

void TvTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Loads only when there is a directory, no lists yet and no load in progress, so showing the
    // tab again during a load starts no second one. Here search() falls through to load().
    if (m_directory && !m_channels && !m_directory->isLoading())
        search();
}

void TvTab::load()
{
    m_panel->showStatus(tr("Loading the TV lists..."));
    m_directory->load();
}

void TvTab::search()
{
    // Without lists, a search starts a load. The loaded handler calls search again, so a query
    // typed meanwhile is applied once the lists arrive.
    if (!m_channels) {
        load();
        return;
    }
    const TvQuery query{m_panel->searchBox().text(), m_country->text(), m_category->text()};
    // The limit goes to the search, so at most MaxShown (1000) indices into m_channels come back.
    const QList<qsizetype> found = SearchTvChannels(*m_channels, query, MaxShown);
    QList<FoundStationsModel::Row> rows;
    rows.reserve(found.size());
    for (const qsizetype index : found) {
        const TvChannel &channel = m_channels->at(index);
        rows.append({TvResultText(channel),
                     Station{channel.name.toUtf8(), channel.link, {channel.referrer, channel.userAgent}, channel.logo,
                             channel.guideId.toUtf8()},
                     {}});
    }
    m_panel->model().setRows(std::move(rows));
    // A count that reaches the cap is reported as "the first 1000", because more channels may
    // match.
    if (found.isEmpty())
        m_panel->showStatus(tr("No channel found."));
    else if (found.size() >= MaxShown)
        m_panel->showStatus(tr("The first %n channels", nullptr, MaxShown));
    else
        m_panel->showStatus(tr("%n channels", nullptr, int(found.size())));
}

void TvTab::play(int row)
{
    m_player.playFoundStation(m_panel->model().row(row).station);
}

void TvTab::add(int row)
{
    // The status names the station whether or not the player accepted it.
    const Station &station = m_panel->model().row(row).station;
    const bool added = m_player.addFoundStationToFavourites(station);
    m_panel->showStatus((added ? tr("Added to favorites: ") : tr("Not added to favorites: "))
                        + QString::fromUtf8(station.name));
}
