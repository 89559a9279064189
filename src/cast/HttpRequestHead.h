#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The head of one HTTP request that a device sends to the player (a renderer fetching the
// relayed stream, or telling of an event), read as its bytes arrive. A head that grows beyond
// MaxBytes, or whose request line is not "METHOD TARGET HTTP/1.x", is refused.
class HttpRequestHead
{
public:
    static constexpr qsizetype MaxBytes = 16 * 1024;

    enum class State { Incomplete, Complete, Refused };

    // Takes the next bytes; once Complete, what came after the head is in rest().
    State add(QByteArrayView bytes);
    State state() const { return m_state; }

    const QByteArray &method() const { return m_method; }
    const QByteArray &target() const { return m_target; }
    // The value of a header, found in any case; empty when absent.
    QByteArray header(QByteArrayView name) const;
    // Content-Length, 0 when absent; -1 when it is no number.
    qint64 contentLength() const;
    const QByteArray &rest() const { return m_rest; }

private:
    void parse(QByteArrayView head);

    State m_state = State::Incomplete;
    QByteArray m_buffer;
    QByteArray m_method;
    QByteArray m_target;
    QList<QByteArray> m_lines;
    QByteArray m_rest;
};
