#pragma once

#include "CatchupFacts.h"

#include <QByteArray>
#include <QString>

// A programme of the guide, as its archive link needs it.
struct CatchupProgramme {
    qint64 startUtc = 0;  // seconds since 1970-01-01 UTC
    qint64 endUtc = 0;
    QByteArray catchupId;  // the guide's "catchup-id" of the programme; empty when it gives none
};

// The link that plays a programme from its channel's archive, or why there is none.
struct CatchupLinkResult {
    QByteArray link;
    QString reason;  // empty when there is a link
};

// A channel whose list names no depth for its archive is taken to keep this many days.
inline constexpr int DefaultCatchupDays = 1;

// The earliest start of a programme the channel's archive still holds, now.
qint64 CatchupArchiveStart(const CatchupFacts &facts, qint64 nowUtc);

// Whether a programme that starts then can be played from the archive now: it has begun
// (the one on now plays from its start), and its start lies within the archive's days.
bool InCatchupArchive(const CatchupFacts &facts, qint64 startUtc, qint64 nowUtc);

// Builds the archive link of a programme from the channel's stream link and catch-up facts:
//   default    the template (catchup-source) is the whole link;
//   append     stream link + template;
//   shift      stream link + "?utc={utc}&lutc={lutc}" ("&..." when the link has a query);
//   flussonic  from the stream link's last part, its query kept:
//                ".../mpegts"     -> ".../timeshift_abs-{utc}.ts" (plays on from the start);
//                ".../NAME.m3u8"  -> ".../NAME-{utc}-{duration}.m3u8" for a programme that has
//                                    ended (the server's archive of exactly that programme,
//                                    seekable over its length), and ".../NAME-{utc}-now.m3u8"
//                                    for the one on now (its start to live, seekable);
//   xc         "http://host/[live/]user/pass/ID[.ext]" ->
//              "http://host/timeshift/user/pass/{duration:60}/{Y}-{m}-{d}:{H}-{M}/ID.ext" (.ts
//              when the link has no extension);
//   vod        the template, or "{catchup-id}" when the list gives none.
// The template's placeholders, "{name}", "{name:argument}", "${name}" or "${name:argument}":
//   {utc} ${start}               the programme's start, in seconds since 1970 UTC
//   {utcend} ${end}              its end
//   {lutc} ${now} ${timestamp}   now
//   {duration}, {duration:N}     its length in seconds, divided by N
//   {offset}, {offset:N} ${offset}  seconds since its start, divided by N
//   {Y} {m} {d} {H} {M} {S}      its start's year, month, day, hour, minute and second
//   {catchup-id}                 the guide's id of the programme
// A time's placeholder with an argument writes it in the argument's form instead, each of
// the letters Y, m, d, H, M and S standing for that field ("{utc:YmdHMS}", "${end:Y-m-d}").
// Calendar fields are the local time of this computer, moved by the list's catchup-correction
// hours, as in the players providers test with. A link that cannot be made (no archive, a
// programme beyond it, a template or stream link the mode cannot use, a placeholder not
// known or not filled) comes with a reason instead.
CatchupLinkResult CatchupLink(const QByteArray &streamLink, const CatchupFacts &facts,
                              const CatchupProgramme &programme, qint64 nowUtc);
