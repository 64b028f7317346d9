// The sites automatic input may fill: how an address becomes a site, what a
// user may type, and the list that the main program and quick input share.
#include "engine/data/auto_input_sites.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/data/test_home.h"

namespace kakikomi {
namespace {

using data_testing::Mode;
using data_testing::ReadBytes;
using data_testing::StorageTest;
using data_testing::WriteBytes;

TEST(SiteOfUrlTest, AnAddressGivesItsOrigin) {
  const struct {
    const char* url;
    const char* site;
  } cases[] = {
      {"https://www.example.jp/entry/form.html?x=1#top", "https://www.example.jp"},
      {"HTTPS://Example.JP:443/", "https://example.jp"},
      {"http://example.jp:80", "http://example.jp"},
      {"http://127.0.0.1:8080/a", "http://127.0.0.1:8080"},
      {"https://example.jp:80/", "https://example.jp:80"},
      {"http://user:secret@example.jp/", "http://example.jp"},
      {"http://[::1]:8080/x", "http://[::1]:8080"},
      {"https://xn--wgv71a.jp/", "https://xn--wgv71a.jp"},
      {"file:///home/hanako/form.html", "file://"},
      // Nothing a browser reports as a web page with a host.
      {"chrome://newtab/", ""},
      {"about:blank", ""},
      {"data:text/html,<p>x", ""},
      {"https:example.jp", ""},
      {"https://", ""},
      {"http://exa mple.jp/", ""},
      {"http://例え.jp/", ""},
      {"http://example.jp:80a/", ""},
      {"http://[::1/", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SiteOfUrl(c.url), c.site) << c.url;
}

TEST(SiteOfUrlTest, WhatAUserTypesBecomesASite) {
  const struct {
    const char* typed;
    const char* site;
  } cases[] = {
      {"example.jp", "https://example.jp"},
      {"  www.Example.jp/campaign/  ", "https://www.example.jp"},
      {"example.jp:8443", "https://example.jp:8443"},
      {"http://example.jp/form", "http://example.jp"},
      {"file:///tmp/a.html", "file://"},
      {"", ""},
      {"example .jp", ""},
      {"懸賞.jp", ""},
      {"ftp://example.jp", ""},
      {"mailto:hanako@example.jp", ""},
      {"javascript:alert(1)", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SiteOfTypedAddress(c.typed), c.site) << c.typed;
}

class AutoInputSitesTest : public StorageTest {};

TEST_F(AutoInputSitesTest, SitesAreAddedOnceKeptInOrderAndOwnerOnly) {
  EXPECT_TRUE(AutoInputSites::Load().empty());
  EXPECT_FALSE(AutoInputSites::Contains("https://a.example"));
  ASSERT_TRUE(AutoInputSites::Add("https://b.example"));
  ASSERT_TRUE(AutoInputSites::Add("http://127.0.0.1:8080"));
  ASSERT_TRUE(AutoInputSites::Add("https://b.example"));
  EXPECT_EQ(AutoInputSites::Load(),
            (std::vector<std::string>{"https://b.example", "http://127.0.0.1:8080"}));
  EXPECT_TRUE(AutoInputSites::Contains("http://127.0.0.1:8080"));
  EXPECT_FALSE(AutoInputSites::Contains("http://127.0.0.1"));
  EXPECT_EQ(ReadBytes(AutoInputSitesPath()), "https://b.example\nhttp://127.0.0.1:8080\n");
  EXPECT_EQ(Mode(AutoInputSitesPath()), 0600);
  // Beside the settings file, which stays as it was.
  EXPECT_EQ(AutoInputSitesPath(), home_ + "HOSHIZORA/Hakobune2.0/auto_input_sites.txt");
  EXPECT_FALSE(data_testing::Exists(home_ + "HOSHIZORA/Hakobune2.0/registry.json"));
}

// The settings dialog's edits apply to the list as it is when OK is
// pressed: a site quick input added while the dialog was open stays.
TEST_F(AutoInputSitesTest, EditsKeepWhatAnotherProgramAddedMeanwhile) {
  ASSERT_TRUE(AutoInputSites::Add("https://a.example"));
  ASSERT_TRUE(AutoInputSites::Add("https://b.example"));
  ASSERT_TRUE(AutoInputSites::Add("https://quick.example"));  // after the dialog opened
  ASSERT_TRUE(
      AutoInputSites::Change({"https://typed.example", "not a site"}, {"https://a.example"}));
  EXPECT_EQ(AutoInputSites::Load(),
            (std::vector<std::string>{"https://b.example", "https://quick.example",
                                      "https://typed.example"}));
}

TEST_F(AutoInputSitesTest, LinesThatNameNoSiteAreIgnoredAndDroppedAtTheNextWrite) {
  WriteBytes(AutoInputSitesPath(),
             "https://a.example\r\nHTTPS://B.example\n\nhttps://c.example/path\n"
             "https://d.example\nhttps://d.example");
  EXPECT_EQ(AutoInputSites::Load(), (std::vector<std::string>{"https://d.example"}));
  ASSERT_TRUE(AutoInputSites::Add("https://e.example"));
  EXPECT_EQ(ReadBytes(AutoInputSitesPath()), "https://d.example\nhttps://e.example\n");
}

// The main program and quick input may add at the same moment; the lock
// keeps every site of both.
TEST_F(AutoInputSitesTest, AddersAtTheSameTimeLoseNothing) {
  constexpr int kEach = 40;
  auto add = [](const char* prefix) {
    for (int i = 0; i < kEach; ++i)
      AutoInputSites::Add("https://" + std::string(prefix) + std::to_string(i) + ".example");
  };
  std::thread first(add, "a"), second(add, "b");
  first.join();
  second.join();
  EXPECT_EQ(AutoInputSites::Load().size(), 2u * kEach);
}

}  // namespace
}  // namespace kakikomi
