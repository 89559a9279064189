<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutBox</name>
    <message>
        <source>About Quillo Vela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;A player for internet TV, radio and camera streams.&lt;/p&gt;&lt;p&gt;Licence: GPL-3.0-or-later.&lt;/p&gt;&lt;p&gt;Built with Qt %1, libmpv, libcurl and OpenSSL.&lt;/p&gt;&lt;p&gt;Find stations searches the radio-browser community radio directory and the TV lists of iptv-org.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AsxPlaylist</name>
    <message>
        <source>the entry has no REF link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the entry breaks a line inside its link</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BoundedXmlReader</name>
    <message>
        <source>a name was expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a name is longer than %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the guide ends early</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; was expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is text after the root element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is text before the root element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the guide has no root element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the XML declaration is not well-formed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XML version %1 is not read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not an encoding name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the XML declaration has no version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the encoding %1 is not known</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a CDATA section stands outside the root element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is a second root element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;&gt;&apos; was expected after &apos;/&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a space was expected before an attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a tag has more than %1 attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the attribute %1 is given twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>elements are nested more than %1 deep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the end tag %1 does not match its start tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an attribute value is not quoted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an attribute value holds &apos;&lt;&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the guide holds a character that XML does not allow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a character reference is not valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an &apos;&amp;&apos; begins no reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the entity %1 is not declared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a text holds &apos;]]&gt;&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a comment holds &apos;--&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the XML declaration stands elsewhere than at the start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a space was expected after a processing instruction&apos;s target</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a quoted literal was expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a document type stands elsewhere than before the root element</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a space was expected after DOCTYPE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a space was expected in the document type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a public document type names no file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>entities are declared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the document type holds something that XML does not allow</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ButtonFaces</name>
    <message>
        <source>NEXT</source>
        <extracomment>The short caption painted on the player&apos;s button that selects the next station.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PREV</source>
        <extracomment>The short caption painted on the player&apos;s button that selects the previous station.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CastChannel</name>
    <message>
        <source>the device stopped answering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device did not answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the connection to the device broke: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device could not be reached: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device sent something that is no Cast message</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CastDiscovery</name>
    <message>
        <source>the device answered HTTP %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no media renderer is described there</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the description link must name the device by its IPv4 address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>give a renderer&apos;s description link, or a Cast device&apos;s IPv4 address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no Cast device answered at %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CastPlayback</name>
    <message>
        <source>The device &quot;%1&quot; cannot be added: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playing on %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CastRelay</name>
    <message>
        <source>the player could not serve the station on %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the station could not be reached: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the station&apos;s stream stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the station&apos;s stream came back in another format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the station sends an HLS stream, which the player cannot pass on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the station&apos;s link leads to no live stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the station&apos;s playlists lead on too far</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the station&apos;s playlist could not be fetched: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the station&apos;s playlist names no stream</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CastTarget</name>
    <message>
        <source>the device stopped fetching the station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device has left the network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device did not start playing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device took the station but never fetched it; it may be in standby</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CatalogueUpdate</name>
    <message>
        <source>  Status: Update failed: the server did not send a station list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You use version %1 on your computer.<byte value="xd"/>You may download new station list - version %2 from %3.<byte value="xd"/>Do You want to download it now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEW STATIONS LIST FOUND</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: Downloading new stations list. Please wait!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Status: Update check failed: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write error! The stations list on this computer may be incomplete.<byte value="xd"/>The download will be offered again at the next start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: Download NOT completed... Error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stations list download has failed. Please try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: Download completed. Please restart to apply changes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download completed! Application will now close!<byte value="xd"/>Please restart. Thank You and have a nice entertainment.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CatchupLink</name>
    <message>
        <source>a Flussonic stream link (.../mpegts or .../NAME.m3u8)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an Xtream Codes stream link (http://host/user/password/ID)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive link cannot be made: &quot;%1&quot; is not %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The channel&apos;s list gives no template for its archive links (catchup-source).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This channel has no archive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive link&apos;s template holds &quot;%1&quot;, which the player does not know.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The guide gives no catch-up id for this programme, which its archive link needs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The guide gives this programme no length.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This programme has not begun yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>This programme is older than the channel&apos;s archive, which keeps %n day(s).</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ChromecastTarget</name>
    <message>
        <source>the device could not start its media player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device&apos;s media player was closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device could not load the station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device refused the station (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device went on to another application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device stopped playing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device could not go on playing the station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device could not play the station</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataDirectoryLock</name>
    <message>
        <source>This folder cannot be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk is full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another player uses this folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceRequest</name>
    <message>
        <source>the device&apos;s answer was too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device did not answer within %1 s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FavouriteStations</name>
    <message>
        <source>  Status: %1 stations added, %2 already in your favorites, %3 entries not read</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FavouritesStore</name>
    <message>
        <source>  Status: Station has been added to favourites.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Status: %1 is already in your favorites.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Status: %1 changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Status: %1 is back in your favorites.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Status: </source>
        <translation type="unfinished">  Status: </translation>
    </message>
    <message>
        <source>  Status: Unable to write %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Status: Favorites exported to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Status: %1: the favorites were not changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write the favorites!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Status: The favorites were not changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Status: A line break in the name or link: the favorites were not changed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FindStationsWindow</name>
    <message>
        <source>Find stations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directories</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuideDownload</name>
    <message>
        <source>the guide could not be written to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the guide is larger than %1 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the guide does not fit in the guide cache (%1 MiB in all)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the answer is not an XMLTV guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the guide came slower than %1 bytes a second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no transfer could be made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the guide did not come whole within %1 s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuideGrid</name>
    <message>
        <source>Programmes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A row per channel. Up and Down: channels; Left and Right: programmes; Enter: play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, no programme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2, %3 to %4</source>
        <extracomment>A cell of the guide read aloud: channel, programme, its start and end times.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playing</source>
        <translation type="unfinished">Wiedergabe</translation>
    </message>
    <message>
        <source>To be recorded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reminder set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can be replayed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuideReader</name>
    <message>
        <source>the guide declares entities, which are not read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the guide is not well-formed XML (line %1: %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the programmes of your channels take more than %1 MiB; the rest is left out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the guide holds more than %1 programmes for your channels; the rest is left out</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuideRefresh</name>
    <message>
        <source>The guide cache folder %1 cannot be written: the guides are read, but not kept for the next start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The guide %1 could not be fetched: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The guide %1 that came does not read, and the last good one is kept: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The guide %1 could not be written to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The guide %1 could not be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The guide %1 was read in part: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuideWindow</name>
    <message>
        <source>Home: on now. T: tonight. Enter: play the channel, or a past programme (⟲) from the archive; Shift+Enter: the programme on now from its start. R: record the programme (again: cancel). Shift+R: remind me when it starts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording scheduled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reminder set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter: replay it from the archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+Enter: watch it from the start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TV guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The programme selected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HttpTransfer</name>
    <message>
        <source>the address or a header cannot be sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the answer is larger than %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the answer was empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the answer was incomplete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the redirect to a plain-text or non-web address was refused</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LiveTransfer</name>
    <message>
        <source>Cannot open a connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The station sent nothing for %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The station did not answer within %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The station&apos;s answer has over %1 KiB of headers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The station sent no stream</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>M3uPlaylist</name>
    <message>
        <source>no link follows this #EXTINF line</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MpvEngine</name>
    <message>
        <source>Cannot play: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback failed: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the sound output could not be opened (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The station ended its stream.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The playlist holds no stream link</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutsideLink</name>
    <message>
        <source>%1 is not a media or playlist file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The link is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The link holds control characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillo Vela does not play %1: links.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file link names no file on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The link names no server.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PictureBadges</name>
    <message>
        <source>● REC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording into %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Sleep in %n min</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The sleep timer stops the player in %n min</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlayOnMenu</name>
    <message>
        <source>Play on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a device by address...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a device by address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A renderer&apos;s description link (http://192.168.1.20:49152/description.xml)
or a Chromecast&apos;s address (192.168.1.30):</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaybackSession</name>
    <message>
        <source>Playing on %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Even out loudness is off: a station&apos;s own loudness changes only with it on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This station %1 dB louder: %2 dB in all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This station %1 dB quieter: %2 dB in all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be replayed: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound output &quot;%1&quot; is not there: the default one plays.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Status: </source>
        <translation>  Status: </translation>
    </message>
    <message>
        <source> Status: Stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching the playlist...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The playlist holds no station that Quillo Vela plays.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaybackStatus</name>
    <message>
        <source>Paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Buffering %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playing without sound: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Playing - </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reconnecting in %1 s...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlayerExtras</name>
    <message>
        <source>recording of %1 ended, kept in %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - Recording %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <extracomment>A menu item: record the station playing (a verb).</extracomment>
        <translation>Aufnehmen</translation>
    </message>
    <message>
        <source>What played</source>
        <translation>Was lief</translation>
    </message>
    <message>
        <source>Now playing notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sleep timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message>
        <source> - Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sleep timer: %1 min left</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlayerGuide</name>
    <message>
        <source>  Status: </source>
        <translation type="unfinished">  Status: </translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select the next station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select the previous station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sound off or on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound off/on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>volume up by 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Louder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>volume down by 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quieter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the playing station louder by 1 dB (kept with it)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station louder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the playing station quieter by 1 dB (kept with it)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station quieter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>full screen on or off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>search: the cursor goes to the search box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add the current station to the favourites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>find stations in the radio and TV directories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find stations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add a station of your own (a name and a link) to the favourites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pause what plays, or resume it; a live station goes on being kept while paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>back 10 s in what is kept of the station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back 10 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>forward 10 s; past live it plays live</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward 10 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>back to live</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back to live</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>record the station playing, or stop recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished">Aufnehmen</translation>
    </message>
    <message>
        <source>show the TV guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TV guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>show what played</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What played</source>
        <translation type="unfinished">Was lief</translation>
    </message>
    <message>
        <source>change the preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>leave full screen</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLAYLIST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The station playing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selects the station before this one in the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plays the station selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stops playing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selects the station after this one in the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound on or off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turns the sound off, or on again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrow keys change it by 5; Home is silence, End is full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the picture on the whole screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adds the station playing to the favourites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows or hides the playlist window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stretches the picture to fill the window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlayerSchedule</name>
    <message>
        <source>Scheduled...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; has ended</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording of &quot;%1&quot; cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; will be recorded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reminder of &quot;%1&quot; cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You will be reminded of &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recorded: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recorded in part: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing could be recorded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording missed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reminder missed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm missed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording a programme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Status: </source>
        <translation type="unfinished">  Status: </translation>
    </message>
</context>
<context>
    <name>PlaylistFetch</name>
    <message>
        <source>the server did not answer within %1 s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaylistFile</name>
    <message>
        <source>The playlist is larger than 16 MiB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The playlist holds more than 100,000 entries.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The playlist cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaylistFollowing</name>
    <message>
        <source>The entry belongs to no playlist being played</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The playlist leads to playlists nested too deeply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A playlist from the network may not open files of this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The playlist leads back to a link already opened</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlsPlaylist</name>
    <message>
        <source>expected KEY=VALUE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a second link for entry %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>entry %1 has an empty link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a second title for entry %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>entry %1 has a title but no File%1 link</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreferencesWindow</name>
    <message>
        <source>%1: the preferences cannot be changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound output:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start scheduled recordings earlier by:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End scheduled recordings later by:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the directory&apos;s own servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only the guides that playlists name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How much of a live station is kept to be paused and rewound, from the next station played on; the older part goes to a file in the cache folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause and rewind:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not an http:// or https:// link: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no such folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder cannot be written to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not an http://, https:// or file: link, nor a path: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another Quillo Vela uses this data folder: the preferences can be changed only there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radio directory:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TV directory:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TV guides:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Takes effect at the next start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Now playing notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Even out loudness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the next station ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switches at once, for one more stream&apos;s bandwidth while a station plays; the station counts it as a listener.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directories: base links separated by commas, empty for the directory&apos;s own servers, or &quot;off&quot;. Record folder: empty for the music folder&apos;s &quot;Quillo Vela&quot;. TV guides: XMLTV links (http, https, file) or paths, separated by commas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgrammeRecorder</name>
    <message>
        <source>Unable to write to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to make the folder %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RadioDirectory</name>
    <message>
        <source>no directory server was found</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RadioTab</name>
    <message>
        <source>1 station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Germany</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> kbit/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Codec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At least</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The radio directory is off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No country of that name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No station found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n stations</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Added to favorites: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not added to favorites: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordControl</name>
    <message>
        <source>Play a station to record it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This station cannot be recorded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Status: </source>
        <translation type="unfinished">  Status: </translation>
    </message>
</context>
<context>
    <name>ReminderNotifier</name>
    <message>
        <source>%1 at %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watch</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemotePlaylistFetch</name>
    <message>
        <source>The link does not lead to a playlist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The playlist&apos;s server did not answer within %1 s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The playlist&apos;s server is not trusted: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The playlist could not be fetched: the server answered with an error, is not there, or sent more than 1 MiB.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RendererTarget</name>
    <message>
        <source>the device&apos;s answer could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device answered HTTP %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device does not answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device could not go on playing the station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device could not play the station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device stopped playing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device did not play the station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device offers no volume control</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultText</name>
    <message>
        <source> %1 kbit/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 votes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Schedule</name>
    <message>
        <source>Another player uses this folder: the schedule was not changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be read: the schedule was not changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write the schedule to %1: it was not changed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScheduledWindow</name>
    <message>
        <source>scheduled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>incomplete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no longer in the guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>every day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduled recordings, reminders and alarms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancels what is still to come, removes what is over (Delete)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plays the station selected in the player at that time; no day ticked: once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reminder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>select a station in the player first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Columns</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SearchPanel</name>
    <message>
        <source>Station name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directory unavailable: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name to search for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stations found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter plays the station; Ctrl+D adds it to the favourites</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SoundOutputMenu</name>
    <message>
        <source>The system&apos;s default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (not there)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound output</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StationDialog</name>
    <message>
        <source>the link&apos;s host</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StreamRecorder</name>
    <message>
        <source>it is not a folder of the file system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder cannot be made</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no file can be named in it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file cannot be moved there</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording stopped: unable to write to %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Quillo Vela (tv :: radio :: cams)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Status: Ready...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Status: Please select station You wish to add.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Status: Files are missing! Please reinstall!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Status: </source>
        <translation type="unfinished">  Status: </translation>
    </message>
    <message>
        <source>: nothing will be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Status: Database loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actual Playing: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Status: Unable to read %1! Defaults used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TRealAudio</name>
    <message>
        <source>Connecting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The playlist holds no stream link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the playlist: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmPlaylist</name>
    <message>
        <source>TV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RADIO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CAMERAS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FAVORITES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Random</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nr. %1</source>
        <extracomment>The number of the selected station in its list.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Status: %1 has no link.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Status: %1 selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: Please select station first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Status: %1 removed from your favorites: Ctrl+Z puts it back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Status: Found at %1 position.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Status: Not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlists (*.m3u *.m3u8 *.pls *.xspf *.asx *.ram);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M3U playlist (*.m3u)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLS playlist (*.pls)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XSPF playlist (*.xspf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find stations...</source>
        <translation type="unfinished">Sender finden...</translation>
    </message>
    <message>
        <source>TV guide...</source>
        <translation type="unfinished">TV-Programm...</translation>
    </message>
    <message>
        <source>Add station...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import playlist...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export favorites...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station lists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selects the next station whose name holds the text searched for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize the window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimeshiftBar</name>
    <message>
        <source>Position in what is kept of the station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paused %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 of the programme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 behind live, %2 kept</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimeshiftMenu</name>
    <message>
        <source>Pause and rewind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back 10 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward 10 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back to live</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimeshiftStore</name>
    <message>
        <source>Going back in this station reaches only as far as memory holds: the cache folder cannot keep more (%1).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TracksMenu</name>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Track %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound and subtitles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This station has no other tracks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransferFailure</name>
    <message>
        <source>the server refused the connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no network reaches the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server did not answer in time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server cannot be reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server&apos;s name is unknown (no network, or a mistyped link)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not trusted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the secure connection failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the connection broke off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server sends the player round in circles (too many redirects)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the link is not a web address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server refuses access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server has nothing at this address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server is busy (try again later)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server refused the request</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Actual Playing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>randomize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play the last station at start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Even out loudness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the next station ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find stations...</source>
        <translation>Sender finden...</translation>
    </message>
    <message>
        <source>TV guide...</source>
        <translation>TV-Programm...</translation>
    </message>
    <message>
        <source>Bring up Quillo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PLAY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STOP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PREV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radio</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvTab</name>
    <message>
        <source>Channel name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>news</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Category</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The TV directory is off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading the TV lists...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No channel found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The first %n channels</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n channels</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Added to favorites: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not added to favorites: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpnpFault</name>
    <message>
        <source>the device cannot do that now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device has no stream to play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device could not read the stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device cannot play this format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device is held by another controller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device does not accept this kind of stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device says the stream is busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device could not find the stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device does not play at this speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device has no such player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device refuses the stream for its rights management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device has no such sound channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device does not offer this action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device did not understand the request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device could not carry out the request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device refused (error %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device refused (error %1: %2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoArea</name>
    <message>
        <source>Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The station&apos;s picture; a double click or F shows it on the whole screen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WhatPlayedWindow</name>
    <message>
        <source>What played</source>
        <translation type="unfinished">Was lief</translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forget every title that played?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: %1 was left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search the history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Songs played</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Columns</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XspfPlaylist</name>
    <message>
        <source>the track has no location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the track breaks a line inside its location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not well-formed XML: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the XML breaks off</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
