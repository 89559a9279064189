/*
 * Turns the user's input into signals that the owning tab handles, and shows what the tab reports
 * back. Edits to the search box or to an added filter restart one single-shot typing-delay timer,
 * and its timeout emits searchRequested. Return goes through searchNow, which stops that timer
 * first and searches at once. Double-click, Enter, Play and Add report the current row as
 * playRequested or addRequested, and emit nothing when no row is current. The tab answers through
 * showStatus, showFailure and setMoreOffered, which also show or hide the Retry and More buttons.
 */
#include "SearchPanel.h"

#include "FoundStationsModel.h"
#include "LogoIcons.h"
#include "ShownLogos.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

SearchPanel::SearchPanel(QWidget *parent)
    : QWidget(parent)
    , m_model(new FoundStationsModel(this))
{
    m_searchBox = new QLineEdit(this);
    m_searchBox->setObjectName(QStringLiteral("searchBox"));
    m_searchBox->setPlaceholderText(tr("Station name"));
    m_searchBox->setClearButtonEnabled(true);
    m_searchBox->setAccessibleName(tr("Name to search for"));
    // Filtered so that Down moves from the box into the results (see eventFilter).
    m_searchBox->installEventFilter(this);

    m_filters = new QWidget(this);
    auto *filterLayout = new QHBoxLayout(m_filters);
    filterLayout->setContentsMargins(0, 0, 0, 0);

    m_results = new QListView(this);
    m_results->setObjectName(QStringLiteral("results"));
    // The panel parents the model, so the model lives exactly as long as the panel does.
    m_results->setModel(m_model);
    m_results->setUniformItemSizes(true);
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_results->setAccessibleName(tr("Stations found"));
    m_results->setAccessibleDescription(tr("Enter plays the station; Ctrl+D adds it to the favourites"));
    // Filtered so that Enter on a result plays it instead of going to the view's own key handling.
    m_results->installEventFilter(this);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_retry = new QPushButton(tr("Retry"), this);
    m_retry->setObjectName(QStringLiteral("retry"));
    // Retry stays hidden until showFailure shows it, and More until setMoreOffered(true).
    m_retry->hide();
    m_more = new QPushButton(tr("More results"), this);
    m_more->setObjectName(QStringLiteral("more"));
    m_more->hide();
    auto *play = new QPushButton(tr("Play"), this);
    play->setObjectName(QStringLiteral("play"));
    auto *add = new QPushButton(tr("Add to favorites"), this);
    add->setObjectName(QStringLiteral("addToFavourites"));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(m_retry);
    bottom->addWidget(m_more);
    bottom->addWidget(play);
    bottom->addWidget(add);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_searchBox);
    layout->addWidget(m_filters);
    layout->addWidget(m_results, 1);
    layout->addLayout(bottom);

    // This is the start of the tab chain. addFilter moves it to each new filter, so Tab runs box,
    // first filter, second filter, then results.
    m_lastBeforeResults = m_searchBox;
    m_typingDelay = new QTimer(this);
    m_typingDelay->setSingleShot(true);
    m_typingDelay->setInterval(TypingDelayMs);
    connect(m_typingDelay, &QTimer::timeout, this, &SearchPanel::searchRequested);
    // textEdited fires only for user edits, not setText. Each key restarts the 300 ms timer, so
    // typing "jazz" quickly gives one search 300 ms after the last key.
    connect(m_searchBox, &QLineEdit::textEdited, m_typingDelay, qOverload<>(&QTimer::start));
    connect(m_searchBox, &QLineEdit::returnPressed, this, &SearchPanel::searchNow);
    connect(m_results, &QListView::doubleClicked, this, [this](const QModelIndex &index) { emit playRequested(index.row()); });
    connect(m_retry, &QPushButton::clicked, this, &SearchPanel::retryRequested);
    connect(m_more, &QPushButton::clicked, this, &SearchPanel::moreRequested);
    connect(play, &QPushButton::clicked, this, [this] {
        if (currentRow() >= 0)
            emit playRequested(currentRow());
    });
    connect(add, &QPushButton::clicked, this, &SearchPanel::addCurrent);
}

void SearchPanel::addFilter(const QString &caption, QWidget *filter)
{
    auto *label = new QLabel(caption, m_filters);
    label->setBuddy(filter);
    m_filters->layout()->addWidget(label);
    m_filters->layout()->addWidget(filter);
    // Each new filter goes between the previous last widget and the results, whatever order the
    // widgets were created in.
    setTabOrder(m_lastBeforeResults, filter);
    setTabOrder(filter, m_results);
    m_lastBeforeResults = filter;
    // Only line edits, combo boxes and spin boxes are wired to the delay. Any other widget is laid
    // out and tab-ordered but starts no search by itself.
    if (auto *edit = qobject_cast<QLineEdit *>(filter)) {
        connect(edit, &QLineEdit::textEdited, m_typingDelay, qOverload<>(&QTimer::start));
        connect(edit, &QLineEdit::returnPressed, this, &SearchPanel::searchNow);
    } else if (auto *box = qobject_cast<QComboBox *>(filter)) {
        connect(box, &QComboBox::currentIndexChanged, m_typingDelay, qOverload<>(&QTimer::start));
    } else if (auto *spin = qobject_cast<QSpinBox *>(filter)) {
        connect(spin, &QSpinBox::valueChanged, m_typingDelay, qOverload<>(&QTimer::start));
    }
}

int SearchPanel::currentRow() const
{
    const QModelIndex current = m_results->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void SearchPanel::showStatus(const QString &text)
{
    m_status->setText(text);
    // A plain status hides Retry, so a status that follows a failure clears the button.
    m_retry->hide();
}

void SearchPanel::showFailure(const QString &reason)
{
    m_status->setText(tr("Directory unavailable: ") + reason);
    m_retry->show();
    // Hides More so that a failure never leaves it offered.
    m_more->hide();
}

void SearchPanel::setMoreOffered(bool offered)
{
    m_more->setVisible(offered);
}

void SearchPanel::focusSearch()
{
    m_searchBox->setFocus(Qt::ShortcutFocusReason);
    m_searchBox->selectAll();
}

void SearchPanel::searchNow()
{
    // Stopping the timer keeps the delay of earlier typing from firing a second, duplicate search
    // after this one.
    m_typingDelay->stop();
    emit searchRequested();
}

void SearchPanel::addCurrent()
{
    if (currentRow() >= 0)
        emit addRequested(currentRow());
}

bool SearchPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Down moves into the results only when there are rows. With an empty model the key is left to
    // the line edit.
    if (watched == m_searchBox && key->key() == Qt::Key_Down && m_model->rowCount() > 0) {
        m_results->setFocus(Qt::OtherFocusReason);
        // A row already current is kept; otherwise the first row becomes current, so Play and
        // Enter have a target.
        if (!m_results->currentIndex().isValid())
            m_results->setCurrentIndex(m_model->index(0));
        // Returning true consumes the key, so the line edit never sees it.
        return true;
    }
    // Without a current row, Enter falls through to the view's normal handling.
    if (watched == m_results && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && currentRow() >= 0) {
        emit playRequested(currentRow());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SearchPanel::showLogos(LogoIcons &icons, int place)
{
    m_model->showLogos(icons);
    m_results->setIconSize({icons.side(), icons.side()});
    // The ShownLogos is parented to the panel and is deleted with it. Its callback maps a row
    // number to the logo link and referrer to fetch for that row.
    new ShownLogos(*m_results, icons.loader(), place, [this](int row) {
        const Station &station = m_model->row(row).station;
        return LogoRequest{station.logo, station.request.referrer};
    }, this);
}
