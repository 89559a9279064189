#pragma once

#include <QByteArray>

// Directory answers of today's size and shape, made up: the TV lists with 15,000 streams
// (about 3 MB) and 40,000 channels (about 10 MB), and a radio answer of 100 stations.
struct GeneratedTvLists {
    QByteArray streams;
    QByteArray channels;
    QByteArray blocklist;
};

GeneratedTvLists GenerateTvLists(int streamCount = 15000, int channelCount = 40000);
QByteArray GenerateRadioAnswer(int stationCount = 100);
