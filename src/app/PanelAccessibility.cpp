/*
 * Registers one factory that Qt asks for an object's accessibility interface. panelInterface()
 * picks an interface by class name: custom ones for PictureButton, VolumeGauge and the player
 * panel's status label. For anything else it returns null and leaves the object to other
 * interfaces. Each interface reads and drives its widget through widget().
 */
#include "PanelAccessibility.h"

#include "PictureButton.h"
#include "VolumeGauge.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace {

class PictureButtonInterface : public QAccessibleWidget
{
public:
    explicit PictureButtonInterface(PictureButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    // The press action comes first, before the widget's own actions.
    QStringList actionNames() const override { return QStringList(pressAction()) + QAccessibleWidget::actionNames(); }

    void doAction(const QString &action) override
    {
        // widget() is always a PictureButton here, because panelInterface() makes this interface
        // only for that class name.
        if (action == pressAction())
            static_cast<PictureButton *>(widget())->press();
        else
            QAccessibleWidget::doAction(action);
    }
};

class VolumeGaugeInterface : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit VolumeGaugeInterface(VolumeGauge *gauge)
        : QAccessibleWidget(gauge, QAccessible::Slider)
    {
    }

    // Qt asks for the value interface through interface_cast. Without this answer, the inherited
    // value methods would never be found.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        // The value text is the gauge's progress as a plain number, e.g. "40".
        if (kind == QAccessible::Value)
            return QString::number(gauge().progress());
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return gauge().progress(); }
    // A screen reader's own slider keys set the volume as the gauge's keys do.
    void setCurrentValue(const QVariant &value) override { gauge().setProgress(value.toInt()); }
    // The range and step come from the gauge's own constants, so a reader's slider keys move it as
    // far as the gauge's keys do.
    QVariant maximumValue() const override { return VolumeGauge::MaxValue; }
    QVariant minimumValue() const override { return VolumeGauge::MinValue; }
    QVariant minimumStepSize() const override { return VolumeGauge::KeyStep; }

private:
    VolumeGauge &gauge() const { return *static_cast<VolumeGauge *>(widget()); }
};

// Its name is its text, as a label's is: the label says when it changes.
class StatusLineInterface : public QAccessibleWidget
{
public:
    explicit StatusLineInterface(QLabel *line)
        : QAccessibleWidget(line, QAccessible::StatusBar)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        // A name set with setAccessibleName wins, and only without one is the label's current text
        // used.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QLabel *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

bool isStatusLine(const QObject &object)
{
    // Only the QLabel named "Status" whose parent inherits PlayerPanel is taken, so any other
    // label keeps its usual interface.
    return object.objectName() == QLatin1String("Status") && object.parent() && object.parent()->inherits("PlayerPanel");
}

// className is compared exactly, and a name not listed yields null.
QAccessibleInterface *panelInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("QLabel") && isStatusLine(*object))
        return new StatusLineInterface(static_cast<QLabel *>(object));
    if (className == QLatin1String("PictureButton"))
        return new PictureButtonInterface(static_cast<PictureButton *>(object));
    if (className == QLatin1String("VolumeGauge"))
        return new VolumeGaugeInterface(static_cast<VolumeGauge *>(object));
    return nullptr;
}

} // namespace

void InstallPanelAccessibility()
{
    // A function-local static is initialised once, so later calls install nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(panelInterface);
        return true;
    }();
    Q_UNUSED(installed);
}
