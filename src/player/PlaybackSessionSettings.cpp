/*
 * Keeps the session in step with the player's settings. followSettings applies each setting of
 * Followed once, then applies each later change as it comes. takeSetting hands every key to the
 * session's own setter, and AudioLanguages and SubtitleLanguages both set the two language lists
 * together.
 */
#include "PlaybackSession.h"

#include "PlayerSettings.h"

namespace {

// The settings the session plays by, in the order they are first taken.
constexpr Setting Followed[] = {ResumeLast, Levelling, Prefetch, TimeshiftMinutes, SubtitleLanguages, AudioDevice};

} // namespace

void PlaybackSession::followSettings(const PlayerSettings &settings, const QString &cacheFolder)
{
    // SubtitleLanguages alone stands for both language settings here, since takeSetting reads the
    // audio and subtitle lists together for either key.
    for (const Setting key : Followed) {
        // The engines' own choice of output needs no word.
        if (key != AudioDevice || !settings.text(AudioDevice).isEmpty())
            takeSetting(settings, key, cacheFolder);
    }
    // The lambda holds its own copy of cacheFolder, so a later timeshift change still uses the
    // folder given here.
    connect(&settings, &PlayerSettings::changed, this,
            [this, &settings, cacheFolder](Setting key) { takeSetting(settings, key, cacheFolder); });
}

void PlaybackSession::takeSetting(const PlayerSettings &settings, Setting key, const QString &cacheFolder)
{
    switch (key) {
    case ResumeLast:
        setResumeLast(settings.isOn(ResumeLast));
        break;
    case Levelling:
        setLevelling(settings.isOn(Levelling));
        break;
    case Prefetch:
        setKeepNextReady(settings.isOn(Prefetch));
        break;
    case TimeshiftMinutes:
        setTimeshift(settings.integer(TimeshiftMinutes), cacheFolder);
        break;
    case AudioDevice:
        setSoundOutput(settings.text(AudioDevice));
        break;
    case AudioLanguages:
    case SubtitleLanguages:
        setPreferredLanguages(settings.text(AudioLanguages), settings.text(SubtitleLanguages));
        break;
    // Keys the session does not play by are ignored.
    default:
        break;
    }
}
