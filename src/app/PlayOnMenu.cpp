/*
 * Builds a menu with one exclusive action group: "This computer", then one checkable action per
 * cast device, placed before a separator that serves as the insertion anchor. Each opening asks
 * CastPlayback to search for devices. Each devicesChanged or choiceChanged signal rebuilds the
 * device actions and their checks from the cast's current list and choice. The address dialog is
 * made once and reused, and its accepted text goes to CastPlayback::addByAddress.
 */
#include "PlayOnMenu.h"

#include "CastPlayback.h"
#include "PlaybackSession.h"

#include <QActionGroup>
#include <QInputDialog>

PlayOnMenu::PlayOnMenu(PlaybackSession &session, QWidget *parent)
    : QMenu(tr("Play on"), parent)
    , m_session(session)
    , m_places(new QActionGroup(this))
{
    // The menu and its menu action share the name "PlayOn1".
    setObjectName(QStringLiteral("PlayOn1"));
    menuAction()->setObjectName(QStringLiteral("PlayOn1"));
    m_thisComputer = addAction(tr("This computer"), &session, &PlaybackSession::playHere);
    m_thisComputer->setObjectName(QStringLiteral("ThisComputer1"));
    m_thisComputer->setCheckable(true);
    m_thisComputer->setChecked(true);
    // A QActionGroup is exclusive by default, so checking a device unchecks this computer and the
    // other devices.
    m_places->addAction(m_thisComputer);
    m_devicesEnd = addSeparator();
    addAction(tr("Add a device by address..."), this, &PlayOnMenu::askForAddress)
        ->setObjectName(QStringLiteral("AddDevice1"));

    CastPlayback &cast = session.cast();
    connect(this, &QMenu::aboutToShow, &cast, &CastPlayback::searchDevices);
    connect(&cast, &CastPlayback::devicesChanged, this, &PlayOnMenu::refill);
    connect(&cast, &CastPlayback::choiceChanged, this, &PlayOnMenu::refill);
}

// The devices stand between this computer and the separator, by name.
void PlayOnMenu::refill()
{
    // The action chosen may be the one telling: it goes once its signal has returned.
    for (QAction *action : m_places->actions()) {
        // "This computer" is the only permanent member of the group.
        if (action == m_thisComputer)
            continue;
        m_places->removeAction(action);
        removeAction(action);
        action->deleteLater();
    }
    const CastPlayback &cast = m_session.cast();
    for (const CastDevice &device : cast.devices()) {
        auto *action = new QAction(device.name, this);
        action->setObjectName(QStringLiteral("PlayOnDevice"));
        action->setData(device.id);
        action->setCheckable(true);
        // Only the device whose id equals the cast's chosen id is checked. If that id is not in
        // the list, no device is checked.
        action->setChecked(device.id == cast.chosenId());
        // The id is captured by value, so the action keeps playing on its own device even after
        // the list changes.
        connect(action, &QAction::triggered, &m_session, [this, id = device.id] { m_session.playOn(id); });
        m_places->addAction(action);
        // Each action goes just before the separator, so the devices keep the order in which
        // cast.devices() lists them.
        insertAction(m_devicesEnd, action);
    }
    // This computer is checked only while the cast has no chosen device.
    m_thisComputer->setChecked(!cast.isChosen());
}

void PlayOnMenu::askForAddress()
{
    if (!m_addressDialog) {
        m_addressDialog = new QInputDialog(parentWidget());
        m_addressDialog->setObjectName(QStringLiteral("AddDeviceDialog"));
        m_addressDialog->setWindowTitle(tr("Add a device by address"));
        m_addressDialog->setLabelText(
            tr("A renderer's description link (http://192.168.1.20:49152/description.xml)\n"
               "or a Chromecast's address (192.168.1.30):"));
        connect(m_addressDialog, &QInputDialog::textValueSelected, &m_session.cast(), &CastPlayback::addByAddress);
    }
    // The field is cleared on each opening, so a previous address does not show.
    m_addressDialog->setTextValue({});
    // open() returns at once, and the accepted text arrives later through textValueSelected.
    m_addressDialog->open();
}
