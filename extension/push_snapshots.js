// Registered by the service worker only while the main program fills pages
// as they load, and only for top documents: that it ran tells the content
// script to send its snapshot itself when loading ends. While automatic
// input is off pages pay nothing for it, not even a look at a setting.
'use strict';

globalThis.__hakobunePushSnapshots = true;
