// UserListLogic: what the user list dialog decides, apart from its widgets -
// its rows, the ten-profile limit, and deleting and moving whole profile
// slots while the selected profile keeps pointing at the same person.
#pragma once

#include <string>
#include <vector>

#include "engine/core/cdata.h"
#include "engine/data/main_data.h"

namespace kakikomi::app {

inline constexpr const char* kAllUsersDeleted =
    "全てのユーザーが削除されました。\n\rユーザーを登録してください。";

struct UserRow {
  std::string name;  // NameKanji, UTF-8
  std::string mail;  // MailAddress, UTF-8
};

class UserListLogic {
 public:
  UserListLogic(CMainData* main, CData* data) : main_(main), data_(data) {}

  // One row per profile, in slot order: the row is the slot.
  std::vector<UserRow> Rows() const;
  // Room for one more profile (ten at most).
  bool CanAdd() const { return main_->UserNumber < kUserSlots - 1; }
  bool IsRow(int row) const { return row >= 0 && row <= main_->UserNumber; }

  // "ユーザー [ name ] を削除しますか。"
  std::string DeleteQuestion(int row) const;
  // Removes profile `row`; later ones move up. True when no profile is left.
  bool Delete(int row);

  // Swaps profile `row` with the one above or below; returns the row it
  // went to, or -1 when it cannot move that way (nothing changed).
  int MoveUp(int row);
  int MoveDown(int row);

  // After profile `row` was edited: the fill values follow when it is the
  // selected one.
  void Edited(int row);

 private:
  void Swap(int a, int b);

  CMainData* main_;
  CData* data_;
};

}  // namespace kakikomi::app
