#include "docs/processor_info.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Ostrakit/zkSaveWidget.h"
#include "detail.h"
#include "platform/automation_error.h"
#include "procdb/descriptions.h"
#include "texts/texts.h"

namespace docs {

namespace {

constexpr const char* kApp = "Norvalis2";

struct Row {
  int32_t label;
  const char* box;
};
constexpr Row kRows[] = {{2483, "txtName"},       {2484, "txtGUID"},       {2485, "txtDLLName"},
                         {2486, "txtFktName"},    {2487, "txtDlgDLLName"}, {2488, "txtDlgFktName"},
                         {2489, "txtToolBox"}};

QString text(int32_t n) { return QString::fromStdString(texts::GetResString(n)); }

// The layout store for the window's position, under its caption.
zkSave positionStore(QWidget& w, ostrakit::WidgetForm& form) {
  zkSave save;
  save.Application = kApp;
  save.Section = w.windowTitle().toStdString();
  save.Form = &form;
  return save;
}

}  // namespace

ProcessorInfoWindow::ProcessorInfoWindow(QWidget* owner) : QDialog(owner) {
  setObjectName("frmProcInfo");
  setWindowTitle(text(2482));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* frame = new QGroupBox(this);
  auto* grid = new QGridLayout(frame);
  int row = 0;
  for (const Row& r : kRows) {
    auto* box = new QLineEdit(frame);
    box->setObjectName(r.box);
    box->setReadOnly(true);
    box->setMinimumWidth(300);
    box->setStyleSheet("QLineEdit { background: palette(button); }");
    grid->addWidget(new QLabel(text(r.label), frame), row, 0);
    grid->addWidget(box, row++, 1);
  }
  auto* close = new QPushButton(text(3), this);
  close->setObjectName("btnAbbr");
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addWidget(close, 0, Qt::AlignRight);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  ostrakit::WidgetForm form(*this, false);
  positionStore(*this, form).ReadPosition();
}

ProcessorInfoWindow::~ProcessorInfoWindow() = default;

QLineEdit* ProcessorInfoWindow::Box(const char* name) const { return findChild<QLineEdit*>(name); }

void ProcessorInfoWindow::SetProcessor(std::shared_ptr<procdb::zkProcessor> processor) {
  if (!processor) throw plat::AutomationError(91, "Norvalis", "Objektvariable nicht festgelegt");
  processor_ = std::move(processor);
  const procdb::zkProcessor& p = *processor_;
  const std::string values[] = {p.Caption, p.FunID, p.Funktion()->DLLName, p.Funktion()->FKTname,
                                p.Config()->DLLName, p.Config()->FKTname, p.Toolbox};
  for (size_t i = 0; i < std::size(kRows); ++i) Box(kRows[i].box)->setText(QString::fromStdString(values[i]));
}

void ProcessorInfoWindow::done(int result) {
  ostrakit::WidgetForm form(*this, false);
  positionStore(*this, form).WritePosition();
  QDialog::done(result);
}

void ShowProcessorInfo(std::shared_ptr<procdb::zkProcessor> processor, QWidget* owner) {
  ProcessorInfoWindow window(owner);
  bool filled = false;
  detail::trap("frmProcInfo", "Processor", [&] {
    window.SetProcessor(std::move(processor));
    filled = true;
  });
  if (filled) window.exec();
}

}  // namespace docs
