#include "LinkCodec.h"

// Placeholder until the codec lands: the functions exist so that the rest of the program
// links; they pass bytes through unchanged.
QByteArray PadToMultiple(QByteArrayView s, qsizetype) { return s.toByteArray(); }
QByteArray ScrambleLink(QByteArrayView s) { return s.toByteArray(); }
QByteArray EncryptLink(QByteArrayView s) { return s.toByteArray(); }
QByteArray DecryptLink(QByteArrayView text) { return text.toByteArray(); }
