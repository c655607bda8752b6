// The web host's page side (web/WebHost.cpp): links out of the game in a new tab.
mergeInto(LibraryManager.library, {
  lumisette_open_link: function(url) {
    var address = UTF8ToString(url);
    // Only web pages: an address is never run as script.
    if (!/^https?:\/\//i.test(address)) return 0;
    window.open(address, '_blank', 'noopener,noreferrer');
    return 1;
  },
});
