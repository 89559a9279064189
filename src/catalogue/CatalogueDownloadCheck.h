#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// What a catalogue server sends is checked to be a catalogue before anything is installed: a
// captive portal, or any server gone wrong, answers with web pages that would otherwise
// replace the station lists and the version file.

// The longest version text there is: the question shows it whole.
inline constexpr qsizetype MaxVersionTextLength = 200;

// A version text is one short line of printable text, without markup; one line break may
// end it.
bool IsVersionText(QByteArrayView text);

enum class ListKind { Names, Links };

// A downloaded list file that passed its check, in the form the writing rule gives it.
struct CheckedList {
    QByteArray text;  // every line ended by CR LF
    qsizetype lines = 0;
};

// The list file's lines by the reading rule, when every one of them is what the kind says:
// a station name (text without control characters) or a stored link that decodes to a
// playable link. Empty lines and zero bytes are neither, so a file holding them is refused.
std::optional<CheckedList> CheckDownloadedList(const QByteArray &text, ListKind kind);
