#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Decodes Base64 text the way encoded links are read: in groups of four characters, with
// 1 to 3 characters left over at the end ignored. A group gives 3 bytes, 2 bytes when only
// its fourth character is "=", 1 byte when its third is "="; the bytes of successive groups
// follow each other without gaps, also after a short group.
//
// Damaged text still decodes, to bytes that are then simply wrong, never to an error:
// a character outside the standard alphabet, and "=" in the first or second place of a
// group, count as the value 0 and leave the group's length as places three and four say.
// Counting such a character rather than skipping it keeps every later group where it was.
QByteArray DecodeBase64Groups(QByteArrayView text);
