#pragma once

#include <QtGlobal>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/types.h>

// Listens to what the sound server plays: records the monitor of its default output with
// parec and finds in it, on the monotonic clock, when a tone of a given frequency was heard.
// Every station of a measurement sends a tone of its own frequency, so the tone tells the
// stations apart.
//
// The time of a sample is taken from when its block arrived: the earliest arrival seen,
// less the length of the audio up to the sample, so that late deliveries do not move it.
class ToneListener
{
public:
    ToneListener();
    ~ToneListener();
    ToneListener(const ToneListener &) = delete;
    ToneListener &operator=(const ToneListener &) = delete;

    // False when parec could not start or delivers nothing.
    bool start();

    // The amplitude (0..1 of full scale) of the tone over the 10 ms around the moment.
    double amplitudeAt(int hertz, double moment) const;

    // When the tone became audible after the moment: the centre of the first 10 ms window at
    // which it reaches half its steady amplitude, the one it holds 100 to 300 ms later.
    // Waits for the sound until timeout after the moment; negative when it never came.
    double onsetAfter(int hertz, double moment, double timeoutMilliseconds) const;

    // The median amplitude of the tone between the two moments, once they are recorded.
    double steadyAmplitude(int hertz, double from, double to) const;

    // When the tone was last heard at half its amplitude between the two moments; negative
    // when not at all.
    double lastHeardBetween(int hertz, double from, double to, double amplitude) const;

    // Gaps in the tone between the two moments: how many windows of at least minimum
    // milliseconds it stayed below half the amplitude, and the longest of them.
    struct Gaps {
        int count = 0;
        double longestMilliseconds = 0;
    };
    Gaps gapsBetween(int hertz, double from, double to, double amplitude, double minimumMilliseconds) const;

    // Waits until the recording has reached the moment.
    void waitUntilRecorded(double moment) const;

private:
    void read();
    double timeOfSample(qint64 index) const;
    qint64 sampleAt(double moment) const;
    double amplitudeOfWindow(int hertz, qint64 first) const;

    pid_t m_parec = -1;
    int m_pipe = -1;
    std::thread m_reader;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<qint16> m_samples;
    double m_firstSampleTime = 0;  // monotonic milliseconds of sample 0
    bool m_timed = false;
};
