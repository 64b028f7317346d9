#include "app/main/user_list_logic.h"

#include <utility>

#include "engine/base/sjis_text.h"
#include "engine/data/reg_read.h"

namespace kakikomi::app {

std::vector<UserRow> UserListLogic::Rows() const {
  std::vector<UserRow> rows;
  for (int slot = 0; slot <= main_->UserNumber && slot < kUserSlots; ++slot)
    rows.push_back(
        {SjisToUtf8(main_->Private[slot].NameKanji), SjisToUtf8(main_->Private[slot].MailAddress)});
  return rows;
}

std::string UserListLogic::DeleteQuestion(int row) const {
  return "ユーザー [ " + SjisToUtf8(main_->Private[row].NameKanji) + " ] を削除しますか。";
}

bool UserListLogic::Delete(int row) {
  if (!IsRow(row)) return false;
  const int last = main_->UserNumber;
  for (int slot = row; slot < last; ++slot) {
    main_->User[slot] = std::move(main_->User[slot + 1]);
    main_->Private[slot] = std::move(main_->Private[slot + 1]);
  }
  // The freed slot lies beyond the last profile and its file goes at the next
  // save; it is emptied now so that the deleted person's data, password
  // included, does not linger in memory.
  main_->User[last] = UserProfile();
  main_->Private[last] = PrivateData();
  main_->UserNumber = static_cast<int8_t>(last - 1);

  if (row == main_->UserNum) {
    main_->UserNum = 0;
    CRegRead::SetPrivateData(main_, 0, data_);
  } else if (row < main_->UserNum) {
    --main_->UserNum;
  }
  main_->UserDataChanged = 1;
  return main_->UserNumber < 0;
}

void UserListLogic::Swap(int a, int b) {
  std::swap(main_->User[a], main_->User[b]);
  std::swap(main_->Private[a], main_->Private[b]);
  // The selection follows the person, and the fill values stay theirs.
  if (main_->UserNum == a)
    main_->UserNum = static_cast<uint8_t>(b);
  else if (main_->UserNum == b)
    main_->UserNum = static_cast<uint8_t>(a);
  main_->UserDataChanged = 1;
}

int UserListLogic::MoveUp(int row) {
  if (!IsRow(row) || row == 0) return -1;
  Swap(row, row - 1);
  return row - 1;
}

int UserListLogic::MoveDown(int row) {
  if (!IsRow(row) || row == main_->UserNumber) return -1;
  Swap(row, row + 1);
  return row + 1;
}

void UserListLogic::Edited(int row) {
  if (IsRow(row) && row == main_->UserNum) CRegRead::SetPrivateData(main_, row, data_);
}

}  // namespace kakikomi::app
