// CClipBoardDlg: the clipboard palette - the selected profile's values and
// six groups of standard texts as buttons that paste into any field, by
// click and click (through the pointer hook) or by drag and drop. What it
// decides lives in clip_board_logic, ClickPaste and RollUp.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QDialog>
#include <QTimer>

#include "app/clipboard/click_paste.h"
#include "app/main/roll_up.h"
#include "engine/data/main_data.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QStackedWidget;

namespace kakikomi::app {

class ClipButton;
class CTagWindow;

inline constexpr int kPaletteRollCheckMs = 300;
inline constexpr int kPaletteUnrollCheckMs = 50;
inline constexpr int kPaletteMinimumWidth = 217;
inline constexpr int kPaletteMaximumWidth = 800;
inline constexpr int kPaletteMaximumHeight = 1400;
// An address as long as people's often are: the palette opens wide enough
// to show it whole.
inline constexpr const char* kTypicalMailAddress = "hanako.yamada@example.ne.jp";
inline constexpr const char* kDragInstead =
    "クリック アンド クリック方式が使えないため、ドラッグ アンド ドロップ方式で入力します。";

// The pointer hook as the palette uses it; tests put their own in.
struct PointerHook {
  std::function<bool(QObject* palette, QObject* tag_window)> set;
  std::function<void()> unset;
  // Starts the paste and returns at once (it waits for the buttons to be up).
  std::function<void()> paste;
  static PointerHook System();
};

class CClipBoardDlg : public QDialog {
 public:
  explicit CClipBoardDlg(CMainData* main, PointerHook hook = PointerHook::System());
  ~CClipBoardDlg() override;

  void SetPointerSource(std::function<QPoint()> pointer) { pointer_ = std::move(pointer); }
  // The main dialog, hidden while the editor is open.
  void SetMainWindow(QWidget* main_window) { main_window_ = main_window; }
  // Runs the standard text editor; by default the real one, modally.
  void SetEditorRunner(std::function<void()> run) { run_editor_ = std::move(run); }

  // Shows the palette and, in click-and-click mode, starts watching the
  // pointer; where it cannot be watched the buttons drag instead.
  void Open();
  // Hides it and stops watching.
  void ClosePalette();
  // The program ends: stops watching and hides, keeping `ClipBoard` so that
  // the palette reopens at the next start.
  void EndHook();
  // The selected profile or the groups changed: page list, captions,
  // visibility and tooltips anew.
  void Refresh();
  void OpenEditor();

  // Drag and drop, chosen or because the pointer cannot be watched.
  bool DragMode() const { return drag_mode_; }
  CTagWindow* tagWindow() const { return tag_.get(); }
  const ClickPaste& clickPaste() const { return paste_; }

 protected:
  bool event(QEvent* event) override;
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void enterEvent(QEnterEvent* event) override;

 private:
  void BuildPageZero(QWidget* page);
  // Wide enough for a typical mail address on its button.
  int DefaultWidth() const;
  void SetDragMode(bool drag);
  void PageChosen(int page);
  void Deliver(const ClipButton* button);
  void CheckRollUp();
  void CheckUnroll();
  void HideToggled(bool checked);
  bool Inside(QPoint global) const { return frameGeometry().contains(global); }
  // A click there is on one of the program's own windows, not into a field.
  bool OwnWindowAt(QPoint global) const;

  CMainData* main_;
  PointerHook hook_;
  ClickPaste paste_;
  RollUp roll_;
  std::unique_ptr<CTagWindow> tag_;
  bool drag_mode_ = false;
  bool hooked_ = false;

  QComboBox* pages_ = nullptr;
  QWidget* body_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  std::vector<ClipButton*> profile_buttons_;
  std::vector<ClipButton*> group_buttons_;
  QCheckBox* hide_box_ = nullptr;
  QLabel* edit_link_ = nullptr;
  QLabel* notice_ = nullptr;
  QTimer roll_timer_;
  QTimer unroll_timer_;
  std::function<QPoint()> pointer_;
  QWidget* main_window_ = nullptr;
  std::function<void()> run_editor_;
};

}  // namespace kakikomi::app
