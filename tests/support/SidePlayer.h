#pragma once

#include "MpvEngine.h"
#include "TRealAudio.h"
#include "TWMP.h"

#include <QObject>
#include <QStringList>

#include <memory>

enum class Side { MediaPlayer, RealPlayer };

// One real engine with null outputs, driven through the adapter of one side of the player;
// it keeps every status text the adapter reported, each once in a row.
class SidePlayer : public QObject
{
public:
    explicit SidePlayer(Side side, MpvEngine::AudioOutput audio = MpvEngine::AudioOutput::Null)
        : engine(audio)
    {
        const auto record = [this] {
            const QString text = status();
            if (seen.isEmpty() || seen.last() != text)
                seen.append(text);
        };
        if (side == Side::MediaPlayer) {
            m_wmp = std::make_unique<TWMP>(engine);
            connect(m_wmp.get(), &TWMP::OnStatusChange, this, record);
        } else {
            m_real = std::make_unique<TRealAudio>(engine);
            connect(m_real.get(), &TRealAudio::OnStateChange, this, record);
            connect(m_real.get(), &TRealAudio::OnStatsInfoChange, this, record);
        }
    }

    void play(const QByteArray &link)
    {
        if (m_wmp) {
            m_wmp->setURL(link);
            m_wmp->play();
        } else {
            m_real->SetSource(link);
            m_real->DoPlay();
        }
    }
    void stop() { m_wmp ? m_wmp->stop() : m_real->DoStop(); }
    void setVolume(int percent) { m_wmp ? m_wmp->setVolume(percent) : m_real->SetVolume(percent); }
    void setMute(bool muted) { m_wmp ? m_wmp->setMute(muted) : m_real->SetMute(muted); }
    void setFit(bool fit)
    {
        if (m_wmp) {
            m_wmp->setStretchToFit(fit);
        } else {
            m_real->SetOwnSize(!fit);
            m_real->SetScaleToFit(fit);
        }
    }
    QString status() const { return m_wmp ? m_wmp->status() : m_real->GetStatusText(); }
    // The texts reported from the first time the given one was, that one included; empty when
    // it never was.
    QStringList seenSinceFirst(const QString &text) const
    {
        const qsizetype from = seen.indexOf(text);
        return from < 0 ? QStringList() : seen.mid(from);
    }

    MpvEngine engine;
    QStringList seen;

private:
    std::unique_ptr<TWMP> m_wmp;
    std::unique_ptr<TRealAudio> m_real;
};
