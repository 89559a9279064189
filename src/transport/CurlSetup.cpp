#include "CurlSetup.h"

#include <QFile>

namespace CurlSetup {

void initialiseLibrary()
{
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)initialised;
}

void configure(CURL *handle, const QByteArray &url, const QString &certificateAuthorities)
{
    const bool secure = url.first(qMin<qsizetype>(url.size(), 8)).compare("https://", Qt::CaseInsensitive) == 0;
    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, long(MaxRedirects));
    // What came over https must not send us on to a plain-text copy that anyone on the way
    // could change.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    // A file named by SSL_CERT_FILE takes the system's place, as it does for curl and other
    // programs that check certificates with OpenSSL: a network whose servers a private
    // authority vouches for is trusted so.
    const QByteArray authorities =
        certificateAuthorities.isEmpty() ? qgetenv("SSL_CERT_FILE") : QFile::encodeName(certificateAuthorities);
    if (!authorities.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, authorities.constData());
    // The head with which a proxy opens a tunnel for https is not the server's response.
    curl_easy_setopt(handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
}

} // namespace CurlSetup
