/*
 * Maps libcurl result codes, with the system error behind them, and HTTP status codes to short
 * translated sentences for a listener. Each text is marked with QT_TRANSLATE_NOOP where it is
 * written and translated at run time in the TransferFailure context through words. Transfer codes
 * with nothing plainer to say give an empty string, while an HTTP status always gives a text that
 * ends in its number.
 */
#include "TransferFailure.h"

#include <QCoreApplication>

#include <cerrno>

namespace {

// Marked where written, so that the translators' tools find each text.
QString words(const char *text)
{
    return QCoreApplication::translate("TransferFailure", text);
}

// Tells connect failures apart by the socket error that libcurl saw; an error not listed here, 0
// included, falls back to the general unreachable text.
QString connectFailure(long systemError)
{
    switch (systemError) {
    case ECONNREFUSED:
        return words(QT_TRANSLATE_NOOP("TransferFailure", "the server refused the connection"));
    case ENETUNREACH:
    case ENETDOWN:
    case EHOSTUNREACH:
        return words(QT_TRANSLATE_NOOP("TransferFailure", "no network reaches the server"));
    case ETIMEDOUT:
        return words(QT_TRANSLATE_NOOP("TransferFailure", "the server did not answer in time"));
    default:
        return words(QT_TRANSLATE_NOOP("TransferFailure", "the server cannot be reached"));
    }
}

} // namespace

QString PlainTransferFailure(CURLcode code, long systemError)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return words(QT_TRANSLATE_NOOP("TransferFailure", "the server's name is unknown (no network, or a mistyped link)"));
    case CURLE_COULDNT_CONNECT:
        return connectFailure(systemError);
    case CURLE_OPERATION_TIMEDOUT:
        return words(QT_TRANSLATE_NOOP("TransferFailure", "the server did not answer in time"));
    case CURLE_PEER_FAILED_VERIFICATION:
        return words(QT_TRANSLATE_NOOP("TransferFailure", "the server's certificate is not trusted"));
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
        return words(QT_TRANSLATE_NOOP("TransferFailure", "the secure connection failed"));
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return words(QT_TRANSLATE_NOOP("TransferFailure", "the connection broke off"));
    case CURLE_TOO_MANY_REDIRECTS:
        return words(QT_TRANSLATE_NOOP("TransferFailure", "the server sends the player round in circles (too many redirects)"));
    case CURLE_URL_MALFORMAT:
        return words(QT_TRANSLATE_NOOP("TransferFailure", "the link is not a web address"));
    case CURLE_WRITE_ERROR:
        // A write failure is named only when the system error says the disk is full; any other
        // write failure gives an empty string, so the caller keeps libcurl's own text.
        return systemError == ENOSPC ? words(QT_TRANSLATE_NOOP("TransferFailure", "the disk is full")) : QString();
    default:
        return {};
    }
}

QString PlainHttpFailure(int status)
{
    QString text;
    // The order matters: 503 is tested before the 500-and-above branch, so it reads as busy rather
    // than failed, and anything below 500 that is not listed (400, say) reads as refused.
    if (status == 401 || status == 403)
        text = words(QT_TRANSLATE_NOOP("TransferFailure", "the server refuses access"));
    else if (status == 404 || status == 410)
        text = words(QT_TRANSLATE_NOOP("TransferFailure", "the server has nothing at this address"));
    else if (status == 429 || status == 503)
        text = words(QT_TRANSLATE_NOOP("TransferFailure", "the server is busy (try again later)"));
    else if (status >= 500)
        text = words(QT_TRANSLATE_NOOP("TransferFailure", "the server failed"));
    else
        text = words(QT_TRANSLATE_NOOP("TransferFailure", "the server refused the request"));
    // The number is added untranslated, so 404 gives "the server has nothing at this address (HTTP
    // 404)".
    return text + QStringLiteral(" (HTTP %1)").arg(status);
}
