#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// An SVG logo comes from any server, and the SVG renderer reads what an SVG names: an <image>
// whose link is a path (absolute, or relative to the player's working folder) is read from the
// local disk, a FIFO there blocks the reading thread for good, a picture embedded as a data:
// URI may itself be an SVG naming files, and an xml-stylesheet instruction names a local style
// sheet. So the renderer never sees the bytes as they came, only this: the document as the
// XML reader reads it, written again without its DOCTYPE, comments and processing
// instructions, and refused whole (nothing) when it names anything outside itself:
// - an href (in any namespace, on any element) other than a #fragment or a data: URI carrying
//   a picture of pixels (PNG, JPEG, GIF, ICO, BMP, WebP); on <image> and <feImage> only such a
//   data: URI, since the renderer takes even a #fragment there for a file name;
// - a url() in any attribute or style that is not a #fragment, an @import, or a backslash in
//   style text (an escape could spell either);
// - an entity the document does not declare itself, or a DOCTYPE with an internal subset (whose
//   entities and attribute defaults could also multiply a small file many times over);
// - a root element other than <svg>, or anything that is not well-formed XML up to its end.
// Bounded by its input: one pass, and the output is at most a few times the input's size.
std::optional<QByteArray> SanitiseSvgLogo(QByteArrayView svg);
