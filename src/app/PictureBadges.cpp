/*
 * A child widget of the picture holds two labels side by side, inset from its top-left corner, all
 * hidden at first. Each show call sets its label's texts and visibility, then calls fit(). fit()
 * shows the container only while at least one label is shown, sizing it to them and raising it
 * above its siblings.
 */
#include "PictureBadges.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr int Inset = 8;

QLabel *badge(const char *name, const QString &colour, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Both badges share one style sheet, and only the background colour differs.
    label->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1; border-radius: 3px; padding: 1px 5px; "
                                        "font-weight: bold; }").arg(colour));
    label->hide();
    return label;
}

} // namespace

PictureBadges::PictureBadges(QWidget *picture)
    : QWidget(picture)
    , m_recording(badge("RecordingBadge", QStringLiteral("#c00000"), this))
    , m_sleep(badge("SleepBadge", QStringLiteral("rgba(0, 0, 0, 160)"), this))
{
    setObjectName(QStringLiteral("PictureBadges"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_recording);
    layout->addWidget(m_sleep);
    move(Inset, Inset);
    hide();
}

void PictureBadges::showRecording(const QString &folder)
{
    m_recording->setText(tr("\u25CF REC"));
    m_recording->setToolTip(tr("Recording into %1").arg(folder));
    m_recording->setAccessibleName(tr("Recording into %1").arg(folder));
    // The texts are set even for an empty folder: the visibility alone marks that recording is
    // off.
    m_recording->setVisible(!folder.isEmpty());
    fit();
}

void PictureBadges::showSleepLeft(int minutes)
{
    // %n picks the translation's plural form for minutes. A negative count still fills the texts,
    // but the label stays hidden.
    m_sleep->setText(tr("Sleep in %n min", nullptr, minutes));
    m_sleep->setToolTip(tr("The sleep timer stops the player in %n min", nullptr, minutes));
    m_sleep->setAccessibleName(m_sleep->toolTip());
    m_sleep->setVisible(minutes >= 0);
    fit();
}

void PictureBadges::fit()
{
    // isHidden() reads each label's own flag. isVisible() would be false for both while the
    // container itself is hidden, so the container could never reappear.
    const bool shown = !m_recording->isHidden() || !m_sleep->isHidden();
    if (shown) {
        adjustSize();
        // Raising keeps the badges above siblings made over the picture after them.
        raise();
    }
    setVisible(shown);
}
