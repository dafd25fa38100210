#pragma once
// frmProcInfo: the read-only window that shows where a processor of the catalogue comes from:
// name, function identifier, compute library and function, dialog library and function (or the
// host editor's name), tool-box path. Caption text 2482 "Prozessorinformation"; one button
// "&Schließen" (text 3) that is both the default and the cancel button.
//
// Its position is stored in the program's layout store under application "Norvalis2" and a
// section named by its caption (so each language keeps its own), read when it is made and
// written when it closes.
#include <QDialog>
#include <memory>

class QLineEdit;

namespace procdb {
class zkProcessor;
}

namespace docs {

class ProcessorInfoWindow : public QDialog {
  Q_OBJECT
 public:
  explicit ProcessorInfoWindow(QWidget* owner = nullptr);
  ~ProcessorInfoWindow() override;

  // Stores the reference and fills the seven boxes in order; an unset reference raises
  // automation error 91 before any box is filled.
  void SetProcessor(std::shared_ptr<procdb::zkProcessor> processor);
  const std::shared_ptr<procdb::zkProcessor>& Processor() const { return processor_; }
  // The seven boxes: txtName, txtGUID, txtDLLName, txtFktName, txtDlgDLLName, txtDlgFktName,
  // txtToolBox.
  QLineEdit* Box(const char* name) const;

 protected:
  void done(int result) override;

 private:
  std::shared_ptr<procdb::zkProcessor> processor_;
};

// Shows the window for the processor, modal and owned by `owner`; a processor the catalogue does
// not hold (null) is reported in the common error report naming "frmProcInfo::Processor".
void ShowProcessorInfo(std::shared_ptr<procdb::zkProcessor> processor, QWidget* owner);

}  // namespace docs
