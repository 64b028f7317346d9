// Backup export and import. Import checks and converts the whole file into a
// copy of the record first and takes it over in one step, so a bad file
// changes nothing.
#include "engine/data/backup.h"

#include <new>
#include <string>
#include <vector>

#include "engine/base/host.h"
#include "engine/base/sjis_text.h"
#include "engine/base/unstorable_text.h"
#include "engine/data/records.h"
#include "engine/data/reg_read.h"
#include "engine/data/reg_write.h"

namespace kakikomi {
namespace {

// Written through Sjis at the head of every backup and again as its last line; import checks for
// it in both places.
constexpr const char* kProductName = "応募手帖";
// Follows the product name on the first line; a file whose first line has the name but not this
// version is read as the older format, which has one profile text fewer per slot.
constexpr const char* kFormatVersion = "251";
// How many numbers follow the clipboard texts: AppVer, SetInputBirth, the six settings,
// UserChangeInput and UserNumber, written and read back in that order.
constexpr int kClosingNumbers = 10;

constexpr const char* kNoData = "データが存在しません。";
constexpr const char* kNotABackup = "応募手帖のバックアップ用ファイルではありません。";
constexpr const char* kConfirm =
    "バックアップ用データを読み込みますか？\n一度読み込むと元に戻すことはできません。";
constexpr const char* kReadFailed = "バックアップデータの読込に失敗しました。";
constexpr const char* kWriteFailed = "バックアップ用データの保存に失敗しました。";
constexpr const char* kRestart = "バックアップ用データを有効にするために応募手帖を再起動します。";

// Splits at every newline and keeps empty pieces, so "a\nb\n" gives "a", "b" and "": the condition
// start <= size lets the empty piece after a final newline in, and empty text gives one empty
// line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A text shorter than the prefix compares unequal, because compare takes only the characters the
// text has.
bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Takes the file's values into `next` (a copy of the current record).
// False when the file's structure is not a backup's.
bool TakeOver(const std::vector<std::string>& lines, bool current_format, CData* data,
              CMainData* next) {
  const int texts_per_slot = current_format ? kProfileTextCount : kProfileTextCount - 1;
  // Index of the closing product-name line: header, group names, every slot's texts, every slot's
  // numbers, clipboard texts, then the ten closing numbers. Once lines.size() exceeds it, every
  // lines[line++] below stays in range; lines after it are ignored.
  const size_t trailer = 1 + kClipBoardGroups + kUserSlots * texts_per_slot +
                         kUserSlots * kProfileNumberCount + kClipBoardRecordCount + kClosingNumbers;
  if (lines.size() <= trailer || !StartsWith(lines[trailer], Sjis(kProductName))) return false;
  // The last closing number selects the slots everything later walks over,
  // so a file naming a slot past the ten is not taken.
  const int user_number = DecimalToInt(lines[trailer - 1]);
  if (user_number < -1 || user_number >= kUserSlots) return false;

  // Reading starts after the header and walks in exactly the order BackupWrite wrote.
  size_t line = 1;
  for (std::string& name : next->ClipBoardName)
    name = CutToBytes(lines[line++], kClipBoardNameLimit);
  // In an older file the last text of each slot is not present, so it is set empty instead of
  // taking a line.
  for (UserProfile& user : next->User) {
    for (int i = 0; i < kProfileTextCount; ++i)
      user.*kProfileTexts[i].member = i < texts_per_slot ? lines[line++] : std::string();
  }
  for (UserProfile& user : next->User)
    for (const ProfileNumberItem& item : kProfileNumbers)
      user.*item.member = DecimalToInt(lines[line++]);
  for (auto& group : next->ClipBoardText)
    for (std::string& text : group) text = CutToBytes(lines[line++], kClipBoardTextLimit);

  if (!current_format) {
    // Older files kept only the carrier's position; its domain is rebuilt.
    const WordTable& domains = data->MobileMailDomains;
    for (UserProfile& user : next->User) {
      const int position = user.MobileDomain;
      // Position 1 names domains[0], so position 3 takes domains[2]; a position of 0, or one
      // beyond the table's last or size, leaves the value copied from the current record.
      if (position > 0 && position - 1 <= domains.last &&
          static_cast<size_t>(position - 1) < domains.size())
        user.MobileMailDomain = domains[position - 1];
    }
  }

  // line now equals trailer - kClosingNumbers, the first of the ten closing numbers.
  next->AppVer = DecimalToInt(lines[line++]);
  // Only the low byte is kept, undoing the int8_t cast on export: a stored 255 is written as -1
  // and -1 & 0xFF gives 255 again.
  next->SetInputBirth = static_cast<uint8_t>(DecimalToInt(lines[line++]) & 0xFF);
  uint8_t* settings[] = {&next->Setting1, &next->Setting2, &next->Setting3,
                         &next->Setting4, &next->Setting5, &next->Setting6};
  // Any nonzero number reads as 1, so a file can only switch a setting on or off.
  for (uint8_t* setting : settings) *setting = DecimalToInt(lines[line++]) != 0 ? 1 : 0;
  next->UserChangeInput = DecimalToInt(lines[line++]) != 0 ? 1 : 0;
  // Taken from the value range-checked before anything was copied, which came from this same last
  // closing line.
  next->UserNumber = static_cast<int8_t>(user_number);

  next->UserDataChanged = 1;
  next->SettingChanged = 1;
  next->RestartNeeded = 1;
  next->ClipBoardChanged = 1;
  next->UserNum = 0;
  return true;
}

// The first text of `next` that holds bytes which are no standard CP932
// character, named as "”1人目の お名前(漢字)” に ... (0xF0 0x40)": a
// user-defined character of one Windows machine, or damage. Empty when every
// text in use is whole.
std::string UndefinedTextIn(const CMainData& next) {
  const auto message = [](const std::string& field, const std::string& bytes) {
    return "バックアップ用ファイルの ”" + field + "” に、応募手帖で扱えない文字 (" + bytes +
           ") があります。\nバックアップ用データは読み込まれていません。";
  };
  // Only slots up to UserNumber are checked; clipboard names and texts are checked in every group,
  // and the first hit, in this order, is the one reported.
  for (int slot = 0; slot <= next.UserNumber && slot < kUserSlots; ++slot)
    for (const ProfileTextItem& item : kProfileTexts)
      if (const auto bytes = FirstUndefinedBytes(next.User[slot].*item.member); !bytes.empty())
        return message(std::to_string(slot + 1) + "人目の " + item.label, bytes);
  for (int group = 0; group < kClipBoardGroups; ++group) {
    const std::string number = std::to_string(group + 1);
    if (const auto bytes = FirstUndefinedBytes(next.ClipBoardName[group]); !bytes.empty())
      return message("グループ名 " + number, bytes);
    for (int i = 0; i < kClipBoardTextsPerGroup; ++i)
      if (const auto bytes = FirstUndefinedBytes(next.ClipBoardText[group][i]); !bytes.empty())
        return message("定型文 グループ" + number + "の" + std::to_string(i + 1) + "番目", bytes);
  }
  return {};
}

}  // namespace

// Removes every ".dat" from the file name and appends one, so "dir/b" and "dir/b.dat" both give
// "dir/b.dat"; only the part after the last '/' is touched.
std::string BackupPathFor(const std::string& chosen) {
  const size_t slash = chosen.rfind('/');
  const size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  return chosen.substr(0, name_start) + ReplaceAll(chosen.substr(name_start), ".dat", "") + ".dat";
}

bool CRegWrite::BackupWrite(CMainData* main, const std::string& path) {
  // An empty kanji surname in the first slot counts as no data at all, and nothing is written.
  if (main->User[0].SeiKanji.empty()) {
    CurrentHost().ShowMessage(kNoData);
    return false;
  }
  std::string text = Sjis(kProductName) + kFormatVersion + "\n";
  for (const std::string& name : main->ClipBoardName) text += name + "\n";
  for (const UserProfile& user : main->User)
    for (const ProfileTextItem& item : kProfileTexts) text += user.*item.member + "\n";
  for (const UserProfile& user : main->User)
    for (const ProfileNumberItem& item : kProfileNumbers)
      text += std::to_string(user.*item.member) + "\n";
  for (const auto& group : main->ClipBoardText)
    for (const std::string& clip : group) text += clip + "\n";
  // SetInputBirth goes out through int8_t, so byte values above 127 are written negative; TakeOver
  // masks them back.
  const int closing[kClosingNumbers] = {
      main->AppVer,          static_cast<int8_t>(main->SetInputBirth),
      main->Setting1,        main->Setting2,
      main->Setting3,        main->Setting4,
      main->Setting5,        main->Setting6,
      main->UserChangeInput, main->UserNumber};
  for (int number : closing) text += std::to_string(number) + "\n";
  text += Sjis(kProductName) + "\n";
  if (!Write(path, text)) {
    CurrentHost().ShowMessage(kWriteFailed);
    return false;
  }
  return true;
}

bool CRegWrite::Backup(CMainData* main) {
  // An empty path means the choice was cancelled; nothing is written and no message shown.
  const std::string chosen = CurrentHost().ChooseSaveFile("");
  if (chosen.empty()) return false;
  return BackupWrite(main, BackupPathFor(chosen));
}

bool CRegRead::BackupRead(CMainData* main, CData* data, const std::string& path) {
  // Any std::exception, including std::bad_alloc from the copies, ends in kReadFailed; until the
  // move below, all changes go only to `next`.
  try {
    const std::string text = Read(path);
    const std::string product = Sjis(kProductName);
    if (!StartsWith(text, product)) {
      CurrentHost().ShowMessage(kNotABackup);
      return false;
    }
    const bool current_format = StartsWith(text, product + kFormatVersion);
    // Asked before the structure is checked; answering no returns quietly.
    if (!CurrentHost().AskYesNo(kConfirm)) return false;
    // Values the file does not carry keep their current ones through this copy.
    CMainData next = *main;
    if (!TakeOver(SplitLines(text), current_format, data, &next)) {
      CurrentHost().ShowMessage(kNotABackup);
      return false;
    }
    if (const std::string undefined = UndefinedTextIn(next); !undefined.empty()) {
      CurrentHost().ShowMessage(undefined);
      return false;
    }
    *main = std::move(next);
    SetSetting(main, data);
    // After the move, settings and the data of each slot in use are derived from the new record,
    // then slot 0's data is set and the quick-input data written.
    for (int8_t slot = 0; slot <= main->UserNumber; ++slot) GetPrivateData(main, slot, data);
    SetPrivateData(main, 0, data);
    CRegWrite::SetQuickData(main);
    return true;
  } catch (const std::exception&) {
    CurrentHost().ShowMessage(kReadFailed);
    return false;
  }
}

// A cancelled choice and a failed import both return false; BackupRead has already shown any
// message.
bool CRegRead::Backup(CMainData* main, CData* data) {
  const std::string path = CurrentHost().ChooseOpenFile();
  if (path.empty() || !BackupRead(main, data, path)) return false;
  // The import only counts once it is saved: a restart would otherwise
  // bring the old data back without a word.
  if (!CRegWrite::SetRegData(main, data)) {
    CurrentHost().ShowMessage(kReadFailed);
    return false;
  }
  // Shown only after the new record has been saved.
  CurrentHost().ShowMessage(kRestart);
  return true;
}

}  // namespace kakikomi
