/*
 * Builds a throwaway certificate chain with three openssl runs in the object's temporary
 * directory. The first makes a self-signed authority. The second makes the server key and signing
 * request, and the third signs that request with the authority, adding the extensions file.
 * m_valid is true only when every run succeeded, in order.
 */
#include "TestCertificates.h"

#include <QFile>
#include <QProcess>

TestCertificates::TestCertificates(const QString &serverHost)
{
    // The extensions file gives the signed certificate its DNS name and marks it as no authority;
    // if it cannot be written, m_valid stays false.
    QFile extensions(m_dir.filePath(QStringLiteral("server.ext")));
    if (!m_dir.isValid() || !extensions.open(QIODevice::WriteOnly))
        return;
    extensions.write("subjectAltName=DNS:" + serverHost.toLatin1() + "\nbasicConstraints=CA:FALSE\n");
    extensions.close();
    // Each key is a P-256 elliptic-curve key written without a passphrase (-nodes), so later runs
    // and test servers can read it.
    const QStringList ellipticKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                     QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // && stops at the first failed run, so no later run is started without its input files; the
    // certificates are valid for two days.
    m_valid = openssl(QStringList{"req", "-x509", "-days", "2", "-subj", "/CN=Quillo Vela test authority", "-addext",
                                  "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign",
                                  "-keyout", m_dir.filePath("ca.key"), "-out", authorityFile()}
                      + ellipticKey)
        && openssl(QStringList{"req", "-subj", "/CN=" + serverHost, "-keyout", serverKeyFile(), "-out",
                               m_dir.filePath("server.csr")}
                   + ellipticKey)
        && openssl({"x509", "-req", "-days", "2", "-in", m_dir.filePath("server.csr"), "-CA", authorityFile(), "-CAkey",
                    m_dir.filePath("ca.key"), "-CAcreateserial", "-extfile", extensions.fileName(), "-out",
                    serverCertificateFile()});
}

bool TestCertificates::openssl(const QStringList &arguments) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    // Success needs a normal exit with code 0 within 30 seconds; a crash, a timeout or a failure
    // to start counts as failure.
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
