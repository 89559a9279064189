<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutBox</name>
    <message>
        <source>About Quillo Vela</source>
        <translation>Über Quillo Vela</translation>
    </message>
    <message>
        <source>&lt;p&gt;A player for internet TV, radio and camera streams.&lt;/p&gt;&lt;p&gt;Licence: GPL-3.0-or-later.&lt;/p&gt;&lt;p&gt;Built with Qt %1, libmpv, libcurl and OpenSSL.&lt;/p&gt;&lt;p&gt;Find stations searches the radio-browser community radio directory and the TV lists of iptv-org.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Ein Player für Internet-TV-, Radio- und Kamera-Streams.&lt;/p&gt;&lt;p&gt;Lizenz: GPL-3.0-or-later.&lt;/p&gt;&lt;p&gt;Erstellt mit Qt %1, libmpv, libcurl und OpenSSL.&lt;/p&gt;&lt;p&gt;„Sender suchen“ durchsucht das Community-Radioverzeichnis radio-browser und die TV-Listen von iptv-org.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>AsxPlaylist</name>
    <message>
        <source>the entry has no REF link</source>
        <translation>der Eintrag hat keinen REF-Link</translation>
    </message>
    <message>
        <source>the entry breaks a line inside its link</source>
        <translation>der Eintrag hat einen Zeilenumbruch in seinem Link</translation>
    </message>
</context>
<context>
    <name>BoundedXmlReader</name>
    <message>
        <source>a name was expected</source>
        <translation>ein Name wurde erwartet</translation>
    </message>
    <message>
        <source>a name is longer than %1 bytes</source>
        <translation>ein Name ist länger als %1 Bytes</translation>
    </message>
    <message>
        <source>the guide ends early</source>
        <translation>der Programmführer endet vorzeitig</translation>
    </message>
    <message>
        <source>&apos;%1&apos; was expected</source>
        <translation>„%1“ wurde erwartet</translation>
    </message>
    <message>
        <source>there is text after the root element</source>
        <translation>nach dem Wurzelelement steht Text</translation>
    </message>
    <message>
        <source>there is text before the root element</source>
        <translation>vor dem Wurzelelement steht Text</translation>
    </message>
    <message>
        <source>the guide has no root element</source>
        <translation>der Programmführer hat kein Wurzelelement</translation>
    </message>
    <message>
        <source>the XML declaration is not well-formed</source>
        <translation>die XML-Deklaration ist nicht wohlgeformt</translation>
    </message>
    <message>
        <source>XML version %1 is not read</source>
        <translation>XML-Version %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1 is not an encoding name</source>
        <translation>%1 ist kein Name einer Zeichenkodierung</translation>
    </message>
    <message>
        <source>the XML declaration has no version</source>
        <translation>die XML-Deklaration nennt keine Version</translation>
    </message>
    <message>
        <source>the encoding %1 is not known</source>
        <translation>die Zeichenkodierung %1 ist unbekannt</translation>
    </message>
    <message>
        <source>a CDATA section stands outside the root element</source>
        <translation>ein CDATA-Abschnitt steht außerhalb des Wurzelelements</translation>
    </message>
    <message>
        <source>there is a second root element</source>
        <translation>es gibt ein zweites Wurzelelement</translation>
    </message>
    <message>
        <source>&apos;&gt;&apos; was expected after &apos;/&apos;</source>
        <translation>nach „/“ wurde „&gt;“ erwartet</translation>
    </message>
    <message>
        <source>a space was expected before an attribute</source>
        <translation>vor einem Attribut wurde ein Leerzeichen erwartet</translation>
    </message>
    <message>
        <source>a tag has more than %1 attributes</source>
        <translation>ein Tag hat mehr als %1 Attribute</translation>
    </message>
    <message>
        <source>the attribute %1 is given twice</source>
        <translation>das Attribut %1 ist doppelt angegeben</translation>
    </message>
    <message>
        <source>elements are nested more than %1 deep</source>
        <translation>Elemente sind mehr als %1 Ebenen tief verschachtelt</translation>
    </message>
    <message>
        <source>the end tag %1 does not match its start tag</source>
        <translation>das End-Tag %1 passt nicht zu seinem Start-Tag</translation>
    </message>
    <message>
        <source>an attribute value is not quoted</source>
        <translation>ein Attributwert steht nicht in Anführungszeichen</translation>
    </message>
    <message>
        <source>an attribute value holds &apos;&lt;&apos;</source>
        <translation>ein Attributwert enthält „&lt;“</translation>
    </message>
    <message>
        <source>the guide holds a character that XML does not allow</source>
        <translation>der Programmführer enthält ein Zeichen, das XML nicht erlaubt</translation>
    </message>
    <message>
        <source>a character reference is not valid</source>
        <translation>eine Zeichenreferenz ist ungültig</translation>
    </message>
    <message>
        <source>an &apos;&amp;&apos; begins no reference</source>
        <translation>ein „&amp;“ leitet keine Referenz ein</translation>
    </message>
    <message>
        <source>the entity %1 is not declared</source>
        <translation>die Entität %1 ist nicht deklariert</translation>
    </message>
    <message>
        <source>a text holds &apos;]]&gt;&apos;</source>
        <translation>ein Text enthält „]]&gt;“</translation>
    </message>
    <message>
        <source>a comment holds &apos;--&apos;</source>
        <translation>ein Kommentar enthält „--“</translation>
    </message>
    <message>
        <source>the XML declaration stands elsewhere than at the start</source>
        <translation>die XML-Deklaration steht nicht am Anfang</translation>
    </message>
    <message>
        <source>a space was expected after a processing instruction&apos;s target</source>
        <translation>nach dem Ziel einer Verarbeitungsanweisung wurde ein Leerzeichen erwartet</translation>
    </message>
    <message>
        <source>a quoted literal was expected</source>
        <translation>ein Literal in Anführungszeichen wurde erwartet</translation>
    </message>
    <message>
        <source>a document type stands elsewhere than before the root element</source>
        <translation>eine Dokumenttypdeklaration steht nicht vor dem Wurzelelement</translation>
    </message>
    <message>
        <source>a space was expected after DOCTYPE</source>
        <translation>nach DOCTYPE wurde ein Leerzeichen erwartet</translation>
    </message>
    <message>
        <source>a space was expected in the document type</source>
        <translation>in der Dokumenttypdeklaration wurde ein Leerzeichen erwartet</translation>
    </message>
    <message>
        <source>a public document type names no file</source>
        <translation>ein öffentlicher Dokumenttyp nennt keine Datei</translation>
    </message>
    <message>
        <source>entities are declared</source>
        <translation>es werden Entitäten deklariert</translation>
    </message>
    <message>
        <source>the document type holds something that XML does not allow</source>
        <translation>die Dokumenttypdeklaration enthält etwas, das XML nicht erlaubt</translation>
    </message>
</context>
<context>
    <name>ButtonFaces</name>
    <message>
        <source>NEXT</source>
        <extracomment>The short caption painted on the player&apos;s button that selects the next station.</extracomment>
        <translation>NEXT</translation>
    </message>
    <message>
        <source>PREV</source>
        <extracomment>The short caption painted on the player&apos;s button that selects the previous station.</extracomment>
        <translation>PREV</translation>
    </message>
</context>
<context>
    <name>CastChannel</name>
    <message>
        <source>the device stopped answering</source>
        <translation>das Gerät antwortet nicht mehr</translation>
    </message>
    <message>
        <source>the device did not answer</source>
        <translation>das Gerät hat nicht geantwortet</translation>
    </message>
    <message>
        <source>the connection to the device broke: %1</source>
        <translation>die Verbindung zum Gerät ist abgebrochen: %1</translation>
    </message>
    <message>
        <source>the device could not be reached: %1</source>
        <translation>das Gerät ist nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>the device sent something that is no Cast message</source>
        <translation>das Gerät hat etwas gesendet, das keine Cast-Nachricht ist</translation>
    </message>
</context>
<context>
    <name>CastDiscovery</name>
    <message>
        <source>the device answered HTTP %1</source>
        <translation>das Gerät antwortete mit HTTP %1</translation>
    </message>
    <message>
        <source>no media renderer is described there</source>
        <translation>dort ist kein Medien-Renderer beschrieben</translation>
    </message>
    <message>
        <source>the description link must name the device by its IPv4 address</source>
        <translation>der Beschreibungslink muss das Gerät mit seiner IPv4-Adresse nennen</translation>
    </message>
    <message>
        <source>give a renderer&apos;s description link, or a Cast device&apos;s IPv4 address</source>
        <translation>geben Sie den Beschreibungslink eines Renderers oder die IPv4-Adresse eines Cast-Geräts an</translation>
    </message>
    <message>
        <source>no Cast device answered at %1</source>
        <translation>unter %1 hat kein Cast-Gerät geantwortet</translation>
    </message>
</context>
<context>
    <name>CastPlayback</name>
    <message>
        <source>The device &quot;%1&quot; cannot be added: %2</source>
        <translation>Das Gerät „%1“ kann nicht hinzugefügt werden: %2</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Verbindung zu %1 wird hergestellt...</translation>
    </message>
    <message>
        <source>Playing on %1</source>
        <translation>Wiedergabe auf %1</translation>
    </message>
</context>
<context>
    <name>CastRelay</name>
    <message>
        <source>the player could not serve the station on %1: %2</source>
        <translation>der Player konnte den Sender nicht auf %1 bereitstellen: %2</translation>
    </message>
    <message>
        <source>the station could not be reached: %1</source>
        <translation>der Sender ist nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>the station&apos;s stream stopped</source>
        <translation>der Stream des Senders ist abgebrochen</translation>
    </message>
    <message>
        <source>the station&apos;s stream came back in another format</source>
        <translation>der Stream des Senders kam in einem anderen Format zurück</translation>
    </message>
    <message>
        <source>the station sends an HLS stream, which the player cannot pass on</source>
        <translation>der Sender sendet einen HLS-Stream, den der Player nicht weitergeben kann</translation>
    </message>
    <message>
        <source>the station&apos;s link leads to no live stream</source>
        <translation>der Link des Senders führt zu keinem Live-Stream</translation>
    </message>
    <message>
        <source>the station&apos;s playlists lead on too far</source>
        <translation>die Wiedergabelisten des Senders verweisen zu oft weiter</translation>
    </message>
    <message>
        <source>the station&apos;s playlist could not be fetched: %1</source>
        <translation>die Wiedergabeliste des Senders konnte nicht abgerufen werden: %1</translation>
    </message>
    <message>
        <source>the station&apos;s playlist names no stream</source>
        <translation>die Wiedergabeliste des Senders nennt keinen Stream</translation>
    </message>
</context>
<context>
    <name>CastTarget</name>
    <message>
        <source>the device stopped fetching the station</source>
        <translation>das Gerät ruft den Sender nicht mehr ab</translation>
    </message>
    <message>
        <source>the device has left the network</source>
        <translation>das Gerät hat das Netzwerk verlassen</translation>
    </message>
    <message>
        <source>the device did not start playing</source>
        <translation>das Gerät hat die Wiedergabe nicht begonnen</translation>
    </message>
    <message>
        <source>the device took the station but never fetched it; it may be in standby</source>
        <translation>das Gerät hat den Sender angenommen, aber nie abgerufen; vielleicht ist es im Standby</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>CatalogueUpdate</name>
    <message>
        <source>You use version %1 on your computer.<byte value="xd"/>You may download new station list - version %2 from %3.<byte value="xd"/>Do You want to download it now?</source>
        <translation>Sie verwenden auf Ihrem Computer Version %1.</translation>
    </message>
    <message>
        <source>NEW STATIONS LIST FOUND</source>
        <translation>NEUE SENDERLISTE GEFUNDEN</translation>
    </message>
    <message>
        <source>Status: Downloading new stations list. Please wait!</source>
        <translation>Status: Neue Senderliste wird heruntergeladen. Bitte warten!</translation>
    </message>
    <message>
        <source>Read error!</source>
        <translation>Lesefehler!</translation>
    </message>
    <message>
        <source>Write error!</source>
        <translation>Schreibfehler!</translation>
    </message>
    <message>
        <source>Write error! The stations list on this computer may be incomplete.<byte value="xd"/>The download will be offered again at the next start.</source>
        <translation>Schreibfehler! Die Senderliste auf diesem Computer ist möglicherweise unvollständig.</translation>
    </message>
    <message>
        <source>Status: Download NOT completed... Error.</source>
        <translation>Status: Download NICHT abgeschlossen... Fehler.</translation>
    </message>
    <message>
        <source>Stations list download has failed. Please try again later.</source>
        <translation>Der Download der Senderliste ist fehlgeschlagen. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>Status: Download completed. Please restart to apply changes.</source>
        <translation>Status: Download abgeschlossen. Bitte starten Sie das Programm neu, um die Änderungen zu übernehmen.</translation>
    </message>
    <message>
        <source>Download completed! Application will now close!<byte value="xd"/>Please restart. Thank You and have a nice entertainment.</source>
        <translation>Download abgeschlossen! Das Programm wird jetzt beendet!</translation>
    </message>
    <message>
        <source>Update failed: the server did not send a station list.</source>
        <translation>Aktualisierung fehlgeschlagen: Der Server hat keine Senderliste gesendet.</translation>
    </message>
    <message>
        <source>Update check failed: </source>
        <translation>Suche nach Aktualisierungen fehlgeschlagen: </translation>
    </message>
</context>
<context>
    <name>CatchupLink</name>
    <message>
        <source>The archive link cannot be made: &quot;%1&quot; is not %2.</source>
        <translation>Der Archivlink kann nicht gebildet werden: „%1“ ist kein %2.</translation>
    </message>
    <message>
        <source>a Flussonic stream link (.../mpegts or .../NAME.m3u8)</source>
        <translation>Flussonic-Stream-Link (.../mpegts oder .../NAME.m3u8)</translation>
    </message>
    <message>
        <source>an Xtream Codes stream link (http://host/user/password/ID)</source>
        <translation>Xtream-Codes-Stream-Link (http://host/user/password/ID)</translation>
    </message>
    <message>
        <source>The channel&apos;s list gives no template for its archive links (catchup-source).</source>
        <translation>Die Kanalliste enthält keine Vorlage für die Archivlinks des Kanals (catchup-source).</translation>
    </message>
    <message>
        <source>This channel has no archive.</source>
        <translation>Dieser Kanal hat kein Archiv.</translation>
    </message>
    <message>
        <source>The archive link&apos;s template holds &quot;%1&quot;, which the player does not know.</source>
        <translation>Die Vorlage des Archivlinks enthält „%1“, das der Player nicht kennt.</translation>
    </message>
    <message>
        <source>The guide gives no catch-up id for this programme, which its archive link needs.</source>
        <translation>Der Programmführer nennt für diese Sendung keine Catch-up-ID, die ihr Archivlink aber braucht.</translation>
    </message>
    <message>
        <source>The guide gives this programme no length.</source>
        <translation>Der Programmführer nennt für diese Sendung keine Dauer.</translation>
    </message>
    <message>
        <source>This programme has not begun yet.</source>
        <translation>Diese Sendung hat noch nicht begonnen.</translation>
    </message>
    <message numerus="yes">
        <source>This programme is older than the channel&apos;s archive, which keeps %n day(s).</source>
        <translation>
            <numerusform>Diese Sendung ist älter als das Archiv des Kanals, das %n Tag aufbewahrt.</numerusform>
            <numerusform>Diese Sendung ist älter als das Archiv des Kanals, das %n Tage aufbewahrt.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ChromecastTarget</name>
    <message>
        <source>the device could not start its media player</source>
        <translation>das Gerät konnte seinen Mediaplayer nicht starten</translation>
    </message>
    <message>
        <source>the device&apos;s media player was closed</source>
        <translation>der Mediaplayer des Geräts wurde geschlossen</translation>
    </message>
    <message>
        <source>the device could not load the station</source>
        <translation>das Gerät konnte den Sender nicht laden</translation>
    </message>
    <message>
        <source>the device refused the station (%1)</source>
        <translation>das Gerät hat den Sender abgelehnt (%1)</translation>
    </message>
    <message>
        <source>the device went on to another application</source>
        <translation>das Gerät ist zu einer anderen Anwendung gewechselt</translation>
    </message>
    <message>
        <source>the device stopped playing</source>
        <translation>das Gerät hat die Wiedergabe beendet</translation>
    </message>
    <message>
        <source>the device could not go on playing the station</source>
        <translation>das Gerät konnte den Sender nicht weiter abspielen</translation>
    </message>
    <message>
        <source>the device could not play the station</source>
        <translation>das Gerät konnte den Sender nicht abspielen</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage: quillo [OPTION]
   or: quillo LINK|FILE...

Quillo Vela plays internet TV, internet radio and web-camera streams. Pick a station
in the playlist window and watch or listen in the player window; minimised, the
player goes on from the tray.

Given a LINK or a FILE, it plays the first one at once (the others are passed over):
  a stream link: http, https, mms, mmsh, rtsp, rtmp, icy and icyx (played as http);
  a media file, as a path or a file:// link;
  a playlist (.m3u, .m3u8, .pls, .xspf, .asx, .ram), local or a link: its first
  entry plays under the entry&apos;s title. A linked playlist is fetched first (at most
  1 MiB, within 10 s); an .m3u8 of an HLS stream plays as that stream.
While a player runs, a second quillo hands it the link over the session bus and
exits; without a link, it brings the running player up.

Options:
  -h, --help       print this help and exit
      --version    print the version and exit
      --language CODE
                   speak the language CODE names (pl, de or en) instead of the
                   desktop&apos;s or the one chosen in Preferences

Keys, in the player window and in the playlist window:
</source>
        <translation>Aufruf: quillo [OPTION]
   oder: quillo LINK|DATEI...

Quillo Vela spielt Internet-TV, Internetradio und Webcam-Streams. Wählen Sie einen
Sender im Fenster der Wiedergabeliste und sehen oder hören Sie ihn im Player-Fenster;
minimiert spielt der Player im Infobereich der Leiste weiter.

Mit einem LINK oder einer DATEI spielt er sofort den ersten davon ab (die übrigen
werden übergangen):
  einen Stream-Link: http, https, mms, mmsh, rtsp, rtmp, icy und icyx (als http);
  eine Mediendatei, als Pfad oder als file://-Link;
  eine Wiedergabeliste (.m3u, .m3u8, .pls, .xspf, .asx, .ram), lokal oder als Link:
  ihr erster Eintrag läuft unter seinem Titel. Eine verlinkte Liste wird zuerst
  abgerufen (höchstens 1 MiB, innerhalb von 10 s); eine .m3u8 eines HLS-Streams
  läuft als dieser Stream.
Läuft bereits ein Player, übergibt ihm ein zweites quillo den Link über den
Sitzungsbus und beendet sich; ohne Link holt es den laufenden Player nach vorn.

Optionen:
  -h, --help       diese Hilfe anzeigen und beenden
      --version    die Version anzeigen und beenden
      --language CODE
                   die Sprache CODE (pl, de oder en) verwenden statt der des
                   Desktops oder der in den Einstellungen gewählten

Tasten, im Player-Fenster und im Fenster der Wiedergabeliste:
</translation>
    </message>
    <message>
        <source>
Files:
  The station lists, the favourites and the settings file quillo.ini are kept in
  the program&apos;s own folder when it is a portable folder (it can be written and
  holds a catalogue), otherwise in $XDG_DATA_HOME/quillo-vela (by default
  ~/.local/share/quillo-vela). The titles that played are kept there in history.txt.
  Recordings go to the music folder&apos;s &quot;Quillo Vela&quot; folder (~/Music/Quillo Vela),
  or to the folder that RecordFolder names in quillo.ini, a folder for each station.

Pause and rewind: a live station&apos;s last TimeshiftMinutes (60 by default, 0 for
  none; in quillo.ini and Preferences) are kept while it plays, the newest in
  memory, the rest in a file of the cache folder removed when the station changes.
  P pauses and resumes, J and L move 10 s back and forward, Shift+L goes back to live.

Keep the next station ready (tray and player menu, Preferences; Prefetch=1 in
  quillo.ini) switches to the station that Next or Previous would pick at once:
  while a station plays, that one is connected to as well. It costs one more
  stream&apos;s bandwidth while it is on, and the station counts it as a listener.

The desktop&apos;s media controls, media keys and playerctl reach the running player
as quillo_vela (MPRIS).
</source>
        <translation>
Dateien:
  Die Senderlisten, die Favoriten und die Einstellungsdatei quillo.ini liegen im
  Ordner des Programms, wenn dieser ein portabler Ordner ist (beschreibbar und mit
  einem Katalog), sonst in $XDG_DATA_HOME/quillo-vela (standardmäßig
  ~/.local/share/quillo-vela). Die gespielten Titel stehen dort in history.txt.
  Aufnahmen kommen in den Ordner „Quillo Vela“ des Musikordners (~/Music/Quillo Vela)
  oder in den Ordner, den RecordFolder in quillo.ini nennt, je Sender ein Ordner.

Pause und Zurückspulen: Von einem Live-Sender werden während der Wiedergabe die
  letzten TimeshiftMinutes Minuten aufbewahrt (standardmäßig 60, 0 für keine; in
  quillo.ini und den Einstellungen), die neuesten im Arbeitsspeicher, der Rest in
  einer Datei im Cache-Ordner, die beim Senderwechsel gelöscht wird.
  P pausiert und setzt fort, J und L springen 10 s zurück und vor, Shift+L geht
  zurück zu Live.

Nächsten Sender bereithalten (Menü im Infobereich und im Player, Einstellungen;
  Prefetch=1 in quillo.ini) schaltet sofort auf den Sender um, den Weiter oder
  Zurück wählen würde: Während ein Sender läuft, wird auch mit diesem verbunden.
  Das kostet, solange es eingeschaltet ist, die Bandbreite eines weiteren Streams,
  und dieser Sender zählt es als Hörer.

Die Mediensteuerung des Desktops, Medientasten und playerctl erreichen den
laufenden Player als quillo_vela (MPRIS).
</translation>
    </message>
</context>
<context>
    <name>DataDirectoryLock</name>
    <message>
        <source>This folder cannot be written</source>
        <translation>In diesen Ordner kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>The disk is full</source>
        <translation>Der Datenträger ist voll</translation>
    </message>
    <message>
        <source>Another player uses this folder</source>
        <translation>Ein anderer Player verwendet diesen Ordner</translation>
    </message>
</context>
<context>
    <name>DeviceRequest</name>
    <message>
        <source>the device&apos;s answer was too long</source>
        <translation>die Antwort des Geräts war zu lang</translation>
    </message>
    <message>
        <source>the device did not answer within %1 s</source>
        <translation>das Gerät hat nicht innerhalb von %1 s geantwortet</translation>
    </message>
</context>
<context>
    <name>FavouriteStations</name>
    <message>
        <source>%1 stations added, %2 already in your favorites, %3 entries not read</source>
        <translation>Hinzugefügte Sender: %1, bereits in Ihren Favoriten: %2, nicht gelesene Einträge: %3</translation>
    </message>
</context>
<context>
    <name>FavouritesStore</name>
    <message>
        <source>  Status: Station has been added to favourites.</source>
        <translation>  Status: Der Sender wurde zu den Favoriten hinzugefügt.</translation>
    </message>
    <message>
        <source>Unable to write the favorites!</source>
        <translation>Die Favoriten können nicht gespeichert werden!</translation>
    </message>
    <message>
        <source>%1 is already in your favorites.</source>
        <translation>%1 ist bereits in Ihren Favoriten.</translation>
    </message>
    <message>
        <source>%1 changed.</source>
        <translation>%1 geändert.</translation>
    </message>
    <message>
        <source>%1 is back in your favorites.</source>
        <translation>%1 ist wieder in Ihren Favoriten.</translation>
    </message>
    <message>
        <source>Unable to write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Favorites exported to %1</source>
        <translation>Favoriten nach %1 exportiert</translation>
    </message>
    <message>
        <source>%1: the favorites were not changed.</source>
        <translation>%1: Die Favoriten wurden nicht geändert.</translation>
    </message>
    <message>
        <source>The favorites were not changed.</source>
        <translation>Die Favoriten wurden nicht geändert.</translation>
    </message>
    <message>
        <source>A line break in the name or link: the favorites were not changed.</source>
        <translation>Zeilenumbruch im Namen oder Link: Die Favoriten wurden nicht geändert.</translation>
    </message>
</context>
<context>
    <name>FindStationsWindow</name>
    <message>
        <source>Find stations</source>
        <translation>Sender suchen</translation>
    </message>
    <message>
        <source>Radio</source>
        <translation>Radio</translation>
    </message>
    <message>
        <source>TV</source>
        <translation>TV</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Verzeichnisse</translation>
    </message>
</context>
<context>
    <name>GuideDownload</name>
    <message>
        <source>the guide could not be written to %1</source>
        <translation>der Programmführer konnte nicht nach %1 geschrieben werden</translation>
    </message>
    <message>
        <source>the guide is larger than %1 MiB</source>
        <translation>der Programmführer ist größer als %1 MiB</translation>
    </message>
    <message>
        <source>the guide does not fit in the guide cache (%1 MiB in all)</source>
        <translation>der Programmführer passt nicht in den Programmführer-Cache (insgesamt %1 MiB)</translation>
    </message>
    <message>
        <source>the answer is not an XMLTV guide</source>
        <translation>die Antwort ist kein XMLTV-Programmführer</translation>
    </message>
    <message>
        <source>the guide came slower than %1 bytes a second</source>
        <translation>der Programmführer kam langsamer als %1 Bytes pro Sekunde</translation>
    </message>
    <message>
        <source>no transfer could be made</source>
        <translation>es konnte keine Übertragung stattfinden</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>the guide did not come whole within %1 s</source>
        <translation>der Programmführer kam nicht innerhalb von %1 s vollständig an</translation>
    </message>
</context>
<context>
    <name>GuideGrid</name>
    <message>
        <source>Programmes</source>
        <translation>Sendungen</translation>
    </message>
    <message>
        <source>A row per channel. Up and Down: channels; Left and Right: programmes; Enter: play</source>
        <translation>Eine Zeile pro Kanal. Auf und Ab: Kanäle; Links und Rechts: Sendungen; Eingabe: abspielen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanäle</translation>
    </message>
    <message>
        <source>%1, no programme</source>
        <translation>%1, keine Sendung</translation>
    </message>
    <message>
        <source>%1, %2, %3 to %4</source>
        <extracomment>A cell of the guide read aloud: channel, programme, its start and end times.</extracomment>
        <translation>%1, %2, %3 bis %4</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Wird abgespielt</translation>
    </message>
    <message>
        <source>To be recorded</source>
        <translation>Aufnahme geplant</translation>
    </message>
    <message>
        <source>Reminder set</source>
        <translation>Erinnerung gesetzt</translation>
    </message>
    <message>
        <source>Can be replayed</source>
        <translation>Kann erneut abgespielt werden</translation>
    </message>
</context>
<context>
    <name>GuideReader</name>
    <message>
        <source>the guide declares entities, which are not read</source>
        <translation>der Programmführer deklariert Entitäten, die nicht gelesen werden</translation>
    </message>
    <message>
        <source>the guide is not well-formed XML (line %1: %2)</source>
        <translation>der Programmführer ist kein wohlgeformtes XML (Zeile %1: %2)</translation>
    </message>
    <message>
        <source>the programmes of your channels take more than %1 MiB; the rest is left out</source>
        <translation>die Sendungen Ihrer Kanäle belegen mehr als %1 MiB; der Rest wird ausgelassen</translation>
    </message>
    <message>
        <source>the guide holds more than %1 programmes for your channels; the rest is left out</source>
        <translation>der Programmführer enthält mehr als %1 Sendungen für Ihre Kanäle; der Rest wird ausgelassen</translation>
    </message>
</context>
<context>
    <name>GuideRefresh</name>
    <message>
        <source>The guide cache folder %1 cannot be written: the guides are read, but not kept for the next start</source>
        <translation>In den Cache-Ordner der Programmführer %1 kann nicht geschrieben werden: Die Programmführer werden gelesen, aber nicht für den nächsten Start aufbewahrt</translation>
    </message>
    <message>
        <source>The guide %1 could not be fetched: %2</source>
        <translation>Der Programmführer %1 konnte nicht abgerufen werden: %2</translation>
    </message>
    <message>
        <source>The guide %1 that came does not read, and the last good one is kept: %2</source>
        <translation>Der empfangene Programmführer %1 ist nicht lesbar, der letzte gute bleibt erhalten: %2</translation>
    </message>
    <message>
        <source>The guide %1 could not be written to %2</source>
        <translation>Der Programmführer %1 konnte nicht nach %2 geschrieben werden</translation>
    </message>
    <message>
        <source>The guide %1 could not be read: %2</source>
        <translation>Der Programmführer %1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The guide %1 was read in part: %2</source>
        <translation>Der Programmführer %1 wurde nur teilweise gelesen: %2</translation>
    </message>
</context>
<context>
    <name>GuideWindow</name>
    <message>
        <source>TV guide</source>
        <translation>Programmführer</translation>
    </message>
    <message>
        <source>Search channels</source>
        <translation>Kanäle suchen</translation>
    </message>
    <message>
        <source>Home: on now. T: tonight. Enter: play the channel, or a past programme (⟲) from the archive; Shift+Enter: the programme on now from its start. R: record the programme (again: cancel). Shift+R: remind me when it starts.</source>
        <translation>Pos1: läuft jetzt. T: heute Abend. Eingabe: den Kanal abspielen oder eine vergangene Sendung (⟲) aus dem Archiv; Umschalt+Eingabe: die laufende Sendung von Anfang an. R: die Sendung aufnehmen (nochmals: aufheben). Umschalt+R: bei Beginn erinnern.</translation>
    </message>
    <message>
        <source>Recording scheduled</source>
        <translation>Aufnahme geplant</translation>
    </message>
    <message>
        <source>Reminder set</source>
        <translation>Erinnerung gesetzt</translation>
    </message>
    <message>
        <source>Enter: replay it from the archive</source>
        <translation>Eingabe: aus dem Archiv erneut abspielen</translation>
    </message>
    <message>
        <source>Shift+Enter: watch it from the start</source>
        <translation>Umschalt+Eingabe: von Anfang an ansehen</translation>
    </message>
    <message>
        <source>The programme selected</source>
        <translation>Die gewählte Sendung</translation>
    </message>
</context>
<context>
    <name>HttpTransfer</name>
    <message>
        <source>the address or a header cannot be sent</source>
        <translation>die Adresse oder ein Header kann nicht gesendet werden</translation>
    </message>
    <message>
        <source>the answer is larger than %1 bytes</source>
        <translation>die Antwort ist größer als %1 Bytes</translation>
    </message>
    <message>
        <source>the answer was empty</source>
        <translation>die Antwort war leer</translation>
    </message>
    <message>
        <source>the answer was incomplete</source>
        <translation>die Antwort war unvollständig</translation>
    </message>
    <message>
        <source>the redirect to a plain-text or non-web address was refused</source>
        <translation>die Weiterleitung an eine unverschlüsselte oder eine Nicht-Web-Adresse wurde abgelehnt</translation>
    </message>
</context>
<context>
    <name>JsonFields</name>
    <message>
        <source>entry %1: &quot;%2&quot; %3</source>
        <extracomment>%2 is a field&apos;s name as the directory writes it, %3 what is wrong with it (&quot;is missing&quot;).</extracomment>
        <translation>Eintrag %1: Feld „%2“ %3</translation>
    </message>
    <message>
        <source>is not a text</source>
        <translation>ist kein Text</translation>
    </message>
    <message>
        <source>is too long</source>
        <translation>ist zu lang</translation>
    </message>
    <message>
        <source>is missing</source>
        <translation>fehlt</translation>
    </message>
    <message>
        <source>is not a number</source>
        <translation>ist keine Zahl</translation>
    </message>
    <message>
        <source>is out of range</source>
        <translation>liegt außerhalb des zulässigen Bereichs</translation>
    </message>
    <message>
        <source>is not a list</source>
        <translation>ist keine Liste</translation>
    </message>
    <message>
        <source>holds something other than texts</source>
        <translation>enthält etwas anderes als Texte</translation>
    </message>
</context>
<context>
    <name>JsonList</name>
    <message>
        <source>the answer is larger than %1 bytes</source>
        <translation>die Antwort ist größer als %1 Bytes</translation>
    </message>
    <message>
        <source>the answer is not a list of stations</source>
        <translation>die Antwort ist keine Senderliste</translation>
    </message>
    <message>
        <source>entry %1 is not a station</source>
        <translation>Eintrag %1 ist kein Sender</translation>
    </message>
    <message>
        <source>not a list</source>
        <translation>keine Liste</translation>
    </message>
    <message>
        <source>entry %1 is not an object</source>
        <translation>Eintrag %1 ist kein Objekt</translation>
    </message>
</context>
<context>
    <name>JsonScanner</name>
    <message>
        <source>the answer is not valid JSON (%1 at byte %2)</source>
        <translation>die Antwort ist kein gültiges JSON (%1 bei Byte %2)</translation>
    </message>
    <message>
        <source>unexpected end</source>
        <translation>unerwartetes Ende</translation>
    </message>
    <message>
        <source>no value begins here</source>
        <translation>hier beginnt kein Wert</translation>
    </message>
    <message>
        <source>no array begins here</source>
        <translation>hier beginnt kein Array</translation>
    </message>
    <message>
        <source>no object begins here</source>
        <translation>hier beginnt kein Objekt</translation>
    </message>
    <message>
        <source>the answer is nested deeper than %1 levels</source>
        <translation>die Antwort ist tiefer als %1 Ebenen verschachtelt</translation>
    </message>
    <message>
        <source>a comma or the end is missing</source>
        <translation>ein Komma oder das Ende fehlt</translation>
    </message>
    <message>
        <source>a member&apos;s name is missing</source>
        <translation>der Name eines Felds fehlt</translation>
    </message>
    <message>
        <source>a colon is missing</source>
        <translation>ein Doppelpunkt fehlt</translation>
    </message>
    <message>
        <source>more follows the value</source>
        <translation>nach dem Wert folgt noch etwas</translation>
    </message>
    <message>
        <source>a text without its end</source>
        <translation>ein Text ohne Ende</translation>
    </message>
    <message>
        <source>a \u escape without four hex digits</source>
        <translation>eine \u-Sequenz ohne vier Hexadezimalziffern</translation>
    </message>
    <message>
        <source>an unknown escape</source>
        <translation>eine unbekannte Escape-Sequenz</translation>
    </message>
    <message>
        <source>a control character in a text</source>
        <translation>ein Steuerzeichen in einem Text</translation>
    </message>
    <message>
        <source>invalid UTF-8</source>
        <translation>ungültiges UTF-8</translation>
    </message>
    <message>
        <source>a number without digits</source>
        <translation>eine Zahl ohne Ziffern</translation>
    </message>
    <message>
        <source>a number without digits after its point</source>
        <translation>eine Zahl ohne Ziffern nach dem Komma</translation>
    </message>
    <message>
        <source>a number without digits in its exponent</source>
        <translation>eine Zahl ohne Ziffern im Exponenten</translation>
    </message>
</context>
<context>
    <name>LiveTransfer</name>
    <message>
        <source>Cannot open a connection</source>
        <translation>Es kann keine Verbindung geöffnet werden</translation>
    </message>
    <message>
        <source>The station sent nothing for %1 s</source>
        <translation>Der Sender hat %1 s lang nichts gesendet</translation>
    </message>
    <message>
        <source>The station did not answer within %1 s</source>
        <translation>Der Sender hat nicht innerhalb von %1 s geantwortet</translation>
    </message>
    <message>
        <source>The station&apos;s answer has over %1 KiB of headers</source>
        <translation>Die Antwort des Senders hat über %1 KiB Header</translation>
    </message>
    <message>
        <source>The station sent no stream</source>
        <translation>Der Sender hat keinen Stream gesendet</translation>
    </message>
</context>
<context>
    <name>M3uPlaylist</name>
    <message>
        <source>no link follows this #EXTINF line</source>
        <translation>auf diese #EXTINF-Zeile folgt kein Link</translation>
    </message>
</context>
<context>
    <name>MpvCore</name>
    <message>
        <source>Media engine: libmpv could not be started</source>
        <translation>Wiedergabe-Engine: libmpv konnte nicht gestartet werden</translation>
    </message>
</context>
<context>
    <name>MpvEngine</name>
    <message>
        <source>Cannot play: </source>
        <translation>Wiedergabe nicht möglich: </translation>
    </message>
    <message>
        <source>Playback failed: </source>
        <translation>Wiedergabe fehlgeschlagen: </translation>
    </message>
    <message>
        <source>the sound output could not be opened (%1)</source>
        <translation>die Tonausgabe konnte nicht geöffnet werden (%1)</translation>
    </message>
    <message>
        <source>The station ended its stream.</source>
        <translation>Der Sender hat seinen Stream beendet.</translation>
    </message>
    <message>
        <source>The playlist holds no stream link</source>
        <translation>Die Wiedergabeliste enthält keinen Stream-Link</translation>
    </message>
</context>
<context>
    <name>MpvLibrary</name>
    <message>
        <source>The media engine (libmpv) could not be loaded: %1</source>
        <translation>Die Wiedergabe-Engine (libmpv) konnte nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>it has no function %1</source>
        <translation>ihr fehlt die Funktion %1</translation>
    </message>
    <message>
        <source>Media engine: %1 failed (%2)</source>
        <translation>Wiedergabe-Engine: %1 ist fehlgeschlagen (%2)</translation>
    </message>
</context>
<context>
    <name>OpenedListPage</name>
    <message>
        <source>Add to favorites</source>
        <translation>Zu Favoriten hinzufügen</translation>
    </message>
    <message>
        <source>Add all to favorites</source>
        <translation>Alle zu Favoriten hinzufügen</translation>
    </message>
</context>
<context>
    <name>OutsideLink</name>
    <message>
        <source>%1 is not a media or playlist file.</source>
        <translation>%1 ist keine Medien- oder Wiedergabelistendatei.</translation>
    </message>
    <message>
        <source>The link is empty.</source>
        <translation>Der Link ist leer.</translation>
    </message>
    <message>
        <source>The link holds control characters.</source>
        <translation>Der Link enthält Steuerzeichen.</translation>
    </message>
    <message>
        <source>Quillo Vela does not play %1: links.</source>
        <translation>Quillo Vela spielt keine %1:-Links ab.</translation>
    </message>
    <message>
        <source>The file link names no file on this computer.</source>
        <translation>Der Dateilink nennt keine Datei auf diesem Computer.</translation>
    </message>
    <message>
        <source>The link names no server.</source>
        <translation>Der Link nennt keinen Server.</translation>
    </message>
</context>
<context>
    <name>PictureBadges</name>
    <message>
        <source>● REC</source>
        <translation>● REC</translation>
    </message>
    <message>
        <source>Recording into %1</source>
        <translation>Aufnahme in %1</translation>
    </message>
    <message numerus="yes">
        <source>Sleep in %n min</source>
        <translation>
            <numerusform>Aus in %n min</numerusform>
            <numerusform>Aus in %n min</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The sleep timer stops the player in %n min</source>
        <translation>
            <numerusform>Der Sleep-Timer stoppt den Player in %n min</numerusform>
            <numerusform>Der Sleep-Timer stoppt den Player in %n min</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlayOnMenu</name>
    <message>
        <source>Play on</source>
        <translation>Abspielen auf</translation>
    </message>
    <message>
        <source>This computer</source>
        <translation>Dieser Computer</translation>
    </message>
    <message>
        <source>Add a device by address...</source>
        <translation>Gerät über Adresse hinzufügen...</translation>
    </message>
    <message>
        <source>Add a device by address</source>
        <translation>Gerät über Adresse hinzufügen</translation>
    </message>
    <message>
        <source>A renderer&apos;s description link (http://192.168.1.20:49152/description.xml)
or a Chromecast&apos;s address (192.168.1.30):</source>
        <translation>Beschreibungslink eines Renderers (http://192.168.1.20:49152/description.xml)
oder Adresse eines Chromecasts (192.168.1.30):</translation>
    </message>
</context>
<context>
    <name>PlaybackSession</name>
    <message>
        <source> Status: Stopped.</source>
        <translation> Status: Gestoppt.</translation>
    </message>
    <message>
        <source>Playing on %1</source>
        <translation>Wiedergabe auf %1</translation>
    </message>
    <message>
        <source>Even out loudness is off: a station&apos;s own loudness changes only with it on.</source>
        <translation>„Lautstärke angleichen“ ist aus: Die eigene Lautstärke eines Senders ändert sich nur, wenn es eingeschaltet ist.</translation>
    </message>
    <message>
        <source>This station %1 dB louder: %2 dB in all</source>
        <translation>Dieser Sender %1 dB lauter: insgesamt %2 dB</translation>
    </message>
    <message>
        <source>This station %1 dB quieter: %2 dB in all</source>
        <translation>Dieser Sender %1 dB leiser: insgesamt %2 dB</translation>
    </message>
    <message>
        <source>Fetching the playlist...</source>
        <translation>Wiedergabeliste wird abgerufen...</translation>
    </message>
    <message>
        <source>The playlist holds no station that Quillo Vela plays.</source>
        <translation>Die Wiedergabeliste enthält keinen Sender, den Quillo Vela abspielen kann.</translation>
    </message>
    <message>
        <source>%1 cannot be replayed: %2</source>
        <translation>%1 kann nicht erneut abgespielt werden: %2</translation>
    </message>
    <message>
        <source>The sound output &quot;%1&quot; is not there: the default one plays.</source>
        <translation>Die Tonausgabe „%1“ ist nicht vorhanden: Die Standardausgabe wird verwendet.</translation>
    </message>
    <message>
        <source>Select...</source>
        <translation>Sender auswählen...</translation>
    </message>
</context>
<context>
    <name>PlaybackStatus</name>
    <message>
        <source>Paused</source>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Verbinden...</translation>
    </message>
    <message>
        <source>Buffering %1%</source>
        <translation>Puffern %1%</translation>
    </message>
    <message>
        <source>Playing without sound: </source>
        <translation>Wiedergabe ohne Ton: </translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Playing - </source>
        <translation>Wiedergabe - </translation>
    </message>
    <message>
        <source>Reconnecting in %1 s...</source>
        <translation>Neue Verbindung in %1 s...</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Gestoppt</translation>
    </message>
</context>
<context>
    <name>PlayerApplication</name>
    <message>
        <source>  Status: Please select station You wish to add.</source>
        <translation>  Status: Bitte wählen Sie den Sender, den Sie hinzufügen möchten.</translation>
    </message>
    <message>
        <source>  Status: Files are missing! Please reinstall!</source>
        <translation>  Status: Dateien fehlen! Bitte neu installieren!</translation>
    </message>
    <message>
        <source>: nothing will be saved.</source>
        <translation>: Es wird nichts gespeichert.</translation>
    </message>
    <message>
        <source>  Status: Database loaded.</source>
        <translation>  Status: Datenbank geladen.</translation>
    </message>
    <message>
        <source>Unable to read %1! Defaults used.</source>
        <translation>%1 kann nicht gelesen werden! Standardwerte werden verwendet.</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>PlayerExtras</name>
    <message>
        <source>Record</source>
        <extracomment>A menu item: record the station playing (a verb).</extracomment>
        <translation>Aufnehmen</translation>
    </message>
    <message>
        <source>What played</source>
        <translation>Gespielte Titel</translation>
    </message>
    <message>
        <source>Now playing notifications</source>
        <translation>Benachrichtigungen zum aktuellen Titel</translation>
    </message>
    <message>
        <source>Sleep timer</source>
        <translation>Sleep-Timer</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message>
        <source>recording of %1 ended, kept in %2</source>
        <translation>Aufnahme von %1 beendet, gespeichert in %2</translation>
    </message>
    <message>
        <source> - Recording</source>
        <translation> - Aufnahme</translation>
    </message>
    <message>
        <source> - Recording %1</source>
        <translation> - Aufnahme: %1</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Aufnahme läuft</translation>
    </message>
    <message>
        <source>Recording %1</source>
        <translation>Aufnahme: %1</translation>
    </message>
    <message>
        <source>Sleep timer: %1 min left</source>
        <translation>Sleep-Timer: noch %1 min</translation>
    </message>
</context>
<context>
    <name>PlayerKeys</name>
    <message>
        <source>play the current station</source>
        <translation>den aktuellen Sender abspielen</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>stoppen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>select the next station</source>
        <translation>den nächsten Sender wählen</translation>
    </message>
    <message>
        <source>Next station</source>
        <translation>Nächster Sender</translation>
    </message>
    <message>
        <source>select the previous station</source>
        <translation>den vorherigen Sender wählen</translation>
    </message>
    <message>
        <source>Previous station</source>
        <translation>Vorheriger Sender</translation>
    </message>
    <message>
        <source>sound off or on</source>
        <translation>Ton aus oder ein</translation>
    </message>
    <message>
        <source>Sound off/on</source>
        <translation>Ton aus/ein</translation>
    </message>
    <message>
        <source>volume up by 5</source>
        <translation>Lautstärke um 5 erhöhen</translation>
    </message>
    <message>
        <source>Louder</source>
        <translation>Lauter</translation>
    </message>
    <message>
        <source>volume down by 5</source>
        <translation>Lautstärke um 5 verringern</translation>
    </message>
    <message>
        <source>Quieter</source>
        <translation>Leiser</translation>
    </message>
    <message>
        <source>the playing station louder by 1 dB (kept with it)</source>
        <translation>den laufenden Sender 1 dB lauter (wird für ihn gespeichert)</translation>
    </message>
    <message>
        <source>Station louder</source>
        <translation>Sender lauter</translation>
    </message>
    <message>
        <source>the playing station quieter by 1 dB (kept with it)</source>
        <translation>den laufenden Sender 1 dB leiser (wird für ihn gespeichert)</translation>
    </message>
    <message>
        <source>Station quieter</source>
        <translation>Sender leiser</translation>
    </message>
    <message>
        <source>full screen on or off</source>
        <translation>Vollbild ein oder aus</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>search: the cursor goes to the search box</source>
        <translation>Suche: der Cursor springt ins Suchfeld</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>add the current station to the favourites</source>
        <translation>den aktuellen Sender zu den Favoriten hinzufügen</translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation>Zu Favoriten hinzufügen</translation>
    </message>
    <message>
        <source>find stations in the radio and TV directories</source>
        <translation>Sender in den Radio- und TV-Verzeichnissen suchen</translation>
    </message>
    <message>
        <source>Find stations</source>
        <translation>Sender suchen</translation>
    </message>
    <message>
        <source>add a station of your own (a name and a link) to the favourites</source>
        <translation>einen eigenen Sender (Name und Link) zu den Favoriten hinzufügen</translation>
    </message>
    <message>
        <source>Add station</source>
        <translation>Sender hinzufügen</translation>
    </message>
    <message>
        <source>pause what plays, or resume it; a live station goes on being kept while paused</source>
        <translation>die Wiedergabe pausieren oder fortsetzen; ein Live-Sender wird während der Pause weiter aufbewahrt</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>back 10 s in what is kept of the station</source>
        <translation>10 s zurück im aufbewahrten Teil des Senders</translation>
    </message>
    <message>
        <source>Back 10 s</source>
        <translation>10 s zurück</translation>
    </message>
    <message>
        <source>forward 10 s; past live it plays live</source>
        <translation>10 s vor; über den Live-Punkt hinaus wird live gespielt</translation>
    </message>
    <message>
        <source>Forward 10 s</source>
        <translation>10 s vor</translation>
    </message>
    <message>
        <source>back to live</source>
        <translation>zurück zu Live</translation>
    </message>
    <message>
        <source>Back to live</source>
        <translation>Zurück zu Live</translation>
    </message>
    <message>
        <source>record the station playing, or stop recording</source>
        <translation>den laufenden Sender aufnehmen oder die Aufnahme beenden</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnehmen</translation>
    </message>
    <message>
        <source>show the TV guide</source>
        <translation>den Programmführer anzeigen</translation>
    </message>
    <message>
        <source>TV guide</source>
        <translation>Programmführer</translation>
    </message>
    <message>
        <source>show what played</source>
        <translation>die gespielten Titel anzeigen</translation>
    </message>
    <message>
        <source>What played</source>
        <translation>Gespielte Titel</translation>
    </message>
    <message>
        <source>change the preferences</source>
        <translation>die Einstellungen ändern</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>leave full screen</source>
        <translation>Vollbild verlassen</translation>
    </message>
</context>
<context>
    <name>PlayerMenu</name>
    <message>
        <source>Preferences...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
</context>
<context>
    <name>PlayerPanel</name>
    <message>
        <source>Fit</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation>Zu Favoriten</translation>
    </message>
    <message>
        <source>PLAYLIST</source>
        <translation>LISTE</translation>
    </message>
    <message>
        <source>The station playing</source>
        <translation>Der laufende Sender</translation>
    </message>
    <message>
        <source>Previous station</source>
        <translation>Vorheriger Sender</translation>
    </message>
    <message>
        <source>Selects the station before this one in the list</source>
        <translation>Wählt den Sender vor diesem in der Liste</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Plays the station selected</source>
        <translation>Spielt den gewählten Sender ab</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Stops playing</source>
        <translation>Beendet die Wiedergabe</translation>
    </message>
    <message>
        <source>Next station</source>
        <translation>Nächster Sender</translation>
    </message>
    <message>
        <source>Selects the station after this one in the list</source>
        <translation>Wählt den Sender nach diesem in der Liste</translation>
    </message>
    <message>
        <source>Sound on or off</source>
        <translation>Ton ein oder aus</translation>
    </message>
    <message>
        <source>Turns the sound off, or on again</source>
        <translation>Schaltet den Ton aus oder wieder ein</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Arrow keys change it by 5; Home is silence, End is full</source>
        <translation>Die Pfeiltasten ändern sie um 5; Pos1 ist stumm, Ende ist volle Lautstärke</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Shows the picture on the whole screen</source>
        <translation>Zeigt das Bild auf dem ganzen Bildschirm</translation>
    </message>
    <message>
        <source>Adds the station playing to the favourites</source>
        <translation>Fügt den laufenden Sender zu den Favoriten hinzu</translation>
    </message>
    <message>
        <source>Playlist</source>
        <translation>Wiedergabeliste</translation>
    </message>
    <message>
        <source>Shows or hides the playlist window</source>
        <translation>Zeigt oder verbirgt das Fenster der Wiedergabeliste</translation>
    </message>
    <message>
        <source>Status line</source>
        <translation>Statuszeile</translation>
    </message>
    <message>
        <source>Stretches the picture to fill the window</source>
        <translation>Streckt das Bild, bis es das Fenster füllt</translation>
    </message>
</context>
<context>
    <name>PlayerSchedule</name>
    <message>
        <source>Scheduled...</source>
        <translation>Zeitplan...</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has ended</source>
        <translation>„%1“ ist zu Ende</translation>
    </message>
    <message>
        <source>Recording of &quot;%1&quot; cancelled</source>
        <translation>Aufnahme von „%1“ aufgehoben</translation>
    </message>
    <message>
        <source>&quot;%1&quot; will be recorded</source>
        <translation>„%1“ wird aufgenommen</translation>
    </message>
    <message>
        <source>Reminder of &quot;%1&quot; cancelled</source>
        <translation>Erinnerung an „%1“ aufgehoben</translation>
    </message>
    <message>
        <source>You will be reminded of &quot;%1&quot;</source>
        <translation>Sie werden an „%1“ erinnert</translation>
    </message>
    <message>
        <source>Recorded: %1</source>
        <translation>Aufgenommen: %1</translation>
    </message>
    <message>
        <source>Recorded in part: %1</source>
        <translation>Teilweise aufgenommen: %1</translation>
    </message>
    <message>
        <source>Nothing could be recorded.</source>
        <translation>Es konnte nichts aufgenommen werden.</translation>
    </message>
    <message>
        <source>Recording missed: %1</source>
        <translation>Aufnahme verpasst: %1</translation>
    </message>
    <message>
        <source>Reminder missed: %1</source>
        <translation>Erinnerung verpasst: %1</translation>
    </message>
    <message>
        <source>Alarm missed</source>
        <translation>Wecker verpasst</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Recording a programme</source>
        <translation>Eine Sendung wird aufgenommen</translation>
    </message>
</context>
<context>
    <name>PlaylistFetch</name>
    <message>
        <source>the server did not answer within %1 s</source>
        <translation>der Server hat nicht innerhalb von %1 s geantwortet</translation>
    </message>
</context>
<context>
    <name>PlaylistFile</name>
    <message>
        <source>The playlist is larger than 16 MiB.</source>
        <translation>Die Wiedergabeliste ist größer als 16 MiB.</translation>
    </message>
    <message>
        <source>The playlist holds more than 100,000 entries.</source>
        <translation>Die Wiedergabeliste enthält mehr als 100.000 Einträge.</translation>
    </message>
    <message>
        <source>The playlist cannot be read.</source>
        <translation>Die Wiedergabeliste kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>PlaylistFollowing</name>
    <message>
        <source>The entry belongs to no playlist being played</source>
        <translation>Der Eintrag gehört zu keiner gerade abgespielten Wiedergabeliste</translation>
    </message>
    <message>
        <source>The playlist leads to playlists nested too deeply</source>
        <translation>Die Wiedergabeliste verweist auf zu tief verschachtelte Wiedergabelisten</translation>
    </message>
    <message>
        <source>A playlist from the network may not open files of this computer</source>
        <translation>Eine Wiedergabeliste aus dem Netzwerk darf keine Dateien dieses Computers öffnen</translation>
    </message>
    <message>
        <source>The playlist leads back to a link already opened</source>
        <translation>Die Wiedergabeliste führt zurück zu einem bereits geöffneten Link</translation>
    </message>
</context>
<context>
    <name>PlsPlaylist</name>
    <message>
        <source>expected KEY=VALUE</source>
        <translation>SCHLÜSSEL=WERT erwartet</translation>
    </message>
    <message>
        <source>a second link for entry %1</source>
        <translation>ein zweiter Link für Eintrag %1</translation>
    </message>
    <message>
        <source>entry %1 has an empty link</source>
        <translation>Eintrag %1 hat einen leeren Link</translation>
    </message>
    <message>
        <source>a second title for entry %1</source>
        <translation>ein zweiter Titel für Eintrag %1</translation>
    </message>
    <message>
        <source>entry %1 has a title but no File%1 link</source>
        <translation>Eintrag %1 hat einen Titel, aber keinen File%1-Link</translation>
    </message>
</context>
<context>
    <name>PreferencesWindow</name>
    <message>
        <source>Not an http:// or https:// link: %1</source>
        <translation>Kein http://- oder https://-Link: %1</translation>
    </message>
    <message>
        <source>There is no such folder.</source>
        <translation>Diesen Ordner gibt es nicht.</translation>
    </message>
    <message>
        <source>The folder cannot be written to.</source>
        <translation>In den Ordner kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Not an http://, https:// or file: link, nor a path: %1</source>
        <translation>Weder ein http://-, https://- oder file:-Link noch ein Pfad: %1</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Another Quillo Vela uses this data folder: the preferences can be changed only there.</source>
        <translation>Ein anderes Quillo Vela verwendet diesen Datenordner: Die Einstellungen können nur dort geändert werden.</translation>
    </message>
    <message>
        <source>%1: the preferences cannot be changed.</source>
        <translation>%1: Die Einstellungen können nicht geändert werden.</translation>
    </message>
    <message>
        <source>Radio directory:</source>
        <translation>Radioverzeichnis:</translation>
    </message>
    <message>
        <source>TV directory:</source>
        <translation>TV-Verzeichnis:</translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation>Auswählen...</translation>
    </message>
    <message>
        <source>Record folder:</source>
        <translation>Aufnahmeordner:</translation>
    </message>
    <message>
        <source>TV guides:</source>
        <translation>Programmführer:</translation>
    </message>
    <message>
        <source>Sound output:</source>
        <translation>Tonausgabe:</translation>
    </message>
    <message>
        <source>Start scheduled recordings earlier by:</source>
        <translation>Geplante Aufnahmen früher beginnen um:</translation>
    </message>
    <message>
        <source>End scheduled recordings later by:</source>
        <translation>Geplante Aufnahmen später beenden um:</translation>
    </message>
    <message>
        <source>the directory&apos;s own servers</source>
        <translation>die eigenen Server des Verzeichnisses</translation>
    </message>
    <message>
        <source>only the guides that playlists name</source>
        <translation>nur die in Wiedergabelisten genannten Programmführer</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>How much of a live station is kept to be paused and rewound, from the next station played on; the older part goes to a file in the cache folder.</source>
        <translation>Wie viel von einem Live-Sender zum Pausieren und Zurückspulen aufbewahrt wird, ab dem nächsten gespielten Sender; der ältere Teil kommt in eine Datei im Cache-Ordner.</translation>
    </message>
    <message>
        <source>Pause and rewind:</source>
        <translation>Pause und Zurückspulen:</translation>
    </message>
    <message>
        <source>Takes effect at the next start.</source>
        <translation>Wird beim nächsten Start wirksam.</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>Now playing notifications</source>
        <translation>Benachrichtigungen zum aktuellen Titel</translation>
    </message>
    <message>
        <source>Even out loudness</source>
        <translation>Lautstärke angleichen</translation>
    </message>
    <message>
        <source>Keep the next station ready</source>
        <translation>Nächsten Sender bereithalten</translation>
    </message>
    <message>
        <source>Switches at once, for one more stream&apos;s bandwidth while a station plays; the station counts it as a listener.</source>
        <translation>Schaltet sofort um, kostet aber die Bandbreite eines weiteren Streams, solange ein Sender läuft; der bereitgehaltene Sender zählt dies als Hörer.</translation>
    </message>
    <message>
        <source>Directories: base links separated by commas, empty for the directory&apos;s own servers, or &quot;off&quot;. Record folder: empty for the music folder&apos;s &quot;Quillo Vela&quot;. TV guides: XMLTV links (http, https, file) or paths, separated by commas.</source>
        <translation>Verzeichnisse: Basislinks, durch Kommas getrennt, leer für die eigenen Server des Verzeichnisses, oder „off“. Aufnahmeordner: leer für „Quillo Vela“ im Musikordner. Programmführer: XMLTV-Links (http, https, file) oder Pfade, durch Kommas getrennt.</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Systemsprache</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Record folder</source>
        <translation>Aufnahmeordner</translation>
    </message>
</context>
<context>
    <name>ProgrammeRecorder</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Unable to make the folder %1</source>
        <translation>Der Ordner %1 kann nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>RadioDirectory</name>
    <message>
        <source>no directory server was found</source>
        <translation>es wurde kein Verzeichnisserver gefunden</translation>
    </message>
</context>
<context>
    <name>RadioTab</name>
    <message>
        <source>Germany</source>
        <translation>Deutschland</translation>
    </message>
    <message>
        <source> kbit/s</source>
        <translation> kbit/s</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Schlagwort</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>At least</source>
        <translation>Mindestens</translation>
    </message>
    <message>
        <source>The radio directory is off.</source>
        <translation>Das Radioverzeichnis ist ausgeschaltet.</translation>
    </message>
    <message>
        <source>No country of that name</source>
        <translation>Kein Land mit diesem Namen</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Suche läuft...</translation>
    </message>
    <message>
        <source>No station found.</source>
        <translation>Kein Sender gefunden.</translation>
    </message>
    <message>
        <source>1 station</source>
        <translation>1 Sender</translation>
    </message>
    <message numerus="yes">
        <source>%n stations</source>
        <translation>
            <numerusform>%n Sender</numerusform>
            <numerusform>%n Sender</numerusform>
        </translation>
    </message>
    <message>
        <source>Added to favorites: </source>
        <translation>Zu Favoriten hinzugefügt: </translation>
    </message>
    <message>
        <source>Not added to favorites: </source>
        <translation>Nicht zu Favoriten hinzugefügt: </translation>
    </message>
</context>
<context>
    <name>RecordControl</name>
    <message>
        <source>Play a station to record it</source>
        <translation>Spielen Sie einen Sender ab, um ihn aufzunehmen</translation>
    </message>
    <message>
        <source>This station cannot be recorded</source>
        <translation>Dieser Sender kann nicht aufgenommen werden</translation>
    </message>
</context>
<context>
    <name>ReminderNotifier</name>
    <message>
        <source>%1 at %2</source>
        <translation>%1 um %2</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Ansehen</translation>
    </message>
</context>
<context>
    <name>RemotePlaylistFetch</name>
    <message>
        <source>The link does not lead to a playlist.</source>
        <translation>Der Link führt zu keiner Wiedergabeliste.</translation>
    </message>
    <message>
        <source>The playlist&apos;s server did not answer within %1 s.</source>
        <translation>Der Server der Wiedergabeliste hat nicht innerhalb von %1 s geantwortet.</translation>
    </message>
    <message>
        <source>The playlist&apos;s server is not trusted: %1.</source>
        <translation>Dem Server der Wiedergabeliste wird nicht vertraut: %1.</translation>
    </message>
    <message>
        <source>The playlist could not be fetched: the server answered with an error, is not there, or sent more than 1 MiB.</source>
        <translation>Die Wiedergabeliste konnte nicht abgerufen werden: Der Server antwortete mit einem Fehler, ist nicht erreichbar oder sandte mehr als 1 MiB.</translation>
    </message>
</context>
<context>
    <name>RendererTarget</name>
    <message>
        <source>the device&apos;s answer could not be read</source>
        <translation>die Antwort des Geräts konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>the device answered HTTP %1</source>
        <translation>das Gerät antwortete mit HTTP %1</translation>
    </message>
    <message>
        <source>the device does not answer</source>
        <translation>das Gerät antwortet nicht</translation>
    </message>
    <message>
        <source>the device could not go on playing the station</source>
        <translation>das Gerät konnte den Sender nicht weiter abspielen</translation>
    </message>
    <message>
        <source>the device could not play the station</source>
        <translation>das Gerät konnte den Sender nicht abspielen</translation>
    </message>
    <message>
        <source>the device stopped playing</source>
        <translation>das Gerät hat die Wiedergabe beendet</translation>
    </message>
    <message>
        <source>the device did not play the station</source>
        <translation>das Gerät hat den Sender nicht abgespielt</translation>
    </message>
    <message>
        <source>the device offers no volume control</source>
        <translation>das Gerät bietet keine Lautstärkeregelung</translation>
    </message>
</context>
<context>
    <name>ResultText</name>
    <message>
        <source> %1 kbit/s</source>
        <translation> %1 kbit/s</translation>
    </message>
    <message>
        <source>%1 votes</source>
        <translation>Stimmen: %1</translation>
    </message>
</context>
<context>
    <name>Schedule</name>
    <message>
        <source>Another player uses this folder: the schedule was not changed.</source>
        <translation>Ein anderer Player verwendet diesen Ordner: Der Zeitplan wurde nicht geändert.</translation>
    </message>
    <message>
        <source>%1 could not be read: the schedule was not changed.</source>
        <translation>%1 konnte nicht gelesen werden: Der Zeitplan wurde nicht geändert.</translation>
    </message>
    <message>
        <source>Unable to write the schedule to %1: it was not changed.</source>
        <translation>Der Zeitplan kann nicht nach %1 geschrieben werden: Er wurde nicht geändert.</translation>
    </message>
</context>
<context>
    <name>ScheduledWindow</name>
    <message>
        <source>scheduled</source>
        <translation>geplant</translation>
    </message>
    <message>
        <source>recording</source>
        <translation>wird aufgenommen</translation>
    </message>
    <message>
        <source>done</source>
        <translation>erledigt</translation>
    </message>
    <message>
        <source>incomplete</source>
        <translation>unvollständig</translation>
    </message>
    <message>
        <source>missed</source>
        <translation>verpasst</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>aufgehoben</translation>
    </message>
    <message>
        <source>no longer in the guide</source>
        <translation>nicht mehr im Programmführer</translation>
    </message>
    <message>
        <source>once</source>
        <translation>einmalig</translation>
    </message>
    <message>
        <source>every day</source>
        <translation>täglich</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Add alarm</source>
        <translation>Wecker hinzufügen</translation>
    </message>
    <message>
        <source>Scheduled</source>
        <translation>Zeitplan</translation>
    </message>
    <message>
        <source>Scheduled recordings, reminders and alarms</source>
        <translation>Geplante Aufnahmen, Erinnerungen und Wecker</translation>
    </message>
    <message>
        <source>What</source>
        <translation>Was</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Programme</source>
        <translation>Sendung</translation>
    </message>
    <message>
        <source>Starts</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>Ends</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Cancels what is still to come, removes what is over (Delete)</source>
        <translation>Hebt auf, was noch bevorsteht, und entfernt, was vorbei ist (Entf)</translation>
    </message>
    <message>
        <source>Alarm time</source>
        <translation>Weckzeit</translation>
    </message>
    <message>
        <source>Alarm:</source>
        <translation>Wecker:</translation>
    </message>
    <message>
        <source>Plays the station selected in the player at that time; no day ticked: once</source>
        <translation>Spielt zu dieser Zeit den im Player gewählten Sender; kein Tag angekreuzt: einmalig</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Reminder</source>
        <translation>Erinnerung</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Wecker</translation>
    </message>
    <message>
        <source>on</source>
        <translation>ein</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>select a station in the player first</source>
        <translation>wählen Sie zuerst einen Sender im Player</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Spalten</translation>
    </message>
</context>
<context>
    <name>SearchPanel</name>
    <message>
        <source>Station name</source>
        <translation>Sendername</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message>
        <source>More results</source>
        <translation>Weitere Ergebnisse</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation>Zu Favoriten hinzufügen</translation>
    </message>
    <message>
        <source>Directory unavailable: </source>
        <translation>Verzeichnis nicht verfügbar: </translation>
    </message>
    <message>
        <source>Name to search for</source>
        <translation>Gesuchter Name</translation>
    </message>
    <message>
        <source>Stations found</source>
        <translation>Gefundene Sender</translation>
    </message>
    <message>
        <source>Enter plays the station; Ctrl+D adds it to the favourites</source>
        <translation>Eingabe spielt den Sender ab; Strg+D fügt ihn zu den Favoriten hinzu</translation>
    </message>
</context>
<context>
    <name>SoundOutputMenu</name>
    <message>
        <source>The system&apos;s default</source>
        <translation>Systemstandard</translation>
    </message>
    <message>
        <source>%1 (not there)</source>
        <translation>%1 (nicht vorhanden)</translation>
    </message>
    <message>
        <source>Sound output</source>
        <translation>Tonausgabe</translation>
    </message>
</context>
<context>
    <name>StationDialog</name>
    <message>
        <source>the link&apos;s host</source>
        <translation>Host aus dem Link</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Link:</source>
        <translation>Link:</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>  Status: </source>
        <translation>  Status: </translation>
    </message>
</context>
<context>
    <name>StreamRecorder</name>
    <message>
        <source>it is not a folder of the file system</source>
        <translation>es ist kein Ordner des Dateisystems</translation>
    </message>
    <message>
        <source>the folder cannot be made</source>
        <translation>der Ordner kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>no file can be named in it</source>
        <translation>darin ist kein freier Dateiname zu finden</translation>
    </message>
    <message>
        <source>the file cannot be moved there</source>
        <translation>die Datei kann nicht dorthin verschoben werden</translation>
    </message>
    <message>
        <source>Recording stopped: unable to write to %1 (%2)</source>
        <translation>Aufnahme gestoppt: In %1 kann nicht geschrieben werden (%2)</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Quillo Vela (tv :: radio :: cams)</source>
        <translation>Quillo Vela (tv :: radio :: kameras)</translation>
    </message>
    <message>
        <source>  Status: Ready...</source>
        <translation>  Status: Bereit...</translation>
    </message>
    <message>
        <source>Actual Playing: </source>
        <translation>Es läuft: </translation>
    </message>
</context>
<context>
    <name>TRealAudio</name>
    <message>
        <source>Connecting...</source>
        <translation>Verbinden...</translation>
    </message>
    <message>
        <source>The playlist holds no stream link</source>
        <translation>Die Wiedergabeliste enthält keinen Stream-Link</translation>
    </message>
    <message>
        <source>Cannot read the playlist: </source>
        <translation>Die Wiedergabeliste kann nicht gelesen werden: </translation>
    </message>
</context>
<context>
    <name>TfrmPlaylist</name>
    <message>
        <source>TV</source>
        <translation>TV</translation>
    </message>
    <message>
        <source>RADIO</source>
        <translation>RADIO</translation>
    </message>
    <message>
        <source>CAMERAS</source>
        <translation>KAMERAS</translation>
    </message>
    <message>
        <source>FAVORITES</source>
        <translation>FAVORITEN</translation>
    </message>
    <message>
        <source>Playlist</source>
        <translation>Wiedergabeliste</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>Zufällig</translation>
    </message>
    <message>
        <source>Search:</source>
        <translation>Suche:</translation>
    </message>
    <message>
        <source>remove</source>
        <translation>löschen</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Nr. %1</source>
        <extracomment>The number of the selected station in its list.</extracomment>
        <translation>Nr. %1</translation>
    </message>
    <message>
        <source>  Status: %1 selected.</source>
        <translation>  Status: %1 ausgewählt.</translation>
    </message>
    <message>
        <source>Status: Please select station first</source>
        <translation>Status: Bitte zuerst einen Sender wählen</translation>
    </message>
    <message>
        <source>  Status: Found at %1 position.</source>
        <translation>  Status: An Position %1 gefunden.</translation>
    </message>
    <message>
        <source>  Status: Not found.</source>
        <translation>  Status: Nicht gefunden.</translation>
    </message>
    <message>
        <source>Playlists (*.m3u *.m3u8 *.pls *.xspf *.asx *.ram);;All files (*)</source>
        <translation>Wiedergabelisten (*.m3u *.m3u8 *.pls *.xspf *.asx *.ram);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>M3U playlist (*.m3u)</source>
        <translation>M3U-Wiedergabeliste (*.m3u)</translation>
    </message>
    <message>
        <source>PLS playlist (*.pls)</source>
        <translation>PLS-Wiedergabeliste (*.pls)</translation>
    </message>
    <message>
        <source>XSPF playlist (*.xspf)</source>
        <translation>XSPF-Wiedergabeliste (*.xspf)</translation>
    </message>
    <message>
        <source>Add station</source>
        <translation>Sender hinzufügen</translation>
    </message>
    <message>
        <source>Edit station</source>
        <translation>Sender bearbeiten</translation>
    </message>
    <message>
        <source>Import playlist</source>
        <translation>Wiedergabeliste importieren</translation>
    </message>
    <message>
        <source>Export favorites</source>
        <translation>Favoriten exportieren</translation>
    </message>
    <message>
        <source>Find stations...</source>
        <translation>Sender suchen...</translation>
    </message>
    <message>
        <source>TV guide...</source>
        <translation>Programmführer...</translation>
    </message>
    <message>
        <source>Add station...</source>
        <translation>Sender hinzufügen...</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Bearbeiten...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Undo remove</source>
        <translation>Löschen rückgängig machen</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Import playlist...</source>
        <translation>Wiedergabeliste importieren...</translation>
    </message>
    <message>
        <source>Export favorites...</source>
        <translation>Favoriten exportieren...</translation>
    </message>
    <message>
        <source>Station lists</source>
        <translation>Senderlisten</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Selects the next station whose name holds the text searched for</source>
        <translation>Wählt den nächsten Sender, dessen Name den gesuchten Text enthält</translation>
    </message>
    <message>
        <source>Resize the window</source>
        <translation>Fenstergröße ändern</translation>
    </message>
    <message>
        <source>Opened</source>
        <extracomment>The page listing the entries of a playlist opened from outside in this run.</extracomment>
        <translation>Geöffnete Liste</translation>
    </message>
    <message>
        <source>%1 has no link.</source>
        <translation>%1 hat keinen Link.</translation>
    </message>
    <message>
        <source>%1 removed from your favorites: Ctrl+Z puts it back.</source>
        <translation>%1 aus Ihren Favoriten gelöscht: Strg+Z macht es rückgängig.</translation>
    </message>
</context>
<context>
    <name>TimeshiftBar</name>
    <message>
        <source>Position in what is kept of the station</source>
        <translation>Position im aufbewahrten Teil des Senders</translation>
    </message>
    <message>
        <source>Paused %1</source>
        <translation>Pausiert %1</translation>
    </message>
    <message>
        <source>%1 of %2 of the programme</source>
        <translation>%1 von %2 der Sendung</translation>
    </message>
    <message>
        <source>%1 behind live, %2 kept</source>
        <translation>%1 hinter Live, %2 aufbewahrt</translation>
    </message>
</context>
<context>
    <name>TimeshiftMenu</name>
    <message>
        <source>Pause and rewind</source>
        <translation>Pause und Zurückspulen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Back 10 s</source>
        <translation>10 s zurück</translation>
    </message>
    <message>
        <source>Forward 10 s</source>
        <translation>10 s vor</translation>
    </message>
    <message>
        <source>Back to live</source>
        <translation>Zurück zu Live</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
</context>
<context>
    <name>TimeshiftStore</name>
    <message>
        <source>Going back in this station reaches only as far as memory holds: the cache folder cannot keep more (%1).</source>
        <translation>Zurückspulen reicht bei diesem Sender nur so weit, wie der Arbeitsspeicher fasst: Der Cache-Ordner kann nicht mehr aufnehmen (%1).</translation>
    </message>
</context>
<context>
    <name>TracksMenu</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Track %1</source>
        <translation>Spur %1</translation>
    </message>
    <message>
        <source>Sound and subtitles</source>
        <translation>Ton und Untertitel</translation>
    </message>
    <message>
        <source>This station has no other tracks</source>
        <translation>Dieser Sender hat keine weiteren Spuren</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
</context>
<context>
    <name>TransferFailure</name>
    <message>
        <source>the server refused the connection</source>
        <translation>der Server hat die Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>no network reaches the server</source>
        <translation>kein Netzwerk erreicht den Server</translation>
    </message>
    <message>
        <source>the server did not answer in time</source>
        <translation>der Server hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>the server cannot be reached</source>
        <translation>der Server ist nicht erreichbar</translation>
    </message>
    <message>
        <source>the server&apos;s name is unknown (no network, or a mistyped link)</source>
        <translation>der Name des Servers ist unbekannt (kein Netzwerk oder ein vertippter Link)</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not trusted</source>
        <translation>dem Zertifikat des Servers wird nicht vertraut</translation>
    </message>
    <message>
        <source>the secure connection failed</source>
        <translation>die sichere Verbindung ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>the connection broke off</source>
        <translation>die Verbindung ist abgebrochen</translation>
    </message>
    <message>
        <source>the server sends the player round in circles (too many redirects)</source>
        <translation>der Server schickt den Player im Kreis (zu viele Weiterleitungen)</translation>
    </message>
    <message>
        <source>the link is not a web address</source>
        <translation>der Link ist keine Webadresse</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>the server refuses access</source>
        <translation>der Server verweigert den Zugriff</translation>
    </message>
    <message>
        <source>the server has nothing at this address</source>
        <translation>der Server hat unter dieser Adresse nichts</translation>
    </message>
    <message>
        <source>the server is busy (try again later)</source>
        <translation>der Server ist ausgelastet (später erneut versuchen)</translation>
    </message>
    <message>
        <source>the server failed</source>
        <translation>auf dem Server ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>the server refused the request</source>
        <translation>der Server hat die Anfrage abgelehnt</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Actual Playing</source>
        <translation>Es läuft</translation>
    </message>
    <message>
        <source>randomize</source>
        <translation>Zufällig</translation>
    </message>
    <message>
        <source>Play the last station at start</source>
        <translation>Letzten Sender beim Start abspielen</translation>
    </message>
    <message>
        <source>Even out loudness</source>
        <translation>Lautstärke angleichen</translation>
    </message>
    <message>
        <source>Keep the next station ready</source>
        <translation>Nächsten Sender bereithalten</translation>
    </message>
    <message>
        <source>Find stations...</source>
        <translation>Sender suchen...</translation>
    </message>
    <message>
        <source>TV guide...</source>
        <translation>Programmführer...</translation>
    </message>
    <message>
        <source>Bring up Quillo</source>
        <translation>Quillo anzeigen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>NÄCHSTER</translation>
    </message>
    <message>
        <source>PLAY</source>
        <translation>ABSPIELEN</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOPP</translation>
    </message>
    <message>
        <source>PREV</source>
        <translation>VORHERIGER</translation>
    </message>
    <message>
        <source>Radio</source>
        <translation>Radio</translation>
    </message>
</context>
<context>
    <name>TvTab</name>
    <message>
        <source>Channel name</source>
        <translation>Kanalname</translation>
    </message>
    <message>
        <source>FR</source>
        <translation>DE</translation>
    </message>
    <message>
        <source>news</source>
        <translation>news</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>The TV directory is off.</source>
        <translation>Das TV-Verzeichnis ist ausgeschaltet.</translation>
    </message>
    <message>
        <source>Loading the TV lists...</source>
        <translation>TV-Listen werden geladen...</translation>
    </message>
    <message>
        <source>No channel found.</source>
        <translation>Kein Kanal gefunden.</translation>
    </message>
    <message numerus="yes">
        <source>The first %n channels</source>
        <translation>
            <numerusform>%n Kanal</numerusform>
            <numerusform>Die ersten %n Kanäle</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n channels</source>
        <translation>
            <numerusform>%n Kanal</numerusform>
            <numerusform>%n Kanäle</numerusform>
        </translation>
    </message>
    <message>
        <source>Added to favorites: </source>
        <translation>Zu Favoriten hinzugefügt: </translation>
    </message>
    <message>
        <source>Not added to favorites: </source>
        <translation>Nicht zu Favoriten hinzugefügt: </translation>
    </message>
</context>
<context>
    <name>UpnpFault</name>
    <message>
        <source>the device cannot do that now</source>
        <translation>das Gerät kann das gerade nicht</translation>
    </message>
    <message>
        <source>the device has no stream to play</source>
        <translation>das Gerät hat keinen Stream zum Abspielen</translation>
    </message>
    <message>
        <source>the device could not read the stream</source>
        <translation>das Gerät konnte den Stream nicht lesen</translation>
    </message>
    <message>
        <source>the device cannot play this format</source>
        <translation>das Gerät kann dieses Format nicht abspielen</translation>
    </message>
    <message>
        <source>the device is held by another controller</source>
        <translation>das Gerät ist von einer anderen Steuerung belegt</translation>
    </message>
    <message>
        <source>the device does not accept this kind of stream</source>
        <translation>das Gerät nimmt diese Art von Stream nicht an</translation>
    </message>
    <message>
        <source>the device says the stream is busy</source>
        <translation>laut Gerät ist der Stream belegt</translation>
    </message>
    <message>
        <source>the device could not find the stream</source>
        <translation>das Gerät konnte den Stream nicht finden</translation>
    </message>
    <message>
        <source>the device does not play at this speed</source>
        <translation>das Gerät spielt nicht mit dieser Geschwindigkeit ab</translation>
    </message>
    <message>
        <source>the device has no such player</source>
        <translation>das Gerät hat keinen solchen Player</translation>
    </message>
    <message>
        <source>the device refuses the stream for its rights management</source>
        <translation>das Gerät lehnt den Stream wegen seiner Rechteverwaltung ab</translation>
    </message>
    <message>
        <source>the device has no such sound channel</source>
        <translation>das Gerät hat keinen solchen Tonkanal</translation>
    </message>
    <message>
        <source>the device does not offer this action</source>
        <translation>das Gerät bietet diese Aktion nicht an</translation>
    </message>
    <message>
        <source>the device did not understand the request</source>
        <translation>das Gerät hat die Anfrage nicht verstanden</translation>
    </message>
    <message>
        <source>the device could not carry out the request</source>
        <translation>das Gerät konnte die Anfrage nicht ausführen</translation>
    </message>
    <message>
        <source>the device refused (error %1)</source>
        <translation>das Gerät hat abgelehnt (Fehler %1)</translation>
    </message>
    <message>
        <source>the device refused (error %1: %2)</source>
        <translation>das Gerät hat abgelehnt (Fehler %1: %2)</translation>
    </message>
</context>
<context>
    <name>VideoArea</name>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>The station&apos;s picture; a double click or F shows it on the whole screen</source>
        <translation>Das Bild des Senders; ein Doppelklick oder F zeigt es auf dem ganzen Bildschirm</translation>
    </message>
</context>
<context>
    <name>WhatPlayedWindow</name>
    <message>
        <source>What played</source>
        <translation>Gespielte Titel</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Clear history</source>
        <translation>Verlauf löschen</translation>
    </message>
    <message>
        <source>Forget every title that played?</source>
        <translation>Alle gespielten Titel vergessen?</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>: %1 was left as it is.</source>
        <translation>: %1 blieb unverändert.</translation>
    </message>
    <message>
        <source>Search the history</source>
        <translation>Verlauf durchsuchen</translation>
    </message>
    <message>
        <source>Songs played</source>
        <translation>Gespielte Titel</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Spalten</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine reguläre Datei</translation>
    </message>
</context>
<context>
    <name>XspfPlaylist</name>
    <message>
        <source>the track has no location</source>
        <translation>der Track hat keine Adresse (location)</translation>
    </message>
    <message>
        <source>the track breaks a line inside its location</source>
        <translation>der Track hat einen Zeilenumbruch in seiner Adresse (location)</translation>
    </message>
    <message>
        <source>not well-formed XML: </source>
        <translation>kein wohlgeformtes XML: </translation>
    </message>
    <message>
        <source>the XML breaks off</source>
        <translation>das XML bricht ab</translation>
    </message>
</context>
</TS>
