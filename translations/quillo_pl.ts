<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>AboutBox</name>
    <message>
        <source>About Quillo Vela</source>
        <translation>O programie Quillo Vela</translation>
    </message>
    <message>
        <source>&lt;p&gt;A player for internet TV, radio and camera streams.&lt;/p&gt;&lt;p&gt;Licence: GPL-3.0-or-later.&lt;/p&gt;&lt;p&gt;Built with Qt %1, libmpv, libcurl and OpenSSL.&lt;/p&gt;&lt;p&gt;Find stations searches the radio-browser community radio directory and the TV lists of iptv-org.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Odtwarzacz strumieni telewizji internetowej, radia i kamer.&lt;/p&gt;&lt;p&gt;Licencja: GPL-3.0-or-later.&lt;/p&gt;&lt;p&gt;Zbudowany z użyciem Qt %1, libmpv, libcurl i OpenSSL.&lt;/p&gt;&lt;p&gt;Okno „Znajdź stacje” przeszukuje społecznościowy wykaz stacji radiowych radio-browser oraz listy kanałów TV iptv-org.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>AsxPlaylist</name>
    <message>
        <source>the entry has no REF link</source>
        <translation>pozycja nie ma linku REF</translation>
    </message>
    <message>
        <source>the entry breaks a line inside its link</source>
        <translation>link pozycji jest przełamany w środku</translation>
    </message>
</context>
<context>
    <name>BoundedXmlReader</name>
    <message>
        <source>a name was expected</source>
        <translation>oczekiwano nazwy</translation>
    </message>
    <message>
        <source>a name is longer than %1 bytes</source>
        <translation>nazwa jest dłuższa niż %1 B</translation>
    </message>
    <message>
        <source>the guide ends early</source>
        <translation>przewodnik kończy się przedwcześnie</translation>
    </message>
    <message>
        <source>&apos;%1&apos; was expected</source>
        <translation>oczekiwano „%1”</translation>
    </message>
    <message>
        <source>there is text after the root element</source>
        <translation>po elemencie głównym jest tekst</translation>
    </message>
    <message>
        <source>there is text before the root element</source>
        <translation>przed elementem głównym jest tekst</translation>
    </message>
    <message>
        <source>the guide has no root element</source>
        <translation>przewodnik nie ma elementu głównego</translation>
    </message>
    <message>
        <source>the XML declaration is not well-formed</source>
        <translation>deklaracja XML jest niepoprawnie sformułowana</translation>
    </message>
    <message>
        <source>XML version %1 is not read</source>
        <translation>XML w wersji %1 nie jest odczytywany</translation>
    </message>
    <message>
        <source>%1 is not an encoding name</source>
        <translation>%1 nie jest nazwą kodowania</translation>
    </message>
    <message>
        <source>the XML declaration has no version</source>
        <translation>deklaracja XML nie podaje wersji</translation>
    </message>
    <message>
        <source>the encoding %1 is not known</source>
        <translation>kodowanie %1 jest nieznane</translation>
    </message>
    <message>
        <source>a CDATA section stands outside the root element</source>
        <translation>sekcja CDATA znajduje się poza elementem głównym</translation>
    </message>
    <message>
        <source>there is a second root element</source>
        <translation>występuje drugi element główny</translation>
    </message>
    <message>
        <source>&apos;&gt;&apos; was expected after &apos;/&apos;</source>
        <translation>po „/” oczekiwano „&gt;”</translation>
    </message>
    <message>
        <source>a space was expected before an attribute</source>
        <translation>przed atrybutem oczekiwano spacji</translation>
    </message>
    <message>
        <source>a tag has more than %1 attributes</source>
        <translation>znacznik ma więcej atrybutów niż %1</translation>
    </message>
    <message>
        <source>the attribute %1 is given twice</source>
        <translation>atrybut %1 podano dwukrotnie</translation>
    </message>
    <message>
        <source>elements are nested more than %1 deep</source>
        <translation>głębokość zagnieżdżenia elementów przekracza %1</translation>
    </message>
    <message>
        <source>the end tag %1 does not match its start tag</source>
        <translation>znacznik końcowy %1 nie pasuje do znacznika początkowego</translation>
    </message>
    <message>
        <source>an attribute value is not quoted</source>
        <translation>wartość atrybutu nie jest ujęta w cudzysłów</translation>
    </message>
    <message>
        <source>an attribute value holds &apos;&lt;&apos;</source>
        <translation>wartość atrybutu zawiera „&lt;”</translation>
    </message>
    <message>
        <source>the guide holds a character that XML does not allow</source>
        <translation>przewodnik zawiera znak niedozwolony w XML</translation>
    </message>
    <message>
        <source>a character reference is not valid</source>
        <translation>odwołanie do znaku jest nieprawidłowe</translation>
    </message>
    <message>
        <source>an &apos;&amp;&apos; begins no reference</source>
        <translation>znak „&amp;” nie rozpoczyna odwołania</translation>
    </message>
    <message>
        <source>the entity %1 is not declared</source>
        <translation>encja %1 nie jest zadeklarowana</translation>
    </message>
    <message>
        <source>a text holds &apos;]]&gt;&apos;</source>
        <translation>tekst zawiera „]]&gt;”</translation>
    </message>
    <message>
        <source>a comment holds &apos;--&apos;</source>
        <translation>komentarz zawiera „--”</translation>
    </message>
    <message>
        <source>the XML declaration stands elsewhere than at the start</source>
        <translation>deklaracja XML nie znajduje się na początku</translation>
    </message>
    <message>
        <source>a space was expected after a processing instruction&apos;s target</source>
        <translation>po celu instrukcji przetwarzania oczekiwano spacji</translation>
    </message>
    <message>
        <source>a quoted literal was expected</source>
        <translation>oczekiwano literału w cudzysłowie</translation>
    </message>
    <message>
        <source>a document type stands elsewhere than before the root element</source>
        <translation>deklaracja typu dokumentu nie znajduje się przed elementem głównym</translation>
    </message>
    <message>
        <source>a space was expected after DOCTYPE</source>
        <translation>po DOCTYPE oczekiwano spacji</translation>
    </message>
    <message>
        <source>a space was expected in the document type</source>
        <translation>w deklaracji typu dokumentu oczekiwano spacji</translation>
    </message>
    <message>
        <source>a public document type names no file</source>
        <translation>publiczny typ dokumentu nie wskazuje pliku</translation>
    </message>
    <message>
        <source>entities are declared</source>
        <translation>zadeklarowano encje</translation>
    </message>
    <message>
        <source>the document type holds something that XML does not allow</source>
        <translation>deklaracja typu dokumentu zawiera coś, czego XML nie dopuszcza</translation>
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
        <translation>urządzenie przestało odpowiadać</translation>
    </message>
    <message>
        <source>the device did not answer</source>
        <translation>urządzenie nie odpowiedziało</translation>
    </message>
    <message>
        <source>the connection to the device broke: %1</source>
        <translation>połączenie z urządzeniem zostało przerwane: %1</translation>
    </message>
    <message>
        <source>the device could not be reached: %1</source>
        <translation>nie udało się połączyć z urządzeniem: %1</translation>
    </message>
    <message>
        <source>the device sent something that is no Cast message</source>
        <translation>urządzenie przesłało coś, co nie jest komunikatem Cast</translation>
    </message>
</context>
<context>
    <name>CastDiscovery</name>
    <message>
        <source>the device answered HTTP %1</source>
        <translation>urządzenie odpowiedziało kodem HTTP %1</translation>
    </message>
    <message>
        <source>no media renderer is described there</source>
        <translation>pod tym adresem nie ma opisu renderera multimediów</translation>
    </message>
    <message>
        <source>the description link must name the device by its IPv4 address</source>
        <translation>link do opisu musi wskazywać urządzenie adresem IPv4</translation>
    </message>
    <message>
        <source>give a renderer&apos;s description link, or a Cast device&apos;s IPv4 address</source>
        <translation>podaj link do opisu renderera albo adres IPv4 urządzenia Cast</translation>
    </message>
    <message>
        <source>no Cast device answered at %1</source>
        <translation>pod adresem %1 nie odpowiedziało żadne urządzenie Cast</translation>
    </message>
</context>
<context>
    <name>CastPlayback</name>
    <message>
        <source>The device &quot;%1&quot; cannot be added: %2</source>
        <translation>Nie można dodać urządzenia „%1”: %2</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Łączenie z urządzeniem %1...</translation>
    </message>
    <message>
        <source>Playing on %1</source>
        <translation>Odtwarzanie na urządzeniu %1</translation>
    </message>
</context>
<context>
    <name>CastRelay</name>
    <message>
        <source>the player could not serve the station on %1: %2</source>
        <translation>odtwarzacz nie mógł udostępnić stacji pod adresem %1: %2</translation>
    </message>
    <message>
        <source>the station could not be reached: %1</source>
        <translation>nie udało się połączyć ze stacją: %1</translation>
    </message>
    <message>
        <source>the station&apos;s stream stopped</source>
        <translation>strumień stacji się zatrzymał</translation>
    </message>
    <message>
        <source>the station&apos;s stream came back in another format</source>
        <translation>strumień stacji powrócił w innym formacie</translation>
    </message>
    <message>
        <source>the station sends an HLS stream, which the player cannot pass on</source>
        <translation>stacja nadaje strumień HLS, którego odtwarzacz nie może przekazać dalej</translation>
    </message>
    <message>
        <source>the station&apos;s link leads to no live stream</source>
        <translation>link stacji nie prowadzi do strumienia na żywo</translation>
    </message>
    <message>
        <source>the station&apos;s playlists lead on too far</source>
        <translation>listy odtwarzania stacji odsyłają dalej zbyt wiele razy</translation>
    </message>
    <message>
        <source>the station&apos;s playlist could not be fetched: %1</source>
        <translation>nie udało się pobrać listy odtwarzania stacji: %1</translation>
    </message>
    <message>
        <source>the station&apos;s playlist names no stream</source>
        <translation>lista odtwarzania stacji nie wskazuje żadnego strumienia</translation>
    </message>
</context>
<context>
    <name>CastTarget</name>
    <message>
        <source>the device stopped fetching the station</source>
        <translation>urządzenie przestało pobierać stację</translation>
    </message>
    <message>
        <source>the device has left the network</source>
        <translation>urządzenie opuściło sieć</translation>
    </message>
    <message>
        <source>the device did not start playing</source>
        <translation>urządzenie nie zaczęło odtwarzać</translation>
    </message>
    <message>
        <source>the device took the station but never fetched it; it may be in standby</source>
        <translation>urządzenie przyjęło stację, ale jej nie pobrało; może być w trybie czuwania</translation>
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
        <translation>Na tym komputerze używasz wersji %1.</translation>
    </message>
    <message>
        <source>NEW STATIONS LIST FOUND</source>
        <translation>ZNALEZIONO NOWĄ LISTĘ STACJI</translation>
    </message>
    <message>
        <source>Status: Downloading new stations list. Please wait!</source>
        <translation>Status: Pobieranie nowej listy stacji. Proszę czekać!</translation>
    </message>
    <message>
        <source>Read error!</source>
        <translation>Błąd odczytu!</translation>
    </message>
    <message>
        <source>Write error!</source>
        <translation>Błąd zapisu!</translation>
    </message>
    <message>
        <source>Write error! The stations list on this computer may be incomplete.<byte value="xd"/>The download will be offered again at the next start.</source>
        <translation>Błąd zapisu! Lista stacji na tym komputerze może być niekompletna.</translation>
    </message>
    <message>
        <source>Status: Download NOT completed... Error.</source>
        <translation>Status: Pobieranie NIE zostało ukończone... Błąd.</translation>
    </message>
    <message>
        <source>Stations list download has failed. Please try again later.</source>
        <translation>Pobieranie listy stacji nie powiodło się. Spróbuj ponownie później.</translation>
    </message>
    <message>
        <source>Status: Download completed. Please restart to apply changes.</source>
        <translation>Status: Pobieranie ukończone. Uruchom program ponownie, aby zastosować zmiany.</translation>
    </message>
    <message>
        <source>Download completed! Application will now close!<byte value="xd"/>Please restart. Thank You and have a nice entertainment.</source>
        <translation>Pobieranie ukończone! Program zostanie teraz zamknięty!</translation>
    </message>
    <message>
        <source>Update failed: the server did not send a station list.</source>
        <translation>Aktualizacja nie powiodła się: serwer nie przesłał listy stacji.</translation>
    </message>
    <message>
        <source>Update check failed: </source>
        <translation>Sprawdzenie aktualizacji nie powiodło się: </translation>
    </message>
</context>
<context>
    <name>CatchupLink</name>
    <message>
        <source>The archive link cannot be made: &quot;%1&quot; is not %2.</source>
        <translation>Nie można utworzyć linku do archiwum: „%1” to nie %2.</translation>
    </message>
    <message>
        <source>a Flussonic stream link (.../mpegts or .../NAME.m3u8)</source>
        <translation>link do strumienia Flussonic (.../mpegts lub .../NAZWA.m3u8)</translation>
    </message>
    <message>
        <source>an Xtream Codes stream link (http://host/user/password/ID)</source>
        <translation>link do strumienia Xtream Codes (http://host/user/password/ID)</translation>
    </message>
    <message>
        <source>The channel&apos;s list gives no template for its archive links (catchup-source).</source>
        <translation>Lista kanału nie podaje szablonu linków do archiwum (catchup-source).</translation>
    </message>
    <message>
        <source>This channel has no archive.</source>
        <translation>Ten kanał nie ma archiwum.</translation>
    </message>
    <message>
        <source>The archive link&apos;s template holds &quot;%1&quot;, which the player does not know.</source>
        <translation>Szablon linku do archiwum zawiera „%1”, czego odtwarzacz nie zna.</translation>
    </message>
    <message>
        <source>The guide gives no catch-up id for this programme, which its archive link needs.</source>
        <translation>Przewodnik nie podaje dla tego programu identyfikatora catch-up, potrzebnego do linku do archiwum.</translation>
    </message>
    <message>
        <source>The guide gives this programme no length.</source>
        <translation>Przewodnik nie podaje długości tego programu.</translation>
    </message>
    <message>
        <source>This programme has not begun yet.</source>
        <translation>Ten program jeszcze się nie zaczął.</translation>
    </message>
    <message numerus="yes">
        <source>This programme is older than the channel&apos;s archive, which keeps %n day(s).</source>
        <translation>
            <numerusform>Ten program jest starszy niż archiwum kanału, które sięga %n dzień wstecz.</numerusform>
            <numerusform>Ten program jest starszy niż archiwum kanału, które sięga %n dni wstecz.</numerusform>
            <numerusform>Ten program jest starszy niż archiwum kanału, które sięga %n dni wstecz.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ChromecastTarget</name>
    <message>
        <source>the device could not start its media player</source>
        <translation>urządzenie nie mogło uruchomić swojego odtwarzacza multimediów</translation>
    </message>
    <message>
        <source>the device&apos;s media player was closed</source>
        <translation>odtwarzacz multimediów urządzenia został zamknięty</translation>
    </message>
    <message>
        <source>the device could not load the station</source>
        <translation>urządzenie nie mogło wczytać stacji</translation>
    </message>
    <message>
        <source>the device refused the station (%1)</source>
        <translation>urządzenie odrzuciło stację (%1)</translation>
    </message>
    <message>
        <source>the device went on to another application</source>
        <translation>urządzenie przełączyło się na inną aplikację</translation>
    </message>
    <message>
        <source>the device stopped playing</source>
        <translation>urządzenie przestało odtwarzać</translation>
    </message>
    <message>
        <source>the device could not go on playing the station</source>
        <translation>urządzenie nie mogło dalej odtwarzać stacji</translation>
    </message>
    <message>
        <source>the device could not play the station</source>
        <translation>urządzenie nie mogło odtworzyć stacji</translation>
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
        <translation>Użycie: quillo [OPCJA]
    lub: quillo LINK|PLIK...

Quillo Vela odtwarza strumienie telewizji internetowej, radia internetowego i kamer
internetowych. Wybierz stację w oknie listy odtwarzania i oglądaj lub słuchaj w
oknie odtwarzacza; po zminimalizowaniu odtwarzacz działa dalej w zasobniku.

Po podaniu LINKU lub PLIKU od razu odtwarza pierwszy z nich (pozostałe pomija):
  link strumienia: http, https, mms, mmsh, rtsp, rtmp, icy i icyx (odtwarzane jak http);
  plik multimedialny, jako ścieżka lub link file://;
  lista odtwarzania (.m3u, .m3u8, .pls, .xspf, .asx, .ram), lokalna lub z linku: jej
  pierwsza pozycja jest odtwarzana pod własnym tytułem. Lista z linku jest najpierw
  pobierana (najwyżej 1 MiB, w ciągu 10 s); plik .m3u8 strumienia HLS jest
  odtwarzany jako ten strumień.
Gdy odtwarzacz już działa, drugie polecenie quillo przekazuje mu link przez
magistralę sesji i kończy pracę; bez linku przywołuje działający odtwarzacz.

Opcje:
  -h, --help       wypisz tę pomoc i zakończ
      --version    wypisz wersję i zakończ
      --language KOD
                   używaj języka o podanym KODZIE (pl, de lub en) zamiast języka
                   pulpitu lub wybranego w Preferencjach

Klawisze w oknie odtwarzacza i w oknie listy odtwarzania:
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
Pliki:
  Listy stacji, ulubione i plik ustawień quillo.ini są przechowywane we własnym
  folderze programu, gdy jest to folder przenośny (można w nim zapisywać i zawiera
  katalog), a w przeciwnym razie w $XDG_DATA_HOME/quillo-vela (domyślnie
  ~/.local/share/quillo-vela). Tam też, w pliku history.txt, zapisywane są
  odtworzone tytuły. Nagrania trafiają do folderu „Quillo Vela” w folderze muzyki
  (~/Music/Quillo Vela) lub do folderu wskazanego przez RecordFolder w quillo.ini,
  do osobnego folderu dla każdej stacji.

Pauza i przewijanie: podczas odtwarzania stacji na żywo zachowywane jest jej
  ostatnie TimeshiftMinutes minut (domyślnie 60, 0 wyłącza; w quillo.ini i w
  Preferencjach), najnowsze w pamięci, reszta w pliku w folderze pamięci podręcznej,
  usuwanym po zmianie stacji. P wstrzymuje i wznawia, J i L przesuwają o 10 s wstecz
  i naprzód, Shift+L wraca do transmisji na żywo.

Przygotowuj następną stację (menu zasobnika i odtwarzacza, Preferencje; Prefetch=1 w
  quillo.ini) przełącza natychmiast na stację, którą wybrałaby Następna lub
  Poprzednia: podczas odtwarzania stacji odtwarzacz łączy się także z tamtą.
  Kosztuje to przepustowość jednego strumienia więcej, dopóki opcja jest włączona, a
  stacja liczy to jako słuchacza.

Sterowanie multimediami pulpitu, klawisze multimedialne i playerctl docierają do
działającego odtwarzacza jako quillo_vela (MPRIS).
</translation>
    </message>
</context>
<context>
    <name>DataDirectoryLock</name>
    <message>
        <source>This folder cannot be written</source>
        <translation>W tym folderze nie można zapisywać</translation>
    </message>
    <message>
        <source>The disk is full</source>
        <translation>Dysk jest pełny</translation>
    </message>
    <message>
        <source>Another player uses this folder</source>
        <translation>Ten folder jest używany przez inny odtwarzacz</translation>
    </message>
</context>
<context>
    <name>DeviceRequest</name>
    <message>
        <source>the device&apos;s answer was too long</source>
        <translation>odpowiedź urządzenia była zbyt długa</translation>
    </message>
    <message>
        <source>the device did not answer within %1 s</source>
        <translation>urządzenie nie odpowiedziało w ciągu %1 s</translation>
    </message>
</context>
<context>
    <name>FavouriteStations</name>
    <message>
        <source>%1 stations added, %2 already in your favorites, %3 entries not read</source>
        <translation>dodane stacje: %1, już w ulubionych: %2, nieodczytane pozycje: %3</translation>
    </message>
</context>
<context>
    <name>FavouritesStore</name>
    <message>
        <source>  Status: Station has been added to favourites.</source>
        <translation>  Status: Stacja została dodana do ulubionych.</translation>
    </message>
    <message>
        <source>Unable to write the favorites!</source>
        <translation>Nie można zapisać ulubionych!</translation>
    </message>
    <message>
        <source>%1 is already in your favorites.</source>
        <translation>Stacja %1 jest już w ulubionych.</translation>
    </message>
    <message>
        <source>%1 changed.</source>
        <translation>Zmieniono stację %1.</translation>
    </message>
    <message>
        <source>%1 is back in your favorites.</source>
        <translation>Stacja %1 wróciła do ulubionych.</translation>
    </message>
    <message>
        <source>Unable to write %1</source>
        <translation>Nie można zapisać pliku %1</translation>
    </message>
    <message>
        <source>Favorites exported to %1</source>
        <translation>Wyeksportowano ulubione do %1</translation>
    </message>
    <message>
        <source>%1: the favorites were not changed.</source>
        <translation>%1: ulubione nie zostały zmienione.</translation>
    </message>
    <message>
        <source>The favorites were not changed.</source>
        <translation>Ulubione nie zostały zmienione.</translation>
    </message>
    <message>
        <source>A line break in the name or link: the favorites were not changed.</source>
        <translation>Nazwa lub link zawiera znak nowego wiersza: ulubione nie zostały zmienione.</translation>
    </message>
</context>
<context>
    <name>FindStationsWindow</name>
    <message>
        <source>Find stations</source>
        <translation>Znajdź stacje</translation>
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
        <translation>Wykazy</translation>
    </message>
</context>
<context>
    <name>GuideDownload</name>
    <message>
        <source>the guide could not be written to %1</source>
        <translation>nie udało się zapisać przewodnika do %1</translation>
    </message>
    <message>
        <source>the guide is larger than %1 MiB</source>
        <translation>przewodnik jest większy niż %1 MiB</translation>
    </message>
    <message>
        <source>the guide does not fit in the guide cache (%1 MiB in all)</source>
        <translation>przewodnik nie mieści się w pamięci podręcznej przewodników (łącznie %1 MiB)</translation>
    </message>
    <message>
        <source>the answer is not an XMLTV guide</source>
        <translation>odpowiedź nie jest przewodnikiem XMLTV</translation>
    </message>
    <message>
        <source>the guide came slower than %1 bytes a second</source>
        <translation>przewodnik napływał wolniej niż %1 B/s</translation>
    </message>
    <message>
        <source>no transfer could be made</source>
        <translation>nie udało się rozpocząć przesyłania</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>anulowano</translation>
    </message>
    <message>
        <source>the guide did not come whole within %1 s</source>
        <translation>przewodnik nie dotarł w całości w ciągu %1 s</translation>
    </message>
</context>
<context>
    <name>GuideGrid</name>
    <message>
        <source>Programmes</source>
        <translation>Programy</translation>
    </message>
    <message>
        <source>A row per channel. Up and Down: channels; Left and Right: programmes; Enter: play</source>
        <translation>Jeden wiersz na kanał. Strzałki w górę i w dół: kanały; w lewo i w prawo: programy; Enter: odtwórz</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Kanały</translation>
    </message>
    <message>
        <source>%1, no programme</source>
        <translation>%1, brak programu</translation>
    </message>
    <message>
        <source>%1, %2, %3 to %4</source>
        <extracomment>A cell of the guide read aloud: channel, programme, its start and end times.</extracomment>
        <translation>%1, %2, od %3 do %4</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Odtwarzany</translation>
    </message>
    <message>
        <source>To be recorded</source>
        <translation>Do nagrania</translation>
    </message>
    <message>
        <source>Reminder set</source>
        <translation>Przypomnienie ustawione</translation>
    </message>
    <message>
        <source>Can be replayed</source>
        <translation>Można odtworzyć z archiwum</translation>
    </message>
</context>
<context>
    <name>GuideReader</name>
    <message>
        <source>the guide declares entities, which are not read</source>
        <translation>przewodnik deklaruje encje, które nie są odczytywane</translation>
    </message>
    <message>
        <source>the guide is not well-formed XML (line %1: %2)</source>
        <translation>przewodnik nie jest poprawnym XML (wiersz %1: %2)</translation>
    </message>
    <message>
        <source>the programmes of your channels take more than %1 MiB; the rest is left out</source>
        <translation>programy Twoich kanałów zajmują ponad %1 MiB; resztę pominięto</translation>
    </message>
    <message>
        <source>the guide holds more than %1 programmes for your channels; the rest is left out</source>
        <translation>przewodnik zawiera dla Twoich kanałów więcej programów niż %1; resztę pominięto</translation>
    </message>
</context>
<context>
    <name>GuideRefresh</name>
    <message>
        <source>The guide cache folder %1 cannot be written: the guides are read, but not kept for the next start</source>
        <translation>W folderze pamięci podręcznej przewodników %1 nie można zapisywać: przewodniki są wczytywane, ale nie zostaną zachowane do następnego uruchomienia</translation>
    </message>
    <message>
        <source>The guide %1 could not be fetched: %2</source>
        <translation>Nie udało się pobrać przewodnika %1: %2</translation>
    </message>
    <message>
        <source>The guide %1 that came does not read, and the last good one is kept: %2</source>
        <translation>Pobranego przewodnika %1 nie da się odczytać; zachowano ostatni poprawny: %2</translation>
    </message>
    <message>
        <source>The guide %1 could not be written to %2</source>
        <translation>Nie udało się zapisać przewodnika %1 do %2</translation>
    </message>
    <message>
        <source>The guide %1 could not be read: %2</source>
        <translation>Nie udało się odczytać przewodnika %1: %2</translation>
    </message>
    <message>
        <source>The guide %1 was read in part: %2</source>
        <translation>Przewodnik %1 odczytano tylko częściowo: %2</translation>
    </message>
</context>
<context>
    <name>GuideWindow</name>
    <message>
        <source>TV guide</source>
        <translation>Przewodnik TV</translation>
    </message>
    <message>
        <source>Search channels</source>
        <translation>Szukaj kanałów</translation>
    </message>
    <message>
        <source>Home: on now. T: tonight. Enter: play the channel, or a past programme (⟲) from the archive; Shift+Enter: the programme on now from its start. R: record the programme (again: cancel). Shift+R: remind me when it starts.</source>
        <translation>Home: teraz. T: dziś wieczorem. Enter: odtwórz kanał albo miniony program (⟲) z archiwum; Shift+Enter: bieżący program od początku. R: nagraj program (ponownie: anuluj). Shift+R: przypomnij, gdy się zacznie.</translation>
    </message>
    <message>
        <source>Recording scheduled</source>
        <translation>Nagranie zaplanowane</translation>
    </message>
    <message>
        <source>Reminder set</source>
        <translation>Przypomnienie ustawione</translation>
    </message>
    <message>
        <source>Enter: replay it from the archive</source>
        <translation>Enter: odtwórz z archiwum</translation>
    </message>
    <message>
        <source>Shift+Enter: watch it from the start</source>
        <translation>Shift+Enter: oglądaj od początku</translation>
    </message>
    <message>
        <source>The programme selected</source>
        <translation>Wybrany program</translation>
    </message>
</context>
<context>
    <name>HttpTransfer</name>
    <message>
        <source>the address or a header cannot be sent</source>
        <translation>nie można wysłać adresu lub nagłówka</translation>
    </message>
    <message>
        <source>the answer is larger than %1 bytes</source>
        <translation>odpowiedź jest większa niż %1 B</translation>
    </message>
    <message>
        <source>the answer was empty</source>
        <translation>odpowiedź była pusta</translation>
    </message>
    <message>
        <source>the answer was incomplete</source>
        <translation>odpowiedź była niekompletna</translation>
    </message>
    <message>
        <source>the redirect to a plain-text or non-web address was refused</source>
        <translation>odrzucono przekierowanie na adres nieszyfrowany lub inny niż WWW</translation>
    </message>
</context>
<context>
    <name>JsonFields</name>
    <message>
        <source>entry %1: &quot;%2&quot; %3</source>
        <extracomment>%2 is a field&apos;s name as the directory writes it, %3 what is wrong with it (&quot;is missing&quot;).</extracomment>
        <translation>pozycja %1: pole „%2” %3</translation>
    </message>
    <message>
        <source>is not a text</source>
        <translation>nie jest tekstem</translation>
    </message>
    <message>
        <source>is too long</source>
        <translation>jest za długie</translation>
    </message>
    <message>
        <source>is missing</source>
        <translation>nie istnieje</translation>
    </message>
    <message>
        <source>is not a number</source>
        <translation>nie jest liczbą</translation>
    </message>
    <message>
        <source>is out of range</source>
        <translation>ma wartość spoza zakresu</translation>
    </message>
    <message>
        <source>is not a list</source>
        <translation>nie jest listą</translation>
    </message>
    <message>
        <source>holds something other than texts</source>
        <translation>zawiera coś innego niż teksty</translation>
    </message>
</context>
<context>
    <name>JsonList</name>
    <message>
        <source>the answer is larger than %1 bytes</source>
        <translation>odpowiedź ma więcej niż %1 bajtów</translation>
    </message>
    <message>
        <source>the answer is not a list of stations</source>
        <translation>odpowiedź nie jest listą stacji</translation>
    </message>
    <message>
        <source>entry %1 is not a station</source>
        <translation>pozycja %1 nie jest stacją</translation>
    </message>
    <message>
        <source>not a list</source>
        <translation>to nie jest lista</translation>
    </message>
    <message>
        <source>entry %1 is not an object</source>
        <translation>pozycja %1 nie jest obiektem</translation>
    </message>
</context>
<context>
    <name>JsonScanner</name>
    <message>
        <source>the answer is not valid JSON (%1 at byte %2)</source>
        <translation>odpowiedź nie jest poprawnym JSON-em (%1 w bajcie %2)</translation>
    </message>
    <message>
        <source>unexpected end</source>
        <translation>nieoczekiwany koniec</translation>
    </message>
    <message>
        <source>no value begins here</source>
        <translation>tu nie zaczyna się żadna wartość</translation>
    </message>
    <message>
        <source>no array begins here</source>
        <translation>tu nie zaczyna się tablica</translation>
    </message>
    <message>
        <source>no object begins here</source>
        <translation>tu nie zaczyna się obiekt</translation>
    </message>
    <message>
        <source>the answer is nested deeper than %1 levels</source>
        <translation>odpowiedź jest zagnieżdżona głębiej niż na %1 poziomach</translation>
    </message>
    <message>
        <source>a comma or the end is missing</source>
        <translation>brakuje przecinka lub końca</translation>
    </message>
    <message>
        <source>a member&apos;s name is missing</source>
        <translation>brakuje nazwy pola</translation>
    </message>
    <message>
        <source>a colon is missing</source>
        <translation>brakuje dwukropka</translation>
    </message>
    <message>
        <source>more follows the value</source>
        <translation>po wartości jest coś jeszcze</translation>
    </message>
    <message>
        <source>a text without its end</source>
        <translation>tekst bez zakończenia</translation>
    </message>
    <message>
        <source>a \u escape without four hex digits</source>
        <translation>sekwencja \u bez czterech cyfr szesnastkowych</translation>
    </message>
    <message>
        <source>an unknown escape</source>
        <translation>nieznana sekwencja ucieczki</translation>
    </message>
    <message>
        <source>a control character in a text</source>
        <translation>znak sterujący w tekście</translation>
    </message>
    <message>
        <source>invalid UTF-8</source>
        <translation>niepoprawne UTF-8</translation>
    </message>
    <message>
        <source>a number without digits</source>
        <translation>liczba bez cyfr</translation>
    </message>
    <message>
        <source>a number without digits after its point</source>
        <translation>liczba bez cyfr po przecinku</translation>
    </message>
    <message>
        <source>a number without digits in its exponent</source>
        <translation>liczba bez cyfr w wykładniku</translation>
    </message>
</context>
<context>
    <name>LiveTransfer</name>
    <message>
        <source>Cannot open a connection</source>
        <translation>Nie można nawiązać połączenia</translation>
    </message>
    <message>
        <source>The station sent nothing for %1 s</source>
        <translation>Stacja nie przesłała niczego przez %1 s</translation>
    </message>
    <message>
        <source>The station did not answer within %1 s</source>
        <translation>Stacja nie odpowiedziała w ciągu %1 s</translation>
    </message>
    <message>
        <source>The station&apos;s answer has over %1 KiB of headers</source>
        <translation>Odpowiedź stacji ma ponad %1 KiB nagłówków</translation>
    </message>
    <message>
        <source>The station sent no stream</source>
        <translation>Stacja nie przesłała strumienia</translation>
    </message>
</context>
<context>
    <name>M3uPlaylist</name>
    <message>
        <source>no link follows this #EXTINF line</source>
        <translation>po tym wierszu #EXTINF nie ma linku</translation>
    </message>
</context>
<context>
    <name>MpvCore</name>
    <message>
        <source>Media engine: libmpv could not be started</source>
        <translation>Silnik odtwarzania: nie udało się uruchomić libmpv</translation>
    </message>
</context>
<context>
    <name>MpvEngine</name>
    <message>
        <source>Cannot play: </source>
        <translation>Nie można odtworzyć: </translation>
    </message>
    <message>
        <source>Playback failed: </source>
        <translation>Odtwarzanie nie powiodło się: </translation>
    </message>
    <message>
        <source>the sound output could not be opened (%1)</source>
        <translation>nie udało się otworzyć wyjścia dźwięku (%1)</translation>
    </message>
    <message>
        <source>The station ended its stream.</source>
        <translation>Stacja zakończyła strumień.</translation>
    </message>
    <message>
        <source>The playlist holds no stream link</source>
        <translation>Lista odtwarzania nie zawiera linku do strumienia</translation>
    </message>
</context>
<context>
    <name>MpvLibrary</name>
    <message>
        <source>The media engine (libmpv) could not be loaded: %1</source>
        <translation>Nie udało się wczytać silnika odtwarzania (libmpv): %1</translation>
    </message>
    <message>
        <source>it has no function %1</source>
        <translation>brak w nim funkcji %1</translation>
    </message>
    <message>
        <source>Media engine: %1 failed (%2)</source>
        <translation>Silnik odtwarzania: operacja %1 nie powiodła się (%2)</translation>
    </message>
</context>
<context>
    <name>OpenedListPage</name>
    <message>
        <source>Add to favorites</source>
        <translation>Dodaj do ulubionych</translation>
    </message>
    <message>
        <source>Add all to favorites</source>
        <translation>Dodaj wszystkie do ulubionych</translation>
    </message>
</context>
<context>
    <name>OutsideLink</name>
    <message>
        <source>%1 is not a media or playlist file.</source>
        <translation>%1 nie jest plikiem multimedialnym ani listą odtwarzania.</translation>
    </message>
    <message>
        <source>The link is empty.</source>
        <translation>Link jest pusty.</translation>
    </message>
    <message>
        <source>The link holds control characters.</source>
        <translation>Link zawiera znaki sterujące.</translation>
    </message>
    <message>
        <source>Quillo Vela does not play %1: links.</source>
        <translation>Quillo Vela nie odtwarza linków „%1:”.</translation>
    </message>
    <message>
        <source>The file link names no file on this computer.</source>
        <translation>Link typu file nie wskazuje pliku na tym komputerze.</translation>
    </message>
    <message>
        <source>The link names no server.</source>
        <translation>Link nie wskazuje serwera.</translation>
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
        <translation>Nagrywanie do folderu %1</translation>
    </message>
    <message numerus="yes">
        <source>Sleep in %n min</source>
        <translation>
            <numerusform>Wyłączenie za %n min</numerusform>
            <numerusform>Wyłączenie za %n min</numerusform>
            <numerusform>Wyłączenie za %n min</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The sleep timer stops the player in %n min</source>
        <translation>
            <numerusform>Wyłącznik czasowy zatrzyma odtwarzacz za %n min</numerusform>
            <numerusform>Wyłącznik czasowy zatrzyma odtwarzacz za %n min</numerusform>
            <numerusform>Wyłącznik czasowy zatrzyma odtwarzacz za %n min</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlayOnMenu</name>
    <message>
        <source>Play on</source>
        <translation>Odtwarzaj na</translation>
    </message>
    <message>
        <source>This computer</source>
        <translation>Ten komputer</translation>
    </message>
    <message>
        <source>Add a device by address...</source>
        <translation>Dodaj urządzenie po adresie...</translation>
    </message>
    <message>
        <source>Add a device by address</source>
        <translation>Dodaj urządzenie po adresie</translation>
    </message>
    <message>
        <source>A renderer&apos;s description link (http://192.168.1.20:49152/description.xml)
or a Chromecast&apos;s address (192.168.1.30):</source>
        <translation>Link do opisu renderera (http://192.168.1.20:49152/description.xml)
albo adres urządzenia Chromecast (192.168.1.30):</translation>
    </message>
</context>
<context>
    <name>PlaybackSession</name>
    <message>
        <source> Status: Stopped.</source>
        <translation> Status: Zatrzymano.</translation>
    </message>
    <message>
        <source>Playing on %1</source>
        <translation>Odtwarzanie na urządzeniu %1</translation>
    </message>
    <message>
        <source>Even out loudness is off: a station&apos;s own loudness changes only with it on.</source>
        <translation>Wyrównywanie głośności jest wyłączone: głośność samej stacji można zmieniać tylko przy włączonym wyrównywaniu.</translation>
    </message>
    <message>
        <source>This station %1 dB louder: %2 dB in all</source>
        <translation>Ta stacja o %1 dB głośniej: łącznie %2 dB</translation>
    </message>
    <message>
        <source>This station %1 dB quieter: %2 dB in all</source>
        <translation>Ta stacja o %1 dB ciszej: łącznie %2 dB</translation>
    </message>
    <message>
        <source>Fetching the playlist...</source>
        <translation>Pobieranie listy odtwarzania...</translation>
    </message>
    <message>
        <source>The playlist holds no station that Quillo Vela plays.</source>
        <translation>Lista odtwarzania nie zawiera żadnej stacji, którą Quillo Vela potrafi odtworzyć.</translation>
    </message>
    <message>
        <source>%1 cannot be replayed: %2</source>
        <translation>Nie można odtworzyć „%1” z archiwum: %2</translation>
    </message>
    <message>
        <source>The sound output &quot;%1&quot; is not there: the default one plays.</source>
        <translation>Wyjście dźwięku „%1” jest niedostępne: używane jest wyjście domyślne.</translation>
    </message>
    <message>
        <source>Select...</source>
        <translation>Wybierz stację...</translation>
    </message>
</context>
<context>
    <name>PlaybackStatus</name>
    <message>
        <source>Paused</source>
        <translation>Wstrzymano</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Łączenie...</translation>
    </message>
    <message>
        <source>Buffering %1%</source>
        <translation>Buforowanie %1%</translation>
    </message>
    <message>
        <source>Playing without sound: </source>
        <translation>Odtwarzanie bez dźwięku: </translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Odtwarzanie</translation>
    </message>
    <message>
        <source>Playing - </source>
        <translation>Odtwarzanie - </translation>
    </message>
    <message>
        <source>Reconnecting in %1 s...</source>
        <translation>Ponowne łączenie za %1 s...</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Zatrzymano</translation>
    </message>
</context>
<context>
    <name>PlayerApplication</name>
    <message>
        <source>  Status: Please select station You wish to add.</source>
        <translation>  Status: Wybierz stację, którą chcesz dodać.</translation>
    </message>
    <message>
        <source>  Status: Files are missing! Please reinstall!</source>
        <translation>  Status: Brak plików! Zainstaluj program ponownie!</translation>
    </message>
    <message>
        <source>: nothing will be saved.</source>
        <translation>: nic nie zostanie zapisane.</translation>
    </message>
    <message>
        <source>  Status: Database loaded.</source>
        <translation>  Status: Wczytano bazę stacji.</translation>
    </message>
    <message>
        <source>Unable to read %1! Defaults used.</source>
        <translation>Nie można odczytać %1! Użyto ustawień domyślnych.</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Nie można zapisać pliku %1</translation>
    </message>
</context>
<context>
    <name>PlayerExtras</name>
    <message>
        <source>Record</source>
        <extracomment>A menu item: record the station playing (a verb).</extracomment>
        <translation>Nagrywaj</translation>
    </message>
    <message>
        <source>What played</source>
        <translation>Historia odtwarzania</translation>
    </message>
    <message>
        <source>Now playing notifications</source>
        <translation>Powiadomienia o odtwarzanym utworze</translation>
    </message>
    <message>
        <source>Sleep timer</source>
        <translation>Wyłącznik czasowy</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Wyłączony</translation>
    </message>
    <message numerus="yes">
        <source>%n minutes</source>
        <translation>
            <numerusform>%n minuta</numerusform>
            <numerusform>%n minuty</numerusform>
            <numerusform>%n minut</numerusform>
        </translation>
    </message>
    <message>
        <source>recording of %1 ended, kept in %2</source>
        <translation>zakończono nagrywanie stacji %1, zapisano w %2</translation>
    </message>
    <message>
        <source> - Recording</source>
        <translation> - Nagrywanie</translation>
    </message>
    <message>
        <source> - Recording %1</source>
        <translation> - Nagrywanie: %1</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Nagrywanie</translation>
    </message>
    <message>
        <source>Recording %1</source>
        <translation>Nagrywanie: %1</translation>
    </message>
    <message>
        <source>Sleep timer: %1 min left</source>
        <translation>Wyłącznik czasowy: zostało %1 min</translation>
    </message>
</context>
<context>
    <name>PlayerKeys</name>
    <message>
        <source>play the current station</source>
        <translation>odtwórz bieżącą stację</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Odtwórz</translation>
    </message>
    <message>
        <source>stop</source>
        <translation>zatrzymaj</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Zatrzymaj</translation>
    </message>
    <message>
        <source>select the next station</source>
        <translation>wybierz następną stację</translation>
    </message>
    <message>
        <source>Next station</source>
        <translation>Następna stacja</translation>
    </message>
    <message>
        <source>select the previous station</source>
        <translation>wybierz poprzednią stację</translation>
    </message>
    <message>
        <source>Previous station</source>
        <translation>Poprzednia stacja</translation>
    </message>
    <message>
        <source>sound off or on</source>
        <translation>wycisz lub przywróć dźwięk</translation>
    </message>
    <message>
        <source>Sound off/on</source>
        <translation>Wycisz/przywróć dźwięk</translation>
    </message>
    <message>
        <source>volume up by 5</source>
        <translation>zwiększ głośność o 5</translation>
    </message>
    <message>
        <source>Louder</source>
        <translation>Głośniej</translation>
    </message>
    <message>
        <source>volume down by 5</source>
        <translation>zmniejsz głośność o 5</translation>
    </message>
    <message>
        <source>Quieter</source>
        <translation>Ciszej</translation>
    </message>
    <message>
        <source>the playing station louder by 1 dB (kept with it)</source>
        <translation>pogłośnij odtwarzaną stację o 1 dB (zapamiętywane dla stacji)</translation>
    </message>
    <message>
        <source>Station louder</source>
        <translation>Stacja głośniej</translation>
    </message>
    <message>
        <source>the playing station quieter by 1 dB (kept with it)</source>
        <translation>przycisz odtwarzaną stację o 1 dB (zapamiętywane dla stacji)</translation>
    </message>
    <message>
        <source>Station quieter</source>
        <translation>Stacja ciszej</translation>
    </message>
    <message>
        <source>full screen on or off</source>
        <translation>włącz lub wyłącz pełny ekran</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Pełny ekran</translation>
    </message>
    <message>
        <source>search: the cursor goes to the search box</source>
        <translation>szukaj: kursor przechodzi do pola wyszukiwania</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Szukaj</translation>
    </message>
    <message>
        <source>add the current station to the favourites</source>
        <translation>dodaj bieżącą stację do ulubionych</translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation>Dodaj do ulubionych</translation>
    </message>
    <message>
        <source>find stations in the radio and TV directories</source>
        <translation>znajdź stacje w wykazach stacji radiowych i TV</translation>
    </message>
    <message>
        <source>Find stations</source>
        <translation>Znajdź stacje</translation>
    </message>
    <message>
        <source>add a station of your own (a name and a link) to the favourites</source>
        <translation>dodaj własną stację (nazwę i link) do ulubionych</translation>
    </message>
    <message>
        <source>Add station</source>
        <translation>Dodaj stację</translation>
    </message>
    <message>
        <source>pause what plays, or resume it; a live station goes on being kept while paused</source>
        <translation>wstrzymaj lub wznów odtwarzanie; podczas pauzy stacja na żywo jest nadal zachowywana</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Wstrzymaj</translation>
    </message>
    <message>
        <source>back 10 s in what is kept of the station</source>
        <translation>przewiń wstecz o 10 s w zachowanej części stacji</translation>
    </message>
    <message>
        <source>Back 10 s</source>
        <translation>Wstecz 10 s</translation>
    </message>
    <message>
        <source>forward 10 s; past live it plays live</source>
        <translation>przewiń naprzód o 10 s; najdalej do transmisji na żywo</translation>
    </message>
    <message>
        <source>Forward 10 s</source>
        <translation>Naprzód 10 s</translation>
    </message>
    <message>
        <source>back to live</source>
        <translation>wróć do transmisji na żywo</translation>
    </message>
    <message>
        <source>Back to live</source>
        <translation>Wróć na żywo</translation>
    </message>
    <message>
        <source>record the station playing, or stop recording</source>
        <translation>nagrywaj odtwarzaną stację lub zatrzymaj nagrywanie</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Nagrywaj</translation>
    </message>
    <message>
        <source>show the TV guide</source>
        <translation>pokaż przewodnik TV</translation>
    </message>
    <message>
        <source>TV guide</source>
        <translation>Przewodnik TV</translation>
    </message>
    <message>
        <source>show what played</source>
        <translation>pokaż historię odtwarzania</translation>
    </message>
    <message>
        <source>What played</source>
        <translation>Historia odtwarzania</translation>
    </message>
    <message>
        <source>change the preferences</source>
        <translation>zmień preferencje</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencje</translation>
    </message>
    <message>
        <source>leave full screen</source>
        <translation>opuść pełny ekran</translation>
    </message>
</context>
<context>
    <name>PlayerMenu</name>
    <message>
        <source>Preferences...</source>
        <translation>Preferencje...</translation>
    </message>
    <message>
        <source>About</source>
        <translation>O programie</translation>
    </message>
</context>
<context>
    <name>PlayerPanel</name>
    <message>
        <source>Fit</source>
        <translation>Dopasuj</translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation>Do ulubionych</translation>
    </message>
    <message>
        <source>PLAYLIST</source>
        <translation>LISTA</translation>
    </message>
    <message>
        <source>The station playing</source>
        <translation>Odtwarzana stacja</translation>
    </message>
    <message>
        <source>Previous station</source>
        <translation>Poprzednia stacja</translation>
    </message>
    <message>
        <source>Selects the station before this one in the list</source>
        <translation>Wybiera stację poprzedzającą tę na liście</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Odtwórz</translation>
    </message>
    <message>
        <source>Plays the station selected</source>
        <translation>Odtwarza wybraną stację</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Zatrzymaj</translation>
    </message>
    <message>
        <source>Stops playing</source>
        <translation>Zatrzymuje odtwarzanie</translation>
    </message>
    <message>
        <source>Next station</source>
        <translation>Następna stacja</translation>
    </message>
    <message>
        <source>Selects the station after this one in the list</source>
        <translation>Wybiera stację następującą po tej na liście</translation>
    </message>
    <message>
        <source>Sound on or off</source>
        <translation>Wycisz/przywróć dźwięk</translation>
    </message>
    <message>
        <source>Turns the sound off, or on again</source>
        <translation>Wycisza dźwięk albo przywraca go</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Głośność</translation>
    </message>
    <message>
        <source>Arrow keys change it by 5; Home is silence, End is full</source>
        <translation>Strzałki zmieniają ją o 5; Home to cisza, End to pełna głośność</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Pełny ekran</translation>
    </message>
    <message>
        <source>Shows the picture on the whole screen</source>
        <translation>Pokazuje obraz na całym ekranie</translation>
    </message>
    <message>
        <source>Adds the station playing to the favourites</source>
        <translation>Dodaje odtwarzaną stację do ulubionych</translation>
    </message>
    <message>
        <source>Playlist</source>
        <translation>Lista odtwarzania</translation>
    </message>
    <message>
        <source>Shows or hides the playlist window</source>
        <translation>Pokazuje lub ukrywa okno listy odtwarzania</translation>
    </message>
    <message>
        <source>Status line</source>
        <translation>Wiersz stanu</translation>
    </message>
    <message>
        <source>Stretches the picture to fill the window</source>
        <translation>Rozciąga obraz na całe okno</translation>
    </message>
</context>
<context>
    <name>PlayerSchedule</name>
    <message>
        <source>Scheduled...</source>
        <translation>Zaplanowane...</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has ended</source>
        <translation>Program „%1” już się zakończył</translation>
    </message>
    <message>
        <source>Recording of &quot;%1&quot; cancelled</source>
        <translation>Anulowano nagrywanie programu „%1”</translation>
    </message>
    <message>
        <source>&quot;%1&quot; will be recorded</source>
        <translation>Program „%1” zostanie nagrany</translation>
    </message>
    <message>
        <source>Reminder of &quot;%1&quot; cancelled</source>
        <translation>Anulowano przypomnienie o programie „%1”</translation>
    </message>
    <message>
        <source>You will be reminded of &quot;%1&quot;</source>
        <translation>Otrzymasz przypomnienie o programie „%1”</translation>
    </message>
    <message>
        <source>Recorded: %1</source>
        <translation>Nagrano: %1</translation>
    </message>
    <message>
        <source>Recorded in part: %1</source>
        <translation>Nagrano częściowo: %1</translation>
    </message>
    <message>
        <source>Nothing could be recorded.</source>
        <translation>Nie udało się nic nagrać.</translation>
    </message>
    <message>
        <source>Recording missed: %1</source>
        <translation>Pominięte nagranie: %1</translation>
    </message>
    <message>
        <source>Reminder missed: %1</source>
        <translation>Pominięte przypomnienie: %1</translation>
    </message>
    <message>
        <source>Alarm missed</source>
        <translation>Pominięty budzik</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Recording a programme</source>
        <translation>Nagrywanie programu</translation>
    </message>
</context>
<context>
    <name>PlaylistFetch</name>
    <message>
        <source>the server did not answer within %1 s</source>
        <translation>serwer nie odpowiedział w ciągu %1 s</translation>
    </message>
</context>
<context>
    <name>PlaylistFile</name>
    <message>
        <source>The playlist is larger than 16 MiB.</source>
        <translation>Lista odtwarzania jest większa niż 16 MiB.</translation>
    </message>
    <message>
        <source>The playlist holds more than 100,000 entries.</source>
        <translation>Lista odtwarzania zawiera ponad 100 000 pozycji.</translation>
    </message>
    <message>
        <source>The playlist cannot be read.</source>
        <translation>Nie można odczytać listy odtwarzania.</translation>
    </message>
</context>
<context>
    <name>PlaylistFollowing</name>
    <message>
        <source>The entry belongs to no playlist being played</source>
        <translation>Pozycja nie należy do żadnej odtwarzanej listy</translation>
    </message>
    <message>
        <source>The playlist leads to playlists nested too deeply</source>
        <translation>Lista odtwarzania prowadzi do zbyt głęboko zagnieżdżonych list</translation>
    </message>
    <message>
        <source>A playlist from the network may not open files of this computer</source>
        <translation>Lista odtwarzania z sieci nie może otwierać plików z tego komputera</translation>
    </message>
    <message>
        <source>The playlist leads back to a link already opened</source>
        <translation>Lista odtwarzania prowadzi z powrotem do już otwartego linku</translation>
    </message>
</context>
<context>
    <name>PlsPlaylist</name>
    <message>
        <source>expected KEY=VALUE</source>
        <translation>oczekiwano KLUCZ=WARTOŚĆ</translation>
    </message>
    <message>
        <source>a second link for entry %1</source>
        <translation>drugi link dla pozycji %1</translation>
    </message>
    <message>
        <source>entry %1 has an empty link</source>
        <translation>pozycja %1 ma pusty link</translation>
    </message>
    <message>
        <source>a second title for entry %1</source>
        <translation>drugi tytuł dla pozycji %1</translation>
    </message>
    <message>
        <source>entry %1 has a title but no File%1 link</source>
        <translation>pozycja %1 ma tytuł, ale nie ma linku File%1</translation>
    </message>
</context>
<context>
    <name>PreferencesWindow</name>
    <message>
        <source>Not an http:// or https:// link: %1</source>
        <translation>To nie jest link http:// ani https://: %1</translation>
    </message>
    <message>
        <source>There is no such folder.</source>
        <translation>Nie ma takiego folderu.</translation>
    </message>
    <message>
        <source>The folder cannot be written to.</source>
        <translation>W tym folderze nie można zapisywać.</translation>
    </message>
    <message>
        <source>Not an http://, https:// or file: link, nor a path: %1</source>
        <translation>To nie jest link http://, https:// ani file:, ani ścieżka: %1</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencje</translation>
    </message>
    <message>
        <source>Another Quillo Vela uses this data folder: the preferences can be changed only there.</source>
        <translation>Ten folder danych jest używany przez inną kopię Quillo Vela: preferencje można zmienić tylko tam.</translation>
    </message>
    <message>
        <source>%1: the preferences cannot be changed.</source>
        <translation>%1: nie można zmienić preferencji.</translation>
    </message>
    <message>
        <source>Radio directory:</source>
        <translation>Wykaz stacji radiowych:</translation>
    </message>
    <message>
        <source>TV directory:</source>
        <translation>Wykaz kanałów TV:</translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation>Wybierz...</translation>
    </message>
    <message>
        <source>Record folder:</source>
        <translation>Folder nagrań:</translation>
    </message>
    <message>
        <source>TV guides:</source>
        <translation>Przewodniki TV:</translation>
    </message>
    <message>
        <source>Sound output:</source>
        <translation>Wyjście dźwięku:</translation>
    </message>
    <message>
        <source>Start scheduled recordings earlier by:</source>
        <translation>Zaczynaj zaplanowane nagrania wcześniej o:</translation>
    </message>
    <message>
        <source>End scheduled recordings later by:</source>
        <translation>Kończ zaplanowane nagrania później o:</translation>
    </message>
    <message>
        <source>the directory&apos;s own servers</source>
        <translation>własne serwery wykazu</translation>
    </message>
    <message>
        <source>only the guides that playlists name</source>
        <translation>tylko przewodniki wskazane w listach odtwarzania</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>off</source>
        <translation>wyłączone</translation>
    </message>
    <message>
        <source>How much of a live station is kept to be paused and rewound, from the next station played on; the older part goes to a file in the cache folder.</source>
        <translation>Ile ostatnich minut stacji na żywo zachowywać do wstrzymywania i cofania, od następnej odtworzonej stacji; starsza część trafia do pliku w folderze pamięci podręcznej.</translation>
    </message>
    <message>
        <source>Pause and rewind:</source>
        <translation>Pauza i przewijanie:</translation>
    </message>
    <message>
        <source>Takes effect at the next start.</source>
        <translation>Zmiana zadziała po ponownym uruchomieniu.</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Język:</translation>
    </message>
    <message>
        <source>Now playing notifications</source>
        <translation>Powiadomienia o odtwarzanym utworze</translation>
    </message>
    <message>
        <source>Even out loudness</source>
        <translation>Wyrównuj głośność</translation>
    </message>
    <message>
        <source>Keep the next station ready</source>
        <translation>Przygotowuj następną stację</translation>
    </message>
    <message>
        <source>Switches at once, for one more stream&apos;s bandwidth while a station plays; the station counts it as a listener.</source>
        <translation>Przełącza natychmiast kosztem przepustowości jednego strumienia więcej podczas odtwarzania; stacja liczy to jako słuchacza.</translation>
    </message>
    <message>
        <source>Directories: base links separated by commas, empty for the directory&apos;s own servers, or &quot;off&quot;. Record folder: empty for the music folder&apos;s &quot;Quillo Vela&quot;. TV guides: XMLTV links (http, https, file) or paths, separated by commas.</source>
        <translation>Wykazy: linki bazowe oddzielone przecinkami, puste pole oznacza własne serwery wykazu, „off” wyłącza wykaz. Folder nagrań: puste pole oznacza folder „Quillo Vela” w folderze muzyki. Przewodniki TV: linki XMLTV (http, https, file) lub ścieżki, oddzielone przecinkami.</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Język systemu</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Nie można zapisać pliku %1</translation>
    </message>
    <message>
        <source>Record folder</source>
        <translation>Folder nagrań</translation>
    </message>
</context>
<context>
    <name>ProgrammeRecorder</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Nie można zapisać pliku %1</translation>
    </message>
    <message>
        <source>Unable to make the folder %1</source>
        <translation>Nie można utworzyć folderu %1</translation>
    </message>
</context>
<context>
    <name>RadioDirectory</name>
    <message>
        <source>no directory server was found</source>
        <translation>nie znaleziono żadnego serwera wykazu</translation>
    </message>
</context>
<context>
    <name>RadioTab</name>
    <message>
        <source>Germany</source>
        <translation>Niemcy</translation>
    </message>
    <message>
        <source> kbit/s</source>
        <translation> kbit/s</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Kraj</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Kodek</translation>
    </message>
    <message>
        <source>At least</source>
        <translation>Co najmniej</translation>
    </message>
    <message>
        <source>The radio directory is off.</source>
        <translation>Wykaz stacji radiowych jest wyłączony.</translation>
    </message>
    <message>
        <source>No country of that name</source>
        <translation>Nie ma kraju o tej nazwie</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Wyszukiwanie...</translation>
    </message>
    <message>
        <source>No station found.</source>
        <translation>Nie znaleziono żadnej stacji.</translation>
    </message>
    <message>
        <source>1 station</source>
        <translation>1 stacja</translation>
    </message>
    <message numerus="yes">
        <source>%n stations</source>
        <translation>
            <numerusform>%n stacja</numerusform>
            <numerusform>%n stacje</numerusform>
            <numerusform>%n stacji</numerusform>
        </translation>
    </message>
    <message>
        <source>Added to favorites: </source>
        <translation>Dodano do ulubionych: </translation>
    </message>
    <message>
        <source>Not added to favorites: </source>
        <translation>Nie dodano do ulubionych: </translation>
    </message>
</context>
<context>
    <name>RecordControl</name>
    <message>
        <source>Play a station to record it</source>
        <translation>Aby nagrywać, odtwórz stację</translation>
    </message>
    <message>
        <source>This station cannot be recorded</source>
        <translation>Tej stacji nie można nagrywać</translation>
    </message>
</context>
<context>
    <name>ReminderNotifier</name>
    <message>
        <source>%1 at %2</source>
        <translation>%1 o %2</translation>
    </message>
    <message>
        <source>Watch</source>
        <translation>Oglądaj</translation>
    </message>
</context>
<context>
    <name>RemotePlaylistFetch</name>
    <message>
        <source>The link does not lead to a playlist.</source>
        <translation>Link nie prowadzi do listy odtwarzania.</translation>
    </message>
    <message>
        <source>The playlist&apos;s server did not answer within %1 s.</source>
        <translation>Serwer listy odtwarzania nie odpowiedział w ciągu %1 s.</translation>
    </message>
    <message>
        <source>The playlist&apos;s server is not trusted: %1.</source>
        <translation>Serwer listy odtwarzania nie jest zaufany: %1.</translation>
    </message>
    <message>
        <source>The playlist could not be fetched: the server answered with an error, is not there, or sent more than 1 MiB.</source>
        <translation>Nie udało się pobrać listy odtwarzania: serwer odpowiedział błędem, jest niedostępny lub przesłał ponad 1 MiB.</translation>
    </message>
</context>
<context>
    <name>RendererTarget</name>
    <message>
        <source>the device&apos;s answer could not be read</source>
        <translation>nie udało się odczytać odpowiedzi urządzenia</translation>
    </message>
    <message>
        <source>the device answered HTTP %1</source>
        <translation>urządzenie odpowiedziało kodem HTTP %1</translation>
    </message>
    <message>
        <source>the device does not answer</source>
        <translation>urządzenie nie odpowiada</translation>
    </message>
    <message>
        <source>the device could not go on playing the station</source>
        <translation>urządzenie nie mogło dalej odtwarzać stacji</translation>
    </message>
    <message>
        <source>the device could not play the station</source>
        <translation>urządzenie nie mogło odtworzyć stacji</translation>
    </message>
    <message>
        <source>the device stopped playing</source>
        <translation>urządzenie przestało odtwarzać</translation>
    </message>
    <message>
        <source>the device did not play the station</source>
        <translation>urządzenie nie odtworzyło stacji</translation>
    </message>
    <message>
        <source>the device offers no volume control</source>
        <translation>urządzenie nie pozwala regulować głośności</translation>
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
        <translation>głosy: %1</translation>
    </message>
</context>
<context>
    <name>Schedule</name>
    <message>
        <source>Another player uses this folder: the schedule was not changed.</source>
        <translation>Ten folder jest używany przez inny odtwarzacz: harmonogram nie został zmieniony.</translation>
    </message>
    <message>
        <source>%1 could not be read: the schedule was not changed.</source>
        <translation>Nie udało się odczytać %1: harmonogram nie został zmieniony.</translation>
    </message>
    <message>
        <source>Unable to write the schedule to %1: it was not changed.</source>
        <translation>Nie można zapisać harmonogramu do %1: nie został zmieniony.</translation>
    </message>
</context>
<context>
    <name>ScheduledWindow</name>
    <message>
        <source>scheduled</source>
        <translation>zaplanowane</translation>
    </message>
    <message>
        <source>recording</source>
        <translation>nagrywanie</translation>
    </message>
    <message>
        <source>done</source>
        <translation>zakończone</translation>
    </message>
    <message>
        <source>incomplete</source>
        <translation>niepełne</translation>
    </message>
    <message>
        <source>missed</source>
        <translation>pominięte</translation>
    </message>
    <message>
        <source>cancelled</source>
        <translation>anulowane</translation>
    </message>
    <message>
        <source>no longer in the guide</source>
        <translation>zniknęło z przewodnika</translation>
    </message>
    <message>
        <source>once</source>
        <translation>jednorazowo</translation>
    </message>
    <message>
        <source>every day</source>
        <translation>codziennie</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Add alarm</source>
        <translation>Dodaj budzik</translation>
    </message>
    <message>
        <source>Scheduled</source>
        <translation>Zaplanowane</translation>
    </message>
    <message>
        <source>Scheduled recordings, reminders and alarms</source>
        <translation>Zaplanowane nagrania, przypomnienia i budziki</translation>
    </message>
    <message>
        <source>What</source>
        <translation>Rodzaj</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Stacja</translation>
    </message>
    <message>
        <source>Programme</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Starts</source>
        <translation>Początek</translation>
    </message>
    <message>
        <source>Ends</source>
        <translation>Koniec</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Stan</translation>
    </message>
    <message>
        <source>Cancels what is still to come, removes what is over (Delete)</source>
        <translation>Anuluje to, co dopiero nastąpi, usuwa to, co się skończyło (Delete)</translation>
    </message>
    <message>
        <source>Alarm time</source>
        <translation>Godzina budzika</translation>
    </message>
    <message>
        <source>Alarm:</source>
        <translation>Budzik:</translation>
    </message>
    <message>
        <source>Plays the station selected in the player at that time; no day ticked: once</source>
        <translation>O tej godzinie odtwarza stację wybraną w odtwarzaczu; bez zaznaczonych dni: jednorazowo</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Nagranie</translation>
    </message>
    <message>
        <source>Reminder</source>
        <translation>Przypomnienie</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Budzik</translation>
    </message>
    <message>
        <source>on</source>
        <translation>włączony</translation>
    </message>
    <message>
        <source>off</source>
        <translation>wyłączony</translation>
    </message>
    <message>
        <source>select a station in the player first</source>
        <translation>najpierw wybierz stację w odtwarzaczu</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Kolumny</translation>
    </message>
</context>
<context>
    <name>SearchPanel</name>
    <message>
        <source>Station name</source>
        <translation>Nazwa stacji</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Ponów</translation>
    </message>
    <message>
        <source>More results</source>
        <translation>Więcej wyników</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Odtwórz</translation>
    </message>
    <message>
        <source>Add to favorites</source>
        <translation>Dodaj do ulubionych</translation>
    </message>
    <message>
        <source>Directory unavailable: </source>
        <translation>Wykaz niedostępny: </translation>
    </message>
    <message>
        <source>Name to search for</source>
        <translation>Szukana nazwa</translation>
    </message>
    <message>
        <source>Stations found</source>
        <translation>Znalezione stacje</translation>
    </message>
    <message>
        <source>Enter plays the station; Ctrl+D adds it to the favourites</source>
        <translation>Enter odtwarza stację; Ctrl+D dodaje ją do ulubionych</translation>
    </message>
</context>
<context>
    <name>SoundOutputMenu</name>
    <message>
        <source>The system&apos;s default</source>
        <translation>Domyślne wyjście systemu</translation>
    </message>
    <message>
        <source>%1 (not there)</source>
        <translation>%1 (niedostępne)</translation>
    </message>
    <message>
        <source>Sound output</source>
        <translation>Wyjście dźwięku</translation>
    </message>
</context>
<context>
    <name>StationDialog</name>
    <message>
        <source>the link&apos;s host</source>
        <translation>nazwa serwera z linku</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nazwa:</translation>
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
        <translation>to nie jest folder w systemie plików</translation>
    </message>
    <message>
        <source>the folder cannot be made</source>
        <translation>nie można utworzyć folderu</translation>
    </message>
    <message>
        <source>no file can be named in it</source>
        <translation>nie można w nim nadać plikowi wolnej nazwy</translation>
    </message>
    <message>
        <source>the file cannot be moved there</source>
        <translation>nie można przenieść tam pliku</translation>
    </message>
    <message>
        <source>Recording stopped: unable to write to %1 (%2)</source>
        <translation>Nagrywanie zatrzymane: nie można zapisać w %1 (%2)</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Quillo Vela (tv :: radio :: cams)</source>
        <translation>Quillo Vela (tv :: radio :: kamery)</translation>
    </message>
    <message>
        <source>  Status: Ready...</source>
        <translation>  Status: Gotowy...</translation>
    </message>
    <message>
        <source>Actual Playing: </source>
        <translation>Teraz odtwarzane: </translation>
    </message>
</context>
<context>
    <name>TRealAudio</name>
    <message>
        <source>Connecting...</source>
        <translation>Łączenie...</translation>
    </message>
    <message>
        <source>The playlist holds no stream link</source>
        <translation>Lista odtwarzania nie zawiera linku do strumienia</translation>
    </message>
    <message>
        <source>Cannot read the playlist: </source>
        <translation>Nie można odczytać listy odtwarzania: </translation>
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
        <translation>KAMERY</translation>
    </message>
    <message>
        <source>FAVORITES</source>
        <translation>ULUBIONE</translation>
    </message>
    <message>
        <source>Playlist</source>
        <translation>Lista odtwarzania</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>Losowo</translation>
    </message>
    <message>
        <source>Search:</source>
        <translation>Szukaj:</translation>
    </message>
    <message>
        <source>remove</source>
        <translation>usuń</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>Nr</translation>
    </message>
    <message>
        <source>Nr. %1</source>
        <extracomment>The number of the selected station in its list.</extracomment>
        <translation>Nr %1</translation>
    </message>
    <message>
        <source>  Status: %1 selected.</source>
        <translation>  Status: Wybrano stację %1.</translation>
    </message>
    <message>
        <source>Status: Please select station first</source>
        <translation>Status: Najpierw wybierz stację</translation>
    </message>
    <message>
        <source>  Status: Found at %1 position.</source>
        <translation>  Status: Znaleziono na pozycji %1.</translation>
    </message>
    <message>
        <source>  Status: Not found.</source>
        <translation>  Status: Nie znaleziono.</translation>
    </message>
    <message>
        <source>Playlists (*.m3u *.m3u8 *.pls *.xspf *.asx *.ram);;All files (*)</source>
        <translation>Listy odtwarzania (*.m3u *.m3u8 *.pls *.xspf *.asx *.ram);;Wszystkie pliki (*)</translation>
    </message>
    <message>
        <source>M3U playlist (*.m3u)</source>
        <translation>Lista odtwarzania M3U (*.m3u)</translation>
    </message>
    <message>
        <source>PLS playlist (*.pls)</source>
        <translation>Lista odtwarzania PLS (*.pls)</translation>
    </message>
    <message>
        <source>XSPF playlist (*.xspf)</source>
        <translation>Lista odtwarzania XSPF (*.xspf)</translation>
    </message>
    <message>
        <source>Add station</source>
        <translation>Dodaj stację</translation>
    </message>
    <message>
        <source>Edit station</source>
        <translation>Edytuj stację</translation>
    </message>
    <message>
        <source>Import playlist</source>
        <translation>Importuj listę odtwarzania</translation>
    </message>
    <message>
        <source>Export favorites</source>
        <translation>Eksportuj ulubione</translation>
    </message>
    <message>
        <source>Find stations...</source>
        <translation>Znajdź stacje...</translation>
    </message>
    <message>
        <source>TV guide...</source>
        <translation>Przewodnik TV...</translation>
    </message>
    <message>
        <source>Add station...</source>
        <translation>Dodaj stację...</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Edytuj...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Undo remove</source>
        <translation>Cofnij usunięcie</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Przenieś w górę</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Przenieś w dół</translation>
    </message>
    <message>
        <source>Import playlist...</source>
        <translation>Importuj listę odtwarzania...</translation>
    </message>
    <message>
        <source>Export favorites...</source>
        <translation>Eksportuj ulubione...</translation>
    </message>
    <message>
        <source>Station lists</source>
        <translation>Listy stacji</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Znajdź</translation>
    </message>
    <message>
        <source>Selects the next station whose name holds the text searched for</source>
        <translation>Wybiera następną stację, której nazwa zawiera szukany tekst</translation>
    </message>
    <message>
        <source>Resize the window</source>
        <translation>Zmień rozmiar okna</translation>
    </message>
    <message>
        <source>Opened</source>
        <extracomment>The page listing the entries of a playlist opened from outside in this run.</extracomment>
        <translation>Otwarta lista</translation>
    </message>
    <message>
        <source>%1 has no link.</source>
        <translation>Stacja %1 nie ma linku.</translation>
    </message>
    <message>
        <source>%1 removed from your favorites: Ctrl+Z puts it back.</source>
        <translation>Usunięto stację %1 z ulubionych: Ctrl+Z ją przywraca.</translation>
    </message>
</context>
<context>
    <name>TimeshiftBar</name>
    <message>
        <source>Position in what is kept of the station</source>
        <translation>Pozycja w zachowanej części stacji</translation>
    </message>
    <message>
        <source>Paused %1</source>
        <translation>Pauza %1</translation>
    </message>
    <message>
        <source>%1 of %2 of the programme</source>
        <translation>%1 z %2 programu</translation>
    </message>
    <message>
        <source>%1 behind live, %2 kept</source>
        <translation>%1 za transmisją na żywo, zachowano %2</translation>
    </message>
</context>
<context>
    <name>TimeshiftMenu</name>
    <message>
        <source>Pause and rewind</source>
        <translation>Pauza i przewijanie</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Wstrzymaj</translation>
    </message>
    <message>
        <source>Back 10 s</source>
        <translation>Wstecz 10 s</translation>
    </message>
    <message>
        <source>Forward 10 s</source>
        <translation>Naprzód 10 s</translation>
    </message>
    <message>
        <source>Back to live</source>
        <translation>Wróć na żywo</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Wznów</translation>
    </message>
</context>
<context>
    <name>TimeshiftStore</name>
    <message>
        <source>Going back in this station reaches only as far as memory holds: the cache folder cannot keep more (%1).</source>
        <translation>Cofać tę stację można tylko tak daleko, jak sięga pamięć: folder pamięci podręcznej nie pomieści więcej (%1).</translation>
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
        <translation>Ścieżka %1</translation>
    </message>
    <message>
        <source>Sound and subtitles</source>
        <translation>Dźwięk i napisy</translation>
    </message>
    <message>
        <source>This station has no other tracks</source>
        <translation>Ta stacja nie ma innych ścieżek</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Dźwięk</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Napisy</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Wyłączone</translation>
    </message>
</context>
<context>
    <name>TransferFailure</name>
    <message>
        <source>the server refused the connection</source>
        <translation>serwer odrzucił połączenie</translation>
    </message>
    <message>
        <source>no network reaches the server</source>
        <translation>brak połączenia sieciowego z serwerem</translation>
    </message>
    <message>
        <source>the server did not answer in time</source>
        <translation>serwer nie odpowiedział na czas</translation>
    </message>
    <message>
        <source>the server cannot be reached</source>
        <translation>nie można połączyć się z serwerem</translation>
    </message>
    <message>
        <source>the server&apos;s name is unknown (no network, or a mistyped link)</source>
        <translation>nazwa serwera jest nieznana (brak sieci albo błąd w linku)</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not trusted</source>
        <translation>certyfikat serwera nie jest zaufany</translation>
    </message>
    <message>
        <source>the secure connection failed</source>
        <translation>bezpieczne połączenie nie powiodło się</translation>
    </message>
    <message>
        <source>the connection broke off</source>
        <translation>połączenie zostało przerwane</translation>
    </message>
    <message>
        <source>the server sends the player round in circles (too many redirects)</source>
        <translation>serwer odsyła odtwarzacz w kółko (zbyt wiele przekierowań)</translation>
    </message>
    <message>
        <source>the link is not a web address</source>
        <translation>link nie jest adresem internetowym</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>dysk jest pełny</translation>
    </message>
    <message>
        <source>the server refuses access</source>
        <translation>serwer odmawia dostępu</translation>
    </message>
    <message>
        <source>the server has nothing at this address</source>
        <translation>serwer nie ma niczego pod tym adresem</translation>
    </message>
    <message>
        <source>the server is busy (try again later)</source>
        <translation>serwer jest zajęty (spróbuj ponownie później)</translation>
    </message>
    <message>
        <source>the server failed</source>
        <translation>wystąpił błąd serwera</translation>
    </message>
    <message>
        <source>the server refused the request</source>
        <translation>serwer odrzucił żądanie</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>Actual Playing</source>
        <translation>Teraz odtwarzane</translation>
    </message>
    <message>
        <source>randomize</source>
        <translation>losowo</translation>
    </message>
    <message>
        <source>Play the last station at start</source>
        <translation>Odtwarzaj ostatnią stację przy uruchomieniu</translation>
    </message>
    <message>
        <source>Even out loudness</source>
        <translation>Wyrównuj głośność</translation>
    </message>
    <message>
        <source>Keep the next station ready</source>
        <translation>Przygotowuj następną stację</translation>
    </message>
    <message>
        <source>Find stations...</source>
        <translation>Znajdź stacje...</translation>
    </message>
    <message>
        <source>TV guide...</source>
        <translation>Przewodnik TV...</translation>
    </message>
    <message>
        <source>Bring up Quillo</source>
        <translation>Przywołaj Quillo</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Zakończ</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Ulubione</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>NASTĘPNA</translation>
    </message>
    <message>
        <source>PLAY</source>
        <translation>ODTWÓRZ</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOP</translation>
    </message>
    <message>
        <source>PREV</source>
        <translation>POPRZEDNIA</translation>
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
        <translation>Nazwa kanału</translation>
    </message>
    <message>
        <source>FR</source>
        <translation>FR</translation>
    </message>
    <message>
        <source>news</source>
        <translation>news</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Kraj</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategoria</translation>
    </message>
    <message>
        <source>The TV directory is off.</source>
        <translation>Wykaz kanałów TV jest wyłączony.</translation>
    </message>
    <message>
        <source>Loading the TV lists...</source>
        <translation>Wczytywanie list kanałów TV...</translation>
    </message>
    <message>
        <source>No channel found.</source>
        <translation>Nie znaleziono żadnego kanału.</translation>
    </message>
    <message numerus="yes">
        <source>The first %n channels</source>
        <translation>
            <numerusform>Pierwszy %n kanał</numerusform>
            <numerusform>Pierwsze %n kanały</numerusform>
            <numerusform>Pierwszych %n kanałów</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n channels</source>
        <translation>
            <numerusform>%n kanał</numerusform>
            <numerusform>%n kanały</numerusform>
            <numerusform>%n kanałów</numerusform>
        </translation>
    </message>
    <message>
        <source>Added to favorites: </source>
        <translation>Dodano do ulubionych: </translation>
    </message>
    <message>
        <source>Not added to favorites: </source>
        <translation>Nie dodano do ulubionych: </translation>
    </message>
</context>
<context>
    <name>UpnpFault</name>
    <message>
        <source>the device cannot do that now</source>
        <translation>urządzenie nie może teraz tego zrobić</translation>
    </message>
    <message>
        <source>the device has no stream to play</source>
        <translation>urządzenie nie ma strumienia do odtworzenia</translation>
    </message>
    <message>
        <source>the device could not read the stream</source>
        <translation>urządzenie nie mogło odczytać strumienia</translation>
    </message>
    <message>
        <source>the device cannot play this format</source>
        <translation>urządzenie nie odtwarza tego formatu</translation>
    </message>
    <message>
        <source>the device is held by another controller</source>
        <translation>urządzenie jest zajęte przez inny kontroler</translation>
    </message>
    <message>
        <source>the device does not accept this kind of stream</source>
        <translation>urządzenie nie przyjmuje tego rodzaju strumienia</translation>
    </message>
    <message>
        <source>the device says the stream is busy</source>
        <translation>urządzenie zgłasza, że strumień jest zajęty</translation>
    </message>
    <message>
        <source>the device could not find the stream</source>
        <translation>urządzenie nie znalazło strumienia</translation>
    </message>
    <message>
        <source>the device does not play at this speed</source>
        <translation>urządzenie nie odtwarza z tą prędkością</translation>
    </message>
    <message>
        <source>the device has no such player</source>
        <translation>urządzenie nie ma takiego odtwarzacza</translation>
    </message>
    <message>
        <source>the device refuses the stream for its rights management</source>
        <translation>urządzenie odrzuca strumień z powodu zarządzania prawami (DRM)</translation>
    </message>
    <message>
        <source>the device has no such sound channel</source>
        <translation>urządzenie nie ma takiego kanału dźwięku</translation>
    </message>
    <message>
        <source>the device does not offer this action</source>
        <translation>urządzenie nie udostępnia tej czynności</translation>
    </message>
    <message>
        <source>the device did not understand the request</source>
        <translation>urządzenie nie zrozumiało żądania</translation>
    </message>
    <message>
        <source>the device could not carry out the request</source>
        <translation>urządzenie nie mogło wykonać żądania</translation>
    </message>
    <message>
        <source>the device refused (error %1)</source>
        <translation>urządzenie odmówiło (błąd %1)</translation>
    </message>
    <message>
        <source>the device refused (error %1: %2)</source>
        <translation>urządzenie odmówiło (błąd %1: %2)</translation>
    </message>
</context>
<context>
    <name>VideoArea</name>
    <message>
        <source>Picture</source>
        <translation>Obraz</translation>
    </message>
    <message>
        <source>The station&apos;s picture; a double click or F shows it on the whole screen</source>
        <translation>Obraz stacji; dwukrotne kliknięcie lub F pokazuje go na całym ekranie</translation>
    </message>
</context>
<context>
    <name>WhatPlayedWindow</name>
    <message>
        <source>What played</source>
        <translation>Historia odtwarzania</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Szukaj</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Stacja</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Tytuł</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiuj</translation>
    </message>
    <message>
        <source>Clear history</source>
        <translation>Wyczyść historię</translation>
    </message>
    <message>
        <source>Forget every title that played?</source>
        <translation>Usunąć z historii wszystkie odtworzone tytuły?</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Nie można zapisać pliku %1</translation>
    </message>
    <message>
        <source>: %1 was left as it is.</source>
        <translation>: plik %1 pozostał bez zmian.</translation>
    </message>
    <message>
        <source>Search the history</source>
        <translation>Przeszukaj historię</translation>
    </message>
    <message>
        <source>Songs played</source>
        <translation>Odtworzone utwory</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Kolumny</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>it is not a regular file</source>
        <translation>to nie jest zwykły plik</translation>
    </message>
</context>
<context>
    <name>XspfPlaylist</name>
    <message>
        <source>the track has no location</source>
        <translation>utwór nie ma lokalizacji (location)</translation>
    </message>
    <message>
        <source>the track breaks a line inside its location</source>
        <translation>lokalizacja utworu jest przełamana w środku</translation>
    </message>
    <message>
        <source>not well-formed XML: </source>
        <translation>niepoprawny XML: </translation>
    </message>
    <message>
        <source>the XML breaks off</source>
        <translation>XML urywa się</translation>
    </message>
</context>
</TS>
