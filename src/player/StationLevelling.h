#pragma once

#include "LoudnessCourse.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <optional>

class MediaEngine;
class StationLibrary;

// Evens out the loudness of the stations played: gives the engines the gain of the station
// that starts playing (learned on earlier plays, so its first sound is levelled), follows what
// the playing engine measures, and keeps what was learned of the station when its play ends.
// The volume is never touched. Switched off, the engines' sound is left as it always was.
class StationLevelling : public QObject
{
    Q_OBJECT

public:
    // How often the applied gain moves (in small steps) and how often the measure is read.
    static constexpr int StepMs = 50;
    static constexpr int MeasureEveryMs = 1000;

    // Each station's gain is read from the library and kept there; without it, every station
    // starts at 0 dB and nothing is kept.
    StationLevelling(MediaEngine &first, MediaEngine &second, StationLibrary *library, QObject *parent = nullptr);
    ~StationLevelling() override;

    bool isOn() const { return m_on; }
    void setOn(bool on);

    // Before the engine is given the station: its gain goes with it.
    void startStation(const QByteArray &link, MediaEngine &engine);
    // The station's play ended (stopped, or another one starts): what was learned is kept.
    void endStation();
    // The listener's correction of the playing station by whole dB; the total gain it makes,
    // or nothing when no station plays.
    std::optional<double> nudge(int decibels);

    // The gain given to the engines now.
    double appliedGain() const { return m_course.applied(); }

private:
    void follow();
    void tick();
    void readMeasure();
    void keep();
    void applyGain(double decibels);

    MediaEngine &m_first;
    MediaEngine &m_second;
    StationLibrary *m_library;
    bool m_on = false;
    QByteArray m_link;  // empty while no station plays
    MediaEngine *m_engine = nullptr;
    LoudnessCourse m_course;
    bool m_sizedFile = false;
    bool m_changed = false;  // something new was learned since the station started
    double m_heardSeconds = 0;
    QTimer m_timer;
    QElapsedTimer m_sinceStep;
    int m_sinceMeasureMs = 0;
};
