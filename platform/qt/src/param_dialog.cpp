#include "platform/qt/param_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "platform/c_numbers.h"
#include "platform/codepage.h"

namespace plat::qt {

namespace {

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::string trimmed(const QString& text) { return text.trimmed().toStdString(); }

// A decimal number with "." or "," as decimal mark and nothing else around it but blanks, and
// within the range of a double: "inf", "nan" and values that overflow are no numbers.
bool parseDouble(const QString& text, double* value) {
  std::string s = trimmed(text);
  for (char& c : s)
    if (c == ',') c = '.';
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const double v = plat::strtodC(s.c_str(), &end);
  if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

bool parseInt(const QString& text, int32_t* value) {
  const std::string s = trimmed(text);
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  if (end != s.c_str() + s.size() || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
  *value = static_cast<int32_t>(v);
  return true;
}

std::string formatDouble(double v) {
  char text[64];
  plat::formatC(text, sizeof text, "%.15g", v);
  return text;
}

}  // namespace

// --- DialogSession ----------------------------------------------------------------------------

DialogSession::DialogSession() {
  if (QApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "Norvalis";
    static char* argv[] = {name, nullptr};
    // Constructing the application takes the user's LC_NUMERIC; the calling program keeps the
    // number format it had.
    const std::string numeric = plat::resetNumericLocale();
    app_ = std::make_unique<QApplication>(argc, argv);
    plat::restoreNumericLocale(numeric);
  }
  MessageBoxHook previous = setMessageBoxHook(nullptr);
  hookInstalled_ = !previous;
  setMessageBoxHook(previous ? std::move(previous) : MessageBoxHook(showMessageBox));
}

DialogSession::~DialogSession() {
  if (hookInstalled_) setMessageBoxHook(nullptr);
  app_.reset();
}

int showMessageBox(const MessageBoxRequest& request) {
  QMessageBox box;
  box.setWindowTitle(fromUtf8(request.caption));
  box.setText(fromUtf8(request.text));
  switch (request.flags & 0xf0) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  struct Button {
    QMessageBox::StandardButton qt;
    int id;
  };
  std::vector<Button> buttons;
  switch (request.flags & 0xf) {
    case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE:
      buttons = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
      break;
    case MB_YESNOCANCEL:
      buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: buttons = {{QMessageBox::Ok, IDOK}}; break;
  }
  QMessageBox::StandardButtons set;
  for (const Button& b : buttons) set |= b.qt;
  box.setStandardButtons(set);
  const size_t defaultIndex = (request.flags >> 8) & 0x3;
  if (defaultIndex < buttons.size()) box.setDefaultButton(buttons[defaultIndex].qt);
  if ((request.flags & 0xf) == MB_YESNO) {
    // Escape and the close button would count as No; they answer that neither was chosen.
    QPushButton* neither = box.addButton(QMessageBox::Cancel);
    neither->hide();
    box.setEscapeButton(neither);
    buttons.push_back({QMessageBox::Cancel, IDCANCEL});
  }
  const int pressed = box.exec();
  for (const Button& b : buttons)
    if (pressed == b.qt) return b.id;
  return defaultButton(request.flags);  // closed without a button
}

// --- ParamDialog ------------------------------------------------------------------------------

struct ParamDialog::Impl {
  struct Exchange {
    int id;
    std::function<void()> toControl;
    std::function<std::string()> fromControl;  // a refusal note, or ""
    std::function<void()> keepShown;           // puts back the member value toControl last showed
  };

  std::unique_ptr<QDialog> dialog;
  double unitX = 2;  // pixels per 4 dialog units across, per 8 down
  double unitY = 2;
  DlgRect size{};
  std::vector<std::pair<QWidget*, DlgRect>> placed;
  std::map<int, QWidget*> controls;
  std::map<int, std::vector<QRadioButton*>> radioGroups;  // by the number of their first button
  QRadioButton* lastGroupStart = nullptr;
  int lastGroupId = 0;
  std::vector<Exchange> exchanges;
  std::vector<std::function<std::string()>> checks;
  std::vector<std::function<void()>> inits;
  std::set<int> passedOverWhenDisabled;  // by control number

  QRect toPixels(DlgRect r) const {
    auto px = [](int du, double unit, int per) { return static_cast<int>(du * unit / per + 0.5); };
    return QRect(px(r.x, unitX, 4), px(r.y, unitY, 8), px(r.width, unitX, 4), px(r.height, unitY, 8));
  }

  // The font here may be wider than the one the layout was made for: widen the whole layout
  // (never by more than half) until every text fits its control.
  void fitTexts() {
    double scale = 1.0;
    for (const auto& [w, r] : placed)
      if (qobject_cast<QLabel*>(w) != nullptr || qobject_cast<QAbstractButton*>(w) != nullptr)
        if (w->width() > 0) scale = std::max(scale, static_cast<double>(w->sizeHint().width()) / w->width());
    scale = std::min(scale, 1.5);
    if (scale <= 1.0) return;
    unitX *= scale;
    for (const auto& [w, r] : placed) w->setGeometry(toPixels(r));
    dialog->setFixedSize(toPixels(size).size());
  }

  template <class W>
  W* place(int id, W* w, DlgRect r) {
    w->setGeometry(toPixels(r));
    placed.emplace_back(w, r);
    if (id != 0) {
      controls[id] = w;
      w->setObjectName(QString::number(id));
    }
    return w;
  }

  // An exchange of the member; toControl also notes the value it shows, for keepShown.
  template <class T>
  void exchange(int id, T& member, std::function<void()> toControl, std::function<std::string()> fromControl) {
    auto shown = std::make_shared<T>(member);
    exchanges.push_back({id,
                         [shown, &member, toControl = std::move(toControl)] {
                           *shown = member;
                           toControl();
                         },
                         std::move(fromControl), [shown, &member] { member = *shown; }});
  }

  QLineEdit* edit(int id) const {
    auto it = controls.find(id);
    return it == controls.end() ? nullptr : qobject_cast<QLineEdit*>(it->second);
  }

  // The last exchange also refuses a read value outside [min, max], with the note.
  template <class T>
  void limitLast(const T& member, T min, T max, std::string note) {
    auto read = exchanges.back().fromControl;
    exchanges.back().fromControl = [read, &member, min, max, note]() -> std::string {
      std::string refused = read();
      if (refused.empty() && !(min <= member && member <= max)) refused = note;
      return refused;
    };
  }

  void refuse(QWidget* focus, const std::string& note, unsigned icon) {
    messageBox(note, kNoteCaption, MB_OK | icon);
    if (focus == nullptr) return;
    focus->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(focus)) e->selectAll();
  }

  // A radio group can be changed while any of its buttons is enabled.
  bool enabled(const Exchange& x) const {
    if (auto group = radioGroups.find(x.id); group != radioGroups.end())
      return std::any_of(group->second.begin(), group->second.end(), [](QRadioButton* b) { return b->isEnabled(); });
    auto it = controls.find(x.id);
    return it == controls.end() || it->second->isEnabled();
  }

  void tryAccept() {
    QWidget* last = nullptr;
    for (const Exchange& x : exchanges) {
      if (passedOverWhenDisabled.count(x.id) != 0 && !enabled(x)) {
        x.keepShown();
        continue;
      }
      last = controls.count(x.id) ? controls[x.id] : nullptr;
      const std::string note = x.fromControl();
      if (!note.empty()) return refuse(last, note, MB_ICONEXCLAMATION);
    }
    for (const auto& check : checks) {
      const std::string note = check();
      if (!note.empty()) return refuse(last, note, MB_ICONHAND);
    }
    dialog->accept();
  }
};

ParamDialog::ParamDialog(const std::string& caption, int width, int height) : d_(std::make_unique<Impl>()) {
  d_->dialog = std::make_unique<QDialog>(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  d_->dialog->setWindowTitle(fromUtf8(caption));
  d_->dialog->setModal(true);
  const QFontMetrics metrics(d_->dialog->font());
  const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  d_->unitX = std::max(1, (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2);
  d_->unitY = std::max(1, metrics.height());
  d_->size = {0, 0, width, height};
  d_->dialog->setFixedSize(d_->toPixels(d_->size).size());
}

ParamDialog::~ParamDialog() = default;

void ParamDialog::addGroupBox(DlgRect r, const std::string& title) {
  auto* box = d_->place(0, new QGroupBox(fromUtf8(title), d_->dialog.get()), r);
  box->lower();  // behind the fields it frames
}

QLabel* ParamDialog::addLabel(DlgRect r, const std::string& text, int id) {
  return d_->place(id, new QLabel(fromUtf8(text), d_->dialog.get()), r);
}

QLineEdit* ParamDialog::addEdit(int id, DlgRect r) { return d_->place(id, new QLineEdit(d_->dialog.get()), r); }

QCheckBox* ParamDialog::addCheckBox(int id, DlgRect r, const std::string& text) {
  return d_->place(id, new QCheckBox(fromUtf8(text), d_->dialog.get()), r);
}

QRadioButton* ParamDialog::addRadio(int id, DlgRect r, const std::string& text, bool startsGroup) {
  auto* radio = d_->place(id, new QRadioButton(fromUtf8(text), d_->dialog.get()), r);
  radio->setAutoExclusive(false);  // exclusion is done per group, and "none selected" is allowed
  if (startsGroup || d_->lastGroupId == 0) d_->lastGroupId = id;
  auto& group = d_->radioGroups[d_->lastGroupId];
  group.push_back(radio);
  QObject::connect(radio, &QRadioButton::toggled, radio, [radio, &group](bool on) {
    if (!on) return;
    for (QRadioButton* other : group)
      if (other != radio) other->setChecked(false);
  });
  // A click on the selected button keeps it selected, as a radio button does; this runs before
  // the handlers given with onClicked.
  QObject::connect(radio, &QAbstractButton::clicked, radio, [radio](bool on) {
    if (!on) radio->setChecked(true);
  });
  return radio;
}

QComboBox* ParamDialog::addComboBox(int id, DlgRect r, const std::vector<std::string>& items) {
  auto* box = d_->place(id, new QComboBox(d_->dialog.get()), r);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& item : items) box->addItem(fromUtf8(item));
  return box;
}

QPushButton* ParamDialog::addButton(int id, DlgRect r, const std::string& text) {
  auto* button = d_->place(id, new QPushButton(fromUtf8(text), d_->dialog.get()), r);
  button->setAutoDefault(false);
  return button;
}

QWidget* ParamDialog::addWidget(int id, DlgRect r, QWidget* w) {
  if (w->parentWidget() != d_->dialog.get()) w->setParent(d_->dialog.get());
  return d_->place(id, w, r);
}

void ParamDialog::addOkCancel(DlgRect ok, DlgRect cancel, const std::string& cancelText) {
  auto* okButton = d_->place(1, new QPushButton(QStringLiteral("OK"), d_->dialog.get()), ok);
  auto* cancelButton = d_->place(2, new QPushButton(fromUtf8(cancelText), d_->dialog.get()), cancel);
  okButton->setDefault(true);
  okButton->setAutoDefault(true);
  cancelButton->setAutoDefault(false);
  Impl* d = d_.get();
  QObject::connect(okButton, &QPushButton::clicked, d->dialog.get(), [d] { d->tryAccept(); });
  QObject::connect(cancelButton, &QPushButton::clicked, d->dialog.get(), &QDialog::reject);
}

QWidget* ParamDialog::control(int id) const {
  auto it = d_->controls.find(id);
  return it == d_->controls.end() ? nullptr : it->second;
}

QDialog* ParamDialog::dialog() const { return d_->dialog.get(); }

void ParamDialog::exchangeDouble(int id, double& member) {
  Impl* d = d_.get();
  d->exchange(id, member, [d, id, &member] { d->edit(id)->setText(QString::fromStdString(formatDouble(member))); },
              [d, id, &member]() -> std::string {
                return parseDouble(d->edit(id)->text(), &member) ? "" : "Bitte geben Sie eine Zahl ein.";
              });
}

void ParamDialog::exchangeDouble(int id, double& member, double min, double max) {
  exchangeDouble(id, member);
  d_->limitLast(member, min, max,
                "Bitte geben Sie eine Zahl zwischen " + formatDouble(min) + " und " + formatDouble(max) + " ein.");
}

void ParamDialog::exchangeInt(int id, int32_t& member) {
  Impl* d = d_.get();
  d->exchange(id, member, [d, id, &member] { d->edit(id)->setText(QString::number(member)); },
              [d, id, &member]() -> std::string {
                return parseInt(d->edit(id)->text(), &member) ? "" : "Bitte geben Sie eine ganze Zahl ein.";
              });
}

void ParamDialog::exchangeInt(int id, int32_t& member, int32_t min, int32_t max) {
  exchangeInt(id, member);
  d_->limitLast(member, min, max,
                "Bitte geben Sie eine ganze Zahl zwischen " + std::to_string(min) + " und " + std::to_string(max) + " ein.");
}

namespace {

// A text typed into a dialog goes into the workspace, whose files hold Windows-1252: one with a
// character the code page cannot hold is refused as it is entered (with a note naming the
// character), not only when the workspace is saved. The member takes the text when it is held.
std::string takeHeldText(const QString& typed, std::string& member) {
  std::string text = typed.toStdString();
  const plat::Cp1252Encoding encoded = plat::encodeCp1252(text);
  if (!encoded.ok())
    return "Der Text enthält das Zeichen \"" + encoded.unheld +
           "\", das im Arbeitsbereich nicht gespeichert werden kann.";
  member = std::move(text);
  return "";
}

}  // namespace

void ParamDialog::exchangeText(int id, std::string& member) {
  Impl* d = d_.get();
  if (auto* box = qobject_cast<QComboBox*>(control(id))) {
    d->exchange(id, member, [box, &member] { box->setEditText(fromUtf8(member)); },
                [box, &member]() -> std::string { return takeHeldText(box->currentText(), member); });
    return;
  }
  d->exchange(id, member, [d, id, &member] { d->edit(id)->setText(fromUtf8(member)); },
              [d, id, &member]() -> std::string { return takeHeldText(d->edit(id)->text(), member); });
}

void ParamDialog::exchangeCheck(int id, int32_t& member) {
  auto* box = qobject_cast<QCheckBox*>(control(id));
  d_->exchange(id, member, [box, &member] { box->setChecked(member != 0); },
               [box, &member]() -> std::string {
                 member = box->isChecked() ? 1 : 0;
                 return "";
               });
}

void ParamDialog::exchangeRadio(int firstId, int32_t& member) {
  const std::vector<QRadioButton*>& group = d_->radioGroups[firstId];
  d_->exchange(firstId, member,
               [&group, &member] {
                 for (size_t i = 0; i < group.size(); ++i)
                   group[i]->setChecked(member >= 0 && static_cast<size_t>(member) == i);
               },
               [&group, &member]() -> std::string {
                 member = -1;
                 for (size_t i = 0; i < group.size(); ++i)
                   if (group[i]->isChecked()) member = static_cast<int32_t>(i);
                 return "";
               });
}

void ParamDialog::passOverWhenDisabled(int id) { d_->passedOverWhenDisabled.insert(id); }

void ParamDialog::addCheck(std::function<std::string()> check) { d_->checks.push_back(std::move(check)); }

void ParamDialog::onInit(std::function<void()> init) { d_->inits.push_back(std::move(init)); }

void ParamDialog::onClicked(int id, std::function<void()> handler) {
  if (auto* button = qobject_cast<QAbstractButton*>(control(id)))
    QObject::connect(button, &QAbstractButton::clicked, d_->dialog.get(), [handler](bool) { handler(); });
}

void ParamDialog::refresh() {
  for (const auto& x : d_->exchanges) x.toControl();
}

int ParamDialog::exec() {
  d_->fitTexts();
  refresh();
  for (const auto& init : d_->inits) init();
  return d_->dialog->exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

}  // namespace plat::qt
