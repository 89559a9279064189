/*
 * Records the default monitor through a parec child writing into a pipe; a reader thread turns its
 * little-endian 16-bit samples into one growing buffer under a mutex and keeps the earliest
 * estimate of when sample 0 played. Queries map monotonic moments to sample indices through that
 * estimate and measure the tone with Goertzel's algorithm over 441-sample windows stepped 44
 * samples apart. start must succeed first; span queries wait until the recording passes their end.
 */
#include "ToneListener.h"

#include "ProcessClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <numbers>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int SampleRate = 44100;
constexpr qint64 WindowSamples = SampleRate / 100;  // 10 ms
constexpr qint64 HopSamples = SampleRate / 1000;    // 1 ms
// An onset needs more than four times this, 0.012 of full scale.
constexpr double NoiseAmplitude = 0.003;

double samplesToMilliseconds(qint64 samples)
{
    return double(samples) * 1000.0 / SampleRate;
}

void sleepMilliseconds(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace

ToneListener::ToneListener() = default;

ToneListener::~ToneListener()
{
    m_stop = true;
    if (m_parec > 0) {
        // parec's exit closes the pipe's only write end, so the reader's blocked read returns and
        // the join below cannot hang.
        kill(m_parec, SIGTERM);
        waitpid(m_parec, nullptr, 0);
    }
    if (m_reader.joinable())
        m_reader.join();
    if (m_pipe >= 0)
        close(m_pipe);
}

// Mono at 44.1 kHz, the null output's own rate, and a small fragment so that blocks arrive
// every few milliseconds.
bool ToneListener::start()
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child the write end becomes standard output and both original ends are closed.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    const char *arguments[] = {"parec",          "--device=@DEFAULT_MONITOR@", "--format=s16le", "--rate=44100",
                               "--channels=1",   "--latency-msec=2",           "--raw",          nullptr};
    const int spawned = posix_spawnp(&m_parec, "parec", &actions, nullptr, const_cast<char **>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must close, or the reader would never see end of file.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        m_parec = -1;
        return false;
    }
    m_pipe = fds[0];
    m_reader = std::thread([this] { read(); });
    const double started = MonotonicMilliseconds();
    while (MonotonicMilliseconds() - started < 5000) {
        {
            std::lock_guard lock(m_mutex);
            // Ready once timing is set and over 4410 samples, 100 ms, have arrived; after 5 s
            // without that, false.
            if (m_timed && m_samples.size() > size_t(SampleRate / 10))
                return true;
        }
        sleepMilliseconds(10);
    }
    return false;
}

void ToneListener::read()
{
    std::vector<char> buffer(8192);
    std::vector<char> carry;
    while (!m_stop) {
        const ssize_t got = ::read(m_pipe, buffer.data(), buffer.size());
        if (got <= 0)
            return;
        const double arrived = MonotonicMilliseconds();
        carry.insert(carry.end(), buffer.begin(), buffer.begin() + got);
        // An odd trailing byte waits in carry for the next block: 8191 bytes give 4095 samples and
        // carry 1.
        const size_t whole = carry.size() / 2 * 2;
        std::lock_guard lock(m_mutex);
        for (size_t i = 0; i < whole; i += 2)
            m_samples.push_back(qint16(quint16(quint8(carry[i])) | quint16(quint8(carry[i + 1])) << 8));
        carry.erase(carry.begin(), carry.begin() + qsizetype(whole));
        // This block's arrival less the length of all samples so far: 4410 samples arriving at
        // 1000 ms put sample 0 at 900 ms; the minimum keeps the least delayed block.
        const double firstSample = arrived - samplesToMilliseconds(qint64(m_samples.size()));
        if (!m_timed || firstSample < m_firstSampleTime)
            m_firstSampleTime = firstSample;
        m_timed = true;
    }
}

double ToneListener::timeOfSample(qint64 index) const
{
    return m_firstSampleTime + samplesToMilliseconds(index);
}

qint64 ToneListener::sampleAt(double moment) const
{
    // Rounded to the nearest sample: 50 ms after sample 0 gives index 2205; moments before sample
    // 0 give negative indices.
    return qint64(std::llround((moment - m_firstSampleTime) * SampleRate / 1000.0));
}

// Goertzel's algorithm over one window: the tone's amplitude, as a share of full scale.
double ToneListener::amplitudeOfWindow(int hertz, qint64 first) const
{
    // A window not wholly inside the recording reads as silence.
    if (first < 0 || first + WindowSamples > qint64(m_samples.size()))
        return 0;
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * hertz / SampleRate);
    double previous = 0;
    double beforePrevious = 0;
    for (qint64 i = first; i < first + WindowSamples; ++i) {
        const double current = m_samples[size_t(i)] / 32768.0 + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    const double power = previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
    // Squared magnitude to amplitude: twice its root over the window length; max keeps a slightly
    // negative rounded power out of sqrt.
    return 2 * std::sqrt(std::max(power, 0.0)) / WindowSamples;
}

double ToneListener::amplitudeAt(int hertz, double moment) const
{
    std::lock_guard lock(m_mutex);
    // Centres the window on the moment: it starts 220 samples before it.
    return amplitudeOfWindow(hertz, sampleAt(moment) - WindowSamples / 2);
}

void ToneListener::waitUntilRecorded(double moment) const
{
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (timeOfSample(qint64(m_samples.size())) >= moment)
                return;
        }
        sleepMilliseconds(5);
    }
}

double ToneListener::onsetAfter(int hertz, double moment, double timeoutMilliseconds) const
{
    const double deadline = moment + timeoutMilliseconds;
    double heard = -1;
    // First anything above the noise, then the steady amplitude from after it.
    for (double scanned = moment; heard < 0 && scanned < deadline;) {
        // Scans only up to 20 ms before now, capped at the deadline; when that is not past what
        // was scanned, it sleeps 10 ms.
        const double until = std::min(MonotonicMilliseconds() - 20, deadline);
        if (until <= scanned) {
            sleepMilliseconds(10);
            continue;
        }
        std::lock_guard lock(m_mutex);
        const qint64 end = std::min(sampleAt(until), qint64(m_samples.size()) - WindowSamples);
        qint64 first = sampleAt(scanned);
        for (; first <= end; first += HopSamples) {
            if (amplitudeOfWindow(hertz, first) > NoiseAmplitude * 4) {
                heard = timeOfSample(first + WindowSamples / 2);
                break;
            }
        }
        scanned = timeOfSample(first);
    }
    if (heard < 0)
        return -1;
    // Half the median amplitude 100 to 300 ms after first hearing is the onset threshold.
    const double half = steadyAmplitude(hertz, heard + 100, heard + 300) / 2;
    std::lock_guard lock(m_mutex);
    // Rescans from the window centred on the moment; if no window reaches half, the first-heard
    // time stands.
    for (qint64 first = sampleAt(moment) - WindowSamples / 2; first < sampleAt(heard + 300); first += HopSamples) {
        if (amplitudeOfWindow(hertz, first) >= half)
            return timeOfSample(first + WindowSamples / 2);
    }
    return heard;
}

double ToneListener::steadyAmplitude(int hertz, double from, double to) const
{
    // 10 ms past the end, so the last centred window, reaching about 5 ms beyond it, is recorded.
    waitUntilRecorded(to + 10);
    std::lock_guard lock(m_mutex);
    std::vector<double> amplitudes;
    for (qint64 first = sampleAt(from) - WindowSamples / 2; first < sampleAt(to) - WindowSamples / 2; first += HopSamples)
        amplitudes.push_back(amplitudeOfWindow(hertz, first));
    if (amplitudes.empty())
        return 0;
    // Median by partial sort; for an even count the upper middle, index 100 of 200.
    std::nth_element(amplitudes.begin(), amplitudes.begin() + qsizetype(amplitudes.size() / 2), amplitudes.end());
    return amplitudes[amplitudes.size() / 2];
}

double ToneListener::lastHeardBetween(int hertz, double from, double to, double amplitude) const
{
    waitUntilRecorded(to + 10);
    std::lock_guard lock(m_mutex);
    double last = -1;
    for (qint64 first = sampleAt(from) - WindowSamples / 2; first <= sampleAt(to) - WindowSamples / 2;
         first += HopSamples) {
        if (amplitudeOfWindow(hertz, first) >= amplitude / 2)
            last = timeOfSample(first + WindowSamples / 2);
    }
    return last;
}

ToneListener::Gaps ToneListener::gapsBetween(int hertz, double from, double to, double amplitude,
                                             double minimumMilliseconds) const
{
    waitUntilRecorded(to + 10);
    std::lock_guard lock(m_mutex);
    Gaps gaps;
    double gapStart = -1;
    const auto closeGap = [&](double end) {
        const double length = end - gapStart;
        // Shorter dips are not counted: with a 20 ms minimum, quiet from 1000 to 1015 ms is
        // ignored.
        if (length >= minimumMilliseconds) {
            ++gaps.count;
            gaps.longestMilliseconds = std::max(gaps.longestMilliseconds, length);
        }
        gapStart = -1;
    };
    for (qint64 first = sampleAt(from) - WindowSamples / 2; first <= sampleAt(to) - WindowSamples / 2;
         first += HopSamples) {
        const double centre = timeOfSample(first + WindowSamples / 2);
        const bool quiet = amplitudeOfWindow(hertz, first) < amplitude / 2;
        // A gap runs from the centre of its first quiet window to that of the next loud one, or to
        // the end.
        if (quiet && gapStart < 0)
            gapStart = centre;
        else if (!quiet && gapStart >= 0)
            closeGap(centre);
    }
    if (gapStart >= 0)
        closeGap(timeOfSample(sampleAt(to)));
    return gaps;
}
