// A recording's file names come from the titles a station sends, any bytes at all: every
// name made from them must be one file in the folder it is meant for.
#include "DisplayText.h"
#include "FuzzCheck.h"
#include "RecordingFileName.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString title = DisplayText(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    for (const QString &name : {SafeFileName(title, QStringLiteral("mp3")), SafeFileName(title, {}),
                                SafeFileName(title, QStringLiteral("ogg"), QStringLiteral(" (123)"))}) {
        FUZZ_CHECK(!name.isEmpty());
        FUZZ_CHECK(!name.startsWith(u'.'));
        FUZZ_CHECK(!name.startsWith(u':'));
        FUZZ_CHECK(FileInFolder(QStringLiteral("/music"), name) == QStringLiteral("/music/") + name);
        FUZZ_CHECK(!name.contains(u'/'));
        FUZZ_CHECK(name.toUtf8().size() <= MaxFileNameBytes);
        for (const QChar c : name)
            FUZZ_CHECK(c.category() != QChar::Other_Control);
    }
    return 0;
}
