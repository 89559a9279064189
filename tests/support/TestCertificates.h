#pragma once

#include <QString>
#include <QTemporaryDir>

// A certificate authority of its own and a server certificate it signed, made with the
// openssl command when the object is made and removed with it: tests of https trust this
// authority alone, and no key of the test suite is ever kept.
class TestCertificates
{
public:
    // The server certificate names serverHost (as its common name and its one DNS name).
    explicit TestCertificates(const QString &serverHost);

    bool isValid() const { return m_valid; }
    QString authorityFile() const { return m_dir.filePath(QStringLiteral("ca.pem")); }
    QString serverCertificateFile() const { return m_dir.filePath(QStringLiteral("server.pem")); }
    QString serverKeyFile() const { return m_dir.filePath(QStringLiteral("server.key")); }

private:
    bool openssl(const QStringList &arguments) const;

    QTemporaryDir m_dir;
    bool m_valid = false;
};
