#pragma once

// What the player calls itself in the requests of its own ("QuilloVela/VERSION"): one name
// and version for the directories', the guides', the logos', the playlists' and the stations'
// servers alike. A station's own user agent, where it has one, goes in its place.
const char *UserAgent();
