#include "StationLevelling.h"

#include "EngineState.h"
#include "MediaEngine.h"
#include "StationLibrary.h"

StationLevelling::StationLevelling(MediaEngine &first, MediaEngine &second, StationLibrary *library, QObject *parent)
    : QObject(parent)
    , m_first(first)
    , m_second(second)
    , m_library(library)
{
    m_timer.setInterval(StepMs);
    connect(&m_timer, &QTimer::timeout, this, &StationLevelling::tick);
}

StationLevelling::~StationLevelling()
{
    endStation();
}

void StationLevelling::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    m_first.setLevelling(on);
    m_second.setLevelling(on);
    follow();
}

// Off, nothing is measured or moved: the timer only runs while a station plays levelled.
void StationLevelling::follow()
{
    if (!m_on || m_link.isEmpty()) {
        m_timer.stop();
        return;
    }
    if (!m_timer.isActive()) {
        m_sinceStep.start();
        m_timer.start();
    }
}

void StationLevelling::startStation(const QByteArray &link, MediaEngine &engine)
{
    endStation();
    m_link = link;
    m_engine = &engine;
    m_course = LoudnessCourse(m_library ? m_library->gainFor(link) : std::nullopt);
    m_changed = false;
    m_sizedFile = false;
    m_heardSeconds = 0;
    m_sinceMeasureMs = 0;
    // What still plays of the station before keeps its own gain until it is replaced.
    m_first.setStartGain(m_course.applied());
    m_second.setStartGain(m_course.applied());
    follow();
}

void StationLevelling::endStation()
{
    m_timer.stop();
    keep();
    m_link.clear();
    m_engine = nullptr;
}

std::optional<double> StationLevelling::nudge(int decibels)
{
    if (m_link.isEmpty())
        return std::nullopt;
    m_course.nudge(decibels);
    m_changed = true;
    keep();
    return m_course.wanted();
}

// Only sound that plays counts as heard: not the connecting, the buffering, nor the waits of
// a reconnect.
void StationLevelling::tick()
{
    const double seconds = m_sinceStep.restart() / 1000.0;
    m_sinceMeasureMs += StepMs;
    if (m_sinceMeasureMs >= MeasureEveryMs) {
        m_sinceMeasureMs = 0;
        readMeasure();
    }
    if (m_engine->state() == EngineState::Playing)
        m_heardSeconds += seconds;
    if (m_course.advance(seconds))
        applyGain(m_course.applied());
}

void StationLevelling::readMeasure()
{
    if (m_engine->state() != EngineState::Playing)
        return;
    m_sizedFile = m_engine->playsSizedFile();
    if (const std::optional<double> loudness = m_engine->measuredLoudness()) {
        if (m_heardSeconds >= LoudnessCourse::MinimumMeasuredSeconds) {
            m_course.measured(*loudness, m_heardSeconds);
            m_changed = true;
        }
    }
}

void StationLevelling::keep()
{
    if (!m_changed || !m_library || m_link.isEmpty())
        return;
    if (const std::optional<StationGain> learned = m_course.learned())
        m_library->keepGain(m_link, *learned, m_sizedFile);
    m_changed = false;
}

// Both engines get it: the one playing now, and the other for its next play.
void StationLevelling::applyGain(double decibels)
{
    m_first.setLevelGain(decibels);
    m_second.setLevelGain(decibels);
}
