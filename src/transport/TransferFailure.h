#pragma once

#include <QString>

#include <curl/curl.h>

// Why a request failed, in words a listener understands. libcurl's own text names hosts,
// ports and milliseconds, and a narrow status line cuts it off; the callers keep it for the
// log. Empty where plain words would say no more than the library does.
QString PlainTransferFailure(CURLcode code, long systemError);
// An HTTP error answer in plain words, its number kept for whoever looks further.
QString PlainHttpFailure(int status);
