/*
 * Tests how the stand-alone document model handles writes made through the form control setters.
 * Writes() lists each accepted write in the order it was made, and any write a browser would
 * refuse leaves no entry. SerializeFilledPage turns the model into a UTF-8 page, and parsing that
 * page again gives back the written state. When nothing was written, it gives back the page's own
 * markup state.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/sjis_text.h"
#include "engine/dom/filled_page.h"
#include "engine/dom/standalone_document.h"
#include "tests/dom/page_files.h"

namespace kakikomi {
namespace {

using dom_testing::ParsePage;

// Control indexes in the only form: 0 name, 1 mail, 2 pref, 3 radio m (checked), 4 radio f, 5
// news, 6 memo, 7 upload, 8 submit. The select's options are indexed flat, optgroup included, so
// 東京都 is option 2.
const char kPage[] =
    "<html><head><meta http-equiv=Content-Type content='text/html; charset=Shift_JIS'>"
    "<title>t</title></head><body><form>"
    "<input name=name value=old><input type=email name=mail>"
    "<select name=pref><option>--<option "
    "selected>大阪府<optgroup><option>東京都</optgroup></select>"
    "<input type=radio name=sex value=m checked><input type=radio name=sex value=f>"
    "<input type=checkbox name=news><textarea name=memo>old text</textarea>"
    "<input type=file name=upload><input type=submit value=go></form></body></html>";

// No check is made that the page has a form, so callers must pass a page with at least one.
FormControl* Control(StandaloneDocument& document, int index) {
  return document.Form(0)->Item(index);
}

TEST(StandaloneWritesTest, RecordsWritesAndRefusesWhatABrowserRefuses) {
  auto document = ParsePage(Sjis(kPage));                 // the page declares Shift_JIS
  Control(*document, 0)->PutValue(Sjis("山田\r\n太郎"));  // line breaks are dropped
  // The expected list shows that surrounding spaces are stripped from the email value.
  Control(*document, 1)->PutValue(Sjis("  taro@example.jp "));
  Control(*document, 2)->PutSelectedIndex(2);
  Control(*document, 2)->PutSelectedIndex(7);  // out of range: refused
  Control(*document, 2)->PutValue("x");        // selects take no value
  // Radio 3 was ticked by markup, not by a write, so losing its tick adds no entry to the list.
  Control(*document, 4)->PutChecked();         // the other radio of the group loses its tick
  Control(*document, 5)->PutChecked();
  Control(*document, 6)->PutValue(Sjis("よろしく"));
  Control(*document, 7)->PutValue("c:\\secret");  // file inputs refuse values
  Control(*document, 0)->PutChecked();            // a text box cannot be ticked

  EXPECT_EQ(Control(*document, 0)->Value(), Sjis("山田太郎"));
  EXPECT_EQ(Control(*document, 2)->Value(), Sjis("東京都"));
  // Writes() is returned by value, so later writes do not change this list.
  const std::vector<RecordedWrite> writes = document->Writes();
  std::vector<std::string> listed;
  for (const RecordedWrite& write : writes) {
    // Each entry becomes "form/element tag type name " plus one field picked by the kind of write,
    // so a whole run can be compared as one vector.
    std::string line = std::to_string(write.form_index) + "/" +
                       std::to_string(write.element_index) + " " + write.tag + " " + write.type +
                       " " + write.name + " ";
    switch (write.what) {
      case RecordedWrite::What::kValue:
        line += "value=" + write.value;
        break;
      case RecordedWrite::What::kSelectedIndex:
        line += "option=" + std::to_string(write.option_index) + ":" + write.option_text;
        break;
      case RecordedWrite::What::kChecked:
        line += write.checked ? "checked" : "unchecked";
        break;
    }
    listed.push_back(line);
  }
  EXPECT_EQ(listed, (std::vector<std::string>{
                        "0/0 input text name value=山田太郎",
                        "0/1 input email mail value=taro@example.jp",
                        "0/2 select select-one pref option=2:東京都",
                        "0/4 input radio sex checked",
                        "0/5 input checkbox news checked",
                        "0/6 textarea textarea memo value=よろしく",
                    }));
}

// A ticked box is reported with its value and the caption a person reads
// beside it; the controls no form owns come last, as form -1.
TEST(StandaloneWritesTest, TickedBoxesCarryTheirValueAndCaption) {
  auto document = ParsePage(
      "<meta charset=utf-8><form><label><input type=radio name=sex value=m> 男性 </label>"
      "<input type=radio name=sex value=f id=f><label for=f>女性</label>"
      "<p>既婚<input type=radio name=mar value=y> 未婚<input type=radio name=mar "
      "value=n></p></form>"
      "<p>ご職業 <input type=radio name=job value=1>会社員<br><input type=radio name=job>学生</p>"
      "<p>同意します<input type=checkbox name=agree></p>"
      "<p><input type=text name=town></p>");
  document->Form(0)->Item(1)->PutChecked();
  document->Form(0)->Item(3)->PutChecked();  // captions before their boxes
  HtmlForm* unowned = document->UnownedControls();
  ASSERT_EQ(unowned->Length(), 4);
  unowned->Item(0)->PutChecked();
  // The two job radios are outside any form but still form one group. When item 1 takes the tick,
  // the earlier record for item 0 reads unchecked.
  unowned->Item(1)->PutChecked();  // takes the tick of the first: a group of its own
  unowned->Item(2)->PutChecked();
  unowned->Item(3)->PutValue("x");
  std::vector<std::string> listed;
  for (const RecordedWrite& write : document->Writes())
    listed.push_back(std::to_string(write.form_index) + "/" + std::to_string(write.element_index) +
                     " " + write.name + " " +
                     (write.what == RecordedWrite::What::kChecked
                          ? (write.checked ? "checked " : "unchecked ") + write.value + " [" +
                                write.caption + "]"
                          : write.value));
  // Boxes with no value attribute report "on". Caption text comes from a label element, from the
  // text before the box, or from the text after it.
  EXPECT_EQ(listed, (std::vector<std::string>{
                        "0/1 sex checked f [女性]",
                        "0/3 mar checked n [未婚]",
                        "-1/0 job unchecked 1 [会社員]",
                        "-1/1 job checked on [学生]",
                        "-1/2 agree checked on [同意します]",
                        "-1/3 town x",
                    }));
}

TEST(StandaloneWritesTest, FilledPageReadsBackWithTheWrittenState) {
  auto document = ParsePage(Sjis(kPage));  // the page declares Shift_JIS
  // The quotes, ampersand and angle brackets must be escaped by the serializer for the value to
  // survive the round trip.
  Control(*document, 0)->PutValue(Sjis("\"山田\" & <太郎>"));
  Control(*document, 2)->PutSelectedIndex(0);
  Control(*document, 4)->PutChecked();
  Control(*document, 5)->PutChecked();
  Control(*document, 6)->PutValue(Sjis("</textarea><b>x"));
  const std::string filled = SerializeFilledPage(*document);

  EXPECT_EQ(filled.find("Shift_JIS"), std::string::npos);  // the page is UTF-8 now
  EXPECT_NE(filled.find("<meta charset=\"utf-8\">"), std::string::npos);
  auto again = ParsePage(filled);
  EXPECT_EQ(again->encoding(), "UTF-8");
  // The encoding is now taken from the meta element that the serializer added.
  EXPECT_EQ(again->encoding_source(), "meta");
  auto state = [&](int index) {
    return static_cast<const StandaloneControl*>(again->Form(0)->Item(index));
  };
  EXPECT_EQ(state(0)->Value(), Sjis("\"山田\" & <太郎>"));
  EXPECT_EQ(state(2)->selected_index(), 0);
  EXPECT_FALSE(state(3)->checked());
  EXPECT_TRUE(state(4)->checked());
  EXPECT_TRUE(state(5)->checked());
  EXPECT_EQ(state(6)->Value(), Sjis("</textarea><b>x"));
  EXPECT_EQ(again->Form(0)->Length(), document->Form(0)->Length());
}

TEST(StandaloneWritesTest, UntouchedPageKeepsItsOwnState) {
  auto document = ParsePage(Sjis(kPage));  // the page declares Shift_JIS
  EXPECT_TRUE(document->Writes().empty());
  auto again = ParsePage(SerializeFilledPage(*document));
  auto state = [&](int index) {
    return static_cast<const StandaloneControl*>(again->Form(0)->Item(index));
  };
  EXPECT_EQ(state(0)->Value(), "old");
  // Option 1 is 大阪府, which the markup marks selected.
  EXPECT_EQ(state(2)->selected_index(), 1);
  EXPECT_TRUE(state(3)->checked());
  EXPECT_EQ(state(6)->Value(), "old text");
}

}  // namespace
}  // namespace kakikomi
