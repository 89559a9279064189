#pragma once

#include <QWidget>

class FoundStationsModel;
class LogoIcons;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTimer;

// What both tabs of the "Find stations" window share: the search box with its typing delay,
// the tab's filters beside it, the results, the status line with its Retry button, and the
// buttons that play a result or add it to the favourites.
class SearchPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TypingDelayMs = 300;

    explicit SearchPanel(QWidget *parent = nullptr);

    // Adds a filter beside the search box; editing it searches as typing does.
    void addFilter(const QString &caption, QWidget *filter);
    QLineEdit &searchBox() const { return *m_searchBox; }
    QListView &results() const { return *m_results; }
    FoundStationsModel &model() const { return *m_model; }
    // The highlighted result's row, -1 without one.
    int currentRow() const;

    void showStatus(const QString &text);
    void showFailure(const QString &reason);
    void setMoreOffered(bool offered);
    void focusSearch();
    // A search starts now: the delay of any earlier typing is over.
    void searchNow();
    // Asks for the highlighted result to be added to the favourites; nothing without one.
    void addCurrent();
    // Shows each result's logo beside it, fetched while its row is on screen.
    void showLogos(LogoIcons &icons, int place);

signals:
    void searchRequested();
    void moreRequested();
    void playRequested(int row);
    void addRequested(int row);
    void retryRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_searchBox = nullptr;
    QWidget *m_filters = nullptr;
    // Tab goes from the search box through the filters to the results, whichever widget was
    // made first.
    QWidget *m_lastBeforeResults = nullptr;
    QListView *m_results = nullptr;
    FoundStationsModel *m_model = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_retry = nullptr;
    QPushButton *m_more = nullptr;
    QTimer *m_typingDelay = nullptr;
};
