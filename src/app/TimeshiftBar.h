#pragma once

#include <QWidget>

#include <optional>

class PlaybackSession;

// Under the picture while what is heard is behind live or paused: how far behind ("−1:23"),
// and a bar of what is kept with the moment heard on it, which a click or a drag moves (once
// the button is let go: each move opens what is kept anew). At
// live it is hidden, and the window looks as it always did.
class TimeshiftBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int BarHeight = 18;

    explicit TimeshiftBar(PlaybackSession &session, QWidget *parent = nullptr);

    // "−1:23", or "−1:02:03" an hour or more behind.
    static QString behindText(qint64 behindMs);
    // What the bar says in words: for the tooltip and a screen reader.
    QString description() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void follow();
    int labelWidth() const;
    QRect track() const;
    QString label() const;
    std::optional<qint64> positionAt(int x) const;

    PlaybackSession &m_session;
    // Where a drag would move to, shown while the button is down.
    std::optional<qint64> m_dragTo;
};
