// An SVG logo comes from any server. Whatever the bytes, what the renderer is given names
// nothing outside itself (checked by reading the written text on its own terms, not with the
// XML reader the sanitiser uses), gives itself back when sanitised again, and decodes within a
// logo's bounds.
#include "FuzzCheck.h"
#include "LogoFormat.h"
#include "LogoImage.h"
#include "SvgSanitiser.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdint>

namespace {

QByteArrayView localName(QByteArrayView name)
{
    const qsizetype colon = name.lastIndexOf(':');
    return colon < 0 ? name : name.sliced(colon + 1);
}

// Text as the XML writer escapes it: the predefined entities and character references, and
// no other entity.
QString unescaped(QByteArrayView written)
{
    const QString text = QString::fromUtf8(written);
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            plain += text[i];
            continue;
        }
        const qsizetype end = text.indexOf(u';', i);
        FUZZ_CHECK(end > i + 1);
        const QStringView name = QStringView(text).sliced(i + 1, end - i - 1);
        if (name == u"amp")
            plain += u'&';
        else if (name == u"lt")
            plain += u'<';
        else if (name == u"gt")
            plain += u'>';
        else if (name == u"quot")
            plain += u'"';
        else if (name == u"apos")
            plain += u'\'';
        else {
            FUZZ_CHECK(name.startsWith(u'#'));
            bool ok = false;
            const char32_t code = name.startsWith(u"#x") ? name.sliced(2).toUInt(&ok, 16) : name.sliced(1).toUInt(&ok);
            FUZZ_CHECK(ok);
            plain += QString::fromUcs4(&code, 1);
        }
        i = end;
    }
    return plain;
}

// Every url() of the text names a #fragment, and nothing is imported.
void checkStyle(QStringView text)
{
    FUZZ_CHECK(!text.contains(u"@import", Qt::CaseInsensitive));
    for (qsizetype at = text.indexOf(u"url(", 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(u"url(", at + 1, Qt::CaseInsensitive)) {
        const QStringView target = text.sliced(at + 4).trimmed();
        FUZZ_CHECK(target.startsWith(u'#') || target.startsWith(u"'#") || target.startsWith(u"\"#"));
    }
}

void checkAttribute(QByteArrayView element, QByteArrayView name, const QString &value)
{
    checkStyle(value);
    if (localName(name) != "href")
        return;
    const QString link = value.trimmed();
    const bool drawn = localName(element).compare("image", Qt::CaseInsensitive) == 0
        || localName(element).compare("feImage", Qt::CaseInsensitive) == 0;
    FUZZ_CHECK(link.isEmpty() || (link.startsWith(u'#') && !drawn) || link.startsWith(u"data:"));
}

qsizetype find(QByteArrayView svg, QByteArrayView what, qsizetype from)
{
    const qsizetype at = svg.indexOf(what, from);
    FUZZ_CHECK(at >= 0);
    return at;
}

// Reads the sanitised text as the writer writes it: start tags with attributes in double
// quotes, end tags, escaped text and CDATA sections; no declaration, DOCTYPE, comment or
// processing instruction.
void checkWrittenSvg(QByteArrayView svg)
{
    QList<QByteArrayView> open;
    QString style;
    const auto inStyle = [&open] {
        return std::any_of(open.cbegin(), open.cend(), [](QByteArrayView name) { return localName(name) == "style"; });
    };
    qsizetype i = 0;
    while (i < svg.size()) {
        if (svg.sliced(i).startsWith("<![CDATA[")) {
            const qsizetype end = find(svg, "]]>", i);
            if (inStyle())
                style += QString::fromUtf8(svg.sliced(i + 9, end - i - 9));
            i = end + 3;
        } else if (svg[i] != '<') {
            const qsizetype end = svg.indexOf('<', i);
            const QString text = unescaped(svg.sliced(i, (end < 0 ? svg.size() : end) - i));
            if (inStyle())
                style += text;
            i = end < 0 ? svg.size() : end;
        } else if (svg.sliced(i).startsWith("</")) {
            FUZZ_CHECK(!open.isEmpty());
            const qsizetype end = find(svg, ">", i);
            FUZZ_CHECK(svg.sliced(i + 2, end - i - 2) == open.last());
            open.removeLast();
            if (!inStyle()) {
                FUZZ_CHECK(!style.contains(u'\\'));
                checkStyle(style);
                style.clear();
            }
            i = end + 1;
        } else {
            FUZZ_CHECK(i + 1 < svg.size() && svg[i + 1] != '!' && svg[i + 1] != '?');
            qsizetype at = i + 1;
            while (at < svg.size() && svg[at] != ' ' && svg[at] != '/' && svg[at] != '>')
                ++at;
            const QByteArrayView element = svg.sliced(i + 1, at - i - 1);
            for (;;) {
                FUZZ_CHECK(at < svg.size());
                if (svg[at] == '>') {
                    open.append(element);
                    break;
                }
                if (svg[at] == '/') {
                    FUZZ_CHECK(at + 1 < svg.size() && svg[at + 1] == '>');
                    break;
                }
                FUZZ_CHECK(svg[at] == ' ');
                const qsizetype equals = find(svg, "=\"", at);
                const qsizetype close = find(svg, "\"", equals + 2);
                const QByteArrayView name = svg.sliced(at + 1, equals - at - 1);
                const QString value = unescaped(svg.sliced(equals + 2, close - equals - 2));
                if (localName(name) == "style")
                    FUZZ_CHECK(!value.contains(u'\\'));
                checkAttribute(element, name, value);
                at = close + 1;
            }
            i = at + (svg[at] == '/' ? 2 : 1);
        }
    }
    FUZZ_CHECK(open.isEmpty());
}

} // namespace

// Fontconfig keeps what it read of the system's fonts for the life of the process, and the
// application that made it read them lives as long.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // SVG text needs fonts, and fonts a GUI application; no display is needed for either.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::optional<QByteArray> sanitised = SanitiseSvgLogo(bytes)) {
        checkWrittenSvg(*sanitised);
        FUZZ_CHECK(SanitiseSvgLogo(*sanitised) == sanitised);
        FUZZ_CHECK(SniffLogoFormat(bytes) != LogoFormat::Svg || SniffLogoFormat(*sanitised) == LogoFormat::Svg);
    }
    const QImage logo = DecodeLogo(bytes);
    FUZZ_CHECK(logo.isNull() || (logo.width() <= MaxLogoSide && logo.height() <= MaxLogoSide));
    return 0;
}
