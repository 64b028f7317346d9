// Writes the fuzzers' seed inputs from the project's own fixtures, through
// the program's own savers: profile and clipboard records, settings files
// (current and of an older version), backups (current and older format),
// recorded browser conversations for the example page, and the tests' small
// postal code table.
//   make_seeds OUT_DIR
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bridge/body_markup.h"
#include "bridge/browser_channel.h"
#include "bridge/live_document.h"
#include "bridge/native_messaging.h"
#include "engine/base/sjis_text.h"
#include "engine/data/cipher.h"
#include "engine/data/records.h"
#include "engine/data/reg_write.h"
#include "engine/dom/element_facts.h"
#include "engine/dom/standalone_document.h"
#include "fuzz/fuzz_support.h"
#include "tests/data/postal_fixture.h"

using namespace kakikomi;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// What the extension's content script would report for a page file.
json SnapshotOf(StandaloneDocument& document) {
  json forms = json::array();
  for (int f = 0; f < document.FormCount(); ++f) {
    json controls = json::array();
    HtmlForm* form = document.Form(f);
    for (int i = 0; i < form->Length(); ++i) {
      auto* control = static_cast<StandaloneControl*>(form->Item(i));
      const char* tags[] = {"select", "input", "textarea", "other"};
      const ControlTag tag = control->Tag();
      controls.push_back({{"tag", tag == ControlTag::kSelect     ? tags[0]
                                  : tag == ControlTag::kInput    ? tags[1]
                                  : tag == ControlTag::kTextArea ? tags[2]
                                                                 : tags[3]},
                          {"type", control->TypeUtf8()},
                          {"name", control->NameUtf8()},
                          {"value", SjisToUtf8(control->Value())},
                          {"maxLength", control->MaxLength()},
                          {"size", control->Size()}});
    }
    forms.push_back(controls);
  }
  json frames = json::array();
  for (const EmbeddedObject& object : document.EmbeddedObjects())
    frames.push_back({{"browser", object.is_browser}, {"frameId", -1}});
  const DomNode* body = document.body();
  return {{"readyState", "complete"},
          {"token", 1},
          {"forms", forms},
          {"body", body ? json(bridge::WriteBodyMarkup(*body)) : json()},
          {"frames", frames}};
}

// Answers like the extension would and keeps the conversation as the host
// read it: the start message, then one framed answer per request.
class RecordingBrowser : public bridge::BrowserChannel {
 public:
  explicit RecordingBrowser(json snapshot) : snapshot_(std::move(snapshot)) {
    conversation = bridge::FrameMessage(json{{"type", "start"}, {"version", 1}, {"tab", 3}}.dump());
  }
  Reply Call(json request) override {
    const std::string op = request.value("op", "");
    Reply reply{true, json::object(), {}};
    if (op == "tab")
      reply.result = {{"status", "complete"}};
    else if (op == "readyState")
      reply.result = {{"readyState", "complete"}};
    else if (op == "snapshot")
      reply.result = snapshot_;
    else if (op == "write")
      reply.result = {{"applied", request["writes"].size()}};
    else
      reply = {false, json(), "bad request"};
    json answer = {{"id", ++id_}, {"ok", reply.ok}};
    if (reply.ok)
      answer["result"] = reply.result;
    else
      answer["error"] = reply.error;
    conversation += bridge::FrameMessage(answer.dump());
    return reply;
  }
  std::string conversation;

 private:
  json snapshot_;
  long long id_ = 0;
};

void Put(const fs::path& dir, const std::string& name, const std::string& bytes) {
  fs::create_directories(dir);
  fuzzing::WriteWholeFile((dir / name).string(), bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds OUT_DIR\n");
    return 2;
  }
  const fs::path out = argv[1];
  fuzzing::Fixture& fixture = fuzzing::TheFixture();
  CMainData& main = *fixture.profile;
  main.ClipBoardText[0][0] = Sjis("いつもお世話になっております。");
  main.ClipBoardText[2][5] = "[DATA] inside a text";

  Put(out / "postal_table", "fixture", postal_testing::FixtureTable());
  Put(out / "data_file", "profile", BuildRecords(ProfileRecordValues(main.User[0])));
  Put(out / "data_file", "clipboard", BuildRecords(ClipBoardRecordValues(main)));

  // Settings as the program saves them, then as version 2.0 left them.
  main.AppVer = 251;
  main.UserDataChanged = main.SettingChanged = main.ClipBoardChanged = 1;
  main.DataPath = DataFolder();
  main.Setting4 = 1;
  CRegWrite::SetRegData(&main, fixture.filled.get());
  CRegWrite::SetAppVer("251");
  CRegWrite::SetQuickData(&main);
  Put(out / "registry", "saved.json", fuzzing::ReadWholeFile(RegistryFilePath()));
  CRegWrite::SetAppVer("200");
  Put(out / "registry", "version_200.json", fuzzing::ReadWholeFile(RegistryFilePath()));
  Put(out / "registry", "empty_key.json",
      "{\"Software\\\\HOSHIZORA\\\\Hakobune2.0\\\\Setting\": {}}\n");

  const std::string backup = fixture.root + "seed-backup.dat";
  if (!CRegWrite::BackupWrite(&main, backup)) return 1;
  const std::string plain = DecryptDataFile(fuzzing::ReadWholeFile(backup));
  Put(out / "backup", "current", plain);
  // The older format: no version after the product name, 27 texts a slot.
  std::string old = Sjis("応募手帖") + "\n";
  size_t line_start = plain.find('\n') + 1;
  for (int line = 1; line_start < plain.size(); ++line) {
    const size_t end = plain.find('\n', line_start);
    const int slot_line = line - 7;  // the profile texts follow the six group names
    if (!(slot_line >= 0 && slot_line < 280 && slot_line % 28 == 27))
      old += plain.substr(line_start, end - line_start + 1);
    line_start = end + 1;
  }
  Put(out / "backup", "older_format", old);

  for (const char* page :
       {"/examples/page.html", "/tests/pages/sjis_form.html", "/tests/pages/two_forms.html"}) {
    std::string error;
    auto document = StandaloneDocument::Load(std::string(HAKOBUNE_SOURCE_DIR) + page, &error);
    if (!document) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    RecordingBrowser browser(SnapshotOf(*document));
    bridge::LiveDocumentView view(&browser);
    auto fill = std::make_unique<CData>(*fixture.filled);
    CFormInputEng::Main(&view, fill.get());
    Put(out / "native_messaging", fs::path(page).stem().string(), browser.conversation);
  }
  return 0;
}
