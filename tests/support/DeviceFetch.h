#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpSocket>

#include <memory>

// What a fake device does with a link it is given: it fetches it over plain HTTP from the
// device's own address on the test network (DeviceNetwork), as a device on a home network
// would, and counts what arrives, keeping the first bytes of the body to look at.
class DeviceFetch : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype KeptBytes = 256 * 1024;

    explicit DeviceFetch(QObject *parent = nullptr);
    // Says nothing more: its owner is going too.
    ~DeviceFetch() override;

    // Ends a fetch under way first. A link that is no http link fails at once.
    void start(const QByteArray &link);
    void stop();

    bool isFetching() const { return m_socket != nullptr; }
    int fetches() const { return m_fetches; }
    const QByteArray &link() const { return m_link; }
    int status() const { return m_status; }
    QByteArray header(const QByteArray &name) const;
    qint64 bodyBytes() const { return m_bodyBytes; }
    const QByteArray &firstBytes() const { return m_kept; }

signals:
    void soundArrived();  // the first bytes of the body
    void ended();         // refused, broken, or closed by the server

private:
    void read();
    void finish();

    std::unique_ptr<QTcpSocket> m_socket;
    QByteArray m_link;
    QByteArray m_head;
    bool m_inBody = false;
    int m_status = 0;
    qint64 m_bodyBytes = 0;
    QByteArray m_kept;
    int m_fetches = 0;
};
