#pragma once

#include <QString>
#include <QWidget>

class FoundStationPlayer;
class LogoLoader;
class QTabWidget;
class RadioTab;
class TvTab;

// The "Find stations" window: the community radio directory and the public TV channel lists,
// a tab each. It is made when the listener first asks for it, so that nothing of the
// directories is loaded before.
class FindStationsWindow : public QWidget
{
    Q_OBJECT

public:
    struct Setup {
        QString radioDirectory;  // the "RadioDirectory" setting, as written
        QString tvDirectory;     // the "TvDirectory" setting, as written
        QString cacheFolder;
    };

    // A result's logo is as tall as two lines of text, so a row stays easy to read and to pick.
    static constexpr int LogoIconSide = 32;

    FindStationsWindow(const Setup &setup, FoundStationPlayer &player, QWidget *parent = nullptr);

    // Shows the window in front with the cursor in the current tab's search box, wholly on
    // the screen of the window it was opened from: first centred over that one, later where it
    // was left.
    void bringUp();
    // Shows the results' logos, loaded by the player's loader.
    void showLogos(LogoLoader &loader);
    RadioTab &radioTab() const { return *m_radio; }
    TvTab &tvTab() const { return *m_tv; }
    QTabWidget &tabs() const { return *m_tabs; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void placeOnScreen();
    void switchTab(int step);
    void focusCurrentSearch();

    QTabWidget *m_tabs = nullptr;
    RadioTab *m_radio = nullptr;
    TvTab *m_tv = nullptr;
    bool m_placed = false;
};
