/*
 * Builds the palette window: a page list over a stack that holds the profile page and one group
 * page, which pages 1-6 share, with Refresh putting each page's values on its buttons. A button
 * press goes through ClickPaste. In click mode the tag window appears, and the hook's click or
 * cancel message, arriving through event, runs the paste or drops the text. Two timers drive
 * RollUp: the repeating one watches for the pointer leaving and hides the body, and the
 * single-shot one, started on entry, brings the body back. The size is written back to the main
 * data on every resize.
 */
#include "app/clipboard/clip_board_dlg.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QThreadPool>
#include <QVBoxLayout>

#include "app/clipboard/clip_board_logic.h"
#include "app/clipboard/clip_button.h"
#include "app/clipboard/standard_text_dlg.h"
#include "app/clipboard/tag_window.h"
#include "app/main/help.h"
#include "engine/base/sjis_text.h"
#include "hook/system_hook.h"

namespace kakikomi::app {
namespace {

// Space around the palette's content and between the buttons of a row.
constexpr int kMargin = 4;
constexpr int kButtonSpacing = 2;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
// The main data holds CP932; the widgets take UTF-8.
QString FromSjis(const std::string& sjis) { return QString::fromStdString(SjisToUtf8(sjis)); }

// Long texts wrap in the tooltip instead of running off the screen.
QString ToolTip(const ClipItem& item) {
  // Escaped first so that markup in a value shows as text; every newline, including the one
  // between label and value, then becomes a line break.
  QString text = QString::fromStdString(ToolTipText(item)).toHtmlEscaped();
  text.replace('\n', "<br>");
  return "<p style='white-space:pre-wrap; max-width:300px'>" + text + "</p>";
}

QLabel* Link(const char* text, QWidget* parent) {
  auto* link = new QLabel(Text(text), parent);
  QFont font = link->font();
  font.setUnderline(true);
  link->setFont(font);
  link->setCursor(Qt::PointingHandCursor);
  // Blue while enabled, grey while disabled.
  link->setStyleSheet("QLabel { color: #0000ff; } QLabel:disabled { color: #808080; }");
  return link;
}

// A label that reports its clicks.
class ClickFilter : public QObject {
 public:
  ClickFilter(QObject* parent, std::function<void()> clicked)
      : QObject(parent), clicked_(std::move(clicked)) {}

 protected:
  // Takes a mouse release on an enabled label and runs the callback. A disabled label's release,
  // and every other event, passes on unhandled.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QWidget*>(watched)->isEnabled()) {
      clicked_();
      return true;
    }
    return false;
  }

 private:
  std::function<void()> clicked_;
};

}  // namespace

PointerHook PointerHook::System() {
  PointerHook hook;
  hook.set = &CSystemHook::SetClipBoardHook;
  hook.unset = &CSystemHook::UnSetClipBoardHook;
  // The paste runs on a pool thread, so the GUI thread returns to its event loop at once.
  hook.paste = [] { QThreadPool::globalInstance()->start([] { CSystemHook::PasteClipboard(); }); };
  return hook;
}

// Members initialize in declaration order, so paste_ exists before the tag window is made with it
// and both see the same waiting state. pointer_ reads the real cursor unless SetPointerSource
// replaces it.
CClipBoardDlg::CClipBoardDlg(CMainData* main, PointerHook hook)
    : QDialog(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint),
      main_(main),
      hook_(std::move(hook)),
      paste_(main),
      roll_(&main->ClipRolled, &main->ClipDlgHide),
      tag_(std::make_unique<CTagWindow>(&paste_)),
      pointer_([] { return QCursor::pos(); }) {
  setObjectName("clipboard");
  setWindowTitle(Text("クリップボード"));
  // The palette never takes the focus (a click must leave it with the field
  // that receives the text), and Qt shows tooltips only in the active window
  // unless told otherwise; the tooltips are where a cut value shows whole.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // The roll-up shrinks the palette to its page list.
  setMinimumSize(kPaletteMinimumWidth, 0);
  setMaximumSize(kPaletteMaximumWidth, kPaletteMaximumHeight);
  // The tag window gets OwnWindowAt to test where a click lands.
  tag_->SetClickFilter([this](QPoint at) { return OwnWindowAt(at); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->setSpacing(3);
  // Without a constraint the layout sets no minimum size, so the roll-up can shrink the window to
  // RolledHeight.
  layout->setSizeConstraint(QLayout::SetNoConstraint);
  pages_ = new QComboBox(this);
  pages_->setObjectName("pageList");
  layout->addWidget(pages_);

  body_ = new QWidget(this);
  auto* body_layout = new QVBoxLayout(body_);
  body_layout->setContentsMargins(0, 0, 0, 0);
  body_layout->setSpacing(3);
  notice_ = new QLabel(Text(kDragInstead), body_);
  notice_->setObjectName("dragNotice");
  notice_->setWordWrap(true);
  notice_->hide();
  body_layout->addWidget(notice_);
  stack_ = new QStackedWidget(body_);
  auto* profile_page = new QWidget(stack_);
  // Page 0 is stack index 0. Every group page uses index 1 and differs only in the values Refresh
  // puts on its buttons.
  BuildPageZero(profile_page);
  stack_->addWidget(profile_page);
  auto* group_page = new QWidget(stack_);
  auto* group_layout = new QVBoxLayout(group_page);
  group_layout->setContentsMargins(0, 0, 0, 0);
  group_layout->setSpacing(2);
  // The group buttons are named text1 to text18 in order, matching GroupItems' positions.
  for (int i = 0; i < kClipBoardTextsPerGroup; ++i) {
    auto* button = new ClipButton(group_page);
    button->setObjectName(QString("text%1").arg(i + 1));
    group_layout->addWidget(button);
    group_buttons_.push_back(button);
  }
  group_layout->addStretch(1);
  stack_->addWidget(group_page);
  body_layout->addWidget(stack_, 1);

  hide_box_ = new QCheckBox(Text("クリップボードを自動的に隠す"), body_);
  hide_box_->setObjectName("hideBox");
  body_layout->addWidget(hide_box_);
  auto* links = new QHBoxLayout;
  edit_link_ = Link("クリップボードの編集", body_);
  edit_link_->setObjectName("editLink");
  // The filter is parented to the label, so it is deleted along with it.
  edit_link_->installEventFilter(new ClickFilter(edit_link_, [this] { OpenEditor(); }));
  links->addWidget(edit_link_);
  links->addStretch(1);
  QLabel* help = Link("ヘルプ", body_);
  help->setObjectName("helpLink");
  help->installEventFilter(new ClickFilter(help, [] { OpenHelpTopic(kHelpClipBoard); }));
  links->addWidget(help);
  body_layout->addLayout(links);
  layout->addWidget(body_, 1);

  // Connected only after BuildPageZero has filled profile_buttons_.
  for (ClipButton* button : profile_buttons_)
    connect(button, &QPushButton::clicked, this, [this, button] { Deliver(button); });
  for (ClipButton* button : group_buttons_)
    connect(button, &QPushButton::clicked, this, [this, button] { Deliver(button); });
  connect(pages_, &QComboBox::activated, this, &CClipBoardDlg::PageChosen);
  connect(hide_box_, &QCheckBox::clicked, this, &CClipBoardDlg::HideToggled);
  roll_timer_.setInterval(kPaletteRollCheckMs);
  unroll_timer_.setInterval(kPaletteUnrollCheckMs);
  // The unroll check runs once per pointer entry. CheckUnroll restarts the roll-up watch itself
  // when RollUp asks for it.
  unroll_timer_.setSingleShot(true);
  connect(&roll_timer_, &QTimer::timeout, this, &CClipBoardDlg::CheckRollUp);
  connect(&unroll_timer_, &QTimer::timeout, this, &CClipBoardDlg::CheckUnroll);

  // The box is checked exactly when ClipRolled is 0.
  hide_box_->setChecked(main_->ClipRolled == 0);
  // A nonzero Setting6 chooses drag and drop. Open can also force drag mode when the hook cannot
  // be set.
  SetDragMode(main_->Setting6 != 0);
  Refresh();
  // A stored size of zero or less counts as none. The default width then fits the mail row, and
  // the height is the layout's hint.
  if (main_->Width2 > 0 && main_->Height2 > 0)
    resize(main_->Width2, main_->Height2);
  else
    resize(DefaultWidth(), sizeHint().height());
  move(main_->PosX2, main_->PosY2);
}

CClipBoardDlg::~CClipBoardDlg() {
  // Only a hook that this palette set is removed here.
  if (hooked_) hook_.unset();
}

// Starts a new horizontal row whenever the item's row number changes. The items come in ascending
// row order and the first one is row 1, which differs from the starting 0, so a row layout always
// exists before the first button is added. Each button's stretch is its share, so a whole value
// gets twice the width of its parts.
void CClipBoardDlg::BuildPageZero(QWidget* page) {
  auto* rows = new QVBoxLayout(page);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(2);
  QHBoxLayout* row_layout = nullptr;
  int row = 0;
  for (const ClipItem& item : ProfileItems(*main_)) {
    if (item.row != row) {
      row = item.row;
      row_layout = new QHBoxLayout;
      row_layout->setSpacing(kButtonSpacing);
      rows->addLayout(row_layout);
    }
    auto* button = new ClipButton(page);
    // Named profile1 onward, in the table's order.
    button->setObjectName(QString("profile%1").arg(profile_buttons_.size() + 1));
    row_layout->addWidget(button, item.share);
    profile_buttons_.push_back(button);
  }
  rows->addStretch(1);
}

int CClipBoardDlg::DefaultWidth() const {
  // The mail row: account, whole address and domain, the address with twice
  // the share of each part.
  const std::vector<ClipItem> items = ProfileItems(*main_);
  int shares = 0, buttons = 0;
  for (const ClipItem& item : items) {
    shares += item.row == 1 ? item.share : 0;
    buttons += item.row == 1 ? 1 : 0;
  }
  // Button 1 is the whole-address button of row 1; its font and frame measure the sample address.
  const int address = profile_buttons_[1]->WidthFor(QString::fromUtf8(kTypicalMailAddress));
  // Scales the address button's width up to the whole row by shares, then adds the gaps and the
  // two margins. Row 1 has shares 1+2+1 = 4 and three buttons, so an address width of 200 gives
  // 200*4/2 + 2*2 + 2*4 = 412, which lies inside the 217-800 clamp.
  const int row = address * shares / items[1].share + (buttons - 1) * kButtonSpacing + 2 * kMargin;
  return std::clamp(row, kPaletteMinimumWidth, kPaletteMaximumWidth);
}

void CClipBoardDlg::SetDragMode(bool drag) {
  drag_mode_ = drag;
  // Applies to every button on both pages, including the ones that are hidden.
  for (ClipButton* button : profile_buttons_) button->SetDragMode(drag);
  for (ClipButton* button : group_buttons_) button->SetDragMode(drag);
}

void CClipBoardDlg::Refresh() {
  // A ClipBoardNum above the number of groups falls back to page 0.
  const int page = main_->ClipBoardNum <= kClipBoardGroups ? main_->ClipBoardNum : 0;
  // The list is rebuilt each time so that group names changed in the editor show.
  pages_->clear();
  for (const std::string& name : PageNames(*main_)) pages_->addItem(QString::fromStdString(name));
  pages_->setCurrentIndex(page);

  const std::vector<ClipItem> profile = ProfileItems(*main_);
  // ProfileItems and BuildPageZero come from the same table, so item i belongs to button i.
  for (size_t i = 0; i < profile.size(); ++i) {
    profile_buttons_[i]->SetValue(profile[i].value);
    profile_buttons_[i]->setToolTip(ToolTip(profile[i]));
    profile_buttons_[i]->setVisible(profile[i].visible);
  }
  const std::vector<ClipItem> texts = GroupItems(*main_, page);
  for (size_t i = 0; i < group_buttons_.size(); ++i) {
    // Positions without a text, and every position on page 0, leave an empty button without a
    // tooltip.
    const ClipItem item = i < texts.size() ? texts[i] : ClipItem{};
    group_buttons_[i]->SetValue(item.value);
    group_buttons_[i]->setToolTip(item.value.empty() ? QString() : ToolTip(item));
  }
  stack_->setCurrentIndex(page == 0 ? 0 : 1);
  // The link is hidden on page 0, and OpenEditor also refuses page 0.
  edit_link_->setVisible(page != 0);
}

void CClipBoardDlg::PageChosen(int page) {
  // The combo index is the page number. An index of -1 or one past the groups is ignored.
  if (page < 0 || page > kClipBoardGroups) return;
  main_->ClipBoardNum = static_cast<uint8_t>(page);
  Refresh();
}

void CClipBoardDlg::Deliver(const ClipButton* button) {
  // Click mode is the reverse of drag mode. An empty value gives a delivery with every flag false,
  // so nothing below happens.
  const Delivery delivery = paste_.Deliver(button->value(), !drag_mode_);
  if (delivery.put_on_clipboard) QGuiApplication::clipboard()->setText(FromSjis(paste_.Text()));
  // The text is set before the show event, so the tag appears with the new text. A second press
  // only replaces the text.
  if (delivery.set_tag_text) tag_->SetText(FromSjis(paste_.Text()));
  if (delivery.show_tag) {
    // The show request goes to the tag window as an event of type kTagShowMessage, which sendEvent
    // delivers synchronously.
    QEvent show(static_cast<QEvent::Type>(kTagShowMessage));
    QCoreApplication::sendEvent(tag_.get(), &show);
  }
}

void CClipBoardDlg::Open() {
  // The hook is set only when drag mode was not chosen and no hook is already set. A failed set
  // switches the buttons to dragging and shows the notice.
  if (!main_->Setting6 && !hooked_) {
    hooked_ = hook_.set(this, tag_.get());
    // Without a pointer watcher the texts still travel by dragging.
    SetDragMode(!hooked_);
    notice_->setVisible(!hooked_);
  }
  // Choosing a text must not take the keyboard from the window that is to
  // receive it; the paste goes to whichever window has the focus.
  const bool keep_focus_away = !drag_mode_;
  // The attribute and the flag change together, and only when the mode differs from the window's
  // current state. Changing a window flag hides a visible window, and the show below brings it
  // back.
  if (testAttribute(Qt::WA_ShowWithoutActivating) != keep_focus_away) {
    setAttribute(Qt::WA_ShowWithoutActivating, keep_focus_away);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, keep_focus_away);
  }
  // With Setting4 the x is the stored PosX2, otherwise it is Width1. The y is always PosY2.
  move(main_->Setting4 ? main_->PosX2 : main_->Width1, main_->PosY2);
  show();
  raise();
  // EndHook keeps this mark through ClosePalette; ClosePalette alone clears it.
  main_->ClipBoard = 1;
  // The roll-up watch runs only when ClipDlgHide is set.
  if (main_->ClipDlgHide) roll_timer_.start();
}

void CClipBoardDlg::ClosePalette() {
  main_->ClipBoard = 0;
  hook_.unset();
  hooked_ = false;
  // A waiting text is dropped, so a later click pastes nothing.
  paste_.Cancelled();
  tag_->hide();
  roll_timer_.stop();
  unroll_timer_.stop();
  hide();
}

void CClipBoardDlg::EndHook() {
  // ClosePalette clears ClipBoard, and the saved value is put back afterwards.
  const uint8_t open = main_->ClipBoard;
  ClosePalette();
  main_->ClipBoard = open;
}

void CClipBoardDlg::reject() { ClosePalette(); }

void CClipBoardDlg::closeEvent(QCloseEvent* event) {
  // The close is ignored and the palette is only hidden, so the same object serves the next Open.
  event->ignore();
  ClosePalette();
}

bool CClipBoardDlg::event(QEvent* event) {
  const int type = static_cast<int>(event->type());
  // The hook's click arrives as a custom event type and carries its global position.
  if (type == kClipClickMessage) {
    // A press on the palette itself (or its page list) chooses a text; it
    // is not the click that pastes one.
    if (OwnWindowAt(static_cast<PointerEvent*>(event)->globalPosition())) return true;
    // Clicked clears the text and the pending state before the paste starts, so a second click
    // pastes nothing more.
    if (paste_.Clicked()) hook_.paste();
    tag_->hide();
    return true;
  }
  if (type == kClipCancelMessage) {
    paste_.Cancelled();
    tag_->hide();
    return true;
  }
  return QDialog::event(event);
}

// The palette's own frame counts while it is visible. Elsewhere, any top-level window of this
// application under the point counts, except the tag window, which follows the pointer.
bool CClipBoardDlg::OwnWindowAt(QPoint at) const {
  if (isVisible() && Inside(at)) return true;
  const QWidget* window = QApplication::topLevelAt(at);
  return window && window != tag_.get();
}

// Only group pages 1-6 can be edited. Both windows hide while the modal editor runs and come back
// afterwards, and Refresh picks up the new names and texts. The editor opens at the palette's
// top-left corner, with the stored height if there is one and the current height otherwise.
void CClipBoardDlg::OpenEditor() {
  if (main_->ClipBoardNum < 1 || main_->ClipBoardNum > kClipBoardGroups) return;
  if (main_window_) main_window_->hide();
  hide();
  if (run_editor_) {
    run_editor_();
  } else {
    CStandardTextDlg editor(main_, geometry().topLeft(),
                            main_->Height2 > 0 ? main_->Height2 : height());
    editor.exec();
  }
  Refresh();
  if (main_window_) main_window_->show();
  show();
}

void CClipBoardDlg::CheckRollUp() {
  // RollCheck decides from whether the pointer is inside the frame. Rolling up stops the watch,
  // hides the body and shrinks the window to RolledHeight.
  if (!roll_.RollCheck(Inside(pointer_()))) return;
  roll_timer_.stop();
  body_->hide();
  resize(width(), main_->RolledHeight);
}

void CClipBoardDlg::enterEvent(QEnterEvent* event) {
  // RollUp decides whether an entry should start the unroll check.
  if (roll_.PointerEntered()) unroll_timer_.start();
  QDialog::enterEvent(event);
}

void CClipBoardDlg::CheckUnroll() {
  const UnrollStep step = roll_.UnrollCheck(Inside(pointer_()));
  if (step.restore_height) {
    body_->show();
    // The stored height is restored, or the layout's hint when none is stored.
    resize(width(), main_->Height2 > 0 ? main_->Height2 : sizeHint().height());
  }
  if (step.watch_pointer) roll_timer_.start();
}

void CClipBoardDlg::HideToggled(bool checked) {
  // The watch runs or stops as RollUp answers for the new state of the box.
  if (roll_.HideToggled(checked))
    roll_timer_.start();
  else
    roll_timer_.stop();
}

void CClipBoardDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The width is always kept. The height is kept only while not rolled up, so unrolling restores
  // the user's height.
  main_->Width2 = width();
  // The rolled-up height is the roll-up's, not the user's.
  if (!roll_.RolledUp()) main_->Height2 = height();
}

}  // namespace kakikomi::app
