#include "DirectorySetting.h"

// "off" in any letter case, with surrounding spaces allowed, turns the directory off. Otherwise "
// x/, ,y//" gives the links "x" and "y".
DirectorySetting ParseDirectorySetting(const QString &value)
{
    DirectorySetting setting;
    if (value.trimmed().compare(QLatin1String("off"), Qt::CaseInsensitive) == 0) {
        setting.off = true;
        return setting;
    }
    for (const QString &part : value.split(u',', Qt::SkipEmptyParts)) {
        QString link = part.trimmed();
        while (link.endsWith(u'/'))
            link.chop(1);
        if (!link.isEmpty())
            setting.baseLinks.append(link);
    }
    return setting;
}
