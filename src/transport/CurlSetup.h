#pragma once

#include <QByteArray>
#include <QString>

#include <curl/curl.h>

// How every request of the player goes out through libcurl, whether it fetches a catalogue
// file or opens a live stream: the proxy of the environment (libcurl's own rule for
// http_proxy and friends), http and https only, certificates always checked (against the
// system's authorities unless a file of others is given, or named by SSL_CERT_FILE),
// redirects followed at most MaxRedirects times and never from https back to plain http, and
// no signals, since every transfer runs on a worker thread.
namespace CurlSetup {

constexpr int MaxRedirects = 5;

// Once, on the GUI thread, before the first transfer starts on any thread.
void initialiseLibrary();

// The shared options of one request to the given absolute http or https address. libcurl
// copies every text given to it.
void configure(CURL *handle, const QByteArray &url, const QString &certificateAuthorities = {});

} // namespace CurlSetup
