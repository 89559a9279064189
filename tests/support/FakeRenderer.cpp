/*
 * Plays a DLNA media renderer on the device side of the test network. A TCP server buffers each
 * HTTP request in an HttpRequestHead until the head and the whole body have come, then hands it
 * once to serve, which routes it to the description, a SOAP action or a GENA subscription. Actions
 * drive a small transport state (NO_MEDIA_PRESENT, STOPPED, TRANSITIONING, PLAYING) through
 * setState, which pushes a LastChange event to every subscriber; the DeviceFetch's signals move
 * the same state when sound arrives or the stream ends. A UDP socket on the SSDP port answers
 * M-SEARCH and sends NOTIFY, and m_gone silences every handler after vanish.
 */
#include "FakeRenderer.h"

#include "DeviceNetwork.h"
#include "DeviceXml.h"
#include "HttpRequestHead.h"
#include "SsdpMessage.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// Service types the description lists and action answers are namespaced with; serve picks one by
// the control path.
constexpr char AvTransportType[] = "urn:schemas-upnp-org:service:AVTransport:1";
constexpr char RenderingControlType[] = "urn:schemas-upnp-org:service:RenderingControl:1";
constexpr char ConnectionManagerType[] = "urn:schemas-upnp-org:service:ConnectionManager:1";

const QHostAddress SsdpGroup(QString::fromLatin1(Ssdp::MulticastGroup));

// Writes one complete HTTP/1.1 reply with a Content-Length from the body; extraHeaders must end
// each line in CRLF. disconnectFromHost closes only after the queued bytes are written, so each
// connection carries exactly one request and one reply.
void respond(QTcpSocket *socket, const QByteArray &status, const QByteArray &body = {},
             const QByteArray &extraHeaders = {})
{
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/xml; charset=\"utf-8\"\r\nContent-Length: "
                  + QByteArray::number(body.size()) + "\r\n" + extraHeaders + "Connection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}

QByteArray envelope(const QByteArray &content)
{
    return "<?xml version=\"1.0\"?>\r\n<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body>"
        + content + "</s:Body></s:Envelope>";
}

// A SOAP fault carrying a UPnP error code, such as 701 for Play with no URI set; callers send it
// with status 500.
QByteArray fault(int code)
{
    return envelope("<s:Fault><faultcode>s:Client</faultcode><faultstring>UPnPError</faultstring><detail>"
                    "<UPnPError xmlns=\"urn:schemas-upnp-org:control-1-0\"><errorCode>"
                    + QByteArray::number(code) + "</errorCode><errorDescription>Refused by the fake</errorDescription>"
                    "</UPnPError></detail></s:Fault>");
}

QByteArray escaped(const QString &text)
{
    return DeviceXml::escaped(text).toUtf8();
}

} // namespace

FakeRenderer::FakeRenderer(Options options, QObject *parent) : QObject(parent), m_options(std::move(options))
{
    DeviceNetwork::DeviceSide side;
    const QHostAddress address(QString::fromLatin1(DeviceNetwork::DeviceAddress));
    // Port 0 lets the system pick a free port; location reads it back with serverPort.
    if (!m_http.listen(address, 0))
        qFatal("FakeRenderer: cannot listen: %s", qPrintable(m_http.errorString()));
    connect(&m_http, &QTcpServer::newConnection, this, [this] {
        // Drains every pending connection, as one newConnection signal may stand for several.
        while (QTcpSocket *socket = m_http.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // Per-connection parsing state lives in shared pointers the readyRead lambda captures,
            // so it lasts exactly as long as that lambda.
            auto head = std::make_shared<HttpRequestHead>();
            auto served = std::make_shared<bool>(false);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, head, served] {
                // served keeps later data on the same connection from being served a second time.
                if (m_gone || *served)
                    return;
                head->add(socket->readAll());
                // Waits until the head is complete and at least Content-Length bytes of body have
                // come; a POST split over two segments is served on the second readyRead.
                if (head->state() != HttpRequestHead::State::Complete || head->rest().size() < head->contentLength())
                    return;
                *served = true;
                // The body is cut to Content-Length, clamped at zero so a negative length gives an
                // empty body.
                serve(socket, head->method(), head->target(), head->header("CALLBACK"),
                      head->rest().first(qMax<qint64>(0, head->contentLength())));
            });
        }
    });
    // ShareAddress and ReuseAddressHint let other sockets on this host bind the same SSDP port
    // too.
    if (!m_ssdp.bind(QHostAddress::AnyIPv4, Ssdp::Port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        qFatal("FakeRenderer: cannot bind the SSDP port: %s", qPrintable(m_ssdp.errorString()));
    // Group membership and outgoing multicast are both tied to the device-side card, so searches
    // are heard and NOTIFY leaves there.
    const QNetworkInterface card = QNetworkInterface::interfaceFromName(QString::fromLatin1(DeviceNetwork::DeviceCard));
    m_ssdp.joinMulticastGroup(SsdpGroup, card);
    m_ssdp.setMulticastInterface(card);
    connect(&m_ssdp, &QUdpSocket::readyRead, this, &FakeRenderer::readSsdp);
    // Only a Play in progress turns into PLAYING when sound arrives.
    connect(&m_fetch, &DeviceFetch::soundArrived, this, [this] {
        if (m_state == QLatin1String("TRANSITIONING"))
            setState(QStringLiteral("PLAYING"));
    });
    // Ending while PLAYING is a normal stop; ending before any sound came is reported as STOPPED
    // with ERROR_OCCURRED.
    connect(&m_fetch, &DeviceFetch::ended, this, [this] {
        if (m_state == QLatin1String("PLAYING"))
            setState(QStringLiteral("STOPPED"));
        else if (m_state == QLatin1String("TRANSITIONING"))
            setState(QStringLiteral("STOPPED"), QStringLiteral("ERROR_OCCURRED"));
    });
}

// The connections tell this fake nothing more while it is half gone.
FakeRenderer::~FakeRenderer()
{
    // Accepted sockets are children of m_http, so they outlive this body until m_http itself is
    // destroyed.
    for (QTcpSocket *socket : m_http.findChildren<QTcpSocket *>())
        socket->disconnect(this);
}

QByteArray FakeRenderer::location() const
{
    return "http://" + QByteArray(DeviceNetwork::DeviceAddress) + ':' + QByteArray::number(m_http.serverPort())
        + "/description.xml";
}

void FakeRenderer::readSsdp()
{
    // Every pending datagram is read, also while gone or not answering, so none stays queued.
    while (m_ssdp.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_ssdp.receiveDatagram();
        const QByteArray data = datagram.data();
        if (m_gone || !data.startsWith("M-SEARCH"))
            continue;
        // Every M-SEARCH counts, including those left unanswered below.
        ++m_searchesHeard;
        // Answers only a search for the MediaRenderer type or ssdp:all; a search for any other
        // type is heard but ignored.
        if (!m_options.answersSearch || !(data.contains(Ssdp::MediaRendererType) || data.contains("ssdp:all")))
            continue;
        const QByteArray answer = "HTTP/1.1 200 OK\r\nCACHE-CONTROL: max-age=" + QByteArray::number(m_options.maxAgeSeconds)
            + "\r\nEXT:\r\nLOCATION: " + location() + "\r\nSERVER: Linux/6 UPnP/1.0 FakeRenderer/1.0\r\nST: "
            + Ssdp::MediaRendererType + "\r\nUSN: " + m_options.udn + "::" + Ssdp::MediaRendererType + "\r\n\r\n";
        // The answer is unicast to the searcher's address and port, not to the group.
        m_ssdp.writeDatagram(answer, datagram.senderAddress(), quint16(datagram.senderPort()));
    }
}

void FakeRenderer::sendNotify(const QByteArray &nts)
{
    QByteArray message = "NOTIFY * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nNT: " + QByteArray(Ssdp::MediaRendererType)
        + "\r\nNTS: " + nts + "\r\nUSN: " + m_options.udn + "::" + Ssdp::MediaRendererType + "\r\n";
    // Only ssdp:alive carries CACHE-CONTROL, LOCATION and SERVER; ssdp:byebye has just NT, NTS and
    // USN.
    if (nts == "ssdp:alive")
        message += "CACHE-CONTROL: max-age=" + QByteArray::number(m_options.maxAgeSeconds) + "\r\nLOCATION: " + location()
            + "\r\nSERVER: Linux/6 UPnP/1.0 FakeRenderer/1.0\r\n";
    message += "\r\n";
    m_ssdp.writeDatagram(message, SsdpGroup, Ssdp::Port);
}

void FakeRenderer::announceAlive()
{
    sendNotify("ssdp:alive");
}

void FakeRenderer::announceByeBye()
{
    sendNotify("ssdp:byebye");
}

void FakeRenderer::stopByItself()
{
    m_fetch.stop();
    // Unlike dropStreamSilently, the STOPPED state reaches every subscriber as an event.
    setState(QStringLiteral("STOPPED"));
}

void FakeRenderer::dropStreamSilently()
{
    // The transport state is not touched here.
    m_fetch.stop();
}

void FakeRenderer::vanish()
{
    // m_gone is set first so handlers still reached during the teardown below do nothing.
    m_gone = true;
    m_fetch.stop();
    m_http.close();
    m_ssdp.close();
    // abort drops each open connection at once without writing what is queued.
    for (QTcpSocket *socket : m_http.findChildren<QTcpSocket *>())
        socket->abort();
}

void FakeRenderer::serve(QTcpSocket *socket, const QByteArray &method, const QByteArray &target,
                         const QByteArray &callback, const QByteArray &body)
{
    // Routing is by exact method and path; any other target, including the SCPD links the
    // description lists, gets 404.
    if (method == "GET" && target == "/description.xml") {
        serveDescription(socket);
    } else if (method == "POST" && target == "/AVTransport/control") {
        serveAction(socket, AvTransportType, body);
    } else if (method == "POST" && target == "/RenderingControl/control") {
        serveAction(socket, RenderingControlType, body);
    } else if (method == "POST" && target == "/ConnectionManager/control") {
        serveAction(socket, ConnectionManagerType, body);
    } else if (method == "SUBSCRIBE" && m_options.offersEvents && target.endsWith("/events") && !callback.isEmpty()) {
        // SIDs follow the list size, so the first is uuid:subscription-1, and numbering starts
        // over after an UNSUBSCRIBE empties the list.
        const QByteArray sid = "uuid:subscription-" + QByteArray::number(m_subscriptions.size() + 1);
        m_subscriptions.append({sid, callback.mid(1, callback.size() - 2), 0});
        respond(socket, "200 OK", {}, "SID: " + sid + "\r\nTIMEOUT: Second-1800\r\n");
        // The first event tells the whole state, right after the answer, as devices do.
        QTimer::singleShot(0, this, [this, sid] {
            // The lookup by SID runs when the timer fires, so a subscription removed meanwhile
            // gets no first event.
            for (Subscription &subscription : m_subscriptions) {
                if (subscription.sid == sid)
                    sendEvent(subscription);
            }
        });
    } else if (method == "SUBSCRIBE" && m_options.offersEvents) {
        // Any other SUBSCRIBE, such as a renewal without CALLBACK, gets a fixed SID and timeout
        // and leaves the list as it is.
        respond(socket, "200 OK", {}, "SID: uuid:renewed\r\nTIMEOUT: Second-1800\r\n");
    } else if (method == "UNSUBSCRIBE") {
        // Any UNSUBSCRIBE, whatever its SID and whether events are offered, ends every
        // subscription.
        m_subscriptions.clear();
        respond(socket, "200 OK");
    } else {
        respond(socket, "404 Not Found");
    }
}

QByteArray FakeRenderer::description() const
{
    // The friendly name is escaped so any name gives well-formed XML; the Entities fault swaps
    // this escaped text for an entity reference.
    return "<?xml version=\"1.0\"?>\r\n<root xmlns=\"urn:schemas-upnp-org:device-1-0\"><specVersion><major>1</major>"
           "<minor>0</minor></specVersion><device><deviceType>urn:schemas-upnp-org:device:MediaRenderer:1</deviceType>"
           "<friendlyName>" + escaped(m_options.name) + "</friendlyName><manufacturer>Quillo tests</manufacturer>"
           "<modelName>Fake Renderer</modelName><UDN>" + m_options.udn + "</UDN><serviceList>"
           "<service><serviceType>" + AvTransportType + "</serviceType><serviceId>urn:upnp-org:serviceId:AVTransport</serviceId>"
           "<SCPDURL>/AVTransport/scpd.xml</SCPDURL><controlURL>/AVTransport/control</controlURL>"
           "<eventSubURL>/AVTransport/events</eventSubURL></service>"
           "<service><serviceType>" + RenderingControlType + "</serviceType><serviceId>urn:upnp-org:serviceId:RenderingControl</serviceId>"
           "<SCPDURL>/RenderingControl/scpd.xml</SCPDURL><controlURL>RenderingControl/control</controlURL>"
           "<eventSubURL>RenderingControl/events</eventSubURL></service>"
           "<service><serviceType>" + ConnectionManagerType + "</serviceType><serviceId>urn:upnp-org:serviceId:ConnectionManager</serviceId>"
           "<SCPDURL>/ConnectionManager/scpd.xml</SCPDURL><controlURL>/ConnectionManager/control</controlURL>"
           "<eventSubURL>/ConnectionManager/events</eventSubURL></service>"
           "</serviceList></device></root>\r\n";
}

void FakeRenderer::serveDescription(QTcpSocket *socket)
{
    // Counted before the fault is chosen, so requests answered with a broken description count
    // too.
    ++m_descriptionRequests;
    switch (m_options.descriptionFault) {
    case DescriptionFault::None:
        respond(socket, "200 OK", description());
        return;
    case DescriptionFault::Huge: {
        QByteArray huge = description();
        // A whole padding element before manufacturer keeps the document well-formed; only its 4
        // MiB size is at fault.
        huge.insert(huge.indexOf("<manufacturer>"), "<padding>" + QByteArray(4 * 1024 * 1024, 'x') + "</padding>");
        respond(socket, "200 OK", huge);
        return;
    }
    case DescriptionFault::Endless: {
        // HTTP/1.0 with no Content-Length means the body ends only when the connection closes,
        // which this side never does.
        socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<root><device><friendlyName>");
        auto *more = new QTimer(socket);
        connect(more, &QTimer::timeout, socket, [socket] {
            // Every millisecond another 64 KiB goes out, but only while fewer than 256 KiB wait
            // unsent, so a client that stops reading does not make this process grow without
            // bound.
            if (socket->bytesToWrite() < 256 * 1024)
                socket->write(QByteArray(64 * 1024, 'x'));
        });
        more->start(1);
        return;
    }
    case DescriptionFault::Entities: {
        // Entity a holds ten characters and each of b through j holds ten references to the one
        // before, so j stands for ten to the tenth characters, about ten gigabytes.
        QByteArray laughs = "<?xml version=\"1.0\"?>\r\n<!DOCTYPE root [<!ENTITY a \"aaaaaaaaaa\">";
        for (char level = 'b'; level <= 'j'; ++level) {
            const QByteArray previous = QByteArray("&") + char(level - 1) + ';';
            laughs += QByteArray("<!ENTITY ") + level + " \"" + previous.repeated(10) + "\">";
        }
        // The description's own prolog is cut at the root element so the DOCTYPE comes first, and
        // the friendly name becomes the reference to j.
        laughs += "]>" + description().sliced(description().indexOf("<root")).replace(escaped(m_options.name), "&j;");
        respond(socket, "200 OK", laughs);
        return;
    }
    case DescriptionFault::Malformed:
        // The cut falls 20 bytes into the text starting at <serviceList>: its 13 characters plus 7
        // of the next tag, ending inside it.
        respond(socket, "200 OK", description().first(description().indexOf("<serviceList>") + 20));
        return;
    }
}

void FakeRenderer::serveAction(QTcpSocket *socket, const QByteArray &serviceType, const QByteArray &body)
{
    // A body that does not parse, or a Body without a child element, gets fault 401 before
    // anything is recorded.
    const std::optional<XmlElement> request = DeviceXml::read(body);
    const XmlElement *requestBody = request ? request->child(u"Body") : nullptr;
    if (!requestBody || requestBody->children.empty()) {
        respond(socket, "500 Internal Server Error", fault(401));
        return;
    }
    // The first child of Body is the call; each of its child elements becomes an argument by name,
    // a repeated name keeping the last.
    const XmlElement &call = requestBody->children.front();
    const QByteArray action = call.name.toUtf8();
    QHash<QString, QString> arguments;
    for (const XmlElement &argument : call.children)
        arguments.insert(argument.name, argument.text);
    // Every action is logged in order; argumentsOf keeps only the latest arguments per action
    // name.
    m_actions.append(action);
    m_arguments.insert(action, arguments);
    // m_actionsOpen counts actions taken but not yet answered; its peak is what mostActionsAtOnce
    // reports.
    m_mostActionsAtOnce = std::max(m_mostActionsAtOnce, ++m_actionsOpen);
    // The action takes effect only when this timer fires; with the socket as context, a connection
    // gone before then gets no answer.
    QTimer::singleShot(m_options.actionAnswerDelayMs, socket, [this, socket, serviceType, action, arguments] {
        --m_actionsOpen;
        int code = 0;
        const QByteArray values = performAction(action, arguments, code);
        if (code != 0) {
            respond(socket, "500 Internal Server Error", fault(code));
            return;
        }
        // Values go in an element named after the action in the service's namespace, as
        // u:GetVolumeResponse for GetVolume.
        respond(socket, "200 OK",
                envelope("<u:" + action + "Response xmlns:u=\"" + serviceType + "\">" + values + "</u:" + action + "Response>"));
    });
}

QByteArray FakeRenderer::performAction(const QByteArray &action, const QHash<QString, QString> &arguments, int &fault)
{
    // Either fails with setUriFault and changes nothing, or stops any stream and leaves STOPPED
    // with the new URI.
    if (action == "SetAVTransportURI") {
        if (m_options.setUriFault != 0) {
            fault = m_options.setUriFault;
            return {};
        }
        m_fetch.stop();
        m_uri = arguments.value(QStringLiteral("CurrentURI"));
        setState(QStringLiteral("STOPPED"));
        return {};
    }
    if (action == "Play") {
        if (m_uri.isEmpty()) {
            fault = 701;
            return {};
        }
        // standby claims PLAYING without fetching, so no soundArrived or ended will move the
        // state.
        if (m_options.standby) {
            setState(QStringLiteral("PLAYING"));
            return {};
        }
        setState(QStringLiteral("TRANSITIONING"));
        m_fetch.start(m_uri.toUtf8());
        return {};
    }
    if (action == "Stop") {
        m_fetch.stop();
        // Stop with nothing loaded leaves NO_MEDIA_PRESENT.
        if (m_state != QLatin1String("NO_MEDIA_PRESENT"))
            setState(QStringLiteral("STOPPED"));
        return {};
    }
    if (action == "GetTransportInfo") {
        // Once PLAYING was ever set, this reports PLAYING and OK whatever the state is; events
        // still carry the real one.
        const bool stale = m_options.staleTransportInfo && m_played;
        return "<CurrentTransportState>" + (stale ? QByteArray("PLAYING") : m_state.toUtf8())
            + "</CurrentTransportState><CurrentTransportStatus>" + (stale ? QByteArray("OK") : m_status.toUtf8())
            + "</CurrentTransportStatus><CurrentSpeed>1</CurrentSpeed>";
    }
    if (action == "SetVolume") {
        // A missing or non-numeric DesiredVolume gives 0, as toInt does.
        m_volume = arguments.value(QStringLiteral("DesiredVolume")).toInt();
        return {};
    }
    if (action == "GetVolume")
        return "<CurrentVolume>" + QByteArray::number(m_volume) + "</CurrentVolume>";
    if (action == "SetMute") {
        // Only the exact text 1 mutes; true or any other value unmutes.
        m_muted = arguments.value(QStringLiteral("DesiredMute")) == QLatin1String("1");
        return {};
    }
    if (action == "GetMute")
        return "<CurrentMute>" + QByteArray(m_muted ? "1" : "0") + "</CurrentMute>";
    if (action == "GetProtocolInfo") {
        // The default types give
        // http-get:*:audio/mpeg:*,http-get:*:audio/aac:*,http-get:*:audio/aacp:* as the sink list.
        QByteArrayList sink;
        for (const QByteArray &type : m_options.sinkTypes)
            sink.append("http-get:*:" + type + ":*");
        return "<Source></Source><Sink>" + sink.join(',') + "</Sink>";
    }
    fault = 401;
    return {};
}

void FakeRenderer::setState(const QString &state, const QString &status)
{
    // An unchanged state and status sends no event, so two Stops in a row produce one STOPPED
    // event.
    if (state == m_state && status == m_status)
        return;
    m_state = state;
    m_status = status;
    // m_played stays true once PLAYING was set; staleTransportInfo depends on it.
    m_played = m_played || state == QLatin1String("PLAYING");
    for (Subscription &subscription : m_subscriptions)
        sendEvent(subscription);
}

void FakeRenderer::sendEvent(Subscription &subscription)
{
    if (m_gone)
        return;
    // The state goes into a LastChange document that is itself escaped as text inside the property
    // set.
    const QString change = QStringLiteral("<Event xmlns=\"urn:schemas-upnp-org:metadata-1-0/AVT/\"><InstanceID val=\"0\">"
                                          "<TransportState val=\"%1\"/><TransportStatus val=\"%2\"/></InstanceID></Event>")
                               .arg(m_state, m_status);
    const QByteArray body = "<?xml version=\"1.0\"?>\r\n<e:propertyset xmlns:e=\"urn:schemas-upnp-org:event-1-0\">"
                            "<e:property><LastChange>" + escaped(change) + "</LastChange></e:property></e:propertyset>";
    const QUrl callback = QUrl::fromEncoded(subscription.callback);
    // The callback's path and authority become the request line and HOST; SEQ starts at 0 per
    // subscription and rises by one per event.
    const QByteArray request = "NOTIFY " + callback.path().toUtf8() + " HTTP/1.1\r\nHOST: " + callback.authority().toUtf8()
        + "\r\nCONTENT-TYPE: text/xml; charset=\"utf-8\"\r\nNT: upnp:event\r\nNTS: upnp:propchange\r\nSID: " + subscription.sid
        + "\r\nSEQ: " + QByteArray::number(subscription.sequence++) + "\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
    // Each event gets its own connection, deleted on disconnect or error; the request is written
    // only once connected.
    auto *socket = new QTcpSocket(this);
    connect(socket, &QTcpSocket::connected, socket, [socket, request] { socket->write(request); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::errorOccurred, socket, &QObject::deleteLater);
    DeviceNetwork::DeviceSide side;
    // Bound to the device address so the NOTIFY comes from the renderer's side; port 80 is used
    // when the callback names none.
    socket->bind(QHostAddress(QString::fromLatin1(DeviceNetwork::DeviceAddress)));
    socket->connectToHost(callback.host(), quint16(callback.port(80)));
    // Counts events sent off, not delivered: a connection that fails still counts.
    ++m_eventsSent;
}
