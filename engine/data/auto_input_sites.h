// The sites automatic input may fill: the origins of the pages the user has
// filled by hand (with "応募" or quick input) or added in the settings. They
// live in a small text file beside the settings file, one origin a line,
// written only under a lock and at once: the main program and quick input
// both add to it, each must keep what the other added, and the main
// program reads it anew for every page that loads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kakikomi {

// A page address's site: "https://example.jp" for
// "https://Example.JP:443/entry?x=1", "http://127.0.0.1:8080" keeps its
// port, every file: page is "file://". Empty for anything else (browser
// pages, data: addresses, damaged text).
std::string SiteOfUrl(std::string_view url);

// What the user typed as a site in the settings: a whole address, or a host
// name alone, which means its https site. Empty when it names no site the
// browsers could report (spaces, a host name not in ASCII letters, digits,
// dots and hyphens).
std::string SiteOfTypedAddress(std::string_view typed);

// Whether automatic input may fill the page at `url`: a web or file page
// whose site is listed, or any such page with `all_sites`.
bool AutoInputAllowed(std::string_view url, bool all_sites);

// Where the list lives: beside the settings file.
std::string AutoInputSitesPath();

class AutoInputSites {
 public:
  // The listed sites in the order they joined; empty when there is no list
  // or it cannot be read.
  static std::vector<std::string> Load();
  static bool Contains(const std::string& site);
  // Adds one site unless it is listed already. False when the list could
  // not be written (the site is then not listed).
  static bool Add(const std::string& site);
  // Takes the edits of the settings dialog over into the list as it is now,
  // so that a site quick input added meanwhile stays.
  static bool Change(const std::vector<std::string>& added,
                     const std::vector<std::string>& removed);
};

}  // namespace kakikomi
